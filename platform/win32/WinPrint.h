#pragma once
// Printing: the print dialog (Qt's, in the host-modal loop) and the printer device context it
// answers. A printer DC draws each page with the layer's own GDI into a page image of the
// printable area, and EndPage paints that image onto the printer's page; EndDoc writes the PDF
// file or hands the job to the CUPS printer. Headless, a hook answers the dialog; without one
// the dialog is cancelled.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <cstdint>
#include <string>

// ---- The print dialog ----
using LPPRINTHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPSETUPHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;           // out: the printer device context (PD_RETURNDC)
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
    LPPRINTHOOKPROC lpfnPrintHook;
    LPSETUPHOOKPROC lpfnSetupHook;
    LPCSTR lpPrintTemplateName;
    LPCSTR lpSetupTemplateName;
    HGLOBAL hPrintTemplate;
    HGLOBAL hSetupTemplate;
};
// The size of the record on the 32-bit platform the program was written for; accepted too.
constexpr DWORD kPrintDlg32Size = 66;

constexpr DWORD PD_ALLPAGES = 0x00000000;
constexpr DWORD PD_SELECTION = 0x00000001;
constexpr DWORD PD_PAGENUMS = 0x00000002;
constexpr DWORD PD_NOSELECTION = 0x00000004;
constexpr DWORD PD_NOPAGENUMS = 0x00000008;
constexpr DWORD PD_COLLATE = 0x00000010;
constexpr DWORD PD_PRINTTOFILE = 0x00000020;
constexpr DWORD PD_RETURNDC = 0x00000100;
// No dialog: the default destination is answered at once (see SetDefaultPrintFile).
constexpr DWORD PD_RETURNDEFAULT = 0x00000400;

constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;
constexpr DWORD PDERR_CREATEICFAILURE = 0x100A;

// TRUE when the user chose to print: the page range (PD_PAGENUMS with nFromPage and nToPage),
// the copies, and with PD_RETURNDC a printer device context in hDC (the caller deletes it with
// DeleteDC). FALSE when cancelled (CommDlgExtendedError 0) or when no printer could be made.
// With PD_RETURNDEFAULT no dialog is shown (nor the hook asked): the answer is the default
// destination, an A4 PDF file of the default print file's name, never a physical printer; FALSE
// with PDERR_NODEFAULTPRN when no default print file is set.
BOOL PrintDlgA(PRINTDLGA* ioRecord);

// ---- Print jobs on a printer device context ----
struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // a file to write instead of the chosen output, or null
    LPCSTR lpszDatatype;
    DWORD fwType;
};

constexpr int SP_ERROR = -1;

// The job number (above 0), or SP_ERROR when the DC is no printer DC, a job runs already or the
// output cannot be opened.
int StartDocA(HDC dc, const DOCINFOA* info);
// Each answers above 0 on success and SP_ERROR (or 0) on failure. StartPage clears the page to
// white; EndPage puts the page onto the printer's page.
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Drops the job: a PDF file being written is removed.
int AbortDoc(HDC dc);

// Device capabilities of printers.
constexpr int TECHNOLOGY = 2;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;

namespace win32 {

// What the print dialog asks, as its hook sees it.
struct PrintDialogRequest {
    DWORD flags;
    WORD fromPage;
    WORD toPage;
    WORD minPage;
    WORD maxPage;
    WORD copies;
};
// The hook's answer when the user prints: a PDF file to write (empty: the default printer), the
// paper in millimetres, and the range and copies chosen.
struct PrintDialogAnswer {
    std::string pdfPath;
    double paperWidthMillimetres = 210.0; // A4
    double paperHeightMillimetres = 297.0;
    bool pageRange = false;
    WORD fromPage = 1;
    WORD toPage = 1;
    WORD copies = 1;
    bool collate = false;
};
// False for cancel.
using PrintDialogHook = bool (*)(const PrintDialogRequest& request, PrintDialogAnswer& outAnswer);
void SetPrintDialogHook(PrintDialogHook hook);

// The PDF file the print dialog proposes when the user prints to a file, and the default
// destination of PD_RETURNDEFAULT (empty: none). Main thread.
void SetDefaultPrintFile(const std::string& pdfPath);
const std::string& GetDefaultPrintFile();

// For tests: called by every EndPage of a printer DC with the page image (32-bit 0xAARRGGBB
// pixels, rows of `rowPixels`), before it goes to the printer; null removes it.
using PrinterPageHook = void (*)(HDC dc, const uint32_t* pixels, int width, int height, int rowPixels);
void SetPrinterPageHook(PrinterPageHook hook);

// For tests: the pages a printer DC has ended in its current or last job; and a printer that
// refuses every EndPage after the first `pages` of a job (a negative count lifts the limit).
int PrinterPagesEnded(HDC dc);
void SetPrinterPageLimit(HDC dc, int pages);

// The page resolution a printer uses for paper of that size: the highest of 300, 150 and 75 dpi
// whose page stays within 32767 pixels a side and 256 MB of 32-bit pixels.
int PrinterResolutionFor(double paperWidthMillimetres, double paperHeightMillimetres);

} // namespace win32
