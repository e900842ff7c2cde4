// The print dialog through its hook, printer device contexts, and the PDF files they write
// (read back with poppler's pdfinfo and pdftoppm).
#include "platform/win32/WinDialogs.h"
#include "platform/win32/WinPrint.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

win32::PrintDialogAnswer sAnswer;
win32::PrintDialogRequest sAsked{};

bool AnswerPrint(const win32::PrintDialogRequest& request, win32::PrintDialogAnswer& out)
{
    sAsked = request;
    out = sAnswer;
    return true;
}
bool AnswerCancel(const win32::PrintDialogRequest&, win32::PrintDialogAnswer&) { return false; }

// The output of a command (poppler's tools), or empty.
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

int PdfPages(const fs::path& pdf)
{
    const std::string info = RunCommand("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = fs::temp_directory_path() /
                  ("nc-print-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        sAnswer = win32::PrintDialogAnswer{};
        sAnswer.pdfPath = (mFolder / "out.pdf").string();
        win32::SetPrintDialogHook(AnswerPrint);
    }
    void TearDown() override
    {
        if (mRecord.hDC != nullptr)
            DeleteDC(mRecord.hDC);
        win32::SetPrintDialogHook(nullptr);
        fs::remove_all(mFolder);
    }
    // The dialog answered with paper of that size; the record's DC is the printer's.
    HDC Printer(double widthMm, double heightMm)
    {
        sAnswer.paperWidthMillimetres = widthMm;
        sAnswer.paperHeightMillimetres = heightMm;
        mRecord = PRINTDLGA{};
        mRecord.lStructSize = sizeof(PRINTDLGA);
        mRecord.Flags = PD_RETURNDC;
        mRecord.nCopies = 1;
        EXPECT_TRUE(PrintDlgA(&mRecord));
        return mRecord.hDC;
    }
    fs::path mFolder;
    PRINTDLGA mRecord{};
};

} // namespace

TEST_F(PrintingTest, AnA4PageAt300DpiHasItsSizeInPixels)
{
    HDC dc = Printer(210, 297);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
    // The printable area lies inside the sheet.
    const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    EXPECT_LE(GetDeviceCaps(dc, PHYSICALOFFSETX) + width, 2480);
    EXPECT_LE(GetDeviceCaps(dc, PHYSICALOFFSETY) + height, 3508);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
}

TEST(PrinterResolution, LargePaperTakesALowerResolution)
{
    const struct {
        double width, height;
        int dpi;
    } cases[] = {{210, 297, 300}, {420, 594, 300}, {594, 841, 150}, {841, 1189, 150}, {2000, 3000, 75}};
    for (const auto& c : cases)
        EXPECT_EQ(win32::PrinterResolutionFor(c.width, c.height), c.dpi) << c.width << " x " << c.height;
}

