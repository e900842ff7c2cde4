// The shell's window procedures and the receiving side of the single-instance hand-over.

#include "framework/shell/ShellWindowProcs.h"

#include "framework/shell/LApplication.h"
#include "framework/shell/LCommander.h"
#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellGlobals.h"
#include "platform/quicktime/Files.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <vector>

int32_t DefWindowProcDepth = 0;

namespace {

ShellMessageHandlers sHandlers;
std::vector<WPARAM> sWaitingWakeups;

// The text of an atom's name, as long as the hand-over allows (260 bytes with the terminator).
constexpr int kHandoverTextCapacity = 260;

bool ApplicationIsRunning()
{
    LApplication* application = LApplication::GetApplication();
    return application != nullptr && application->IsRunning();
}

void MakeNewDocument()
{
    if (LCommander* top = LCommander::GetTopCommander())
        top->DispatchCommand(cmd_New, nullptr);
}

// The receiving side of the hand-over: an atom with the second start's command line, or 0.
void ReceiveHandover(WPARAM atomWord)
{
    SetFocus(MainWindow);
    std::string path;
    if (atomWord != 0 && atomWord <= 0xFFFF) {
        char text[kHandoverTextCapacity] = {};
        const UINT length = GlobalGetAtomNameA(ATOM(atomWord), text, sizeof text);
        GlobalDeleteAtom(ATOM(atomWord));
        path = PathFromHandoverText(std::string(text, length));
    }
    // No command line, or nothing left of it: the program is woken with a new document.
    if (path.empty()) {
        MakeNewDocument();
        return;
    }
    FSSpec document{};
    if (NativePathNameToFSSpec(path.c_str(), &document, true) != 0)
        return;
    if (LApplication* application = LApplication::GetApplication())
        application->OpenDocument(document);
}

void OnActivateApp(bool comingToFront)
{
    LApplication* application = LApplication::GetApplication();
    if (!comingToFront) {
        if (ApplicationIsRunning())
            LCommander::SwitchTarget(nullptr);
        if (application != nullptr)
            application->OnDeactivateProgram();
        return;
    }
    if (ApplicationIsRunning()) {
        LCommander::SetMenusNeedUpdate(true);
        if (LCommander::GetTarget() == nullptr && LCommander::GetTopCommander() != nullptr)
            LCommander::GetTopCommander()->RestoreTarget();
    }
    if (application != nullptr)
        application->OnActivateProgram();
}

// The plug-ins and the web-gateway bridge see the messages of the framework's windows first.
bool OfferToNeighbours(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (sHandlers.pluginFilter != nullptr && sHandlers.pluginFilter(window, message, wParam, lParam))
        return true;
    if (ServerMessageId != 0 && message == ServerMessageId) {
        if (sHandlers.serverMessage != nullptr)
            sHandlers.serverMessage(wParam);
        return true;
    }
    return false;
}

LRESULT MainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (WakeupMessageId != 0 && message == WakeupMessageId) {
        if (ApplicationIsRunning()) {
            ReceiveHandover(wParam);
        } else if (sWaitingWakeups.size() < kMaxWaitingWakeups) {
            sWaitingWakeups.push_back(wParam); // handled once the application runs
        } else if (wParam != 0 && wParam <= 0xFFFF) {
            GlobalDeleteAtom(ATOM(wParam));
        }
        return 0;
    }
    if (OfferToNeighbours(window, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_ACTIVATEAPP:
        OnActivateApp(wParam != 0);
        return 0;
    case WM_COMMAND: {
        const WORD code = HIWORD(wParam);
        LCommander* target = LCommander::GetTarget();
        if ((code == 0 || code == 1) && target != nullptr) {
            LCommander::SetMenusNeedUpdate(true);
            target->DispatchCommand(CommandT(int16_t(LOWORD(wParam))), nullptr);
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
    case WM_TIMER:
        OnTimerMessage(window, message, UINT_PTR(wParam), 0);
        return 0;
    case WM_QUERYNEWPALETTE:
        return 0; // no palette to realise on screens deeper than 8 bits
    case kDownloadFinishedMessage:
        if (sHandlers.downloadFinished != nullptr) {
            sHandlers.downloadFinished(wParam);
            return 0;
        }
        return DefWindowProcCounted(window, message, wParam, lParam);
    case kQuitRequestMessage:
        if (ApplicationIsRunning())
            LApplication::GetApplication()->DispatchCommand(cmd_Quit, nullptr);
        return 0;
    default:
        return DefWindowProcCounted(window, message, wParam, lParam);
    }
}

LRESULT PlainWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (OfferToNeighbours(window, message, wParam, lParam))
        return 0;
    if (message == WM_TIMER) {
        OnTimerMessage(window, message, UINT_PTR(wParam), 0);
        return 0;
    }
    return DefWindowProcCounted(window, message, wParam, lParam);
}

} // namespace

LRESULT DefWindowProcCounted(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++DefWindowProcDepth;
    const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
    --DefWindowProcDepth;
    return result;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return MainWindowMessage(window, message, wParam, lParam);
    } catch (const LException&) {
        return 0; // handled silently; other exceptions reach the event loop's guard
    }
}

LRESULT TopLevelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        return PlainWindowMessage(window, message, wParam, lParam);
    } catch (const LException&) {
        return 0;
    }
}

LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        try {
            OnTimerMessage(window, message, UINT_PTR(wParam), 0);
        } catch (const LException&) {
        }
        return 0;
    }
    return DefWindowProcCounted(window, message, wParam, lParam);
}

std::string PathFromHandoverText(const std::string& text)
{
    if (text.empty() || text[0] != '"')
        return text;
    const size_t closing = text.find('"', 1);
    return closing == std::string::npos ? text.substr(1) : text.substr(1, closing - 1);
}

void PostWaitingWakeups()
{
    std::vector<WPARAM> waiting;
    waiting.swap(sWaitingWakeups);
    for (WPARAM atomWord : waiting)
        if (MainWindow == nullptr || !PostMessageA(MainWindow, WakeupMessageId, atomWord, 0))
            if (atomWord != 0 && atomWord <= 0xFFFF)
                GlobalDeleteAtom(ATOM(atomWord));
}

void SetShellMessageHandlers(const ShellMessageHandlers& handlers)
{
    sHandlers = handlers;
}
