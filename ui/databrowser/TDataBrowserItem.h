#pragma once
// One row of a data browser: a line of a list or a node of an outline. The browser asks the row
// about its cells (text, drawing, background, check state, changes), hands it clicks, hover and
// notifications and asks it for its height; every question has a default, so a row class answers
// only what it shows. A row marked owned deletes itself when it is told it was removed.

#include "foundation/strings/LString.h"
#include "math/Points.h"
#include "platform/powerplant/TArray.h"
#include "platform/quicktime/QuickDraw.h"

#include <cstdint>

class TDataBrowser;
class TColumnInfo;
class TDataBrowserItem;

using TDataBrowserRows = TArray<TDataBrowserItem*>;

// Row messages (TDataBrowserItem::Notify).
constexpr int32_t kRowAdded = 1;
constexpr int32_t kRowRemoved = 2;
constexpr int32_t kRowSelected = 5;
constexpr int32_t kRowDeselected = 6;
constexpr int32_t kRowDoubleClicked = 7;
constexpr int32_t kRowExpanded = 8;
constexpr int32_t kRowCollapsed = 10;
constexpr int32_t kRowShown = 100;
constexpr int32_t kRowHidden = 110;
constexpr int32_t kRowDeleteRequested = 120;

// Answers of the cell operations.
constexpr int32_t kPropertyNotSupported = -4979;
constexpr int32_t kClickStartsEditing = 190;
constexpr int32_t kPlainClick = 1;
// The pseudo column of the whole row.
constexpr uint32_t kEntireRowColumn = 0x454E5449; // 'ENTI'

// Row placements of MoveTo and the drop targets.
constexpr uint8_t kPlaceBefore = 0;
constexpr uint8_t kPlaceInto = 1;
constexpr uint8_t kPlaceAfter = 2;

class TDataBrowserItem {
public:
    explicit TDataBrowserItem(bool owned);
    // Deletes the child array, not the child rows.
    virtual ~TDataBrowserItem();
    TDataBrowserItem(const TDataBrowserItem&) = delete;
    TDataBrowserItem& operator=(const TDataBrowserItem&) = delete;

    virtual bool IsContainer() const { return false; }
    virtual bool AcceptsHover() const { return true; }
    virtual bool IsSelected() const;
    virtual bool IsExpanded() const { return IsContainer() && mExpanded; }
    virtual void DidDrawCellText(uint32_t) {}
    virtual int32_t SetCellText(uint32_t columnId, const LString& text);
    virtual int32_t GetCellText(uint32_t columnId, LStr255& outText, int16_t& ioFont,
                                int16_t& ioTruncation, TRect16& ioRect, int16_t& ioJustification);
    virtual bool GetBackgroundColour(RGBColor& outColour, bool active);
    virtual bool DrawCellBackground(const TRect16& rect, bool active, bool& outDrewWholeRow);
    virtual void GetCellContentRect(const TColumnInfo* column, int16_t level, TRect16& ioRect);
    virtual bool HasCell(uint32_t) const { return true; }
    virtual void ContextClick(const TPoint16&, int16_t) {}
    virtual void DrawCell(uint32_t, bool, const TRect16&) {}
    virtual int32_t ClickCell(uint32_t columnId, const TRect16& cellRect, const TPoint16& point,
                              int16_t modifiers);
    virtual void Notify(int32_t code);
    virtual void NotifyBrowser(int32_t message);
    virtual void ScrollIntoView(uint32_t columnId, bool toTop);
    virtual bool GetCellCheck(uint32_t) const { return false; }
    virtual void SetCellCheck(uint32_t, bool) {}
    virtual void SetBrowser(TDataBrowser* browser) { mBrowser = browser; }
    virtual bool CellChanged(uint32_t) const { return false; }
    virtual void Activate(const TPoint16& point);
    virtual void MouseWithin(const TPoint16&) {}
    virtual void Deactivate();
    virtual int16_t GetRowHeight(const TRect16& frame) const;
    virtual bool MoveTo(TDataBrowserItem* target, uint8_t placement);
    virtual bool Matches(const void* item) const { return item == this; }
    virtual bool IsColumnEditable(uint32_t columnId) const;
    virtual bool RedrawsOnHover() const { return false; }

    uint32_t CountChildren() const;
    int16_t GetLevel() const;
    void SetExpanded(bool expand);
    TDataBrowserItem* GetNextRow(bool descend) const;
    TDataBrowserItem* GetPreviousRow(bool force) const;
    TDataBrowserItem* GetLastShownDescendant(bool force);
    TDataBrowserItem* GetTopLevelRow();

    // The children in display order; null until the first child is inserted. The row owns the
    // array, not the rows in it.
    TDataBrowserRows* mChildren = nullptr;
    int32_t mDisplayIndex = -1;
    TDataBrowser* mBrowser = nullptr;  // not owned
    TDataBrowserItem* mParent = nullptr; // not owned
    bool mOwned;
    bool mExpanded = false;
    int16_t mAnimationHeight = 0;
    bool mHovered = false;
};
