#pragma once
// The geometry of a table whose rows all have one height and whose columns all have one width.

#include "framework/tables/LTableGeometry.h"

class LTableMonoGeometry : public LTableGeometry {
public:
    // The table is not owned (it owns this geometry).
    LTableMonoGeometry(LTableView* table, uint16_t colWidth, uint16_t rowHeight);

    void GetCellImageBounds(const STableCell& cell, int32_t& outLeft, int32_t& outTop, int32_t& outRight,
                            int32_t& outBottom) const override;
    uint32_t RowAtImagePoint(int32_t v) const override;
    uint32_t ColAtImagePoint(int32_t h) const override;
    void GetTableImageSize(int32_t& outWidth, int32_t& outHeight) const override;
    uint16_t GetRowHeight(uint32_t) const override { return mRowHeight; }
    // The range is ignored: every row takes the height, which becomes the vertical scroll unit.
    void SetRowHeight(uint16_t height, uint32_t fromRow, uint32_t toRow) override;
    uint16_t GetColWidth(uint32_t) const override { return mColWidth; }
    void SetColWidth(uint16_t width, uint32_t fromCol, uint32_t toCol) override;

private:
    LTableView* mTable; // not owned
    uint16_t mColWidth = 0;
    uint16_t mRowHeight = 0;
};
