// Printing a document as the program installs it, over a real sky window with the built star
// file: the print options dialog (view 1074) and what it stores, the print commands and the one
// print record, the preparation for paper, the one-panel chart's and the three-panel finder
// chart's pixels on the printer's page image (A4 at 300 dpi), the PDFs written through the same
// path, and the window and the document given back as they were.

#include "app/TProgramDocuments.h"
#include "app/TXApplication.h"
#include "app/documents/DocumentPrinting.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/documents/DocumentsApplication.h"
#include "astro/TFlowingTime.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/TValuePair.h"
#include "framework/controls/LPopupButton.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/windows/LPrintout.h"
#include "framework/windows/LWindow.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/ClassRegistration.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/ExportFolder.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TSkyWindow.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLH.h"
#include "foundation/streams/LDataStream.h"
#include "platform/powerplant/LException.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

namespace fs = std::filesystem;

constexpr double kDegree = std::numbers::pi / 180.0;

// The printer's last page as the page hook saw it.
struct PageImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    int pages = 0;
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    int Grey(int x, int y) const
    {
        const uint32_t p = At(x, y);
        return int(((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
    }
};
PageImage sPage;

void KeepPage(HDC, const uint32_t* pixels, int width, int height, int rowPixels)
{
    ++sPage.pages;
    sPage.width = width;
    sPage.height = height;
    sPage.pixels.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        std::copy(pixels + size_t(y) * size_t(rowPixels), pixels + size_t(y) * size_t(rowPixels) + size_t(width),
                  sPage.pixels.begin() + std::ptrdiff_t(size_t(y) * size_t(width)));
}

std::string sPdfPath;
int sPrintDialogs = 0;
bool sCancelPrintDialog = false;

bool AnswerPrintDialog(const win32::PrintDialogRequest&, win32::PrintDialogAnswer& out)
{
    ++sPrintDialogs;
    if (sCancelPrintDialog)
        return false;
    out.pdfPath = sPdfPath; // A4
    return true;
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

int16_t sKeys[256] = {};
int16_t ReadKey(int32_t key) { return key >= 0 && key < 256 ? sKeys[key] : 0; }

const std::vector<uint8_t>& StarFileBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

TCartesian DirectionOf(double raDegrees, double decDegrees)
{
    return TCartesian(std::cos(decDegrees * kDegree) * std::cos(raDegrees * kDegree),
                      std::cos(decDegrees * kDegree) * std::sin(raDegrees * kDegree), std::sin(decDegrees * kDegree));
}

class PrintDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_test::EnsureSkyViewClasses();
        // A situation finds the scene that shows it, as in the program.
        InstallSceneFinders();
        mApplication = apptest::MakeDocumentsApplication();
        // The built bright-star file in the program's star layer.
        const std::vector<uint8_t>& bytes = StarFileBytes();
        ASSERT_GT(bytes.size(), 1000000u);
        auto* stars = new TStarLH();
        LDataStream headerStream(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
        THTHeader header(headerStream);
        stars->AddDataItem(std::make_unique<THTStarsDI>(
            std::make_unique<LDataStream>(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size())), std::string(),
            header));
        mWorld.mHandlers.AddHandler(stars);

        InstallProgramDocuments(*mApplication);
        auto& printing = GetDocumentPrintServices();
        printing.savePreferences = [this] { ++saves; };
        printing.setHorizonEditMode = [this](TSituation&, bool on) { calls.push_back(on ? "edit on" : "edit off"); };
        printing.saveShownIndicators = [this](TSituation&) {
            calls.push_back("save indicators");
            return true;
        };
        printing.reloadIndicators = [this](TSituation&) { calls.push_back("reload indicators"); };
        printing.reportPrintFailure = [this](const std::string& what) { failures.push_back(what); };
        SetExportFolderPath(folder.Root());
        sPdfPath = folder.Root() + "/chosen.pdf";
        sPrintDialogs = 0;
        sCancelPrintDialog = false;
        sPage = PageImage();
        win32::SetPrintDialogHook(AnswerPrintDialog);
        win32::SetPrinterPageHook(KeepPage);
        std::fill(std::begin(sKeys), std::end(sKeys), int16_t(0));
        SetKeyStateReader(ReadKey);

        document = static_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
        ASSERT_NE(document, nullptr);
        windowtest::Drain();
        TPreferences& prefs = Prefs();
        prefs.mPrintAllSky = false;
        prefs.mPrintLegend = false;
        prefs.mPrintOptionsFromFile = false;
        prefs.mPrintKeepProportions = true;
        Scene().SetFrameSize(800, 600, false);
        Scene().SetImageSize(800, 600, false);
    }
    void TearDown() override
    {
        ReleasePrintDialogRecord();
        SetKeyStateReader(nullptr);
        win32::SetPrinterPageHook(nullptr);
        win32::SetPrintDialogHook(nullptr);
        SetExportFolderPath("");
        RemoveProgramDocuments(*mApplication);
        GetSkyWindowServices() = SkyWindowServices();
        GetSituationServices().currentScene = nullptr;
        GetSituationServices().scenes = nullptr;
        windowtest::Drain();
    }

    TPreferences& Prefs() { return mApplication->GetPreferences(); }
    TScene& Scene() { return *document->GetSkyWindow()->GetScene(); }
    TProjector& Projector() { return *Scene().GetProjectorPointer(); }
    void Gaze(const TCartesian& direction, double field)
    {
        Projector().SetGazeVector(4, direction, true);
        Scene().SetFieldOfViewNow(field, field * 0.75);
    }
    // The document's whole state as text.
    std::string State()
    {
        TValueList list;
        document->WriteDocument(&list);
        std::string text;
        for (int32_t i = 1; i <= list.GetCount(); ++i) {
            const TValuePair* pair = list.GetPairAt(i);
            LStr255 key;
            pair->GetKey(key);
            text += key.ToStdString() + "=" + std::string(pair->ValueBytes(), size_t(pair->ValueSize())) + "\n";
        }
        return text;
    }
    // The default destination's file for the document, with the suffix a later print adds.
    fs::path DefaultPdf(const std::string& suffix) const
    {
        const std::string name = document->GetDocumentName().empty() ? "Print" : document->GetDocumentName();
        return fs::path(folder.Root()) / (name + suffix + ".pdf");
    }
    // The printed file holds one page; NOCTURO_KEEP_PRINT_PDF names a copy to keep for a look.
    static void ExpectOnePagePdf(const fs::path& pdf)
    {
        ASSERT_TRUE(fs::exists(pdf)) << pdf;
        const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
        const size_t pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
        if (const char* keep = std::getenv("NOCTURO_KEEP_PRINT_PDF"))
            fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
    }
    // The bounds of the pixels darker than the threshold in the page's first column, down.
    int SkyBottom(int x, int threshold = 128) const
    {
        int bottom = -1;
        for (int y = 0; y < sPage.height; ++y)
            if (sPage.Grey(x, y) < threshold)
                bottom = y;
        return bottom;
    }

    StSceneWorld mWorld;
    nc_test::TempFolder folder;
    std::unique_ptr<TXApplication> mApplication;
    TNocturoDoc* document = nullptr;
    int saves = 0;
    std::vector<std::string> calls;
    std::vector<std::string> failures;
};

// A dialog step that sets the controls the test asks for and answers with the message.
struct DialogScript {
    std::function<void(LWindow&)> change;
    int32_t answer = msg_DialogOK;
    int steps = 0;
    bool sawDialog = false;
    int32_t operator()(StDialogHandler& handler)
    {
        ++steps;
        LWindow* dialog = handler.GetDialog();
        sawDialog = dialog != nullptr && dialog->IsVisible();
        if (change && dialog != nullptr)
            change(*dialog);
        return answer;
    }
};

LPane* PaneOf(LWindow& dialog, const char (&id)[5]) { return dialog.FindPaneByID(int32_t(FourCC(id))); }

} // namespace

