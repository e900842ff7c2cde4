// The one-size geometry: cells lie on a regular grid.

#include "framework/tables/LTableMonoGeometry.h"

#include "framework/tables/LTableView.h"

#include <cstdint>

LTableMonoGeometry::LTableMonoGeometry(LTableView* table, uint16_t colWidth, uint16_t rowHeight) : mTable(table)
{
    SetColWidth(colWidth, 1, 1);
    SetRowHeight(rowHeight, 1, 1);
}

void LTableMonoGeometry::GetCellImageBounds(const STableCell& cell, int32_t& outLeft, int32_t& outTop,
                                            int32_t& outRight, int32_t& outBottom) const
{
    // 64-bit products: a long table must not wrap; the image is at most 32 bits.
    auto edge = [](uint32_t index, uint16_t size) {
        const int64_t value = int64_t(index) * size;
        return int32_t(value > INT32_MAX ? INT32_MAX : value);
    };
    outRight = edge(cell.col, mColWidth);
    outLeft = outRight - mColWidth;
    outBottom = edge(cell.row, mRowHeight);
    outTop = outBottom - mRowHeight;
}

uint32_t LTableMonoGeometry::RowAtImagePoint(int32_t v) const
{
    return mRowHeight == 0 || v < 0 ? 0 : uint32_t(v) / mRowHeight + 1;
}

uint32_t LTableMonoGeometry::ColAtImagePoint(int32_t h) const
{
    return mColWidth == 0 || h < 0 ? 0 : uint32_t(h) / mColWidth + 1;
}

void LTableMonoGeometry::GetTableImageSize(int32_t& outWidth, int32_t& outHeight) const
{
    uint32_t rows = 0;
    uint32_t cols = 0;
    if (mTable != nullptr)
        mTable->GetTableSize(rows, cols);
    const int64_t width = int64_t(cols) * mColWidth;
    const int64_t height = int64_t(rows) * mRowHeight;
    outWidth = int32_t(width > INT32_MAX ? INT32_MAX : width);
    outHeight = int32_t(height > INT32_MAX ? INT32_MAX : height);
}

void LTableMonoGeometry::SetRowHeight(uint16_t height, uint32_t, uint32_t)
{
    if (height == mRowHeight)
        return;
    mRowHeight = height;
    if (mTable != nullptr) {
        SPoint32 unit;
        mTable->GetScrollUnit(unit);
        mTable->SetScrollUnit(unit.h, height);
        mTable->Refresh();
    }
}

void LTableMonoGeometry::SetColWidth(uint16_t width, uint32_t, uint32_t)
{
    if (width == mColWidth)
        return;
    mColWidth = width;
    if (mTable != nullptr) {
        SPoint32 unit;
        mTable->GetScrollUnit(unit);
        mTable->SetScrollUnit(width, unit.v);
        mTable->Refresh();
    }
}
