// The print dialog over Qt's own, and printer device contexts over QPrinter: the layer's GDI
// draws each page into an image of the printable area, which EndPage paints onto the printer's
// page. PDF files and CUPS printers both come through QPrinter.
#include "platform/win32/WinPrint.h"

#include "platform/win32/WinDialogs.h"
#include "platform/win32/WinText.h"
#include "platform/win32/ui/GdiSurface.h"
#include "platform/win32/ui/PrinterDC.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/WindowImpl.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

namespace {

constexpr int kMaxPageSide = 32767;
constexpr uint64_t kMaxPageBytes = uint64_t(256) * 1024 * 1024;

struct PrinterJob {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<win32::GdiSurface> page;
    HDC dc = nullptr;
    int dpi = 300;
    QRect paper;     // the whole sheet in device pixels
    QRect printable; // the printable area, relative to the sheet's top-left corner
    QPageLayout layout;
    std::unique_ptr<QPainter> painter;
    bool inDocument = false;
    bool inPage = false;
    int pagesEnded = 0;
    int pageLimit = -1;
    QString writing; // the PDF file the running job writes
};

std::map<HDC, std::unique_ptr<PrinterJob>>& Jobs()
{
    static std::map<HDC, std::unique_ptr<PrinterJob>> jobs;
    return jobs;
}

PrinterJob* FindJob(HDC dc)
{
    auto found = Jobs().find(dc);
    return found == Jobs().end() ? nullptr : found->second.get();
}

std::atomic<win32::PrintDialogHook> sHook{nullptr};
std::atomic<win32::PrinterPageHook> sPageHook{nullptr};
std::string sDefaultPrintFile;
int sNextJobNumber = 1;

int PixelsFor(double millimetres, int dpi) { return int(std::lround(millimetres / 25.4 * dpi)); }

bool PageFits(int width, int height)
{
    return width >= 1 && height >= 1 && width <= kMaxPageSide && height <= kMaxPageSide &&
           uint64_t(width) * uint64_t(height) * 4 <= kMaxPageBytes;
}

QString FromAnsi(const char* text)
{
    std::u16string wide;
    for (const char* c = text; *c != '\0' && wide.size() < 4096; ++c) {
        char16_t w = 0;
        MultiByteToWideChar(1252, 0, c, 1, &w, 1);
        wide.push_back(w);
    }
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

// A printer DC over the printer, at the resolution its paper allows; null when its page cannot
// be held.
HDC MakePrinterDC(std::unique_ptr<QPrinter> printer)
{
    auto job = std::make_unique<PrinterJob>();
    const QSizeF sheet = printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
    job->dpi = win32::PrinterResolutionFor(sheet.width(), sheet.height());
    printer->setResolution(job->dpi);
    job->layout = printer->pageLayout();
    // Pixels from the paper's millimetres (A4 at 300 dpi is 2480 x 3508).
    const QRectF full = job->layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = job->layout.paintRect(QPageLayout::Millimeter);
    job->paper = QRect(0, 0, PixelsFor(full.width(), job->dpi), PixelsFor(full.height(), job->dpi));
    const int left = PixelsFor(paint.left(), job->dpi);
    const int top = PixelsFor(paint.top(), job->dpi);
    job->printable = QRect(left, top, std::min(PixelsFor(paint.width(), job->dpi), job->paper.width() - left),
                           std::min(PixelsFor(paint.height(), job->dpi), job->paper.height() - top));
    if (!PageFits(job->paper.width(), job->paper.height()) ||
        !PageFits(job->printable.width(), job->printable.height()))
        return nullptr;
    job->page = std::make_unique<win32::GdiSurface>(job->printable.width(), job->printable.height());
    job->dc = win32::CreateSurfaceDC(job->page.get(), nullptr, POINT{0, 0});
    if (job->dc == nullptr)
        return nullptr;
    job->printer = std::move(printer);
    HDC dc = job->dc;
    Jobs()[dc] = std::move(job);
    return dc;
}

std::unique_ptr<QPrinter> PdfPrinter(const win32::PrintDialogAnswer& answer)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QFile::decodeName(answer.pdfPath.c_str()));
    const QPageSize size(QSizeF(answer.paperWidthMillimetres, answer.paperHeightMillimetres),
                         QPageSize::Millimeter);
    printer->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Millimeter));
    return printer;
}

struct DialogCall {
    win32::PrintDialogRequest request;
    QPrinter* printer = nullptr;
    bool accepted = false;
};

