// The five option sets of the solar-system layer written to a memory stream and read back, as an
// undoable options change snapshots them: at least 50,000 round trips a second on one core.

#include "cmake/TestPaths.h"
#include "foundation/streams/TFastHandleStream.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TSatelliteOptions.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "platform/quicktime/MacResources.h"
#include "solarsystem/options/TPlanetOptions.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FiveOptionSetsThroughAStream(benchmark::State& state)
{
    // The options' names and keys come from the program's string lists, as in the program.
    static const bool opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr")) == 0;
    if (!opened) {
        state.SkipWithError("build the resource file first");
        return;
    }
    TPlanetOptions planets;
    TCometOptions comets;
    TSatelliteOptions satellites;
    TAsteroidOptions asteroids;
    TSpaceMissionOptions missions;
    TOptions* const all[] = {&planets, &comets, &satellites, &asteroids, &missions};
    for (TOptions* options : all)
        options->SetDefaults();
    TFastHandleStream stream(4096);
    for (auto _ : state) {
        stream.SetMarker(0, streamFrom_Start);
        for (TOptions* options : all)
            options->WriteStream(stream, 33);
        stream.SetMarker(0, streamFrom_Start);
        for (TOptions* options : all) {
            (void)stream.ReadSInt32(); // the class id, as the list reader takes it
            options->ReadStream(stream, 33);
        }
        benchmark::DoNotOptimize(stream.GetMarker());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FiveOptionSetsThroughAStream);

} // namespace
