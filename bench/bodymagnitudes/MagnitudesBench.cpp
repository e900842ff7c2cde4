// Speed of the magnitudes and eclipse states of the bodies of a situation on one core, with the
// built planet data file. Target: magnitudes and eclipse states of all 34 built-in bodies, their
// positions current, below 20 us (less the timing-pause overhead the last benchmark measures).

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

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// The shadow lengths follow from the linked tree, as the body database's load leaves them.
void UpdateShadowLengths(TStaticPlanet& body)
{
    body.UpdateShadowLength();
    for (int32_t n = 1; n <= body.CountChildren(); ++n)
        if (auto* child = dynamic_cast<TStaticPlanet*>(body.GetChild(n)))
            UpdateShadowLengths(*child);
}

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
        if (result != nullptr)
            UpdateShadowLengths(*result);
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
    TDynamicPlanet* Body(int32_t n) { return static_cast<TDynamicPlanet*>(mAll[n]); }
    int32_t Count() const { return mAll.GetCount(); }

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
    // An observer standing at the Earth's place of J2000, so that the planets use their
    // magnitude expressions.
    void GetPosition(TCartesian& out) override { out = mObserver; }
    TCartesian mObserver{-0.1772, 0.8872, 0.3847};
    int32_t GetBodyID() override { return 4; }
    bool IsOnEarth() override { return true; }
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

// Each iteration moves the date and brings every position up to date outside the timing, then
// asks every body for its magnitude and its eclipse state (the Sun's is its solar eclipse).
void BM_AllBodiesMagnitudesAndEclipseStates(benchmark::State& state)
{
    BenchSituation situation;
    double jd = 2457293.615972; // the total lunar eclipse of 2015 Sep 28
    for (auto _ : state) {
        state.PauseTiming();
        jd += 0.001;
        situation.SetDate(jd);
        situation.UpdateAll(0.0);
        state.ResumeTiming();
        for (int32_t n = 1; n <= situation.Count(); ++n) {
            uint8_t eclipse = 0;
            benchmark::DoNotOptimize(situation.Body(n)->ComputeMagnitude(eclipse));
            benchmark::DoNotOptimize(situation.Body(n)->GetEclipseState());
        }
    }
    state.SetLabel("all 34 bodies per iteration");
}
BENCHMARK(BM_AllBodiesMagnitudesAndEclipseStates)->Unit(benchmark::kMicrosecond);

// The Sun's solar-eclipse state alone (the Moon's shadow on the Earth).
void BM_SunEclipseState(benchmark::State& state)
{
    BenchSituation situation;
    double jd = 2457987.267361; // the total solar eclipse of 2017 Aug 21
    for (auto _ : state) {
        state.PauseTiming();
        jd += 0.0001;
        situation.SetDate(jd);
        situation.UpdateAll(0.0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(situation.Body(1)->GetEclipseState());
    }
}
BENCHMARK(BM_SunEclipseState)->Unit(benchmark::kMicrosecond);

// What pausing and resuming the timing costs by itself: subtract it from the two above.
void BM_TimingPauseOverhead(benchmark::State& state)
{
    BenchSituation situation;
    double jd = 2457293.615972;
    for (auto _ : state) {
        state.PauseTiming();
        jd += 0.001;
        situation.SetDate(jd);
        situation.UpdateAll(0.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TimingPauseOverhead)->Unit(benchmark::kMicrosecond);

} // namespace
