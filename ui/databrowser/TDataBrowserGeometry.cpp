// The browser's vertical geometry: the rows shown in display order, their heights and places in
// the image, the row, column and cell under a point, display positions, drop positions and the
// outline column. A flat browser of one row height finds its rows by one multiplication.

#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>

namespace {

int16_t Saturate16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

bool ShowsChildren(const TDataBrowserItem* row)
{
    return row->mAnimationHeight == 0 && row->IsExpanded() && row->mChildren != nullptr;
}

} // namespace

void TDataBrowser::GetImageRect(TRect32& outRect, bool firstRowOnly) const
{
    outRect = TRect32{0, 0, mImageSize.v, mImageSize.h};
    if (firstRowOnly && mRows.GetCount() > 0) {
        TRect16 frame{};
        GetFrameInLocal(frame);
        outRect.bottom = outRect.top + GetRowHeight(mRows[1], frame);
    }
}

void TDataBrowser::ImageToLocalRect16(const TRect32& image, TRect16& outLocal) const
{
    TPoint16 topLeft;
    ImageToLocalPoint(SPoint32{image.left, image.top}, topLeft);
    outLocal.top = topLeft.v;
    outLocal.left = topLeft.h;
    outLocal.bottom = Saturate16(int64_t(topLeft.v) + (int64_t(image.bottom) - image.top));
    outLocal.right = Saturate16(int64_t(topLeft.h) + (int64_t(image.right) - image.left));
}

int16_t TDataBrowser::GetRowHeight(const TDataBrowserItem* row, const TRect16& frame) const
{
    if (row == nullptr)
        return mRowHeight;
    const int32_t height = int32_t(mPerRowHeights ? row->GetRowHeight(frame) : mRowHeight) +
                           row->mAnimationHeight;
    return Saturate16(height);
}

int32_t TDataBrowser::GetTotalRowsHeight(const TDataBrowserRows* list) const
{
    if (list == nullptr)
        return 0;
    if (!mPerRowHeights && mOutlineColumn == 0)
        return int32_t(std::clamp<int64_t>(int64_t(mRowHeight) * list->GetCount(), INT32_MIN, INT32_MAX));
    TRect16 frame{};
    GetFrameInLocal(frame);
    int64_t total = 0;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        const TDataBrowserItem* row = (*list)[i];
        total += GetRowHeight(row, frame);
        if (ShowsChildren(row))
            total += GetTotalRowsHeight(row->mChildren);
    }
    return int32_t(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

namespace {

// Walks the shown rows of a list in display order from a top edge; visit(row, top, bottom)
// answers true to stop. Answers whether the walk was stopped.
template <class Visit>
bool WalkShownRows(const TDataBrowser& browser, const TDataBrowserRows* list, const TRect16& frame,
                   int32_t& ioTop, Visit&& visit)
{
    if (list == nullptr)
        return false;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        TDataBrowserItem* row = (*list)[i];
        const int32_t bottom = ioTop + browser.GetRowHeight(row, frame);
        if (visit(row, ioTop, bottom))
            return true;
        ioTop = bottom;
        if (ShowsChildren(row) && WalkShownRows(browser, row->mChildren, frame, ioTop, visit))
            return true;
    }
    return false;
}

} // namespace

bool TDataBrowser::GetRowImageRect(const TDataBrowserItem* row, TRect32& outRect) const
{
    TRect32 rect;
    GetImageRect(rect, false);
    if (row == nullptr)
        return false;
    if (!mPerRowHeights && mOutlineColumn == 0 && row->mParent == nullptr && row->mBrowser == this) {
        const ArrayIndexT index = mRows.FetchIndexOf(const_cast<TDataBrowserItem*>(row));
        if (index == index_Bad)
            return false;
        rect.top = int32_t(std::clamp<int64_t>(int64_t(index - 1) * mRowHeight, INT32_MIN, INT32_MAX));
        rect.bottom = rect.top + mRowHeight + row->mAnimationHeight;
        outRect = rect;
        return true;
    }
    TRect16 frame{};
    GetFrameInLocal(frame);
    int32_t top = 0;
    bool found = false;
    WalkShownRows(*this, &mRows, frame, top, [&](TDataBrowserItem* each, int32_t t, int32_t b) {
        if (each != row)
            return false;
        rect.top = t;
        rect.bottom = b;
        found = true;
        return true;
    });
    if (found)
        outRect = rect;
    return found;
}

bool TDataBrowser::GetRowRect(const TDataBrowserItem* row, TRect16& outRect) const
{
    TRect32 image;
    if (row == nullptr || !GetRowImageRect(row, image))
        return false;
    if (!ImageRectIntersectsFrame(image.left, image.top, image.right, image.bottom)) {
        outRect = TRect16{};
        return false;
    }
    ImageToLocalRect16(image, outRect);
    return true;
}

