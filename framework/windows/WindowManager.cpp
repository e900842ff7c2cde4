// The window manager: templates, layers, modality, activation, suspend and resume, snapping.

#include "framework/windows/WindowManager.h"

#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"
#include "framework/resources/ScreenUtilities.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <algorithm>
#include <cstdlib>

namespace {

int16_t Read16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

int32_t Read32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The program windows in Win32's front-to-back order (every top level that is one).
template <typename Visit>
void WalkFrontToBack(Visit visit)
{
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        if (LWindow* w = LWindow::WindowFromHWND(h))
            if (!visit(w))
                return;
}

bool IsShown(const LWindow* w)
{
    return IsWindowVisible(w->GetOwnHWND()) != FALSE;
}

// The windows of the program's thread.
std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> out;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND h, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&out));
    return out;
}

void SetTopmost(HWND h, bool topmost)
{
    SetWindowPos(h, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Every window of the thread enabled again, floating program windows back in the topmost band.
void EnableThreadWindows()
{
    for (HWND h : ThreadWindows()) {
        EnableWindow(h, TRUE);
        if (LWindow* w = LWindow::WindowFromHWND(h); w != nullptr && w->IsFloating())
            SetTopmost(h, true);
    }
}

// The layer's own popups (menus, combo lists, tool tips) are never a modal owner.
bool IsLayerPopup(HWND h)
{
    char name[64] = {};
    GetClassNameA(h, name, sizeof name);
    const std::string cls(name);
    return cls == "tooltips_class32" || cls == "#32768" || cls == "ComboLBox" || cls.rfind("win32.", 0) == 0;
}

void DeactivateFrontRegular(const LWindow* except)
{
    if (LWindow* front = GetFrontRegularWindow(); front != nullptr && front != except)
        front->Deactivate();
}

} // namespace

// ---- Templates ----

int32_t FindPositioningCode(const uint8_t* bytes, size_t count)
{
    if (std::find(bytes, bytes + count, uint8_t(0x0A)) == bytes + count)
        return 0;
    static constexpr uint8_t kHighBytes[] = {0x28, 0x30, 0x38, 0xA8, 0xB0, 0xB8, 0x68, 0x70, 0x78};
    for (uint8_t high : kHighBytes)
        if (std::find(bytes, bytes + count, high) != bytes + count)
            return int32_t(high) << 8 | 0x0A;
    return 0;
}

WindowTemplate ParseWindowTemplate(const uint8_t* bytes, size_t size)
{
    constexpr size_t kTitleOffset = 18;
    if (bytes == nullptr || size < kTitleOffset + 1)
        ThrowError(kWindowTemplateError, "window template too short");
    WindowTemplate t;
    t.bounds = TRect16{Read16(bytes), Read16(bytes + 2), Read16(bytes + 4), Read16(bytes + 6)};
    t.kind = Read16(bytes + 8);
    t.reference = Read32(bytes + 14);
    const size_t length = bytes[kTitleOffset];
    const size_t after = kTitleOffset + 1 + length;
    const size_t searched = length % 2 == 0 ? 3 : 2; // an even title is followed by a filler
    if (after + searched > size)
        ThrowError(kWindowTemplateError, "window template title or position past its end");
    t.title.assign(reinterpret_cast<const char*>(bytes + kTitleOffset + 1), length);
    t.positionCode = FindPositioningCode(bytes + after, searched);
    return t;
}

WindowKindStyle StyleForWindowKind(int16_t kind, uint32_t attributes)
{
    const char* window = "LWindowClass";
    const char* dialog = "LDialogClass";
    switch (kind) {
    case 0:
        return {window, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_CAPTION | WS_THICKFRAME, true};
    case 1: case 2: case 3:
        return {dialog, 0, WS_POPUP | WS_DLGFRAME, false};
    case 4:
        return {dialog, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_CAPTION, true};
    case 5: case 1088:
        return {dialog, WS_EX_DLGMODALFRAME,
                WS_POPUP | WS_CAPTION | ((attributes & kWindowResizable) ? WS_THICKFRAME : 0), false};
    case 8: case 12:
        return {window, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, WS_OVERLAPPEDWINDOW, true};
    case 1985: case 1993:
        return {window, WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, WS_POPUP | WS_CAPTION, false};
    case 1987: case 1989: case 1991: case 1995: case 1997: case 1999:
        return {window, WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, WS_CAPTION | WS_THICKFRAME, false};
    default:
        ThrowError(err_AssertFailed, "unknown window kind");
    }
}

HWND CreateNativeWindow(LWindow* window, int16_t templateID)
{
    Handle resource = GetResource(kWindowTemplateType, templateID);
    if (resource == nullptr) {
        const OSErr error = ResError();
        ThrowError(error != 0 ? error : kWindowTemplateError, "window template missing");
    }
    WindowTemplate t;
    try {
        t = ParseWindowTemplate(reinterpret_cast<const uint8_t*>(*resource), size_t(std::max<int32_t>(GetHandleSize(resource), 0)));
    } catch (...) {
        ReleaseResource(resource);
        throw;
    }
    ReleaseResource(resource);
    LStr255 title(t.title.c_str());
    title.TranslateFromFile();
    if (t.reference == kModalDialogReference)
        t.kind = 5;

    const uint32_t attributes = window->GetAttributes();
    const int16_t documentID = GetWindowEnvironment().GetDocumentWindowID();
    HWND owner = documentID != 0 && documentID == templateID ? nullptr : MainWindow;
    WindowKindStyle kindStyle = StyleForWindowKind(t.kind, attributes);
    HMENU menu = kindStyle.mayHaveMenu && t.reference != 0 ? GetSharedMenuBar() : nullptr;
    DWORD exStyle = kindStyle.exStyle;
    DWORD style = kindStyle.style;
    if ((attributes & kWindowFloatingLayer) && !IsModalWindowInFront())
        exStyle |= WS_EX_TOPMOST;
    if (attributes & kWindowCloseBox)
        style |= WS_SYSMENU;
    const char* className = (attributes & kWindowModalLayer) ? "LDialogClass" : kindStyle.className;

    const TRect16 placed = PositionWindowRect(t.bounds, t.positionCode);
    RECT r{placed.left, placed.top, placed.right, placed.bottom};
    AdjustWindowRectEx(&r, style & ~(WS_CLIPSIBLINGS | WS_CLIPCHILDREN), menu != nullptr, exStyle);
    const std::string text(reinterpret_cast<const char*>(title.ConstTextPtr() + 1), title.Length());
    HWND hwnd = CreateWindowExA(exStyle, className, text.c_str(), style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, r.left,
                                r.top, r.right - r.left, r.bottom - r.top, owner, menu, ProgramInstance, nullptr);
    ThrowIfNil(hwnd);
    SetWindowLongPtrA(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(window));
    window->SetHWND(hwnd);
    window->SetHasMenuBar(menu != nullptr);
    return hwnd;
}

// ---- Layer queries ----

LWindow* GetFrontRegularWindow()
{
    LWindow* found = nullptr;
    WalkFrontToBack([&](LWindow* w) {
        if (w->IsRegular() && IsShown(w)) {
            found = w;
            return false;
        }
        return true;
    });
    return found;
}

LWindow* GetFrontFloatingWindow()
{
    LWindow* found = nullptr;
    WalkFrontToBack([&](LWindow* w) {
        if (w->IsFloating() && IsShown(w)) {
            found = w;
            return false;
        }
        return true;
    });
    return found;
}

LWindow* GetBackFloatingWindow()
{
    LWindow* found = nullptr;
    WalkFrontToBack([&](LWindow* w) {
        if (w->IsFloating() && IsShown(w))
            found = w;
        return true;
    });
    return found;
}

LWindow* GetBackModalWindow()
{
    LWindow* found = nullptr;
    WalkFrontToBack([&](LWindow* w) {
        if (w->IsModal() && IsShown(w))
            found = w;
        return true;
    });
    return found;
}

LWindow* GetActiveModalWindow()
{
    LWindow* w = LWindow::WindowFromHWND(GetActiveWindow());
    return w != nullptr && w->IsModal() ? w : nullptr;
}

namespace {

// Whether a modal window is in front of every other shown window but the one passed over (a
// window being shown is already visible to the panes while its native window is still hidden).
bool IsModalInFrontOf(const LWindow* passOver)
{
    bool modal = false;
    WalkFrontToBack([&](LWindow* w) {
        if (w == passOver || !w->IsVisible())
            return true;
        modal = w->IsModal();
        return false;
    });
    return modal;
}

} // namespace

bool IsModalWindowInFront()
{
    bool modal = false;
    WalkFrontToBack([&](LWindow* w) {
        if (!w->IsVisible())
            return true;
        modal = w->IsModal();
        return false;
    });
    return modal;
}

bool IsFrontOfLayer(const LWindow* window)
{
    if (window->IsModal())
        return GetActiveModalWindow() == window;
    if (window->IsFloating())
        return GetFrontFloatingWindow() == window;
    return GetFrontRegularWindow() == window;
}

HWND FindModalOwner(const LWindow* passOver)
{
    DWORD process = 0;
    GetWindowThreadProcessId(MainWindow, &process);
    HWND remembered = nullptr;
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h))
            continue;
        DWORD owner = 0;
        GetWindowThreadProcessId(h, &owner);
        if (owner != process)
            continue;
        if (LWindow* w = LWindow::WindowFromHWND(h)) {
            if (w->IsModal() && w != passOver)
                return h;
            continue;
        }
        if (IsWindowEnabled(h) && !IsLayerPopup(h))
            remembered = h;
    }
    return remembered;
}

