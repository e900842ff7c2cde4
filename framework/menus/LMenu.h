#pragma once
// One Win32 popup menu as the framework addresses it: items by 1-based position, a command for
// every item (the item's id, or a synthetic negative command made from the menu id and the
// position for an item without one), and the few flags the menu refresh keeps. Every LMenu takes
// the next number of the program-wide menu-id counter, so the bar's menus are numbered in the
// order they are made.

#include "framework/shell/LCommander.h"
#include "platform/win32/WinMenu.h"

#include <cstdint>

class LString;

class LMenu {
public:
    // A null handle raises nilP. The position is the 0-based place of the menu's item in the
    // parent (null for a free-standing popup).
    LMenu(HMENU handle, HMENU parent, int16_t position);
    // Destroys the native menu (with its submenus). A menu already destroyed with its parent is
    // a handle the layer no longer knows, so nothing else is touched.
    ~LMenu();
    LMenu(const LMenu&) = delete;
    LMenu& operator=(const LMenu&) = delete;

    int16_t CountItems() const;
    // The item's id; an item without one (the layer reports -1: also an item that opens a
    // submenu) answers its synthetic command.
    CommandT GetItemCommand(int16_t position) const;
    CommandT SyntheticCommand(int16_t position) const { return -(int32_t(mMenuID) * 65536 + position); }
    // The first position holding the command, else the position a synthetic command names
    // (not for menu 0, whose synthetic commands read as plain negative numbers); 0 when none.
    int16_t IndexOfCommand(CommandT command) const;
    // Sets the id when 1 <= position <= count; other positions are ignored.
    void SetItemCommand(int16_t position, CommandT command);

    // A text containing "-(" is a separator (a compact menu leaves separators out). The item goes
    // after the given position (clamped: 0 first, past the end last).
    void InsertItem(const LString& text, CommandT command, int16_t afterPosition);
    // For names from outside (window titles, file names): inserted as they read, never a
    // separator, with "&" shown as itself and control characters as blanks.
    void InsertLiteralItem(const LString& name, CommandT command, int16_t afterPosition);
    // The text an outside name gets in a menu (what InsertLiteralItem writes and GetItemText then
    // reads back).
    static void MakeLiteralMenuText(const LString& name, LString& outText);
    void InsertSubmenu(const LString& title, int16_t unused, int16_t afterPosition, LMenu* submenu);
    void RemoveItem(int16_t position);
    void RemoveCommand(CommandT command);

    // At most 255 characters; empty for a separator or a position outside the menu.
    void GetItemText(int16_t position, LString& outText) const;
    void SetItemText(int16_t position, const LString& text);
    // Position 0 does nothing here: a menu is enabled through its items.
    void EnableItem(int16_t position);
    // A compact menu removes the item; position 0 greys every item.
    void DisableItem(int16_t position);
    // Writes the item's whole state, so a mark also enables the item.
    void SetItemMark(int16_t position, bool marked);
    // Enabled, unmarked, not highlighted.
    bool IsItemPlain(int16_t position) const;
    bool GetSubmenuHandle(int16_t position, HMENU& outHandle) const;
    // The walk of the menu refresh: items with a submenu are enabled on the way (and count as an
    // enabled item); the next other item gives its id (which may be 0 or -1). ioPosition is the
    // position last produced (negative counts as 0).
    bool NextCommand(int16_t& ioPosition, CommandT& outCommand);

    HMENU GetHandle() const { return mHandle; }
    HMENU GetParentHandle() const { return mParent; }
    int16_t GetPosition() const { return mPosition; }
    int16_t GetMenuID() const { return mMenuID; }
    bool IsCompact() const { return mCompact; }
    void SetCompact(bool compact) { mCompact = compact; }
    bool IsInstalled() const { return mInstalled; }
    void SetInstalled(bool installed) { mInstalled = installed; }
    bool HasEnabledItem() const { return mHasEnabledItem; }
    void SetHasEnabledItem(bool value) { mHasEnabledItem = value; }
    LMenu* GetNext() const { return mNext; }
    void SetNext(LMenu* next) { mNext = next; }

    // The program-wide counter the next menu takes its id from.
    static int16_t NextMenuID() { return sNextMenuID; }
    static void ResetMenuIDCounterForTesting() { sNextMenuID = 0; }

private:
    bool mCompact = false;
    HMENU mParent;
    int16_t mPosition;
    LMenu* mNext = nullptr;
    HMENU mHandle;
    int16_t mMenuID;
    bool mInstalled = false;
    bool mHasEnabledItem = false;

    static int16_t sNextMenuID;
};
