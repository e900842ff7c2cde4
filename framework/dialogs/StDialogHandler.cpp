// The modal dialog loop: one message a step, the dialog's keys first, the controls' messages
// heard, repeating periodicals run, timer tasks held while a step runs.

#include "framework/dialogs/StDialogHandler.h"

#include "framework/panes/ViewResources.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LPeriodical.h"
#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/TWindowsOS.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowManager.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinTime.h"
#include "platform/win32/WinUser.h"

namespace {

constexpr DWORD kSleepUnitMilliseconds = 16;

} // namespace

StDialogHandler::StDialogHandler(int16_t viewResourceID, LCommander* superCommander)
    : LCommander(superCommander)
{
    mDialog = LWindow::CreateFromResource(viewResourceID, this);
    try {
        LinkListenerToBroadcasters(this, mDialog, viewResourceID);
    } catch (...) {
        delete mDialog;
        mDialog = nullptr;
        throw;
    }
    ++sRunning;
}

StDialogHandler::~StDialogHandler()
{
    --sRunning;
    delete mDialog;
    mDialog = nullptr;
}

int32_t StDialogHandler::DoDialog()
{
    LTimerSuspender holdTimers;
    SetMenusNeedUpdate(false);
    mMessage = 0;

    MSG& message = LApplication::CurrentMessage();
    const bool taken = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
    if (!taken) {
        message = MSG{};
        message.time = GetTickCount();
    }
    FrameworkEvent& event = LApplication::CurrentEvent();
    MakeNullEvent(message, event);

    if (taken) {
        bool consumed = false;
        if (mDialog != nullptr && mDialog->WantsDialogKeys()) {
            if (LWindow* modal = GetActiveModalWindow())
                consumed = IsDialogMessageA(modal->GetOwnHWND(), &message) != FALSE;
        }
        LApplication::MessageHandler translate = LApplication::GetAcceleratorTranslator();
        if (!consumed && translate != nullptr && message.hwnd != nullptr)
            consumed = translate(message.hwnd, message);
        if (!consumed) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    } else {
        LApplication* application = LApplication::GetApplication();
        // Waits for the sleep time, or less when input arrives: the next step takes it at once.
        if (application != nullptr && !application->IsAnimating() && mSleepUnits > 0)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(mSleepUnits) * kSleepUnitMilliseconds,
                                      QS_ALLINPUT);
    }

    LPeriodical::RunRepeaters(event);

    if (IsOnDuty() && GetMenusNeedUpdate()) {
        if (LApplication* application = LApplication::GetApplication())
            application->UpdateMenus();
    }
    if (mClosePending) {
        mClosePending = false;
        if (mMessage == 0)
            mMessage = msg_DialogCancel;
    }
    // The process is asked to end: the question is cancelled, and the event loop quits.
    if (mMessage == 0 && IsQuitRequested())
        mMessage = msg_DialogCancel;
    return mMessage;
}

void StDialogHandler::ListenToMessage(TMessage& message)
{
    if (message.GetData1() == 1 && message.GetMessage() != msg_RadioTurnedOn)
        mLastOnMessage = message.GetMessage();
    mMessage = message.GetMessage();
}

bool StDialogHandler::MayCloseSub(LCommander* sub)
{
    if (mDialog == nullptr || sub != static_cast<LCommander*>(mDialog))
        return true;
    mDialog->Hide();
    mMessage = msg_DialogCancel;
    // A close outside a step still answers the next step.
    mClosePending = true;
    return false;
}

void StDialogHandler::GetCommandStatus(CommandT command, bool& outEnabled, bool&, uint16_t&,
                                       unsigned char*)
{
    outEnabled = command == cmd_About;
}
