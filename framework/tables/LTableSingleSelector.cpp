// The single selection: select, unselect, clicks and drags, and the cell following insertions
// and removals.

#include "framework/tables/LTableSingleSelector.h"

#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/TWindowsOS.h"
#include "framework/tables/LTableView.h"

#include <algorithm>

bool LTableSingleSelector::IsCellSelected(const STableCell& cell) const
{
    return !mSelectedCell.IsNull() && cell == mSelectedCell;
}

void LTableSingleSelector::SelectCell(const STableCell& cell)
{
    if (!mTable->IsValidCell(cell) || cell == mSelectedCell)
        return;
    if (!mSelectedCell.IsNull())
        mTable->HiliteCell(mSelectedCell, false);
    mSelectedCell = cell;
    mTable->HiliteCell(mSelectedCell, true);
    mTable->SelectionChanged();
}

void LTableSingleSelector::UnselectCell(const STableCell& cell)
{
    if (mSelectedCell.IsNull() || !(cell == mSelectedCell))
        return;
    mTable->HiliteCell(mSelectedCell, false);
    mSelectedCell = STableCell{};
    mTable->SelectionChanged();
}

void LTableSingleSelector::UnselectAllCells()
{
    if (!mSelectedCell.IsNull())
        mTable->HiliteCell(mSelectedCell, false);
    mSelectedCell = STableCell{};
    mTable->SelectionChanged();
}

void LTableSingleSelector::SelectByClick(const STableCell& cell, const FrameworkEvent& event)
{
    if (cell == mSelectedCell) {
        if (event.modifiers & kTableUnselectModifiers)
            UnselectCell(cell);
        return;
    }
    SelectCell(cell);
}

bool LTableSingleSelector::SelectByDrag(const STableCell& cell, const FrameworkEvent&)
{
    SelectCell(cell);
    STableCell last = cell;
    bool stayedInFirst = true;
    for (;;) {
        TPoint16 local;
        uint16_t status = 0;
        gOS.PollMouse(mTable, local, status);
        if (status == kMouseReleased)
            break;
        TRect16 frame;
        mTable->GetFrameInLocal(frame);
        if (local.h < frame.left || local.h >= frame.right || local.v < frame.top || local.v >= frame.bottom) {
            mTable->AutoScroll(local);
            local.h = std::clamp<int16_t>(local.h, frame.left, int16_t(frame.right - 1));
            local.v = std::clamp<int16_t>(local.v, frame.top, int16_t(frame.bottom - 1));
        }
        SPoint32 image;
        mTable->LocalToImagePoint(local, image);
        STableCell under;
        if (mTable->CellAtImagePoint(image.h, image.v, under) && !(under == last)) {
            stayedInFirst = false;
            SelectCell(under);
            last = under;
        }
    }
    return stayedInFirst;
}

void LTableSingleSelector::InsertRows(uint32_t count, uint32_t afterRow)
{
    if (!mSelectedCell.IsNull() && mSelectedCell.row > afterRow)
        mSelectedCell.row += count;
}

void LTableSingleSelector::InsertCols(uint32_t count, uint32_t afterCol)
{
    if (!mSelectedCell.IsNull() && mSelectedCell.col > afterCol)
        mSelectedCell.col += count;
}

void LTableSingleSelector::RemoveRows(uint32_t count, uint32_t fromRow)
{
    if (mSelectedCell.IsNull() || mSelectedCell.row < fromRow)
        return;
    if (mSelectedCell.row < fromRow + count)
        mSelectedCell = STableCell{};
    else
        mSelectedCell.row -= count;
}

void LTableSingleSelector::RemoveCols(uint32_t count, uint32_t fromCol)
{
    if (mSelectedCell.IsNull() || mSelectedCell.col < fromCol)
        return;
    if (mSelectedCell.col < fromCol + count)
        mSelectedCell = STableCell{};
    else
        mSelectedCell.col -= count;
}
