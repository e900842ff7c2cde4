// The saved-views rows' context menus.
#include "app/savedviews/GoItemPopups.h"

#include "app/savedviews/GoFolderFiles.h"
#include "app/savedviews/GoRows.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/strings/LString.h"
#include "framework/menus/LMenu.h"
#include "platform/win32/WinShell.h"

#include <string>

namespace {

constexpr int16_t kPanelTexts = 10282;
constexpr int16_t kLastItem = 32760;

} // namespace

bool OpenGoFolderOnDesktop(const FSSpec& folder)
{
    FSItemInfo info{};
    if (FSpGetItemInfo(&folder, &info) != noErr || !info.isFolder)
        return false;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 top;
    const bool isTop = LocateGoFolder(volume, folderId, top) &&
                       FSSpecPath(folder) + "/" == std::string(top.Chars(), top.Length());
    if (!isTop && !IsInsideGoFolder(folder))
        return false;
    // The desktop's file manager shows it; the path is the opener's one argument, no shell.
    return ShellExecuteA(nullptr, "explore", FSSpecPath(folder).c_str(), nullptr, nullptr, 1) > 32;
}

TGoItemPopup::TGoItemPopup(TGoItem& row) : TPopupHelper(0, false, nullptr), mRow(row) {}

void TGoItemPopup::BuildMenu(LMenu* menu)
{
    if (menu == nullptr)
        return;
    menu->InsertLiteralItem(LStr255(kPanelTexts, 6), cmd_GoDeleteItem, kLastItem);
    menu->InsertLiteralItem(LStr255(kPanelTexts, 8), cmd_GoShowFolder, kLastItem);
}

bool TGoItemPopup::HandleChoice(int32_t command)
{
    if (command == cmd_GoDeleteItem) {
        mRow.Notify(kRowDeleteRequested); // the row may be gone now
        return true;
    }
    if (command == cmd_GoShowFolder) {
        if (mRow.IsContainer())
            OpenGoFolderOnDesktop(mRow.GetFileSpec());
        else if (auto* parent = dynamic_cast<TGoItem*>(mRow.mParent); parent != nullptr && parent->IsContainer())
            OpenGoFolderOnDesktop(parent->GetFileSpec());
        return true;
    }
    return false;
}

TGoFileItemPopup::TGoFileItemPopup(TGoFileItem& row) : TGoItemPopup(row), mFileRow(row) {}

void TGoFileItemPopup::BuildMenu(LMenu* menu)
{
    if (menu == nullptr)
        return;
    menu->InsertLiteralItem(LStr255(kPanelTexts, 4), cmd_GoOpenView, kLastItem);
    menu->InsertLiteralItem(LStr255(kPanelTexts, 5), cmd_GoDeleteItem, kLastItem);
    menu->InsertLiteralItem(LStr255(kPanelTexts, 7), cmd_GoShowFolder, kLastItem);
}

bool TGoFileItemPopup::HandleChoice(int32_t command)
{
    if (command == cmd_GoOpenView) {
        mFileRow.OpenDocument();
        return true;
    }
    return TGoItemPopup::HandleChoice(command);
}
