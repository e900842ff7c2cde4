#pragma once
// The program-wide list of interface themes, found once at start-up in the themes folder of the
// data folder's textures folder, and the Theme menu's items (commands 6151 and up, at most ten).
// With no theme at all a built-in fallback theme (the defaults: "Empty", black) stands in for
// the current theme; it is in neither the list nor the menu.

#include <cstdint>

class TTheme;
class LMenu;

constexpr int32_t kFirstThemeCommand = 6151;
constexpr int16_t kMaxThemeItems = 10;

extern uint8_t sCurrentThemeIndex;
extern bool sThemeImagesLoaded;

// Appends the theme, which the list then owns.
void AddThemeToList(TTheme* theme);
// The number of themes (0 before BuildThemeList or when none was found).
int16_t GetThemeCount();
// The theme at an index, or null outside the list.
TTheme* GetThemeAt(int32_t index);
// The current theme: the list's theme at sCurrentThemeIndex, else the fallback theme.
TTheme& GetCurrentTheme();

// Lists every theme folder of the themes folder and fills the Theme menu of the current menu
// bar (its role's id). Without a menu bar nothing is listed. Run once.
void BuildThemeList();
// The same over a themes folder given as a path ending with "/", into the menu given (null: no
// menu, no limit on the number). themesAllowed false lists only the first valid folder.
void BuildThemeListFrom(const char* themesFolderPath, LMenu* themeMenu, bool themesAllowed);

// Empties the list and the two globals, for tests.
void ResetThemeListForTesting();
