// An Earth location at Berlin whose body is the catalogue's Earth with the built place list (no
// situation body stands in for it, so the real place search runs): its one-line name with the
// nearest-place cache allowed, and a full search over every place.

#include "astro/location/tests/LocationFakes.h"

#include "astro/location/TPlanetLocation.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/streams/LDataStream.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace location_test;

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kRadiansPerDegree = 0.017453292519943295;

struct PlacesWorld
{
    PlacesWorld()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        earth.SetRadius(kEarthRadiusMetres / kMetresPerAU);
        earth.SetSurfaceFeaturesLoaded(true);
        std::ifstream in(TestProgramPath("/Data/Planets/Earth.txt"), std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        LDataStream stream(bytes.data(), int32_t(bytes.size()));
        leftOut = earth.ReadSurfaceFeatureLines(stream);
        location_services::SetPlanetCatalogue(&earth);
        location = new TPlanetLocation(kEarthID);
        situation.SetLocation(location);
        location->SetLatitude(52.52 * kRadiansPerDegree, true, false);
        location->SetLongitude(13.40 * kRadiansPerDegree, false, true, false);
    }
    ~PlacesWorld()
    {
        situation.SetLocation(nullptr);
        location_services::SetPlanetCatalogue(nullptr);
        CloseAllResourceFiles();
    }
    // Whether the name comes from the list (the benchmark measures nothing real otherwise).
    bool NamesAPlace()
    {
        LStr255 city, country;
        double km = 0.0, direction = 0.0, elevation = 0.0;
        return location->FindNearestPlace(city, country, km, direction, elevation, false);
    }
    TStaticPlanet earth{kEarthID, 1};
    FakeSituation situation;
    TPlanetLocation* location = nullptr;
    int32_t leftOut = 0; // lines of the list that were not read
};

// The one-line name as the tool bar and the information block ask for it. Target: 1 million a
// second.
void NameWithTheCache(benchmark::State& state)
{
    PlacesWorld world;
    if (!world.NamesAPlace()) {
        state.SkipWithError("no place found in the built Earth list");
        return;
    }
    LStr255 name;
    for (auto _ : state) {
        world.location->GetName(name, true);
        benchmark::DoNotOptimize(name);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(name.ToStdString());
}
BENCHMARK(NameWithTheCache);

// A full search over the Earth's places. Target: at most 2 ms.
void FullNearestPlaceSearch(benchmark::State& state)
{
    PlacesWorld world;
    if (!world.NamesAPlace()) {
        state.SkipWithError("no place found in the built Earth list");
        return;
    }
    LStr255 city, country;
    double km = 0.0, direction = 0.0, elevation = 0.0;
    for (auto _ : state) {
        world.location->FindNearestPlace(city, country, km, direction, elevation, false);
        benchmark::DoNotOptimize(km);
    }
    state.counters["lines_left_out"] = world.leftOut;
    state.SetLabel(city.ToStdString() + ", " + country.ToStdString());
}
BENCHMARK(FullNearestPlaceSearch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
