// The program's window environment, the quit periodical's view of the windows, the Window menu
// and the single dialogs.

#include "app/TProgramWindows.h"

#include "app/TQuitPeriodical.h"
#include "app/TXApplication.h"
#include "app/preferences/TPreferenceDialog.h"
#include "framework/menus/TWindowMenu.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "framework/windows/WindowManager.h"
#include "platform/win32/WinUser.h"
#include "skyview/window/TBaseWindow.h"

#include <algorithm>

LWindow* gFindDialog = nullptr;
TPreferenceDialog* gPreferenceDialog = nullptr;
TPreferenceDialog* gDomePreferenceDialog = nullptr;

namespace {

// Only a window still in the window list is asked: pointers held elsewhere are opaque.
LWindow* LiveWindow(const void* window)
{
    if (window == nullptr)
        return nullptr;
    const std::vector<LWindow*>& windows = LWindow::GetWindowList();
    auto found = std::find(windows.begin(), windows.end(), static_cast<const LWindow*>(window));
    return found != windows.end() ? *found : nullptr;
}

bool IsInWindowMenu(LWindow* window)
{
    return GetProgramWindowMenu().FindWindowMenuItem(window->GetWindowMenuEntry()) != 0;
}

class TProgramWindowEnvironment : public WindowEnvironment {
public:
    // Every document window is a sky window: its keys go to the menus' shortcuts and the scene,
    // never through dialog handling (which would eat Escape, Return, Left and Up).
    bool IsSkyWindow(const LWindow* window) const override { return dynamic_cast<const TBaseWindow*>(window) != nullptr; }
    void RememberActiveWindow(LWindow* window) override { TQuitPeriodical::WindowActivated(window); }
    void ForgetWindow(LWindow* window) override
    {
        TQuitPeriodical::WindowDestroyed(window);
        // The native window still has its title here, which finds its entry.
        if (IsInWindowMenu(window))
            GetProgramWindowMenu().RemoveWindowFromWindowMenu(window->GetWindowMenuEntry());
        if (gFindDialog == window)
            gFindDialog = nullptr;
        for (TPreferenceDialog** single : {&gPreferenceDialog, &gDomePreferenceDialog}) {
            if (*single != nullptr && static_cast<LWindow*>(*single) == window)
                *single = nullptr;
        }
    }
};

// The window of a Window-menu entry.
LWindow* WindowOfEntry(const WindowMenuWindow* entry)
{
    if (entry == nullptr)
        return nullptr;
    for (LWindow* window : LWindow::GetWindowList()) {
        if (window->GetWindowMenuEntry() == entry)
            return window;
    }
    return nullptr;
}

void AskToClose(LWindow* single)
{
    if (LWindow* live = LiveWindow(single))
        live->AttemptClose();
}

void ClosePreferencesDialogs()
{
    AskToClose(gPreferenceDialog);
    AskToClose(gDomePreferenceDialog);
}

} // namespace

void InstallProgramWindows()
{
    static TProgramWindowEnvironment environment;
    SetWindowEnvironment(&environment);
    TQuitPeriodical::InstallWindows({
        []() -> const void* { return GetFrontRegularWindow(); },
        []() -> const void* { return GetActiveModalWindow(); },
        [](const void* window) {
            if (LWindow* live = LiveWindow(window))
                live->RequestClose();
        },
        [] { return win32::IsHostDialogRunning(); },
    });
}

TWindowMenu& GetProgramWindowMenu()
{
    static TWindowMenu menu;
    return menu;
}

void AddToWindowMenu(LWindow* window)
{
    if (LiveWindow(window) != nullptr && !IsInWindowMenu(window))
        GetProgramWindowMenu().AddWindowToWindowMenu(window->GetWindowMenuEntry());
}

void InstallWindowNeighbours(TXApplication& application)
{
    // The application hands out the commands; once it is gone the menu counts on its own.
    GetProgramWindowMenu().SetCommandSource([]() -> CommandT {
        if (auto* running = dynamic_cast<TXApplication*>(LApplication::GetApplication()))
            return running->TakeWindowCommand();
        return GetProgramWindowMenu().GetNextWindowCommand();
    });
    SApplicationNeighbours& n = application.Neighbours();
    n.findWindowMenuWindow = [](int32_t command) -> const void* {
        return WindowOfEntry(GetProgramWindowMenu().FindWindowForCommand(command));
    };
    n.selectWindowMenuWindow = [](int32_t command) { GetProgramWindowMenu().SelectWindowForCommand(command); };
    n.frontRegularWindow = []() -> const void* { return GetFrontRegularWindow(); };
    n.frontDocumentWindow = []() -> HWND {
        for (LWindow* window : CollectVisibleWindows()) {
            if (window->IsRegular() && IsInWindowMenu(window))
                return window->GetOwnHWND();
        }
        return nullptr;
    };
    n.closePreferencesDialogs = &ClosePreferencesDialogs;
    n.closeFloatingWindows = [] {
        AskToClose(gFindDialog);
        ClosePreferencesDialogs();
    };
}
