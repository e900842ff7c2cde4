// Rows: the defaults of their questions, notifications, expanding, navigation in display order
// and moving in the tree.

#include "ui/databrowser/TDataBrowserItem.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "ui/databrowser/TDataBrowser.h"

TDataBrowserItem::TDataBrowserItem(bool owned) : mOwned(owned) {}

TDataBrowserItem::~TDataBrowserItem()
{
    delete mChildren;
    mChildren = nullptr;
}

bool TDataBrowserItem::IsSelected() const
{
    return mBrowser != nullptr && mBrowser->IsSelectedRow(this);
}

int32_t TDataBrowserItem::SetCellText(uint32_t, const LString&) { return kPropertyNotSupported; }

int32_t TDataBrowserItem::GetCellText(uint32_t, LStr255&, int16_t&, int16_t&, TRect16&, int16_t&)
{
    return kPropertyNotSupported;
}

bool TDataBrowserItem::GetBackgroundColour(RGBColor& outColour, bool active)
{
    if (!IsSelected())
        return false;
    StColourSaver saver;
    SetThemePenColour(active ? -3 : -4);
    TCorvaneGDI::Instance().GetForeColour(outColour);
    return true;
}

bool TDataBrowserItem::DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow)
{
    outDrewWholeRow = false;
    RGBColor colour;
    if (!GetBackgroundColour(colour, active))
        return false;
    StColourSaver saver;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(colour);
    port.PaintRect(FRect(float(rect.top + 1), rect.left, rect.bottom, rect.right));
    return true;
}

void TDataBrowserItem::GetCellContentRect(const TColumnInfo* column, int16_t level, TRect16& ioRect)
{
    if (mBrowser != nullptr)
        mBrowser->GetCellContentRect(this, column, level, ioRect);
}

int32_t TDataBrowserItem::ClickCell(uint32_t columnId, const TRect16&, const TPoint16&, int16_t)
{
    const TColumnInfo* column = mBrowser != nullptr ? mBrowser->FindColumn(columnId) : nullptr;
    if (column != nullptr && IsSelected() && column->mClickToEdit)
        return kClickStartsEditing;
    return kPlainClick;
}

void TDataBrowserItem::Notify(int32_t code)
{
    if (code == kRowDeleteRequested) {
        if (mBrowser != nullptr)
            mBrowser->RemoveRow(this);
        return;
    }
    if (code != kRowRemoved)
        return;
    if (mBrowser != nullptr && mBrowser->GetHoverRow() == this)
        mBrowser->SetHoverRow(nullptr);
    if (mChildren != nullptr) {
        while (mChildren->GetCount() > 0) {
            TDataBrowserItem* child = (*mChildren)[mChildren->GetCount()];
            mChildren->RemoveItemsAt(1, mChildren->GetCount());
            if (mBrowser != nullptr)
                mBrowser->DeselectRow(child);
            child->Notify(kRowRemoved);
        }
    }
    if (mOwned)
        delete this;
}

void TDataBrowserItem::NotifyBrowser(int32_t message)
{
    if (mBrowser != nullptr)
        mBrowser->RowNotification(this, mParent, message);
}

void TDataBrowserItem::ScrollIntoView(uint32_t columnId, bool toTop)
{
    if (mBrowser != nullptr)
        mBrowser->ScrollRowIntoView(this, columnId, toTop);
}

void TDataBrowserItem::Activate(const TPoint16&)
{
    mHovered = true;
    if (RedrawsOnHover())
        NotifyBrowser(0);
}

void TDataBrowserItem::Deactivate()
{
    mHovered = false;
    if (RedrawsOnHover())
        NotifyBrowser(0);
}

int16_t TDataBrowserItem::GetRowHeight(const TRect16&) const
{
    return mBrowser != nullptr ? mBrowser->mRowHeight : 20;
}

bool TDataBrowserItem::IsColumnEditable(uint32_t columnId) const
{
    const TColumnInfo* column = mBrowser != nullptr ? mBrowser->FindColumn(columnId) : nullptr;
    return column != nullptr && column->mCheckBoxColumn;
}

uint32_t TDataBrowserItem::CountChildren() const
{
    return mChildren != nullptr ? uint32_t(mChildren->GetCount()) : 0;
}

