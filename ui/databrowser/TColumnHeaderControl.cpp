// The column header of the data browsers and its columns popup.

#include "ui/databrowser/TColumnHeaderControl.h"

#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/draw/ThemeImages.h"
#include "framework/shell/TWindowsOS.h"
#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int16_t kResizeEdgeReach = 5;
constexpr int16_t kDragThreshold = 5;
constexpr uint32_t kCursorAtMinimum = 16;
constexpr uint32_t kCursorAtMaximum = 15;
constexpr uint32_t kCursorResize = 17;
constexpr CommandT kFirstPopupCommand = 1000;

int16_t Clamp16(int32_t value) { return int16_t(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

void PaneMouseLocation(LPane* pane, TPoint16& outPoint) { pane->GetMouseLocation(outPoint); }

} // namespace

TColumnHeaderControl::TColumnHeaderControl(const PaneSettings& settings, TDataBrowser* browser)
    : LControl(settings, MessageT(settings.paneID), 0, 0, 0), mBrowser(browser)
{
}

TColumnHeaderControl::~TColumnHeaderControl()
{
    if (mBrowser != nullptr)
        mBrowser->ForgetHeader();
}

TColumnInfo* TColumnHeaderControl::GetColumnForHotSpot(int16_t hotSpot) const
{
    if (mBrowser == nullptr)
        return nullptr;
    int32_t index = -1;
    if (hotSpot >= kFirstBodyHotSpot)
        index = hotSpot - kFirstBodyHotSpot;
    else if (hotSpot >= kFirstResizeHotSpot)
        index = hotSpot - kFirstResizeHotSpot;
    TColumnInfo* column = nullptr;
    if (index >= 0)
        mBrowser->GetColumns().FetchItemAt(index + 1, column);
    return column;
}

bool TColumnHeaderControl::GetColumnRect(const TColumnInfo* column, TRect16& outRect) const
{
    TRect16 frame{};
    GetFrameInLocal(frame);
    if (mBrowser == nullptr)
        return false;
    const TColumnList& columns = mBrowser->GetColumns();
    int32_t x = 0;
    for (ArrayIndexT i = 1; i <= columns.GetCount(); ++i) {
        const TColumnInfo* each = columns[i];
        if (!each->mShown)
            continue;
        const int32_t right = x + each->GetEffectiveWidth();
        if (each == column) {
            outRect = TRect16{0, Clamp16(x), int16_t(frame.bottom - frame.top), Clamp16(right)};
            return x <= frame.right;
        }
        x = right;
    }
    if (column == nullptr && x < frame.right) {
        outRect = TRect16{0, Clamp16(x), int16_t(frame.bottom - frame.top), frame.right};
        return true;
    }
    return false;
}

int16_t TColumnHeaderControl::FindHotSpot(const TPoint16& point) const
{
    if (mBrowser == nullptr)
        return 0;
    TRect16 frame{};
    GetFrameInLocal(frame);
    if (point.v < frame.top || point.v >= frame.bottom)
        return 0;
    const TColumnList& columns = mBrowser->GetColumns();
    int32_t x = 0;
    for (ArrayIndexT i = 1; i <= columns.GetCount() && i <= 300; ++i) {
        const TColumnInfo* column = columns[i];
        if (!column->mShown)
            continue;
        const int32_t width = column->GetEffectiveWidth();
        if (point.h >= x && point.h < x + width + kResizeEdgeReach) {
            const bool resizable = column->mMinWidth != column->mMaxWidth;
            const bool inBody = point.h < x + width - kResizeEdgeReach;
            return int16_t(resizable && !inBody ? kFirstResizeHotSpot + i - 1 : kFirstBodyHotSpot + i - 1);
        }
        x += width;
    }
    return 0;
}

bool TColumnHeaderControl::PointInHotSpot(const TPoint16& point, int16_t hotSpot) const
{
    return FindHotSpot(point) == hotSpot;
}

void TColumnHeaderControl::AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent&, RgnHandle)
{
    TPoint16 local = portPoint;
    PortToLocalPoint(local);
    const int16_t hotSpot = FindHotSpot(local);
    const TColumnInfo* column = GetColumnForHotSpot(hotSpot);
    if (column == nullptr || hotSpot >= kFirstBodyHotSpot) {
        SetThemeCursor(0);
        return;
    }
    const int16_t width = column->GetEffectiveWidth();
    SetThemeCursor(width == column->mMinWidth   ? kCursorAtMinimum
                   : width == column->mMaxWidth ? kCursorAtMaximum
                                                : kCursorResize);
}

void TColumnHeaderControl::ClickSelf(MouseDownRecord& record)
{
    PrepareDrawing();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const int saved = port.SaveDC();
    LControl::ClickSelf(record);
    port.RestoreDC(saved);
}

bool TColumnHeaderControl::TrackHotSpot(int16_t hotSpot, const TPoint16& localPoint, uint16_t modifiers)
{
    mColumnDragged = false;
    mClickPoint = localPoint;
    if (hotSpot < kFirstBodyHotSpot)
        if (const TColumnInfo* column = GetColumnForHotSpot(hotSpot))
            mStartWidth = column->GetEffectiveWidth();
    TWindowsOS::SetPaneMouseLocation(PaneMouseLocation);
    const bool inside = LControl::TrackHotSpot(hotSpot, localPoint, modifiers);
    return inside && !mColumnDragged;
}