TEST(PrintPageFit, TheFactorsAndAreasOfTheOnePanelChart)
{
    const struct {
        int16_t w, h;
        int32_t pageW, pageH, legend;
        bool keep;
        double factor;
        int16_t skyW, skyH;
    } cases[] = {
        {800, 600, 4800, 6600, 0, true, 6.0, 4800, 3600},
        {800, 600, 4800, 6600, 0, false, 6.0, 4800, 6600},
        {500, 1000, 4800, 6000, 0, true, 6.0, 3000, 6000},
        {800, 600, 4800, 6600, 300, false, 6.0, 4800, 6300},
        {800, 600, 4800, 6600, 6600, false, 6.0, 4800, 6600}, // a legend as high as the page
        {800, 600, 2480, 3508, 0, true, 3.1, 2480, 1860},
        {800, 600, 6600, 4800, 0, true, 8.0, 6400, 4800}, // the strict comparison
    };
    for (const auto& c : cases) {
        const PrintFit fit = FitSkyToPage(c.w, c.h, c.pageW, c.pageH, c.legend, c.keep);
        EXPECT_TRUE(fit.ok);
        EXPECT_DOUBLE_EQ(fit.pageFactor, c.factor) << c.w << "x" << c.h << " on " << c.pageW << "x" << c.pageH;
        EXPECT_EQ(fit.skyWidth, c.skyW) << c.w << "x" << c.h << " on " << c.pageW << "x" << c.pageH;
        EXPECT_EQ(fit.skyHeight, c.skyH) << c.w << "x" << c.h << " on " << c.pageW << "x" << c.pageH;
    }
    // w x s of 3599.9 is cut to 3599; a window or page of no size fits nothing.
    EXPECT_EQ(FitSkyToPage(1000, 10, 35999, 100000, 0, true).skyWidth, 32767);
    EXPECT_EQ(FitSkyToPage(10000, 10, 3599, 1000, 0, true).skyWidth, 3599);
    EXPECT_FALSE(FitSkyToPage(0, 600, 4800, 6600, 0, true).ok);
    EXPECT_FALSE(FitSkyToPage(800, 0, 4800, 6600, 0, false).ok);
    EXPECT_FALSE(FitSkyToPage(800, 600, 0, 6600, 0, false).ok);
}

TEST(PrintFieldItems, ByTextExactlyElseTheLastOfTheSameWidthAtOneDecimal)
{
    const std::vector<PrintFieldItem> items = {
        {"Wide", 60 * kDegree}, {"Finder A", 1.04 * kDegree}, {"Command", 0.0}, {"Finder B", 0.96 * kDegree}};
    EXPECT_EQ(FindFieldItemByText(items, "Finder A"), 2);
    EXPECT_EQ(FindFieldItemByText(items, "finder a"), 0);
    EXPECT_EQ(FindFieldItemByFieldOfView(items, 1.0 * kDegree), 4);
    EXPECT_EQ(FindFieldItemByFieldOfView(items, 60 * kDegree), 1);
    EXPECT_EQ(FindFieldItemByFieldOfView(items, 2 * kDegree), 0);
    EXPECT_EQ(FindFieldItemByFieldOfView(items, std::nan("")), 0);
    // The fixed fields hold the three defaults.
    const std::vector<PrintFieldItem> fixed = FixedPrintFieldItems();
    for (const double field : {90.0, 10.0, 1.5})
        EXPECT_NE(FindFieldItemByFieldOfView(fixed, field * kDegree), 0) << field;
}

TEST_F(PrintDocumentTest, TheFlipTableAndTheDocumentsOwnPrintChoices)
{
    EXPECT_EQ(document->GetFlipCommand(true, true), 5811);
    EXPECT_EQ(document->GetFlipCommand(true, false), 5809);
    EXPECT_EQ(document->GetFlipCommand(false, true), 5810);
    EXPECT_EQ(document->GetFlipCommand(false, false), 5812);
    // The flips belong to one document and never reach its file.
    const std::string before = State();
    document->SetPrintFlip(2, true, true);
    auto* other = static_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->GetPrintFlip(2, true));
    EXPECT_TRUE(document->GetPrintFlip(2, true));
    EXPECT_EQ(State(), before);
    delete other;
}