int16_t TDataBrowserItem::GetLevel() const
{
    int16_t level = 0;
    for (const TDataBrowserItem* row = mParent; row != nullptr; row = row->mParent)
        ++level;
    return level;
}

void TDataBrowserItem::SetExpanded(bool expand)
{
    if (!IsContainer() || mExpanded == expand)
        return;
    mExpanded = expand;
    Notify(expand ? kRowExpanded : kRowCollapsed);
    if (mChildren != nullptr)
        for (ArrayIndexT i = 1; i <= mChildren->GetCount(); ++i)
            (*mChildren)[i]->Notify(expand ? kRowShown : kRowHidden);
    if (mBrowser == nullptr)
        return;
    const int16_t level = GetLevel();
    if (level > mBrowser->GetDeepestLevel()) {
        mBrowser->SetDeepestLevel(level);
        mBrowser->Refresh();
    }
    mBrowser->UpdateImageSize(false);
    mBrowser->RefreshPane();
}

namespace {

// The list that holds a row: its parent's children or the browser's rows.
const TDataBrowserRows* ListOf(const TDataBrowserItem* row)
{
    if (row->mParent != nullptr)
        return row->mParent->mChildren;
    return row->mBrowser != nullptr ? &row->mBrowser->GetRows() : nullptr;
}

} // namespace

TDataBrowserItem* TDataBrowserItem::GetNextRow(bool descend) const
{
    if (descend && IsExpanded() && mChildren != nullptr && mChildren->GetCount() > 0)
        return (*mChildren)[1];
    const TDataBrowserRows* list = ListOf(this);
    if (list == nullptr)
        return nullptr;
    TDataBrowserItem* self = const_cast<TDataBrowserItem*>(this);
    const ArrayIndexT index = list->FetchIndexOf(self);
    if (index != index_Bad && index < list->GetCount())
        return (*list)[index + 1];
    return mParent != nullptr ? mParent->GetNextRow(false) : nullptr;
}

TDataBrowserItem* TDataBrowserItem::GetPreviousRow(bool force) const
{
    const TDataBrowserRows* list = ListOf(this);
    if (list == nullptr)
        return nullptr;
    TDataBrowserItem* self = const_cast<TDataBrowserItem*>(this);
    const ArrayIndexT index = list->FetchIndexOf(self);
    if (index <= 1)
        return mParent; // the parent of a first child; null for the first top-level row
    return (*list)[index - 1]->GetLastShownDescendant(force);
}

TDataBrowserItem* TDataBrowserItem::GetLastShownDescendant(bool force)
{
    if (!IsContainer() || (!mExpanded && !force) || mChildren == nullptr || mChildren->GetCount() == 0)
        return this;
    TDataBrowserItem* last = nullptr;
    if (!mChildren->FetchItemAt(mChildren->GetCount(), last) || last == nullptr)
        return nullptr;
    return last->GetLastShownDescendant(false);
}

TDataBrowserItem* TDataBrowserItem::GetTopLevelRow()
{
    TDataBrowserItem* row = this;
    while (row->mParent != nullptr)
        row = row->mParent;
    return row;
}

bool TDataBrowserItem::MoveTo(TDataBrowserItem* target, uint8_t placement)
{
    if (mBrowser == nullptr || target == nullptr)
        return false;
    TDataBrowser* browser = mBrowser;
    // The target must stay in the list once this row is out of it: a target that is not a row of
    // the browser, this row or one of its descendants would leave the row taken out and never put
    // back.
    if (browser->IndexOfRow(target, &browser->GetRows()) == 0)
        return false;
    for (const TDataBrowserItem* row = target; row != nullptr; row = row->mParent)
        if (row == this)
            return false;
    if (!browser->RemoveMatchingRow(this, &browser->GetRows(), false))
        return false;
    mParent = nullptr;
    const uint32_t index = browser->IndexOfRow(target, &browser->GetRows());
    if (index == 0)
        return false;
    switch (placement) {
    case kPlaceBefore:
        browser->InsertRow(this, target->mParent, index, true);
        break;
    case kPlaceInto:
        browser->InsertRow(this, target, 0x7FFFFFFF, true);
        break;
    default:
        browser->InsertRow(this, target->mParent, index + 1, true);
        break;
    }
    browser->UpdateImageSize(false);
    browser->RefreshPane();
    return true;
}
