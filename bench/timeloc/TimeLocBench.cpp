// The time and tool controls' costs: a held zoom step as the zoom button makes it (the step and an
// immediate quick frame of a 1024 x 768 sky view at a 60-degree field on llvmpipe), the program's
// time units and zoom levels read from preference lists of 100 stored entries each, and the
// automatic mouse tool resolved over a nearby object.
#include "astro/TTimeStep.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "cmake/TestPaths.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/units/TUnit.h"
#include "framework/windows/LWindow.h"
#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TTools.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timestep/TimeUnits.h"
#include "timeloc/toolbar/TZoomIcon.h"
#include "timeloc/toolbar/ZoomLevels.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A layer whose object lies one pixel from any point: the automatic tool selects it.
class NearLayer : public TLayer
{
public:
    using TLayer::TLayer;
    void Draw(LayerScene*, const TRect32&, bool) override {}
    TSelection* FindSelectionNear(LayerScene* scene, float v, float h, double, bool) override
    {
        auto* render = dynamic_cast<TScene*>(scene);
        TCartesian direction;
        render->GetProjector().WindowToSky(4, FPoint{v, h + 1.0f}, direction);
        auto* spot = new TSpotSelection(TPolar(direction), 4, -1.0, -1.0);
        spot->SetHitDistance(1.0 * render->GetProjector().GetInverseScale());
        return spot;
    }
};

class NearLH : public TStandInLH
{
public:
    NearLH() : TStandInLH(20000, 20000, "Near") {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new NearLayer(situation, this); }
};

struct World {
    TLHList handlers;
    std::unique_ptr<TSituation> situation;
    World()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars")); // a situation needs its star layer
        handlers.AddHandler(new NearLH);
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, false);
    }
    static World& Get()
    {
        static World* sWorld = new World;
        return *sWorld;
    }
};

struct Sky {
    LWindow* window;
    TScene* scene;
    Sky()
    {
        World& world = World::Get();
        window = LWindow::CreateFromResource(2980, nullptr); // the test document window
        window->ResizeContentTo(1024, 768);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = 1024;
        pane.height = 768;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, world.situation.get(), 0.3, 1.0, 1.0471975511965976, -1, true);
        LView::SetDefaultView(nullptr);
        window->Show();
        if (window->IsVisible())
            scene->OnSuperShown();
    }
    ~Sky() { delete window; }
};

// One step of a held zoom button (the button's amount: the zoom rate over 2 ticks): the step, then
// the scene drawn at once in the quick mode. The field goes back and forth between zooming in and
// out so that it stays near 60 degrees.
void BM_HeldZoomStepWithFrame(benchmark::State& state)
{
    Sky sky;
    int step = 0;
    for (auto _ : state) {
        const bool zoomIn = (step++ / 10) % 2 == 0;
        sky.scene->ZoomByFactor(zoomIn, TZoomIcon::StepAmount(sky.scene->GetFrameSeconds()), true);
        sky.scene->SetPortUpdateMode(2);
        sky.scene->Draw(nullptr, true, true);
        glFinish();
    }
    sky.scene->SetPortUpdateMode(1);
}
BENCHMARK(BM_HeldZoomStepWithFrame)->Unit(benchmark::kMillisecond);

// A preference list with 100 stored time units and 100 stored zoom levels, read as every
// preference list applied reads it.
void BM_LoadTimeUnitsAndZoomLevels(benchmark::State& state)
{
    World::Get();
    TValueList preferences(true, 2);
    for (int32_t n = 1; n <= 100; ++n) {
        const LStr255 suffix(std::to_string(n).c_str());
        TTimeStep unit;
        unit.mValue = 0.01 * n;
        unit.mName = LStr255(("unit " + std::to_string(n)).c_str());
        unit.WriteValueList(preferences, LStr255(10090, 8), suffix);
        TUnit level;
        level.mValue = 0.001 * n;
        level.mName = LStr255(("level " + std::to_string(n)).c_str());
        level.WriteToValueList(preferences, LStr255(10090, 9), suffix);
    }
    preferences.SetLongRes(10090, 6, 100, false);
    preferences.SetLongRes(10090, 10, 100, false);
    for (auto _ : state) {
        LoadTimeUnits(&preferences);
        LoadZoomLevels(preferences);
        benchmark::DoNotOptimize(gTimeUnitList.data());
    }
}
BENCHMARK(BM_LoadTimeUnitsAndZoomLevels)->Unit(benchmark::kMicrosecond);

// The automatic tool over an object a pixel away (the hit test answers from its frame cache).
void BM_EffectiveAutomaticTool(benchmark::State& state)
{
    Sky sky;
    TTools tools;
    tools.SetTool(TTools::kAutomatic);
    FrameworkEvent event{};
    TPoint16 global{400, 500};
    sky.scene->LocalToPortPoint(global);
    sky.scene->PortToGlobalPoint(global);
    event.where = global;
    for (auto _ : state)
        benchmark::DoNotOptimize(tools.GetEffectiveTool(event, sky.scene));
}
BENCHMARK(BM_EffectiveAutomaticTool)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
