// The saved views, headless on one core, over a generated saved-views folder of 200 views in 10
// sub-folders (20 each, every folder with an ordering file that names and places its entries).
// TGoMenu::Refresh of bar 132's Favourites menu should take at most 50 ms, the panel's listing of
// the top level at most 10 ms, one summary read at most 5 ms and WriteFolderOrder of 50 rows at
// most 5 ms.

#include "app/editions/EditionMenuBar.h"
#include "app/savedviews/GoFolderFiles.h"
#include "app/savedviews/GoMenuRecords.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/savedviews/TGoMenu.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/shell/WinMain.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

bool RunApplication()
{
    return false;
}

namespace {

namespace fs = std::filesystem;

// The program folder with its generated saved views, made once for the run.
void MakeFolder()
{
    static const bool made = [] {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            std::abort();
        const fs::path root = fs::temp_directory_path() / "nocturo-bench-savedviews";
        fs::remove_all(root);
        const fs::path go = root / "program/Data/Favourites";
        for (int f = 0; f < 10; ++f) {
            const fs::path folder = go / ("Folder " + std::to_string(f));
            fs::create_directories(folder);
            std::ofstream order(folder / "Order.txt");
            order << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
            for (int v = 0; v < 20; ++v) {
                const std::string name = std::to_string(v) + "_View " + std::to_string(f * 20 + v) + " (sample).NCF";
                std::ofstream(folder / name) << "<?xml version=\"1.0\"?>\r\n<NocturoValues>\r\n</NocturoValues>\r\n";
                order << "<Value key=\"" << name << " Order\" value=\"" << (20 - v) << "\">\r\n";
                order << "<Value key=\"" << name << " Name\" value=\"Saved view " << (f * 20 + v) << "\">\r\n";
            }
            order << "</NocturoValues>\r\n";
        }
        fs::create_directories(root / "share/Nocturo");
        setenv("HOME", root.c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
        RecordProgramFolderPath((root / "program/nocturo").c_str());
        ResetProgramFoldersForTesting();
        if (!LocateDataFolder())
            std::abort();
        LoadFileTypeExtensions();
        MakeEditionMenuBar(132, {{MenuRole::Favourites, 25}});
        return true;
    }();
    (void)made;
}

void BM_RefreshTheGoMenu(benchmark::State& state)
{
    MakeFolder();
    TGoMenu menu;
    for (auto _ : state) {
        menu.Refresh();
        benchmark::DoNotOptimize(menu.GetTranslationItems().size());
    }
    if (menu.GetTranslationItems().size() != 200)
        state.SkipWithError("the menu does not list the 200 views");
    state.SetItemsProcessed(int64_t(state.iterations()) * 200);
}
BENCHMARK(BM_RefreshTheGoMenu)->Unit(benchmark::kMillisecond);

fs::path GoFolder() { return fs::temp_directory_path() / "nocturo-bench-savedviews/program/Data/Favourites"; }

// What the panel's ShowFolder lists: the top level's entries, ordered and named.
void BM_ListTheTopLevel(benchmark::State& state)
{
    MakeFolder();
    const LStr255 path((GoFolder().string() + "/").c_str());
    size_t count = 0;
    for (auto _ : state) {
        count = ListGoLevel(path).size();
        benchmark::DoNotOptimize(count);
    }
    if (count != 10)
        state.SkipWithError("the top level does not list its 10 folders");
}
BENCHMARK(BM_ListTheTopLevel)->Unit(benchmark::kMillisecond);

// One saved view's notes read through the documents' reader.
void BM_ReadOneSummary(benchmark::State& state)
{
    MakeFolder();
    const fs::path file = GoFolder() / "Folder 0" / "0_View 0 (sample).NCF";
    FSSpec spec{};
    if (PathToFSSpec(file.c_str(), spec) != noErr) {
        state.SkipWithError("no saved view");
        return;
    }
    TGoItem row(spec);
    row.mOwned = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(row.LoadSummaryFromFile(spec));
}
BENCHMARK(BM_ReadOneSummary)->Unit(benchmark::kMillisecond);

void BM_WriteTheOrderOf50Rows(benchmark::State& state)
{
    MakeFolder();
    const fs::path folder = fs::temp_directory_path() / "nocturo-bench-savedviews/order";
    fs::create_directories(folder);
    std::vector<SOrderEntry> entries;
    for (int i = 0; i < 50; ++i) {
        const std::string name = "View " + std::to_string(i);
        entries.push_back({LStr255((name + ".NCF").c_str()), LStr255(name.c_str())});
    }
    const LStr255 path((folder.string() + "/").c_str());
    for (auto _ : state)
        if (WriteFolderOrder(path, entries) != noErr)
            state.SkipWithError("the order could not be written");
}
BENCHMARK(BM_WriteTheOrderOf50Rows)->Unit(benchmark::kMillisecond);

} // namespace
