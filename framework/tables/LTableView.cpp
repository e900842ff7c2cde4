// The table view: rows and columns, cell arithmetic, the forwarders to its geometry, selector
// and storage, clicks, drawing and hiliting.

#include "framework/tables/LTableView.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/resources/TextTraits.h"
#include "framework/shell/FrameworkEvent.h"

#include <algorithm>

namespace {

// The inactive hilite's frame is drawn in this XOR pen mode, so a second frame removes it.
constexpr int16_t kXorPenMode = 2;

int16_t Clamp16(int64_t value)
{
    return int16_t(std::clamp<int64_t>(value, -32768, 32767));
}

bool Intersect(const TRect16& a, const TRect16& b, TRect16& out)
{
    out = TRect16{std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
                  std::min(a.right, b.right)};
    return out.top < out.bottom && out.left < out.right;
}

// The pane's revealed area in its local coordinates.
TRect16 RevealedLocal(const LTableView& table)
{
    TRect16 revealed = table.GetRevealedRectangle();
    table.PortToLocalRect(revealed);
    return revealed;
}

} // namespace

LTableView::LTableView(LStream* stream) : LView(stream) {}

LTableView::LTableView(const PaneSettings& pane, const ViewSettings& view) : LView(pane, view) {}

LTableView::~LTableView() = default;

// ---- Rows and columns ----

void LTableView::InsertRows(uint32_t count, uint32_t afterRow, const void* data, uint32_t size, bool refresh)
{
    afterRow = std::min(afterRow, mRows);
    mRows += count;
    if (mStorage)
        mStorage->InsertRows(count, afterRow, data, size);
    if (mGeometry)
        mGeometry->InsertRows(count, afterRow);
    if (mSelector)
        mSelector->InsertRows(count, afterRow);
    UpdateImageSize(false);
    if (refresh)
        RefreshCellRange(STableCell{afterRow + 1, 1}, STableCell{mRows, mCols});
}

void LTableView::InsertCols(uint32_t count, uint32_t afterCol, const void* data, uint32_t size, bool refresh)
{
    afterCol = std::min(afterCol, mCols);
    mCols += count;
    if (mStorage)
        mStorage->InsertCols(count, afterCol, data, size);
    if (mGeometry)
        mGeometry->InsertCols(count, afterCol);
    if (mSelector)
        mSelector->InsertCols(count, afterCol);
    UpdateImageSize(false);
    if (refresh)
        RefreshCellRange(STableCell{1, afterCol + 1}, STableCell{mRows, mCols});
}

void LTableView::RemoveRows(uint32_t count, uint32_t fromRow, bool refresh)
{
    if (fromRow > mRows)
        return;
    fromRow = std::max<uint32_t>(fromRow, 1);
    count = std::min(count, mRows - fromRow + 1);
    if (count == 0)
        return;
    if (refresh)
        RefreshCellRange(STableCell{fromRow, 1}, STableCell{mRows, mCols});
    mRows -= count;
    if (mGeometry)
        mGeometry->RemoveRows(count, fromRow);
    if (mStorage)
        mStorage->RemoveRows(count, fromRow);
    if (mSelector)
        mSelector->RemoveRows(count, fromRow);
    UpdateImageSize(refresh);
}

void LTableView::RemoveAllRows(bool refresh)
{
    if (mRows > 0)
        RemoveRows(mRows, 1, refresh);
}

void LTableView::RemoveCols(uint32_t count, uint32_t fromCol, bool refresh)
{
    if (fromCol > mCols)
        return;
    fromCol = std::max<uint32_t>(fromCol, 1);
    count = std::min(count, mCols - fromCol + 1);
    if (count == 0)
        return;
    if (refresh)
        RefreshCellRange(STableCell{1, fromCol}, STableCell{mRows, mCols});
    mCols -= count;
    if (mGeometry)
        mGeometry->RemoveCols(count, fromCol);
    if (mStorage)
        mStorage->RemoveCols(count, fromCol);
    if (mSelector)
        mSelector->RemoveCols(count, fromCol);
    UpdateImageSize(refresh);
}

void LTableView::RemoveAllCols(bool refresh)
{
    if (mCols > 0)
        RemoveCols(mCols, 1, refresh);
}

void LTableView::UpdateImageSize(bool refresh)
{
    if (mDeferImageSize || !mGeometry)
        return;
    int32_t width = 0;
    int32_t height = 0;
    mGeometry->GetTableImageSize(width, height);
    SetImageSize(width, height, refresh);
}

// ---- Cells ----

