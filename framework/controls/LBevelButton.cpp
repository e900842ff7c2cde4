// The bevel button.

#include "framework/controls/LBevelButton.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "platform/quicktime/Menus.h"
#include "platform/win32/WinUser.h"

#include <string>

LBevelButton::LBevelButton(LStream* stream) : LControl(stream)
{
    mMenuID = int16_t(uint32_t(mValue) & 0xFFFF);
    stream->ReadSInt16();
    stream->ReadSInt16();
    stream->ReadPString(mTitle);
    mTitle.TranslateFromFile();
    for (int i = 0; i < 5; ++i)
        stream->ReadSInt16();
    TPoint16 point;
    stream->ReadPoint(point);
    stream->ReadUInt8();
    mNativeMenu = CreatePopupMenu();
    if (MenuHandle menu = ::GetMenu(mMenuID)) {
        for (int16_t i = 1; i <= CountMenuItems(menu); ++i) {
            Str255 text;
            GetMenuItemText(menu, i, text);
            std::string chars(reinterpret_cast<const char*>(text + 1), text[0]);
            MENUITEMINFOA info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_TYPE | MIIM_ID;
            info.fType = MFT_STRING;
            info.wID = UINT(i);
            info.dwTypeData = chars.data();
            info.cch = UINT(chars.size());
            InsertMenuItemA(mNativeMenu, UINT(i - 1), TRUE, &info);
        }
        DisposeMenu(menu);
    }
}

LBevelButton::~LBevelButton()
{
    if (mNativeMenu != nullptr)
        DestroyMenu(mNativeMenu);
}

LRegisteredObject* LBevelButton::CreateFromStream(LStream* stream)
{
    return new LBevelButton(stream);
}

void LBevelButton::ClickSelf(MouseDownRecord&)
{
    HWND owner = GetHWND();
    int32_t h = 0, v = 0;
    GetFrameLocation(h, v);
    POINT p{LONG(h), LONG(v)};
    ClientToScreen(owner, &p);
    // The menu opens above the button, its bottom-left corner at the frame's top-left corner.
    const BOOL tracked = GetMenuItemCount(mNativeMenu) > 0 &&
                         TrackPopupMenu(mNativeMenu, TPM_LEFTALIGN | TPM_BOTTOMALIGN | TPM_LEFTBUTTON, int(p.x),
                                        int(p.y), 0, owner, nullptr);
    LView::ForgetFocus(nullptr); // the menu drew over the window
    if (!tracked)
        return;
    MSG m{};
    if (PeekMessageA(&m, owner, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        mValue = int32_t(m.wParam);
        BroadcastValueMessage();
        return;
    }
    // Closed without a choice: the click that closed the menu does not reach the window.
    PeekMessageA(&m, owner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
}

void LBevelButton::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    port.PaintRect(FRect(frame));
}
