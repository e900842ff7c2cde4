// Targets, on one core, headless: the Falcon Plus edition's twelve placeholder panels (the
// solar-weather file present) added to the tab strip of a new sky window at least 200 windows a
// second; a closing window's remembered widths plus the "are all controls shown" question on that
// window at least 100,000 a second (both find their panes by id, and the sky window asks the
// question at every command-status update).

#include "app/ClassRegistration.h"
#include "app/TProgramDocuments.h"
#include "app/TXApplication.h"
#include "app/documents/DocumentNeighbours.h"
#include "app/documents/TNocturoDoc.h"
#include "app/editions/TFalconPlusProduct.h"
#include "foundation/files/FileTypes.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/window/TSkyWindow.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/tabs/TabServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace scene_test;

namespace {

constexpr int32_t kFalconPlusPanels = 12;

// A program folder of the bench's own whose data folder holds the solar-weather file, so that
// the strip carries all twelve panels; the resources are the built ones.
struct SEditionWindowBench {
    SEditionWindowBench()
    {
        root = std::filesystem::temp_directory_path() / "nc-bench-editionwindow";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "program/Data/Solar Weather");
        std::filesystem::create_directories(root / "home");
        std::ofstream(root / "program/Data/Solar Weather/Solar Weather.txt") << "x\n";
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "home").c_str(), 1);
        RecordProgramFolderPath((root / "program/nocturo").c_str());
        window_test::EnsureSkyViewClasses();
        LocateDataFolder();
        RegisterClasses();
        SetUniformPanelWidthQuery([] { return false; });
        product = std::make_unique<TFalconPlusProduct>(false);
        LoadFileTypeExtensions();
        application = std::make_unique<TXApplication>();
        application->SetStartingUp(false);
        application->SetSpareMemorySource([] { return int64_t(100'000'000); });
        InstallProgramDocuments(*application);
    }
    ~SEditionWindowBench()
    {
        RemoveProgramDocuments(*application);
        windowtest::Drain();
        application.reset();
        product.reset();
        SetUniformPanelWidthQuery(nullptr);
        std::filesystem::remove_all(root);
    }

    TNocturoDoc* NewDocument()
    {
        auto* document = static_cast<TNocturoDoc*>(application->MakeNewDocument());
        windowtest::Drain();
        return document;
    }
    static TSceneTabs* Tabs(TNocturoDoc* document)
    {
        return dynamic_cast<TSceneTabs*>(document->GetSkyWindow()->FindPaneByID(int32_t(FourCC("TabP"))));
    }

    std::filesystem::path root;
    StSceneWorld world;
    std::unique_ptr<TProduct> product;
    std::unique_ptr<TXApplication> application;
};

SEditionWindowBench& Bench()
{
    static SEditionWindowBench bench;
    return bench;
}

// Each window is built with an empty strip (the documents' panel hook taken away), outside the
// timing; only the edition's panels are timed.
void BM_FalconPlusSidePanels(benchmark::State& state)
{
    SEditionWindowBench& bench = Bench();
    auto& documents = GetDocumentServices();
    auto addPanels = documents.addEditionPanels;
    documents.addEditionPanels = nullptr;
    int64_t windows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TNocturoDoc* document = bench.NewDocument();
        TSceneTabs* tabs = document != nullptr ? SEditionWindowBench::Tabs(document) : nullptr;
        TScene* scene = document != nullptr ? document->GetSkyWindow()->GetScene() : nullptr;
        if (tabs == nullptr || scene == nullptr || tabs->CountTabs() != 0) {
            state.SkipWithError("no sky window with an empty tab strip");
            break;
        }
        state.ResumeTiming();
        bench.product->AddSidePanels(*scene, tabs, tabs);
        state.PauseTiming();
        if (tabs->CountTabs() != kFalconPlusPanels) {
            state.SkipWithError("the strip does not carry the twelve panels");
            break;
        }
        delete document;
        windowtest::Drain();
        ++windows;
        state.ResumeTiming();
    }
    documents.addEditionPanels = addPanels;
    state.counters["windows/s"] = benchmark::Counter(double(windows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FalconPlusSidePanels)->Unit(benchmark::kMicrosecond);

void BM_RememberWidthsAndAskAllControls(benchmark::State& state)
{
    SEditionWindowBench& bench = Bench();
    TNocturoDoc* document = bench.NewDocument();
    TSceneTabs* tabs = document != nullptr ? SEditionWindowBench::Tabs(document) : nullptr;
    if (tabs == nullptr || tabs->CountTabs() != kFalconPlusPanels) {
        state.SkipWithError("the window does not carry the twelve panels");
        delete document;
        return;
    }
    TSkyWindow& window = *document->GetSkyWindow();
    TScene* scene = window.GetScene();
    bool shown = true;
    for (auto _ : state) {
        bench.product->RememberPanelWidths(scene);
        shown = bench.product->AreAllControlsShown(window) && shown;
        benchmark::DoNotOptimize(shown);
    }
    if (!shown)
        state.SkipWithError("the controls did not stay shown");
    state.SetItemsProcessed(state.iterations());
    delete document;
    windowtest::Drain();
}
BENCHMARK(BM_RememberWidthsAndAskAllControls);

} // namespace