std::vector<LWindow*> CollectVisibleWindows()
{
    std::vector<LWindow*> out;
    WalkFrontToBack([&](LWindow* w) {
        if (IsShown(w))
            out.push_back(w);
        return true;
    });
    return out;
}

// ---- Modality ----

void DisableWindowsForModal(const LWindow* passOver)
{
    for (LWindow* w : CollectVisibleWindows()) {
        if (w == passOver)
            continue;
        HWND h = w->GetOwnHWND();
        if (IsWindowEnabled(h) && w->IsFloating())
            SetTopmost(h, false);
        EnableWindow(h, FALSE);
        w->Deactivate();
    }
}

void RestoreModalFocus()
{
    LWindow* modal = nullptr;
    WalkFrontToBack([&](LWindow* w) {
        if (w->IsModal() && IsShown(w)) {
            modal = w;
            return false;
        }
        return true;
    });
    if (modal != nullptr) {
        EnableWindow(modal->GetOwnHWND(), TRUE);
        SetActiveWindow(modal->GetOwnHWND());
        modal->Activate();
        EnableWindow(modal->GetOwnHWND(), TRUE);
        return;
    }
    EnableThreadWindows();
    ActivateFrontWindows();
}

void ActivateFrontWindows()
{
    WalkFrontToBack([&](LWindow* w) {
        if (!IsShown(w))
            return true;
        w->Activate();
        return w->IsFloating();
    });
    if (HWND tip = GetExistingTooltipWindow())
        SetTopmost(tip, true);
}

