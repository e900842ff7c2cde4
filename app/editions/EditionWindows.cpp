// The editions' side panels, window set-ups, remembered sizes and command 4491.

#include "app/editions/EditionWindows.h"

#include "app/documents/DocumentNeighbours.h"
#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"
#include "framework/product/TProduct.h"
#include "framework/shell/LCommander.h"
#include "framework/windows/LWindow.h"
#include "layers/scene/TSceneAssociationMixin.h"
#include "platform/win32/WinUser.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/SkyWindowServices.h"
#include "skyview/window/TBaseWindow.h"
#include "ui/divider/TDividerControl.h"
#include "ui/panels/MultiPanelViews.h"
#include "ui/panels/TPanel.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/tabs/TVerticalTabButton.h"
#include "ui/toolbars/TToolbarView.h"

#include <array>
#include <utility>

namespace {

constexpr int16_t kTabIconNone = 32767;
constexpr int16_t kSmallestWidth = 1;
constexpr int16_t kLargestSize = 10000;
constexpr int16_t kFarCorner = 9999;
constexpr double kDefaultScale = -1.0;

// ---- The tables ----

constexpr SEditionPanel kFind{kFindPanelView, 3, 120, 500, 2, 52};
constexpr SEditionPanel kArdentFind{kFindPanelView, 3, 250, 450, 2, 52};
constexpr SEditionPanel kWideFind{kWideFindPanelView, 3, 120, 900, 2, 52};
constexpr SEditionPanel kOptions{910, 1, 200, 500, 1, 53};
constexpr SEditionPanel kFavourites{923, 12, 280, 600, 9, 93};
constexpr SEditionPanel kEvents{918, 7, 243, 500, 5, 54};
constexpr SEditionPanel kArdentEvents{918, 7, 250, 450, 5, 54};
constexpr SEditionPanel kInfo{919, 11, 243, 500, 10, 89};
constexpr SEditionPanel kArdentInfo{919, 11, 250, 450, 10, 89};
constexpr SEditionPanel kGuide{925, 14, 280, 600, 12, 119};
constexpr SEditionPanel kArdentGuide{925, 14, 350, 450, 12, 119};
constexpr SEditionPanel kCalendar{kCalendarPanelView, 15, 400, 700, 1, 122};
constexpr SEditionPanel kDataFiles{950, 16, 360, 700, 13, 0, 360};
constexpr SEditionPanel kPlanner{913, 6, 250, 700, 3, 55};
constexpr SEditionPanel kSolarWeather{kSolarWeatherPanelView, 10, 280, 500, 8, 101};
constexpr SEditionPanel kLog{915, 9, 140, 500, 7, 57};
constexpr SEditionPanel kTelescope{1031, 5, 280, 500, 6, 100};
constexpr SEditionPanel kNarrowTelescope{1031, 5, 276, 500, 6, 100};

constexpr std::array kLumenPanels{kFind, kOptions, kFavourites, kEvents, kInfo, kGuide, kCalendar, kDataFiles,
                                  kSolarWeather, kLog};
constexpr std::array kFalconPanels{kWideFind, kOptions,  kFavourites,   kEvents, kInfo,     kGuide,
                                   kCalendar, kDataFiles, kPlanner,     kSolarWeather, kLog, kTelescope};
constexpr std::array kFalconPlusPanels{kWideFind, kOptions,   kFavourites, kEvents,       kInfo, kGuide,
                                       kCalendar, kDataFiles, kPlanner,    kSolarWeather, kLog,  kNarrowTelescope};
constexpr std::array kArdentPanels{kArdentFind, kArdentGuide, kArdentEvents, kArdentInfo, kDataFiles};

// ---- The remembered values ----

TPreferences* Preferences()
{
    const auto& services = GetEditionWindowServices();
    return services.preferences ? services.preferences() : nullptr;
}

struct SWidthKey {
    int16_t key;
    int16_t TPreferences::*field;
    int16_t defaultWidth;
};

constexpr std::array kWidthKeys{
    SWidthKey{52, &TPreferences::mPanelWidth52, 300},   SWidthKey{53, &TPreferences::mPanelWidth53, 300},
    SWidthKey{56, &TPreferences::mPanelWidth56, 200},   SWidthKey{100, &TPreferences::mPanelWidth100, 280},
    SWidthKey{101, &TPreferences::mPanelWidth101, 300}, SWidthKey{93, &TPreferences::mPanelWidth93, 320},
    SWidthKey{119, &TPreferences::mPanelWidth119, 380}, SWidthKey{54, &TPreferences::mPanelWidth54, 300},
    SWidthKey{89, &TPreferences::mPanelWidth89, 300},   SWidthKey{55, &TPreferences::mPanelWidth55, 300},
    SWidthKey{57, &TPreferences::mPanelWidth57, 250},   SWidthKey{116, &TPreferences::mPanelWidth116, 280},
    SWidthKey{122, &TPreferences::mPanelWidth122, 350},
};

// The closing window's panels, by pane id, in the order they are stored.
constexpr std::array<std::pair<OSType, int16_t>, 13> kRememberedPanels{{
    {FourCC("Find"), 52}, {FourCC("Opti"), 53}, {FourCC("Movi"), 56}, {FourCC("TePa"), 100},
    {FourCC("Solr"), 101}, {FourCC("GoPl"), 93}, {FourCC("CoPl"), 119}, {FourCC("InfP"), 54},
    {FourCC("InfS"), 89}, {FourCC("Plan"), 55}, {FourCC("Ind7"), 57}, {FourCC("StrB"), 116},
    {FourCC("Clnd"), 122},
}};

const SWidthKey* FindWidthKey(int16_t key)
{
    for (const SWidthKey& row : kWidthKeys)
        if (row.key == key)
            return &row;
    return nullptr;
}

void StoreWidth(int16_t key, int16_t width)
{
    TPreferences* prefs = Preferences();
    const SWidthKey* row = FindWidthKey(key);
    if (prefs != nullptr && row != nullptr)
        prefs->*(row->field) = width;
}

template <class Class> Class* Find(LView& window, OSType id)
{
    return dynamic_cast<Class*>(window.FindPaneByID(int32_t(id)));
}

LView* WindowOf(TScene* scene)
{
    return scene != nullptr ? scene->GetOwnerWindow() : nullptr;
}

// Outset's four dividers, in the order of their stored positions 1 to 4.
struct SOutsetDividers {
    TDividerControl* one = nullptr;
    TDividerControl* two = nullptr;
    TDividerControl* three = nullptr;
    TDividerControl* right = nullptr;
    bool Complete() const { return one != nullptr && two != nullptr && three != nullptr && right != nullptr; }
};

SOutsetDividers FindOutsetDividers(LView& window)
{
    return {Find<TDividerControl>(window, FourCC("dOne")), Find<TDividerControl>(window, FourCC("dTwo")),
            Find<TDividerControl>(window, FourCC("dThr")), Find<TDividerControl>(window, FourCC("RigD"))};
}

// ---- The window set-ups ----

void AddStarballAgent(TScene* scene, EStarballAgent agent, double rate)
{
    const auto& services = GetEditionWindowServices();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (situation != nullptr && services.addStarballAgent)
        services.addStarballAgent(*situation, agent, rate);
}

void MovePointerOutOfSight()
{
    const auto& services = GetEditionWindowServices();
    if (services.moveCursor)
        services.moveCursor(kFarCorner, kFarCorner);
}

// The home view, then full screen on the one display or the second one of several.
void ShowAtHomeOnTheDisplay(TBaseWindow& skyWindow, TScene* scene)
{
    skyWindow.Show();
    if (scene != nullptr) {
        double width = 0.0;
        double height = 0.0;
        scene->GetProjector().GetHomeFieldOfView(width, height, false);
        scene->GetProjector().SetFieldOfView(width, height, true);
    }
    const auto& screens = GetSkyWindowServices();
    const int32_t displays = screens.countMonitors ? screens.countMonitors() : 1;
    skyWindow.SetWindowMode(displays == 1 ? cmd_FullScreen : cmd_OtherScreen);
}

// One of Outset's panel stacks: tied to the scene, its panels made and sized, its pop-up's
// choice applied.
void SetUpPanelStack(LView& window, TScene* scene, LCommander* toolBar, int n, int16_t choice)
{
    const OSType stackID = FourCC("Mul0") + OSType(n);
    const OSType popupID = FourCC("Pop0") + OSType(n);
    auto* stack = Find<TMultiPanelViewAssociatedWithScene>(window, stackID);
    if (stack == nullptr)
        return;
    LCommander::SetDefaultCommander(toolBar);
    stack->SetScene(scene);
    auto* popup = Find<LControl>(window, popupID);
    if (popup != nullptr)
        popup->AddListener(stack);
    stack->CreateAllPanels();
    int16_t width = 0;
    int16_t height = 0;
    stack->GetFrameSize(width, height);
    for (LPane* pane : stack->GetSubPanes()) {
        auto* associated = dynamic_cast<TSceneAssociationMixin*>(pane);
        if (associated != nullptr && associated->GetScene() == nullptr)
            associated->SetScene(scene);
        pane->SetFrameSize(width, height, true);
    }
    if (popup != nullptr)
        popup->SetValue(choice);
}

LCommander* ToolBarCommander(LView& window)
{
    return dynamic_cast<LCommander*>(window.FindPaneByID(int32_t(FourCC("TolB"))));
}

void MoveDivider(LView& window, OSType id, int16_t position)
{
    if (auto* divider = Find<TDividerControl>(window, id))
        divider->SetPosition(position, false);
}

} // namespace

