#pragma once
// What the editions do with a sky window: the side panels its tab strip carries (each edition's
// table below), how the window starts, what it remembers of its panels when it closes, and
// command 4491, which hides and shows everything around the sky. The edition profile's virtual
// operations call these; the documents reach the profile through the hooks that
// InstallEditionWindows fills.

#include <cstdint>
#include <functional>
#include <span>

class LCommander;
class LWindow;
class TBaseWindow;
class TPreferences;
class TProduct;
class TScene;
class TSceneTabs;
class TSituation;

// One side panel of an edition: its view resource, the item of list 10132 that titles its tab,
// its width limits, the item of list 3011 that is its tab's help text, and the key (an item of
// list 10108) of its remembered width; key 0: it always opens at its fixed width.
struct SEditionPanel {
    int16_t view;
    int16_t titleItem;
    int16_t minWidth;
    int16_t maxWidth;
    int16_t helpItem;
    int16_t widthKey;
    int16_t fixedWidth = 0;
};

constexpr int16_t kFindPanelView = 902;
constexpr int16_t kWideFindPanelView = 903;
constexpr int16_t kCalendarPanelView = 926;
constexpr int16_t kSolarWeatherPanelView = 917;
constexpr int16_t kPanelTitleList = 10132;
constexpr int16_t kPanelHelpList = 3011;

std::span<const SEditionPanel> LumenPanels();
std::span<const SEditionPanel> FalconPanels();
std::span<const SEditionPanel> FalconPlusPanels();
std::span<const SEditionPanel> ArdentPanels();

// The five sky-motion agents of the dome editions, in the order of their rates 10108/125-129.
enum class EStarballAgent { annualMotion, dailyMotion, latitude, heading, precession };

// What the edition windows reach beyond themselves. Empty: no preference record (the built-in
// defaults are read and nothing is stored), the calendar ready, no agents, no movies cache, a
// pointer that is not moved, the reference flag off, no windows to walk.
struct EditionWindowServices {
    std::function<TPreferences*()> preferences;
    std::function<bool()> calendarReady;
    std::function<void(TSituation& situation, EStarballAgent agent, double rate)> addStarballAgent;
    std::function<void()> makeMoviesCache;
    std::function<void(int32_t x, int32_t y)> moveCursor;
    std::function<bool()> referenceFlag;
    // Every open document window, for the calendar tabs enabled late.
    std::function<void(const std::function<void(LWindow&)>& visit)> forEachDocumentWindow;
};
EditionWindowServices& GetEditionWindowServices();

// The remembered width under a key of list 10108 (its default when no record is installed).
int16_t RememberedPanelWidth(int16_t key);

// The side panels of a table: the scene's tab-view reference, then each panel in order (the
// solar-weather panel only with its file; the calendar's tab disabled until the calendar is
// ready, the profile keeping the panel).
void AddEditionPanels(TProduct& product, TScene& scene, TSceneTabs* tabs, LCommander* tabsCommander,
                      std::span<const SEditionPanel> panels);
// Pavilion's: the scene knows its tab view, no panel is added.
void SetSceneTabView(TScene& scene, TSceneTabs* tabs);

// The window set-ups.
void SetUpWindowByDefault(TBaseWindow& skyWindow, TScene* scene);
void SetUpPavilionWindow(TBaseWindow& skyWindow, TScene* scene);
void SetUpBeaconWindow(TBaseWindow& skyWindow, TScene* scene);
void SetUpLanthornWindow(TBaseWindow& skyWindow, TScene* scene);
void SetUpOutsetWindow(LWindow& panelWindow, TScene* scene);
void SetUpOutsetLiteWindow(LWindow& panelWindow, TScene* scene);

// What a closing window leaves for the next one.
void RememberPanelWidthsByDefault(TScene* scene);
void RememberOutsetPanelWidths(TScene* scene);

// Command 4491.
bool AreAllControlsShownByDefault(LWindow& window);
void ToggleAllControlsByDefault(bool shown, LWindow& window);
bool AreAllOutsetControlsShown(LWindow& window);
void ToggleAllOutsetControls(bool shown, LWindow& window);

// The documents' hooks over the running edition, the calendar tabs of every window, the display
// count and the pointer move of the window set-ups.
void InstallEditionWindows();
void RemoveEditionWindows();
