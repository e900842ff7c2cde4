// Picks and finds in the built bright-star file, as the star layer answers them in a 60-degree
// view: the single best star within 14 pixels of a point beside Sirius (target: at most 1 ms),
// "HIP 32349" through the number index (at most 1 ms), and "Alpha Canis Majoris" through the
// designation scan (at most 20 ms).

#include "stars/catalogue/StarIndexFiles.h"
#include "stars/layer/tests/BuiltStarSituation.h"

#include "layers/selection/TSearchQuery.h"
#include "platform/powerplant/TArray.h"
#include "platform/quicktime/MacResources.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using star_test::BuiltStarSituation;
using star_test::DirectionOf;

BuiltStarSituation* Sky(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    static BuiltStarSituation* sky = new BuiltStarSituation; // kept for every benchmark of the run
    if (!sky->IsReady()) {
        state.SkipWithError("build the bright-star file first");
        return nullptr;
    }
    SetStarIndexPathsForTesting("", TestProgramPath("/Data/StarNumbers.dat"));
    return sky;
}

void PickNearSirius(benchmark::State& state)
{
    BuiltStarSituation* sky = Sky(state);
    if (sky == nullptr)
        return;
    const TCartesian sirius = DirectionOf(101.28716, -16.71612);
    sky->Gaze(sirius);
    TStarLayer& layer = sky->StarLayer();
    layer.SetScene(&sky->scene, false);
    layer.mLimitingMagnitude = 600;
    FPoint p = sky->WindowPoint(sirius);
    p.v += 5.0f;
    const double radius = 14.0 * sky->scene.projector.GetInverseScale();
    for (auto _ : state) {
        std::unique_ptr<TSelection> found(layer.FindSelectionNear(&sky->scene, p.v, p.h, radius, false));
        benchmark::DoNotOptimize(found.get());
    }
}
BENCHMARK(PickNearSirius)->Unit(benchmark::kMicrosecond);

// The find panel's look-up: designations first, proper names when they found nothing.
void Find(benchmark::State& state, const char* text)
{
    BuiltStarSituation* sky = Sky(state);
    if (sky == nullptr)
        return;
    TStarLayer& layer = sky->StarLayer();
    for (auto _ : state) {
        TSearchQuery query(LStr255(text), kMatchEquals, kAllLayersScope, 25);
        query.SetObjectType(FourCC("xxxx"));
        TArray<TSelection*> results;
        layer.SearchNamesFallback(&query, results);
        if (results.GetCount() == 0)
            layer.SearchNames(&query, results);
        if (results.GetCount() == 0)
            state.SkipWithError("not found");
        for (ArrayIndexT i = 1; i <= ArrayIndexT(results.GetCount()); ++i)
            delete results[i];
    }
}
BENCHMARK_CAPTURE(Find, CatalogueNumber, "HIP 32349")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Find, GreekLetterDesignation, "Alpha Canis Majoris")->Unit(benchmark::kMillisecond);

} // namespace
