// The quit periodical.

#include "app/TQuitPeriodical.h"

#include "app/TXApplication.h"

TQuitPeriodical* gQuitPeriodical = nullptr;

namespace {
SQuitWindows sWindows;
} // namespace

void TQuitPeriodical::InstallWindows(SQuitWindows windows)
{
    sWindows = std::move(windows);
}

const SQuitWindows& TQuitPeriodical::Windows()
{
    return sWindows;
}

TQuitPeriodical::TQuitPeriodical() : LPeriodical(false)
{
    gQuitPeriodical = this;
    SetRunsDuringPresses(true);
    SetIdleTimer(kPeriodSeconds);
}

TQuitPeriodical::~TQuitPeriodical()
{
    if (gQuitPeriodical == this)
        gQuitPeriodical = nullptr;
}

void TQuitPeriodical::WindowActivated(const void* window)
{
    if (gQuitPeriodical != nullptr)
        gQuitPeriodical->mWindowToClose = window;
}

void TQuitPeriodical::WindowDestroyed(const void* window)
{
    if (gQuitPeriodical != nullptr && gQuitPeriodical->mWindowToClose == window)
        gQuitPeriodical->mWindowToClose = nullptr;
}

void TQuitPeriodical::SpendTime(const FrameworkEvent&)
{
    TXApplication* application = TXApplication::GetTXApplication();
    // 1. The quit was cancelled.
    if (application == nullptr || !application->IsQuitPending()) {
        mWindowToClose = nullptr;
        delete this;
        return;
    }
    // Nothing is asked while a modal window (a close question) or a host dialog (the save dialog
    // a Save answer opened) is up: this step runs inside their loops, and a second question
    // would stack on the first.
    const void* modal = sWindows.activeModalWindow ? sWindows.activeModalWindow() : nullptr;
    if (modal != nullptr || (sWindows.hostDialogUp && sWindows.hostDialogUp()))
        return;
    // 2.
    if (const void* window = mWindowToClose) {
        mWindowToClose = nullptr;
        if (sWindows.requestClose)
            sWindows.requestClose(window);
        return; // the close question may be up now: look again at the next step
    }
    // 3. Windows remain: name the front regular window, since nothing may activate another
    // window after one closed.
    const void* front = sWindows.frontRegularWindow ? sWindows.frontRegularWindow() : nullptr;
    if (front != nullptr) {
        mWindowToClose = front;
        return;
    }
    // 4. Nothing is touched after the deletion.
    delete this;
    application->QuitNow();
}