TDataBrowserItem* TDataBrowser::FindRowAtImagePoint(const SPoint32& point, const TDataBrowserRows* list,
                                                    TRect32& ioRect) const
{
    if (list == nullptr)
        return nullptr;
    TRect16 frame{};
    GetFrameInLocal(frame);
    SPoint32 frameBottomImage;
    LocalToImagePoint(TPoint16{frame.bottom, frame.left}, frameBottomImage);
    // A flat list of one row height: the row is found by a division.
    if (list == &mRows && !mPerRowHeights && mOutlineColumn == 0 && ioRect.top == 0 && mRowHeight > 0) {
        if (point.h < ioRect.left || point.h >= ioRect.right || point.v < 0)
            return nullptr;
        const int64_t index = point.v / mRowHeight;
        if (index >= list->GetCount() || (index > 0 && point.v >= frameBottomImage.v))
            return nullptr;
        TDataBrowserItem* row = (*list)[ArrayIndexT(index + 1)];
        if (row->mAnimationHeight == 0 && !ShowsChildren(row)) {
            ioRect.top = int32_t(index * mRowHeight);
            ioRect.bottom = ioRect.top + mRowHeight;
            return row;
        }
    }
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        TDataBrowserItem* row = (*list)[i];
        ioRect.bottom = ioRect.top + GetRowHeight(row, frame);
        if (ioRect.left <= point.h && point.h < ioRect.right && ioRect.top <= point.v &&
            point.v < ioRect.bottom)
            return row;
        ioRect.top = ioRect.bottom;
        if (ShowsChildren(row))
            if (TDataBrowserItem* found = FindRowAtImagePoint(point, row->mChildren, ioRect))
                return found;
        if (point.v >= frameBottomImage.v)
            return nullptr; // below the frame: only the rows walked so far count

    }
    return nullptr;
}

TColumnInfo* TDataBrowser::FindColumnAt(const TPoint16& localPoint) const
{
    TPoint16 origin;
    ImageToLocalPoint(SPoint32{0, 0}, origin);
    int32_t left = origin.h;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        TColumnInfo* column = mColumns[i];
        if (!column->mShown)
            continue;
        const int32_t right = left + column->GetEffectiveWidth();
        if (left < localPoint.h && localPoint.h <= right)
            return column;
        left = right;
    }
    return nullptr;
}

TColumnInfo* TDataBrowser::FindCellAt(const TDataBrowserItem* row, const TPoint16& localPoint,
                                      TRect16& outRect) const
{
    if (row == nullptr)
        return nullptr;
    TRect16 rect{};
    GetRowRect(row, rect);
    int32_t left = rect.left;
    for (ArrayIndexT i = 1; i <= mColumns.GetCount(); ++i) {
        TColumnInfo* column = mColumns[i];
        if (!column->mShown)
            continue;
        const int32_t right = left + column->GetEffectiveWidth();
        if (left <= localPoint.h && localPoint.h < right && rect.top <= localPoint.v &&
            localPoint.v < rect.bottom) {
            outRect = TRect16{rect.top, Saturate16(left), rect.bottom, Saturate16(right)};
            return column;
        }
        left = right;
    }
    return nullptr;
}

uint32_t TDataBrowser::GetVisibleIndexOfRow(const TDataBrowserItem* row) const
{
    if (row == nullptr)
        return 0;
    if (!mPerRowHeights && mOutlineColumn == 0 && row->mParent == nullptr && row->mBrowser == this &&
        mRows.GetCount() > 0 && ShowsChildren(row) == false) {
        // Flat: the position in the list, unless a row above shows children.
        const ArrayIndexT index = mRows.FetchIndexOf(const_cast<TDataBrowserItem*>(row));
        bool flat = true;
        for (ArrayIndexT i = 1; i < index && flat; ++i)
            flat = !ShowsChildren(mRows[i]);
        if (flat)
            return uint32_t(std::max<ArrayIndexT>(index, 0));
    }
    TRect16 frame{};
    GetFrameInLocal(frame);
    int32_t top = 0;
    uint32_t count = 0;
    bool found = false;
    WalkShownRows(*this, &mRows, frame, top, [&](TDataBrowserItem* each, int32_t, int32_t) {
        ++count;
        found = each == row;
        return found;
    });
    return found ? count : 0;
}

TDataBrowserItem* TDataBrowser::FindDropTarget(const TPoint16& localPoint, uint8_t& outWhere) const
{
    SPoint32 image;
    LocalToImagePoint(localPoint, image);
    TRect32 rect;
    GetImageRect(rect, true);
    TDataBrowserItem* row = FindRowAtImagePoint(image, &mRows, rect);
    if (row == nullptr)
        return nullptr;
    const int16_t third = int16_t((rect.bottom - rect.top) / 3);
    if (image.v < rect.top + third)
        outWhere = kPlaceBefore;
    else if (image.v < rect.top + 2 * third)
        outWhere = row->IsContainer() ? kPlaceInto : kPlaceAfter;
    else
        outWhere = row->IsContainer() && row->IsExpanded() ? kPlaceInto : kPlaceAfter;
    return row;
}

void TDataBrowser::SetOutlineColumn(uint32_t columnId)
{
    mOutlineColumn = columnId;
    mDeepestLevel = columnId == 0 ? 0 : DeepestLevel(&mRows);
    Refresh();
}

int16_t TDataBrowser::DeepestLevel(const TDataBrowserRows* list) const
{
    if (list == nullptr)
        return 0;
    int16_t deepest = 0;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        const TDataBrowserItem* row = (*list)[i];
        if (row->IsExpanded() && row->mChildren != nullptr)
            deepest = std::max<int16_t>(deepest, int16_t(1 + DeepestLevel(row->mChildren)));
    }
    return deepest;
}
