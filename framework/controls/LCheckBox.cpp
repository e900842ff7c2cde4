// The check box.

#include "framework/controls/LCheckBox.h"

#include "foundation/streams/LStream.h"
#include "framework/resources/FontCache.h"
#include "platform/win32/WinUser.h"

LCheckBox::LCheckBox(LStream* stream) : LWin32Control(stream)
{
    stream->ReadSInt16();
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadPString(mTitle);
    mTitle.TranslateFromFile();
}

LCheckBox::LCheckBox(const PaneSettings& settings, MessageT valueMessage, int32_t value, const LString& title,
                     int16_t textTraitsID)
    : LWin32Control(settings, valueMessage, value, 0, 1), mTitle(title), mTextTraitsID(textTraitsID)
{
}

LRegisteredObject* LCheckBox::CreateFromStream(LStream* stream)
{
    return new LCheckBox(stream);
}

void LCheckBox::MakeButton(DWORD kind, int controlID)
{
    if (mNativeWindow != nullptr)
        return;
    LWin32Control::SetMaxValue(2);
    TPoint16 at;
    GetLocationInHostWindow(at);
    DWORD style = WS_TABSTOP | kind;
    if (mEnabled != TriState::On)
        style |= WS_DISABLED;
    if (MakeNativeControl(0, WC_BUTTONA, ToCString(mTitle).c_str(), style, at.h, at.v, mFrameWidth, mFrameHeight,
                          controlID) == nullptr)
        return;
    SendMessageA(mNativeWindow, BM_SETCHECK, mValue == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
    SendMessageA(mNativeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontForTextTraits(mTextTraitsID)), FALSE);
}

void LCheckBox::CreateNativeWindow()
{
    MakeButton(BS_CHECKBOX, kCheckBoxControlID);
}

void LCheckBox::SetValue(int32_t value)
{
    if (value == GetValue())
        return;
    LControl::SetValue(value);
    if (mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, BM_SETCHECK, mValue == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

void LCheckBox::ShowHotSpotFeedback(int16_t, bool insideNow, bool insideBefore)
{
    if (insideNow != insideBefore && mNativeWindow != nullptr)
        SendMessageA(mNativeWindow, BM_SETSTATE, insideNow ? 1 : 0, 0);
}