TEST_F(PrintingTest, TheDialogAnswersTheRangeCopiesOrCancel)
{
    sAnswer.pageRange = true;
    sAnswer.fromPage = 2;
    sAnswer.toPage = 5;
    sAnswer.copies = 3;
    PRINTDLGA record{};
    record.lStructSize = kPrintDlg32Size;
    record.Flags = PD_NOSELECTION;
    record.nCopies = 1;
    record.nMinPage = 1;
    record.nMaxPage = 9;
    ASSERT_TRUE(PrintDlgA(&record));
    EXPECT_EQ(sAsked.maxPage, 9);
    EXPECT_EQ(record.Flags & PD_PAGENUMS, PD_PAGENUMS);
    EXPECT_EQ(record.nFromPage, 2);
    EXPECT_EQ(record.nToPage, 5);
    EXPECT_EQ(record.nCopies, 3);
    EXPECT_EQ(record.hDC, nullptr); // no PD_RETURNDC

    win32::SetPrintDialogHook(AnswerCancel);
    EXPECT_FALSE(PrintDlgA(&record));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    win32::SetPrintDialogHook(nullptr); // headless without a hook: cancel
    EXPECT_FALSE(PrintDlgA(&record));
    record.lStructSize = 12;
    EXPECT_FALSE(PrintDlgA(&record));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST_F(PrintingTest, APrintedRectangleLandsAtItsPlaceInThePdf)
{
    HDC dc = Printer(50, 40); // 591 x 472 pixels at 300 dpi
    ASSERT_NE(dc, nullptr);
    DOCINFOA info{sizeof(DOCINFOA), "Orion", nullptr, nullptr, 0};
    EXPECT_GT(StartDocA(dc, &info), 0);
    EXPECT_EQ(StartDocA(dc, &info), SP_ERROR); // one job at a time
    EXPECT_GT(StartPage(dc), 0);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const RECT box{100, 80, 300, 200};
    FillRect(dc, &box, black);
    DeleteObject(black);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    const fs::path pdf = mFolder / "out.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);

    RunCommand("pdftoppm -r 300 -png -singlefile '" + pdf.string() + "' '" + (mFolder / "page").string() + "'");
    QImage page((mFolder / "page.png").string().c_str());
    ASSERT_FALSE(page.isNull());
    EXPECT_NEAR(page.width(), GetDeviceCaps(dc, PHYSICALWIDTH), 2);
    const int offsetX = GetDeviceCaps(dc, PHYSICALOFFSETX), offsetY = GetDeviceCaps(dc, PHYSICALOFFSETY);
    auto dark = [&](int x, int y) { return qGray(page.pixel(x + offsetX, y + offsetY)) < 128; };
    // The rectangle's edges within 2 pixels, its inside dark and its outside white.
    EXPECT_TRUE(dark(102, 82));
    EXPECT_TRUE(dark(297, 197));
    EXPECT_TRUE(dark(200, 140));
    EXPECT_FALSE(dark(97, 140));
    EXPECT_FALSE(dark(303, 140));
    EXPECT_FALSE(dark(200, 77));
    EXPECT_FALSE(dark(200, 203));
}

TEST_F(PrintingTest, AFailingEndPageStillLeavesAValidDocument)
{
    HDC dc = Printer(40, 30);
    ASSERT_NE(dc, nullptr);
    win32::SetPrinterPageLimit(dc, 1);
    DOCINFOA info{sizeof(DOCINFOA), "limit", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR); // no page is open any more
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_EQ(win32::PrinterPagesEnded(dc), 1);
    EXPECT_EQ(PdfPages(mFolder / "out.pdf"), 1);
}

TEST_F(PrintingTest, AnAbortedJobLeavesNoFileAndTheOutputNameIsTheDocumentsChoice)
{
    HDC dc = Printer(40, 30);
    ASSERT_NE(dc, nullptr);
    const std::string other = (mFolder / "chosen.pdf").string();
    DOCINFOA info{sizeof(DOCINFOA), "abort", other.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(AbortDoc(dc), 0);
    EXPECT_FALSE(fs::exists(other));
    EXPECT_EQ(AbortDoc(dc), SP_ERROR);
    // A second job on the same DC writes where the document says.
    ASSERT_GT(StartDocA(dc, &info), 0);
    EXPECT_GT(StartPage(dc), 0);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_EQ(PdfPages(other), 1);
    EXPECT_FALSE(fs::exists(mFolder / "out.pdf"));
}

TEST_F(PrintingTest, PageCallsOutsideAJobFailAndTheDCGoesWithDeleteDC)
{
    HDC dc = Printer(40, 30);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(StartDocA(screen, nullptr), SP_ERROR);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    ReleaseDC(nullptr, screen);
    EXPECT_TRUE(DeleteDC(dc));
    mRecord.hDC = nullptr;
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 0);
}

namespace {
int sHookedPages = 0;
QImage sHookedPage;
void KeepPage(HDC, const uint32_t* pixels, int width, int height, int rowPixels)
{
    ++sHookedPages;
    sHookedPage = QImage(reinterpret_cast<const uchar*>(pixels), width, height, rowPixels * 4,
                         QImage::Format_RGB32).copy();
}
} // namespace

TEST_F(PrintingTest, TheDefaultDestinationIsTheDefaultFileWithoutADialogAndTheHookSeesEachPage)
{
    win32::SetPrintDialogHook(AnswerCancel); // never asked
    PRINTDLGA record{};
    record.lStructSize = sizeof(PRINTDLGA);
    record.Flags = PD_RETURNDC | PD_RETURNDEFAULT;
    record.nCopies = 1;
    // Without a default file there is no destination: never a printer the user did not choose.
    win32::SetDefaultPrintFile("");
    EXPECT_FALSE(PrintDlgA(&record));
    EXPECT_EQ(CommDlgExtendedError(), PDERR_NODEFAULTPRN);
    EXPECT_EQ(record.hDC, nullptr);

    const fs::path pdf = mFolder / "Default.pdf";
    win32::SetDefaultPrintFile(pdf.string());
    ASSERT_TRUE(PrintDlgA(&record));
    mRecord = record; // deleted at the end
    HDC dc = record.hDC;
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2480); // A4 at 300 dpi
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 3508);
    win32::SetPrinterPageHook(KeepPage);
    sHookedPages = 0;
    DOCINFOA info{sizeof(DOCINFOA), "Default", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    const RECT box{10, 20, 40, 60};
    FillRect(dc, &box, black);
    DeleteObject(black);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    win32::SetPrinterPageHook(nullptr);
    win32::SetDefaultPrintFile("");
    EXPECT_EQ(sHookedPages, 1);
    ASSERT_EQ(sHookedPage.width(), GetDeviceCaps(dc, HORZRES));
    EXPECT_EQ(sHookedPage.height(), GetDeviceCaps(dc, VERTRES));
    EXPECT_EQ(qGray(sHookedPage.pixel(20, 30)), 0);
    EXPECT_EQ(qGray(sHookedPage.pixel(45, 30)), 255);
    EXPECT_EQ(PdfPages(pdf), 1);
}