uint32_t LTableView::CellToIndex(const STableCell& cell) const
{
    if (cell.IsNull() || !IsValidCell(cell))
        return 0;
    return (cell.row - 1) * mCols + cell.col;
}

STableCell LTableView::IndexToCell(uint32_t index) const
{
    if (index == 0 || mCols == 0)
        return STableCell{};
    return STableCell{(index - 1) / mCols + 1, (index - 1) % mCols + 1};
}

bool LTableView::GetNextCell(STableCell& ioCell) const
{
    if (mRows == 0 || mCols == 0) {
        ioCell = STableCell{};
        return false;
    }
    if (ioCell.row == 0) {
        ioCell = STableCell{1, 1};
        return true;
    }
    if (ioCell.col < mCols) {
        ++ioCell.col;
    } else {
        ++ioCell.row;
        ioCell.col = 1;
    }
    if (ioCell.row > mRows) {
        ioCell = STableCell{};
        return false;
    }
    return true;
}

bool LTableView::GetPreviousCell(STableCell& ioCell) const
{
    if (mRows == 0 || mCols == 0) {
        ioCell = STableCell{};
        return false;
    }
    if (ioCell.row == 0 || ioCell.row > mRows) {
        ioCell = STableCell{mRows, mCols};
        return true;
    }
    if (ioCell.col > 1 && ioCell.col <= mCols + 1) {
        ioCell.col = std::min(ioCell.col - 1, mCols);
    } else {
        --ioCell.row;
        ioCell.col = mCols;
    }
    if (ioCell.row == 0) {
        ioCell = STableCell{};
        return false;
    }
    return true;
}

bool LTableView::GetFirstSelectedCell(STableCell& outCell) const
{
    outCell = mSelector ? mSelector->GetFirstSelectedCell() : STableCell{};
    return !outCell.IsNull();
}

bool LTableView::GetNextSelectedCell(STableCell& ioCell) const
{
    while (GetNextCell(ioCell)) {
        if (IsCellSelected(ioCell))
            return true;
    }
    return false;
}

bool LTableView::GetPreviousSelectedCell(STableCell& ioCell) const
{
    while (GetPreviousCell(ioCell)) {
        if (IsCellSelected(ioCell))
            return true;
    }
    return false;
}

void LTableView::ScrollCellIntoView(const STableCell& cell)
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    GetCellImageBounds(cell, left, top, right, bottom);
    // The frame in image coordinates.
    TRect16 frameLocal;
    GetFrameInLocal(frameLocal);
    TRect32 frame;
    LocalToImageRect(frameLocal, frame);
    auto inside = [&](int32_t h, int32_t v) {
        return h >= frame.left && h <= frame.right && v >= frame.top && v <= frame.bottom;
    };
    if (inside(left, top) && inside(right, bottom))
        return;
    int32_t dh = std::max<int32_t>(0, right - frame.right);
    if (left - dh < frame.left)
        dh = left - frame.left;
    int32_t dv = std::max<int32_t>(0, bottom - frame.bottom);
    if (top - dv < frame.top)
        dv = top - frame.top;
    ScrollImageByPinned(dh, dv, true);
}

// ---- Geometry ----

void LTableView::SetGeometry(LTableGeometry* geometry)
{
    mGeometry.reset(geometry);
}

void LTableView::GetCellImageBounds(const STableCell& cell, int32_t& outLeft, int32_t& outTop, int32_t& outRight,
                                    int32_t& outBottom) const
{
    outLeft = outTop = outRight = outBottom = 0;
    if (mGeometry)
        mGeometry->GetCellImageBounds(cell, outLeft, outTop, outRight, outBottom);
}

bool LTableView::GetCellLocalRect(const STableCell& cell, TRect16& outRect) const
{
    outRect = TRect16{};
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    GetCellImageBounds(cell, left, top, right, bottom);
    TRect16 local;
    ImageToLocalRect(TRect32{top, left, bottom, right}, local);
    TRect16 frame;
    GetFrameInLocal(frame);
    TRect16 common;
    if (!Intersect(local, frame, common))
        return false;
    outRect = local;
    return true;
}

bool LTableView::CellAtImagePoint(int32_t h, int32_t v, STableCell& outCell) const
{
    outCell = STableCell{};
    if (!mGeometry)
        return false;
    int32_t width = 0;
    int32_t height = 0;
    mGeometry->GetTableImageSize(width, height);
    outCell.row = v < 0 ? 0 : v < height ? mGeometry->RowAtImagePoint(v) : mRows + 1;
    outCell.col = h < 0 ? 0 : h < width ? mGeometry->ColAtImagePoint(h) : mCols + 1;
    return IsValidCell(outCell);
}

