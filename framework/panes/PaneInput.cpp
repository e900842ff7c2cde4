// The pane's share of mouse input (clicks and their counting, the cursor, the wheel, enter and
// leave), the shared tooltip window, and keeping a pane's native window in step with its frame.

#include "framework/panes/LPane.h"
#include "framework/FilledSlots.h"

#include "foundation/strings/LString.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LView.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <cstdlib>
#include <cstring>

int16_t LPane::sClickCount = 0;
TPoint16 LPane::sLastClickPoint;
int32_t LPane::sLastClickTime = 0;
uint16_t LPane::sLastClickModifiers = 0;

namespace {

HWND sTooltipWindow = nullptr;
uintptr_t sNextToolID = 1000;
TooltipsAllowedQuery sTooltipsAllowed = nullptr;

bool TooltipsAllowed()
{
    return sTooltipsAllowed == nullptr || sTooltipsAllowed();
}

} // namespace

void LPane::ResetClickState()
{
    sLastClickedPane = nullptr;
    sClickCount = 0;
    sLastClickPoint = TPoint16{};
    sLastClickTime = 0;
    sLastClickModifiers = 0;
}

// ---- Clicks ----

void LPane::Click(MouseDownRecord& record)
{
    if (record.suppressed)
        return;
    PortToLocalPoint(record.localPoint);
    CountClicks(record);
    if (ExecuteAttachments(msg_Click, &record))
        ClickSelf(record);
}

void LPane::MiddleClick(MouseDownRecord& record)
{
    if (record.suppressed)
        return;
    PortToLocalPoint(record.localPoint);
    CountClicks(record);
    if (ExecuteAttachments(msg_Click, &record))
        MiddleClickSelf(record);
}

void LPane::RightClick(MouseDownRecord& record)
{
    if (record.suppressed)
        return;
    PortToLocalPoint(record.localPoint);
    CountClicks(record);
    if (ExecuteAttachments(msg_Click, &record))
        RightClickSelf(record);
}

void LPane::ClickSelf(MouseDownRecord&) {}
void LPane::MiddleClickSelf(MouseDownRecord& record) { ClickSelf(record); }
void LPane::RightClickSelf(MouseDownRecord& record) { ClickSelf(record); }
void LPane::MouseUp(const FrameworkEvent&) {}

void LPane::CountClicks(const MouseDownRecord& record)
{
    if (sLastClickedPane == this && IsWithinDoubleClickTime(record.event.time) &&
        IsNearLastClick(sLastClickPoint, record.localPoint)) {
        if (sClickCount < INT16_MAX)
            ++sClickCount;
    } else {
        sClickCount = 1;
    }
    sLastClickedPane = this;
    sLastClickPoint = record.localPoint;
    sLastClickTime = record.event.time;
    sLastClickModifiers = record.event.modifiers;
}

bool LPane::IsNearLastClick(const TPoint16& a, const TPoint16& b) const
{
    const int16_t dh = int16_t(uint16_t(a.h) - uint16_t(b.h));
    const int16_t dv = int16_t(uint16_t(a.v) - uint16_t(b.v));
    return std::abs(int(dh)) <= 4 && std::abs(int(dv)) <= 4;
}

bool LPane::IsWithinDoubleClickTime(int32_t time) const
{
    return uint32_t(time) - uint32_t(sLastClickTime) <= GetDoubleClickTime();
}

// ---- Cursor, wheel, enter and leave ----

void LPane::AdjustCursor(const TPoint16& portPoint, const FrameworkEvent& event,
                         RgnHandle mouseRegion)
{
    TRect16 frame;
    if (mouseRegion != nullptr) {
        if (GetFrameInPort(frame))
            SetRectRgn(mouseRegion, frame.left, frame.top, frame.right, frame.bottom);
        else
            SetEmptyRgn(mouseRegion);
    }
    SAdjustCursorRecord record{&event, mouseRegion};
    if (ExecuteAttachments(msg_AdjustCursor, &record))
        AdjustCursorSelf(portPoint, event, mouseRegion);
    if (mSuperView != nullptr && mouseRegion != nullptr) {
        const TRect16& revealed = mSuperView->GetRevealedRectangle();
        RgnHandle cut = NewRgn();
        SetRectRgn(cut, revealed.left, revealed.top, revealed.right, revealed.bottom);
        SectRgn(mouseRegion, cut, mouseRegion);
        DisposeRgn(cut);
    }
}

