// Rise, transit and set with the real body database, an observer at 52 N in January 2024: the
// closed form for a star (at least 1,000,000 a second), the search for a star (at most 0.5 ms),
// the Sun (1 ms), the Moon and Mars (3 ms), the night test (10 ms) and the spot's menu (1 ms).

#include "astro/TFlowingTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/ClassRegistration.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/selection/TMenuBuilderMixin.h"
#include "layers/selection/TSpotSelection.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "platform/quicktime/MacResources.h"
#include "selection/RiseSetServices.h"
#include "selection/SelectionMenus.h"
#include "selection/TBodyTimesSelection.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A star at a fixed J2000 place (Sirius).
class BenchStar : public TSelection
{
public:
    BenchStar() : TSelection(0, 0, 9500) {}
    TSelection* Clone() const override { return new BenchStar(); }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override
    {
        out = TCartesian(TPolar(101.28715533 * nc::kRadiansPerDegree, -16.71611586 * nc::kRadiansPerDegree, 1.0));
    }
};

struct RiseSetWorld {
    RiseSetWorld()
    {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            return;
        RegisterBodiesClasses();
        handlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        planets = new TPlanetLH();
        handlers.AddHandler(planets);
        planets->InitDefaults();
        FSSpec spec{};
        const std::string path = TestProgramPath("/Data/Planets.ncd");
        if (!std::filesystem::exists(path) || PathToFSSpecAllowMissing(path.c_str(), spec) != 0)
            return;
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFork(fsRdPerm);
        planets->AddDataFile(std::move(file));
        if (!planets->FinishLoading())
            return;
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(4);
        SetDefaultPlanetLocation(&home);
        InstallRiseSetServices();
        situation = std::make_unique<TSituation>(nullptr, true);
        auto* location = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
        if (location == nullptr)
            return;
        location->SetLongitude(0.0, false, true, true);
        location->SetLatitude(52.0 * nc::kRadiansPerDegree, true, true);
        situation->GetCurrentTime().SetJulianDate(2460325.333333);
        ready = true;
    }
    TLHList handlers;
    TPlanetLH* planets = nullptr;
    std::unique_ptr<TSituation> situation;
    bool ready = false;
};

RiseSetWorld& World()
{
    static RiseSetWorld world;
    return world;
}

void Compute(benchmark::State& state, const TSelection& object, bool quick)
{
    RiseSetWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("the planet data file has not been built");
        return;
    }
    for (auto _ : state) {
        SRiseTransitSet times;
        benchmark::DoNotOptimize(object.ComputeRiseTransitSet(world.situation.get(), times, kObjectsOwnHorizon, quick));
    }
}

void BM_ClosedFormStar(benchmark::State& state) { Compute(state, BenchStar(), true); }
void BM_SearchStar(benchmark::State& state) { Compute(state, BenchStar(), false); }
void BM_SearchSun(benchmark::State& state) { Compute(state, TBodyTimesSelection(1), false); }
void BM_SearchMoon(benchmark::State& state) { Compute(state, TBodyTimesSelection(5), false); }

void BM_NightVisibility(benchmark::State& state)
{
    RiseSetWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("the planet data file has not been built");
        return;
    }
    const BenchStar star;
    for (auto _ : state)
        benchmark::DoNotOptimize(star.CheckVisibility(world.situation.get()));
}

void BM_SpotMenu(benchmark::State& state)
{
    RiseSetWorld& world = World();
    if (!world.ready) {
        state.SkipWithError("the planet data file has not been built");
        return;
    }
    TSpotSelection spot(TPolar(1.0, 0.5, 1.0), 4, -1.0, -1.0);
    for (auto _ : state) {
        std::vector<TContextualMenuItem> items;
        AddSpotMenuItemsFor(spot, world.situation.get(), items);
        benchmark::DoNotOptimize(items.data());
    }
}

} // namespace

BENCHMARK(BM_ClosedFormStar);
BENCHMARK(BM_SearchStar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchSun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchMoon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NightVisibility)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpotMenu)->Unit(benchmark::kMicrosecond);
