// The Go menu's build and its commands.
#include "app/savedviews/TGoMenu.h"

#include "app/documents/DocumentFileForm.h"
#include "app/documents/TNocturoDoc.h"
#include "app/savedviews/SavedViewsFolder.h"
#include "app/startup/StartupTranslator.h"
#include "foundation/files/FileSpecs.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/TFileFinder.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/strings/NameSuffixes.h"
#include "foundation/valuelist/TLanguageTranslator.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenu.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "layers/options/UOptions.h"
#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LException.h"
#include "skyview/situation/SituationActions.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>

TGoMenu* gGoMenu = nullptr;

namespace {

constexpr int16_t kTranslationCategory = 19;
constexpr int16_t kUndoTexts = 11000;
constexpr int16_t kRedoTexts = 11001;
constexpr int16_t kUndoOpenSavedView = 58;
constexpr int16_t kUndoSettings = 49;
constexpr int32_t kDocumentSnapshotGrowth = 2000;
constexpr int32_t kOptionsSnapshotGrowth = 1000;
constexpr int32_t kOptionsSnapshotVersion = 33;
constexpr OSType kDocumentType = FourCC("xDOC");
constexpr OSType kOptionsType = FourCC("xOPT");
constexpr OSType kTextType = FourCC("TEXT");

bool IsInList(const LMenuBar& bar, const LMenu* menu)
{
    LMenu* current = nullptr;
    while (bar.NextMenu(current))
        if (current == menu)
            return true;
    return false;
}

bool IsSeparatorName(const LString& name)
{
    return name.Length() == 1 && name[1] == '-';
}

} // namespace

TGoMenu::TGoMenu() = default;

TGoMenu::~TGoMenu()
{
    // The sub-menus belong to the menu bar, which frees them with itself.
    while (!mTranslationItems.empty())
        mTranslationItems.pop_back();
}

void TGoMenu::Refresh()
{
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();
    if (bar == nullptr)
        return;
    LMenu* menu = bar->FindMenu(MenuRoleIDs[MenuRole::Favourites]);
    if (menu == nullptr)
        return;
    int16_t volume = 0;
    int32_t folderId = 0;
    LStr255 path;
    if (!LocateGoFolder(volume, folderId, path))
        return;
    RemoveFolderItems(menu);
    mTranslationItems.clear();
    BuildMenu(menu, volume, folderId, path);
}

void TGoMenu::ReleaseSubmenus(LMenuBar* bar)
{
    // Deepest first: a sub-menu's item goes from its parent while that parent still exists.
    for (auto it = mSubmenus.rbegin(); it != mSubmenus.rend(); ++it) {
        LMenu* submenu = *it;
        // A bar that has gone, or been replaced, freed its menus itself.
        if (bar == nullptr || bar != mSubmenuBar || !IsInList(*bar, submenu))
            continue;
        bar->DetachMenu(submenu);
        delete submenu;
    }
    mSubmenus.clear();
    mSubmenuBar = nullptr;
}

void TGoMenu::RemoveFolderItems(LMenu* menu)
{
    if (menu == nullptr)
        return;
    if (!mStaticItemsCounted) {
        mStaticItemCount = menu->CountItems();
        mStaticItemsCounted = true;
    }
    const bool hadSubmenus = !mSubmenus.empty();
    ReleaseSubmenus(LMenuBar::GetCurrentMenuBar());
    int16_t count = menu->CountItems();
    bool removed = hadSubmenus;
    while (count > mStaticItemCount && count > 0) {
        menu->RemoveItem(count);
        --count;
        removed = true;
    }
    if (removed)
        gNextGoCommand = kFirstGoCommand;
}

void TGoMenu::BuildMenu(LMenu* menu, int16_t, int32_t, const LString& path)
{
    if (menu == nullptr)
        return;
    TGoFolderWalk walk(path);
    if (mSubmenus.empty())
        mSubmenuBar = LMenuBar::GetCurrentMenuBar();
    BuildLevel(*menu, path, walk, 0);
}