void LPane::AdjustCursorSelf(const TPoint16&, const FrameworkEvent&, RgnHandle)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
}

void LPane::MouseWheel(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t steps)
{
    MouseWheelSelf(where, modifiers, axis, steps);
}

void LPane::MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis,
                           int32_t steps)
{
    if (mSuperView != nullptr)
        mSuperView->MouseWheel(where, modifiers, axis, steps);
}

void LPane::MouseEnter(const TPoint16& where, const FrameworkEvent& event)
{
    AdjustCursorSelf(where, event, nullptr);
}

void LPane::MouseLeave()
{
    SetThemeCursor(0);
}

void LPane::MouseWithin(const TPoint16&, const FrameworkEvent&) {}

void GetMouseScreenLocation(TPoint16& outPoint)
{
    POINT cursor{};
    GetCursorPos(&cursor);
    outPoint = TPoint16{int16_t(cursor.y), int16_t(cursor.x)};
}

// ---- Tooltips ----

void SetTooltipsAllowedQuery(TooltipsAllowedQuery query)
{
    sTooltipsAllowed = query;
}
bool IsTooltipsAllowedQueryFilled() { return sTooltipsAllowed != nullptr; }


HWND GetTooltipWindow()
{
    if (!TooltipsAllowed())
        return nullptr;
    if (sTooltipWindow == nullptr)
        sTooltipWindow = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr),
                                         nullptr);
    return sTooltipWindow;
}

HWND GetExistingTooltipWindow() { return sTooltipWindow; }

void LPane::SetHelpText(int16_t listId, int16_t index)
{
    LStr255 text;
    text.AssignIndexedString(listId, index);
    if (text.Length() == 0)
        return;
    HWND tooltips = GetTooltipWindow();
    if (tooltips == nullptr)
        return;
    char buffer[256] = {};
    std::memcpy(buffer, text.ConstTextPtr() + 1, text.Length());
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    if (mNativeWindow != nullptr) {
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(mNativeWindow);
    } else {
        info.uId = sNextToolID++;
        TRect16 frame;
        if (GetFrameInPort(frame))
            info.rect = RECT{frame.left, frame.top, frame.right, frame.bottom};
    }
    info.uFlags |= TTF_SUBCLASS;
    info.hwnd = mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
    info.hinst = GetModuleHandleA(nullptr);
    info.lpszText = buffer;
    mToolID = info.uId;
    SendMessageA(tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void LPane::RemoveTooltip()
{
    // A tool outlives no pane, even while the preference is off.
    HWND tooltips = GetExistingTooltipWindow();
    if (tooltips == nullptr || mToolID == 0)
        return;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.hwnd = mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
    info.uId = mToolID;
    SendMessageA(tooltips, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    mToolID = 0;
}

// ---- The native window ----

void LPane::SyncNativeWindow(bool)
{
    HWND tooltips = mToolID != 0 ? GetTooltipWindow() : nullptr;
    if (tooltips != nullptr) {
        TRect16 rect;
        TOOLINFOA info{};
        info.cbSize = sizeof info;
        info.hwnd = mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
        info.uId = mToolID;
        if (GetNativeFrameRect(rect))
            info.rect = RECT{rect.left, rect.top, rect.right, rect.bottom};
        SendMessageA(tooltips, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
    }
    if (mNativeWindow == nullptr)
        return;
    TRect16 rect;
    if (!GetNativeFrameRect(rect))
        rect = TRect16{-32768, -32768, int16_t(-32768 + mFrameHeight), int16_t(-32768 + mFrameWidth)};
    bool hide = false;
    if (mSuperView != nullptr) {
        TRect16 shown;
        rect.SetIntersection(mSuperView->GetRevealedRectangle(), shown);
        const int height = rect.bottom - rect.top;
        const int shownHeight = shown.bottom - shown.top;
        const bool meets = shown.left < shown.right && shown.top < shown.bottom;
        // Less than 80% of the height revealed: hidden rather than drawn over the neighbours.
        hide = !meets || height <= 0 || shownHeight * 10 < height * 8;
    }
    if (hide && IsWindowVisible(mNativeWindow))
        ShowWindow(mNativeWindow, SW_HIDE);
    MoveWindow(mNativeWindow, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
               TRUE);
    if (!hide && !IsWindowVisible(mNativeWindow) && mVisible == TriState::On)
        ShowWindow(mNativeWindow, SW_SHOW);
}
