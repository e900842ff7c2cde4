// The city list's and the postal-code panel's hot paths, on one core over the built data: the
// Earth's place list read from its file line by line into places (the reading part of a rebuild),
// a filtered pass over the cached lines, the city list view's whole rebuild from the file and a
// filtered rebuild from its kept lines, a postal look-up in the United States table, and a
// gazetteer of 10,000 lines converted with the zones of the Earth's listed places.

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
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "math/TCartesian.h"
#include "timeloc/locdialog/LocationDialogClasses.h"
#include "timeloc/location/CityListConversion.h"
#include "timeloc/location/PlaceLines.h"
#include "timeloc/location/TLocationListView.h"
#include "timeloc/location/TPostalCodes.h"
#include "ui/databrowser/TDataBrowser.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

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

// The Name tab of the location dialog with its city list, in a window of its own, and an Earth
// whose places are the built list.
struct CityList {
    LWindow* window = nullptr;
    TLocationListView* view = nullptr;
    TStaticPlanet earth{4, 0};
    CityList()
    {
        UseTheBuiltProgram();
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        RegisterFrameworkControlClasses();
        RegisterLocationDialogClasses();
        MainWindow = CreateMainWindow();
        window = LWindow::CreateFromResource(2980, nullptr);
        CreatePanesFromResource(2028, window, window);
        view = TLocationListView::sOpenLocationListView;
        earth.SetName(LStr255("Earth").ConstTextPtr());
    }
};
CityList& TheCityList()
{
    static CityList* list = new CityList;
    return *list;
}

// Target: at most 150 ms: the columns made, both lists read, every row added and sorted.
void RebuildTheCityListFromItsFile(benchmark::State& state)
{
    CityList& list = TheCityList();
    for (auto _ : state) {
        list.view->SetReloadFlag(true);
        list.view->RebuildList(&list.earth, false, false);
    }
    state.counters["rows"] = double(list.view->GetBrowser()->GetRows().GetCount());
}
BENCHMARK(RebuildTheCityListFromItsFile)->Unit(benchmark::kMillisecond);

// Target: at most 80 ms: "Berl" typed with "begins with", rebuilt from the kept lines.
void RebuildTheFilteredCityListFromTheKeptLines(benchmark::State& state)
{
    CityList& list = TheCityList();
    list.view->SetReloadFlag(true);
    list.view->RebuildList(&list.earth, false, false);
    list.view->FindPaneByID(FourCC("crit"))->SetText(LStr255("Berl"));
    list.view->SetReloadFlag(false);
    for (auto _ : state)
        list.view->RebuildList(&list.earth, true, false);
    list.view->SetReloadFlag(true);
    state.counters["rows"] = double(list.view->GetBrowser()->GetRows().GetCount());
}
BENCHMARK(RebuildTheFilteredCityListFromTheKeptLines)->Unit(benchmark::kMillisecond);

// Target: at most 5 s: 10,000 gazetteer lines, every one selected, each searching the Earth's
// 24,000 places for its zone.
void ConvertAGazetteer(benchmark::State& state)
{
    UseTheBuiltProgram();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nocturo-gazetteer-bench";
    std::filesystem::create_directories(folder);
    {
        std::ofstream gazetteer(folder / "gazetteer.csv", std::ios::binary);
        uint32_t seed = 12345;
        for (int i = 0; i < 10000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double latitude = double(seed % 1600000) / 10000.0 - 80.0;
            seed = seed * 1103515245u + 12345u;
            const double longitude = double(seed % 3600000) / 10000.0 - 180.0;
            char line[160];
            std::snprintf(line, sizeof line, "%d,Place %d,0,XX,%d,x,20,0,0,x,%.4f,%.4f\r\n", i, i, i % 50, longitude,
                          latitude);
            gazetteer << line;
        }
    }
    TValueList countries;
    countries.SetString(LStr255("XX"), LStr255("Exland"), false);
    TValueList provinces;
    TStaticPlanet earth(4, 0);
    earth.SetName(LStr255("Earth").ConstTextPtr());
    earth.LoadSurfaceFeatures();
    const NearestZoneFinder zones = [&earth](const TPolar& where, double& outZone) {
        LStr255 first, second, third;
        double distance = 0.0, angle = 0.0;
        TCartesian vector;
        return earth.FindNearestSurfaceFeature(where, first, second, distance, angle, outZone, vector, third);
    };
    FSSpec input{}, output{};
    NativePathNameToFSSpec((folder / "gazetteer.csv").c_str(), &input, false);
    NativePathNameToFSSpec((folder / "EarthLocations.txt").c_str(), &output, true);
    int32_t written = 0, tooLong = 0;
    for (auto _ : state)
        ConvertGazetteer(input, countries, provinces, zones, output, written, tooLong);
    state.counters["lines"] = double(written);
    state.counters["known places"] = double(earth.SurfaceFeatures().GetCount());
    std::filesystem::remove_all(folder);
}
BENCHMARK(ConvertAGazetteer)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
