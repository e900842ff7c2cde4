#pragma once
// The layer's window objects behind HWND: the window tree, classes, geometry, paint state, and
// the hooks between the window code, the message queue and the Qt host. Internal to
// platform/win32/ui.

#include "platform/win32/WinUser.h"

#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;
class QPoint;

namespace win32 {

class GdiSurface;
class HostWindow;

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    ATOM atom = 0;
};

struct Window {
    HWND handle = nullptr;
    WindowClass* cls = nullptr;
    Window* parent = nullptr;   // child windows only
    Window* owner = nullptr;    // owned top-level windows only
    std::vector<Window*> children; // front to back
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;            // control id (children) or menu handle (top levels)
    LONG_PTR userData = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    std::string text;
    RECT rect{};                // window rectangle: parent client coordinates (children), screen (top levels)
    RECT insets{};              // non-client widths: left, top, right, bottom
    bool destroying = false;
    bool created = false;       // WM_NCCREATE succeeded
    bool minimized = false;
    bool maximized = false;
    RECT normalRect{};          // where a maximised window goes back to
    HRGN update = nullptr;      // client coordinates; null when nothing is invalid
    bool eraseNeeded = false;
    bool internalPaint = false;
    std::unique_ptr<GdiSurface> surface; // the whole window rectangle's pixels
    HDC ownDC = nullptr;        // CS_OWNDC
    std::unique_ptr<HostWindow> host;    // top levels once shown
    HCURSOR cursor = nullptr;
    HFONT font = nullptr;

    Window();
    ~Window(); // where the host and surface types are complete
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsChild() const { return (style & WS_CHILD) != 0; }
    int Width() const { return rect.right - rect.left; }
    int Height() const { return rect.bottom - rect.top; }
    int ClientWidth() const { return Width() - insets.left - insets.right; }
    int ClientHeight() const { return Height() - insets.top - insets.bottom; }
};

// Handle table. Null for handles that were never windows or are gone.
Window* WindowFromHandle(HWND hwnd);
std::vector<Window*> TopLevelWindows(); // front to back
void BringToFrontAmongTopLevels(Window* w);

// Screen position of the client area's top-left corner.
POINT ClientOriginOnScreen(const Window* w);
bool IsShownOnScreen(const Window* w); // visible with every ancestor visible

// Painting (Paint.cpp).
void EnsureSurface(Window* w);
void OnWindowResized(Window* w);
void ReleaseWindowPaintState(Window* w);
Window* NextWindowNeedingPaint(HWND within); // within a window and its children, or anywhere
void ComposeInto(Window* top, QImage& image); // the top level and its children in z-order
void ComposeOnto(Window* top, QPainter& painter, QPoint at); // the same, drawn with the top level's (0, 0) at `at`
void RequestHostRepaint(Window* w);

// Host (HostWindow.cpp).
void ShowHost(Window* w, bool show, bool activate = true);
void DestroyHost(Window* w);
void SyncHostGeometry(Window* w);
void SyncHostTitle(Window* w);
// Tells the host a top level's topmost setting (kept in front by a window manager).
void SyncHostTopmost(Window* w);
// Raises the hosts that stand out of the layer's front-to-back order of top levels, so that
// the screen shows them as the layer stacks them, with or without a window manager.
void SyncHostStacking();
void PumpHostEvents(bool wait, int maxWaitMs);
// Puts the composed images of changed top levels on the screen now (UpdateWindow, GdiFlush):
// a top level shown but not yet exposed by the host is waited for up to half a second, serving
// only the host's own events (no input, no program message).
void FlushHostSurfaces();
void WakeMainThread();
bool IsHeadless();
RECT ScreenRect();
RECT WorkArea(); // the screen without the desktop's panels

// Queue (MessageQueue.cpp).
void PurgeMessagesFor(HWND hwnd);
void KillTimersFor(HWND hwnd);
void PostInputMessage(const MSG& msg);
// A key message posted with this bit in lPrivate goes to the window that has the focus when the
// message is taken from the queue, as the system hands out keyboard input: keys typed while a
// click that moves the focus still waits reach the window the click gives the focus to. Its
// hwnd is where the focus was when the key came.
constexpr DWORD kKeyToFocusWhenTaken = DWORD(1) << 20;
DWORD CurrentTimeMs();
int TypedCharacterForKey(int vk); // what a key types with the keys held now (US layout), or -1

// The tooltip windows watch the mouse messages of their tools' windows (Tooltips.cpp); called
// before a mouse message reaches its window, whether posted or sent.
void WatchMouseForTooltips(HWND hwnd, UINT message, LPARAM lParam);

// Menus (Menus.cpp): the height of a top level's menu-bar strip (0 without a bar), drawing the
// strip, destroying the bar a window carries, and the default handling of the bar's clicks and
// keys (outHandled tells whether the message opened the bar).
int MenuStripHeight(const Window* w);
void PaintMenuStrip(Window* w);
void DestroyMenuOfWindow(Window* w);
LRESULT MenuBarDefaultHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& outHandled);

// Windows.cpp services used by input.
void ActivateFromInput(Window* top, WORD how);
void DeactivateApp();
HWND HitTestTopLevel(Window* top, POINT clientPoint, POINT* outChildPoint);
void SetCursorPosition(POINT screenPoint);

// The cross-process hand-over (InstanceHandover.cpp).
HWND FindRemoteWindow(LPCSTR className, LPCSTR windowName);
bool IsRemoteWindow(HWND hwnd);
BOOL PostToRemoteWindow(HWND hwnd, UINT message, WPARAM wParam);
void ServeInstanceChannel();
void WatchInstanceChannel();
std::string RegisteredMessageName(UINT message); // empty for unregistered numbers

// Threads: the thread that made the Qt application is the one with the queue.
bool IsMainThread();
DWORD MainThreadId();

// How deep the program is inside window procedures (dispatched or sent). Destroyed windows are
// freed only at depth 0, so that callers up the stack never see freed memory.
int CallDepth();
struct CallDepthGuard {
    CallDepthGuard();
    ~CallDepthGuard();
};

// A message sent from another thread: handed to the main thread, which runs the window
// procedure when it next takes a message; the sender waits for the answer.
LRESULT SendFromOtherThread(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Queue services for the host.
void DispatchPendingInNestedLoop();
int NextTimerWaitMs(); // -1 without timers
void FreeDestroyedWindows();
BOOL ResizeFromHost(Window* w, int clientX, int clientY, int clientW, int clientH);
void RunHostModal(void (*body)(void*), void* context); // marks a host dialog's own loop

} // namespace win32