void RunPrintDialog(void* context)
{
    auto* call = static_cast<DialogCall*>(context);
    const win32::PrintDialogRequest& r = call->request;
    QPrintDialog dialog(call->printer);
    QAbstractPrintDialog::PrintDialogOptions options =
        QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
        QAbstractPrintDialog::PrintCollateCopies;
    if ((r.flags & PD_NOPAGENUMS) == 0)
        options |= QAbstractPrintDialog::PrintPageRange;
    if ((r.flags & PD_NOSELECTION) == 0)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    if (r.minPage != 0 || r.maxPage != 0)
        dialog.setMinMax(r.minPage, std::max(r.minPage, r.maxPage));
    if ((r.flags & PD_PAGENUMS) != 0) {
        call->printer->setFromTo(r.fromPage, std::max(r.fromPage, r.toPage));
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    call->printer->setCopyCount(r.copies > 0 ? r.copies : 1);
    call->printer->setCollateCopies((r.flags & PD_COLLATE) != 0);
    call->accepted = dialog.exec() == QDialog::Accepted;
}

// Asks the hook (for a PDF file) or, on a display, Qt's print dialog. The default destination
// asks neither.
std::unique_ptr<QPrinter> AskPrinter(const win32::PrintDialogRequest& request,
                                     win32::PrintDialogAnswer& outAnswer)
{
    if ((request.flags & PD_RETURNDEFAULT) != 0) {
        if (sDefaultPrintFile.empty())
            return nullptr;
        outAnswer = win32::PrintDialogAnswer();
        outAnswer.pdfPath = sDefaultPrintFile;
        win32::EnsureQtApplication();
        return PdfPrinter(outAnswer);
    }
    if (win32::PrintDialogHook hook = sHook.load()) {
        if (!hook(request, outAnswer))
            return nullptr;
        win32::EnsureQtApplication();
        return PdfPrinter(outAnswer);
    }
    win32::EnsureQtApplication();
    if (win32::IsHeadless() || !win32::IsMainThread())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // Printing to a file proposes the default print file.
    if (!sDefaultPrintFile.empty())
        printer->setOutputFileName(QFile::decodeName(sDefaultPrintFile.c_str()));
    DialogCall call;
    call.request = request;
    call.printer = printer.get();
    win32::RunHostModal(RunPrintDialog, &call);
    if (!call.accepted)
        return nullptr;
    outAnswer.pageRange = printer->printRange() == QPrinter::PageRange;
    outAnswer.fromPage = WORD(std::clamp(printer->fromPage(), 0, 0xFFFF));
    outAnswer.toPage = WORD(std::clamp(printer->toPage(), 0, 0xFFFF));
    outAnswer.copies = WORD(std::clamp(printer->copyCount(), 1, 0xFFFF));
    outAnswer.collate = printer->collateCopies();
    // The program prints its copies itself.
    printer->setCopyCount(1);
    return printer;
}

void EndJob(PrinterJob& job, bool abort)
{
    if (job.printer != nullptr && abort)
        job.printer->abort();
    if (job.painter != nullptr) {
        job.painter->end();
        job.painter.reset();
    }
    if (abort && !job.writing.isEmpty())
        QFile::remove(job.writing);
    job.writing.clear();
    job.inDocument = false;
    job.inPage = false;
}

} // namespace

BOOL PrintDlgA(PRINTDLGA* record)
{
    win32::SetCommonDialogError(0);
    if (record == nullptr) {
        win32::SetCommonDialogError(CDERR_INITIALIZATION);
        return FALSE;
    }
    if (record->lStructSize != sizeof(PRINTDLGA) && record->lStructSize != kPrintDlg32Size) {
        win32::SetCommonDialogError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    const win32::PrintDialogRequest request{record->Flags,   record->nFromPage, record->nToPage,
                                            record->nMinPage, record->nMaxPage, record->nCopies};
    win32::PrintDialogAnswer answer;
    std::unique_ptr<QPrinter> printer = AskPrinter(request, answer);
    if (printer == nullptr) {
        if ((record->Flags & PD_RETURNDEFAULT) != 0)
            win32::SetCommonDialogError(PDERR_NODEFAULTPRN);
        return FALSE;
    }
    record->Flags &= ~(PD_PAGENUMS | PD_SELECTION | PD_COLLATE);
    if (answer.pageRange) {
        record->Flags |= PD_PAGENUMS;
        record->nFromPage = answer.fromPage;
        record->nToPage = answer.toPage;
    }
    if (answer.collate)
        record->Flags |= PD_COLLATE;
    record->nCopies = answer.copies;
    if ((record->Flags & PD_RETURNDC) != 0) {
        HDC dc = MakePrinterDC(std::move(printer));
        if (dc == nullptr) {
            win32::SetCommonDialogError(PDERR_CREATEICFAILURE);
            return FALSE;
        }
        record->hDC = dc;
    }
    return TRUE;
}

int StartDocA(HDC dc, const DOCINFOA* info)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || job->inDocument)
        return SP_ERROR;
    if (info != nullptr && info->lpszDocName != nullptr)
        job->printer->setDocName(FromAnsi(info->lpszDocName));
    if (info != nullptr && info->lpszOutput != nullptr && info->lpszOutput[0] != '\0') {
        job->printer->setOutputFormat(QPrinter::PdfFormat);
        job->printer->setOutputFileName(QFile::decodeName(info->lpszOutput));
        // A change of output may bring another engine's page: the DC keeps its own.
        job->printer->setPageLayout(job->layout);
        job->printer->setResolution(job->dpi);
    }
    job->painter = std::make_unique<QPainter>();
    if (!job->painter->begin(job->printer.get())) {
        job->painter.reset();
        return SP_ERROR;
    }
    job->writing = job->printer->outputFormat() == QPrinter::PdfFormat
                       ? job->printer->outputFileName() : QString();
    job->inDocument = true;
    job->inPage = false;
    job->pagesEnded = 0;
    const int number = sNextJobNumber;
    sNextJobNumber = sNextJobNumber == INT_MAX ? 1 : sNextJobNumber + 1;
    return number;
}

