// Speed of the bodies of a situation on one core, with the built planet data file. Targets: all
// 34 built-in bodies for a new date at full accuracy below 1 ms, at a requested accuracy of 60"
// below 30 us; a repeated query at the same stamp below 1 us per body; a principal-phase search
// below 100 ms. The frame's walk of the 34 bodies at a 60 degree field below 1 ms; surface
// points projected at 10 million per second or more.

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/elements/ElementSetRegistry.h"
#include "bodies/planets/TStaticPlanet.h"
#include "astro/LocalizerSituation.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"
#include "bodies/draw/BodyDrawList.h"
#include "bodies/draw/tests/FakeBodyScene.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>


namespace {

TStaticPlanet* Catalogue()
{
    static TStaticPlanet* root = [] {
        TStaticPlanet* result = nullptr;
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            return result;
        RegisterElementSetClasses();
        FSSpec spec{};
        if (PathToFSSpecAllowMissing(TestProgramPath("/Data/Planets.ncd"), spec) != 0)
            return result;
        auto* stream = new LFileStream(spec); // kept open for the series blocks
        stream->OpenDataFork(fsRdPerm);
        TArray<TStaticPlanet*> list;
        TPlanetDI::ReadBodyFile(*stream, list, false, "Planets.ncd", stream);
        TArray<TFamilyObject*> nodes;
        for (int32_t n = 1; n <= list.GetCount(); ++n)
            nodes.AddItem(list[n]);
        result = dynamic_cast<TStaticPlanet*>(BuildFamilyTree(nodes));
        return result;
    }();
    return root;
}

class BenchSituation : public TBodySituation, public TLocalizerSituation, public TBodyObserver {
public:
    BenchSituation() : mLocalizer(this)
    {
        mRoot = TPlanetDI::NewDynamicTree(Catalogue(), this);
        if (mRoot == nullptr) {
            std::fprintf(stderr, "the built planet data file is missing\n");
            std::exit(1);
        }
        mRoot->AttachToSituation();
        mRoot->AppendDescendants(mAll);
    }
    ~BenchSituation() override { delete mRoot; }
    void SetDate(double jd)
    {
        mTime.SetJulianDate(jd);
        ++mStamp;
    }
    void UpdateAll(double accuracy)
    {
        for (int32_t n = 1; n <= mAll.GetCount(); ++n)
            static_cast<TDynamicPlanet*>(mAll[n])->UpdateApparentPosition(accuracy);
    }
    TDynamicPlanet* Moon() { return mRoot->FindDynamicByID(5); }

