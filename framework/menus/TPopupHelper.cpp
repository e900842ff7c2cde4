// TPopupHelper: a popup menu at a pane point.
#include "framework/menus/TPopupHelper.h"

#include "framework/panes/LPane.h"
#include "framework/panes/LView.h"
#include "math/Points.h"

TPopupHelper::TPopupHelper(int16_t, bool dropDown, LMenu* menu) : mMenu(menu), mDropDown(dropDown)
{
    if (mMenu == nullptr) {
        HMENU handle = CreatePopupMenu();
        mMenu = new LMenu(handle, nullptr, 0);
        mOwnsMenu = true;
    }
}

TPopupHelper::~TPopupHelper()
{
    if (mOwnsMenu && mMenu != nullptr)
        delete mMenu;
    mMenu = nullptr;
    for (LMenu* submenu : mSubmenus)
        delete submenu; // a handle destroyed with its parent: the destroy finds nothing
    mSubmenus.clear();
}

bool TPopupHelper::HandleChoice(int32_t command)
{
    mChosenCommand = command;
    return true;
}

void TPopupHelper::Popup(LPane* pane, const TPoint16& localPoint)
{
    LMenu* menu = GetMenu();
    if (menu == nullptr || pane == nullptr)
        return;
    if (menu->CountItems() == 0)
        BuildMenu(menu);
    TPoint16 point = localPoint;
    pane->LocalToPortPoint(point);
    pane->PortToGlobalPoint(point);
    HWND window = pane->GetHWND();
    const UINT flags = mDropDown ? (TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON) : TPM_BOTTOMALIGN;
    const BOOL tracked = TrackPopupMenu(menu->GetHandle(), flags, point.h, point.v, 0, window, nullptr);
    LView::ForgetFocus(nullptr);
    if (!tracked)
        return;
    MSG message{};
    if (PeekMessageA(&message, window, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        HandleChoice(int32_t(message.wParam));
    else
        PeekMessageA(&message, window, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
}
