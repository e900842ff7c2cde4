// The browser as a commander: the keyboard focus, Select All, the tab selection, and the menu
// bar's Columns menu, which the target browser fills with its columns to show and hide.

#include "ui/databrowser/TDataBrowser.h"

#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr uint16_t kCheckMark = 18;

LMenu* FindColumnsMenu()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    return bar != nullptr ? bar->FindMenu(MenuRoleIDs[MenuRole::Columns]) : nullptr;
}

} // namespace

void TDataBrowser::TakeKeyboardFocus()
{
    if (HWND window = GetHWND())
        SetFocus(window);
    LCommander::OnBecameTarget();
    ClearColumnsMenu();
}

void TDataBrowser::ReleaseKeyboardFocus() { LCommander::OnStoppedBeingTarget(); }

void TDataBrowser::OnTakenOffDuty() { ClearColumnsMenu(); }

void TDataBrowser::ClearColumnsMenu()
{
    LMenu* menu = FindColumnsMenu();
    if (menu == nullptr)
        return;
    for (int16_t position = menu->CountItems(); position >= 1; --position)
        menu->RemoveItem(position);
    menu->DisableItem(0);
}

bool TDataBrowser::BuildColumnsMenu()
{
    LMenu* menu = mHeaderView != nullptr ? FindColumnsMenu() : nullptr;
    if (menu == nullptr)
        return false;
    if (menu->CountItems() > 0)
        return true;
    const int32_t count = std::min<int32_t>(mColumns.GetCount(), cmd_LastColumnCommand - cmd_FirstColumnCommand);
    for (ArrayIndexT i = 1; i <= count; ++i)
        menu->InsertItem(mColumns[i]->mMenuText, cmd_FirstColumnCommand + i, 32760);
    return count > 0;
}

bool TDataBrowser::ObeyBrowserCommand(CommandT command, void* ioParam)
{
    if (command == cmd_BrowserSelectAll) {
        SelectAll();
        return true;
    }
    if (command == cmd_TabSelect)
        return IsEnabledAndVisible();
    if (command > cmd_FirstColumnCommand && command <= cmd_LastColumnCommand) {
        TColumnInfo* column = nullptr;
        if (mColumns.FetchItemAt(command - cmd_FirstColumnCommand, column) && column != nullptr) {
            column->SetShown(!column->mShown);
            Refresh();
        }
        return true;
    }
    if (command == cmd_FirstColumnCommand)
        return true;
    return LCommander::DoCommand(command, ioParam);
}

void TDataBrowser::FindBrowserCommandStatus(CommandT command, bool& outEnabled, bool& outUsesMark,
                                            uint16_t& outMark, unsigned char* outName)
{
    if (command == cmd_BrowserSelectAll)
        return; // the item keeps the status the framework starts from
    if (command == cmd_PrepareColumnsMenu) {
        outEnabled = BuildColumnsMenu();
        return;
    }
    if (command >= cmd_FirstColumnCommand && command <= cmd_LastColumnCommand) {
        TColumnInfo* column = nullptr;
        if (mColumns.FetchItemAt(command - cmd_FirstColumnCommand, column) && column != nullptr) {
            outEnabled = column->mUserMayHide;
            outUsesMark = true;
            outMark = column->mShown ? kCheckMark : 0;
        }
        return;
    }
    LCommander::GetCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}
