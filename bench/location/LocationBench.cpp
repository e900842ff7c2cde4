// An Earth location in a situation with the real time object and frame converter, on a fake
// body: refreshes after a mark, reads without one, and its records; its name and nearest place
// over the built Earth place list, and its daylit sky.

#include "astro/location/tests/LocationFakes.h"

#include "astro/location/StreamVersion.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/streams/LDataStream.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace location_test;

namespace {

struct World
{
    World()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        location_services::SetPlanetCatalogue(&earth);
        situation.mBodies = {&earthBody};
        location = new TPlanetLocation(kEarthID);
        situation.SetLocation(location);
        location->SetLatitude(0.8, true, true);
        location->SetLongitude(0.2, false, true, true);
    }
    ~World()
    {
        situation.SetLocation(nullptr);
        location_services::SetPlanetCatalogue(nullptr);
        CloseAllResourceFiles();
    }
    FakeDescription earth{4, "Earth", kEarthRadiusMetres, 1.0 / 298.257};
    FakeBody earthBody{earth};
    FakeSituation situation;
    TPlanetLocation* location = nullptr;
};

void MarkAndRefresh(benchmark::State& state)
{
    World world;
    TCartesian position;
    for (auto _ : state) {
        world.location->MarkForUpdate();
        world.location->GetPosition(kFrameJ2000, position);
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MarkAndRefresh);

void ReadUnmarked(benchmark::State& state)
{
    World world;
    TCartesian position;
    TMatrix orientation;
    world.location->GetPosition(kFrameJ2000, position);
    for (auto _ : state) {
        world.location->GetPosition(kFrameJ2000, position);
        world.location->GetOrientationMatrix(orientation);
        benchmark::DoNotOptimize(position);
        benchmark::DoNotOptimize(orientation);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(ReadUnmarked);

void ValueListRoundTrip(benchmark::State& state)
{
    World world;
    TPlanetLocation copy(kEarthID);
    for (auto _ : state) {
        TValueList list;
        world.location->WriteToValueList(list);
        copy.ReadFromValueList(list);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ValueListRoundTrip);

void StreamRoundTrip(benchmark::State& state)
{
    World world;
    TPlanetLocation copy(kEarthID);
    LHandleStream stream;
    gStreamVersion = kCurrentStreamVersion;
    for (auto _ : state) {
        stream.SetLength(0);
        stream.SetMarker(0, streamFrom_Start);
        world.location->WriteToStream(stream, kCurrentStreamVersion);
        stream.SetMarker(4, streamFrom_Start);
        copy.ReadFromStream(stream);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(StreamRoundTrip);

// The Earth of the catalogue with the built place list, and a location at Berlin on it.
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
        earth.ReadSurfaceFeatureLines(stream);
        location_services::SetPlanetCatalogue(&earth);
        situation.mBodies = {&earthBody};
        location = new TPlanetLocation(kEarthID);
        situation.SetLocation(location);
        location->SetLatitude(52.52 * 0.017453292519943295, true, false);
        location->SetLongitude(13.40 * 0.017453292519943295, false, true, false);
    }
    ~PlacesWorld()
    {
        situation.SetLocation(nullptr);
        location_services::SetPlanetCatalogue(nullptr);
        CloseAllResourceFiles();
    }
    TStaticPlanet earth{kEarthID, 1};
    FakeDescription earthDescription{4, "Earth", kEarthRadiusMetres, 1.0 / 298.257};
    FakeBody earthBody{earthDescription};
    FakeSituation situation;
    TPlanetLocation* location = nullptr;
};

// The one-line name as the toolbar and the information block ask for it. Target: 1 million a
// second.
void NameWithTheCache(benchmark::State& state)
{
    PlacesWorld world;
    LStr255 name;
    for (auto _ : state) {
        world.location->GetName(name, true);
        benchmark::DoNotOptimize(name);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(NameWithTheCache);

// A full search over the Earth's places. Target: at most 2 ms.
void FullNearestPlaceSearch(benchmark::State& state)
{
    PlacesWorld world;
    LStr255 city, country;
    double km = 0.0, direction = 0.0, elevation = 0.0;
    for (auto _ : state) {
        world.location->FindNearestPlace(city, country, km, direction, elevation, false);
        benchmark::DoNotOptimize(km);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FullNearestPlaceSearch)->Unit(benchmark::kMicrosecond);

// The daylit sky of an Earth location under a fake Sun. Target: 500,000 a second.
void DaylightSkyOfAnEarthLocation(benchmark::State& state)
{
    World world;
    FakeDescription sun{1, "Sun", 695990000.0, 0.0, 7};
    FakeBody sunBody{sun};
    sunBody.mCentre = TCartesian(0.0, 0.0, 0.0);
    world.situation.mBodies.push_back(&sunBody);
    RGBColor sky{}, glow{};
    int16_t magnitude = 0;
    double shadow = 0.0, atmosphere = 0.0;
    for (auto _ : state) {
        world.location->ComputeDaylightSky(&sky, &glow, &magnitude, &shadow, &atmosphere);
        benchmark::DoNotOptimize(sky);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DaylightSkyOfAnEarthLocation);

int16_t YawAndThrustHeld(int32_t key) { return key == 0x64 || key == 0x41 ? int16_t(0x8000) : int16_t(0); }

// One flight step of a spaceship with a turn key and the accelerator held (the yaw rate at its
// limit after the first steps, so each step turns the ship). Target: 1 million a second.
void SpaceshipFlightStep(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    const KeyStateReader previous = SetKeyStateReader(YawAndThrustHeld);
    auto* ship = new TSpaceShipLocation;
    for (auto _ : state) {
        ship->ApplyFlightControls();
        benchmark::DoNotOptimize(ship->GetSpeed());
    }
    state.SetItemsProcessed(state.iterations());
    ship->Release();
    SetKeyStateReader(previous);
    CloseAllResourceFiles();
}
BENCHMARK(SpaceshipFlightStep);

} // namespace
