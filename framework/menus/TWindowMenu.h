#pragma once
// The Window menu: an entry for each open window that asked for one, by title, with a command
// from 10000 up that is never given out twice in a run. The application object owns one and
// routes the window commands to it. Titles come from file names, so they go into the menu
// literally and are looked up in the same form.

#include "framework/shell/LCommander.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <functional>

class LMenu;
class LString;

// What the Window menu needs of a window.
class WindowMenuWindow {
public:
    virtual ~WindowMenuWindow() = default;
    // The title (the native window's, at most 253 characters).
    virtual void GetText(LString& outTitle) const = 0;
    // Brings the window to the front.
    virtual void Select() = 0;
    virtual HWND GetNativeWindow() const = 0;
};

class TWindowMenu {
public:
    static constexpr CommandT kFirstWindowCommand = 10000;

    // The open window whose title, in its menu form (LMenu::MakeLiteralMenuText), equals the
    // text; the first such window when several are. Null answers: no window is open.
    using WindowFinder = WindowMenuWindow* (*)(const LString& menuText);
    static void SetWindowFinder(WindowFinder finder) { sFinder = finder; }

    // Where the commands of new entries come from (the application's counter); without one the
    // menu counts on its own from kFirstWindowCommand.
    void SetCommandSource(std::function<CommandT()> takeCommand) { mTakeCommand = std::move(takeCommand); }

    // Counts the Window menu's fixed items (at start-up; 0 without a menu bar).
    void RecordFixedItems();
    void AddWindowToWindowMenu(WindowMenuWindow* window);
    void RemoveWindowFromWindowMenu(WindowMenuWindow* window);
    // The 1-based position of the window's entry, or 0 (also for a null window).
    int16_t FindWindowMenuItem(WindowMenuWindow* window) const;
    WindowMenuWindow* FindWindowForCommand(CommandT command) const;
    // Brings the window to the front and restores it when minimised.
    void SelectWindowForCommand(CommandT command) const;

    bool IsWindowCommand(CommandT command) const
    {
        return command >= kFirstWindowCommand && command < mNextWindowCommand;
    }
    uint16_t GetFirstWindowItem() const { return mFirstWindowItem; }
    CommandT GetNextWindowCommand() const { return mNextWindowCommand; }
    // The menu bar's Window menu (MenuRoleIDs[MenuRole::Window]), or null.
    static LMenu* GetWindowMenu();

private:
    uint16_t mFirstWindowItem = 0;
    CommandT mNextWindowCommand = kFirstWindowCommand;
    std::function<CommandT()> mTakeCommand;

    static WindowFinder sFinder;
};