void TColumnHeaderControl::ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore)
{
    TColumnInfo* column = GetColumnForHotSpot(hotSpot);
    if (column == nullptr || mBrowser == nullptr || mColumnDragged)
        return;
    PrepareDrawing();
    TPoint16 mouse;
    GetMouseLocation(mouse);
    const int32_t dx = int32_t(mouse.h) - mClickPoint.h;
    if (hotSpot < kFirstBodyHotSpot) {
        int32_t width = mStartWidth + dx;
        if (width > column->mMaxWidth) {
            SetThemeCursor(kCursorAtMaximum);
            width = column->mMaxWidth;
        } else if (width >= column->mMinWidth) {
            SetThemeCursor(kCursorResize);
        } else {
            SetThemeCursor(kCursorAtMinimum);
            width = column->mMinWidth;
        }
        if (width == column->GetEffectiveWidth())
            return;
        column->SetWidth(Clamp16(width));
        Draw(nullptr);
        mBrowser->Draw(nullptr);
        return;
    }
    if (mBrowser->mColumnsMayMove && std::abs(dx) >= kDragThreshold) {
        mColumnDragged = true;
        column->TrackMove(gOS.mCurrentEvent);
        return;
    }
    if (column->mSortable && insideNow != insideBefore) {
        TRect16 cell{};
        if (PrepareDrawing() && GetColumnRect(column, cell))
            DrawColumnHeader(column, insideNow, mBrowser->GetSortColumn() == column->mID,
                             mBrowser->IsSortDescending(), cell);
    }
}

void TColumnHeaderControl::FinishTracking(int16_t hotSpot, bool releasedInside)
{
    if (!mColumnDragged)
        LControl::FinishTracking(hotSpot, releasedInside);
}

void TColumnHeaderControl::OnHotSpotReleased(int16_t hotSpot)
{
    TColumnInfo* column = GetColumnForHotSpot(hotSpot);
    if (hotSpot < kFirstBodyHotSpot || column == nullptr || !column->mSortable || mBrowser == nullptr)
        return;
    if (mBrowser->GetSortColumn() != column->mID)
        mBrowser->SetSortColumn(column->mID);
    else
        mBrowser->SetSortDescending(!mBrowser->IsSortDescending());
    LPane::Refresh();
    mBrowser->RefreshPane();
}

void TColumnHeaderControl::DrawColumnHeader(const TColumnInfo* column, bool pressed, bool isSortColumn,
                                            bool descending, const TRect16& rect)
{
    SThemeButtonInfo info;
    info.state = (IsActiveAndVisible() ? 1u : 8u) + (pressed ? 2u : 0u);
    info.value = isSortColumn ? 1 : 0;
    info.adornment = isSortColumn && descending ? kThemeAdornmentArrowUp : 0;
    DrawThemePrimitive(rect, kThemeKindColumnHeader, info, nullptr, nullptr, nullptr,
                       const_cast<TColumnInfo*>(column));
    if (column == nullptr)
        return;
    const int16_t padH = mBrowser != nullptr ? mBrowser->mCellPaddingH : 7;
    const int16_t padV = mBrowser != nullptr ? mBrowser->mCellPaddingV : 2;
    TRect16 title{int16_t(rect.top + padV + 1), int16_t(rect.left + padH), int16_t(rect.bottom - padV),
                  int16_t(rect.right - padH - (isSortColumn ? 10 : 0))};
    StColourSaver saver;
    TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
    DrawThemeText(column->mTitle, title, 1, int32_t(info.state), column->mJustification, true, 0);
}

void TColumnHeaderControl::DrawSelf()
{
    if (mBrowser == nullptr)
        return;
    const TColumnList& columns = mBrowser->GetColumns();
    for (ArrayIndexT i = 1; i <= columns.GetCount(); ++i) {
        const TColumnInfo* column = columns[i];
        TRect16 cell{};
        if (column->mShown && GetColumnRect(column, cell))
            DrawColumnHeader(column, false, mBrowser->GetSortColumn() == column->mID,
                             mBrowser->IsSortDescending(), cell);
    }
    TRect16 filler{};
    if (GetColumnRect(nullptr, filler)) {
        SThemeButtonInfo info;
        info.state = IsActiveAndVisible() ? 1 : 8;
        DrawThemePrimitive(filler, kThemeKindColumnHeader, info, nullptr, nullptr, nullptr, this);
    }
}

void TColumnHeaderControl::RightClickSelf(MouseDownRecord& record)
{
    if (mBrowser == nullptr)
        return;
    PrepareDrawing();
    TColumnPopupHelper helper(mBrowser);
    helper.Popup(this, record.localPoint);
}

// ---- The columns popup ----

TColumnPopupHelper::TColumnPopupHelper(TDataBrowser* browser)
    : TPopupHelper(0, true, nullptr), mBrowser(browser)
{
}

void TColumnPopupHelper::BuildMenu(LMenu* menu)
{
    if (mBrowser == nullptr || menu == nullptr)
        return;
    const TColumnList& columns = mBrowser->GetColumns();
    for (ArrayIndexT i = 1; i <= columns.GetCount() && i < 100; ++i) {
        const TColumnInfo* column = columns[i];
        menu->InsertItem(column->mMenuText, kFirstPopupCommand + i, 32760);
        const int16_t position = menu->CountItems();
        menu->SetItemMark(position, column->mShown);
        if (!column->mUserMayHide)
            menu->DisableItem(position);
    }
}

bool TColumnPopupHelper::HandleChoice(int32_t command)
{
    if (command < kFirstPopupCommand || command > kFirstPopupCommand + 99)
        return false;
    TColumnInfo* column = nullptr;
    if (mBrowser != nullptr && mBrowser->GetColumns().FetchItemAt(command - kFirstPopupCommand, column) &&
        column != nullptr) {
        column->SetShown(!column->mShown);
        mBrowser->Refresh();
    }
    return true;
}