EditionWindowServices& GetEditionWindowServices()
{
    static EditionWindowServices sServices;
    return sServices;
}

std::span<const SEditionPanel> LumenPanels() { return kLumenPanels; }
std::span<const SEditionPanel> FalconPanels() { return kFalconPanels; }
std::span<const SEditionPanel> FalconPlusPanels() { return kFalconPlusPanels; }
std::span<const SEditionPanel> ArdentPanels() { return kArdentPanels; }

int16_t RememberedPanelWidth(int16_t key)
{
    const SWidthKey* row = FindWidthKey(key);
    if (row == nullptr)
        return 0;
    const TPreferences* prefs = Preferences();
    const int16_t width = prefs != nullptr ? prefs->*(row->field) : row->defaultWidth;
    // The record refuses such values as it reads them; one set otherwise still never reaches
    // the tab strip's unsigned widths as a negative or giant panel.
    return width >= kSmallestWidth && width <= kLargestSize ? width : row->defaultWidth;
}

void SetSceneTabView(TScene& scene, TSceneTabs* tabs)
{
    scene.SetSidePanel(tabs != nullptr ? &tabs->GetSidePanel() : nullptr);
}

void AddEditionPanels(TProduct& product, TScene& scene, TSceneTabs* tabs, LCommander* tabsCommander,
                      std::span<const SEditionPanel> panels)
{
    SetSceneTabView(scene, tabs);
    if (tabs == nullptr)
        return;
    const auto& services = GetEditionWindowServices();
    for (const SEditionPanel& entry : panels) {
        if (entry.view == kSolarWeatherPanelView && !product.HasSolarWeatherFile())
            continue;
        const int16_t width = entry.widthKey != 0 ? RememberedPanelWidth(entry.widthKey) : entry.fixedWidth;
        const LStr255 title(kPanelTitleList, entry.titleItem);
        TPanel* panel = tabs->AddPanel(&scene, tabsCommander, entry.view, nullptr, title, kTabIconNone, width, true,
                                       entry.minWidth, entry.maxWidth, kPanelHelpList, entry.helpItem);
        if (entry.view != kCalendarPanelView)
            continue;
        product.SetCalendarPanel(panel, panel != nullptr ? panel->GetTab() : nullptr);
        if (panel != nullptr && panel->GetTab() != nullptr && services.calendarReady && !services.calendarReady())
            panel->GetTab()->Disable();
    }
}