// ---- Showing, hiding, ordering ----

void SelectWindowManaged(LWindow* window)
{
    if (IsFrontOfLayer(window))
        return;
    bool activate = !IsModalWindowInFront();
    HWND after = HWND_TOP;
    if (window->IsModal()) {
        DisableWindowsForModal(window);
        activate = true;
    } else if (window->IsFloating()) {
        if (LWindow* back = GetBackModalWindow())
            after = back->GetOwnHWND();
    } else {
        DeactivateFrontRegular(window);
        if (LWindow* floating = GetBackFloatingWindow())
            after = floating->GetOwnHWND();
        else if (LWindow* modal = GetBackModalWindow())
            after = modal->GetOwnHWND();
    }
    SetWindowPos(window->GetOwnHWND(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | (activate ? 0 : SWP_NOACTIVATE));
    if (activate) {
        SetActiveWindow(window->GetOwnHWND());
        window->Activate();
    }
}

void ShowWindowManaged(LWindow* window)
{
    bool activate = !IsModalInFrontOf(window);
    HWND h = window->GetOwnHWND();
    if (window->IsModal()) {
        DisableWindowsForModal(window);
        activate = true;
    } else if (activate && window->IsRegular()) {
        DeactivateFrontRegular(window);
    }
    if (!activate) {
        // A modal window is in front: this one joins the disabled windows behind it, so that
        // the modal window keeps the activation (and Return and Escape), and is enabled with
        // the others when the modal window goes.
        if (window->IsFloating())
            SetTopmost(h, false);
        EnableWindow(h, FALSE);
    }
    ShowWindow(h, activate ? SW_SHOW : SW_SHOWNA);
    if (activate)
        window->Activate();
}

void HideWindowManaged(LWindow* window)
{
    HWND h = window->GetOwnHWND();
    if (!IsWindowVisible(h))
        return;
    const bool wasActive = GetActiveWindow() == h;
    if (window->IsModal()) {
        HWND ownerHandle = FindModalOwner(window);
        LWindow* owner = LWindow::WindowFromHWND(ownerHandle);
        if (owner != nullptr && IsWindowVisible(ownerHandle)) {
            EnableWindow(ownerHandle, TRUE);
            ShowWindow(h, SW_HIDE);
            SetActiveWindow(ownerHandle);
            owner->Activate();
            return;
        }
        if (wasActive) {
            EnableThreadWindows();
            ShowWindow(h, SW_HIDE);
            ActivateFrontWindows();
        }
        ShowWindow(h, SW_HIDE);
        if (LWindow* front = GetFrontRegularWindow())
            front->Activate();
        return;
    }
    if (window->IsFloating()) {
        ShowWindow(h, SW_HIDE);
        return;
    }
    LWindow* front = GetFrontRegularWindow();
    ShowWindow(h, SW_HIDE);
    if (front == window && !IsModalWindowInFront())
        if (LWindow* next = GetFrontRegularWindow())
            next->Activate();
}

void ActivateWindowManaged(LWindow* window)
{
    HWND h = window->GetOwnHWND();
    EnableWindow(h, TRUE);
    bool activate = false;
    if (window->IsModal()) {
        DisableWindowsForModal(window);
        activate = true;
    } else {
        activate = !IsModalWindowInFront();
        if (!window->IsFloating())
            for (LWindow* w : LWindow::GetWindowList())
                if (w != nullptr && w->IsRegular() && (w != window || !activate))
                    w->Deactivate();
    }
    if (activate) {
        SetActiveWindow(h);
        SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        window->Activate();
    }
}

void SendActivationMessage(LWindow* window, bool active)
{
    if (HWND h = window->GetOwnHWND())
        SendMessageA(h, kActivationMessage, active ? 1 : 0, 0);
}

// ---- The application's state ----

void SuspendAllWindows()
{
    for (HWND h : ThreadWindows())
        if (LWindow* w = LWindow::WindowFromHWND(h))
            w->Suspend();
}

void ResumeAllWindows()
{
    GetWindowEnvironment().ClearToggleFlag();
    for (HWND h : ThreadWindows())
        if (LWindow* w = LWindow::WindowFromHWND(h))
            w->Resume();
    if (LWindow* active = LWindow::WindowFromHWND(GetActiveWindow())) {
        if (active->IsFloating()) {
            if (LWindow* front = GetFrontRegularWindow())
                front->Activate();
        } else {
            active->Activate();
        }
    }
}

void RestoreFrontOnReactivate()
{
    HWND owner = FindModalOwner(nullptr);
    if (owner != nullptr) {
        LWindow* w = LWindow::WindowFromHWND(owner);
        if (w != nullptr)
            ShowWindowManaged(w);
        else
            ShowWindow(owner, SW_SHOW);
        EnableWindow(owner, TRUE);
        if (w != nullptr)
            SelectWindowManaged(w);
        else
            SetActiveWindow(owner);
        return;
    }
    EnableThreadWindows();
    ActivateFrontWindows();
    if (LWindow* front = GetFrontRegularWindow())
        front->Activate();
}

HWND FindDialogWindow()
{
    if (LWindow* modal = GetActiveModalWindow())
        return modal->GetOwnHWND();
    LWindow* front = GetFrontRegularWindow();
    if (front == nullptr || GetWindowEnvironment().IsSkyWindow(front) || !front->WantsDialogKeys())
        return nullptr;
    return front->GetOwnHWND();
}

void InstallWindowManager()
{
    LApplication::SetDialogWindowFinder(FindDialogWindow);
    TWindowMenu::SetWindowFinder(FindWindowMenuWindow);
}

// ---- Snapping ----

void SnapMovingWindow(RECT& ioProposed, LWindow* window, int16_t distance)
{
    if (GetKeyState(VK_SHIFT) & 0x8000)
        return;
    // Computed in 32 bits: near the far edges of a large screen 16-bit sums overflow.
    const TRect16 frame = GetWindowScreenRect(window->GetOwnHWND());
    const FrameworkEvent& event = LApplication::CurrentEvent();
    POINT cursor{};
    GetCursorPos(&cursor);
    const int32_t mh = cursor.x - event.where.h;
    const int32_t mv = cursor.y - event.where.v;
    const int32_t pTop = frame.top + mv, pBottom = frame.bottom + mv;
    const int32_t pLeft = frame.left + mh, pRight = frame.right + mh;

    const TRect16 screen = GetMainScreenRect();
    auto offer = [](int32_t& best, int32_t candidate) {
        if (std::abs(candidate) < std::abs(best))
            best = candidate;
    };
    int32_t dv = screen.top - pTop;
    offer(dv, screen.bottom - pBottom);
    int32_t dh = screen.left - pLeft;
    offer(dh, screen.right - pRight);

    const int32_t d = distance;
    for (HWND h : ThreadWindows()) {
        LWindow* other = LWindow::WindowFromHWND(h);
        if (other == nullptr || other == window || !other->IsVisible())
            continue;
        const TRect16 f = GetWindowScreenRect(h);
        const TRect16 c = GetClientScreenRect(h);
        const bool meets = pLeft < f.right + d && pRight > f.left - d && pTop < f.bottom + d && pBottom > f.top - d;
        if (!meets)
            continue;
        int16_t thickness = 0;
        const bool scrollBars = GetWindowEnvironment().GetSkyScrollBarThickness(other, thickness);
        offer(dv, f.top - pTop);
        offer(dv, c.top - pTop);
        if (c.bottom - c.top > 1)
            offer(dv, f.bottom - pTop);
        offer(dv, f.bottom - pBottom);
        offer(dv, f.top - pBottom);
        if (scrollBars)
            offer(dv, c.bottom - (thickness - 1) - pBottom);
        offer(dh, f.left - pLeft);
        offer(dh, f.right - pLeft);
        offer(dh, f.left - pRight);
        offer(dh, f.right - pRight);
        if (scrollBars)
            offer(dh, c.right - (thickness - 1) - pRight);
    }
    auto clamp16 = [](int32_t value) { return LONG(std::clamp<int32_t>(value, -32768, 32767)); };
    if (std::abs(dv) <= d) {
        ioProposed.top = clamp16(pTop + dv);
        ioProposed.bottom = clamp16(pBottom + dv);
    }
    if (std::abs(dh) <= d) {
        ioProposed.left = clamp16(pLeft + dh);
        ioProposed.right = clamp16(pRight + dh);
    }
}
