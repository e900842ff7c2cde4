// The push button.

#include "framework/controls/LPushButton.h"

#include "foundation/streams/LStream.h"
#include "framework/resources/FontCache.h"
#include "platform/win32/WinUser.h"

LPushButton::LPushButton(LStream* stream) : LWin32Control(stream)
{
    stream->ReadSInt16();
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadPString(mTitle);
    mTitle.TranslateFromFile();
    mDefault = stream->ReadUInt8() != 0;
}

LRegisteredObject* LPushButton::CreateFromStream(LStream* stream)
{
    return new LPushButton(stream);
}

void LPushButton::CreateNativeWindow()
{
    if (mNativeWindow != nullptr)
        return;
    mFrameWidth = int16_t(std::min(32767, mFrameWidth + 5));
    mFrameHeight = int16_t(std::min(32767, mFrameHeight + 3));
    TPoint16 at;
    GetLocationInHostWindow(at);
    DWORD style = WS_TABSTOP | (mDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (mEnabled != TriState::On)
        style |= WS_DISABLED;
    if (MakeNativeControl(0, WC_BUTTONA, ToCString(mTitle).c_str(), style, at.h, at.v, mFrameWidth, mFrameHeight,
                          kPushButtonControlID) != nullptr)
        SendMessageA(mNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontForTextTraits(mTextTraitsID)), FALSE);
}

void LPushButton::OnHotSpotReleased(int16_t)
{
    BroadcastValueMessage();
}

void LPushButton::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow != insideBefore && mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, BM_SETSTATE, insideNow ? 1 : 0, 0);
}

void LPushButton::SetDefaultButton(bool isDefault, bool refresh)
{
    if (isDefault == mDefault)
        return;
    mDefault = isDefault;
    const DWORD style = mNativeWindow != nullptr ? DWORD(GetWindowLongA(mNativeWindow, GWL_STYLE)) : 0;
    if (!isDefault) {
        if (refresh)
            Refresh();
        if (mNativeWindow != nullptr) {
            SetWindowLongA(mNativeWindow, GWL_STYLE, LONG(style & ~BS_DEFPUSHBUTTON));
            SendMessageA(mNativeWindow, WM_STYLECHANGED, WPARAM(GWL_STYLE), 0);
        }
        return;
    }
    if (mNativeWindow != nullptr) {
        SetWindowLongA(mNativeWindow, GWL_STYLE, LONG(style | BS_DEFPUSHBUTTON));
        SendMessageA(mNativeWindow, WM_STYLECHANGED, WPARAM(GWL_STYLE), 0);
        SetFocus(mNativeWindow);
    }
    if (refresh)
        Refresh();
}
