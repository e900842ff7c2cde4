// The browser's rows: inserting, removing, finding and counting them, the hover row, and the
// rows' notices of what changed.

#include "ui/databrowser/TDataBrowser.h"

#include "platform/powerplant/LArrayIterator.h"

void TDataBrowser::AddRow(TDataBrowserItem* row, TDataBrowserItem* parent)
{
    InsertRow(row, parent, 0x7FFFFFFF, true);
}

void TDataBrowser::InsertRow(TDataBrowserItem* row, TDataBrowserItem* parent, uint32_t position,
                             bool notify)
{
    if (row == nullptr)
        return;
    row->mParent = parent;
    row->SetBrowser(this);
    const ArrayIndexT at = ArrayIndexT(std::min<uint32_t>(position, uint32_t(index_Last)));
    if (parent != nullptr) {
        if (parent->mChildren == nullptr) {
            parent->mChildren = new TDataBrowserRows;
            if (mComparator != nullptr) {
                parent->mChildren->SetComparator(mComparator, false);
                parent->mChildren->SetKeepSorted(true);
            }
        }
        parent->mChildren->InsertItemsAt(1, at, row);
    } else {
        mRows.InsertItemsAt(1, at, row);
    }
    UpdateImageSize(false);
    if (!mUpdatesFrozen)
        RefreshPane(); // a frozen browser is redrawn once, as it thaws
    if (notify)
        row->Notify(kRowAdded);
}

void TDataBrowser::RemoveRow(const void* item)
{
    EndInlineEditing();
    if (item == nullptr)
        return;
    if (RemoveMatchingRow(item, &mRows, true)) {
        UpdateImageSize(false);
        RefreshPane();
    }
}

bool TDataBrowser::RemoveMatchingRow(const void* item, TDataBrowserRows* list, bool notify)
{
    if (list == nullptr)
        return false;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        TDataBrowserItem* row = (*list)[i];
        if (row->Matches(item)) {
            DeselectRow(row);
            list->RemoveItemsAt(1, i);
            if (notify)
                row->Notify(kRowRemoved);
            return true;
        }
        if (row->IsContainer() && row->mChildren != nullptr &&
            RemoveMatchingRow(item, row->mChildren, notify))
            return true;
    }
    return false;
}

void TDataBrowser::RemoveChildRows(TDataBrowserItem* row)
{
    EndInlineEditing();
    if (row == nullptr || !row->IsContainer() || row->mChildren == nullptr ||
        row->mChildren->GetCount() == 0)
        return;
    if (RemoveLeafRows(row->mChildren, true)) {
        UpdateImageSize(false);
        RefreshPane();
    }
}

bool TDataBrowser::RemoveLeafRows(TDataBrowserRows* list, bool notify)
{
    if (list == nullptr)
        return false;
    bool removed = false;
    for (ArrayIndexT i = 1; i <= list->GetCount();) {
        TDataBrowserItem* row = (*list)[i];
        if (row->IsContainer() && row->mChildren != nullptr) {
            removed = RemoveLeafRows(row->mChildren, notify) || removed;
            ++i;
            continue;
        }
        DeselectRow(row);
        list->RemoveItemsAt(1, i);
        if (notify)
            row->Notify(kRowRemoved);
        removed = true;
    }
    return removed;
}

void TDataBrowser::RemoveAllRows()
{
    EndInlineEditing();
    const bool wasFrozen = mUpdatesFrozen;
    if (!wasFrozen)
        FreezeUpdates(true);
    while (mRows.GetCount() > 0) {
        TDataBrowserItem* row = mRows[mRows.GetCount()];
        mRows.RemoveItemsAt(1, mRows.GetCount());
        DeselectRow(row);
        row->Notify(kRowRemoved);
    }
    FreezeUpdates(wasFrozen);
    UpdateImageSize(false);
    RefreshPane();
}

TDataBrowserItem* TDataBrowser::FindRow(const void* item, bool byIdentity) const
{
    TDataBrowserItem* row = nullptr;
    if (item == nullptr || !FindRowIn(item, &mRows, byIdentity, row))
        return nullptr;
    return row;
}

bool TDataBrowser::FindRowIn(const void* item, const TDataBrowserRows* list, bool byIdentity,
                             TDataBrowserItem*& outRow) const
{
    if (list == nullptr)
        return false;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        TDataBrowserItem* row = (*list)[i];
        if (row == item || (!byIdentity && row->Matches(item))) {
            outRow = row;
            return true;
        }
        if (row->IsExpanded() && row->mChildren != nullptr &&
            FindRowIn(item, row->mChildren, byIdentity, outRow))
            return true;
    }
    return false;
}

uint32_t TDataBrowser::IndexOfRow(const void* item, const TDataBrowserRows* list) const
{
    if (list == nullptr)
        return 0;
    for (ArrayIndexT i = 1; i <= list->GetCount(); ++i) {
        const TDataBrowserItem* row = (*list)[i];
        if (row->Matches(item))
            return uint32_t(i);
        if (row->IsExpanded() && row->mChildren != nullptr)
            if (const uint32_t index = IndexOfRow(item, row->mChildren); index != 0)
                return index;
    }
    return 0;
}

uint32_t TDataBrowser::CountRows(int32_t kind, bool deep) const
{
    switch (kind) {
    case 0:
    case 2:
        return 0;
    case 1:
        return mSelectedRow != nullptr ? 1 : 0;
    default:
        return CountRowsIn(&mRows, deep && mOutlineColumn != 0);
    }
}

uint32_t TDataBrowser::CountRowsIn(const TDataBrowserRows* list, bool deep) const
{
    if (list == nullptr)
        return 0;
    uint32_t count = uint32_t(list->GetCount());
    if (!deep)
        return count;
    TArrayIterator<TDataBrowserItem*> rows(*list); // holds the list while it is walked
    TDataBrowserItem* row = nullptr;
    while (rows.Next(row))
        if (row->IsExpanded() && row->mChildren != nullptr)
            count += CountRowsIn(row->mChildren, true);
    return count;
}

void TDataBrowser::RowNotification(TDataBrowserItem* row, TDataBrowserItem*, int32_t code)
{
    if (!IsVisible() || code == 1 || code == 4)
        return;
    if (!IsColumnShown(uint32_t(code)))
        return;
    TRect16 rect{};
    if (GetRowRect(row, rect) && IsVisible()) {
        LocalToPortRect(rect);
        InvalidatePortRect(rect, false);
    }
}

void TDataBrowser::MouseWithin(const TPoint16& portPoint, const FrameworkEvent&)
{
    if (!IsEnabledAndVisible() || !IsActiveAndVisible())
        return;
    TPoint16 local = portPoint;
    PortToLocalPoint(local);
    SPoint32 image;
    LocalToImagePoint(local, image);
    TRect32 rect;
    GetImageRect(rect, true);
    TDataBrowserItem* row = FindRowAtImagePoint(image, &mRows, rect);
    if (row != nullptr && !row->AcceptsHover())
        row = nullptr;
    if (row != mHoverRow) {
        if (mHoverRow != nullptr)
            mHoverRow->Deactivate();
        if (row != nullptr)
            row->Activate(local);
        mHoverRow = row;
    } else if (row != nullptr) {
        row->MouseWithin(local);
    }
}

void TDataBrowser::MouseLeave()
{
    if (mHoverRow == nullptr)
        return;
    TDataBrowserItem* row = mHoverRow;
    mHoverRow = nullptr;
    row->Deactivate();
}
