// The bevel button.

#include "framework/controls/LBevelButton.h"

#include "foundation/streams/LStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LView.h"
#include "platform/quicktime/Menus.h"
#include "platform/win32/WinUser.h"

namespace {
LBevelButton::MenuTracker sTracker = nullptr;
} // namespace

void LBevelButton::SetMenuTracker(MenuTracker tracker)
{
    sTracker = tracker;
}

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
    if (MenuHandle menu = ::GetMenu(mMenuID)) {
        for (int16_t i = 1; i <= CountMenuItems(menu); ++i) {
            Str255 text;
            GetMenuItemText(menu, i, text);
            mItems.emplace_back(reinterpret_cast<const char*>(text + 1), text[0]);
        }
        DisposeMenu(menu);
    }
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
    if (sTracker == nullptr || mItems.empty())
        return;
    const int32_t chosen = sTracker(owner, p, mItems);
    LView::ForgetFocus(nullptr);
    if (chosen == 0) {
        // Closed without a choice: the click that closed the menu does not reach the window.
        MSG m;
        PeekMessageA(&m, owner, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
        return;
    }
    mValue = chosen;
    BroadcastValueMessage();
}

void LBevelButton::DrawSelf()
{
    TRect16 frame;
    GetFrameInLocal(frame);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    port.PaintRect(FRect(frame));
}
