// Propagation speed of the satellite kit: one near-Earth and one resonant deep-space set,
// each over 10,000 one-minute steps from its epoch.

#include "platform/sgp4/cOrbit.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kSteps = 10000;

void PropagateSteps(benchmark::State& state, const char* line1, const char* line2)
{
    const cOrbit orbit(cTle("", line1, line2));
    for (auto _ : state) {
        double sum = 0.0;
        for (int step = 0; step < kSteps; ++step) {
            cTemeState teme;
            orbit.Propagate(double(step), teme);
            sum += teme.positionKm[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSteps);
}

void NearEarth(benchmark::State& state)
{
    PropagateSteps(state, "1 06251U 62025E   06176.82412014  .00008885  00000-0  12808-3 0  3985",
                   "2 06251  58.0579  54.0425 0030035 139.1568 221.1854 15.56387291  6774");
}

// A 12-hour resonant orbit: lunar-solar terms and the resonance integration at every step.
void DeepSpaceResonant(benchmark::State& state)
{
    PropagateSteps(state, "1 26975U 78066F   06174.85818871  .00000620  00000-0  10000-3 0  6809",
                   "2 26975  68.4714 236.1303 5602877 123.7484 302.5767  2.05657553 67521");
}

} // namespace

BENCHMARK(NearEarth)->Unit(benchmark::kMillisecond);
BENCHMARK(DeepSpaceResonant)->Unit(benchmark::kMillisecond);
