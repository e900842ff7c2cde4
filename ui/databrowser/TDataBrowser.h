#pragma once
// The program's list and outline control: a scrolling view of rows (TDataBrowserItem) under
// columns (TColumnInfo). One column may show the rows' hierarchy with indentation and disclosure
// buttons. The browser sorts its rows by a comparator and a sort column, keeps one selected row
// and one hovered row, moves the selection by keys and by typed text, edits cells in place,
// shows a column header that resizes, sorts and reorders, fills the menu bar's Columns menu,
// and keeps its columns' positions, widths and shown states in the application's column
// settings list under its settings name.

#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/TArray.h"
#include "ui/databrowser/TColumnInfo.h"
#include "ui/databrowser/TDataBrowserItem.h"

#include <cstdint>
#include <memory>

class LComparator;
class TColumnHeaderControl;
class TInlineEditText;
class TNavTableTypingTimeout;

using TColumnList = TArray<TColumnInfo*>;

// Commands of the browser.
constexpr CommandT cmd_BrowserSelectAll = 116;
constexpr CommandT cmd_TabSelect = 201;
constexpr CommandT cmd_PrepareColumnsMenu = 4511;
constexpr CommandT cmd_FirstColumnCommand = 6300; // + the column's 1-based position
constexpr CommandT cmd_LastColumnCommand = 6398;
// The pane id of the view that holds a browser's column header.
constexpr int32_t kColumnHeaderViewID = 1711;
// Theme metrics used by the browser.
constexpr int32_t kMetricDisclosureHeight = 17;
constexpr int32_t kMetricListHeaderHeight = 20;
constexpr int32_t kMetricDisclosureWidth = 22;

class TDataBrowser : public LView, public LCommander {
public:
    static constexpr OSType kClassID = FourCC("Tdbr");

    // The view record followed by the settings name (a length byte and its characters). A
    // record that ends before the name fails in the stream.
    explicit TDataBrowser(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TDataBrowser() override;

    // ---- Overrides of the pane and the view ----
    void RightClickSelf(MouseDownRecord& record) override;
    void ResizeBy(int16_t dw, int16_t dh, bool refresh) override;
    void ClickSelf(MouseDownRecord& record) override;
    void MouseLeave() override;
    void MouseWithin(const TPoint16& portPoint, const FrameworkEvent& event) override;
    void DrawSelf() override;
    void OnCreationComplete() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool ScrollImageByPinned(int32_t dh, int32_t dv, bool refresh) override;

    // ---- The commander's part ----
    bool DoCommand(CommandT command, void* ioParam) override { return ObeyBrowserCommand(command, ioParam); }
    void GetCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char* outName) override
    {
        FindBrowserCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
    bool HandleKey(const FrameworkEvent& event) override { return HandleKeyPress(event); }
    void OnBecameTarget() override { TakeKeyboardFocus(); }
    void OnStoppedBeingTarget() override { ReleaseKeyboardFocus(); }
    void OnTakenOffDuty() override;

    // ---- The browser's own virtual operations ----
    virtual void ClearSelection() { SelectRow(nullptr); }
    virtual void SelectAll() { SelectFirstRow(); }
    virtual void SelectRow(TDataBrowserItem* row);
    virtual void DeselectRow(TDataBrowserItem* row);
    virtual bool IsSelectedRow(const TDataBrowserItem* row) const { return row != nullptr && row == mSelectedRow; }
    virtual void HandleDeleteKey();
    virtual void BeginInlineEditing(TDataBrowserItem* row, TColumnInfo* column);
    virtual void EndInlineEditing();
    virtual void TakeKeyboardFocus();
    virtual void ReleaseKeyboardFocus();
    virtual void TypeAhead(char character);
    virtual void HandleNavigationKey(const FrameworkEvent& event);
    virtual void SelectRowAt(const void* key);
    virtual bool ObeyBrowserCommand(CommandT command, void* ioParam);
    virtual void FindBrowserCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                          uint16_t& outMark, unsigned char* outName);
    virtual bool HandleKeyPress(const FrameworkEvent& event);
    virtual TDataBrowserItem* GetRowAt(const void* key) const;
    virtual TDataBrowserItem* FindRowWithKey(const void* key) const;
    virtual void RemoveAllRows();
    virtual void RemoveAllColumns();
    virtual void DrawRowBackground(const TRect16& rect, int32_t index);
    virtual void DrawRow(TDataBrowserItem* row, const TRect16& rowRect, int32_t index);
    virtual bool DrawRows(TDataBrowserRows* rows, TRect32& ioRowRect, const TRect32& updateRect,
                          int32_t& ioIndex);
    virtual void GetDisclosureRect(const TDataBrowserItem* row, TRect16& ioRect) const;
    virtual void DragRow(const FrameworkEvent&, TDataBrowserItem*) {}
    virtual void CreationCompleteHook(bool) {}
    virtual void RefreshColumn(uint32_t columnId);
    virtual void RowNotification(TDataBrowserItem* row, TDataBrowserItem* parent, int32_t code);
    virtual void ScrollRowIntoView(TDataBrowserItem* row, uint32_t columnId, bool toTop);
    virtual void ScrollTo(int32_t v, int32_t h);
    virtual void AddRow(TDataBrowserItem* row, TDataBrowserItem* parent);
    virtual void InsertRow(TDataBrowserItem* row, TDataBrowserItem* parent, uint32_t position,
                           bool notify);
    virtual uint32_t CountRows(int32_t kind, bool deep) const;
    virtual void RemoveRow(const void* item);
    virtual void RemoveChildRows(TDataBrowserItem* row);
    virtual TDataBrowserItem* FindRow(const void* item, bool byIdentity) const;
    virtual void UpdateImageSize(bool refreshHeader);
    virtual void FreezeUpdates(bool frozen);