void SetUpWindowByDefault(TBaseWindow& skyWindow, TScene* scene)
{
    const TPreferences* prefs = Preferences();
    if (prefs != nullptr && prefs->mPlacementOn && !prefs->mPlacement.IsUnset()) {
        const WindowPlacement& frame = prefs->mPlacement;
        skyWindow.SetContentBounds(TRect16{frame.mTop, frame.mLeft, frame.mBottom, frame.mRight});
    } else {
        skyWindow.Zoom(true);
    }
    if (scene != nullptr)
        scene->SetFieldOfViewNow(kDefaultScale, kDefaultScale);
}

void SetUpPavilionWindow(TBaseWindow& skyWindow, TScene* scene)
{
    skyWindow.SetWindowMode(cmd_FullScreen);
    if (scene != nullptr)
        LCommander::SwitchTarget(scene);
}

void SetUpBeaconWindow(TBaseWindow& skyWindow, TScene* scene)
{
    ShowAtHomeOnTheDisplay(skyWindow, scene);
    MovePointerOutOfSight();
}

void SetUpLanthornWindow(TBaseWindow& skyWindow, TScene* scene)
{
    const auto& services = GetEditionWindowServices();
    if (services.makeMoviesCache)
        services.makeMoviesCache();
    ShowAtHomeOnTheDisplay(skyWindow, scene);
    for (EStarballAgent agent : {EStarballAgent::dailyMotion, EStarballAgent::annualMotion, EStarballAgent::precession,
                                 EStarballAgent::latitude, EStarballAgent::heading})
        AddStarballAgent(scene, agent, 0.0);
    MovePointerOutOfSight();
}

