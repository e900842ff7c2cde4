// The planet layer over the 34 built-in bodies and 1,800 asteroids: a frame (Calculate and Draw)
// at a 60-degree field in a scene without a drawer, at most 3 ms on one core; and name searches
// over the same tree, at least 5,000 a second.

#include "astro/TFlowingTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/ClassRegistration.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/LFileStream.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "layers/selection/TSearchQuery.h"
#include "platform/quicktime/MacResources.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "solarsystem/layer/TPlanetLH.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/layer/tests/PlanetFrameTestSupport.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr int32_t kAsteroids = 1800;

// The program's handlers with the catalogue and the asteroids, one situation on the Earth.
struct SolarSystemWorld {
    SolarSystemWorld()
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
        TStaticPlanet* root = planets->GetBodyDatabase()->GetRoot();
        for (int32_t n = 1; n <= kAsteroids; ++n) {
            auto* asteroid = new TStaticPlanet(100000 + n, 1);
            asteroid->SetKind(5);
            asteroid->SetName(LStr255(("Asteroid " + std::to_string(n)).c_str()).ConstTextPtr());
            asteroid->AdoptElements(new TSimpleSingleStageElements(0.05 + 0.2 * (n % 7) / 7.0, 1.8 + 0.001 * n,
                                                                   n * 7.0, n * 13.0, n % 20, 2460000.0 + n, 1.0));
            asteroid->ElementsChanged();
            asteroid->SetParent(root);
        }
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(4);
        SetDefaultPlanetLocation(&home);
        GetSituationServices().makeBodySelection = nullptr;
        situation = std::make_unique<TSituation>(nullptr, true);
        situation->GetCurrentTime().SetJulianDate(2460251.7083333335);
        layer = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
    }

    TLHList handlers;
    TPlanetLH* planets = nullptr;
    std::unique_ptr<TSituation> situation;
    TPlanetLayer* layer = nullptr;
};

SolarSystemWorld& World()
{
    static SolarSystemWorld sWorld;
    return sWorld;
}

void BM_PlanetLayerFrame(benchmark::State& state)
{
    SolarSystemWorld& world = World();
    if (world.layer == nullptr) {
        state.SkipWithError("build the resource file and the planet data file first");
        return;
    }
    solarsystem_test::FrameScene scene;
    scene.Look(60.0 * 0.017453292519943295, TCartesian(0.6, 0.7, 0.3));
    const TRect32 area{0, 0, 600, 800};
    for (auto _ : state) {
        ++scene.frameNumber;
        world.layer->Calculate(&scene, area, false);
        world.layer->Draw(&scene, area, false);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanetLayerFrame)->Unit(benchmark::kMillisecond);

void BM_PlanetLayerSearch(benchmark::State& state)
{
    SolarSystemWorld& world = World();
    if (world.layer == nullptr) {
        state.SkipWithError("build the resource file and the planet data file first");
        return;
    }
    // Every body is compared; without a selection maker no result is kept.
    TSearchQuery query(LStr255("ASTEROID 1717"), kMatchEquals, TPlanetLH::kSearchScope, 50);
    TArray<TSelection*> results;
    for (auto _ : state) {
        world.layer->SearchNames(&query, results);
        benchmark::DoNotOptimize(results.GetCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlanetLayerSearch);

} // namespace
