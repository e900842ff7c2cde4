#pragma once
// The column titles above a data browser: one list-header button per shown column, the sort
// column marked. Dragging the edge between two titles resizes a column, a click on a title sorts
// by that column (again: the other way), dragging a title sideways moves the column, and a right
// click opens a menu of the columns to show and hide.

#include "framework/menus/TPopupHelper.h"
#include "framework/panes/LControl.h"

class TColumnInfo;
class TDataBrowser;

// Hot spots: 100 + k the resize edge of the column at index k (0-based, hidden columns
// counted), 400 + k the rest of its title.
constexpr int16_t kFirstResizeHotSpot = 100;
constexpr int16_t kFirstBodyHotSpot = 400;

class TColumnHeaderControl : public LControl {
public:
    TColumnHeaderControl(const PaneSettings& settings, TDataBrowser* browser);
    // Clears the browser's references to the header.
    ~TColumnHeaderControl() override;

    void RightClickSelf(MouseDownRecord& record) override;
    void ClickSelf(MouseDownRecord& record) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event,
                          RgnHandle mouseRegion) override;
    void DrawSelf() override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    int16_t FindHotSpot(const TPoint16& localPoint) const override;
    bool PointInHotSpot(const TPoint16& localPoint, int16_t hotSpot) const override;
    bool TrackHotSpot(int16_t hotSpot, const TPoint16& localPoint, uint16_t modifiers) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    void FinishTracking(int16_t hotSpot, bool releasedInside) override;

    TColumnInfo* GetColumnForHotSpot(int16_t hotSpot) const;
    // The cell of a shown column (null: the filler right of the last one); false when it does
    // not reach into the frame.
    bool GetColumnRect(const TColumnInfo* column, TRect16& outRect) const;
    void DrawColumnHeader(const TColumnInfo* column, bool pressed, bool isSortColumn,
                          bool descending, const TRect16& rect);

    // The browser goes first: the header stops calling it.
    void ForgetBrowser() { mBrowser = nullptr; }
    TDataBrowser* GetBrowser() const { return mBrowser; }

private:
    TDataBrowser* mBrowser; // not owned
    TPoint16 mClickPoint;
    int16_t mStartWidth = 0;
    bool mColumnDragged = false;
};

// The columns popup of a header's right click.
class TColumnPopupHelper : public TPopupHelper {
public:
    explicit TColumnPopupHelper(TDataBrowser* browser);
    bool HandleChoice(int32_t command) override;
    void BuildMenu(LMenu* menu) override;

private:
    TDataBrowser* mBrowser; // not owned
};