TEST_F(PrintDocumentTest, TheDialogEnablesEachLayoutsPanesAndOKStoresEveryChoice)
{
    // The fixed fields (the program lists the sky view's field-of-view menu: app_tests'
    // PrintFieldItems shows that list).
    const auto programFields = GetDocumentPrintServices().fieldItems;
    GetDocumentPrintServices().fieldItems = nullptr;
    TPreferences& prefs = Prefs();
    prefs.mPrintOnePanel = true;
    prefs.mPrintOptionsFromFile = true;
    prefs.mPrintFieldName1 = LStr255("no such item");
    prefs.mPrintFieldSize1 = 10.02 * kDegree; // prints as 10.0: the finder's field
    prefs.mPrintFieldName2 = LStr255("Telescope (1.5\xB0)");
    std::vector<std::string> seen;
    DialogScript script;
    script.change = [&](LWindow& dialog) {
        const auto enabled = [&](const char (&id)[5]) { return PaneOf(dialog, id) != nullptr && PaneOf(dialog, id)->IsEnabled(); };
        seen.push_back(std::string(enabled("Plan") ? "Plan " : "") + (enabled("FiPa") ? "FiPa " : "") +
                       (enabled("Fov1") ? "Fov1 " : "") + (enabled("FHo3") ? "FHo3 " : "") +
                       (enabled("Pres") ? "Pres" : ""));
        auto* field1 = dynamic_cast<LPopupButton*>(PaneOf(dialog, "Fov1"));
        auto* field2 = dynamic_cast<LPopupButton*>(PaneOf(dialog, "Fov2"));
        ASSERT_NE(field1, nullptr);
        ASSERT_NE(field2, nullptr);
        LStr255 text;
        seen.push_back(field1->GetItemText(int16_t(field1->GetValue()), text).ToStdString());
        seen.push_back(field2->GetItemText(int16_t(field2->GetValue()), text).ToStdString());
        // Three panels and the current options, then OK.
        PaneOf(dialog, "3Pan")->SetValue(1);
        PaneOf(dialog, "PrCu")->SetValue(1);
        PaneOf(dialog, "FVe3")->SetValue(1);
        PaneOf(dialog, "FiPa")->SetValue(1);
        PaneOf(dialog, "PrLe")->SetValue(0);
        field2->SetValue(1); // the naked eye's 90 degrees
    };
    int round = 0;
    GetDocumentPrintServices().dialogStep = [&](StDialogHandler& handler) {
        if (++round == 1) {
            script.answer = int32_t(FourCC("3Pan"));
            return script(handler);
        }
        // After the radio messages the panes follow the new layout.
        LWindow& dialog = *handler.GetDialog();
        seen.push_back(std::string(PaneOf(dialog, "Plan")->IsEnabled() ? "Plan " : "") +
                       (PaneOf(dialog, "Fov1")->IsEnabled() ? "Fov1 " : "") +
                       (PaneOf(dialog, "FHo3")->IsEnabled() ? "FHo3 " : "") +
                       (PaneOf(dialog, "Pres")->IsEnabled() ? "Pres" : ""));
        return msg_DialogOK;
    };
    EXPECT_TRUE(document->AskPrintOptions());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "Plan FiPa Pres");
    EXPECT_EQ(seen[1], "Finder (10\xB0)");
    EXPECT_EQ(seen[2], "Telescope (1.5\xB0)");
    EXPECT_EQ(seen[3], "Fov1 FHo3 ");
    EXPECT_FALSE(prefs.mPrintOnePanel);
    EXPECT_FALSE(prefs.mPrintOptionsFromFile);
    EXPECT_FALSE(prefs.mPrintLegend);
    EXPECT_FALSE(prefs.mPrintKeepProportions); // "fill the page" on
    EXPECT_TRUE(document->GetPrintFlip(3, true));
    EXPECT_FALSE(document->GetPrintFlip(3, false));
    EXPECT_EQ(prefs.mPrintFieldName1.ToStdString(), "Finder (10\xB0)");
    EXPECT_DOUBLE_EQ(prefs.mPrintFieldSize1, 10 * kDegree);
    EXPECT_DOUBLE_EQ(prefs.mPrintFieldSize2, 90 * kDegree);
    EXPECT_EQ(saves, 1);
    GetDocumentPrintServices().dialogStep = nullptr;
    GetDocumentPrintServices().fieldItems = programFields;
}

TEST_F(PrintDocumentTest, CancelAndTheCloseBoxChangeAndSaveNothing)
{
    TPreferences& prefs = Prefs();
    const TPreferences before = prefs;
    for (const bool closeBox : {false, true}) {
        DialogScript script;
        script.change = [&](LWindow& dialog) {
            PaneOf(dialog, "3Pan")->SetValue(1);
            PaneOf(dialog, "FHo1")->SetValue(1);
            if (closeBox)
                dialog.AttemptClose();
        };
        script.answer = closeBox ? 0 : msg_DialogCancel;
        int steps = 0;
        GetDocumentPrintServices().dialogStep = [&](StDialogHandler& handler) {
            const int32_t answer = script(handler);
            // The close box answers at the next step.
            return ++steps > 1 && answer == 0 ? handler.DoDialog() : answer;
        };
        EXPECT_FALSE(document->AskPrintOptions()) << closeBox;
        EXPECT_TRUE(prefs.SameStoredValues(before)) << closeBox;
        EXPECT_FALSE(document->GetPrintFlip(1, false)) << closeBox;
    }
    EXPECT_EQ(saves, 0);
    // Every way out lets the dialog go.
    for (LWindow* window : LWindow::GetWindowList())
        EXPECT_EQ(window->FindPaneByID(int32_t(FourCC("PrLe"))), nullptr);
    GetDocumentPrintServices().dialogStep = nullptr;
}

