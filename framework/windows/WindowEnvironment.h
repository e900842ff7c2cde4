#pragma once
// What the windows ask of the program around them: the shared menu bar, the snapping
// preference, the quit task's window, the printing flag, the theme's colours and the sky
// windows. The program's subsystems install their answers; the defaults stand until they do.

#include "platform/quicktime/QuickDraw.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>

class LWindow;

class WindowEnvironment {
public:
    virtual ~WindowEnvironment() = default;
    // Window snapping (the preference; off with distance 0 until the application installs it).
    virtual bool IsSnappingOn() const { return false; }
    virtual int16_t GetSnappingDistance() const { return 0; }
    // The quit task's current window: set on activation, forgotten when the window goes.
    virtual void RememberActiveWindow(LWindow*) {}
    virtual void ForgetWindow(LWindow*) {}
    // While a print job runs, paints validate without drawing.
    // (The default: while a printout's job runs.)
    virtual bool IsPrinting() const;
    // The theme's alternate colours (text, background), when the theme uses them.
    virtual bool GetAlternateColours(RGBColor&, RGBColor&) const { return false; }
    // Sky windows never get dialog handling; a sky document window with shown scroll bars
    // snaps to its content's scrollbar edge (thickness out).
    virtual bool IsSkyWindow(const LWindow*) const { return false; }
    virtual bool GetSkyScrollBarThickness(const LWindow*, int16_t&) const { return false; }
    // The edition's document window id (0: none; every window is owned by the main window).
    virtual int16_t GetDocumentWindowID() const { return 0; }
    // The application's toggle flag that a menu command sets; resuming the windows clears it.
    virtual void ClearToggleFlag() {}
};

// The installed environment (not owned; null restores the defaults).
void SetWindowEnvironment(WindowEnvironment* environment);
WindowEnvironment& GetWindowEnvironment();

// The shared menu bar that windows whose template asks for it carry: the menus code installs
// the provider; without one windows get no menu.
using MenuBarProvider = HMENU (*)();
void SetSharedMenuBarProvider(MenuBarProvider provider);
HMENU GetSharedMenuBar();
// Takes the shared menu bar off a window that is being destroyed, so that it is not destroyed
// with it (SetMenu with no menu): the menus code installs it.
using MenuBarDetacher = void (*)(HWND window);
void SetSharedMenuBarDetacher(MenuBarDetacher detacher);
void DetachSharedMenuBar(HWND window);
