// The printed page set and its print job.
#include "framework/windows/LPrintout.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <algorithm>

LPrintout* LPrintout::sCurrentPrintout = nullptr;
bool LPrintout::sPrintingInProgress = false;

namespace {

// The bounds a print port draws in while a job runs: wide enough for any panel.
constexpr Rect kWidenedPortRect{-10000, -10000, 10000, 10000};

// The printing flag, also against a raise out of the job.
class StPrintingInProgress {
public:
    explicit StPrintingInProgress(bool& flag) : mFlag(flag) { mFlag = true; }
    ~StPrintingInProgress() { mFlag = false; }
    StPrintingInProgress(const StPrintingInProgress&) = delete;
    StPrintingInProgress& operator=(const StPrintingInProgress&) = delete;

private:
    bool& mFlag;
};

} // namespace

LPrintout::LPrintout(PRINTDLGA* printRecord, DOCINFOA* docInfo, HWND window)
{
    InitPrintout();
    SetDocInfo(docInfo);
    SetPrintedWindow(window);
    SetPrintRecord(printRecord);
}

LPrintout::LPrintout(LStream* stream)
{
    InitPrintout();
    // Frame width and height, active, enabled, user value, attributes: 14 bytes.
    const int16_t width = stream->ReadSInt16();
    const int16_t height = stream->ReadSInt16();
    const uint8_t active = stream->ReadUInt8();
    const uint8_t enabled = stream->ReadUInt8();
    const int32_t userValue = stream->ReadSInt32();
    mAttributes = stream->ReadUInt32();
    SetFrameSize(std::max<int16_t>(width, 0), std::max<int16_t>(height, 0), false);
    mActive = active != 0 ? TriState::On : TriState::Off;
    mEnabled = enabled != 0 ? TriState::On : TriState::Off;
    mUserValue = userValue;
    SetDefaultView(this);
}

LRegisteredObject* LPrintout::CreateFromStream(LStream* stream) { return new LPrintout(stream); }

LPrintout::~LPrintout()
{
    RestorePrintPort();
    DeleteAllSubPanes();
    mPrintPort = nullptr;
    if (sCurrentPrintout == this)
        sCurrentPrintout = nullptr;
}

void LPrintout::InitPrintout()
{
    mAttributes = 0;
    mPanelsAcross = 1;
    mPanelsDown = 1;
    mForeColour = RGBColor{0, 0, 0};
    mBackColour = RGBColor{65535, 65535, 65535};
    mVisible = TriState::On;
    mPrintPort = nullptr;
    sCurrentPrintout = this;
}

LPrintout* LPrintout::CreatePrintout(int16_t viewID, PRINTDLGA* printRecord, DOCINFOA* docInfo,
                                     HWND window)
{
    LCommander::SetDefaultCommander(nullptr);
    LRegisteredObject* object = ObjectsFromResource(kViewResourceType, viewID);
    auto* printout = dynamic_cast<LPrintout*>(object);
    if (printout == nullptr) {
        delete object;
        ThrowError(err_NilPointer);
    }
    try {
        printout->CompleteCreation();
    } catch (...) {
        delete printout;
        throw;
    }
    printout->SetPrintRecord(printRecord);
    printout->SetDocInfo(docInfo);
    printout->SetPrintedWindow(window);
    return printout;
}

void LPrintout::SetPrintRecord(PRINTDLGA* record)
{
    mPrintRecord = record;
    if (record == nullptr)
        return;
    const int width = std::clamp(GetDeviceCaps(record->hDC, HORZRES), 0, 32767);
    const int height = std::clamp(GetDeviceCaps(record->hDC, VERTRES), 0, 32767);
    SetFrameSize(int16_t(width), int16_t(height), false);
    SetImageSize(width, height, false);
    MoveToInSuperImage(0, 0, false);
}

HWND LPrintout::GetHWND() const { return mPrintRecord != nullptr ? mPrintRecord->hwndOwner : nullptr; }

HDC LPrintout::AcquireDC() { return mPrintRecord != nullptr ? mPrintRecord->hDC : nullptr; }

TCorvaneGDI* LPrintout::GetDrawingPort() const
{
    return mPrintPort != nullptr ? &TCorvaneGDI::Instance() : nullptr;
}

TCorvaneGDI* LPrintout::GetWindowPort() const { return GetDrawingPort(); }

bool LPrintout::SelectAsPort()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mPrintPort != nullptr && port.CurrentQuickTimePort() != mPrintPort)
        port.SetQuickTimePort(mPrintPort);
    // The printer's device context, even while the port still draws into the printed window.
    HDC printer = AcquireDC();
    if (printer != nullptr && port.GetDC() != printer)
        port.SetPort(GetHWND(), printer);
    else
        port.SetPortToPane(this);
    return mPrintPort != nullptr;
}

void LPrintout::ApplyColours()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(mForeColour);
    port.SetBackColour(mBackColour);
}