TEST_F(PrintDocumentTest, TheCommandsAskTheDialogsAndTheRecordKeepsThePrinter)
{
    bool enabled = false, usesMark = false;
    uint16_t mark = 0;
    for (const CommandT command : {cmd_PageSetup, cmd_Print, cmd_PrintOne}) {
        document->GetCommandStatus(command, enabled, usesMark, mark, nullptr);
        EXPECT_TRUE(enabled) << command;
    }
    // 108 runs the print dialog alone.
    EXPECT_TRUE(document->DoCommand(cmd_PageSetup, nullptr));
    EXPECT_EQ(sPrintDialogs, 1);
    ASSERT_NE(gPrintDialogRecord, nullptr);
    EXPECT_EQ(gPrintDialogRecord->Flags & (PD_RETURNDC | PD_NOSELECTION), PD_RETURNDC | PD_NOSELECTION);
    EXPECT_EQ(sPage.pages, 0);
    HDC printer = gPrintDialogRecord->hDC;
    EXPECT_NE(printer, nullptr);

    // 117: the options dialog, then the print dialog, then one page.
    DialogScript script;
    LWindow* window = document->GetSkyWindow();
    bool disabledMeanwhile = false;
    script.change = [&](LWindow&) { disabledMeanwhile = !IsWindowEnabled(window->GetOwnHWND()); };
    GetDocumentPrintServices().dialogStep = std::ref(script);
    EXPECT_TRUE(document->DoCommand(cmd_PrintOne, nullptr));
    EXPECT_TRUE(script.sawDialog);
    EXPECT_EQ(sPrintDialogs, 2);
    EXPECT_EQ(sPage.pages, 1);
    EXPECT_TRUE(fs::exists(sPdfPath));
    EXPECT_TRUE(disabledMeanwhile);
    EXPECT_TRUE(IsWindowEnabled(window->GetOwnHWND()));
    EXPECT_FALSE(Scene().HasPrintingMark());

    // A cancelled options dialog prints nothing; a cancelled print dialog neither, and the
    // record keeps its printer.
    script.answer = msg_DialogCancel;
    EXPECT_TRUE(document->DoCommand(cmd_Print, nullptr));
    EXPECT_EQ(sPrintDialogs, 2);
    script.answer = msg_DialogOK;
    sCancelPrintDialog = true;
    EXPECT_TRUE(document->DoCommand(cmd_Print, nullptr));
    EXPECT_EQ(sPrintDialogs, 3);
    EXPECT_EQ(sPage.pages, 1);
    EXPECT_NE(gPrintDialogRecord->hDC, nullptr);
    EXPECT_TRUE(IsWindowEnabled(window->GetOwnHWND()));
    // Without a dialog the printer confirmed last prints.
    document->PrintOnePanelChart(false);
    EXPECT_EQ(sPrintDialogs, 3);
    EXPECT_EQ(sPage.pages, 2);
    GetDocumentPrintServices().dialogStep = nullptr;
}

TEST_F(PrintDocumentTest, WithoutAnyDialogTheChartGoesToAPdfInTheExportFolder)
{
    ASSERT_EQ(gPrintDialogRecord, nullptr);
    document->PrintOnePanelChart(false);
    EXPECT_EQ(sPrintDialogs, 0);
    EXPECT_EQ(sPage.pages, 1);
    ExpectOnePagePdf(DefaultPdf(""));
    // A second print does not overwrite the first.
    document->PrintOnePanelChart(false);
    EXPECT_TRUE(fs::exists(DefaultPdf(" 2")));
}

TEST_F(PrintDocumentTest, TheOnePanelChartOnAnA4PageAt300Dpi)
{
    const TCartesian sirius = DirectionOf(101.28716, -16.71612);
    Gaze(sirius, 40 * kDegree);
    FPoint window{};
    ASSERT_TRUE(Projector().SkyToWindowF(4, sirius, window));

    // Kept proportions: 2480 x 1860 at the top left, the rest white.
    document->PrintOnePanelChart(true);
    ASSERT_EQ(sPage.pages, 1);
    ASSERT_EQ(sPage.width, 2480);
    ASSERT_EQ(sPage.height, 3508);
    EXPECT_NEAR(SkyBottom(10), 1859, 2);
    EXPECT_EQ(sPage.Grey(10, 1900), 255);
    EXPECT_EQ(sPage.Grey(2470, 3400), 255);
    // Sirius's disc: the pixels that stand out from the sky around its window place times 3.1.
    const double x0 = window.h * 3.1, y0 = window.v * 3.1;
    const int sky = sPage.Grey(int(x0) - 40, int(y0) - 40);
    double sx = 0, sy = 0, n = 0;
    for (int y = int(y0) - 40; y <= int(y0) + 40; ++y)
        for (int x = int(x0) - 40; x <= int(x0) + 40; ++x)
            if (x >= 0 && y >= 0 && x < sPage.width && y < sPage.height && std::abs(sPage.Grey(x, y) - sky) > 100)
                sx += x, sy += y, ++n;
    ASSERT_GT(n, 10);
    EXPECT_NEAR(sx / n, x0, 2.0);
    EXPECT_NEAR(sy / n, y0, 2.0);

    // Filling: the whole page.
    Prefs().mPrintKeepProportions = false;
    document->PrintOnePanelChart(true);
    EXPECT_NEAR(SkyBottom(10), 3507, 2);
    // With a legend of 300 the sky stops 300 pixels higher.
    Prefs().mPrintLegend = true;
    GetDocumentPrintServices().setLegendPrinted = [](TScene&, bool) { return true; };
    GetDocumentPrintServices().measureLegendHeight = [](TScene&) -> int16_t { return 300; };
    document->PrintOnePanelChart(true);
    EXPECT_NEAR(SkyBottom(10), 3207, 2);
    // Shift fills the page once, and the setting comes back.
    Prefs().mPrintLegend = false;
    Prefs().mPrintKeepProportions = true;
    sKeys[VK_SHIFT] = int16_t(0x8000);
    document->PrintOnePanelChart(true);
    EXPECT_NEAR(SkyBottom(10), 3507, 2);
    EXPECT_TRUE(Prefs().mPrintKeepProportions);
    sCancelPrintDialog = true;
    document->PrintOnePanelChart(true);
    EXPECT_TRUE(Prefs().mPrintKeepProportions);
}

