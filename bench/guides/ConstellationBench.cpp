// FindConstellationAt over uniformly random directions (target: at least 2 million lookups a
// second on one core), and building the constellation data item with both built figure sets
// loaded (target: at most 30 ms).

#include "guides/constellations/TConstellationDI.h"

#include "platform/quicktime/MacResources.h"

#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

bool UseResources(benchmark::State& state)
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    if (result != 0 || GetResource(FourCharCode(0x436F4432), 0) == nullptr) {
        state.SkipWithError("build the resource file with the constellation data first");
        return false;
    }
    return true;
}

void FindConstellationAt(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    TConstellationDI item;
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0), angle(0.0, 2.0 * M_PI);
    std::vector<TCartesian> directions(1 << 16);
    for (TCartesian& d : directions) {
        const double z = uniform(engine), a = angle(engine), r = std::sqrt(1.0 - z * z);
        d = TCartesian(r * std::cos(a), r * std::sin(a), z);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.FindConstellationAt(directions[next]));
        next = (next + 1) & (directions.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindConstellationAt);

void BuildAndLoadFigureSets(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    for (auto _ : state) {
        TConstellationDI item;
        item.LoadFigureSets(TestProgramPath("/Data/Figures/"));
        benchmark::DoNotOptimize(item.GetFigureSets().size());
    }
}
BENCHMARK(BuildAndLoadFigureSets)->Unit(benchmark::kMillisecond);

} // namespace
