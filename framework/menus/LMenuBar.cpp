// The menu bar: loading, the list of menus, the refresh walk and the accelerator translation.
#include "framework/menus/LMenuBar.h"

#include "foundation/strings/LString.h"
#include "framework/menus/MenuTemplates.h"
#include "framework/menus/OptionsFileMenu.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/windows/WindowEnvironment.h"
#include "platform/win32/WinProcess.h"

LMenuBar* LMenuBar::sCurrent = nullptr;
HMENU LMenuBar::sBarHandle = nullptr;
HACCEL LMenuBar::sAccelerators = nullptr;
bool LMenuBar::sShortcutsSuspended = false;

namespace {

HINSTANCE ProgramInstance()
{
    HINSTANCE module = reinterpret_cast<HINSTANCE>(GetModuleHandleA(nullptr));
    return module != nullptr ? module : reinterpret_cast<HINSTANCE>(uintptr_t(1));
}

// A window being destroyed gives the shared bar back first, so that the bar outlives it.
void DetachBarFromWindow(HWND window)
{
    if (window != nullptr && LMenuBar::GetCurrentBarHandle() != nullptr &&
        GetMenu(window) == LMenuBar::GetCurrentBarHandle())
        SetMenu(window, nullptr);
}

} // namespace

LMenuBar::LMenuBar(int16_t resourceId)
{
    sCurrent = this;
    InstallMenuTemplateProvider();
    const LPCSTR name = MAKEINTRESOURCEA(uint16_t(resourceId));
    sAccelerators = LoadAcceleratorsA(ProgramInstance(), name);
    mMenuBar = LoadMenuA(ProgramInstance(), name);
    sBarHandle = mMenuBar;
    const int count = GetMenuItemCount(mMenuBar);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_SUBMENU;
        if (GetMenuItemInfoA(mMenuBar, UINT(i), TRUE, &info) && info.hSubMenu != nullptr)
            AddMenu(new LMenu(info.hSubMenu, mMenuBar, int16_t(i)), 32760);
    }
    LApplication::SetMenuBarStatus(this);
    LApplication::SetAcceleratorTranslator(&LMenuBar::TranslateKey);
    SetSharedMenuBarProvider(&LMenuBar::GetCurrentBarHandle);
    SetSharedMenuBarDetacher(&DetachBarFromWindow);
    SetOptionsFileMenuRebuilder(&RebuildOptionsFileMenu);
}

LMenuBar::~LMenuBar()
{
    while (mHead != nullptr) {
        LMenu* menu = mHead;
        mHead = menu->GetNext();
        menu->SetNext(nullptr);
        menu->SetInstalled(false);
        delete menu;
    }
    mOrdered.clear();
    if (mMenuBar != nullptr)
        DestroyMenu(mMenuBar);
    if (sCurrent == this) {
        sCurrent = nullptr;
        sBarHandle = nullptr;
        if (sAccelerators != nullptr)
            DestroyAcceleratorTable(sAccelerators);
        sAccelerators = nullptr;
        LApplication::SetMenuBarStatus(nullptr);
        LApplication::SetAcceleratorTranslator(nullptr);
        SetSharedMenuBarProvider(nullptr);
        SetSharedMenuBarDetacher(nullptr);
        SetOptionsFileMenuRebuilder(nullptr);
    }
}

void LMenuBar::AddMenu(LMenu* menu, int16_t positionCode)
{
    if (menu == nullptr)
        return;
    if (!menu->IsInstalled()) {
        menu->SetNext(mHead);
        mHead = menu;
        menu->SetInstalled(true);
    }
    const int16_t count = menu->CountItems();
    for (int16_t j = 1; j <= count; ++j) {
        HMENU submenu = nullptr;
        if (menu->GetSubmenuHandle(j, submenu))
            AddMenu(new LMenu(submenu, menu->GetHandle(), int16_t(j - 1)), -1);
    }
    // The media layer's menu manager is not involved on this platform (positionCode 32760).
    (void)positionCode;
    RebuildOrder();
}

