// The find's hot paths on one core:
// - FullSearchForS: the full search for "S" in begins-with mode over the built bright-star
//   layer (the limit of 300 objects reached), each object made into its row's own copy; target
//   at most 30 ms.
// - NarrowSToSI: the narrowing of that search to "SI"; target at most 5 ms.
// - LookUpCommonName: one look-up in the shipped index (CommonNames-en.txt); target 50 us.
// - SortIndexOf10000Lines: SortDelimitedTextFile of a 10,000-line index; target 100 ms.

#include "layers/selection/CommonNames.h"
#include "selection/find/TFindResults.h"
#include "selectionui/browser/TSelectionItem.h"
#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/layer/tests/BuiltStarSituation.h"

#include "foundation/files/FileSpecs.h"
#include "layers/selection/TSelection.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

star_test::BuiltStarSituation& Sky()
{
    static star_test::BuiltStarSituation* sky = [] {
        UseStarResources();
        return new star_test::BuiltStarSituation();
    }();
    return *sky;
}

// The rows' copies of the found objects, as the panel makes them.
size_t MakeRows(const TFindResults& results, const std::vector<TSelection*>& extra)
{
    std::vector<std::unique_ptr<TSelectionItem>> rows;
    for (int32_t i = 1; i <= int32_t(results.GetPrimary().GetCount()); ++i)
        rows.push_back(std::make_unique<TSelectionItem>(results.GetPrimary()[i]->Clone(), nullptr));
    for (int32_t i = 1; i <= int32_t(results.GetSecondary().GetCount()); ++i)
        rows.push_back(std::make_unique<TSelectionItem>(results.GetSecondary()[i]->Clone(), nullptr));
    for (TSelection* object : extra)
        rows.push_back(std::make_unique<TSelectionItem>(object->Clone(), nullptr));
    return rows.size();
}

void FullSearchForS(benchmark::State& state)
{
    if (!Sky().IsReady()) {
        state.SkipWithError("build the bright-star file first");
        return;
    }
    TFindResults results;
    results.SetCommonNameLookUp(nullptr);
    size_t rows = 0;
    for (auto _ : state) {
        results.RunListSearch(Sky().situation.get(), LStr255("S"));
        rows = MakeRows(results, {});
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(FullSearchForS)->Unit(benchmark::kMillisecond);

void NarrowSToSI(benchmark::State& state)
{
    if (!Sky().IsReady()) {
        state.SkipWithError("build the bright-star file first");
        return;
    }
    TFindResults results;
    results.SetCommonNameLookUp(nullptr);
    results.RunListSearch(Sky().situation.get(), LStr255("S"));
    std::vector<TSelection*> kept;
    size_t rows = 0;
    for (auto _ : state) {
        results.Narrow(Sky().situation.get(), LStr255("SI"), kept);
        rows = MakeRows(TFindResults(), kept);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(NarrowSToSI)->Unit(benchmark::kMillisecond);

void LookUpCommonNameInTheIndex(benchmark::State& state)
{
    FSSpec index{};
    if (PathToFSSpec(TestProgramPath("/Data/CommonNames-en.txt"), index) != 0) {
        state.SkipWithError("build the common-name index first");
        return;
    }
    const char* const names[] = {"ACHIRD", "ANDROMEDA", "SIRIUS", "PLEIADES", "ZUBEN", "VEGA", "NOTANAME"};
    size_t i = 0;
    for (auto _ : state) {
        LStr255 target;
        LStr255 key;
        benchmark::DoNotOptimize(LookUpCommonName(index, '\t', LStr255(names[i++ % 7]), target, false, key));
    }
}
BENCHMARK(LookUpCommonNameInTheIndex)->Unit(benchmark::kMicrosecond);

void SortIndexOf10000Lines(benchmark::State& state)
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "Name " + std::to_string((i * 7919) % 10007) + " of a star\tHIP " + std::to_string(i) + "\r\n";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "nc-bench-sort-index.txt";
    FSSpec file{};
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(path, std::ios::binary) << text;
        PathToFSSpec(path.c_str(), file);
        state.ResumeTiming();
        benchmark::DoNotOptimize(SortDelimitedTextFile(file, '\t'));
    }
    std::filesystem::remove(path);
}
BENCHMARK(SortIndexOf10000Lines)->Unit(benchmark::kMillisecond);

} // namespace
