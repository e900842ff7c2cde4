// The native control base.

#include "framework/controls/LWin32Control.h"

#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

LWin32Control::LWin32Control(LStream* stream) : LControl(stream)
{
    LWin32Control::SyncNativeRange();
}

LWin32Control::LWin32Control(const PaneSettings& settings, MessageT valueMessage, int32_t value,
                             int32_t minValue, int32_t maxValue)
    : LControl(settings, valueMessage, value, minValue, maxValue)
{
    LWin32Control::SyncNativeRange();
}

void LWin32Control::SetMinValue(int32_t minValue)
{
    if (minValue == mMinValue)
        return;
    LControl::SetMinValue(minValue);
    SyncNativeRange();
}

void LWin32Control::SetMaxValue(int32_t maxValue)
{
    if (maxValue == mMaxValue)
        return;
    LControl::SetMaxValue(maxValue);
    SyncNativeRange();
}

int32_t LWin32Control::ToNativeValue(int32_t value) const
{
    const int64_t range = int64_t(mMaxValue) - mMinValue;
    const int64_t offset = int64_t(value) - mMinValue;
    if (range <= 32767)
        return int32_t(offset);
    return int32_t(double(offset) * (32767.0 / double(range)));
}

HWND LWin32Control::MakeNativeControl(DWORD exStyle, const char* className, const char* text, DWORD style,
                                      int x, int y, int width, int height, int controlID)
{
    HWND parent = mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
    HWND hwnd = CreateWindowExA(exStyle, className, text, style | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x,
                                y, width, height, parent, reinterpret_cast<HMENU>(uintptr_t(controlID)),
                                GetModuleHandleA(nullptr), nullptr);
    if (hwnd == nullptr)
        return nullptr;
    SetHWND(hwnd);
    SetWindowLongPtrA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
    return hwnd;
}

LPane* LWin32Control::PaneFromHWND(HWND hwnd)
{
    return hwnd == nullptr ? nullptr : reinterpret_cast<LPane*>(GetWindowLongPtrA(hwnd, GWL_USERDATA));
}

std::string ToCString(const LString& text)
{
    return std::string(reinterpret_cast<const char*>(text.ConstTextPtr() + 1), text.Length());
}
