#pragma once
// The menu ids the program looks its bar's menus up by (LMenuBar::FindMenu). Every entry is
// kNoMenu until the edition profile sets the ids of the menus its bar has (bar 130: Window 26,
// Presets 19).

#include <cstdint>

constexpr int16_t kNoMenu = 32767;

struct MenuIDTable {
    int16_t window = kNoMenu;  // the Window menu
    int16_t options = kNoMenu; // the Presets menu of options files
};

extern MenuIDTable gMenuIDs;