uint16_t LTableView::GetRowHeight(uint32_t row) const
{
    return mGeometry ? mGeometry->GetRowHeight(row) : 0;
}

void LTableView::SetRowHeight(uint16_t height, uint32_t fromRow, uint32_t toRow)
{
    if (!mGeometry)
        return;
    mGeometry->SetRowHeight(height, fromRow, toRow);
    UpdateImageSize(true);
}

uint16_t LTableView::GetColWidth(uint32_t col) const
{
    return mGeometry ? mGeometry->GetColWidth(col) : 0;
}

void LTableView::SetColWidth(uint16_t width, uint32_t fromCol, uint32_t toCol)
{
    if (!mGeometry)
        return;
    mGeometry->SetColWidth(width, fromCol, toCol);
    UpdateImageSize(true);
}

void LTableView::CellsInRect(const TRect16& localRect, STableCell& outTopLeft, STableCell& outBottomRight) const
{
    SPoint32 topLeft;
    LocalToImagePoint(TPoint16{localRect.top, localRect.left}, topLeft);
    SPoint32 bottomRight;
    LocalToImagePoint(TPoint16{Clamp16(int32_t(localRect.bottom) - 1), Clamp16(int32_t(localRect.right) - 1)},
                      bottomRight);
    auto clampCell = [this](STableCell& cell) {
        cell.row = std::clamp<uint32_t>(cell.row, 1, std::max<uint32_t>(mRows, 1));
        cell.col = std::clamp<uint32_t>(cell.col, 1, std::max<uint32_t>(mCols, 1));
    };
    CellAtImagePoint(topLeft.h, topLeft.v, outTopLeft);
    CellAtImagePoint(bottomRight.h, bottomRight.v, outBottomRight);
    clampCell(outTopLeft);
    clampCell(outBottomRight);
}

// ---- Selection ----

void LTableView::SetSelector(LTableSelector* selector)
{
    mSelector.reset(selector);
}

bool LTableView::IsCellSelected(const STableCell& cell) const
{
    return mSelector && mSelector->IsCellSelected(cell);
}

void LTableView::SelectCell(const STableCell& cell)
{
    if (mSelector)
        mSelector->SelectCell(cell);
}

void LTableView::SelectAllCells()
{
    if (mSelector)
        mSelector->SelectAllCells();
}

void LTableView::UnselectCell(const STableCell& cell)
{
    if (mSelector)
        mSelector->UnselectCell(cell);
}

void LTableView::UnselectAllCells()
{
    if (mSelector)
        mSelector->UnselectAllCells();
}

bool LTableView::SelectByClick(const STableCell& cell, const FrameworkEvent& event)
{
    if (!mSelector)
        return true;
    if (mDragSelect)
        return mSelector->SelectByDrag(cell, event);
    mSelector->SelectByClick(cell, event);
    return true;
}

void LTableView::ClickSelf(MouseDownRecord& record)
{
    SPoint32 image;
    LocalToImagePoint(record.localPoint, image);
    STableCell cell;
    if (!CellAtImagePoint(image.h, image.v, cell)) {
        mClickedCell = STableCell{};
        UnselectAllCells();
        return;
    }
    mLastClickedCell = mClickedCell;
    mClickedCell = cell;
    if (SelectByClick(cell, record.event))
        ClickCell(cell, record);
}

bool LTableView::IsNearLastClick(const TPoint16& a, const TPoint16& b) const
{
    if (!LView::IsNearLastClick(a, b))
        return false;
    SPoint32 image;
    LocalToImagePoint(b, image);
    STableCell cell;
    CellAtImagePoint(image.h, image.v, cell);
    return cell == mClickedCell;
}

void LTableView::HiliteSelection(bool active, bool hilite)
{
    if (mCustomHilite) {
        STableCell cell;
        while (GetNextSelectedCell(cell)) {
            if (active)
                HiliteCellActive(cell, hilite);
            else
                HiliteCellInactive(cell, hilite);
        }
        return;
    }
    TRect16 bounds;
    if (GetHiliteRegion(bounds))
        HiliteLocalRect(bounds, active);
}

void LTableView::HiliteCell(const STableCell& cell, bool hilite)
{
    if (IsActiveAndVisible())
        HiliteCellActive(cell, hilite);
    else
        HiliteCellInactive(cell, hilite);
}

// ---- Data ----

void LTableView::SetStorage(LTableStorage* storage)
{
    mStorage.reset(storage);
    if (!mStorage)
        return;
    uint32_t rows = 0;
    uint32_t cols = 0;
    mStorage->GetStorageSize(rows, cols);
    if (mGeometry) {
        if (rows > mRows)
            mGeometry->InsertRows(rows - mRows, mRows);
        if (cols > mCols)
            mGeometry->InsertCols(cols - mCols, mCols);
    }
    mRows = rows;
    mCols = cols;
    UpdateImageSize(false);
}

