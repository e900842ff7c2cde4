// The group box.

#include "framework/controls/LTextGroupBox.h"

#include "foundation/streams/LStream.h"
#include "framework/controls/LWin32Control.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/resources/FontCache.h"
#include "framework/resources/TextTraits.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

LTextGroupBox::LTextGroupBox(LStream* stream) : LView(stream)
{
    unsigned char skipped[16];
    stream->ReadData(skipped, 16);
    stream->ReadSInt16();
    mTextTraitsID = stream->ReadSInt16();
    stream->ReadPString(mTitle);
    mTitle.TranslateFromFile();
}

LRegisteredObject* LTextGroupBox::CreateFromStream(LStream* stream)
{
    return new LTextGroupBox(stream);
}

void LTextGroupBox::CreateNativeWindow()
{
    if (mNativeWindow != nullptr)
        return;
    TPoint16 at;
    GetLocationInHostWindow(at);
    int v = at.v - 3;
    if (mTitle.Length() == 0) {
        StTextStateSaver saved;
        SetPortTextTraits(mTextTraitsID);
        FontMetrics metrics;
        TCorvaneGDI::Instance().GetFontMetrics(metrics);
        v -= (metrics.ascent + metrics.descent + metrics.leading) / 2;
    }
    HWND parent = mSuperView != nullptr ? mSuperView->GetHWND() : nullptr;
    HWND hwnd = CreateWindowExA(WS_EX_TRANSPARENT, WC_BUTTONA, ToCString(mTitle).c_str(),
                                WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | BS_GROUPBOX, at.h, v, mFrameWidth,
                                mFrameHeight, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (hwnd == nullptr)
        return;
    SetHWND(hwnd);
    SetWindowLongPtrA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<LPane*>(this)));
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetFontForTextTraits(mTextTraitsID)), FALSE);
}
