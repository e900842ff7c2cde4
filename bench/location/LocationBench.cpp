// An Earth location in a situation with the real time object and frame converter, on a fake
// body: refreshes after a mark, reads without one, and its records.

#include "astro/location/tests/LocationFakes.h"

#include "astro/location/StreamVersion.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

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

} // namespace
