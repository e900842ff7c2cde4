// Writing and reading the preference record, through a list and through its text form, and a
// whole save into a temporary folder.

#include "app/TApplicationPreferences.h"
#include "app/editions/TLumenProduct.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"
#include "prefs/ReadPreferences.h"
#include "prefs/TPreferences.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void UseResources()
{
    static const bool opened = [] {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        return true;
    }();
    (void)opened;
}

TPreferences ResetRecord()
{
    TPreferences prefs;
    ResetBuiltInPreferences(prefs, 10, 3, 0);
    return prefs;
}

void BM_PreferencesListRoundTrip(benchmark::State& state)
{
    UseResources();
    const TPreferences source = ResetRecord();
    TPreferences target = source;
    for (auto _ : state) {
        TValueList list;
        source.Write(list);
        source.WriteInterfaceState(list);
        ReadPreferences(target, list, nullptr);
        benchmark::DoNotOptimize(target.mFrameRate);
    }
}
BENCHMARK(BM_PreferencesListRoundTrip);

void BM_PreferencesTextRoundTrip(benchmark::State& state)
{
    UseResources();
    const TPreferences source = ResetRecord();
    TPreferences target = source;
    std::vector<char> buffer(1 << 17);
    for (auto _ : state) {
        TValueList list;
        source.Write(list);
        source.WriteInterfaceState(list);
        LDataStream out(buffer.data(), int32_t(buffer.size()));
        list.Write(out, kNoThirdHeaderLine, 0);
        LDataStream in(buffer.data(), out.GetMarker());
        TValueList parsed(in, true, nullptr, true);
        ReadPreferences(target, parsed, nullptr);
        benchmark::DoNotOptimize(target.mFrameRate);
    }
}
BENCHMARK(BM_PreferencesTextRoundTrip);

void BM_SavePreferences(benchmark::State& state)
{
    UseResources();
    char pattern[] = "/tmp/nc-prefs-bench-XXXXXX";
    const std::string root = mkdtemp(pattern) != nullptr ? pattern : "/tmp";
    TLumenProduct product(false);
    TApplicationPreferences hub;
    hub.SetProduct(&product);
    hub.mPhysicalMemory = [] { return 0u; };
    hub.SetFolders({root + "/", root + "/Defaults/", root + "/", root + "/"});
    hub.ResetPreferences(false);
    hub.LoadStartupPreferences(nullptr);
    hub.mColumnState = std::make_unique<TValueList>();
    hub.mMovieListState = std::make_unique<TValueList>();
    for (auto _ : state)
        hub.SavePreferences();
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_SavePreferences)->Unit(benchmark::kMillisecond);

} // namespace