TEST_F(PrintDocumentTest, ThePlanispherePutsTheZenithAtTheSkyAreasCentre)
{
    Prefs().mPrintAllSky = true;
    Gaze(DirectionOf(200, -40), 20 * kDegree);
    // The zenith's place as the page's projector has it, read while a layer prints.
    FPoint zenith{};
    bool projected = false;
    double width = 0.0, height = 0.0;
    QuadLayer::onDraw = [&](TScene& scene) {
        if (!scene.IsPrinting())
            return;
        projected = scene.GetProjector().SkyToWindowF(1, TCartesian(0.0, 0.0, 1.0), zenith);
        scene.GetProjector().GetFieldOfView(width, height, false);
    };
    document->PrintOnePanelChart(true);
    QuadLayer::onDraw = nullptr;
    ASSERT_EQ(sPage.pages, 1);
    ASSERT_TRUE(projected);
    EXPECT_NEAR(zenith.h, 1240.0, 2.0);
    EXPECT_NEAR(zenith.v, 930.0, 2.0);
    // 192 degrees as far as the projection reaches, far more than the window's 20.
    EXPECT_GT(width, 90 * kDegree);
}

TEST_F(PrintDocumentTest, AfterThePrintTheWindowIsAsBefore)
{
    Prefs().mPrintAllSky = true;
    Gaze(DirectionOf(30, 20), 50 * kDegree);
    int16_t w = 0, h = 0;
    Scene().GetFrameSize(w, h);
    int32_t left = 0, top = 0;
    Scene().GetFrameLocation(left, top);
    double fw = 0, fh = 0;
    Projector().GetFieldOfView(fw, fh, true);
    const double latitude = Projector().GetLatitude(), longitude = Projector().GetLongitude();
    const std::string state = State();
    LView* super = Scene().GetSuperView();
    document->GetSituation().GetCurrentTime().SetFlowMode(3);

    document->PrintOnePanelChart(true);

    ASSERT_EQ(sPage.pages, 1);
    int16_t w2 = 0, h2 = 0;
    Scene().GetFrameSize(w2, h2);
    EXPECT_EQ(w2, w);
    EXPECT_EQ(h2, h);
    int32_t left2 = 0, top2 = 0;
    Scene().GetFrameLocation(left2, top2);
    EXPECT_EQ(left2, left);
    EXPECT_EQ(top2, top);
    EXPECT_EQ(Scene().GetSuperView(), super);
    SPoint32 image{};
    Scene().GetImageSize(image);
    EXPECT_EQ(image.h, w);
    EXPECT_EQ(image.v, h);
    double fw2 = 0, fh2 = 0;
    Projector().GetFieldOfView(fw2, fh2, true);
    EXPECT_NEAR(fw2, fw, 1e-9);
    EXPECT_NEAR(fh2, fh, 1e-9);
    EXPECT_NEAR(Projector().GetLatitude(), latitude, 1e-9);
    EXPECT_NEAR(Projector().GetLongitude(), longitude, 1e-9);
    EXPECT_EQ(State(), state);
    EXPECT_FALSE(Scene().HasPrintingMark());
    EXPECT_DOUBLE_EQ(Scene().GetPrintScale(), 1.0);
    EXPECT_NE(Scene().GetOwnHWND(), nullptr);
    // Time stood still and horizon editing ended for the print; the indicators went around it.
    const std::vector<std::string> expected = {"save indicators", "edit off", "reload indicators"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(document->GetSituation().GetCurrentTime().GetFlowMode(), 3);
}

TEST_F(PrintDocumentTest, WhiteSkyLeavesTheTimeAndAFailingPrintJobStillRestores)
{
    document->GetSituation().GetOptions().SetWhiteSky(true);
    document->PrintOnePanelChart(true);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "edit off"), 0);
    document->GetSituation().GetOptions().SetWhiteSky(false);

    // A page the printer refuses: the print job ends early and everything comes back.
    const std::string state = State();
    ASSERT_NE(gPrintDialogRecord, nullptr);
    win32::SetPrinterPageLimit(gPrintDialogRecord->hDC, 0);
    document->PrintOnePanelChart(false);
    win32::SetPrinterPageLimit(gPrintDialogRecord->hDC, -1);
    EXPECT_EQ(State(), state);
    EXPECT_FALSE(Scene().HasPrintingMark());
    int16_t w = 0, h = 0;
    Scene().GetFrameSize(w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);

    // A window of no size prints nothing.
    const int pages = sPage.pages;
    Scene().SetFrameSize(0, 600, false);
    document->PrintOnePanelChart(false);
    EXPECT_EQ(sPage.pages, pages);
    Scene().GetFrameSize(w, h);
    EXPECT_EQ(w, 0);
}

TEST_F(PrintDocumentTest, TheKEditionShowsNoDialogAndForcesFourSettings)
{
    apptest::sEditionLetter = 'k';
    TPreferences& prefs = Prefs();
    prefs.mPrintAllSky = false;
    prefs.mPrintKeepProportions = false;
    prefs.mPrintLegend = false;
    prefs.mPrintOptionsFromFile = true;
    prefs.mPrintOnePanel = false;
    DialogScript script;
    GetDocumentPrintServices().dialogStep = std::ref(script);
    EXPECT_TRUE(document->AskPrintOptions());
    apptest::sEditionLetter = 0;
    EXPECT_EQ(script.steps, 0);
    EXPECT_TRUE(prefs.mPrintAllSky && prefs.mPrintKeepProportions && prefs.mPrintLegend);
    EXPECT_FALSE(prefs.mPrintOptionsFromFile);
    EXPECT_FALSE(prefs.mPrintOnePanel);
    EXPECT_EQ(saves, 0);
    GetDocumentPrintServices().dialogStep = nullptr;
}

