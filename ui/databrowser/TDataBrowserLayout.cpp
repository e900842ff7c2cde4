// The browser's layout: the image size, freezing, resizing, cell and content rectangles, the
// disclosure button, redrawing and scrolling a row into view with the header following.

#include "ui/databrowser/TDataBrowser.h"

#include "ui/databrowser/TColumnHeaderControl.h"

#include <algorithm>

namespace {

int16_t Saturate16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

} // namespace

void TDataBrowser::UpdateImageSize(bool refreshHeader)
{
    if (mUpdatesFrozen)
        return;
    SetImageSize(GetColumnsWidth(), GetTotalRowsHeight(&mRows), refreshHeader);
    UpdateHeaderImageSize();
    if (refreshHeader && mHeaderView != nullptr)
        mHeaderView->Refresh();
}

void TDataBrowser::FreezeUpdates(bool frozen)
{
    if (frozen == mUpdatesFrozen)
        return;
    mUpdatesFrozen = frozen;
    if (frozen) {
        if (mComparator != nullptr)
            mRows.SetKeepSorted(false);
        return;
    }
    const int16_t deepest = DeepestLevel(&mRows);
    if (deepest != mDeepestLevel) {
        mDeepestLevel = deepest;
        Refresh();
    }
    UpdateImageSize(false);
    if (mComparator != nullptr)
        mRows.SetKeepSorted(true);
    RefreshPane(); // what was added while frozen
}

void TDataBrowser::ResizeBy(int16_t dw, int16_t dh, bool refresh)
{
    LView::ResizeBy(dw, dh, refresh);
    if (mColumns.GetCount() == 1) {
        int16_t width = 0;
        int16_t height = 0;
        GetFrameSize(width, height);
        mColumns[1]->SetWidth(width);
    }
    if (dh != 0) {
        UpdateImageSize(refresh);
        RefreshPane();
    }
}

bool TDataBrowser::GetCellRect(const TDataBrowserItem* row, uint32_t columnId, TRect16& outRect) const
{
    if (row != nullptr)
        GetRowRect(row, outRect);
    else
        GetFrameInLocal(outRect);
    int32_t left = 0;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        const TColumnInfo* column = mColumns[i];
        if (!column->mShown)
            continue;
        if (column->mID == columnId) {
            outRect.left = Saturate16(left);
            outRect.right = Saturate16(left + column->GetEffectiveWidth());
            return true;
        }
        left += column->GetEffectiveWidth();
    }
    outRect.left = Saturate16(left);
    return false;
}

void TDataBrowser::GetCellContentRect(const TDataBrowserItem* row, const TColumnInfo* column,
                                      int16_t level, TRect16& ioRect) const
{
    if (row == nullptr)
        return;
    int32_t left = int32_t(ioRect.left) + mCellPaddingH;
    int32_t right = int32_t(ioRect.right) - mCellPaddingH;
    if (column != nullptr && column->mID == mOutlineColumn) {
        left += int32_t(int16_t(mIndentation & 0xFFFF)) * level;
        if (mReserveDisclosureSpace || row->IsContainer() || row->mParent != nullptr)
            left += mDisclosureWidth + mDisclosureGap;
        if (mDisclosureGap == 0 && level == 0 && column->IsFirstShownColumn())
            left += 3;
    }
    ioRect.top = Saturate16(int32_t(ioRect.top) + mCellPaddingV);
    ioRect.bottom = Saturate16(int32_t(ioRect.bottom) - mCellPaddingV);
    if (column != nullptr && column->mSpillsIntoEmptyCells) {
        const ArrayIndexT at = mColumns.FetchIndexOf(const_cast<TColumnInfo*>(column));
        for (ArrayIndexT i = at + 1; at != index_Bad && i <= mColumns.GetCount(); ++i) {
            const TColumnInfo* next = mColumns[i];
            if (row->HasCell(next->mID))
                break;
            if (next->mShown)
                right += next->GetEffectiveWidth();
        }
    }
    ioRect.left = Saturate16(left);
    ioRect.right = Saturate16(right);
}

