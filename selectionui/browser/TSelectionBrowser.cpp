#include "selectionui/browser/TSelectionBrowser.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "foundation/files/SafeReplace.h"
#include "framework/panes/LControl.h"
#include "framework/windows/LWindow.h"
#include "platform/powerplant/LException.h"
#include "selectionui/browser/TSelectionItem.h"
#include "selectionui/browser/TSelectionItemComparator.h"
#include "skyview/situation/TSituation.h"
#include "ui/databrowser/TColumnInfo.h"

#include <array>

namespace {

using namespace selection_columns;

bool sLiveUpdate = true;

constexpr MessageT kLocationObjectChanged = 9501;
constexpr MessageT kLocationChanged = 9601;
constexpr MessageT kLocationMoved = 9602;
constexpr MessageT kTimeChanged = 9701;
constexpr MessageT kFlowModeChanged = 10011;
constexpr MessageT kTrackingStopped = 10019;
constexpr MessageT kTrackingStarted = 10020;
constexpr MessageT kFrameDrawn = 10022;
constexpr MessageT kSelectionChanged = 10601;
constexpr uint8_t kTimeStandsStill = 2;

// The time- and place-dependent columns, always handled in this order.
constexpr std::array<uint32_t, 12> kTimeColumns{kAltitude, kAzimuth,  kIllumination,   kConstellation,
                                                kRise,     kTransit,  kSet,            kSize,
                                                kRightAscension, kDeclination, kMagnitude, kDistance};

} // namespace

void SetSelectionBrowserLiveUpdate(bool on)
{
    sLiveUpdate = on;
}

bool GetSelectionBrowserLiveUpdate()
{
    return sLiveUpdate;
}

TSelectionBrowser::TSelectionBrowser(LStream* stream) : TDataBrowser(stream)
{
    mPerRowHeights = true;
    // The find panel's browser has its comparator before its window is complete.
    SetComparator(new TSelectionItemComparator, true);
}

TSelectionBrowser::~TSelectionBrowser()
{
    ClearSelection();
    RemoveAllRows();
}

LRegisteredObject* TSelectionBrowser::CreateFromStream(LStream* stream)
{
    return new TSelectionBrowser(stream);
}

void TSelectionBrowser::OnCreationComplete()
{
    TDataBrowser::OnCreationComplete();
    SetComparator(new TSelectionItemComparator, true);
    if (LWindow* window = GetOwnerWindow())
        if (auto* control = dynamic_cast<LControl*>(window->FindPaneByID(kRefreshControl)))
            control->AddListener(this);
}

void TSelectionBrowser::SortIfPending()
{
    if (!mResortPending)
        return;
    mResortPending = false;
    SortRowList(&GetRows());
}

void TSelectionBrowser::DrawSelf()
{
    SortIfPending();
    TDataBrowser::DrawSelf();
}

void TSelectionBrowser::Redraw()
{
    Refresh();
}

void TSelectionBrowser::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case kLocationObjectChanged:
    case kLocationChanged:
    case kLocationMoved:
    case kTimeChanged:
    case kFlowModeChanged:
        NoteTimeAndPlace(message.GetMessage());
        break;
    case kTrackingStopped:
        ClearSelection();
        break;
    case kTrackingStarted:
        if (IsVisible() && PrepareDrawing())
            Redraw();
        break;
    case kFrameDrawn:
        FlushColumns();
        break;
    case kSelectionChanged:
        NoteSelectionColumn();
        break;
    case kRefreshControl:
        mColumnsPending = true;
        if (GetSortColumn() == kAltitude) {
            mResortPending = true;
            Redraw();
        }
        break;
    default:
        break;
    }
}

void TSelectionBrowser::NoteTimeAndPlace(MessageT message)
{
    if (!IsVisible())
        return;
    if (IsColumnShown(kAltitude) && mSituation != nullptr) {
        TLocation* location = mSituation->GetLocation();
        const bool low = location == nullptr || location->GetElevation() < kNearSurfaceMetres;
        if (low != mNearSurface) {
            mNearSurface = low;
            Redraw();
        }
    }
    for (uint32_t column : kTimeColumns)
        NoteColumnChange(message, column);
}

