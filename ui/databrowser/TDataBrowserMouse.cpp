// Selection and the mouse: selecting and deselecting rows, the left click (disclosure buttons,
// double clicks, check boxes painted by dragging, cell clicks, the start of a drag, editing in
// place), the right click and the animated expanding and collapsing of a row.

#include "ui/databrowser/TDataBrowser.h"

#include <algorithm>

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/shell/TWindowsOS.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

namespace {

void PaneMouseLocation(LPane* pane, TPoint16& outPoint) { pane->GetMouseLocation(outPoint); }

// One step of a mouse loop: the mouse in the pane's local coordinates; false once the button
// is up.
bool PollButtonDown(LPane* pane, TPoint16& outMouse)
{
    TWindowsOS::SetPaneMouseLocation(PaneMouseLocation);
    uint16_t result = kMouseReleased;
    gOS.PollMouse(pane, outMouse, result);
    return result == kMouseStillDown;
}

constexpr int32_t kAnimationStep = 15;

} // namespace

// ---- Selection ----

void TDataBrowser::SelectRow(TDataBrowserItem* row)
{
    if (row == mSelectedRow)
        return;
    EndInlineEditing();
    DeselectRow(mSelectedRow);
    if (row == nullptr)
        return;
    mSelectedRow = row;
    row->Notify(kRowSelected);
    RowNotification(row, row->mParent, 0);
}

void TDataBrowser::DeselectRow(TDataBrowserItem* row)
{
    if (row == nullptr || row != mSelectedRow)
        return;
    mSelectedRow = nullptr;
    row->Notify(kRowDeselected);
    RowNotification(row, row->mParent, 0);
}

void TDataBrowser::SelectFirstRow()
{
    if (mRows.GetCount() > 0)
        SelectRow(mRows[1]);
}

void TDataBrowser::SelectLastRow()
{
    if (mRows.GetCount() == 0)
        return;
    TDataBrowserItem* row = mRows[mRows.GetCount()];
    if (row->IsContainer() && row->IsExpanded() && row->mChildren != nullptr &&
        row->mChildren->GetCount() > 0)
        row = (*row->mChildren)[row->mChildren->GetCount()];
    SelectRow(row);
}

void TDataBrowser::SelectRowByIndex(uint32_t position)
{
    DeselectRow(mSelectedRow);
    if (position == 0)
        return;
    if (mOutlineColumn == 0) {
        if (position <= uint32_t(mRows.GetCount()))
            SelectRow(mRows[ArrayIndexT(position)]);
        return;
    }
    uint32_t count = 0;
    for (TDataBrowserItem* row = mRows.GetCount() > 0 ? mRows[1] : nullptr; row != nullptr;
         row = row->GetNextRow(true)) {
        // The walk follows the display order: the children of an animating row are passed over.
        if (++count == position) {
            SelectRow(row);
            return;
        }
    }
}

// ---- The mouse ----

void TDataBrowser::ClickSelf(MouseDownRecord& record)
{
    LCommander::SwitchTarget(this);
    if (HWND window = GetHWND())
        SetFocus(window);
    const TPoint16 point = record.localPoint;
    SPoint32 image;
    LocalToImagePoint(point, image);
    TRect32 rowImage;
    GetImageRect(rowImage, true);
    TDataBrowserItem* row = FindRowAtImagePoint(image, &mRows, rowImage);
    if (row == nullptr) {
        if (mKeyboardNavigation)
            SelectRow(nullptr);
        return;
    }
    if (row->IsContainer()) {
        TRect16 button;
        ImageToLocalRect16(rowImage, button);
        GetDisclosureRect(row, button);
        if (PointInRect(point, button)) {
            ToggleExpansion(row);
            return;
        }
    }
    if (LPane::GetClickCount() >= 2) {
        row->Notify(kRowDoubleClicked);
        return;
    }
    PrepareDrawing();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const int saved = port.SaveDC();

    TRect16 cell{};
    TColumnInfo* column = FindCellAt(row, point, cell);
    int32_t result = kPlainClick;
    if (column != nullptr && row->IsColumnEditable(column->mID)) {
        const bool state = !row->GetCellCheck(column->mID);
        row->SetCellCheck(column->mID, state);
        row->NotifyBrowser(int32_t(column->mID));
        Draw(nullptr);
        TrackCheckPainting(row, column, state);
        result = -1;
    } else if (column != nullptr) {
        TRect16 content = cell;
        row->GetCellContentRect(column, row->GetLevel(), content);
        result = row->ClickCell(column->mID, content, point, int16_t(record.event.modifiers));
    }
    TRect16 whole{};
    if (GetRowRect(row, whole)) {
        int16_t width = 0;
        int16_t height = 0;
        GetFrameSize(width, height);
        whole.right = int16_t(whole.left + width);
        row->ClickCell(kEntireRowColumn, whole, point, int16_t(record.event.modifiers));
    }
    if (mKeyboardNavigation && result != -1) {
        if (TrackRowPress(row)) {
            EndInlineEditing();
            DragRow(record.event, row);
        } else if (result == kClickStartsEditing) {
            BeginInlineEditing(row, column);
        } else if (row != mSelectedRow) {
            SelectRow(row);
        } else if ((record.event.modifiers & (kModifierAlt | kModifierShift)) != 0) {
            SelectRow(nullptr);
        }
    }
    PrepareDrawing();
    port.RestoreDC(saved);
}