void TDataBrowser::GetDisclosureRect(const TDataBrowserItem* row, TRect16& ioRect) const
{
    if (row == nullptr)
        return;
    const int16_t level = row->GetLevel();
    int32_t top = ioRect.top;
    int32_t bottom = ioRect.bottom;
    int32_t left = ioRect.left;
    int32_t right = ioRect.right;
    if (!mDisclosureInWholeRow)
        bottom = top + mRowHeight;
    bool found = false;
    bool outlineFirst = false;
    bool anyShown = false;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        const TColumnInfo* column = mColumns[i];
        if (!column->mShown)
            continue;
        right = left + column->GetEffectiveWidth();
        if (column->mID == mOutlineColumn) {
            found = true;
            outlineFirst = !anyShown;
            break;
        }
        anyShown = true;
        left += column->GetEffectiveWidth();
    }
    if (!found && anyShown)
        right = left;
    if (found) {
        left += int32_t(int16_t(mIndentation & 0xFFFF)) * level;
        if (mReserveDisclosureSpace || row->IsContainer() || row->mParent != nullptr) {
            left += mDisclosureGap;
            right = left + mDisclosureWidth;
        }
    }
    top = top + (bottom - top - mDisclosureHeight) / 2;
    bottom = top + mDisclosureHeight;
    if (found && level == 0 && outlineFirst) {
        left += 3;
        right += 3;
    }
    ioRect = TRect16{Saturate16(top), Saturate16(left), Saturate16(bottom), Saturate16(right)};
}

void TDataBrowser::Refresh()
{
    LView::Refresh();
    if (mHeaderView != nullptr)
        mHeaderView->Refresh();
}

void TDataBrowser::RefreshColumn(uint32_t columnId)
{
    if (IsColumnShown(columnId))
        RefreshPane();
}

void TDataBrowser::ScrollRowIntoView(TDataBrowserItem* row, uint32_t columnId, bool toTop)
{
    if (!IsColumnShown(columnId))
        return;
    TRect32 rowRect;
    if (!GetRowImageRect(row, rowRect))
        return;
    if (ImagePointIsInFrame(rowRect.left, rowRect.top) &&
        ImagePointIsInFrame(rowRect.right - 1, rowRect.bottom - 1))
        return;
    TRect16 frame{};
    GetFrameInLocal(frame);
    SPoint32 frameTopLeft;
    SPoint32 frameBottomRight;
    LocalToImagePoint(TPoint16{frame.top, frame.left}, frameTopLeft);
    LocalToImagePoint(TPoint16{frame.bottom, frame.right}, frameBottomRight);
    TRect16 cell{};
    GetCellRect(row, columnId, cell);
    int64_t left = rowRect.left;
    int64_t right = rowRect.right;
    if (columnId != 0 && cell.right - cell.left > 0) {
        // Columns are laid out from image h 0, so the cell's edges are image edges.
        left = int64_t(cell.left);
        right = int64_t(cell.right);
    }
    int64_t dh = right > frameBottomRight.h ? right - frameBottomRight.h : 0;
    if (left - dh < frameTopLeft.h)
        dh = left - frameTopLeft.h;
    int64_t dv = 0;
    if (!toTop) {
        dv = rowRect.bottom > frameBottomRight.v ? int64_t(rowRect.bottom) - frameBottomRight.v : 0;
        if (rowRect.top - dv < frameTopLeft.v)
            dv = int64_t(rowRect.top) - frameTopLeft.v;
    } else if (rowRect.bottom > frameBottomRight.v || rowRect.top < frameTopLeft.v) {
        dv = int64_t(rowRect.top) - frameTopLeft.v;
    }
    ScrollImageByPinned(int32_t(std::clamp<int64_t>(dh, INT32_MIN, INT32_MAX)),
                        int32_t(std::clamp<int64_t>(dv, INT32_MIN, INT32_MAX)), true);
}

void TDataBrowser::ScrollTo(int32_t v, int32_t h) { ScrollPinnedImageTo(h, v, true); }

bool TDataBrowser::ScrollImageByPinned(int32_t dh, int32_t dv, bool refresh)
{
    if (mHeaderControl != nullptr && mHeaderView != nullptr && dh != 0)
        mHeaderView->ScrollImageByPinned(dh, 0, refresh);
    return LView::ScrollImageByPinned(dh, dv, refresh);
}