void TSelectionBrowser::NoteColumnChange(MessageT message, uint32_t columnId)
{
    if (!IsColumnShown(columnId))
        return;
    // One stopwatch for every column: of one time step only the first shown column is accepted.
    const bool accept = message != kTimeChanged || mStopwatch.ElapsedSeconds() >= kTimeNoteSeconds;
    if (columnId == GetSortColumn()) {
        mResortPending = true;
        if (accept && sLiveUpdate)
            Redraw();
    }
    if (accept && sLiveUpdate)
        mColumnsPending = true;
    if (accept)
        mStopwatch.Start();
}

void TSelectionBrowser::FlushColumns()
{
    if (IsVisible() && mColumnsPending && mSituation != nullptr && PrepareDrawing()) {
        // While time stands still the rows are invalidated (the next paint re-sorts); while it
        // runs the changed cells are drawn at once.
        const bool stopped = mSituation->GetCurrentTime().GetFlowMode() == kTimeStandsStill;
        for (uint32_t column : kTimeColumns)
            if (IsColumnShown(column))
                UpdateColumn(column, stopped);
        if (IsColumnShown(kName))
            UpdateColumn(kName, true);
    }
    mColumnsPending = false;
}

void TSelectionBrowser::NoteSelectionColumn()
{
    if (!IsVisible() || !IsColumnShown(kSelected))
        return;
    if (GetSortColumn() == kSelected)
        mResortPending = true;
    UpdateColumn(kSelected, false);
}

// ---- Text export ----

bool TSelectionBrowser::IsTextColumn(uint32_t columnId)
{
    return columnId != kCharacter && columnId != kContextPopup && columnId != kInfo && columnId != kLogCount &&
           columnId != kSelected;
}

bool TSelectionBrowser::IsTextColumn(const TColumnInfo& column)
{
    return IsTextColumn(column.mID);
}

void TSelectionBrowser::WriteTextHeader(std::string&) {}

void TSelectionBrowser::WriteTextRows(std::string& ioText)
{
    const TColumnList& columns = GetColumns();
    // Each cell is cut to a cell's room; the tabs and the line end are always written.
    auto appendCell = [&ioText](const LString& text) {
        ioText.append(reinterpret_cast<const char*>(text.Chars()),
                      std::min<size_t>(text.Length(), TSelectionItem::kMaxCellText));
        ioText.push_back('\t');
    };
    for (ArrayIndexT i = 1; i <= columns.GetCount(); ++i)
        if (IsTextColumn(*columns[i]))
            appendCell(columns[i]->mTitle);
    ioText.append("\r\n");
    const TDataBrowserRows& rows = GetRows();
    for (ArrayIndexT r = 1; r <= rows.GetCount(); ++r) {
        auto* row = dynamic_cast<TSelectionItem*>(rows[r]);
        if (row == nullptr)
            continue;
        for (ArrayIndexT i = 1; i <= columns.GetCount(); ++i) {
            if (!IsTextColumn(*columns[i]))
                continue;
            LStr255 text;
            int16_t font = 0;
            int16_t truncation = 0;
            int16_t justification = 0;
            TRect16 rect{};
            if (row->GetCellText(columns[i]->mID, text, font, truncation, rect, justification) != 0)
                text.AssignCString("");
            appendCell(text);
        }
        ioText.append("\r\n");
    }
}

void TSelectionBrowser::ExportText(const FSSpec& file)
{
    SortIfPending();
    std::string text;
    WriteTextHeader(text);
    WriteTextRows(text);
    // The type and creator of the old system mean nothing here: a plain file.
    ThrowIfError(ReplaceFileContents(file, text.data(), int32_t(text.size())));
}
