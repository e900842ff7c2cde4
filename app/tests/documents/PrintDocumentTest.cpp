// Printing a document as the program installs it, over a real sky window with the built star
// file: the print options dialog (view 1074) and what it stores, the print commands and the one
// print record, the preparation for paper, the one-panel chart's pixels on the printer's page
// image (A4 at 300 dpi), the PDF written through the same path, and the window given back as
// it was.

#include "app/TProgramDocuments.h"
#include "app/TXApplication.h"
#include "app/documents/DocumentPrinting.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "astro/TFlowingTime.h"
#include "cmake/TestPaths.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "foundation/valuelist/TValuePair.h"
#include "framework/controls/LPopupButton.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/windows/LWindow.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/situation/ExportFolder.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TSkyWindow.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "stars/catalogue/THTHeader.h"
#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/TStarLH.h"
#include "foundation/streams/LDataStream.h"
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
        SetProductMaker(&apptest::MakeTestProduct);
        GetProduct(true);
        LoadFileTypeExtensions();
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

        mApplication = std::make_unique<TXApplication>();
        mApplication->SetStartingUp(false);
        mApplication->SetSpareMemorySource([] { return int64_t(100'000'000); });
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
    const std::string name = document->GetDocumentName().empty() ? "Print" : document->GetDocumentName();
    const fs::path pdf = fs::path(folder.Root()) / (name + ".pdf");
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    // One page, the dark sky area in its upper part.
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t pages = info.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info;
    EXPECT_EQ(std::atoi(info.c_str() + pages + 6), 1) << info;
    // A second print does not overwrite the first.
    document->PrintOnePanelChart(false);
    EXPECT_TRUE(fs::exists(fs::path(folder.Root()) / (name + " 2.pdf")));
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
