#pragma once
// The geometry of a table: cell sizes, where a cell lies in the image and which row or column
// lies under an image point.

#include "framework/tables/TableCell.h"
#include "math/Points.h"

#include <cstdint>

class LTableGeometry {
public:
    virtual ~LTableGeometry() = default;
    // The cell's rectangle in image coordinates (left, top, right, bottom).
    virtual void GetCellImageBounds(const STableCell& cell, int32_t& outLeft, int32_t& outTop,
                                    int32_t& outRight, int32_t& outBottom) const = 0;
    // The row (column) under an image coordinate inside the image.
    virtual uint32_t RowAtImagePoint(int32_t v) const = 0;
    virtual uint32_t ColAtImagePoint(int32_t h) const = 0;
    virtual void GetTableImageSize(int32_t& outWidth, int32_t& outHeight) const = 0;
    virtual uint16_t GetRowHeight(uint32_t row) const = 0;
    virtual void SetRowHeight(uint16_t height, uint32_t fromRow, uint32_t toRow) = 0;
    virtual uint16_t GetColWidth(uint32_t col) const = 0;
    virtual void SetColWidth(uint16_t width, uint32_t fromCol, uint32_t toCol) = 0;
    virtual void InsertRows(uint32_t, uint32_t) {}
    virtual void InsertCols(uint32_t, uint32_t) {}
    virtual void RemoveRows(uint32_t, uint32_t) {}
    virtual void RemoveCols(uint32_t, uint32_t) {}
};
