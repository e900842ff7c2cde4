// Targets, on one core, for a document in an 800 x 600 sky window with the built star file
// printed into an A4 page at 300 dpi (the printer's page image, no PDF written): the whole
// one-panel print at most 3 s; the snapshot and the restore around it (writing the document's
// state and applying it again) at most 50 ms; the print options dialog built, filled and
// dismissed at most 30 ms; the three-panel finder chart with its legend at most 6 s, and its two
// extra print scenes made and deleted at most 20 ms.

#include "app/TProgramDocuments.h"
#include "app/TXApplication.h"
#include "app/documents/DocumentPrinting.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/dialogs/StDialogHandler.h"
#include "prefs/TPreferences.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/ExportFolder.h"
#include "skyview/situation/TSituation.h"
#include "skyview/window/TSkyWindow.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLH.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

using namespace scene_test;

namespace {

std::string sPdfPath;
bool AnswerPrintDialog(const win32::PrintDialogRequest&, win32::PrintDialogAnswer& out)
{
    out.pdfPath = sPdfPath;
    return true;
}
int sPages = 0;
void CountPage(HDC, const uint32_t*, int, int, int) { ++sPages; }

struct SPrintBench {
    SPrintBench()
    {
        window_test::EnsureSkyViewClasses();
        SetProductMaker(&apptest::MakeTestProduct);
        GetProduct(true);
        LoadFileTypeExtensions();
        std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes.size() > 1000000u) {
            auto* stars = new TStarLH();
            LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
            THTHeader header(headerStream);
            stars->AddDataItem(std::make_unique<THTStarsDI>(
                std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string(), header));
            world.mHandlers.AddHandler(stars);
        }
        application = std::make_unique<TXApplication>();
        application->SetStartingUp(false);
        application->SetSpareMemorySource([] { return int64_t(100'000'000); });
        InstallProgramDocuments(*application);
        GetDocumentPrintServices().savePreferences = [] {};
        SetExportFolderPath(folder.Root());
        sPdfPath = folder.Path("bench.pdf");
        win32::SetPrintDialogHook(AnswerPrintDialog);
        win32::SetPrinterPageHook(CountPage);
        document = static_cast<TNocturoDoc*>(application->MakeNewDocument());
        TPreferences& prefs = application->GetPreferences();
        prefs.mPrintAllSky = false;
        prefs.mPrintKeepProportions = true;
        prefs.mPrintOptionsFromFile = false;
        TScene& scene = *document->GetSkyWindow()->GetScene();
        scene.SetFrameSize(800, 600, false);
        scene.SetImageSize(800, 600, false);
        // The printer chosen once, as in a run.
        document->AskPrintJob();
    }
    ~SPrintBench()
    {
        ReleasePrintDialogRecord();
        win32::SetPrinterPageHook(nullptr);
        win32::SetPrintDialogHook(nullptr);
        SetExportFolderPath("");
        RemoveProgramDocuments(*application);
        GetSkyWindowServices() = SkyWindowServices();
        windowtest::Drain();
    }
    std::vector<uint8_t> bytes;
    StSceneWorld world;
    nc_test::TempFolder folder;
    std::unique_ptr<TXApplication> application;
    TNocturoDoc* document = nullptr;
};

SPrintBench& Bench()
{
    static SPrintBench* bench = new SPrintBench;
    return *bench;
}

void BM_OnePanelPrintOfA4At300Dpi(benchmark::State& state)
{
    SPrintBench& bench = Bench();
    for (auto _ : state)
        bench.document->PrintOnePanelChart(false);
    state.counters["pages"] = sPages;
}
BENCHMARK(BM_OnePanelPrintOfA4At300Dpi)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SnapshotAndRestore(benchmark::State& state)
{
    SPrintBench& bench = Bench();
    for (auto _ : state) {
        TValueList snapshot;
        bench.document->WriteDocument(&snapshot);
        bench.document->ApplyValueList(&snapshot, false);
    }
}
BENCHMARK(BM_SnapshotAndRestore)->Unit(benchmark::kMillisecond);

void BM_OptionsDialogBuiltFilledAndDismissed(benchmark::State& state)
{
    SPrintBench& bench = Bench();
    GetDocumentPrintServices().dialogStep = [](StDialogHandler&) { return msg_DialogOK; };
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.document->AskPrintOptions());
    GetDocumentPrintServices().dialogStep = nullptr;
}
BENCHMARK(BM_OptionsDialogBuiltFilledAndDismissed)->Unit(benchmark::kMillisecond);

// The three-panel finder chart with its legend strip on the same page: at most 6 s.
void BM_ThreePanelChartOfA4At300DpiWithLegend(benchmark::State& state)
{
    SPrintBench& bench = Bench();
    TPreferences& prefs = bench.application->GetPreferences();
    prefs.mPrintLegend = true;
    for (auto _ : state)
        bench.document->PrintThreePanelChart(false);
    prefs.mPrintLegend = false;
    state.counters["pages"] = sPages;
}
BENCHMARK(BM_ThreePanelChartOfA4At300DpiWithLegend)->Unit(benchmark::kMillisecond)->Iterations(3);

// The chart's two extra print scenes, each with a situation of its own, made and deleted: at
// most 20 ms.
void BM_TwoPrintScenesMadeAndDeleted(benchmark::State& state)
{
    SPrintBench& bench = Bench();
    TScene& scene = *bench.document->GetSkyWindow()->GetScene();
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            auto situation = std::make_unique<TSituation>(nullptr, true);
            auto copy = std::make_unique<TScene>(scene, situation.get());
            benchmark::DoNotOptimize(copy.get());
            copy.reset();
        }
    }
}
BENCHMARK(BM_TwoPrintScenesMadeAndDeleted)->Unit(benchmark::kMillisecond);

} // namespace
