// One frame of the spaceship's head-up display in a 1024 x 768 sky view: the port draws into the
// pane's device context with a renderer attached that only counts what reaches it, as the
// scene's OpenGL drawer would take it. A target under the sight and a nearer second candidate
// make every part of the display draw; the bar images come from the built program's data folder.
#include "astro/TLocalizer.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "bench/skyview/BenchSky.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPortRenderer.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "skyview/scene/SpaceshipDisplay.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

class CountingRenderer : public TPortRenderer
{
public:
    bool IsReady() const override { return true; }
    void SetDrawMode(int) override {}
    void SetLineWidth(float) override {}
    void DisableTexturing() override {}
    void DrawLine(const FPoint&, const FPoint&, const FColour&, float, uint16_t) override { ++calls; }
    void FillRect(const FRect&, const FColour&) override { ++calls; }
    void DrawQuadStrip(const FPoint*, int32_t, const FColour&) override { ++calls; }
    void DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FColour&) override { ++calls; }
    void DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FColour&, bool, float) override
    {
        ++calls;
    }
    void DrawBitmapFontString(const FPoint&, const unsigned char*, int16_t, uint8_t, const unsigned char*,
                              const FColour&) override
    {
        ++calls;
    }
    void FillPolygonsTessellated(TPolygon* const*, int32_t count) override { calls += count; }
    bool DrawGLTextLabel(const unsigned char*, int16_t, int16_t, int16_t, uint8_t, const unsigned char*, int16_t,
                         const FPoint&, const FColour&, double) override
    {
        ++calls;
        return true;
    }
    int64_t calls = 0;
};

struct World {
    std::unique_ptr<TSituation> situation;
    World()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        // The built program's data folder holds the bar images.
        RecordProgramFolderPath(TestProgramPath("/nocturo"));
        LocateDataFolder();
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
        InstallSpaceships();
    }
    static World& Get()
    {
        static World* sWorld = new World;
        return *sWorld;
    }
};

void BM_SpaceshipDisplayFrame(benchmark::State& state)
{
    World& world = World::Get();
    auto* ship = new TSpaceShipLocation;
    ship->SetPosition(kFrameJ2000, TCartesian(0.7, 0.5, 0.2));
    ship->SetSpeed(3.0);
    world.situation->SetLocation(ship, false, false);
    BenchSky sky(world.situation.get(), 1024, 768);
    TScene& scene = *sky.scene;
    TRect32 frame;
    scene.GetLocalFrame32(frame);
    const float cv = float(frame.top + (frame.bottom - frame.top) / 2);
    const float ch = float(frame.left + (frame.right - frame.left) / 2);
    scene.GetExactHit().Reset();
    scene.GetExactHit().distance = 2.0;
    scene.GetExactHit().point = FPoint{cv + 10.0f, ch - 20.0f};
    scene.GetExactHit().candidate = new TSpotSelection(TPolar(0.3, 0.2, 1.0), 4, -1.0, -1.0);
    scene.GetNearHit().Reset();
    scene.GetNearHit().distance = 1.0;
    scene.GetNearHit().point = FPoint{cv - 30.0f, ch + 40.0f};
    scene.GetNearHit().candidate = new TSpotSelection(TPolar(0.31, 0.21, 1.0), 4, -1.0, -1.0);

    TCorvaneGDI& port = TCorvaneGDI::Instance();
    CountingRenderer renderer;
    port.SetPortToPane(&scene);
    port.SetOpenGLRenderer(&renderer);
    for (auto _ : state)
        DrawSpaceshipDisplay(*ship, scene);
    port.SetOpenGLRenderer(nullptr);
    state.counters["calls_per_frame"] = double(renderer.calls) / double(state.iterations());
    int found = 0;
    for (int i = 0; i < TSpaceShipLocation::kBarCount; ++i)
        found += ship->GetBarImage(i).found == 0 ? 1 : 0;
    state.counters["bar_images_found"] = found;
    scene.GetExactHit().Reset();
    scene.GetNearHit().Reset();
    world.situation->SetLocation(nullptr, false, false);
}
BENCHMARK(BM_SpaceshipDisplayFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
