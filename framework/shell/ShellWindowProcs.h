#pragma once
// The window procedures of the framework's window classes: the hidden main window's (the second
// start's hand-over, activation of the program, menu commands, timers, posted messages), the
// top-level windows' (sizing, activation, painting, mouse, keys, menus, native controls, scroll
// bars) and the pane windows' (painting, cursor, mouse and keys of their pane).

#include "platform/powerplant/TMessage.h"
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
// application obeys its Quit command. A request while a modal question or a host dialog runs ends
// the question (StDialogHandler) and the dialog as cancelled and waits, as one during the start-up
// does, for the event loop, which then quits as it does otherwise.
constexpr UINT kQuitRequestMessage = 0x8000 + 0x0E51;
// True from a quit request until the event loop takes it.
bool IsQuitRequested();
// Called by the event loop: true once for each request (which it then obeys).
bool TakeQuitRequest();

// A wake-up that reaches the main window before the application runs is kept (with its atom)
// instead of being lost, and posted again once the application runs: LApplication::Run calls
// this when its start-up is done. At most kMaxWaitingWakeups wait; later ones are dropped.
constexpr size_t kMaxWaitingWakeups = 16;
void PostWaitingWakeups();

// The document path in a handed-over command line: a path in double quotes is the text between
// the first and the last quote (a file name may hold a quote; a missing closing quote: the rest
// of the text; what follows the closing quote, such as a print switch, is not part of it); an
// unquoted text is the path as it stands.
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

// The application palette of screens of 8 bits or less: realized when a window may realize its
// palette (background when another window changed the palette), and again after the display
// changed. Installed by the rendering base; without it the messages are answered with 0.
struct PaletteHooks {
    bool (*realize)(HWND window, bool background) = nullptr;
    void (*displayChanged)(HWND window) = nullptr;
};
void SetPaletteHooks(const PaletteHooks& hooks);

// The options-file menu is rebuilt when the program comes to the front: the menus code
// installs the rebuilder (none: nothing happens).
void SetOptionsFileMenuRebuilder(void (*rebuild)());
// Commands 7500..7507 choose the mouse tool: the tools code installs the chooser (the tool
// numbers 0, 2, 1, 3, 5, 4, 6, 7).
void SetToolChooser(void (*choose)(int16_t tool));

// The sky view's share of the keys: whether there is a current sky view, its Escape reaction,
// and the native window of the sky view under a screen point (its cursor follows Shift,
// Control and the space bar). Installed by the sky view; none until then.
struct SkyViewKeyHooks {
    bool (*hasCurrentScene)() = nullptr;
    void (*escapeKeyDown)() = nullptr;
    HWND (*sceneWindowAtPoint)(POINT screen) = nullptr;
};
void SetSkyViewKeyHooks(const SkyViewKeyHooks& hooks);

// The native controls' notifications (combo boxes 4400/4401, edit fields 4410, the text view
// 4412) and their owner drawing: the controls code installs these; without them the
// notifications do nothing and owner drawing goes to the default procedure.
struct ControlMessageHandlers {
    // Answers true when it took the notification (id, code, the control window).
    bool (*command)(int16_t id, WORD code, HWND control) = nullptr;
    LRESULT (*drawItem)(HWND window, WPARAM wParam, LPARAM lParam) = nullptr;
    LRESULT (*measureItem)(HWND window, WPARAM wParam, LPARAM lParam) = nullptr;
};
void SetControlMessageHandlers(const ControlMessageHandlers& handlers);

// Control ids the top-level procedure handles itself.
constexpr int16_t kScrollBarControlID = 4402;
constexpr int16_t kPushButtonControlID = 4403;
constexpr int16_t kRadioButtonControlID = 4404;
constexpr int16_t kCheckBoxControlID = 4405;
// Broadcast by a scroll bar before every scroll action, and after each one ends.
constexpr MessageT msg_ScrollActionBegins = 10100;
constexpr MessageT msg_ScrollActionEnds = 10101;

// The key message of a function key F1..F15 (0 for other keys).
int32_t FunctionKeyMessage(int virtualKey);
