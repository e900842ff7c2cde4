// The printout: its record, its page range and panels, copies, a failing printer, the print
// port's rectangle and the printing flag, printed into PDF files through the print hook.
#include "framework/windows/LPrintout.h"

#include "foundation/streams/LDataStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/windows/WindowEnvironment.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string sPdfPath;

bool AnswerPdf(const win32::PrintDialogRequest&, win32::PrintDialogAnswer& out)
{
    out.pdfPath = sPdfPath;
    out.paperWidthMillimetres = 30; // small pages keep the files small
    out.paperHeightMillimetres = 20;
    return true;
}

// The page count pdfinfo reads from a PDF file, or -1.
int PdfPages(const fs::path& pdf)
{
    const fs::path info = pdf.string() + ".txt";
    const std::string command = "pdfinfo '" + pdf.string() + "' > '" + info.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return -1;
    std::ifstream in(info);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t at = s.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(s.c_str() + at + 6);
}

struct Printed {
    uint32_t across;
    uint32_t down;
    bool operator==(const Printed&) const = default;
};

// A sub-pane of the given panel counts that records the panels printed through it, and whether
// the printing flag and the current printout were set meanwhile.
class PanelPane : public LPane {
public:
    PanelPane(uint32_t across, uint32_t down) : mAcross(across), mDown(down)
    {
        SetVisibleState(TriState::On);
    }
    void CountPanels(uint32_t& outAcross, uint32_t& outDown) const override
    {
        outAcross = mAcross;
        outDown = mDown;
    }
    void PrintPanel(uint32_t across, uint32_t down, RgnHandle) override
    {
        printed.push_back({across, down});
        flagSeen = flagSeen && LPrintout::IsPrintingInProgress() &&
                   GetWindowEnvironment().IsPrinting() && LPrintout::GetCurrentPrintout() != nullptr;
        if (throwAt != 0 && printed.size() == throwAt)
            ThrowError(err_AssertFailed);
    }
    std::vector<Printed> printed;
    bool flagSeen = true;
    size_t throwAt = 0;

private:
    uint32_t mAcross;
    uint32_t mDown;
};

class PrintoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() /
                  ("nc-printout-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        sPdfPath = (mFolder / "job.pdf").string();
        win32::SetPrintDialogHook(AnswerPdf);
        mRecord.lStructSize = sizeof(PRINTDLGA);
        mRecord.Flags = PD_RETURNDC;
        ASSERT_TRUE(PrintDlgA(&mRecord));
        mRecord.Flags = 0;
        mRecord.nCopies = 1;
        // The printer's DC is the drawing port's, over a port of its own.
        mPort.portRect = Rect{0, 0, 32, 32};
        TCorvaneGDI::Instance().SetQuickTimePort(&mPort);
        TCorvaneGDI::Instance().SetPort(nullptr, mRecord.hDC);
    }
    void TearDown() override
    {
        TCorvaneGDI::Instance().SetPort(nullptr, nullptr);
        TCorvaneGDI::Instance().SetQuickTimePort(nullptr);
        if (mPort.clipRgn != nullptr) // made by the first clip set on the port
            DisposeRgn(mPort.clipRgn);
        DeleteDC(mRecord.hDC);
        win32::SetPrintDialogHook(nullptr);
        fs::remove_all(mFolder);
    }
    fs::path mFolder;
    PRINTDLGA mRecord{};
    DOCINFOA mInfo{sizeof(DOCINFOA), "printout", nullptr, nullptr, 0};
    GrafPort mPort;
};

} // namespace

