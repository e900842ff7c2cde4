// The city list's and the postal-code panel's hot paths, on one core over the built data: the
// Earth's place list read from its file line by line into places (the reading part of a rebuild),
// a filtered pass over the cached lines, and a postal look-up in the United States table.

#include "cmake/TestPaths.h"
#include "foundation/files/LFileStream.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TextLine.h"
#include "math/TPolar.h"
#include "platform/quicktime/Files.h"
#include "platform/quicktime/MacResources.h"
#include "timeloc/location/PlaceLines.h"
#include "timeloc/location/TPostalCodes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

void UseTheBuiltProgram()
{
    static const bool ready = [] {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RecordProgramFolderPath(TestProgramPath("/nocturo"));
        return LocateDataFolder();
    }();
    (void)ready;
}

FSSpec EarthList()
{
    UseTheBuiltProgram();
    FSSpec spec{};
    NativePathNameToFSSpec(TestProgramPath("/Data/Planets/Earth.txt"), &spec, false);
    return spec;
}

// Target: at most 150 ms for the whole list.
void ReadTheEarthsListFromItsFile(benchmark::State& state)
{
    const FSSpec spec = EarthList();
    size_t places = 0;
    for (auto _ : state) {
        LFileStream file(spec);
        file.OpenDataFork(fsRdPerm);
        LHandleStream lines(file.ReadDataFork());
        file.CloseDataFork();
        std::vector<LStr255> cache;
        places = 0;
        LStr255 line;
        while (ReadTextLine(&lines, &line) || line.Length() == 255) {
            line.TranslateFromFile();
            cache.push_back(line);
            TPlaceLine place;
            if (ReadPlaceLine(line, true, place))
                ++places;
        }
        benchmark::DoNotOptimize(cache.data());
    }
    state.counters["places"] = double(places);
}
BENCHMARK(ReadTheEarthsListFromItsFile)->Unit(benchmark::kMillisecond);

// Target: at most 80 ms: the cached lines read again and filtered ("BERL", begins with).
void FilterTheCachedLines(benchmark::State& state)
{
    const FSSpec spec = EarthList();
    LFileStream file(spec);
    file.OpenDataFork(fsRdPerm);
    LHandleStream lines(file.ReadDataFork());
    file.CloseDataFork();
    std::vector<LStr255> cache;
    LStr255 line;
    while (ReadTextLine(&lines, &line) || line.Length() == 255)
        cache.push_back(line.TranslateFromFile());
    const LStr255 criterion("Berl");
    const LStr255 type("Town");
    size_t passed = 0;
    for (auto _ : state) {
        passed = 0;
        for (const LStr255& cached : cache) {
            TPlaceLine place;
            if (ReadPlaceLine(cached, true, place) &&
                PlacePassesFilter(place, kFilterByCity, kMatchBeginsWith, criterion, type))
                ++passed;
        }
        benchmark::DoNotOptimize(passed);
    }
    state.counters["rows"] = double(passed);
}
BENCHMARK(FilterTheCachedLines)->Unit(benchmark::kMillisecond);

// Target: at most 50 us a look-up.
void LookUpAPostalCode(benchmark::State& state)
{
    UseTheBuiltProgram();
    TPostalCodes codes;
    const char* keys[] = {"10001", "90210", "02139", "99950", "60601", "00000"};
    size_t next = 0;
    TPolar place;
    for (auto _ : state) {
        benchmark::DoNotOptimize(codes.Lookup(LStr255(keys[next]), place));
        next = (next + 1) % (sizeof keys / sizeof keys[0]);
    }
    state.counters["files"] = double(codes.GetFileCount());
}
BENCHMARK(LookUpAPostalCode)->Unit(benchmark::kMicrosecond);

} // namespace