void SetUpOutsetWindow(LWindow& panelWindow, TScene* scene)
{
    const TPreferences defaults;
    const TPreferences* prefs = Preferences();
    const TPreferences& values = prefs != nullptr ? *prefs : defaults;
    LCommander* toolBar = ToolBarCommander(panelWindow);
    const std::array<int16_t, 4> choices{values.mPrefB83, values.mPrefB84, values.mPrefB85, values.mPrefB86};
    for (int n = 1; n <= 4; ++n)
        SetUpPanelStack(panelWindow, scene, toolBar, n, choices[size_t(n - 1)]);
    if (auto* reference = Find<LControl>(panelWindow, FourCC("refA"))) {
        const auto& services = GetEditionWindowServices();
        reference->SetValue(services.referenceFlag && services.referenceFlag() ? 1 : 0);
        if (scene != nullptr)
            reference->AddListener(scene);
    }
    panelWindow.Zoom(true);
    MoveDivider(panelWindow, FourCC("dOne"), values.mPrefB79);
    MoveDivider(panelWindow, FourCC("dTwo"), values.mPrefB80);
    MoveDivider(panelWindow, FourCC("dThr"), values.mPrefB81);
    MoveDivider(panelWindow, FourCC("RigD"), values.mPrefB82);
    AddStarballAgent(scene, EStarballAgent::annualMotion, values.mStarballValue125);
    AddStarballAgent(scene, EStarballAgent::dailyMotion, values.mStarballValue126);
    AddStarballAgent(scene, EStarballAgent::latitude, values.mStarballValue127);
    AddStarballAgent(scene, EStarballAgent::heading, values.mStarballValue128);
    AddStarballAgent(scene, EStarballAgent::precession, values.mStarballValue129);
}

void SetUpOutsetLiteWindow(LWindow& panelWindow, TScene* scene)
{
    const TPreferences defaults;
    const TPreferences* prefs = Preferences();
    const TPreferences& values = prefs != nullptr ? *prefs : defaults;
    SetUpPanelStack(panelWindow, scene, ToolBarCommander(panelWindow), 1, values.mPrefB83);
    panelWindow.Zoom(true);
    MoveDivider(panelWindow, FourCC("dOne"), values.mPrefB79);
    if (scene != nullptr)
        LCommander::SwitchTarget(scene);
}