// ---- The three-panel finder chart ----

TEST(PrintChartPage, TheAreaTheLegendStripAndThePanels)
{
    // A4 at 300 dpi without a legend: the area 2280 x 3228, panels 1140 x 1614 and 1140 x 3228.
    ChartPage page = LayOutChartPage(2480, 3508, 0, 0);
    EXPECT_EQ(page.areaWidth, 2280);
    EXPECT_EQ(page.areaHeight, 3228);
    EXPECT_EQ(page.skyHeight, 3228);
    EXPECT_EQ(page.panels[0], (ChartRect{100, 180, 1140, 1614}));
    EXPECT_EQ(page.panels[1], (ChartRect{100, 1794, 1140, 1614}));
    EXPECT_EQ(page.panels[2], (ChartRect{1240, 180, 1140, 3228}));
    EXPECT_EQ(page.legend[0], ChartRect{});
    EXPECT_EQ(page.captions[1], (ChartRect{110, 1804, 0, 0}));
    EXPECT_EQ(page.captions[2], (ChartRect{1250, 190, 0, 0}));
    // An area of 901 x 601: half sizes truncated.
    page = LayOutChartPage(1101, 881, 0, 0);
    EXPECT_EQ(page.panels[0], (ChartRect{100, 180, 450, 300}));
    EXPECT_EQ(page.panels[1], (ChartRect{100, 480, 450, 300}));
    EXPECT_EQ(page.panels[2], (ChartRect{550, 180, 450, 601}));
    // An area of 4600 x 6320 with a legend view of 1200 x 600.
    page = LayOutChartPage(4800, 6600, 1200, 600);
    EXPECT_EQ(page.legend[0], (ChartRect{110, 5900, 1700, 600}));
    EXPECT_EQ(page.legend[1], (ChartRect{1800, 5900, 1700, 600}));
    EXPECT_EQ(page.legend[2], (ChartRect{3500, 5900, 1200, 600}));
    EXPECT_EQ(page.skyHeight, 5720);
    EXPECT_EQ(page.panels[2].height, 5720);
    // A legend higher than the page leaves no sky rather than a negative size.
    page = LayOutChartPage(2480, 3508, 600, 5000);
    EXPECT_EQ(page.panels[2].height, 0);

    // Texts: size times the page factor, captions ((s - 2) x n, s + extra), at least 1 wide.
    EXPECT_EQ(ScaledTextSize(12, 4.8), 57);
    EXPECT_EQ(ScaledTextSize(12, std::nan("")), 0);
    EXPECT_EQ(ChartCaptionSize(57, 20, 10).width, 1100);
    EXPECT_EQ(ChartCaptionSize(57, 20, 10).height, 67);
    EXPECT_EQ(ChartCaptionSize(50, 10, 1).width, 480);
    EXPECT_EQ(ChartCaptionSize(50, 10, 1).height, 51);
    EXPECT_EQ(ChartCaptionSize(2, 10, 1).width, 1);
    EXPECT_EQ(ChartCaptionSize(1, 10, 1).width, 1);
    EXPECT_EQ(ChartCaptionSize(30000, 255, 1).width, 32767);
    // The legend view laid out at 300 dpi.
    EXPECT_EQ(ScaleFrom300Dpi(250, 360), 300);
    EXPECT_EQ(ScaleFrom300Dpi(97, 360), 116);
    EXPECT_EQ(ScaleFrom300Dpi(300, 55), 54);
    EXPECT_EQ(ScaleFrom300Dpi(600, 300), 600);
    EXPECT_EQ(ChartFieldCaption(std::numbers::pi / 3), "FOV: 60.00");
    EXPECT_EQ(ChartFieldCaption(0.02618), "FOV: 1.50");
    EXPECT_EQ(ChartFieldCaption(0.0), "FOV: 0.00");
}

namespace {

// The chart's page as the routine built it, read just before it prints.
struct ChartPanes {
    std::string captions[3];
    // Each caption's text pane against its placeholder (width and height of both).
    int16_t captionText[3][2] = {};
    int16_t captionPlace[3][2] = {};
    double panelDeviceFactors[3] = {};
    std::string legendTexts[2];
    bool legendShown[3] = {};
    std::string title;
    int pages = 0;
};

std::string InfoText(LPrintout& printout, const char (&id)[5])
{
    auto* place = dynamic_cast<LPlaceHolder*>(printout.FindPaneByID(int32_t(FourCC(id))));
    if (place == nullptr || place->GetOccupant() == nullptr)
        return "(empty)";
    LPane* text = place->FindPaneByID(int32_t(FourCC("Info")));
    if (text == nullptr)
        return "(no text)";
    LStr255 value;
    text->GetText(value);
    return value.ToStdString();
}

void WatchChart(ChartPanes& panes)
{
    GetDocumentPrintServices().chartPageReady = [&panes](LPrintout& printout) {
        ++panes.pages;
        const char ids[3][5] = {"P1In", "P2In", "P3In"};
        const char panels[3][5] = {"NEye", "EyeP", "Fndr"};
        for (int i = 0; i < 3; ++i) {
            panes.captions[i] = InfoText(printout, ids[i]);
            if (LPane* place = printout.FindPaneByID(int32_t(FourCC(ids[i])))) {
                place->GetFrameSize(panes.captionPlace[i][0], panes.captionPlace[i][1]);
                if (LPane* text = place->FindPaneByID(int32_t(FourCC("Info"))))
                    text->GetFrameSize(panes.captionText[i][0], panes.captionText[i][1]);
            }
            auto* panel = dynamic_cast<LPlaceHolder*>(printout.FindPaneByID(int32_t(FourCC(panels[i]))));
            if (auto* scene = panel != nullptr ? dynamic_cast<TScene*>(panel->GetOccupant()) : nullptr)
                panes.panelDeviceFactors[i] = scene->GetPrintScale();
        }
        panes.legendTexts[0] = InfoText(printout, "Leg1");
        panes.legendTexts[1] = InfoText(printout, "Leg2");
        const char legends[3][5] = {"Leg1", "Leg2", "Leg3"};
        for (int i = 0; i < 3; ++i) {
            auto* place = dynamic_cast<LPlaceHolder*>(printout.FindPaneByID(int32_t(FourCC(legends[i]))));
            panes.legendShown[i] = place != nullptr && place->GetOccupant() != nullptr;
        }
        panes.title = InfoText(printout, "NoCt");
    };
}

bool Dark(const PageImage& page, int x, int y) { return page.Grey(x, y) < 128; }

// The share of a's dark pixels in the rectangle that b has dark within 2 pixels of their mirror
// image about the vertical line at (left + right) / 2.
double MirroredShare(const PageImage& a, const PageImage& b, int left, int top, int right, int bottom)
{
    double dark = 0, matched = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            if (!Dark(a, x, y))
                continue;
            ++dark;
            const int mirror = left + right - 1 - x;
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx)
                    found = Dark(b, mirror + dx, y + dy);
            matched += found ? 1 : 0;
        }
    return dark > 0 ? matched / dark : 0.0;
}

} // namespace

