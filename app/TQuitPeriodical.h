#pragma once
// The quit with open windows, spread over time: every tenth of a second the window due to close
// is asked to close (with its own close question); the window layer names each window that
// becomes active as the next one; nothing is asked while a modal window or a host dialog is up; a
// cancelled question ends the quit; when no regular and no modal window is left, the quit
// completes.

#include "framework/shell/LPeriodical.h"

#include <functional>

// What the periodical asks of the windows (the window layer installs it; windows are opaque
// here).
struct SQuitWindows {
    std::function<const void*()> frontRegularWindow;
    std::function<const void*()> activeModalWindow;
    std::function<void(const void* window)> requestClose;
    std::function<bool()> hostDialogUp; // a file dialog or message box of the host runs
};

class TQuitPeriodical : public LPeriodical {
public:
    static constexpr double kPeriodSeconds = 0.1;

    // Registers itself in gQuitPeriodical, runs during presses, ignores timer suspension and
    // starts its 0.1 s timer.
    TQuitPeriodical();
    ~TQuitPeriodical() override;

    void SpendTime(const FrameworkEvent& event) override;

    const void* GetWindowToClose() const { return mWindowToClose; }
    void SetWindowToClose(const void* window) { mWindowToClose = window; }

    // The window layer: a window that becomes active is the next to close; a window being
    // destroyed is forgotten.
    static void WindowActivated(const void* window);
    static void WindowDestroyed(const void* window);

    static void InstallWindows(SQuitWindows windows);
    static const SQuitWindows& Windows();

private:
    const void* mWindowToClose = nullptr; // not owned
};

// The current quit periodical, or null.
extern TQuitPeriodical* gQuitPeriodical;
