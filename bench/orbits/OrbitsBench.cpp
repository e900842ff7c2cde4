// Orbits, paths and Saturn's rings. The orbit and path drawing goes through a drawing port that
// only counts its lines (no drawer), so the figures are the drawing code's own; Saturn is drawn on
// a headless OpenGL drawer (llvmpipe) and each frame ends with glFinish.

#include "bodies/catalogue/BodyImageSets.h"
#include "bodies/draw/tests/BodyDrawingFakes.h"
#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/TDynamicSaturn.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/orbits/TPlanetPath.h"
#include "framework/draw/TCorvaneGDI.h"
#include "render/colour/TClippedPen.h"
#include "render/labels/TRealEstateRegistry.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kSun = 1;
constexpr int32_t kSaturn = 17;
constexpr double kSaturnRadiusAU = 60268.0 * 6.68458712405579e-9;

// A situation of the built catalogue at J2000, a 90-degree flat view of 1000 x 800 pixels from
// the Earth's centre towards the Sun, and the counting port installed.
struct OrbitFrame {
    DisplaySituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{1000.0f, 800.0f, 0.0, 0.0, &host};
    LabelScene scene{projector};
    LineRecordingPort port;
    TDrawingPort* previous = nullptr;
    bool ready = false;

    OrbitFrame()
    {
        if (BuiltCatalogue::Get().Root() == nullptr)
            return;
        host.horizonKeeping = false;
        situation.BuildTree();
        situation.SetDateTT(2451545.0);
        scene.frame = FRect{0, 0, 800, 1000};
        projector.Initialise(90.0 * kDeg, 72.0 * kDeg);
        TDynamicPlanet* sun = situation.Body(kSun);
        sun->UpdateApparentPosition(0.0);
        TCartesian gaze = sun->GetDirection();
        projector.SetGazeVector(5, gaze, false);
        TCorvaneGDI::Instance();
        port.recording = false;
        previous = GetDrawingPort();
        SetDrawingPort(&port);
        gClippedPen.SetClipRect(TRect32(0, 0, 800, 1000));
        ready = true;
    }
    ~OrbitFrame() { SetDrawingPort(previous); }
    // The layer's cycle around the Sun: prepare, the far arcs, the near arcs, release.
    void DrawSunsChildren()
    {
        TDynamicPlanet& sun = *situation.Body(kSun);
        ++scene.frameNumber;
        sun.PrepareChildOrbits(scene);
        sun.DrawChildOrbits(scene, 1);
        sun.DrawChildOrbits(scene, 2);
        sun.ReleaseChildOrbitDrawers();
    }
};

void BM_EightPlanetOrbits(benchmark::State& state)
{
    OrbitFrame frame;
    if (!frame.ready) {
        state.SkipWithError("the planet data file is not built");
        return;
    }
    const int32_t planets[] = {2, 3, 4, 6, 7, 17, 18, 19}; // Mercury to Neptune
    for (int32_t id : planets) {
        TDynamicPlanet* body = frame.situation.Body(id);
        body->UpdateApparentPosition(0.0);
        body->GetOrbitSwitch().SetImmediately(true);
    }
    for (auto _ : state)
        frame.DrawSunsChildren();
    state.counters["lines"] = benchmark::Counter(double(frame.port.count) / double(state.iterations()));
}
BENCHMARK(BM_EightPlanetOrbits)->Unit(benchmark::kMillisecond);

void BM_TwoHundredCometOrbits(benchmark::State& state)
{
    OrbitFrame frame;
    if (!frame.ready) {
        state.SkipWithError("the planet data file is not built");
        return;
    }
    // Comets of eccentricities 0.2 to 1.2, perihelia 0.3 to 5 AU, every inclination; the
    // catalogue's own children of the Sun keep their orbits off.
    std::vector<std::unique_ptr<TStaticPlanet>> descriptions;
    TDynamicPlanet* sun = frame.situation.Body(kSun);
    for (int n = 0; n < 200; ++n) {
        auto description = std::make_unique<TStaticPlanet>(5000 + n, kSun);
        const double e = 0.2 + 0.005 * n;
        const double q = 0.3 + 4.7 * ((n * 37) % 200) / 200.0;
        description->AdoptElements(new TSimpleSingleStageElements(e, q, (n * 13) % 360, (n * 29) % 360,
                                                                  (n * 7) % 180, 2451545.0 + n, 1.0));
        auto* body = new TDynamicPlanet(description.get(), description->GetIdentifier(), kSun,
                                        &frame.situation);
        body->SetParent(sun);
        body->AttachToSituation();
        body->UpdateApparentPosition(0.0);
        body->GetOrbitSwitch().SetImmediately(true);
        descriptions.push_back(std::move(description));
    }
    for (auto _ : state)
        frame.DrawSunsChildren();
    state.counters["lines"] = benchmark::Counter(double(frame.port.count) / double(state.iterations()));
    frame.situation.BuildTree(); // the comets go before their descriptions
}
BENCHMARK(BM_TwoHundredCometOrbits)->Unit(benchmark::kMillisecond);