void RememberPanelWidthsByDefault(TScene* scene)
{
    LView* window = WindowOf(scene);
    if (window == nullptr)
        return;
    TPreferences* prefs = Preferences();
    if (auto* divider = Find<TDividerControl>(*window, FourCC("Divi")); divider != nullptr && prefs != nullptr)
        prefs->mPrefB51 = divider->GetPosition();
    for (const auto& [id, key] : kRememberedPanels) {
        auto* panel = Find<TPanel>(*window, id);
        if (panel != nullptr && panel->GetTab() != nullptr)
            StoreWidth(key, int16_t(panel->GetTab()->GetPanelWidth()));
    }
}

void RememberOutsetPanelWidths(TScene* scene)
{
    RememberPanelWidthsByDefault(scene);
    LView* window = WindowOf(scene);
    TPreferences* prefs = Preferences();
    if (window == nullptr || prefs == nullptr)
        return;
    auto storeChoice = [&](OSType id, int16_t& outChoice) {
        if (auto* popup = Find<LControl>(*window, id))
            outChoice = int16_t(popup->GetValue());
    };
    // Zero sizes are panes collapsed or hidden as the window closed: the sizes before stay.
    auto storeSize = [&](OSType id, bool width, int16_t& outPosition) {
        LPane* pane = window->FindPaneByID(int32_t(id));
        if (pane == nullptr)
            return false;
        int16_t w = 0;
        int16_t h = 0;
        pane->GetFrameSize(w, h);
        const int16_t size = width ? w : h;
        if (size <= 0)
            return false;
        outPosition = size;
        return true;
    };
    storeChoice(FourCC("Pop1"), prefs->mPrefB83);
    storeSize(FourCC("Mul1"), true, prefs->mPrefB79);
    storeChoice(FourCC("Pop2"), prefs->mPrefB84);
    storeSize(FourCC("Mul2"), true, prefs->mPrefB80);
    if (storeSize(FourCC("RigT"), false, prefs->mPrefB82))
        storeSize(FourCC("Mul3"), true, prefs->mPrefB81);
    storeChoice(FourCC("Pop3"), prefs->mPrefB85);
    storeChoice(FourCC("Pop4"), prefs->mPrefB86);
}

bool AreAllControlsShownByDefault(LWindow& window)
{
    if (auto* tabs = Find<TSceneTabs>(window, FourCC("TabP")))
        return tabs->IsVisible();
    // A window without side panels answers by its tool bar, so that 4491 brings back what it hid.
    if (auto* toolBar = Find<TToolbarView>(window, FourCC("TolB")))
        return toolBar->IsVisible();
    return true;
}

void ToggleAllControlsByDefault(bool shown, LWindow& window)
{
    if (auto* tabs = Find<TSceneTabs>(window, FourCC("TabP"))) {
        if (shown)
            tabs->Hide();
        else
            tabs->Show();
    }
    if (auto* divider = Find<TDividerControl>(window, FourCC("Divi"))) {
        auto* skyWindow = dynamic_cast<TBaseWindow*>(&window);
        divider->SetControlsHidden(shown && skyWindow != nullptr && skyWindow->GetWindowMode() == cmd_FullScreen);
    }
    // The time tool bar lies across the window under the scene tool bar: it goes and comes back
    // with it, so that the sky takes the room of both.
    for (OSType id : {FourCC("TolB"), FourCC("Topp")})
        if (auto* toolBar = Find<TToolbarView>(window, id); toolBar != nullptr && toolBar->IsVisible() == shown)
            toolBar->ToggleShown();
    // The button bar comes back only for a user who has button bars: a second 4491 gives back the
    // window the first one found.
    LPane* bar = window.FindPaneByID(int32_t(FourCC("ButB")));
    const auto& documents = GetDocumentServices();
    const bool barWanted = shown || (documents.showsButtonBar && documents.showsButtonBar());
    if (bar != nullptr && bar->IsVisible() == shown && barWanted)
        window.DoCommand(cmd_ToggleButtonBar, nullptr);
}

