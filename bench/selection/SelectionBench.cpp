// Targets: IsBetterHit at least 100 million calls a second on one core; MatchNameWithMode in mode
// 3 over 126,000 upper-cased names in at most 5 ms; GetObjectTypeName at least 10 million
// look-ups a second once built; a value list of 1,000 "HipS" records written and read back in
// at most 20 ms.

#include "layers/selection/ObjectTypes.h"
#include "layers/selection/SelectionPicking.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSearchQuery.h"
#include "stars/selection/THTSelection.h"

#include "cmake/TestPaths.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

void OpenResources()
{
    static const bool opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr")) == 0;
    (void)opened;
}

void BM_IsBetterHit(benchmark::State& state)
{
    // A catalogue's records near the pick point: distances and magnitudes in a fixed pattern.
    std::vector<double> distances(4096), magnitudes(4096);
    for (size_t i = 0; i < distances.size(); ++i) {
        distances[i] = double((i * 7919) % 1000) / 4096000.0;
        magnitudes[i] = double((i * 104729) % 1500) / 100.0;
    }
    const double radiansPerPixel = 1.0 / 8192.0;
    for (auto _ : state) {
        double bestDistance = 1.0, bestMagnitude = 99.0;
        for (size_t i = 0; i < distances.size(); ++i)
            if (IsBetterHit(bestDistance, bestMagnitude, distances[i], magnitudes[i], radiansPerPixel)) {
                bestDistance = distances[i];
                bestMagnitude = magnitudes[i];
            }
        benchmark::DoNotOptimize(bestDistance);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(distances.size()));
}
BENCHMARK(BM_IsBetterHit);

void BM_MatchNameContains126000(benchmark::State& state)
{
    std::vector<LStr255> names;
    names.reserve(126000);
    char text[32];
    for (int i = 0; i < 126000; ++i) {
        std::snprintf(text, sizeof text, "HD %d ALPHA %d", 100000 + i, i % 88);
        names.emplace_back(text);
    }
    const LStr255 pattern("ALPHA 87");
    for (auto _ : state) {
        int matched = 0;
        for (const LStr255& name : names)
            matched += MatchNameWithMode(pattern, name, kMatchContains, &LString::CompareBytes, false) ? 1 : 0;
        benchmark::DoNotOptimize(matched);
    }
}
BENCHMARK(BM_MatchNameContains126000)->Unit(benchmark::kMillisecond);

void BM_GetObjectTypeName(benchmark::State& state)
{
    OpenResources();
    LStr255 name;
    GetObjectTypeName(FourCC("Cxxx"), name); // built once before the timing
    OSType codes[67];
    for (int32_t i = 0; i < 67; ++i)
        codes[i] = GetObjectTypeRow(i + 1).code;
    int32_t k = 0;
    for (auto _ : state) {
        GetObjectTypeName(codes[k], name);
        benchmark::DoNotOptimize(name.Length());
        k = k == 66 ? 0 : k + 1;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_GetObjectTypeName);

void BM_HipSRecordsWrittenAndRead1000(benchmark::State& state)
{
    OpenResources();
    THTSelection::RegisterClass();
    std::vector<std::unique_ptr<THTSelection>> stars;
    for (int i = 1; i <= 1000; ++i) {
        HTStarRecord record{};
        // A direction of non-zero fixed-point words, one per star.
        record.head[0] = 0x10;
        record.head[3] = uint8_t(i);
        record.head[5] = uint8_t(i >> 8);
        stars.push_back(std::make_unique<THTSelection>(record, LStr255("Star")));
    }
    for (auto _ : state) {
        TValueList list;
        for (int i = 0; i < 1000; ++i)
            stars[size_t(i)]->WriteValueList(list, i + 1);
        int made = 0;
        for (int i = 1; i <= 1000; ++i) {
            std::unique_ptr<TSelection> back(CreateSelectionFromValueList(list, i));
            made += back != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(made);
    }
}
BENCHMARK(BM_HipSRecordsWrittenAndRead1000)->Unit(benchmark::kMillisecond);

} // namespace