TEST_F(PrintDocumentTest, TheChartOnAnA4PageAt300DpiHasThreeSkyPanelsWithTheirCaptions)
{
    TPreferences& prefs = Prefs();
    prefs.mPrintOnePanel = false;
    prefs.mPrintFieldSize1 = 1.5707963267948966;
    prefs.mPrintFieldSize2 = 0.026179938779914945;
    prefs.mPrintFieldSize3 = 0.17453292519943295;
    Gaze(DirectionOf(101.28716, -16.71612), 40 * kDegree);
    ChartPanes panes;
    WatchChart(panes);
    const size_t scenes = TScene::GetSceneList().size();

    document->PrintThreePanelChart(true);

    ASSERT_EQ(sPage.pages, 1);
    ASSERT_EQ(sPage.width, 2480);
    ASSERT_EQ(sPage.height, 3508);
    EXPECT_EQ(panes.captions[0], "FOV: 90.00");
    EXPECT_EQ(panes.captions[1], "FOV: 1.50");
    EXPECT_EQ(panes.captions[2], "FOV: 10.00");
    EXPECT_EQ(panes.title, "Finder chart");
    EXPECT_FALSE(panes.legendShown[0] || panes.legendShown[1] || panes.legendShown[2]);
    // Every panel at the printer's 300 / 72 device pixels per point, and each caption's text as
    // large as its box.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(panes.panelDeviceFactors[i], 300.0 / 72.0, 1e-9) << i;
        EXPECT_GT(panes.captionPlace[i][1], 20) << i;
        EXPECT_EQ(panes.captionText[i][0], panes.captionPlace[i][0]) << i;
        EXPECT_EQ(panes.captionText[i][1], panes.captionPlace[i][1]) << i;
    }
    // The sky rectangles (100, 180, 1240, 1794), (100, 1794, 1240, 3408) and (1240, 180, 2380,
    // 3408), each framed on the paper, white around them.
    const auto dark = [](int x, int y) { return Dark(sPage, x, y); };
    for (const int y : {600, 2600}) {
        EXPECT_FALSE(dark(96, y)) << y;
        EXPECT_TRUE(dark(100, y)) << y;
        EXPECT_TRUE(dark(1239, y)) << y;
        EXPECT_TRUE(dark(1240, y)) << y;
        EXPECT_TRUE(dark(2379, y)) << y;
        EXPECT_FALSE(dark(2383, y)) << y;
    }
    for (const int x : {700, 1800}) {
        EXPECT_FALSE(dark(x, 176)) << x;
        EXPECT_TRUE(dark(x, 180)) << x;
        EXPECT_TRUE(dark(x, 3407)) << x;
        EXPECT_FALSE(dark(x, 3411)) << x;
    }
    EXPECT_TRUE(dark(700, 1793));
    EXPECT_TRUE(dark(700, 1794));
    // The title line in its box at (110, 110).
    int ink = 0;
    for (int y = 110; y < 152; ++y)
        for (int x = 110; x < 500; ++x)
            ink += dark(x, y) ? 1 : 0;
    EXPECT_GT(ink, 100);
    // The captions on the paper, 10 pixels inside each panel's corner.
    const int captionCorners[3][2] = {{110, 190}, {110, 1804}, {1250, 190}};
    for (int i = 0; i < 3; ++i) {
        const auto [x0, y0] = captionCorners[i];
        int captionInk = 0;
        for (int y = y0; y < y0 + panes.captionPlace[i][1]; ++y)
            for (int x = x0; x < x0 + panes.captionPlace[i][0]; ++x)
                captionInk += dark(x, y) ? 1 : 0;
        EXPECT_GT(captionInk, 400) << panes.captions[i];
    }
    // The three panels framed alike: the lines at the top of the naked eye's and the finder's
    // panels, and at the bottom of the eyepiece's and the finder's, equally thick.
    const auto line = [&](int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            n += dark(x, y) ? 1 : 0;
        return n;
    };
    EXPECT_GE(line(700, 176, 196), 3);
    EXPECT_EQ(line(1800, 176, 196), line(700, 176, 196));
    EXPECT_GE(line(700, 3392, 3412), 2);
    EXPECT_EQ(line(1800, 3392, 3412), line(700, 3392, 3412));
    EXPECT_EQ(sPage.Grey(50, 50), 255);
    EXPECT_EQ(sPage.Grey(2440, 3480), 255);
    // The print scenes are gone, and the document's scene is out of its printing state.
    EXPECT_EQ(TScene::GetSceneList().size(), scenes);
    EXPECT_FALSE(Scene().HasPrintingMark());
    EXPECT_NE(Scene().GetOwnHWND(), nullptr);
    GetDocumentPrintServices().chartPageReady = nullptr;
}

