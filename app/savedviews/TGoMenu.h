#pragma once
// The Go menu ("Favourites"): after its static items, one item for each saved view and options
// file of the saved-views folder and one sub-menu for each sub-folder, named and ordered by each
// folder's ordering file; and the Go commands (11100 to 11498) that open those files in the
// front document as one undoable step.

#include "app/savedviews/GoMenuRecords.h"

#include <cstdint>
#include <memory>
#include <vector>

class LMenu;
class LMenuBar;
class LString;
class TGoFolderWalk;
class TNocturoDoc;

class TGoMenu {
public:
    TGoMenu();
    virtual ~TGoMenu();
    TGoMenu(const TGoMenu&) = delete;
    TGoMenu& operator=(const TGoMenu&) = delete;

    // Builds the folder items again. Nothing changes without a menu bar, without a Go menu in it
    // or without a saved-views folder.
    void Refresh();
    // Removes the items after the static ones (counted at the first call) and the sub-menus of
    // the last build, which are detached from the menu bar first and freed. The command counter
    // goes back to 11100 when anything was removed.
    void RemoveFolderItems(LMenu* menu);
    // Appends the folder's entries to the menu (the folder path ends in "/"): files in listing
    // order take the commands, a sub-folder's sub-menu is filled before the listing goes on, and
    // each level is then sorted by its ordering file. An entry that fails is left out.
    void BuildMenu(LMenu* menu, int16_t volume, int32_t folderId, const LString& path);

    // Opens the file of the command in the document: a saved view replaces the document's
    // state and titles its window with the item's text, an options file becomes the default
    // options and is applied; one undo step either way. Nothing for a command no item carries,
    // or when the file cannot be read (its alert is shown by the reader).
    void OpenItemForCommand(int32_t command, TNocturoDoc& document);

    // The item carrying the command in the menu now shown, or null.
    const TTranslationItem* FindItem(int32_t command) const;
    const std::vector<std::unique_ptr<TTranslationItem>>& GetTranslationItems() const { return mTranslationItems; }
    int16_t GetStaticItemCount() const { return mStaticItemCount; }

    // The command of the last item the plug-in host appended (6131 until then).
    int32_t mPlugInCommand = 6131;

private:
    void BuildLevel(LMenu& menu, const LString& path, TGoFolderWalk& walk, int depth);
    void FillLevel(LMenu& menu, std::vector<std::unique_ptr<TGoMenuOrderingItem>>& entries);
    void ReleaseSubmenus(LMenuBar* bar);

    std::vector<std::unique_ptr<TTranslationItem>> mTranslationItems;
    std::vector<LMenu*> mSubmenus; // the last build's, in the order made; the menu bar lists them
    LMenuBar* mSubmenuBar = nullptr;
    int16_t mStaticItemCount = 0;
    bool mStaticItemsCounted = false;
};

// Opens a saved view (xDOC or TEXT) or an options file (xOPT) in the document as one undo step; a
// saved view titles the document's window. False when nothing changed (the reader's alert shown).
bool OpenGoFile(const FSSpec& file, OSType fileType, const LString& title, TNocturoDoc& document);

// The program's one Go menu: made by the start-up, deleted when the program quits.
extern TGoMenu* gGoMenu;
