// The dome settings and the star-image sets on one core:
// - ListStarImageSets: a star-image folder of 200 sets listed with a translation of every name
//   (a table of 400 entries); target under 10 ms.
// - DomeLogTwoThreads: one dome log entry from each of two threads at a time into a temporary
//   file; target at least 20,000 entries a second, so that logging never stalls the dome threads.
// - SendSharedDomeSettings: the shared settings with 50 light-pollution sources into a sender that
//   copies the lists; target under 1 ms.

#include "app/TDomeSettings.h"
#include "app/dome/DomeSettingsBroadcast.h"
#include "app/dome/TDomeLog.h"
#include "app/dome/TDomeSender.h"
#include "app/editions/TOutsetProduct.h"
#include "app/preferences/StarImageSets.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TDistantLightPollutionSource.h"
#include "platform/quicktime/MacResources.h"
#include "prefs/TPreferences.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const char* name)
{
    return fs::temp_directory_path() /
           (std::string(name) + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
}

void BM_ListStarImageSets(benchmark::State& state)
{
    const fs::path folder = BenchFolder("nc-bench-star-sets-");
    std::map<std::string, std::string> table;
    for (int i = 0; i < 200; ++i) {
        const std::string name = "Set " + std::to_string(i);
        fs::create_directories(folder / name);
        table[name] = "Satz " + std::to_string(i);
        table["Satz " + std::to_string(i)] = name;
    }
    const auto translate = [&table](const LString& text, LString& out) {
        out = text;
        const auto found = table.find(LStr255(text).ToStdString());
        if (found == table.end())
            return false;
        out = LStr255(found->second.c_str());
        return true;
    };
    const std::string path = folder.string() + "/";
    for (auto _ : state)
        benchmark::DoNotOptimize(ListStarImageSets(path, translate));
    fs::remove_all(folder);
}
BENCHMARK(BM_ListStarImageSets)->Unit(benchmark::kMillisecond);

void BM_DomeLogTwoThreads(benchmark::State& state)
{
    const fs::path folder = BenchFolder("nc-bench-dome-log-");
    fs::create_directories(folder);
    TDomeLog log((folder / "Dome Sent.log").string());
    for (auto _ : state) {
        std::thread other([&] { log.WriteMessageEntry("2026-01-02 03:04 AM"); });
        log.WriteMessageEntry("2026-01-02 03:04 AM");
        other.join();
    }
    state.SetItemsProcessed(state.iterations() * 2);
    fs::remove_all(folder);
}
BENCHMARK(BM_DomeLogTwoThreads)->Unit(benchmark::kMicrosecond);

class CopyingSender : public TDomeSender {
public:
    void Send(const LString&, int32_t, int32_t, const TValueList* requests, const TValueList*,
        const TValueList* prefs) override
    {
        TValueList first(*requests);
        TValueList third(*prefs);
        benchmark::DoNotOptimize(first.GetCount() + third.GetCount());
    }
};

void BM_SendSharedDomeSettings(benchmark::State& state)
{
    static const bool opened = [] {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        return true;
    }();
    (void)opened;
    TOutsetProduct controller;
    TDomeSettings application;
    application.SetDomeLinkFromMessage(1);
    TPreferences prefs;
    TBackgroundLH background;
    for (int i = 0; i < 50; ++i)
        background.AddDistantSource(
            std::make_unique<TDistantLightPollutionSource>(LStr255("Town"), true, 7.0 * i, 10.0));
    CopyingSender sender;
    SetDomeSender(&sender);
    DomeBroadcastSources& sources = GetDomeBroadcastSources();
    sources.preferences = [&prefs] { return &prefs; };
    sources.writeLightPollution = [&background](TValueList& list) { background.WriteToValueList(list); };
    for (auto _ : state)
        SendSharedDomeSettings();
    SetDomeSender(nullptr);
    sources = DomeBroadcastSources();
}
BENCHMARK(BM_SendSharedDomeSettings)->Unit(benchmark::kMicrosecond);

} // namespace
