// Moving a column by dragging its title.

#include "ui/databrowser/TColumnDragger.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/shell/FrameworkEvent.h"
#include "ui/databrowser/TColumnHeaderControl.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>

namespace {

TPoint16 LocalStart(const FrameworkEvent& event, TDataBrowser* browser)
{
    TPoint16 point = event.where;
    if (browser != nullptr) {
        browser->GlobalToPortPoint(point);
        browser->PortToLocalPoint(point);
    }
    return point;
}

constexpr RGBColor kBlue{0, 0, 65535};

} // namespace

TColumnDragger::TColumnDragger(const FrameworkEvent& event, TColumnInfo* column)
    : TTracker(LocalStart(event, column != nullptr ? column->mBrowser : nullptr),
               column != nullptr ? column->mBrowser : nullptr),
      mColumn(column), mBrowser(column != nullptr ? column->mBrowser : nullptr)
{
    if (mBrowser != nullptr)
        Track();
}

void TColumnDragger::ConstrainPoint(const TPoint16&, TPoint16& ioPoint)
{
    TColumnHeaderControl* header = mBrowser != nullptr ? mBrowser->GetHeaderControl() : nullptr;
    TRect16 frame{};
    if (header == nullptr || !header->GetFrameInLocal(frame))
        return;
    ioPoint.h = std::clamp(ioPoint.h, frame.left, frame.right);
}

TColumnInfo* TColumnDragger::FindTarget(const TPoint16& point, bool& outAfter, TRect16& outCell) const
{
    TColumnInfo* target = mBrowser != nullptr ? mBrowser->FindColumnAt(point) : nullptr;
    if (target == nullptr || target == mColumn)
        return nullptr;
    mBrowser->GetCellRect(nullptr, target->mID, outCell);
    const int32_t middle = outCell.left + target->GetEffectiveWidth() / 2;
    outAfter = point.h > middle;
    return target;
}

void TColumnDragger::ContinueTracking(const TPoint16& anchorPoint, TPoint16& ioPoint, bool moved)
{
    TColumnHeaderControl* header = mBrowser->GetHeaderControl();
    LView* headerView = mBrowser->GetHeaderView();
    if (!moved || header == nullptr || headerView == nullptr)
        return;
    NoteWorkDone();
    headerView->Draw(nullptr);
    bool after = false;
    TRect16 targetCell{};
    TColumnInfo* target = FindTarget(ioPoint, after, targetCell);
    if (!header->PrepareDrawing())
        return;
    StPenColourSaver saver;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TRect16 cell{};
    if (header->GetColumnRect(mColumn, cell)) {
        const int16_t dx = int16_t(ioPoint.h - anchorPoint.h);
        cell.left = int16_t(cell.left + dx);
        cell.right = int16_t(cell.right + dx);
        header->DrawColumnHeader(mColumn, true, mBrowser->GetSortColumn() == mColumn->mID,
                                 mBrowser->IsSortDescending(), cell);
        port.SetForeColour(kBlue);
        port.FrameRect(FRect(cell));
    }
    if (target != nullptr) {
        TRect16 targetHeader{};
        header->GetColumnRect(target, targetHeader);
        const int16_t edge = after ? targetHeader.right : targetHeader.left;
        port.SetForeColour(kBlue);
        port.PaintRect(FRect(targetHeader.top, float(edge - 1), targetHeader.bottom, float(edge + 1)));
    }
}

void TColumnDragger::EndTracking()
{
    bool after = false;
    TRect16 cell{};
    if (TColumnInfo* target = FindTarget(currentPoint, after, cell)) {
        mColumn->mPosition = target->mPosition + (after ? 0.5 : -0.5);
        TColumnList& columns = mBrowser->GetColumnList();
        columns.Sort();
        for (ArrayIndexT i = 1; i <= columns.GetCount(); ++i)
            columns[i]->mPosition = double(i);
        mBrowser->SaveColumnPositions();
    }
    if (LView* headerView = mBrowser->GetHeaderView())
        headerView->Draw(nullptr);
    mBrowser->Draw(nullptr);
}