    // ---- Columns ----
    TColumnInfo* FindColumn(uint32_t id) const;
    void AddColumn(TColumnInfo* column, bool makeHeader);
    int16_t GetColumnsWidth() const;
    void UpdateHeaderImageSize();
    void LoadColumnPositions();
    void SaveColumnPositions();
    bool IsColumnShown(uint32_t columnId) const;
    const TColumnList& GetColumns() const { return mColumns; }
    TColumnList& GetColumnList() { return mColumns; }

    // ---- Sorting ----
    void SetComparator(LComparator* comparator, bool owned);
    void SetSortColumn(uint32_t columnId);
    void SetSortDescending(bool descending);
    void SortRowList(TDataBrowserRows* list);
    LComparator* GetComparator() const { return mComparator; }
    uint32_t GetSortColumn() const { return mSortColumn; }
    bool IsSortDescending() const { return mSortDescending; }
    // The window's busy indicator (a TSearchSpinner) and sorting message, not owned.
    void SetSortingPanes(LPane* spinner, LPane* message)
    {
        mSortingSpinner = spinner;
        mSortingMessage = message;
    }

    // ---- Selection ----
    void SelectFirstRow();
    void SelectLastRow();
    void SelectRowByIndex(uint32_t position);
    uint32_t GetSelectedRowIndex() const { return GetVisibleIndexOfRow(mSelectedRow); }
    TDataBrowserItem* GetSelectedRow() const { return mSelectedRow; }
    void ToggleExpansion(TDataBrowserItem* row);

    // ---- Geometry (the outline and the rows) ----
    void SetOutlineColumn(uint32_t columnId);
    uint32_t GetOutlineColumn() const { return mOutlineColumn; }
    int32_t GetTotalRowsHeight(const TDataBrowserRows* list) const;
    bool GetRowImageRect(const TDataBrowserItem* row, TRect32& outRect) const;
    bool GetRowRect(const TDataBrowserItem* row, TRect16& outRect) const;
    TDataBrowserItem* FindRowAtImagePoint(const SPoint32& point, const TDataBrowserRows* list,
                                          TRect32& ioRect) const;
    TColumnInfo* FindColumnAt(const TPoint16& localPoint) const;
    TColumnInfo* FindCellAt(const TDataBrowserItem* row, const TPoint16& localPoint,
                            TRect16& outRect) const;
    uint32_t GetVisibleIndexOfRow(const TDataBrowserItem* row) const;
    TDataBrowserItem* FindDropTarget(const TPoint16& localPoint, uint8_t& outWhere) const;

    // ---- Layout ----
    int16_t GetRowHeight(const TDataBrowserItem* row, const TRect16& frame) const;
    bool GetCellRect(const TDataBrowserItem* row, uint32_t columnId, TRect16& outRect) const;
    void GetCellContentRect(const TDataBrowserItem* row, const TColumnInfo* column, int16_t level,
                            TRect16& ioRect) const;
    int16_t DeepestLevel(const TDataBrowserRows* list) const;
    // The browser and its header view.
    void Refresh() override;
    // The browser alone.
    void RefreshPane() { LView::Refresh(); }
    void GetImageRect(TRect32& outRect, bool firstRowOnly) const;

