#pragma once
// A scrolling view of a grid of cells whose geometry, selection and data are exchangeable
// objects it owns. Subclasses draw the cells and react to clicked cells.

#include "framework/panes/LView.h"
#include "framework/tables/LTableGeometry.h"
#include "framework/tables/LTableSelector.h"
#include "framework/tables/LTableStorage.h"

#include <cstdint>
#include <memory>

class LStream;

// The modifier bits that make a click on the selected cell unselect it.
constexpr uint16_t kTableUnselectModifiers = 0x0200 | 0x0100;

class LTableView : public LView {
public:
    // The view from the stream; no rows, no columns, no collaborators, the flags cleared.
    explicit LTableView(LStream* stream);
    LTableView(const PaneSettings& pane, const ViewSettings& view);
    ~LTableView() override;

    // ---- Overrides ----
    void ClickSelf(MouseDownRecord& record) override;
    bool IsNearLastClick(const TPoint16& a, const TPoint16& b) const override;
    void DrawSelf() override;
    void OnActivated() override;
    void OnDeactivated() override;

    // ---- Rows and columns ----
    virtual void InsertRows(uint32_t count, uint32_t afterRow, const void* data, uint32_t size, bool refresh);
    virtual void InsertCols(uint32_t count, uint32_t afterCol, const void* data, uint32_t size, bool refresh);
    virtual void RemoveRows(uint32_t count, uint32_t fromRow, bool refresh);
    virtual void RemoveAllRows(bool refresh);
    virtual void RemoveCols(uint32_t count, uint32_t fromCol, bool refresh);
    virtual void RemoveAllCols(bool refresh);
    virtual void UpdateImageSize(bool refresh);

    // ---- Cells ----
    // 0 for no cell, else (row - 1) x columns + column.
    virtual uint32_t CellToIndex(const STableCell& cell) const;
    virtual STableCell IndexToCell(uint32_t index) const;
    virtual bool GetNextCell(STableCell& ioCell) const;
    virtual bool GetFirstSelectedCell(STableCell& outCell) const;
    virtual bool GetNextSelectedCell(STableCell& ioCell) const;
    virtual bool GetPreviousCell(STableCell& ioCell) const;
    virtual bool GetPreviousSelectedCell(STableCell& ioCell) const;
    virtual void ScrollCellIntoView(const STableCell& cell);

    // ---- Geometry ----
    virtual void SetGeometry(LTableGeometry* geometry);
    virtual void GetCellImageBounds(const STableCell& cell, int32_t& outLeft, int32_t& outTop, int32_t& outRight,
                                    int32_t& outBottom) const;
    virtual bool GetCellLocalRect(const STableCell& cell, TRect16& outRect) const;
    virtual bool CellAtImagePoint(int32_t h, int32_t v, STableCell& outCell) const;
    virtual uint16_t GetRowHeight(uint32_t row) const;
    virtual void SetRowHeight(uint16_t height, uint32_t fromRow, uint32_t toRow);
    virtual uint16_t GetColWidth(uint32_t col) const;
    virtual void SetColWidth(uint16_t width, uint32_t fromCol, uint32_t toCol);
    virtual void CellsInRect(const TRect16& localRect, STableCell& outTopLeft, STableCell& outBottomRight) const;

    // ---- Selection ----
    virtual void SetSelector(LTableSelector* selector);
    virtual bool IsCellSelected(const STableCell& cell) const;
    virtual void SelectCell(const STableCell& cell);
    virtual void SelectAllCells();
    virtual void UnselectCell(const STableCell& cell);
    virtual void UnselectAllCells();
    virtual bool SelectByClick(const STableCell& cell, const FrameworkEvent& event);
    virtual void HiliteSelection(bool active, bool hilite);
    virtual void HiliteCell(const STableCell& cell, bool hilite);
    virtual void SelectionChanged() {}

    // ---- Data ----
    virtual void SetStorage(LTableStorage* storage);
    virtual void SetCellData(const STableCell& cell, const void* data, uint32_t size);
    virtual void GetCellData(const STableCell& cell, void* outData, uint32_t& ioSize) const;
    virtual bool FindCellData(STableCell& outCell, const void* data, uint32_t size) const;

    // ---- Refreshing and hiliting ----
    virtual void RefreshCell(const STableCell& cell);
    virtual void RefreshCellRange(const STableCell& topLeft, const STableCell& bottomRight);
    // The union of the selected cells' rectangles within the revealed area (local); false when empty.
    virtual bool GetHiliteRegion(TRect16& outBounds) const;
    virtual void HiliteCellActive(const STableCell& cell, bool hilite);
    virtual void HiliteCellInactive(const STableCell& cell, bool hilite);
    virtual void ClickCell(const STableCell&, const MouseDownRecord&) {}
    virtual void DrawCell(const STableCell&, const TRect16&) {}

    // ---- Fields ----
    uint32_t GetRowCount() const { return mRows; }
    uint32_t GetColCount() const { return mCols; }
    void GetTableSize(uint32_t& outRows, uint32_t& outCols) const
    {
        outRows = mRows;
        outCols = mCols;
    }
    bool IsValidCell(const STableCell& cell) const
    {
        return cell.row >= 1 && cell.row <= mRows && cell.col >= 1 && cell.col <= mCols;
    }
    LTableGeometry* GetGeometry() const { return mGeometry.get(); }
    LTableSelector* GetSelector() const { return mSelector.get(); }
    LTableStorage* GetStorage() const { return mStorage.get(); }
    void SetDragSelect(bool on) { mDragSelect = on; }
    void SetCustomHilite(bool on) { mCustomHilite = on; }
    void SetDeferImageSize(bool on) { mDeferImageSize = on; }
    void SetTextTraitsID(int16_t id) { mTextTraitsID = id; }

private:
    // Frames or inverts a local rectangle in XOR modes, on the revealed pane only.
    void HiliteLocalRect(const TRect16& rect, bool inverted);

    uint32_t mRows = 0;
    uint32_t mCols = 0;
    std::unique_ptr<LTableGeometry> mGeometry;
    std::unique_ptr<LTableSelector> mSelector;
    std::unique_ptr<LTableStorage> mStorage;
    bool mDragSelect = false;
    bool mCustomHilite = false;
    bool mDeferImageSize = false;
    int16_t mTextTraitsID = 0;
    STableCell mLastClickedCell;
    STableCell mClickedCell;
};
