// The on-screen information in a 1024 x 768 sky view on llvmpipe: a frame whose layer writes every
// line, the direction marker and the compass against the same frame with the layer off (the
// difference is the layer's cost; target at most 2 ms, glFinish included), and the print
// measuring of the block on a printed page (target at most 1 ms).
#include "astro/location/HomeLocation.h"
#include "bench/skyview/BenchSky.h"
#include "astro/location/TPlanetLocation.h"
#include "cmake/TestPaths.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "guides/info/TInfoLH.h"
#include "guides/info/TInfoLayer.h"
#include "guides/info/TInfoOptions.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

struct InfoWorld {
    TLHList handlers;
    TInfoLH* handler = nullptr;
    std::unique_ptr<TSituation> situation;
    InfoWorld()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        if (MainWindow == nullptr)
            MainWindow = CreateMainWindow();
        handler = new TInfoLH();
        handler->InitDefaults();
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        handlers.AddHandler(new TStandInLH(10000, 10000, "Solar System"));
        handlers.AddHandler(handler);
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
    }
    static InfoWorld& Get()
    {
        static InfoWorld* sWorld = new InfoWorld;
        TLHList::SetProgramList(&sWorld->handlers);
        return *sWorld;
    }
    TInfoLayer* Layer() const { return dynamic_cast<TInfoLayer*>(situation->FindLayerById(TInfoLH::kID)); }
};

struct InfoSky : BenchSky {
    InfoSky() : BenchSky(InfoWorld::Get().situation.get(), 1024, 768)
    {
        scene->SetFieldOfViewNow(60.0 * M_PI / 180.0, -1.0);
        scene->GetProjector().SetGazePolar(1, TPolar{1.0, 0.3, 1.0}, true);
    }
};

// Every read-out at rest, the marker and the compass; or the layer off.
void ShowEverything(TInfoLayer& layer, bool on)
{
    TInfoOptions& options = layer.GetInfoOptions();
    options.SetDefaults();
    options.SetOn(on);
    options.mShowOnlyWhileScrolling = false;
    options.mShowLocation = options.mShowLocalTime = options.mShowUniversalTime = options.mShowJulianDate = true;
    options.mShowDistances = options.mShowViewCentre = options.mShowGaze = options.mShowFieldOfView = true;
    options.mShowLimitingMagnitude = options.mShowDirectionMarker = options.mShowCompass = true;
}

void InfoFrames(benchmark::State& state, bool on)
{
    InfoSky sky;
    TInfoLayer* layer = InfoWorld::Get().Layer();
    if (layer == nullptr) {
        state.SkipWithError("no information layer");
        return;
    }
    ShowEverything(*layer, on);
    // The first frame of a new GL context compiles llvmpipe's shaders for every state it meets:
    // that is the context's start, not a frame's cost.
    sky.scene->ForceRedraw();
    sky.scene->DrawNow();
    glFinish();
    for (auto _ : state) {
        sky.scene->ForceRedraw();
        sky.scene->DrawNow();
        glFinish();
    }
}

void BM_FrameWithInformation(benchmark::State& state) { InfoFrames(state, true); }
BENCHMARK(BM_FrameWithInformation)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutInformation(benchmark::State& state) { InfoFrames(state, false); }
BENCHMARK(BM_FrameWithoutInformation)->Unit(benchmark::kMillisecond);

void BM_MeasurePrintedBlock(benchmark::State& state)
{
    InfoSky sky;
    TInfoLayer* layer = InfoWorld::Get().Layer();
    if (layer == nullptr) {
        state.SkipWithError("no information layer");
        return;
    }
    ShowEverything(*layer, true);
    layer->SetPrintText(true);
    sky.scene->SetPrintingState(true, 4.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(layer->LayerDrawWrapper(sky.scene));
    sky.scene->SetPrintingState(false, 1.0);
}
BENCHMARK(BM_MeasurePrintedBlock)->Unit(benchmark::kMicrosecond);

} // namespace
