// The theme list, its start-up search and the Theme menu's items.
#include "ui/themes/ThemeList.h"

#include "foundation/files/TFileFinder.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/product/TProduct.h"
#include "platform/powerplant/LException.h"
#include "ui/themes/TTheme.h"

#include <memory>
#include <string>
#include <vector>

uint8_t sCurrentThemeIndex = 0;
bool sThemeImagesLoaded = false;

namespace {
constexpr int16_t kImageFileList = 10174;
constexpr int16_t kTexturesFolderItem = 2;
constexpr int16_t kThemesFolderItem = 93;
constexpr int16_t kDescriptionFileItem = 94;

// The themes live until the program ends; the list owns them.
std::vector<std::unique_ptr<TTheme>>& ThemeList()
{
    static std::vector<std::unique_ptr<TTheme>> list;
    return list;
}

TTheme& FallbackTheme()
{
    static TTheme fallback;
    return fallback;
}

// The description file of a theme folder as a value list, or null when the folder has none, it
// is not a regular file that can be read, or its text is malformed.
std::unique_ptr<TValueList> ReadDescription(const FSSpec& themeFolder)
{
    FSSpec file{};
    if (LocateFileInFolder(themeFolder, LStr255(kImageFileList, kDescriptionFileItem), file) != noErr)
        return nullptr;
    // Only a regular file is read (a link may reach a folder, a device or a pipe).
    int16_t refNum = -1;
    if (FSpOpenDF(&file, fsRdPerm, &refNum) != noErr)
        return nullptr;
    FSClose(refNum);
    try {
        return std::unique_ptr<TValueList>(TValueList::NewFromFile(file, false));
    } catch (const LException&) {
        return nullptr;
    }
}
} // namespace

void AddThemeToList(TTheme* theme)
{
    if (theme != nullptr)
        ThemeList().emplace_back(theme);
}

int16_t GetThemeCount() { return int16_t(ThemeList().size() & 0xFFFF); }

TTheme* GetThemeAt(int32_t index)
{
    if (index < 0 || size_t(index) >= ThemeList().size())
        return nullptr;
    return ThemeList()[size_t(index)].get();
}

TTheme& GetCurrentTheme()
{
    TTheme* theme = GetThemeAt(sCurrentThemeIndex);
    return theme != nullptr ? *theme : FallbackTheme();
}

void BuildThemeListFrom(const char* themesFolderPath, LMenu* themeMenu, bool themesAllowed)
{
    TFileFinder finder;
    int16_t position = 1;
    int16_t items = 0;
    const LStr255 folderPath(themesFolderPath);
    for (;;) {
        FSSpec entry{};
        bool isFolder = false;
        if (!finder.FindNextFile(position, 0, 0, folderPath, entry, true, isFolder))
            break;
        bool last = false;
        if (isFolder) {
            std::unique_ptr<TValueList> description = ReadDescription(entry);
            if (description != nullptr) {
                auto theme = std::make_unique<TTheme>();
                theme->ReadFromValueList(*description);
                theme->SetFolderSpec(entry);
                TTheme* added = theme.get();
                AddThemeToList(theme.release());
                if (themeMenu != nullptr) {
                    LStr255 name;
                    added->GetName(name);
                    themeMenu->InsertLiteralItem(name, kFirstThemeCommand + items, items);
                    ++items;
                    last = items >= kMaxThemeItems;
                }
                last = last || !themesAllowed;
            }
        }
        ++position;
        if (last)
            break;
    }
    // The menu's placeholder separator stood below the items.
    if (themeMenu != nullptr && themeMenu->CountItems() > items)
        themeMenu->RemoveItem(themeMenu->CountItems());
}

void BuildThemeList()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar == nullptr)
        return;
    LMenu* themeMenu = bar->FindMenu(MenuRoleIDs[MenuRole::Theme]);
    LStr255 sub(kImageFileList, kTexturesFolderItem);
    sub.AppendChar('\\');
    sub += LStr255(kImageFileList, kThemesFolderItem);
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (!LocateSubfolder(kDataFolder, sub, false, volume, folderId, path))
        return;
    std::string text(path.Chars(), path.Length());
    if (text.empty() || text.back() != '/')
        text += '/';
    const TProduct* product = GetProduct(true);
    BuildThemeListFrom(text.c_str(), themeMenu, product == nullptr || product->HasThemes());
}

void ResetThemeListForTesting()
{
    ThemeList().clear();
    sCurrentThemeIndex = 0;
    sThemeImagesLoaded = false;
}
