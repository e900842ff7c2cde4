// The frame of controls' hot paths, headless on one core: the scene tool bar's answer to the
// time's change message, the interface images and theme colours that every control asks for
// while it draws, a step of the sizing-bar drag and the making of a tab strip.

#include "astro/TFlowingTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "framework/panes/ButtonImage.h"
#include "framework/panes/LControl.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/ViewResources.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"
#include "ui/tabs/TVerticalTabsView.h"
#include "ui/themes/InterfaceImages.h"
#include "ui/themes/TTheme.h"
#include "ui/themes/ThemeColours.h"
#include "ui/themes/ThemeHost.h"
#include "ui/themes/ThemeList.h"
#include "ui/toolbars/TNCToolbarView.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace panetest;

namespace {

class LoadedImage : public TButtonImage {
public:
    bool LoadByName(const LString&) override { return true; }
    bool IsValid() const override { return true; }
    TPoint16 GetOriginalSize() const override { return TPoint16{1, 1}; }
    void DrawInRect(const TRect16&, int32_t, float) override {}
    bool LoadFileIfNeeded(const FSSpec&) override { return true; }
};

void OpenResources()
{
    static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    (void)opened;
}

// A tool bar of 30 controls under the ids it looks for, bound to a sky view whose situation's
// time stands a day before today: each message formats the relative day of the status text.
struct SkyOfTheToolbar {
    TLHList handlers;
    std::unique_ptr<TSituation> situation;
    LWindow* window = nullptr;
    TScene* scene = nullptr;
    SkyOfTheToolbar()
    {
        OpenResources();
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
        situation->GetCurrentTime().SetJulianDate(situation->GetCurrentTime().GetJulianDate() - 1.0);
        window = LWindow::CreateFromResource(2980, nullptr);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = 200;
        pane.height = 100;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, situation.get(), 0, 0, -1, -1, true);
        LView::SetDefaultView(nullptr);
    }
};

void ToolbarHearsTheTime(benchmark::State& state)
{
    static SkyOfTheToolbar* sky = new SkyOfTheToolbar;
    TestRootView root(800, 40);
    StreamWriter w;
    w.PaneRecord(FourCC("TolB"), 800, 30).ViewRecord(800, 30).Put8(0).Put8(0).Put32(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* bar = new TNCToolbarView(&stream);
    const char* ids[] = {"spla", "Forw", "Stop", "Back", "sbac", "noww", "snrs", "noon", "snst",
                         "midn", "home", "stlc", "nrth", "soth", "east", "west", "zeni", "Stat",
                         "Midn", "Info", "Cnst", "LocG", "Eclp", "RemA", "LocB", "SFOV", "Home",
                         "Spac", "Ran-", "Ran+"};
    int32_t left = 0;
    for (const char* id : ids) {
        const int32_t code = int32_t(StreamWriter::Code(id));
        new LControl(Pane(code, 20, 20, left, 5), MessageT(code), 0, 0, 1);
        left += 24;
    }
    LView::SetDefaultView(&root);
    bar->CompleteCreation();
    bar->SetScene(sky->scene);
    TMessage timeChanged(9701);
    for (auto _ : state)
        bar->ListenToMessage(timeChanged);
    state.SetItemsProcessed(state.iterations());
    bar->SetScene(nullptr);
}
BENCHMARK(ToolbarHearsTheTime);

void LoadedInterfaceImage(benchmark::State& state)
{
    OpenResources();
    SetButtonImageFactory([]() -> std::unique_ptr<TButtonImage> { return std::make_unique<LoadedImage>(); });
    LStr255 name;
    GetThemeInterfaceImage(10, name);
    for (auto _ : state)
        benchmark::DoNotOptimize(GetThemeInterfaceImage(10, name));
    state.SetItemsProcessed(state.iterations());
    DisposeInterfaceImagesForTesting();
    SetButtonImageFactory(nullptr);
}
BENCHMARK(LoadedInterfaceImage);

void ThemeColourGetters(benchmark::State& state)
{
    ResetThemeListForTesting();
    AddThemeToList(new TTheme());
    RGBColor colour{};
    for (auto _ : state) {
        GetThemeColour(colour);
        benchmark::DoNotOptimize(colour);
        GetThemeFieldTextColour(colour);
        benchmark::DoNotOptimize(colour);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    ResetThemeListForTesting();
}
BENCHMARK(ThemeColourGetters);

class Quiet : public LListener {
public:
    void ListenToMessage(TMessage& message) override { benchmark::DoNotOptimize(message.GetMessage()); }
};

std::unique_ptr<TVerticalTabsView> MakeTabs()
{
    StreamWriter w;
    w.PaneRecord(FourCC("TabP"), 225, 600).ViewRecord(225, 600);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto tabs = std::make_unique<TVerticalTabsView>(&stream);
    tabs->CompleteCreation();
    return tabs;
}

void SizingBarDragStep(benchmark::State& state)
{
    OpenResources();
    TestRootView root(800, 600);
    std::unique_ptr<TVerticalTabsView> tabs = MakeTabs();
    Quiet a;
    Quiet b;
    tabs->AddListener(&a);
    tabs->AddListener(&b);
    uint16_t width = 250;
    for (auto _ : state) {
        tabs->ResizeForPanelWidth(width);
        width = width == 250 ? 251 : 250;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SizingBarDragStep);

void TwelveTabs(benchmark::State& state)
{
    OpenResources();
    TestRootView root(800, 600);
    const LStr255 title("Options");
    for (auto _ : state) {
        std::unique_ptr<TVerticalTabsView> tabs = MakeTabs();
        for (int i = 0; i < 12; ++i)
            tabs->AddTab(title, 0, false, 250, true, 120, 500, 3011, 1);
        benchmark::DoNotOptimize(tabs->CountTabs());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TwelveTabs);

} // namespace