bool AreAllOutsetControlsShown(LWindow& window)
{
    LPane* pane = window.FindPaneByID(int32_t(FourCC("Pan1")));
    return pane == nullptr || pane->IsVisible();
}

void ToggleAllOutsetControls(bool shown, LWindow& window)
{
    const SOutsetDividers dividers = FindOutsetDividers(window);
    if (!dividers.Complete())
        return;
    TPreferences* prefs = Preferences();
    // 'Pan1' stands for all controls: it goes and comes back with them, so that the next 4491
    // brings back what this one hid instead of closing the closed dividers again and storing
    // their closed positions over the user's.
    LPane* standIn = window.FindPaneByID(int32_t(FourCC("Pan1")));
    if (shown) {
        if (standIn != nullptr)
            standIn->Hide();
        if (prefs != nullptr) {
            prefs->mPrefB79 = dividers.one->GetPosition();
            prefs->mPrefB80 = dividers.two->GetPosition();
            prefs->mPrefB82 = dividers.right->GetPosition();
            prefs->mPrefB81 = dividers.three->GetPosition();
        }
        for (TDividerControl* divider : {dividers.one, dividers.two, dividers.right})
            divider->CollapseToMinimum(false);
        for (TDividerControl* divider : {dividers.one, dividers.two, dividers.right})
            divider->Disable();
        return;
    }
    if (standIn != nullptr)
        standIn->Show();
    for (TDividerControl* divider : {dividers.right, dividers.two, dividers.one})
        divider->Enable();
    const bool animate = prefs != nullptr && prefs->mPrefB58;
    const int16_t r = dividers.right->GetOpenSize();
    const int16_t t = dividers.two->GetOpenSize();
    const int16_t o = dividers.one->GetOpenSize();
    dividers.right->SetPosition(r, animate);
    dividers.two->SetPosition(int16_t(o + t), animate);
    dividers.one->SetPosition(o, animate);
    dividers.two->SetOpenSize(t);
}

void InstallEditionWindows()
{
    auto& documents = GetDocumentServices();
    documents.addEditionPanels = [](TScene& scene, TDocumentTabs& tabs, LCommander*) {
        TProduct* product = GetProduct(false);
        LView* window = scene.GetOwnerWindow();
        auto* sceneTabs = window != nullptr ? Find<TSceneTabs>(*window, FourCC("TabP")) : nullptr;
        if (product != nullptr && sceneTabs != nullptr)
            product->AddSidePanels(scene, sceneTabs, tabs.GetCommander());
    };
    documents.setUpDocumentWindow = [](LWindow& window, TScene* scene) {
        TProduct* product = GetProduct(false);
        if (auto* skyWindow = dynamic_cast<TBaseWindow*>(&window); product != nullptr && skyWindow != nullptr)
            product->SetUpDocumentWindow(*skyWindow, window, scene);
    };
    TProduct::SetCalendarTabsEnabler([] {
        const auto& services = GetEditionWindowServices();
        if (!services.forEachDocumentWindow)
            return;
        services.forEachDocumentWindow([](LWindow& window) {
            auto* calendar = Find<TPanel>(window, FourCC("Clnd"));
            if (calendar != nullptr && calendar->GetTab() != nullptr)
                calendar->GetTab()->Enable();
        });
    });
    auto& screens = GetSkyWindowServices();
    if (!screens.countMonitors)
        screens.countMonitors = [] { return int32_t(GetSystemMetrics(SM_CMONITORS)); };
    auto& services = GetEditionWindowServices();
    if (!services.moveCursor)
        services.moveCursor = [](int32_t x, int32_t y) { SetCursorPos(x, y); };
}

void RemoveEditionWindows()
{
    auto& documents = GetDocumentServices();
    documents.addEditionPanels = nullptr;
    documents.setUpDocumentWindow = nullptr;
    TProduct::SetCalendarTabsEnabler(nullptr);
    GetEditionWindowServices() = EditionWindowServices();
}