void LMenuBar::DetachMenu(LMenu* menu)
{
    LMenu* previous = nullptr;
    LMenu* current = mHead;
    while (current != nullptr && current != menu) {
        previous = current;
        current = current->GetNext();
    }
    if (current == nullptr)
        return;
    if (previous != nullptr)
        previous->SetNext(menu->GetNext());
    else
        mHead = menu->GetNext();
    menu->SetNext(nullptr);
    menu->SetInstalled(false);
    RebuildOrder();
    // The item is found by the submenu it opens: its stored position may be stale.
    HMENU parent = menu->GetParentHandle();
    const int count = GetMenuItemCount(parent);
    for (int i = 0; i < count; ++i)
        if (GetSubMenu(parent, i) == menu->GetHandle()) {
            DeleteMenu(parent, UINT(i), MF_BYPOSITION);
            return;
        }
}

LMenu* LMenuBar::FindMenu(int16_t menuID) const
{
    for (LMenu* menu = mHead; menu != nullptr; menu = menu->GetNext())
        if (menu->GetMenuID() == menuID)
            return menu;
    return nullptr;
}

bool LMenuBar::NextMenu(LMenu*& ioMenu) const
{
    ioMenu = ioMenu == nullptr ? mHead : ioMenu->GetNext();
    return ioMenu != nullptr;
}

bool LMenuBar::NextCommand(int16_t& ioPosition, WalkState& ioState, LMenu*& ioMenu, CommandT& outCommand) const
{
    if (ioState.menu == nullptr) {
        ioMenu = mHead;
        ioPosition = 0;
        if (ioMenu == nullptr)
            return false;
    }
    while (ioMenu != nullptr) {
        ioState.menu = ioMenu->GetHandle();
        if (ioMenu->NextCommand(ioPosition, outCommand))
            return true;
        ioPosition = 0;
        ioMenu = ioMenu->GetNext();
    }
    return false;
}

void LMenuBar::SuspendShortcuts(bool suspend)
{
    sShortcutsSuspended = suspend;
}

bool LMenuBar::TranslateKey(HWND window, MSG& message)
{
    if (sShortcutsSuspended || sAccelerators == nullptr || window == nullptr)
        return false;
    HWND top = window;
    while ((GetWindowLongA(top, GWL_STYLE) & WS_CHILD) != 0 && GetParent(top) != nullptr)
        top = GetParent(top);
    return TranslateAcceleratorA(top, sAccelerators, &message) != 0;
}

void LMenuBar::RebuildOrder()
{
    mOrdered.clear();
    for (LMenu* menu = mHead; menu != nullptr; menu = menu->GetNext())
        mOrdered.push_back(menu);
}

LMenu* LMenuBar::MenuAt(int16_t index) const
{
    return index >= 0 && size_t(index) < mOrdered.size() ? mOrdered[size_t(index)] : nullptr;
}

int16_t LMenuBar::CountMenus() const { return int16_t(mOrdered.size()); }

int16_t LMenuBar::GetMenuID(int16_t menu) const
{
    LMenu* m = MenuAt(menu);
    return m != nullptr ? m->GetMenuID() : int16_t(32767);
}

int16_t LMenuBar::CountItems(int16_t menu) const
{
    LMenu* m = MenuAt(menu);
    return m != nullptr ? m->CountItems() : int16_t(0);
}

CommandT LMenuBar::GetItemCommand(int16_t menu, int16_t item) const
{
    LMenu* m = MenuAt(menu);
    if (m == nullptr)
        return 0;
    return CommandT(int32_t(GetMenuItemID(m->GetHandle(), item - 1)));
}

bool LMenuBar::IsItemPlain(int16_t menu, int16_t item) const
{
    LMenu* m = MenuAt(menu);
    return m != nullptr && m->IsItemPlain(item);
}

bool LMenuBar::IsSubmenuItem(int16_t menu, int16_t item) const
{
    LMenu* m = MenuAt(menu);
    HMENU submenu = nullptr;
    return m != nullptr && m->GetSubmenuHandle(item, submenu);
}

void LMenuBar::EnableItem(int16_t menu, int16_t item, bool enable)
{
    LMenu* m = MenuAt(menu);
    if (m == nullptr)
        return;
    if (enable)
        m->EnableItem(item);
    else
        m->DisableItem(item);
}

void LMenuBar::SetItemMark(int16_t menu, int16_t item, uint16_t mark)
{
    if (LMenu* m = MenuAt(menu))
        m->SetItemMark(item, mark != 0);
}

void LMenuBar::SetItemText(int16_t menu, int16_t item, const unsigned char* text)
{
    LMenu* m = MenuAt(menu);
    if (m == nullptr || text == nullptr)
        return;
    LStr255 value;
    value.AssignPString(text);
    m->SetItemText(item, value);
}