void LPrintout::SetColours(const RGBColor* foreground, const RGBColor* background)
{
    if (foreground != nullptr)
        mForeColour = *foreground;
    if (background != nullptr)
        mBackColour = *background;
}

void LPrintout::CountPanels(uint32_t& outAcross, uint32_t& outDown) const
{
    uint32_t across = 1;
    uint32_t down = 1;
    for (const LPane* pane : mSubPanes) {
        uint32_t paneAcross = 1;
        uint32_t paneDown = 1;
        pane->CountPanels(paneAcross, paneDown);
        across = std::max(across, paneAcross);
        down = std::max(down, paneDown);
    }
    outAcross = across;
    outDown = down;
}

void LPrintout::CountAndStorePanels() { CountPanels(mPanelsAcross, mPanelsDown); }

void LPrintout::PanelFromPage(uint32_t page, PanelSpec& outPanel) const
{
    outPanel.pageNumber = page;
    const uint32_t across = std::max<uint32_t>(mPanelsAcross, 1);
    const uint32_t down = std::max<uint32_t>(mPanelsDown, 1);
    if (HasAttribute(PrintAttr_DownFirst)) {
        outPanel.horizIndex = (page - 1) / down + 1;
        outPanel.vertIndex = (page - 1) % down + 1;
    } else {
        outPanel.horizIndex = (page - 1) % across + 1;
        outPanel.vertIndex = (page - 1) / across + 1;
    }
}

void LPrintout::GetPageRange(PanelSpec& outFirst, PanelSpec& outLast, uint16_t& outCopies)
{
    uint32_t first = 1;
    uint32_t last = 32767;
    outCopies = 0;
    if (mPrintRecord != nullptr) {
        if ((mPrintRecord->Flags & PD_PAGENUMS) != 0) {
            first = std::max<uint32_t>(mPrintRecord->nFromPage, 1);
            last = std::max<uint32_t>(mPrintRecord->nToPage, 1);
        }
        outCopies = mPrintRecord->nCopies;
    }
    CountAndStorePanels();
    last = std::min(last, mPanelsAcross * mPanelsDown);
    first = std::min(first, last);
    PanelFromPage(first, outFirst);
    PanelFromPage(last, outLast);
}

void LPrintout::DoPrintJob()
{
    PanelSpec first;
    PanelSpec last;
    uint16_t copies = 0;
    GetPageRange(first, last, copies);
    PrintJob(first, last, copies);
}

void LPrintout::PrintJob(const PanelSpec& first, const PanelSpec& last, uint16_t copies)
{
    StPrintingInProgress printing(sPrintingInProgress);
    HDC printer = AcquireDC();
    if (StartDocA(printer, mDocInfo) > 0) {
        PrintPages(first, last, copies);
        EndDoc(printer);
    }
}

void LPrintout::PrintPages(const PanelSpec& first, const PanelSpec& last, uint16_t copies)
{
    HDC printer = AcquireDC();
    try {
        for (uint32_t copy = 1; copy <= copies; ++copy) {
            GrafPtr port = PreparePrintPort();
            if (port == nullptr)
                continue;
            ForgetFocus(nullptr);
            PanelSpec panel = first;
            while (panel.pageNumber <= last.pageNumber) {
                ThrowIfNot(StartPage(printer) >= 0);
                {
                    const Rect bounds = port->portRect;
                    GrafPtr saved = nullptr;
                    GetPort(&saved);
                    SetPort(port);
                    ClipRect(&bounds);
                    SetPort(saved);
                }
                PrintPanel(panel.horizIndex, panel.vertIndex, nullptr);
                ThrowIfNot(EndPage(printer) >= 0);
                PanelFromPage(panel.pageNumber + 1, panel);
            }
        }
    } catch (...) {
        // The rest of the pages and copies are dropped; the document is still ended.
    }
    ForgetFocus(nullptr);
}

void LPrintout::PrintPanel(uint32_t across, uint32_t down, RgnHandle region)
{
    PrepareDrawing(nullptr);
    PrintPanelSelf(across, down);
    for (LPane* pane : std::vector<LPane*>(mSubPanes))
        pane->PrintPanel(across, down, region);
}

GrafPtr LPrintout::PreparePrintPort()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mPrintPort == nullptr)
        port.GetQuickTimePort(&mPrintPort);
    if (mPrintPort != nullptr) {
        if (!mPortRectSaved) {
            mSavedPortRect = mPrintPort->portRect;
            mPortRectSaved = true;
        }
        port.SetQuickTimePort(mPrintPort);
        mPrintPort->portRect = kWidenedPortRect;
    }
    return mPrintPort;
}

void LPrintout::RestorePrintPort()
{
    if (!mPortRectSaved || mPrintPort == nullptr)
        return;
    TCorvaneGDI::Instance().SetQuickTimePort(mPrintPort);
    mPrintPort->portRect = mSavedPortRect;
    ForgetFocus(nullptr);
}
