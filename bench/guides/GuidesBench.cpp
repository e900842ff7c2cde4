// The equatorial guides in a 1024 x 768 sky view at a 60-degree field on llvmpipe: a frame with
// the grid, equator, meridian, poles, right-ascension ticks and hour labels against the same
// frame with the guides off (the difference is the guides' cost; target at most 3 ms), each
// ended with glFinish; and the grid chunker of the view made with its table look-ups (target at
// least a million a second). The spatial guides: the ecliptic's plane grid and axes with three
// objects' position guides, seen from 10 AU above the ecliptic, against the same frame without
// them (target at most 2 ms more); and the segment drawer on a canvas that only counts lines,
// with segments spanning the window (target at least 50,000 segments a second).
#include "astro/TLocalizer.h"
#include "bench/skyview/BenchSky.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TStationaryLocation.h"
#include "cmake/TestPaths.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "guides/base/GuideSegmentCanvas.h"
#include "guides/base/TGuideOptionsBase.h"
#include "guides/base/TGuideSegmentDrawer.h"
#include "guides/ecliptic/TEclipticLH.h"
#include "guides/equatorial/TEquatorialLH.h"
#include "guides/equatorial/TEquatorialLayer.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "render/chunker/TSparseChunker.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/tests/TestSelection.h"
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
        handlers.AddHandler(new TEclipticLH());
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
    template <typename Found = TEquatorialLayer> Found* Layer() const
    {
        for (TLayer* layer : situation->GetLayers())
            if (auto* found = dynamic_cast<Found*>(layer))
                return found;
        return nullptr;
    }
};

struct Sky : BenchSky {
    Sky(int16_t width, int16_t height) : BenchSky(World::Get().situation.get(), width, height)
    {
        scene->SetFieldOfViewNow(60.0 * M_PI / 180.0, -1.0);
        scene->GetProjector().SetGazeVector(kFrameOfDate, TCartesian(TPolar{1.0, 0.3, 1.0}), true);
    }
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

// An object at a fixed point of space (frame 4, AU).
class PlacedSelection : public TestSelection
{
public:
    PlacedSelection(const char* name, const TCartesian& at) : TestSelection(name), mAt(at) {}
    TSelection* Clone() const override { return new PlacedSelection(*this); }
    bool Get3DPosition(TCartesian& out, SelectionSituation*) const override
    {
        out = mAt;
        return true;
    }

private:
    TCartesian mAt;
};

// From 10 AU above the ecliptic looking at the Sun, with three selected objects; the location
// goes back to the Earth afterwards.
void SpatialFrames(benchmark::State& state, bool guides)
{
    World& world = World::Get();
    Sky sky(1024, 768);
    TSituation& situation = *world.situation;
    TCartesian eye;
    situation.GetLocalizer().ConvertVector(kFrameEcliptic, kFrameJ2000, TCartesian{6.0, -6.0, 10.0}, eye);
    auto* point = new TStationaryLocation;
    point->SetPosition(kFrameJ2000, eye);
    situation.SetLocation(point, false, false);
    sky.scene->GetProjector().SetGazeVector(kFrameEcliptic, TCartesian{-6.0, 6.0, -10.0}, true);
    const TCartesian objects[3] = {{2.0, 1.0, 0.5}, {-3.0, 2.0, -1.0}, {1.0, -4.0, 2.0}};
    for (int i = 0; i < 3; ++i) {
        PlacedSelection object("object", objects[i]);
        situation.AddToSelection(&object, false, true);
    }
    TGuideOptionsBase& options = world.Layer<TEclipticLayer>()->GetGuideOptions();
    options.SetDefaults();
    options.mThreeDCentre = 1;
    options.mThreeDSwitch.SetImmediately(guides);
    for (auto _ : state) {
        sky.scene->ForceRedraw();
        sky.scene->DrawNow();
        glFinish();
    }
    options.SetDefaults();
    situation.SetSelection(nullptr);
    situation.SetLocation(new TPlanetLocation(kEarthID), false, false);
}

void BM_FrameWithSpatialGuides(benchmark::State& state) { SpatialFrames(state, true); }
BENCHMARK(BM_FrameWithSpatialGuides)->Unit(benchmark::kMillisecond);

void BM_SpatialFrameWithoutGuides(benchmark::State& state) { SpatialFrames(state, false); }
BENCHMARK(BM_SpatialFrameWithoutGuides)->Unit(benchmark::kMillisecond);

// A pinhole along +x (1000 pixels per unit of y/x and z/x) on a 1024 x 768 window that counts
// the lines it is given.
class CountingCanvas : public GuideSegmentCanvas
{
public:
    bool Project(int32_t, const TCartesian& d, FPoint& out) override
    {
        out = FPoint{float(384.0 - 1000.0 * d.z / d.x), float(512.0 + 1000.0 * d.y / d.x)};
        return d.x > 0.0;
    }
    void GetFrameRect(FRect& out) const override { out = FRect(0.0f, 0.0f, 768.0f, 1024.0f); }
    bool IsCollectingNames() const override { return false; }
    bool IsInvertedDrawing() const override { return false; }
    void AddNameList(TNameList*, double) override {}
    bool IsOpenGL() const override { return true; }
    void DrawShadedLine(const FPoint&, const TGLColour&, const FPoint&, const TGLColour&) override { ++lines; }
    void DrawClippedLine(const FPoint&, const FPoint&, const TGLColour&) override { ++lines; }
    void DrawPenLine(const FPoint&, const FPoint&) override {}
    void DrawText(int16_t, int16_t, const LString&) override {}
    void FillTriangle(const FPoint&, const FPoint&, const FPoint&, const TGLColour&) override {}
    int64_t lines = 0;
};

void BM_SegmentDrawerAcrossTheWindow(benchmark::State& state)
{
    CountingCanvas canvas;
    TGuideSegmentDrawer drawer(canvas, 3, TCartesian{0.0, 0.0, 0.0}, TGLColour(1.0f, 1.0f, 1.0f, 1.0f), true, 1.0,
                               3.0, 10, nullptr, false);
    int row = 0;
    for (auto _ : state) {
        // From 100 pixels left of the window to 100 right of it, on a row that moves down.
        const double z = (row++ % 700 - 350) / 1000.0;
        drawer.DrawSegment(1.0, -0.612, z, nullptr, 2.0, 1.224, 2.0 * z, nullptr);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["lines"] = benchmark::Counter(double(canvas.lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SegmentDrawerAcrossTheWindow);

} // namespace

BENCHMARK_MAIN();
