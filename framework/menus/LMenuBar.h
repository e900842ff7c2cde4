#pragma once
// The program's menu bar: the Win32 bar and accelerator table loaded from the program's menu
// resources (same id), and an LMenu for every popup at every depth, kept in a list with the one
// added last at the front. The bar made last is the current one: the shell's menu refresh walks
// it (as its MenuBarStatus), and the event loop translates keys with its table.

#include "framework/menus/LMenu.h"
#include "framework/shell/LApplication.h"

#include <cstdint>
#include <vector>

class LMenuBar : public MenuBarStatus {
public:
    // Loads bar and table `resourceId` (a missing bar gives an empty one, no error), wraps every
    // popup depth-first in resource order, and becomes the current bar.
    explicit LMenuBar(int16_t resourceId);
    // Frees every menu of the list and the native bar; clears the current bar when it is this.
    ~LMenuBar() override;
    LMenuBar(const LMenuBar&) = delete;
    LMenuBar& operator=(const LMenuBar&) = delete;

    // Two operations the program's bars may answer; the base answers 0.
    virtual int32_t MenuCommandHook(int32_t, int32_t) { return 0; }
    virtual int32_t MenuKeyHook(int32_t, int32_t) { return 0; }

    // Puts the menu (when not yet in the list) at the front, then its submenus (code -1 for
    // nested menus, 32760 for the bar's own).
    void AddMenu(LMenu* menu, int16_t positionCode);
    // Takes the menu out of the list and deletes its item from the parent menu: the item that
    // opens it now, wherever earlier removals moved it; nothing when it is not in the list.
    void DetachMenu(LMenu* menu);
    LMenu* FindMenu(int16_t menuID) const;
    // Null steps to the head, otherwise to the next menu.
    bool NextMenu(LMenu*& ioMenu) const;
    // Every item of every menu of the list, as the refresh walks them. The walk state's handle
    // is 0 for a fresh walk.
    struct WalkState {
        HMENU menu = nullptr;
    };
    bool NextCommand(int16_t& ioPosition, WalkState& ioState, LMenu*& ioMenu, CommandT& outCommand) const;

    HMENU GetBarHandle() const { return mMenuBar; }

    // The program-wide values: the current bar, its native handle (windows whose template asks
    // for the menu bar carry it) and its accelerator table.
    static LMenuBar* GetCurrentMenuBar() { return sCurrent; }
    static HMENU GetCurrentBarHandle() { return sBarHandle; }
    static HACCEL GetAcceleratorTable() { return sAccelerators; }
    // The accelerator translation of the event loop: the key's top-level window gets the command.
    static bool TranslateKey(HWND window, MSG& message);
    // Spaceship mode: the keys steer the ship, so no menu shortcut is in force until the mode
    // ends (off puts the table back; without a table set aside the current one stays).
    static void SuspendShortcuts(bool suspend);
    static bool AreShortcutsSuspended() { return sShortcutsSuspended; }

    // MenuBarStatus: menus counted from 0 in list order, items from 1.
    int16_t CountMenus() const override;
    int16_t GetMenuID(int16_t menu) const override;
    int16_t CountItems(int16_t menu) const override;
    CommandT GetItemCommand(int16_t menu, int16_t item) const override;
    bool IsItemPlain(int16_t menu, int16_t item) const override;
    bool IsSubmenuItem(int16_t menu, int16_t item) const override;
    void EnableItem(int16_t menu, int16_t item, bool enable) override;
    void SetItemMark(int16_t menu, int16_t item, uint16_t mark) override;
    void SetItemText(int16_t menu, int16_t item, const unsigned char* text) override;

private:
    LMenu* MenuAt(int16_t index) const;
    void RebuildOrder();

    HMENU mMenuBar = nullptr;
    LMenu* mHead = nullptr;
    std::vector<LMenu*> mOrdered; // the list, for the refresh's indexed questions

    static LMenuBar* sCurrent;
    static HMENU sBarHandle;
    static HACCEL sAccelerators;
    static bool sShortcutsSuspended;
};