int StartPage(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || !job->inDocument || job->inPage)
        return SP_ERROR;
    job->page->Image().fill(0xFFFFFFFFu);
    job->inPage = true;
    return 1;
}

int EndPage(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || !job->inPage)
        return SP_ERROR;
    job->inPage = false;
    if (job->pageLimit >= 0 && job->pagesEnded >= job->pageLimit)
        return SP_ERROR;
    if (job->pagesEnded > 0 && !job->printer->newPage())
        return SP_ERROR;
    if (win32::PrinterPageHook hook = sPageHook.load()) {
        const QImage& image = job->page->Image();
        hook(dc, reinterpret_cast<const uint32_t*>(image.constBits()), image.width(), image.height(),
             int(image.bytesPerLine() / 4));
    }
    job->painter->drawImage(QRect(0, 0, job->printable.width(), job->printable.height()),
                            job->page->Image());
    ++job->pagesEnded;
    return 1;
}

int EndDoc(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || !job->inDocument)
        return SP_ERROR;
    const bool ended = job->painter != nullptr && job->painter->end();
    job->painter.reset();
    job->writing.clear();
    EndJob(*job, false);
    return ended ? 1 : SP_ERROR;
}

int AbortDoc(HDC dc)
{
    PrinterJob* job = FindJob(dc);
    if (job == nullptr || !job->inDocument)
        return SP_ERROR;
    EndJob(*job, true);
    return 1;
}

namespace win32 {

void SetPrintDialogHook(PrintDialogHook hook) { sHook = hook; }

void SetDefaultPrintFile(const std::string& pdfPath) { sDefaultPrintFile = pdfPath; }

const std::string& GetDefaultPrintFile() { return sDefaultPrintFile; }

void SetPrinterPageHook(PrinterPageHook hook) { sPageHook = hook; }

int PrinterPagesEnded(HDC dc)
{
    const PrinterJob* job = FindJob(dc);
    return job == nullptr ? 0 : job->pagesEnded;
}

void SetPrinterPageLimit(HDC dc, int pages)
{
    if (PrinterJob* job = FindJob(dc))
        job->pageLimit = pages;
}

int PrinterResolutionFor(double paperWidthMillimetres, double paperHeightMillimetres)
{
    for (const int dpi : {300, 150})
        if (PageFits(PixelsFor(paperWidthMillimetres, dpi), PixelsFor(paperHeightMillimetres, dpi)))
            return dpi;
    return 75;
}

bool PrinterDeviceCaps(HDC dc, int index, int& outValue)
{
    const PrinterJob* job = FindJob(dc);
    if (job == nullptr)
        return false;
    const QRect& area = job->printable;
    switch (index) {
    case HORZRES: outValue = area.width(); break;
    case VERTRES: outValue = area.height(); break;
    case HORZSIZE: outValue = int(std::lround(area.width() * 25.4 / job->dpi)); break;
    case VERTSIZE: outValue = int(std::lround(area.height() * 25.4 / job->dpi)); break;
    case LOGPIXELSX:
    case LOGPIXELSY: outValue = job->dpi; break;
    case PHYSICALWIDTH: outValue = job->paper.width(); break;
    case PHYSICALHEIGHT: outValue = job->paper.height(); break;
    case PHYSICALOFFSETX: outValue = area.x() - job->paper.x(); break;
    case PHYSICALOFFSETY: outValue = area.y() - job->paper.y(); break;
    case BITSPIXEL: outValue = 32; break;
    case PLANES: outValue = 1; break;
    case TECHNOLOGY: outValue = DT_RASPRINTER; break;
    case NUMCOLORS: outValue = -1; break;
    case RASTERCAPS: outValue = RC_BITBLT | RC_STRETCHBLT | RC_DI_BITMAP | RC_DIBTODEV; break;
    case COLORRES: outValue = 24; break;
    default: outValue = 0; break;
    }
    return true;
}

bool DeletePrinterDC(HDC dc)
{
    auto found = Jobs().find(dc);
    if (found == Jobs().end())
        return false;
    PrinterJob& job = *found->second;
    if (job.inDocument)
        EndJob(job, true);
    DeleteSurfaceDC(dc);
    Jobs().erase(found);
    return true;
}

} // namespace win32
