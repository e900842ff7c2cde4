// The tool bar's read-outs and the field-of-view menu, headless on one core: the gaze read-out's
// text after each change of the view's direction (a drag changes it every frame), the location
// read-out's text for an unchanged place (every location message asks for it), the field-of-view
// menu filled with 99 indicators and 30 fixed fields, and the print dialog's lookup by angle over
// that menu.

#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "framework/panes/ViewResources.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/fov/FieldMenuServices.h"
#include "timeloc/fov/TFieldPopupHelper.h"
#include "timeloc/readouts/TGazeDirectionDisplay.h"
#include "timeloc/readouts/TLocationDisplay.h"
#include "timeloc/toolbar/ZoomLevels.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace panetest;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

struct Sky {
    TLHList handlers;
    std::unique_ptr<TSituation> situation;
    LWindow* window = nullptr;
    TScene* scene = nullptr;
    Sky()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
        window = LWindow::CreateFromResource(2980, nullptr);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = 800;
        pane.height = 500;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, situation.get(), 0, 0, -1, -1, true);
        LView::SetDefaultView(nullptr);
    }
};

Sky& TheSky()
{
    static Sky* sky = new Sky;
    return *sky;
}

template <class T> T* MakeReadout(LView& super, const char* id, std::vector<uint8_t> extra)
{
    StreamWriter w;
    w.PaneRecord(int32_t(StreamWriter::Code(id)), 160, 26, 0, 0);
    for (uint8_t byte : extra)
        w.Put8(byte);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LView::SetDefaultView(&super);
    auto* pane = new T(&stream);
    pane->CompleteCreation();
    LView::SetDefaultView(nullptr);
    return pane;
}

// A drag: the direction moves by a hundredth of a degree between frames.
void GazeReadoutFollowsTheView(benchmark::State& state)
{
    Sky& sky = TheSky();
    TestRootView root(400, 40);
    auto* gaze = MakeReadout<TGazeDirectionDisplay>(root, "gazD", {1});
    gaze->SetScene(sky.scene);
    double longitude = 180.0;
    for (auto _ : state) {
        longitude += 0.01;
        sky.scene->GetProjector().SetGazePolar(1, TPolar(longitude * kDegree, 30.0 * kDegree, 1.0), false);
        benchmark::DoNotOptimize(gaze->UpdateText());
    }
    state.SetItemsProcessed(state.iterations());
    gaze->SetScene(nullptr);
}
BENCHMARK(GazeReadoutFollowsTheView);

void LocationReadoutOfAnUnchangedPlace(benchmark::State& state)
{
    Sky& sky = TheSky();
    TestRootView root(400, 40);
    auto* place = MakeReadout<TLocationDisplay>(root, "EleS", {1, 1});
    place->SetScene(sky.scene);
    place->UpdateText();
    for (auto _ : state)
        benchmark::DoNotOptimize(place->UpdateText());
    state.SetItemsProcessed(state.iterations());
    place->SetScene(nullptr);
}
BENCHMARK(LocationReadoutOfAnUnchangedPlace);

// 99 indicators in five groups and 30 fixed fields.
void InstallFullMenu()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    static std::vector<SFieldIndicatorGroup> groups;
    for (int g = 0; g < 5; ++g) {
        SFieldIndicatorGroup group;
        group.kind = g == 0 ? SFieldIndicatorGroup::Kind::telescope : SFieldIndicatorGroup::Kind(g);
        group.telescopeName = LStr255("Telescope");
        for (int i = 0; i < (g == 0 ? 23 : 19); ++i) {
            SFieldIndicator indicator;
            indicator.name = LStr255(("Eyepiece " + std::to_string(g * 100 + i)).c_str());
            indicator.fieldText = LStr255("1\xB0");
            indicator.width = indicator.height = (0.1 + 0.05 * (g * 25 + i)) * kDegree;
            group.indicators.push_back(indicator);
        }
        groups.push_back(group);
    }
    GetFieldMenuServices().indicatorGroups = [](TSituation&) { return groups; };
    gZoomLevels.clear();
    for (int i = 0; i < 30; ++i)
        AddDefaultZoomLevel(gZoomLevels, (0.25 + 3.0 * i) * kDegree);
}

void FieldMenuFill(benchmark::State& state)
{
    Sky& sky = TheSky();
    InstallFullMenu();
    for (auto _ : state) {
        TFieldPopupHelper helper(131, true, sky.scene);
        helper.BuildMenu(helper.GetMenu());
        benchmark::DoNotOptimize(helper.GetMenu()->CountItems());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FieldMenuFill)->Unit(benchmark::kMicrosecond);

// The angle of no item: every item is looked up and printed.
void FindItemByFieldOfView(benchmark::State& state)
{
    Sky& sky = TheSky();
    InstallFullMenu();
    TFieldPopupHelper helper(131, true, sky.scene);
    helper.GetMenu()->SetCompact(true);
    helper.SetLimitFieldOfView(false);
    helper.BuildMenu(helper.GetMenu());
    for (auto _ : state)
        benchmark::DoNotOptimize(helper.FindItemByFieldOfView(179.0 * kDegree));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindItemByFieldOfView)->Unit(benchmark::kMicrosecond);

} // namespace