TEST_F(PrintDocumentTest, TheEyepiecePanelIsMirroredByItsFlag)
{
    Prefs().mPrintFieldSize2 = 1.5 * kDegree;
    // Sirius 0.3 degrees east of the centre, in the eyepiece panel (100, 1794, 1240, 3408); the
    // stars below its caption, inside its frame.
    Gaze(DirectionOf(101.28716 - 0.3, -16.71612), 40 * kDegree);
    const int left = 110, top = 1900, right = 1230, bottom = 3300;
    document->PrintThreePanelChart(true);
    ASSERT_EQ(sPage.pages, 1);
    const PageImage plain = sPage;
    document->SetPrintFlip(2, false, true);
    document->PrintThreePanelChart(true);
    ASSERT_EQ(sPage.pages, 2);
    // The stars are not where their mirror images are, and the flag puts them there.
    EXPECT_LT(MirroredShare(plain, plain, left, top, right, bottom), 0.5);
    EXPECT_GT(MirroredShare(plain, sPage, left, top, right, bottom), 0.95);
    EXPECT_GT(MirroredShare(sPage, plain, left, top, right, bottom), 0.95);
    // The other panels keep their orientation.
    int same = 0, dark = 0;
    for (int y = 300; y < 1780; ++y)
        for (int x = 110; x < 1230; ++x)
            if (Dark(plain, x, y)) {
                ++dark;
                same += Dark(sPage, x, y) ? 1 : 0;
            }
    ASSERT_GT(dark, 100);
    EXPECT_GT(double(same) / dark, 0.95);
}

TEST_F(PrintDocumentTest, WithTheLegendThePanelsEndHigherAndTheStripHoldsThreeBoxes)
{
    Prefs().mPrintLegend = true;
    ChartPanes panes;
    WatchChart(panes);
    document->PrintThreePanelChart(true);
    ASSERT_EQ(sPage.pages, 1);
    EXPECT_TRUE(panes.legendShown[0] && panes.legendShown[1] && panes.legendShown[2]);
    // The legend view of 600 x 300 at 300 dpi: the panels end 300 pixels higher, and the
    // naked eye's panel meets the eyepiece's at half of the rest.
    EXPECT_TRUE(Dark(sPage, 700, 3107));
    EXPECT_TRUE(Dark(sPage, 1800, 3107));
    EXPECT_FALSE(Dark(sPage, 700, 3111));
    EXPECT_FALSE(Dark(sPage, 700, 3407));
    EXPECT_TRUE(Dark(sPage, 700, 1643));
    EXPECT_TRUE(Dark(sPage, 700, 1644));
    // The view's description: the place, the centre in J2000 and in the local horizon; the
    // observer: the position, the date and the limiting magnitude.
    const std::string& view = panes.legendTexts[0];
    EXPECT_EQ(std::count(view.begin(), view.end(), '\n'), 2) << view;
    EXPECT_NE(view.find("RA "), std::string::npos) << view;
    EXPECT_NE(view.find("Az "), std::string::npos) << view;
    const std::string& observer = panes.legendTexts[1];
    EXPECT_EQ(observer.rfind("Longitude ", 0), 0u) << observer;
    EXPECT_NE(observer.find("Limiting magnitude "), std::string::npos) << observer;
    EXPECT_EQ(observer.find('@'), std::string::npos) << observer;
    GetDocumentPrintServices().chartPageReady = nullptr;
}

TEST_F(PrintDocumentTest, AfterTheChartAndAfterAFailureOnTheWayTheDocumentIsAsBefore)
{
    Gaze(DirectionOf(30, 20), 50 * kDegree);
    document->GetSituation().GetCurrentTime().SetFlowMode(3);
    const std::string state = State();
    const size_t scenes = TScene::GetSceneList().size();
    double fw = 0, fh = 0;
    Projector().GetFieldOfView(fw, fh, true);

    document->PrintThreePanelChart(true);
    ASSERT_EQ(sPage.pages, 1);
    EXPECT_EQ(State(), state);
    double fw2 = 0, fh2 = 0;
    Projector().GetFieldOfView(fw2, fh2, true);
    EXPECT_NEAR(fw2, fw, 1e-9);
    EXPECT_NEAR(fh2, fh, 1e-9);
    const std::vector<std::string> expected = {"save indicators", "edit off", "reload indicators"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(document->GetSituation().GetCurrentTime().GetFlowMode(), 3);

    // A printout without its eyepiece panel raises nilP, and everything comes back.
    GetDocumentPrintServices().chartPrintoutView = 2987;
    calls.clear();
    try {
        document->PrintThreePanelChart(false);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), err_NilPointer);
    }
    GetDocumentPrintServices().chartPrintoutView = 1073;
    EXPECT_EQ(sPage.pages, 1);
    EXPECT_EQ(State(), state);
    EXPECT_EQ(TScene::GetSceneList().size(), scenes);
    EXPECT_FALSE(Scene().HasPrintingMark());
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(document->GetSituation().GetCurrentTime().GetFlowMode(), 3);

    // A view of no size prints nothing and changes nothing.
    Scene().SetFrameSize(800, 0, false);
    document->PrintThreePanelChart(false);
    EXPECT_EQ(sPage.pages, 1);
    EXPECT_EQ(TScene::GetSceneList().size(), scenes);
}

TEST_F(PrintDocumentTest, WithoutAnyDialogTheChartGoesToAOnePagePdf)
{
    ASSERT_EQ(gPrintDialogRecord, nullptr);
    document->PrintThreePanelChart(false);
    EXPECT_EQ(sPrintDialogs, 0);
    EXPECT_EQ(sPage.pages, 1);
    ExpectOnePagePdf(DefaultPdf(""));
}
