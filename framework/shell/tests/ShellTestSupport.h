#pragma once
// What the shell's tests share: the framework's window classes and the hidden main window, and
// a message loop that runs until a condition holds or a time-out passes.

#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "platform/win32/WinUser.h"

#include <functional>

inline HWND EnsureMainWindow()
{
    static HWND window = [] {
        RegisterFrameworkWindowClasses();
        return CreateMainWindow();
    }();
    MainWindow = window;
    return window;
}

// Dispatches messages until done() holds or the time-out passes; answers done().
inline bool PumpUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    static bool sTimedOut;
    sTimedOut = false;
    LTimerTaskFunctor guard(EnsureMainWindow(), timeoutSeconds, timeoutSeconds,
                            [](LTimerTaskFunctor*) { sTimedOut = true; });
    MSG message;
    while (!done() && !sTimedOut) {
        GetMessageA(&message, nullptr, 0, 0);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return done();
}
