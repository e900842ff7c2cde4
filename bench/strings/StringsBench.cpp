// LStr255 is built and dropped at a very high rate and must never touch the heap; a string-list
// entry, once its list is loaded, costs one sorted lookup and one copy.

#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BuildAndDrop(benchmark::State& state)
{
    for (auto _ : state) {
        LStr255 text("Alpha Centauri");
        text.AppendCString(" A");
        text.AppendInteger(int32_t(state.iterations()));
        benchmark::DoNotOptimize(text.TextPtr());
    }
}
BENCHMARK(BuildAndDrop);

void FindAndReplace(benchmark::State& state)
{
    const LStr255 message("The @1 is @2 degrees above the @3 horizon at @4.");
    const LStr255 value("Moon");
    for (auto _ : state) {
        LStr255 text(message);
        text.ReplaceParameter(4, value);
        text.ReplaceParameter(3, value);
        text.ReplaceParameter(2, value);
        text.ReplaceParameter(1, value);
        benchmark::DoNotOptimize(text.TextPtr());
    }
}
BENCHMARK(FindAndReplace);

void CachedListEntry(benchmark::State& state)
{
    // 200 lists of 40 entries in an in-memory resource file, all loaded before timing.
    std::vector<ResourceFileEntry> entries;
    for (int16_t id = 1000; id < 1200; ++id) {
        std::vector<uint8_t> data = {0, 40};
        for (int i = 1; i <= 40; ++i) {
            const std::string item = "entry " + std::to_string(i) + " of list " + std::to_string(id);
            data.push_back(uint8_t(item.size()));
            data.insert(data.end(), item.begin(), item.end());
        }
        entries.push_back({FourCC("STR#"), id, data});
    }
    std::vector<uint8_t> bytes;
    std::string error;
    BuildResourceFile(entries, bytes, error);
    OpenResourceFileFromMemory(bytes.data(), bytes.size());
    for (int16_t id = 1000; id < 1200; ++id)
        LStr255 warm(id, 1);

    int16_t id = 1000;
    for (auto _ : state) {
        LStr255 text(id, int16_t(1 + id % 40));
        benchmark::DoNotOptimize(text.TextPtr());
        id = id == 1199 ? 1000 : int16_t(id + 1);
    }
    GetStringListCache().Flush();
    CloseAllResourceFiles();
}
BENCHMARK(CachedListEntry);

} // namespace
