#pragma once
// The window manager: the layered behaviour of the program's top-level windows on top of Win32.
// Every window lives in the modal, floating or regular layer; modal windows stay above floating
// ones, floating above regular; while a modal window is up every other program window is
// disabled; only the front window of a layer is active. Queries walk the desktop's top levels
// front to back and map each handle to its program window. It also makes a window's native
// window from its 'WIND' template and snaps a moving window to edges.

#include "math/Points.h"
#include "platform/quicktime/MacTypes.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LWindow;

constexpr ResType kWindowTemplateType = FourCC("WIND");
// The error a missing or short template raises when the resource layer reports none.
constexpr int32_t kWindowTemplateError = -192;
// A reference value of 111 turns the template's kind into 5 (a movable modal dialog).
constexpr int32_t kModalDialogReference = 111;

// A 'WIND' template: the integers in machine order (little-endian), the title a length byte
// and its characters, then the positioning code, word-aligned.
struct WindowTemplate {
    TRect16 bounds;           // the content rectangle, global coordinates
    int16_t kind = 0;
    int32_t reference = 0;    // non-zero asks for the menu bar; 111 makes the kind 5
    std::string title;        // as stored (Windows-1252), not yet translated
    int32_t positionCode = 0; // 0x280A ... 0x780A, or 0 (no positioning)
};

// Reads a template within its size; a template too short for its fields raises -192.
WindowTemplate ParseWindowTemplate(const uint8_t* bytes, size_t size);
// The positioning code in the bytes after the title: one of them must be 0x0A; then the first
// high byte found decides.
int32_t FindPositioningCode(const uint8_t* bytes, size_t count);

// The class, styles and menu rule of a template kind for a window's attributes; any other kind
// raises 'asrt'.
struct WindowKindStyle {
    const char* className;
    DWORD exStyle;
    DWORD style;
    bool mayHaveMenu;
};
WindowKindStyle StyleForWindowKind(int16_t kind, uint32_t attributes);

// Makes the hidden native window of a window from the template with this id, stores the window
// as its user data and the handle in the window's pane.
HWND CreateNativeWindow(LWindow* window, int16_t templateID);

// ---- Layer queries ----
LWindow* GetFrontRegularWindow();
LWindow* GetFrontFloatingWindow();
LWindow* GetBackFloatingWindow();
LWindow* GetBackModalWindow();
LWindow* GetActiveModalWindow();
bool IsModalWindowInFront();
bool IsFrontOfLayer(const LWindow* window);
HWND FindModalOwner(const LWindow* passOver);
// The program windows whose Win32 window is visible, front to back.
std::vector<LWindow*> CollectVisibleWindows();

// ---- Showing, hiding and ordering ----
void ShowWindowManaged(LWindow* window);
void HideWindowManaged(LWindow* window);
void SelectWindowManaged(LWindow* window);
void ActivateWindowManaged(LWindow* window);
void SendActivationMessage(LWindow* window, bool active);

// ---- Modality and the application's state ----
void DisableWindowsForModal(const LWindow* passOver);
void RestoreModalFocus();
void ActivateFrontWindows();
void SuspendAllWindows();
void ResumeAllWindows();
void RestoreFrontOnReactivate();
// The dialog window of an event loop step: the active modal window, else the front regular
// window unless it is a sky window (installed as the application's dialog-window finder).
HWND FindDialogWindow();
// Installs the manager's answers in the shell (the dialog-window finder).
void InstallWindowManager();

// Snaps a window being dragged (its proposed Win32 rectangle, changed in place) to the screen's
// edges and to the edges of the other visible program windows, within the snapping distance.
void SnapMovingWindow(RECT& ioProposed, LWindow* window, int16_t distance);
