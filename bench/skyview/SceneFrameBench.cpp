// The sky view's frame costs: an empty frame of forty layers that draw nothing in a 1024 x 768
// pane (the swap included, ended by glFinish), and the read-back of a 1920 x 1080 frame. And the
// view's command status over its command table (target: at least a million queries a second on
// one core).
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bench/skyview/BenchSky.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "platform/quicktime/MacResources.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "cmake/TestPaths.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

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
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        for (int32_t i = 0; i < 39; ++i)
            handlers.AddHandler(new TStandInLH(20000 + i, 20000 + i, "Layer"));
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
};

void BM_EmptyFrameOfFortyLayers(benchmark::State& state)
{
    World& world = World::Get(); // the resource file first
    BenchSky sky(world.situation.get(), 1024, 768);
    for (auto _ : state) {
        sky.scene->ForceRedraw();
        sky.scene->DrawNow();
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrameOfFortyLayers)->Unit(benchmark::kMillisecond);

void BM_CaptureOffscreenFullHD(benchmark::State& state)
{
    World& world = World::Get();
    BenchSky sky(world.situation.get(), 1920, 1080);
    for (auto _ : state) {
        std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
        benchmark::DoNotOptimize(image);
        glFinish();
    }
}
BENCHMARK(BM_CaptureOffscreenFullHD)->Unit(benchmark::kMillisecond);

void BM_SceneCommandStatusOverTheTable(benchmark::State& state)
{
    World& world = World::Get();
    BenchSky sky(world.situation.get(), 640, 480);
    // The view's own commands: zoom, scroll, looks, flips, projections, centring, the exports.
    static constexpr CommandT kCommands[] = {6100, 6101, 6102, 6107, 6108, 6109, 6110, 6111, 6112, 6113,
                                             6114, 6124, 6130, 6131, 5809, 5810, 5811, 5812, 5814, 5815,
                                             4801, 4802, 4803, 4008, 4009, 4014, 7919, 8009, 8010, 8021};
    size_t i = 0;
    for (auto _ : state) {
        bool enabled = false;
        bool usesMark = false;
        uint16_t mark = 0;
        Str255 name = {0};
        sky.scene->GetCommandStatus(kCommands[i], enabled, usesMark, mark, name);
        benchmark::DoNotOptimize(enabled);
        i = (i + 1) % std::size(kCommands);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_SceneCommandStatusOverTheTable)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