void BM_PathAddPoint(benchmark::State& state)
{
    TPlanetPath path(1000);
    const TCartesian direction(1.0, 0.0, 0.0);
    double time = 2451545.0;
    for (auto _ : state) {
        for (int n = 0; n < 1000; ++n)
            path.AddPoint(direction, time += 0.01);
        benchmark::DoNotOptimize(path);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PathAddPoint);

void BM_FullSkyPathWithLabels(benchmark::State& state)
{
    OrbitFrame frame;
    if (!frame.ready) {
        state.SkipWithError("the planet data file is not built");
        return;
    }
    UseProgramResources(); // the time labels come from the string lists
    frame.situation.display.planet.pathMarkInterval = 10;
    frame.situation.display.planet.pathTimeLabels = true;
    // 500 points a tenth of a degree apart across the view, a day apart.
    TPlanetPath path(500);
    TDynamicPlanet* sun = frame.situation.Body(kSun);
    const TCartesian centre = sun->GetDirection();
    TCartesian across(-centre.y, centre.x, 0.0);
    across.Normalize();
    for (int n = 0; n < 500; ++n) {
        const double angle = (n - 250) * 0.1 * kDeg;
        TCartesian p(centre.x * std::cos(angle) + across.x * std::sin(angle),
                     centre.y * std::cos(angle) + across.y * std::sin(angle),
                     centre.z * std::cos(angle) + across.z * std::sin(angle));
        path.AddPoint(p, 2451545.0 + n);
    }
    for (auto _ : state) {
        frame.scene.registry = std::make_unique<TRealEstateRegistry>();
        path.Draw(frame.scene, &frame.situation, false, 1.0);
    }
    state.counters["labels"] = double(frame.scene.registry->GetPatchCount());
    state.counters["lines"] = benchmark::Counter(double(frame.port.count) / double(state.iterations()));
}
BENCHMARK(BM_FullSkyPathWithLabels)->Unit(benchmark::kMillisecond);

// Saturn on 1992-12-16 from the Earth, its globe 500 pixels wide on a 1200-pixel square drawer,
// with the program's ring images: the far rings, the globe, the rings' shadow on the globe and
// the near rings with the globe's shadow on them (argument 0); the rings' part alone, both
// passes and the shadow without the globe (argument 1); the cleared frame alone, what llvmpipe
// costs before anything is drawn (argument 2).
void BM_SaturnWithTexturedRings(benchmark::State& state)
{
    if (BuiltCatalogue::Get().Root() == nullptr) {
        state.SkipWithError("the planet data file is not built");
        return;
    }
    constexpr int16_t kSide = 1200;
    TOpenGLDrawer& drawer = SquareDrawer<kSide>::Get();
    if (!drawer.IsReady() || !drawer.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    const std::string folder = TestProgramPath("/Data/Planets");
    LStr255 path;
    path.AssignBytes(folder.data(), uint8_t(folder.size()));
    LoadBodyImageSetsFrom(path);

    TestSituation situation;
    situation.BuildTree();
    situation.SetDate(2448972.5);
    situation.Body(kSun)->UpdateApparentPosition(0.0);
    auto* saturn = dynamic_cast<TDynamicSaturn*>(situation.Body(kSaturn));
    saturn->UpdateApparentPosition(0.0);
    FakeProjectorHost host;
    host.horizonKeeping = false;
    TFlatProjector projector{float(kSide), float(kSide), 0.0, 0.0, &host};
    FakeBodyScene scene{projector};
    scene.frame = FRect{0, 0, float(kSide), float(kSide)};
    scene.drawer = &drawer;
    TCartesian direction;
    saturn->GetDisplayDirection(direction);
    projector.Initialise(0.001, 0.001);
    projector.SetGazeVector(5, direction, false);
    projector.SetScale(500.0 / (2.0 * std::asin(kSaturnRadiusAU / saturn->GetObserverDistance())));
    saturn->SetDrawScene(&scene);
    drawer.SetDrawMode(1);
    const int64_t part = state.range(0);
    for (auto _ : state) {
        ++scene.frameNumber;
        drawer.Clear(TGLColour(0, 0, 0, 1));
        if (part == 1) {
            saturn->PrepareForScene(scene);
            TCartesian ringView;
            saturn->GetRingGeometry(ringView);
            if (!saturn->DrawBackRings(ringView))
                saturn->DrawFrontRings(ringView);
        } else if (part == 0) {
            saturn->DrawDisc(scene);
        }
        glFinish();
    }
    if (drawer.IsFrameOpen())
        drawer.EndDrawing();
    ReleaseBodyImageSets();
}
BENCHMARK(BM_SaturnWithTexturedRings)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
