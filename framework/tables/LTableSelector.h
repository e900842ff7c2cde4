#pragma once
// Which cells of a table are selected, and how clicks select them.

#include "framework/tables/TableCell.h"

#include <cstdint>

class LTableSelector {
public:
    virtual ~LTableSelector() = default;
    virtual bool IsCellSelected(const STableCell& cell) const = 0;
    virtual STableCell GetFirstSelectedCell() const = 0;
    virtual uint32_t GetFirstSelectedRow() const = 0;
    virtual void SelectCell(const STableCell& cell) = 0;
    virtual void SelectAllCells() = 0;
    virtual void UnselectCell(const STableCell& cell) = 0;
    virtual void UnselectAllCells() = 0;
    virtual void SelectByClick(const STableCell& cell, const FrameworkEvent& event) = 0;
    // Answers true when the mouse never left the first cell.
    virtual bool SelectByDrag(const STableCell& cell, const FrameworkEvent& event) = 0;
    virtual void InsertRows(uint32_t count, uint32_t afterRow) = 0;
    virtual void InsertCols(uint32_t count, uint32_t afterCol) = 0;
    virtual void RemoveRows(uint32_t count, uint32_t fromRow) = 0;
    virtual void RemoveCols(uint32_t count, uint32_t fromCol) = 0;
};