void TGoMenu::BuildLevel(LMenu& menu, const LString& path, TGoFolderWalk& walk, int depth)
{
    // 1.-4. The level's ordering values, the translation category and its empty list.
    const std::unique_ptr<TValueList> ordering = ReadFolderOrdering(path);
    const LStr255 category(kValueListWords, kTranslationCategory);
    std::vector<std::unique_ptr<TGoMenuOrderingItem>> entries;
    LMenuBar* bar = LMenuBar::GetCurrentMenuBar();

    // 5. The entries in listing order.
    TFileFinder finder;
    int16_t index = 1;
    FSSpec entry{};
    bool isFolder = false;
    while (finder.FindNextFile(index, 0, 0, path, entry, true, isFolder)) {
        ++index;
        try {
            LStr255 name = GoEntryName(entry);
            if (name.Length() == 0 || IsSeparatorName(name))
                continue;
            int32_t order = kDefaultGoOrder;
            LStr255 fileName;
            GetFSSpecName(entry, fileName);
            LookUpEntryOrdering(ordering.get(), fileName, order, name);
            const LStr255 title = TranslatedGoName(category, name);
            if (isFolder) {
                int16_t volume = 0;
                int32_t folderId = 0;
                LStr255 folderPath;
                GetFolderLocation(entry, volume, folderId, folderPath);
                if (!walk.Enter(entry, folderId, depth + 1))
                    continue; // too deep, entered before, or a link leading out of the folder
                auto record = std::make_unique<TGoMenuOrderingItem>();
                record->order = order;
                record->name = title;
                record->isFolder = true;
                record->file = entry;
                record->submenu = new LMenu(CreatePopupMenu(), menu.GetHandle(), 0);
                mSubmenus.push_back(record->submenu);
                if (bar != nullptr)
                    bar->AddMenu(record->submenu, -1);
                entries.push_back(std::move(record));
                BuildLevel(*entries.back()->submenu, folderPath, walk, depth + 1);
                continue;
            }
            bool usable = false;
            const OSType type = GetFileTypeByExtension(entry, usable);
            if (!usable || (type != kDocumentType && type != kOptionsType))
                continue;
            if (gNextGoCommand > kLastGoCommand)
                continue; // a number past the last would be another command's
            const int32_t command = gNextGoCommand++;
            auto item = std::make_unique<TTranslationItem>();
            item->command = command;
            item->file = entry;
            item->fileType = type;
            item->title = title;
            mTranslationItems.push_back(std::move(item));
            auto record = std::make_unique<TGoMenuOrderingItem>();
            record->order = order;
            record->command = command;
            record->name = title;
            record->file = entry;
            entries.push_back(std::move(record));
        } catch (const LException&) {
            // This entry is left out; the listing goes on.
        }
    }
    FillLevel(menu, entries);
}

void TGoMenu::FillLevel(LMenu& menu, std::vector<std::unique_ptr<TGoMenuOrderingItem>>& entries)
{
    // 6. Sorted through the shared comparator with the array's own sort.
    TArray<TGoMenuOrderingItem*> sorted(&gGoComparator, false);
    for (const auto& record : entries)
        sorted.AddItem(record.get());
    sorted.Sort();
    // 7. One item per record, appended.
    for (int32_t i = 1; i <= sorted.GetCount(); ++i) {
        const TGoMenuOrderingItem* record = sorted[i];
        const int16_t last = menu.CountItems();
        if (IsSeparatorName(record->name)) {
            menu.InsertItem(LStr255("-("), 0, last);
        } else if (record->isFolder) {
            if (record->submenu == nullptr)
                continue;
            LStr255 text;
            LMenu::MakeLiteralMenuText(record->name, text);
            menu.InsertSubmenu(text, 0, last, record->submenu);
            ++gNextGoCommand;
        } else {
            menu.InsertLiteralItem(record->name, record->command, last);
        }
    }
}

const TTranslationItem* TGoMenu::FindItem(int32_t command) const
{
    for (auto it = mTranslationItems.rbegin(); it != mTranslationItems.rend(); ++it)
        if ((*it)->command == command)
            return it->get();
    return nullptr;
}

void TGoMenu::OpenItemForCommand(int32_t command, TNocturoDoc& document)
{
    const TTranslationItem* found = FindItem(command);
    if (found == nullptr)
        return;
    const TTranslationItem item = *found; // the read may refresh the menu
    OpenGoFile(item.file, item.fileType, item.title, document);
}

bool OpenGoFile(const FSSpec& file, OSType fileType, const LString& title, TNocturoDoc& document)
{
    if (fileType == kDocumentType || fileType == kTextType) {
        auto snapshot = std::make_unique<TFastHandleStream>(kDocumentSnapshotGrowth);
        document.WriteStream(*snapshot, kDocumentStreamVersion);
        snapshot->SetMarker(0, streamFrom_Start);
        if (!document.ReadDocument(file, true, false, false))
            return false; // the reader showed its alert and left the document as it was
        if (TDocumentWindow* window = document.GetWindow())
            window->SetTitle(std::string(title.Chars(), title.Length()));
        document.GetSituation().PostAction(new TUberAction(std::move(snapshot), document,
                                                           LStr255(kUndoTexts, kUndoOpenSavedView),
                                                           LStr255(kRedoTexts, kUndoOpenSavedView), true));
        return true;
    }
    if (fileType != kOptionsType)
        return false;
    UOptions* manager = UOptions::GetProgramOptions();
    if (manager == nullptr)
        return false;
    TSituation& situation = document.GetSituation();
    auto snapshot = std::make_unique<TFastHandleStream>(kOptionsSnapshotGrowth);
    manager->StoreSituationAsDefaults(&situation);
    manager->WriteDefaultsToStream(*snapshot, kOptionsSnapshotVersion);
    snapshot->SetMarker(0, streamFrom_Start);
    if (!manager->LoadDefaultsFile(file, true)) {
        // The loader showed its alert; the defaults go back to what they were before.
        try {
            snapshot->SetMarker(0, streamFrom_Start);
            manager->ReadDefaultsFromStream(*snapshot, kOptionsSnapshotVersion);
        } catch (const LException&) {
        }
        return false;
    }
    manager->ReloadDefaults(UOptions::kAppearance);
    manager->ApplyDefaultsToSituation(&situation, true);
    situation.PostAction(new TOptionsAction(std::move(snapshot), situation, kUndoTexts, kUndoSettings, true));
    return true;
}
