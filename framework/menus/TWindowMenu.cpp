// The Window menu's five operations.
#include "framework/menus/TWindowMenu.h"

#include "foundation/strings/LString.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "platform/win32/WinUser.h"

TWindowMenu::WindowFinder TWindowMenu::sFinder = nullptr;

LMenu* TWindowMenu::GetWindowMenu()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    return bar != nullptr ? bar->FindMenu(MenuRoleIDs[MenuRole::Window]) : nullptr;
}

void TWindowMenu::RecordFixedItems()
{
    LMenu* menu = GetWindowMenu();
    mFirstWindowItem = menu != nullptr ? uint16_t(menu->CountItems()) : 0;
}

void TWindowMenu::AddWindowToWindowMenu(WindowMenuWindow* window)
{
    LMenu* menu = GetWindowMenu();
    if (window == nullptr || menu == nullptr)
        return;
    LStr255 title;
    window->GetText(title);
    const CommandT command = mTakeCommand ? mTakeCommand() : mNextWindowCommand;
    menu->InsertLiteralItem(title, command, 32760);
    // Every command given out so far counts as a window command.
    if (command >= mNextWindowCommand)
        mNextWindowCommand = command + 1;
}

void TWindowMenu::RemoveWindowFromWindowMenu(WindowMenuWindow* window)
{
    const int16_t position = FindWindowMenuItem(window);
    if (position != 0)
        GetWindowMenu()->RemoveItem(position);
}

int16_t TWindowMenu::FindWindowMenuItem(WindowMenuWindow* window) const
{
    LMenu* menu = GetWindowMenu();
    if (window == nullptr || menu == nullptr)
        return 0;
    LStr255 title, wanted, text;
    window->GetText(title);
    LMenu::MakeLiteralMenuText(title, wanted);
    const int16_t count = menu->CountItems();
    for (int16_t i = int16_t(mFirstWindowItem + 1); i <= count; ++i) {
        menu->GetItemText(i, text);
        if (LString::CompareBytes(text.Chars(), wanted.Chars(), text.Length(), wanted.Length()) == 0)
            return i;
    }
    return 0;
}

WindowMenuWindow* TWindowMenu::FindWindowForCommand(CommandT command) const
{
    LMenu* menu = GetWindowMenu();
    if (menu == nullptr || sFinder == nullptr)
        return nullptr;
    // A command no item carries finds no window (not one with an empty title).
    const int16_t position = menu->IndexOfCommand(command);
    if (position == 0 || position <= mFirstWindowItem)
        return nullptr;
    LStr255 text;
    menu->GetItemText(position, text);
    // The edition's document titles are the names themselves, so the decorated title of the
    // second lookup is the same text.
    return sFinder(text);
}

void TWindowMenu::SelectWindowForCommand(CommandT command) const
{
    WindowMenuWindow* window = FindWindowForCommand(command);
    if (window == nullptr)
        return;
    window->Select();
    HWND native = window->GetNativeWindow();
    if (native != nullptr && IsIconic(native))
        ShowWindow(native, SW_RESTORE);
}
