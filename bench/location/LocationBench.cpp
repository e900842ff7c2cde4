// An Earth location in a situation with the real time object and frame converter, on a fake
// body: refreshes after a mark, reads without one, its records and its daylit sky; and a
// spaceship's flight step. (The place names over the built Earth list are measured in
// bench/locationfamily, on the real catalogue body.)

#include "astro/location/tests/LocationFakes.h"

#include "astro/location/StreamVersion.h"
#include "foundation/streams/LDataStream.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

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
