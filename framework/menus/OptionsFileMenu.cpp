// The options-file menu.
#include "framework/menus/OptionsFileMenu.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/strings/LString.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"

namespace {

constexpr int16_t kFolderNames = 5001;
constexpr int16_t kOptionsFolderEntry = 6;
constexpr OSType kOptionsFileType = FourCC("xOPT");

// Lists one folder's options files; false once the limit is reached.
bool AddFolder(LMenu& menu, int32_t base, int16_t& ioPosition, int& ioAdded, const LString& path,
               int16_t volume, int32_t folderId, std::vector<FSSpec>& ioFiles)
{
    TFileFinder finder;
    int16_t index = 1;
    FSSpec spec{};
    bool isFolder = false;
    while (finder.FindNextFile(index, volume, folderId, path, spec, false, isFolder)) {
        ++index;
        if (ioAdded >= kMaxOptionsFileItems)
            return false;
        try {
            bool usable = false;
            if (isFolder || GetFileTypeByExtension(spec, usable) != kOptionsFileType || !usable)
                continue;
            LStr255 name;
            GetFSSpecDisplayName(spec, name, true);
            ioFiles.push_back(spec);
            menu.InsertLiteralItem(name, base + ioPosition, ioPosition);
            ++ioPosition;
            ++ioAdded;
        } catch (...) {
            // An entry that fails is left out; the walk goes on.
        }
    }
    return ioAdded < kMaxOptionsFileItems;
}

} // namespace

bool LocateDataOptionsFolder(bool create, int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    return LocateSubfolderRes(1, kFolderNames, kOptionsFolderEntry, create, outVolume, outFolderId, outPath);
}

bool LocateUserOptionsFolder(bool create, int16_t& outVolume, int32_t& outFolderId, LString& outPath)
{
    return LocateSubfolderRes(0, kFolderNames, kOptionsFolderEntry, create, outVolume, outFolderId, outPath);
}

void AddOptionsFileItems(LMenu& menu, int32_t commandBase, int16_t position, std::vector<FSSpec>& ioFiles)
{
    if (position <= 0)
        position = 1;
    ioFiles.clear();
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (!LocateDataOptionsFolder(false, volume, folderId, path))
        return;
    int added = 0;
    if (!AddFolder(menu, commandBase, position, added, path, volume, folderId, ioFiles))
        return;
    if (LocateUserOptionsFolder(false, volume, folderId, path))
        AddFolder(menu, commandBase, position, added, path, volume, folderId, ioFiles);
}

void RebuildOptionsFileMenu()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar == nullptr)
        return;
    LMenu* menu = bar->FindMenu(MenuRoleIDs[MenuRole::Presets]);
    if (menu == nullptr || menu->CountItems() == 0)
        return;
    int16_t count = menu->CountItems();
    while (count > 0 && menu->GetItemCommand(count) != kDefaultOptionsCommand) {
        menu->RemoveItem(count);
        count = menu->CountItems();
    }
    std::vector<FSSpec> files;
    AddOptionsFileItems(*menu, kOptionsFileCommandBase, count, files);
}
