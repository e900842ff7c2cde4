// The program's window environment and the quit periodical's view of the windows.

#include "app/TProgramWindows.h"

#include "app/TQuitPeriodical.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "framework/windows/WindowManager.h"

#include <algorithm>

namespace {

class TProgramWindowEnvironment : public WindowEnvironment {
public:
    void RememberActiveWindow(LWindow* window) override { TQuitPeriodical::WindowActivated(window); }
    void ForgetWindow(LWindow* window) override { TQuitPeriodical::WindowDestroyed(window); }
};

// Only a window still in the window list is asked: the periodical's pointer is opaque.
LWindow* LiveWindow(const void* window)
{
    const std::vector<LWindow*>& windows = LWindow::GetWindowList();
    auto found = std::find(windows.begin(), windows.end(), static_cast<const LWindow*>(window));
    return found != windows.end() ? *found : nullptr;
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
    });
}