    int32_t GetChangeStamp() const override { return mStamp; }
    void IncrementChangeStamp() override { ++mStamp; }
    TTime& GetTime() override { return mTime; }
    TLocalizer* GetLocalizer() override { return &mLocalizer; }
    TBodyObserver* GetObserver() override { return this; }
    TDynamicPlanet* GetSolarSystemRoot() override { return mRoot; }
    void SetSolarSystemRoot(TDynamicPlanet* root) override { mRoot = root; }
    void BroadcastChange(bool) override {}
    TDynamicPlanet* FindPlanet(int32_t identifier) override
    {
        return mRoot->FindDynamicByID(identifier);
    }
    // An observer in space, 3 AU above the ecliptic's pole, away from every body and orbit (an
    // observer on or near a body's orbit makes that body's series finer than asked, since the
    // accuracy asked of a body scales with its distance from the observer).
    void GetPosition(TCartesian& out) override { out = mObserver; }
    TCartesian mObserver{0.0, -1.19, 2.75};
    int32_t GetBodyID() override { return 0; }
    bool IsOnEarth() override { return false; }
    double GetElevation() override { return 0.0; }
    void GetOrientationMatrix(TMatrix& out) override { out = TMatrix(); }
    bool IsInSpaceView() const override { return false; }
    void SetHorizonEditMode(bool) override {}
    void ApplyValuesUndoable(std::unique_ptr<TValueList>, int16_t, int16_t) override {}
    int32_t GetOrientationPreference() const override { return 4806; }
    LBroadcaster& GetBroadcaster() override { return mBroadcaster; }

private:
    TTime mTime;
    LBroadcaster mBroadcaster;
    TLocalizer mLocalizer;
    int32_t mStamp = 0;
    TDynamicPlanet* mRoot = nullptr;
    TArray<TFamilyObject*> mAll;
};

void NewDate(benchmark::State& state, double accuracy, bool nearTheEarth)
{
    BenchSituation situation;
    if (nearTheEarth)
        situation.mObserver = TCartesian(-0.1772, 0.8872, 0.3847); // the Earth at J2000
    double jd = 2451545.0;
    for (auto _ : state) {
        jd += 0.37;
        situation.SetDate(jd);
        situation.UpdateAll(accuracy);
    }

    state.SetLabel("all 34 bodies per iteration");
}

void BM_AllBodiesNewDateFullAccuracy(benchmark::State& state) { NewDate(state, 0.0, true); }
BENCHMARK(BM_AllBodiesNewDateFullAccuracy)->Unit(benchmark::kMicrosecond);

void BM_AllBodiesNewDateAt60Arcseconds(benchmark::State& state)
{
    NewDate(state, 60.0 * kRadiansPerArcsecond, false);
}
BENCHMARK(BM_AllBodiesNewDateAt60Arcseconds)->Unit(benchmark::kMicrosecond);

void BM_RepeatedQueryPerBody(benchmark::State& state)
{
    BenchSituation situation;
    situation.SetDate(2451545.0);
    situation.UpdateAll(0.0);
    for (auto _ : state)
        situation.UpdateAll(0.0);
    state.SetItemsProcessed(state.iterations() * 34);
    state.SetLabel("items = body queries");
}
BENCHMARK(BM_RepeatedQueryPerBody)->Unit(benchmark::kNanosecond);

void BM_PrincipalPhaseSearch(benchmark::State& state)
{
    BenchSituation situation;
    situation.SetDate(2451550.25);
    TDynamicPlanet* moon = situation.Moon();
    for (auto _ : state)
        benchmark::DoNotOptimize(moon->FindPhaseTime(2451550.25, 0));
}
BENCHMARK(BM_PrincipalPhaseSearch)->Unit(benchmark::kMillisecond);

// The longest search: an hour before the new moon the backward scan runs its whole window.
void BM_PrincipalPhaseSearchLongest(benchmark::State& state)
{
    BenchSituation situation;
    situation.SetDate(2451550.26);
    TDynamicPlanet* moon = situation.Moon();
    const double start = moon->FindPhaseTime(2451550.25, 0) - 1.0 / 24.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(moon->FindPhaseTime(start, 0));
}
BENCHMARK(BM_PrincipalPhaseSearchLongest)->Unit(benchmark::kMillisecond);

// ---- Drawing a frame ----

struct CountingSink : TBodyDrawListSink {
    void AddEntry(const FPoint&, double, bool, bool, bool, TDynamicPlanet*) override { ++count; }
    int32_t count = 0;
};

// A scene looking at Jupiter, 60 degrees across 800 x 600 pixels.
struct BenchScene {
    explicit BenchScene(BenchSituation& situation, double field)
    {
        host.horizonKeeping = false;
        projector.Initialise(field, field * 0.75);
        TDynamicPlanet* jupiter = situation.GetSolarSystemRoot()->FindDynamicByID(9);
        jupiter->UpdateApparentPosition(0.0);
        TCartesian direction;
        jupiter->GetDisplayDirection(direction);
        projector.SetGazeVector(5, direction, false);
    }
    FakeProjectorHost host;
    TFlatProjector projector{600.0f, 800.0f, 0.0, 0.0, &host};
    FakeBodyScene scene{projector};
};

void BM_FrameWalkOfTheBodyTree(benchmark::State& state)
{
    BenchSituation situation;
    situation.mObserver = TCartesian(-0.1772, 0.8872, 0.3847); // the Earth at J2000
    situation.SetDate(2451545.0);
    BenchScene view(situation, 1.0471975511965976);
    view.scene.frame = FRect{0.0f, 0.0f, 600.0f, 800.0f};
    SWindowExtent extent{300, 400, 4, 0, 0, 600, 800};
    double jd = 2451545.0;
    for (auto _ : state) {
        jd += 0.01;
        situation.SetDate(jd);
        ++view.scene.frameNumber;
        CountingSink sink;
        situation.GetSolarSystemRoot()->PrepareFrame(view.scene, situation.mObserver, extent,
                                                     false, sink);
        benchmark::DoNotOptimize(sink.count);
    }
    state.SetLabel("one frame of the 34 built-in bodies");
}
BENCHMARK(BM_FrameWalkOfTheBodyTree)->Unit(benchmark::kMicrosecond);

void BM_ProjectSurfacePoint(benchmark::State& state)
{
    BenchSituation situation;
    situation.mObserver = TCartesian(-0.1772, 0.8872, 0.3847);
    situation.SetDate(2451545.0);
    BenchScene view(situation, 0.01);
    TDynamicPlanet* jupiter = situation.GetSolarSystemRoot()->FindDynamicByID(9);
    jupiter->PrepareShading(view.scene);
    const double r = jupiter->GetRadius();
    std::vector<TCartesian> points;
    for (int i = 0; i < 64; ++i)
        points.emplace_back(r * std::cos(i * 0.1), r * std::sin(i * 0.1), r * 0.1);
    FPoint out;
    for (auto _ : state)
        for (const TCartesian& p : points)
            benchmark::DoNotOptimize(jupiter->ProjectSurfacePoint(p, out));
    state.SetItemsProcessed(state.iterations() * int64_t(points.size()));
}
BENCHMARK(BM_ProjectSurfacePoint)->Unit(benchmark::kNanosecond);

} // namespace
