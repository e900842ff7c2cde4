// The equatorial guides in a 1024 x 768 sky view at a 60-degree field on llvmpipe: a frame with
// the grid, equator, meridian, poles, right-ascension ticks and hour labels against the same
// frame with the guides off (the difference is the guides' cost; target at most 3 ms), each
// ended with glFinish; and the grid chunker of the view made with its table look-ups (target at
// least a million a second).
#include "astro/TLocalizer.h"
#include "cmake/TestPaths.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "guides/base/TGuideOptionsBase.h"
#include "guides/equatorial/TEquatorialLH.h"
#include "guides/equatorial/TEquatorialLayer.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "render/chunker/TSparseChunker.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

struct World {
    TLHList handlers;
    std::unique_ptr<TSituation> situation;
    World()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        handlers.AddHandler(new TEquatorialLH());
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
    }
    static World& Get()
    {
        static World* sWorld = new World;
        return *sWorld;
    }
    TEquatorialLayer* Layer() const
    {
        for (TLayer* layer : situation->GetLayers())
            if (auto* found = dynamic_cast<TEquatorialLayer*>(layer))
                return found;
        return nullptr;
    }
};

struct Sky {
    LWindow* window;
    TScene* scene;
    Sky(int16_t width, int16_t height)
    {
        World& world = World::Get();
        window = LWindow::CreateFromResource(2000, nullptr);
        window->ResizeContentTo(width, height);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = width;
        pane.height = height;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, world.situation.get(), 0, 0, -1, -1, true);
        LView::SetDefaultView(nullptr);
        window->Show();
        if (window->IsVisible())
            scene->OnSuperShown();
        scene->SetFieldOfViewNow(60.0 * M_PI / 180.0, -1.0);
        scene->GetProjector().SetGazeVector(kFrameOfDate, TCartesian(TPolar{1.0, 0.3, 1.0}), true);
    }
    ~Sky() { delete window; }
};

void ShowGuides(bool on)
{
    TGuideOptionsBase& options = World::Get().Layer()->GetGuideOptions();
    options.SetDefaults();
    TValueList values(true, 2);
    values.SetBool(options.MarkerKey(), true, false);
    for (int16_t item : {TGuideOptionsBase::kGridKey, TGuideOptionsBase::kEquatorKey, TGuideOptionsBase::kMeridianKey,
             TGuideOptionsBase::kPolesKey})
        values.SetBool(options.GuideKey(item), on, false);
    options.ReadValueList(values);
}

void Frames(benchmark::State& state, bool guides)
{
    Sky sky(1024, 768);
    ShowGuides(guides);
    for (auto _ : state) {
        sky.scene->ForceRedraw();
        sky.scene->DrawNow();
        glFinish();
    }
    ShowGuides(false);
}

void BM_FrameWithEquatorialGuides(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FrameWithEquatorialGuides)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutGuides(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FrameWithoutGuides)->Unit(benchmark::kMillisecond);

void BM_MakeGridChunker(benchmark::State& state)
{
    Sky sky(1024, 768);
    TEquatorialLayer& layer = *World::Get().Layer();
    for (auto _ : state) {
        std::unique_ptr<TSparseChunker> chunker = layer.MakeGridChunker(*sky.scene);
        benchmark::DoNotOptimize(chunker);
    }
}
BENCHMARK(BM_MakeGridChunker);

} // namespace

BENCHMARK_MAIN();
