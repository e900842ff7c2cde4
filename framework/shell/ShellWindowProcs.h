#pragma once
// The window procedures of the framework's window classes as far as the shell needs them: the
// hidden main window's (the second start's hand-over, activation of the program, menu commands,
// timers, posted messages) and the plain procedures of the top-level and pane classes, which
// route timers to the timer tasks until the windows and panes bring their own.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <string>

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TopLevelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ViewWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Every fall-through to the default procedure: counted, so that the plug-in callbacks know they
// are called from inside a window message.
extern int32_t DefWindowProcDepth;
LRESULT DefWindowProcCounted(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The private message a finished download is posted with.
constexpr UINT kDownloadFinishedMessage = 1082;
// Posted to the main window when the process is asked to end (a console control event): the
// application obeys its Quit command.
constexpr UINT kQuitRequestMessage = 0x8000 + 0x0E51;

// A wake-up that reaches the main window before the application runs is kept (with its atom)
// instead of being lost, and posted again once the application runs: LApplication::Run calls
// this when its start-up is done. At most kMaxWaitingWakeups wait; later ones are dropped.
constexpr size_t kMaxWaitingWakeups = 16;
void PostWaitingWakeups();

// The document path in a handed-over command line: a path in double quotes is the text between
// its quotes (a missing closing quote: the rest of the text; what follows the closing quote,
// such as a print switch, is not part of it); an unquoted text is the path as it stands.
std::string PathFromHandoverText(const std::string& text);

// Neighbours that see the main window's messages: the plug-in host (answers true when a plug-in
// handled the message), the web-gateway bridge (the server message's word parameter) and the
// download manager (the finished download's record). Each is installed by its subsystem.
struct ShellMessageHandlers {
    bool (*pluginFilter)(HWND, UINT, WPARAM, LPARAM) = nullptr;
    void (*serverMessage)(WPARAM) = nullptr;
    void (*downloadFinished)(WPARAM) = nullptr;
};
void SetShellMessageHandlers(const ShellMessageHandlers& handlers);