    // ---- The row list ----
    uint32_t CountRowsIn(const TDataBrowserRows* list, bool deep) const;
    uint32_t IndexOfRow(const void* item, const TDataBrowserRows* list) const;
    bool FindRowIn(const void* item, const TDataBrowserRows* list, bool byIdentity,
                   TDataBrowserItem*& outRow) const;
    bool RemoveMatchingRow(const void* item, TDataBrowserRows* list, bool notify);
    bool RemoveLeafRows(TDataBrowserRows* list, bool notify);
    TDataBrowserRows& GetRows() { return mRows; }
    const TDataBrowserRows& GetRows() const { return mRows; }

    // ---- Drawing ----
    void UpdateColumn(uint32_t columnId, bool deferred);
    bool DrawColumnCells(const TColumnInfo* column, TDataBrowserRows* rows, TRect32& ioRowRect,
                         bool deferred, int32_t& ioIndex);

    // ---- Focus and the columns menu ----
    void ClearColumnsMenu();
    bool BuildColumnsMenu();

    // ---- Settings and state read by rows, columns and the header ----
    const LStr255& GetSettingsName() const { return mSettingsName; }
    LView* GetHeaderView() const { return mHeaderView; }
    TColumnHeaderControl* GetHeaderControl() const { return mHeaderControl; }
    // The header clears both when it goes.
    void ForgetHeader()
    {
        mHeaderControl = nullptr;
        mHeaderView = nullptr;
    }
    TDataBrowserItem* GetHoverRow() const { return mHoverRow; }
    void SetHoverRow(TDataBrowserItem* row) { mHoverRow = row; }
    TDataBrowserItem* GetEditedRow() const { return mEditedRow; }
    TInlineEditText* GetInlineEditor() const { return mInlineEditor.get(); }
    TNavTableTypingTimeout* GetTypingTimer() const { return mTypingTimer.get(); }
    bool AreUpdatesFrozen() const { return mUpdatesFrozen; }
    int16_t GetDeepestLevel() const { return mDeepestLevel; }
    void SetDeepestLevel(int16_t level) { mDeepestLevel = level; }

    bool mKeyboardNavigation = true;
    bool mDeleteKeysAct = false;
    bool mTypeAheadOn = false;
    bool mPerRowHeights = false;
    int16_t mRowHeight = 20;
    bool mReserveDisclosureSpace = true;
    bool mDisclosureInWholeRow = false;
    int16_t mDisclosureGap = 7;
    int16_t mCellPaddingH = 7;
    int16_t mCellPaddingV = 2;
    int32_t mIndentation = 11;
    bool mOutlineWidens = true;
    bool mColumnsMayMove = true;
    bool mAlternatingColours = false;
    RGBColor mOddRowColour{0xEAEA, 0xEFEF, 0xFEFE};
    int32_t mDisclosureWidth = 9;
    int32_t mDisclosureHeight = 9;
    bool mAnimateDisclosure = false;
    bool mKeepColumnSettings = true;

protected:
    // The row rectangle's local form, its corners converted one by one.
    void ImageToLocalRect16(const TRect32& image, TRect16& outLocal) const;
    // The child lists that use the old comparator take the replacement (none: no order).
    void ReplaceComparatorIn(TDataBrowserRows* list, const LComparator* old, LComparator* replacement);
    void BeginSortingDisplay();
    void EndSortingDisplay();
    void TrackCheckPainting(TDataBrowserItem* clicked, const TColumnInfo* column, bool state);
    // Follows the mouse while the button is down over the row; true when it left with the
    // button still down.
    bool TrackRowPress(TDataBrowserItem* row);
    void AnimateDisclosure(TDataBrowserItem* row, int32_t from, int32_t to, int32_t step);
    void MakeHeader();

    TDataBrowserItem* mSelectedRow = nullptr; // not owned
    TDataBrowserItem* mEditedRow = nullptr;   // not owned
    TColumnInfo* mEditedColumn = nullptr;     // not owned
    std::unique_ptr<TInlineEditText> mInlineEditor;
    std::unique_ptr<TNavTableTypingTimeout> mTypingTimer;
    LPane* mSortingSpinner = nullptr; // not owned
    LPane* mSortingMessage = nullptr; // not owned
    bool mSortDescending = false;
    uint32_t mSortColumn = 0;
    LComparator* mComparator = nullptr;
    bool mOwnsComparator = false;
    TDataBrowserRows mRows;
    int16_t mDeepestLevel = 0;
    LView* mHeaderView = nullptr;                   // owned by its superview
    TColumnHeaderControl* mHeaderControl = nullptr; // owned by the header view
    TColumnList mColumns;
    uint32_t mOutlineColumn = 0;
    TDataBrowserItem* mHoverRow = nullptr; // not owned
    LStr255 mSettingsName;
    bool mUpdatesFrozen = false;
};
