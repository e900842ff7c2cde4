#pragma once
// A table selection of at most one cell.

#include "framework/tables/LTableSelector.h"

class LTableSingleSelector : public LTableSelector {
public:
    // The table is not owned (it owns this selector).
    explicit LTableSingleSelector(LTableView* table) : mTable(table) {}

    bool IsCellSelected(const STableCell& cell) const override;
    STableCell GetFirstSelectedCell() const override { return mSelectedCell; }
    uint32_t GetFirstSelectedRow() const override { return mSelectedCell.row; }
    // A valid cell other than the selected one: the old one unhilited, the new one hilited.
    void SelectCell(const STableCell& cell) override;
    void SelectAllCells() override {}
    void UnselectCell(const STableCell& cell) override;
    void UnselectAllCells() override;
    // Shift (0x200) or 0x100 on the selected cell unselects it; another cell is selected.
    void SelectByClick(const STableCell& cell, const FrameworkEvent& event) override;
    // Follows the mouse until the button is released; true when it never left the first cell.
    bool SelectByDrag(const STableCell& cell, const FrameworkEvent& event) override;
    void InsertRows(uint32_t count, uint32_t afterRow) override;
    void InsertCols(uint32_t count, uint32_t afterCol) override;
    void RemoveRows(uint32_t count, uint32_t fromRow) override;
    void RemoveCols(uint32_t count, uint32_t fromCol) override;

private:
    LTableView* mTable; // not owned
    STableCell mSelectedCell;
};