void LTableView::SetCellData(const STableCell& cell, const void* data, uint32_t size)
{
    if (mStorage)
        mStorage->SetCellData(cell, data, size);
}

void LTableView::GetCellData(const STableCell& cell, void* outData, uint32_t& ioSize) const
{
    if (mStorage)
        mStorage->GetCellData(cell, outData, ioSize);
    else
        ioSize = 0;
}

bool LTableView::FindCellData(STableCell& outCell, const void* data, uint32_t size) const
{
    outCell = STableCell{};
    return mStorage && mStorage->FindCellData(outCell, data, size);
}

// ---- Refreshing, drawing and hiliting ----

void LTableView::RefreshCell(const STableCell& cell)
{
    if (!IsVisible())
        return;
    TRect16 local;
    if (GetCellLocalRect(cell, local))
        RefreshRect(local);
}

void LTableView::RefreshCellRange(const STableCell& topLeft, const STableCell& bottomRight)
{
    if (mRows == 0 || mCols == 0)
        return;
    STableCell first;
    STableCell last;
    CellsInRect(RevealedLocal(*this), first, last);
    const STableCell from{std::max(topLeft.row, first.row), std::max(topLeft.col, first.col)};
    const STableCell to{std::min(bottomRight.row, last.row), std::min(bottomRight.col, last.col)};
    if (from.row > to.row || from.col > to.col)
        return;
    int32_t l1, t1, r1, b1, l2, t2, r2, b2;
    GetCellImageBounds(from, l1, t1, r1, b1);
    GetCellImageBounds(to, l2, t2, r2, b2);
    TRect16 local;
    ImageToLocalRect(TRect32{std::min(t1, t2), std::min(l1, l2), std::max(b1, b2), std::max(r1, r2)}, local);
    TRect16 common;
    if (Intersect(local, RevealedLocal(*this), common))
        RefreshRect(common);
}

bool LTableView::GetHiliteRegion(TRect16& outBounds) const
{
    outBounds = TRect16{};
    const TRect16 revealed = RevealedLocal(*this);
    bool any = false;
    STableCell cell;
    while (GetNextSelectedCell(cell)) {
        TRect16 local;
        TRect16 common;
        if (!GetCellLocalRect(cell, local) || !Intersect(local, revealed, common))
            continue;
        if (!any) {
            outBounds = common;
            any = true;
        } else {
            outBounds = TRect16{std::min(outBounds.top, common.top), std::min(outBounds.left, common.left),
                                std::max(outBounds.bottom, common.bottom), std::max(outBounds.right, common.right)};
        }
    }
    return any;
}

void LTableView::HiliteLocalRect(const TRect16& rect, bool inverted)
{
    if (!PrepareDrawingIfRevealed())
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    StPenColourSaver savePenAndColours;
    if (inverted) {
        port.InvertRect(FRect(rect));
    } else {
        PenState pen;
        port.GetPenState(pen);
        port.SetPenMode(kXorPenMode);
        port.FrameRect(FRect(rect));
        port.SetPenState(&pen);
    }
}

void LTableView::HiliteCellActive(const STableCell& cell, bool)
{
    TRect16 local;
    if (GetCellLocalRect(cell, local))
        HiliteLocalRect(local, true);
}

void LTableView::HiliteCellInactive(const STableCell& cell, bool)
{
    TRect16 local;
    if (GetCellLocalRect(cell, local))
        HiliteLocalRect(local, false);
}

void LTableView::DrawSelf()
{
    SetPortTextTraits(mTextTraitsID);
    if (mRows > 0 && mCols > 0) {
        STableCell topLeft;
        STableCell bottomRight;
        CellsInRect(RevealedLocal(*this), topLeft, bottomRight);
        for (uint32_t row = topLeft.row; row <= bottomRight.row; ++row) {
            for (uint32_t col = topLeft.col; col <= bottomRight.col; ++col) {
                TRect16 local;
                if (GetCellLocalRect(STableCell{row, col}, local))
                    DrawCell(STableCell{row, col}, local);
            }
        }
    }
    HiliteSelection(IsActiveAndVisible(), true);
}

void LTableView::OnActivated()
{
    LView::OnActivated();
    HiliteSelection(false, false);
    HiliteSelection(true, true);
}

void LTableView::OnDeactivated()
{
    HiliteSelection(true, false);
    HiliteSelection(false, true);
    LView::OnDeactivated();
}