TEST_F(PrintoutTest, PagesRangesAndCopiesPrintTheirPanels)
{
    const Printed p11{1, 1}, p21{2, 1}, p12{1, 2}, p22{2, 2}, p13{1, 3}, p23{2, 3};
    const struct {
        const char* name;
        uint32_t across, down;
        bool pageNumbers;
        WORD from, to, copies;
        std::vector<Printed> expected;
    } cases[] = {
        {"all of 2 x 3", 2, 3, false, 0, 0, 1, {p11, p21, p12, p22, p13, p23}},
        {"pages 5 to 9", 2, 3, true, 5, 9, 1, {p13, p23}},
        {"from page 0", 2, 3, true, 0, 2, 1, {p11, p21}},
        {"two copies", 1, 2, false, 0, 0, 2, {p11, p12, p11, p12}},
        {"no copies", 2, 3, false, 0, 0, 0, {}},
        {"one panel whatever the range", 1, 1, true, 3, 9, 1, {p11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mRecord.Flags = c.pageNumbers ? PD_PAGENUMS : 0;
        mRecord.nFromPage = c.from;
        mRecord.nToPage = c.to;
        mRecord.nCopies = c.copies;
        LPrintout printout(&mRecord, &mInfo, nullptr);
        auto* pane = new PanelPane(c.across, c.down);
        pane->PutInside(&printout);
        printout.DoPrintJob();
        EXPECT_EQ(pane->printed, c.expected);
        EXPECT_TRUE(pane->flagSeen);
        EXPECT_EQ(win32::PrinterPagesEnded(mRecord.hDC), int(c.expected.size()));
        EXPECT_FALSE(LPrintout::IsPrintingInProgress());
        EXPECT_FALSE(GetWindowEnvironment().IsPrinting());
        // Every job, the empty one too, is a document of its own.
        EXPECT_TRUE(fs::exists(sPdfPath));
        if (!c.expected.empty()) {
            EXPECT_EQ(PdfPages(sPdfPath), int(c.expected.size()));
        }
        fs::remove(sPdfPath);
    }
    EXPECT_EQ(LPrintout::GetCurrentPrintout(), nullptr);
}

TEST_F(PrintoutTest, PagesRunAcrossOrDownFirst)
{
    LPrintout printout(&mRecord, &mInfo, nullptr);
    (new PanelPane(3, 2))->PutInside(&printout);
    PanelSpec first, last;
    uint16_t copies = 0;
    printout.GetPageRange(first, last, copies);
    EXPECT_EQ(last, (PanelSpec{3, 2, 6}));
    const struct {
        uint32_t page;
        bool downFirst;
        PanelSpec panel;
    } cases[] = {{4, false, {1, 2, 4}}, {4, true, {2, 2, 4}}, {1, true, {1, 1, 1}},
                 {3, false, {3, 1, 3}}, {3, true, {2, 1, 3}}, {6, true, {3, 2, 6}}};
    for (const auto& c : cases) {
        printout.SetAttributes(c.downFirst ? PrintAttr_DownFirst : 0);
        PanelSpec panel;
        printout.PanelFromPage(c.page, panel);
        EXPECT_EQ(panel, c.panel) << "page " << c.page << (c.downFirst ? " down first" : "");
    }
}

TEST_F(PrintoutTest, AFailingPrinterOrDrawingEndsTheJobEarlyWithAValidDocument)
{
    mRecord.nCopies = 2;
    {
        LPrintout printout(&mRecord, &mInfo, nullptr);
        auto* pane = new PanelPane(2, 3);
        pane->PutInside(&printout);
        win32::SetPrinterPageLimit(mRecord.hDC, 2);
        printout.DoPrintJob();
        // The third EndPage failed: nothing more was printed, the document was still ended.
        EXPECT_EQ(pane->printed.size(), 3u);
        EXPECT_EQ(PdfPages(sPdfPath), 2);
        EXPECT_FALSE(LPrintout::IsPrintingInProgress());
    }
    win32::SetPrinterPageLimit(mRecord.hDC, -1);
    fs::remove(sPdfPath);
    LPrintout printout(&mRecord, &mInfo, nullptr);
    auto* pane = new PanelPane(2, 1);
    pane->throwAt = 2;
    pane->PutInside(&printout);
    printout.DoPrintJob();
    EXPECT_EQ(pane->printed.size(), 2u);
    EXPECT_EQ(PdfPages(sPdfPath), 1);
}

TEST_F(PrintoutTest, ThePrintPortGetsItsRectangleBack)
{
    const Rect before = mPort.portRect;
    {
        mRecord.nCopies = 2;
        LPrintout printout(&mRecord, &mInfo, nullptr);
        (new PanelPane(1, 1))->PutInside(&printout);
        EXPECT_EQ(printout.GetPrintPort(), nullptr);
        printout.DoPrintJob();
        EXPECT_EQ(printout.GetPrintPort(), &mPort);
        EXPECT_EQ(printout.GetDrawingPort(), &TCorvaneGDI::Instance());
        // Widened for the job, wide enough for any panel.
        EXPECT_EQ(mPort.portRect.right - mPort.portRect.left, 20000);
    }
    EXPECT_EQ(mPort.portRect.top, before.top);
    EXPECT_EQ(mPort.portRect.left, before.left);
    EXPECT_EQ(mPort.portRect.bottom, before.bottom);
    EXPECT_EQ(mPort.portRect.right, before.right);
}

TEST_F(PrintoutTest, ItsFrameIsThePrintableAreaAndItAnswersTheRecordsWindowAndDC)
{
    LPrintout printout(&mRecord, &mInfo, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(LPrintout::GetCurrentPrintout(), &printout);
    int16_t width = 0, height = 0;
    printout.GetFrameSize(width, height);
    EXPECT_EQ(width, GetDeviceCaps(mRecord.hDC, HORZRES));
    EXPECT_EQ(height, GetDeviceCaps(mRecord.hDC, VERTRES));
    SPoint32 image;
    printout.GetImageSize(image);
    EXPECT_EQ(image.h, width);
    EXPECT_EQ(image.v, height);
    EXPECT_EQ(printout.AcquireDC(), mRecord.hDC);
    EXPECT_EQ(printout.GetHWND(), mRecord.hwndOwner);
    EXPECT_EQ(printout.GetPrintedWindow(), reinterpret_cast<HWND>(0x1234));
    // Black on white until told otherwise.
    const RGBColor red{65535, 0, 0};
    printout.ApplyColours();
    RGBColor colour{};
    TCorvaneGDI::Instance().GetForeColour(colour);
    EXPECT_EQ(colour.red, 0);
    printout.SetColours(&red, nullptr);
    printout.ApplyColours();
    TCorvaneGDI::Instance().GetForeColour(colour);
    EXPECT_EQ(colour.red, 65535);
}

TEST(PrintoutRecord, ReadsItsFourteenBytes)
{
    // Frame 300 x 200, active, disabled, user value 77, pages down first.
    unsigned char bytes[] = {0x01, 0x2C, 0x00, 0xC8, 1, 0, 0, 0, 0, 77, 0x80, 0, 0, 0};
    LDataStream stream(bytes, int32_t(sizeof bytes));
    LPrintout printout(&stream);
    int16_t width = 0, height = 0;
    printout.GetFrameSize(width, height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    EXPECT_TRUE(printout.IsActive());
    EXPECT_FALSE(printout.IsEnabled());
    EXPECT_TRUE(printout.IsVisible());
    EXPECT_EQ(printout.GetUserValue(), 77);
    EXPECT_TRUE(printout.HasAttribute(PrintAttr_DownFirst));
    EXPECT_EQ(printout.GetPrintRecord(), nullptr);
    EXPECT_EQ(printout.AcquireDC(), nullptr);
    EXPECT_EQ(printout.GetHWND(), nullptr);
    EXPECT_EQ(LView::GetDefaultView(), &printout);
    EXPECT_EQ(LPrintout::GetCurrentPrintout(), &printout);
}

TEST(PrintoutRecord, AMissingViewResourceRaises)
{
    PRINTDLGA record{};
    EXPECT_THROW(LPrintout::CreatePrintout(-4321, &record, nullptr, nullptr), LException);
    EXPECT_EQ(LPrintout::GetCurrentPrintout(), nullptr);
}