bool TDataBrowser::TrackRowPress(TDataBrowserItem* row)
{
    for (;;) {
        TPoint16 mouse;
        if (!PollButtonDown(this, mouse))
            return false;
        GetMouseLocation(mouse);
        SPoint32 image;
        LocalToImagePoint(mouse, image);
        TRect32 rect;
        GetImageRect(rect, true);
        if (FindRowAtImagePoint(image, &mRows, rect) != row)
            return true;
        Sleep(1);
    }
}

void TDataBrowser::TrackCheckPainting(TDataBrowserItem* clicked, const TColumnInfo* column, bool state)
{
    TRect32 clickedRect;
    GetRowImageRect(clicked, clickedRect);
    for (;;) {
        TPoint16 mouse;
        if (!PollButtonDown(this, mouse))
            return;
        GetMouseLocation(mouse);
        SPoint32 image;
        LocalToImagePoint(mouse, image);
        const bool inClicked = image.v >= clickedRect.top && image.v < clickedRect.bottom;
        if (!inClicked && FindColumnAt(mouse) == column) {
            TRect32 rect;
            GetImageRect(rect, true);
            TDataBrowserItem* row = FindRowAtImagePoint(image, &mRows, rect);
            if (row != nullptr && row->GetCellCheck(column->mID) != state) {
                row->SetCellCheck(column->mID, state);
                row->NotifyBrowser(int32_t(column->mID));
                TRect16 local{};
                if (PrepareDrawing() && GetRowRect(row, local)) {
                    SetThemeTextColour(22, 32, true);
                    DrawRow(row, local, row->mDisplayIndex);
                }
            }
        }
        Sleep(1);
    }
}

void TDataBrowser::RightClickSelf(MouseDownRecord& record)
{
    SPoint32 image;
    LocalToImagePoint(record.localPoint, image);
    TRect32 rect;
    GetImageRect(rect, true);
    if (TDataBrowserItem* row = FindRowAtImagePoint(image, &mRows, rect))
        row->ContextClick(record.localPoint, int16_t(record.event.modifiers));
}

void TDataBrowser::AnimateDisclosure(TDataBrowserItem* row, int32_t from, int32_t to, int32_t step)
{
    for (int32_t height = from; step > 0 ? height < to : height > to; height += step) {
        row->mAnimationHeight = int16_t(std::clamp<int32_t>(height, INT16_MIN, INT16_MAX));
        Draw(nullptr);
    }
    row->mAnimationHeight = 0;
}

void TDataBrowser::ToggleExpansion(TDataBrowserItem* row)
{
    EndInlineEditing();
    if (row == nullptr)
        return;
    PrepareDrawing();
    FreezeUpdates(true);
    const bool lastTopLevel = mRows.GetCount() > 0 && mRows[mRows.GetCount()] == row;
    if (row->IsExpanded()) {
        const int32_t childrenHeight = GetTotalRowsHeight(row->mChildren);
        row->mExpanded = false;
        row->Notify(kRowCollapsed);
        if (row->mChildren != nullptr)
            for (ArrayIndexT i = 1; i <= row->mChildren->GetCount(); ++i)
                (*row->mChildren)[i]->Notify(kRowHidden);
        if (const int16_t deepest = DeepestLevel(&mRows); deepest != mDeepestLevel) {
            mDeepestLevel = deepest;
            Refresh();
        }
        if (mAnimateDisclosure && !lastTopLevel)
            AnimateDisclosure(row, childrenHeight - kAnimationStep, 0, -kAnimationStep);
    } else {
        row->mExpanded = true;
        row->Notify(kRowExpanded);
        if (const int16_t deepest = DeepestLevel(&mRows); deepest != mDeepestLevel) {
            mDeepestLevel = deepest;
            Refresh();
        }
        if (mAnimateDisclosure && row->mChildren != nullptr && !lastTopLevel)
            AnimateDisclosure(row, kAnimationStep, GetTotalRowsHeight(row->mChildren), kAnimationStep);
        if (row->mChildren != nullptr)
            for (ArrayIndexT i = 1; i <= row->mChildren->GetCount(); ++i)
                (*row->mChildren)[i]->Notify(kRowShown);
    }
    FreezeUpdates(false);
    Refresh();
}
