#pragma once
// The printed page set: a view as large as the printer's printable area whose sub-panes are laid
// out like a window's, and the print job that divides them into panels and prints the chosen
// pages and copies between StartDoc and EndDoc, one page per panel. While a printout exists it
// is the current printout; while its job runs, windows do not paint.

#include "framework/panes/LView.h"
#include "platform/win32/WinPrint.h"

#include <cstdint>

// A printed panel, counted from 1.
struct PanelSpec {
    uint32_t horizIndex = 1;
    uint32_t vertIndex = 1;
    uint32_t pageNumber = 1;
    bool operator==(const PanelSpec&) const = default;
};

// Pages run down the panel columns first.
constexpr uint32_t PrintAttr_DownFirst = 0x80000000u;

class LPrintout : public LView {
public:
    static constexpr OSType kClassID = FourCC("prnt");

    LPrintout(PRINTDLGA* printRecord, DOCINFOA* docInfo, HWND window);
    explicit LPrintout(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~LPrintout() override;

    // The printout of view resource `viewID` (its first object), bound to the records; raises
    // nilP when the resource holds no printout.
    static LPrintout* CreatePrintout(int16_t viewID, PRINTDLGA* printRecord, DOCINFOA* docInfo,
                                     HWND window);

    static LPrintout* GetCurrentPrintout() { return sCurrentPrintout; }
    static bool IsPrintingInProgress() { return sPrintingInProgress; }

    // Frame and image become the printer's printable area.
    void SetPrintRecord(PRINTDLGA* record);
    PRINTDLGA* GetPrintRecord() const { return mPrintRecord; }
    void SetDocInfo(DOCINFOA* info) { mDocInfo = info; }
    void SetPrintedWindow(HWND window) { mWindow = window; }
    HWND GetPrintedWindow() const { return mWindow; }
    bool HasAttribute(uint32_t mask) const { return (mAttributes & mask) != 0; }
    void SetAttributes(uint32_t attributes) { mAttributes = attributes; }
    // The port the pages are drawn through: null before the first copy of a job.
    GrafPtr GetPrintPort() const { return mPrintPort; }
    // The drawing port calls this on the current printout around the drawing of a star.
    void AdjustForPenWidth(double) {}

    // ---- The printout's own operations, in order ----
    virtual void DoPrintJob();
    virtual void PrintJob(const PanelSpec& first, const PanelSpec& last, uint16_t copies);
    virtual void PanelFromPage(uint32_t page, PanelSpec& outPanel) const;
    virtual void GetPageRange(PanelSpec& outFirst, PanelSpec& outLast, uint16_t& outCopies);
    virtual void PrintPages(const PanelSpec& first, const PanelSpec& last, uint16_t copies);

    // ---- Overrides ----
    HDC AcquireDC() override;
    HWND GetHWND() const override;
    TCorvaneGDI* GetDrawingPort() const override;
    TCorvaneGDI* GetWindowPort() const override;
    void ApplyColours() override;
    void SetColours(const RGBColor* foreground, const RGBColor* background) override;
    void CountPanels(uint32_t& outAcross, uint32_t& outDown) const override;
    void PrintPanel(uint32_t across, uint32_t down, RgnHandle region) override;
    bool SelectAsPort() override;

private:
    void InitPrintout();
    GrafPtr PreparePrintPort();
    void RestorePrintPort();
    void CountAndStorePanels();

    PRINTDLGA* mPrintRecord = nullptr; // not owned
    DOCINFOA* mDocInfo = nullptr;      // not owned
    HWND mWindow = nullptr;
    GrafPtr mPrintPort = nullptr;      // not owned
    bool mPortRectSaved = false;
    Rect mSavedPortRect{0, 0, 0, 0};
    uint32_t mAttributes = 0;
    uint32_t mPanelsAcross = 1;
    uint32_t mPanelsDown = 1;
    RGBColor mForeColour{0, 0, 0};
    RGBColor mBackColour{65535, 65535, 65535};

    static LPrintout* sCurrentPrintout;
    static bool sPrintingInProgress;
};
