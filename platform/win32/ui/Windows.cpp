// The window system of the layer: classes, the window tree and z-order, creation and
// destruction with Win32's message order, the default window procedure, geometry, showing,
// activation, focus and capture.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/ui/GdiSurface.h"
#include "platform/win32/ui/QtHost.h"
#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"
#include "platform/win32/WinToolbar.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace win32 {
namespace {

constexpr DWORD kErrorInvalidWindowHandle = 1400;
constexpr DWORD kErrorCannotFindClass = 1407;
constexpr DWORD kErrorClassAlreadyExists = 1410;
constexpr DWORD kErrorClassHasWindows = 1412;

std::vector<std::unique_ptr<WindowClass>> sClasses;
// The handle table lives as long as the process: windows still open at exit (the hidden main
// window among them) stay reachable from it instead of being torn down with the statics.
std::map<uintptr_t, Window*>& sWindows = *new std::map<uintptr_t, Window*>;
std::vector<Window*> sTopLevels; // front to back
std::vector<std::unique_ptr<Window>> sGraveyard;
uintptr_t sNextHandle = 0x20000;
ATOM sNextClassAtom = 0xC000;
Window* sActive = nullptr;
Window* sFocus = nullptr;
Window* sCapture = nullptr;
int sDefaultPlacement = 0;
std::unique_ptr<Window> sDesktop;

bool SameNameIgnoringCase(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x += 32;
        if (y >= 'A' && y <= 'Z')
            y += 32;
        if (x != y)
            return false;
    }
    return true;
}

WindowClass* FindClass(LPCSTR name)
{
    if (name == nullptr)
        return nullptr;
    if (IS_INTRESOURCE(name)) {
        ATOM atom = ATOM(reinterpret_cast<uintptr_t>(name));
        for (auto& c : sClasses)
            if (c->atom == atom)
                return c.get();
        return nullptr;
    }
    for (auto& c : sClasses)
        if (SameNameIgnoringCase(c->name, name))
            return c.get();
    // The system's own classes are registered the first time they are asked for.
    static const struct {
        const char* name;
        bool (*registerClass)();
    } kSystemClasses[] = {{TOOLTIPS_CLASSA, win32::RegisterTooltipClass},
                          {WC_BUTTONA, win32::RegisterButtonClass},
                          {WC_COMBOBOXA, win32::RegisterComboBoxClass},
                          {WC_EDITA, win32::RegisterEditClass},
                          {WC_SCROLLBARA, win32::RegisterScrollBarClass},
                          {TOOLBARCLASSNAMEA, win32::RegisterToolbarClass}};
    static bool registering = false;
    for (const auto& system : kSystemClasses) {
        if (registering || !SameNameIgnoringCase(name, system.name))
            continue;
        registering = true;
        system.registerClass();
        registering = false;
        for (auto& c : sClasses)
            if (SameNameIgnoringCase(c->name, name))
                return c.get();
    }
    return nullptr;
}

Window* Checked(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        SetLastError(kErrorInvalidWindowHandle);
    return w;
}

Window* TopLevelOf(Window* w)
{
    while (w != nullptr && w->IsChild() && w->parent != nullptr)
        w = w->parent;
    return w;
}

bool IsDescendantOrSelf(const Window* ancestor, const Window* w)
{
    for (; w != nullptr; w = w->parent)
        if (w == ancestor)
            return true;
    return false;
}

std::vector<Window*>& SiblingsOf(Window* w)
{
    return (w->IsChild() && w->parent != nullptr) ? w->parent->children : sTopLevels;
}

int sCallDepth = 0;

LRESULT Send(Window* w, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (w == nullptr || w->proc == nullptr)
        return 0;
    CallDepthGuard depth;
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        WatchMouseForTooltips(w->handle, message, lParam);
    return w->proc(w->handle, message, wParam, lParam);
}

// Window sizes are kept within what a 16-bit coordinate holds; images are capped further so that
// a huge window from bad input cannot exhaust memory.
constexpr int kMaxWindowSide = 32767;

// Non-client widths for a style, as AdjustWindowRectEx adds them (classic metrics).
RECT InsetsFor(DWORD style, DWORD exStyle, bool hasMenu)
{
    int edge = 0;
    int caption = 0;
    bool child = (style & WS_CHILD) != 0;
    if (style & WS_THICKFRAME)
        edge += GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        edge += GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        edge += GetSystemMetrics(SM_CXBORDER);
    if ((style & WS_CAPTION) == WS_CAPTION)
        caption = (exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION) : GetSystemMetrics(SM_CYCAPTION);
    if (exStyle & WS_EX_CLIENTEDGE)
        edge += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE)
        edge += GetSystemMetrics(SM_CXBORDER);
    int menu = (hasMenu && !child) ? GetSystemMetrics(SM_CYMENU) : 0;
    return RECT{edge, edge + caption + menu, edge, edge};
}

void SendParentNotify(Window* child, UINT event)
{
    if (!child->IsChild() || (child->exStyle & WS_EX_NOPARENTNOTIFY))
        return;
    for (Window* p = child->parent; p != nullptr; p = p->IsChild() ? p->parent : nullptr) {
        Send(p, WM_PARENTNOTIFY, MAKEWPARAM(WORD(event), WORD(child->id)), reinterpret_cast<LPARAM>(child->handle));
        if (p->exStyle & WS_EX_NOPARENTNOTIFY)
            break;
    }
}

void FillMinMax(Window* w, MINMAXINFO& mmi)
{
    // A maximised window covers the work area with its side borders just outside it and its
    // caption showing.
    RECT work = WorkArea();
    int border = w->insets.left;
    mmi.ptMaxSize = {work.right - work.left + 2 * border, work.bottom - work.top + 2 * border};
    mmi.ptMaxPosition = {work.left - border, work.top - border};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = {GetSystemMetrics(SM_CXVIRTUALSCREEN) + 2 * w->insets.left + 24,
                          GetSystemMetrics(SM_CYVIRTUALSCREEN) + w->insets.top + w->insets.bottom + 24};
}

bool WantsMinMax(const Window* w)
{
    return !w->IsChild() && ((w->style & WS_THICKFRAME) || (w->style & WS_CAPTION) == WS_CAPTION);
}

void ClampToTrackSize(Window* w, int& cx, int& cy)
{
    if (!WantsMinMax(w))
        return;
    MINMAXINFO mmi{};
    FillMinMax(w, mmi);
    Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (w->style & WS_THICKFRAME) {
        cx = std::max<int>(cx, mmi.ptMinTrackSize.x);
        cy = std::max<int>(cy, mmi.ptMinTrackSize.y);
    }
    cx = std::min<int>(cx, mmi.ptMaxTrackSize.x);
    cy = std::min<int>(cy, mmi.ptMaxTrackSize.y);
}

void RemoveFromList(std::vector<Window*>& list, Window* w)
{
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Places w among its siblings by the insert-after handle: topmost windows stay in front of the
// others.
void PlaceAmongSiblings(Window* w, HWND insertAfter)
{
    auto& list = SiblingsOf(w);
    RemoveFromList(list, w);
    auto firstNonTopmost = [&] {
        return std::find_if(list.begin(), list.end(), [](Window* s) { return (s->exStyle & WS_EX_TOPMOST) == 0; });
    };
    if (insertAfter == HWND_BOTTOM) {
        list.push_back(w);
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (!w->IsChild() && (w->exStyle & WS_EX_TOPMOST) == 0)
            list.insert(firstNonTopmost(), w);
        else
            list.insert(list.begin(), w);
    } else {
        Window* after = WindowFromHandle(insertAfter);
        auto it = std::find(list.begin(), list.end(), after);
        if (it == list.end())
            list.insert(list.begin(), w);
        else
            list.insert(it + 1, w);
    }
}

bool IsOwnedBy(const Window* w, const Window* owner)
{
    for (const Window* o = w->owner; o != nullptr; o = o->owner)
        if (o == owner)
            return true;
    return false;
}

// Owned windows stand in front of their owners (an alert in front of the window it speaks
// for): a window behind one of its owners moves to just in front of the first of them.
void KeepOwnedInFront(std::vector<Window*>& list)
{
    // Each move puts an owned window in front of an owner; the owner chains have no cycles, so
    // the passes end (the bound is only a guard).
    for (size_t pass = 0; pass <= list.size() * list.size(); ++pass) {
        bool moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            Window* w = list[i];
            if (w->owner == nullptr)
                continue;
            const auto at = list.begin() + std::ptrdiff_t(i);
            const auto firstOwner = std::find_if(list.begin(), at, [w](const Window* o) { return IsOwnedBy(w, o); });
            if (firstOwner == at)
                continue;
            list.erase(at);
            list.insert(firstOwner, w);
            moved = true;
        }
        if (!moved)
            return;
    }
}

// Places w among its siblings: topmost windows stay in front of the others, owned top levels in
// front of their owners.
void PlaceInZOrder(Window* w, HWND insertAfter)
{
    PlaceAmongSiblings(w, insertAfter);
    if (!w->IsChild())
        KeepOwnedInFront(sTopLevels);
}

void InvalidateAll(Window* w, bool erase)
{
    if (w->update == nullptr)
        w->update = CreateRectRgn(0, 0, 0, 0);
    HRGN all = CreateRectRgn(0, 0, w->ClientWidth(), w->ClientHeight());
    CombineRgn(w->update, w->update, all, RGN_OR);
    DeleteObject(all);
    if (erase)
        w->eraseNeeded = true;
    WakeMainThread();
}

void InvalidateTree(Window* w, bool erase)
{
    InvalidateAll(w, erase);
    for (Window* c : w->children)
        if (c->style & WS_VISIBLE)
            InvalidateTree(c, erase);
}

// Activates `top` (or nothing), sending Win32's deactivation and activation messages.
void Activate(Window* top, WORD how)
{
    if (top != nullptr && (top->IsChild() || !IsWindowEnabled(top->handle)))
        return;
    if (top == sActive)
        return;
    Window* old = sActive;
    if (old != nullptr) {
        Send(old, WM_NCACTIVATE, FALSE, 0);
        if (sActive != old)
            return; // the old window activated something else meanwhile
        Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, old->minimized ? 1 : 0), reinterpret_cast<LPARAM>(top ? top->handle : nullptr));
    }
    // The new active window is recorded before the program hears of its activation, so that
    // a window procedure asking for the active window (or activating it again) sees it.
    sActive = top;
    if (old == nullptr || top == nullptr) {
        // The program becomes active or inactive as a whole.
        BOOL becomingActive = top != nullptr ? TRUE : FALSE;
        std::vector<Window*> tops = sTopLevels;
        for (Window* t : tops)
            if (WindowFromHandle(t->handle) != nullptr)
                Send(t, WM_ACTIVATEAPP, becomingActive, LPARAM(GetCurrentThreadId()));
        if (sActive != top)
            return; // the program activated something else meanwhile
    }
    if (top == nullptr) {
        if (sFocus != nullptr) {
            Window* lost = sFocus;
            sFocus = nullptr;
            Send(lost, WM_KILLFOCUS, 0, 0);
        }
        return;
    }
    PlaceInZOrder(top, HWND_TOP);
    Send(top, WM_NCACTIVATE, TRUE, 0);
    Send(top, WM_ACTIVATE, MAKEWPARAM(how, top->minimized ? 1 : 0), reinterpret_cast<LPARAM>(old ? old->handle : nullptr));
    if (top->host != nullptr)
        ShowHost(top, true);
}

void ActivateNextAfterHiding(Window* hidden)
{
    if (sActive != hidden)
        return;
    for (Window* t : sTopLevels)
        if (t != hidden && (t->style & WS_VISIBLE) && IsWindowEnabled(t->handle) && !t->minimized) {
            Activate(t, WA_ACTIVE);
            return;
        }
    Activate(nullptr, WA_INACTIVE);
}

void DropFocusWithin(Window* w)
{
    if (sFocus != nullptr && IsDescendantOrSelf(w, sFocus)) {
        Window* lost = sFocus;
        sFocus = nullptr;
        Send(lost, WM_KILLFOCUS, 0, 0);
    }
}

void PaintNonClient(Window* w);

// SetWindowPos's work; `fromHost` marks a change the host already made (its geometry is not
// pushed back to it).
BOOL SetWindowPosInternal(Window* w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags, bool fromHost)
{
    if ((flags & SWP_NOSIZE) == 0) {
        cx = std::clamp(cx, 0, kMaxWindowSide);
        cy = std::clamp(cy, 0, kMaxWindowSide);
    }
    WINDOWPOS wp{w->handle, insertAfter, x, y, cx, cy, flags};
    if ((flags & SWP_NOSIZE) != 0) {
        wp.cx = w->Width();
        wp.cy = w->Height();
    }
    if ((flags & SWP_NOMOVE) != 0) {
        wp.x = w->rect.left;
        wp.y = w->rect.top;
    }
    if ((flags & SWP_NOSENDCHANGING) == 0)
        Send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (WindowFromHandle(w->handle) == nullptr)
        return FALSE;

    const RECT oldRect = w->rect;
    RECT newRect = oldRect;
    if ((wp.flags & SWP_NOMOVE) == 0) {
        newRect.left = wp.x;
        newRect.top = wp.y;
        newRect.right = wp.x + (oldRect.right - oldRect.left);
        newRect.bottom = wp.y + (oldRect.bottom - oldRect.top);
    }
    if ((wp.flags & SWP_NOSIZE) == 0) {
        newRect.right = newRect.left + std::clamp(wp.cx, 0, kMaxWindowSide);
        newRect.bottom = newRect.top + std::clamp(wp.cy, 0, kMaxWindowSide);
    }
    const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
    const bool sized = (newRect.right - newRect.left) != (oldRect.right - oldRect.left) ||
                       (newRect.bottom - newRect.top) != (oldRect.bottom - oldRect.top);
    const bool wasVisible = (w->style & WS_VISIBLE) != 0;
    const int oldClientW = w->ClientWidth(), oldClientH = w->ClientHeight();

    w->rect = newRect;
    if (wp.flags & SWP_FRAMECHANGED)
        w->insets = InsetsFor(w->style, w->exStyle, !w->IsChild() && w->id != 0);
    if (sized || (wp.flags & SWP_FRAMECHANGED)) {
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = newRect;
        params.rgrc[1] = oldRect;
        params.lppos = &wp;
        Send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        RECT c = params.rgrc[0];
        w->insets = RECT{c.left - newRect.left, c.top - newRect.top, newRect.right - c.right, newRect.bottom - c.bottom};
        OnWindowResized(w);
        bool redrawAll = (w->cls->style & (CS_HREDRAW | CS_VREDRAW)) != 0;
        if (redrawAll) {
            InvalidateAll(w, true);
        } else {
            // Only what the new size uncovers needs painting.
            if (w->update == nullptr)
                w->update = CreateRectRgn(0, 0, 0, 0);
            HRGN all = CreateRectRgn(0, 0, w->ClientWidth(), w->ClientHeight());
            HRGN kept = CreateRectRgn(0, 0, oldClientW, oldClientH);
            CombineRgn(all, all, kept, RGN_DIFF);
            CombineRgn(w->update, w->update, all, RGN_OR);
            HRGN inside = CreateRectRgn(0, 0, w->ClientWidth(), w->ClientHeight());
            CombineRgn(w->update, w->update, inside, RGN_AND);
            DeleteObject(inside);
            DeleteObject(all);
            DeleteObject(kept);
            w->eraseNeeded = true;
            WakeMainThread();
        }
    }
    if ((wp.flags & SWP_NOZORDER) == 0) {
        const DWORD wasTopmost = w->exStyle & WS_EX_TOPMOST;
        if (insertAfter == HWND_TOPMOST && !w->IsChild())
            w->exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST && !w->IsChild())
            w->exStyle &= ~WS_EX_TOPMOST;
        PlaceInZOrder(w, insertAfter);
        if ((w->exStyle & WS_EX_TOPMOST) != wasTopmost)
            SyncHostTopmost(w);
    }
    if (wp.flags & SWP_SHOWWINDOW) {
        w->style |= WS_VISIBLE;
        if (!wasVisible)
            InvalidateTree(w, true);
    } else if (wp.flags & SWP_HIDEWINDOW) {
        w->style &= ~WS_VISIBLE;
    }

    const bool hiding = (wp.flags & SWP_HIDEWINDOW) && wasVisible;
    if ((w->style & WS_VISIBLE) && (sized || (wp.flags & SWP_FRAMECHANGED) || ((wp.flags & SWP_SHOWWINDOW) && !wasVisible)))
        PaintNonClient(w);
    if (!w->IsChild()) {
        if (hiding)
            ShowHost(w, false);
        if (!fromHost && (moved || sized))
            SyncHostGeometry(w);
        if ((wp.flags & SWP_SHOWWINDOW) && !wasVisible)
            ShowHost(w, true, (wp.flags & SWP_NOACTIVATE) == 0);
        // A window being shown is activated before it hears that its position changed.
        if ((w->style & WS_VISIBLE) && (wp.flags & SWP_NOACTIVATE) == 0 && (wp.flags & SWP_HIDEWINDOW) == 0)
            Activate(w, WA_ACTIVE);
    }

    UINT changed = wp.flags;
    if (!moved)
        changed |= SWP_NOMOVE;
    if (!sized)
        changed |= SWP_NOSIZE;
    WINDOWPOS done{w->handle, insertAfter, w->rect.left, w->rect.top, w->Width(), w->Height(), changed};
    Send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    if (WindowFromHandle(w->handle) == nullptr)
        return TRUE;

    // A window being hidden gives up activation, focus and capture afterwards.
    if (hiding) {
        if (!w->IsChild())
            ActivateNextAfterHiding(w);
        DropFocusWithin(w);
        if (sCapture != nullptr && IsDescendantOrSelf(w, sCapture))
            ReleaseCapture();
    }
    RequestHostRepaint(w);
    return TRUE;
}

// Borders of child windows are drawn by the layer into the window's own image.
void PaintNonClient(Window* w)
{
    if (!w->IsChild()) {
        PaintMenuStrip(w);
        return;
    }
    if ( (w->insets.left == 0 && w->insets.top == 0 && w->insets.right == 0 && w->insets.bottom == 0))
        return;
    if (!IsShownOnScreen(w))
        return;
    Send(w, WM_NCPAINT, 1, 0);
}

// One line of a bevel: `inset` pixels in from the edge, top/left in one colour, bottom/right in
// another.
void DrawBevel(HDC dc, RECT r, int inset, int topLeftColour, int bottomRightColour)
{
    r.left += inset;
    r.top += inset;
    r.right -= inset;
    r.bottom -= inset;
    if (r.right - r.left < 2 || r.bottom - r.top < 2)
        return;
    HBRUSH a = GetSysColorBrush(topLeftColour), b = GetSysColorBrush(bottomRightColour);
    RECT top{r.left, r.top, r.right - 1, r.top + 1}, left{r.left, r.top, r.left + 1, r.bottom - 1};
    RECT bottom{r.left, r.bottom - 1, r.right, r.bottom}, right{r.right - 1, r.top, r.right, r.bottom};
    FillRect(dc, &top, a);
    FillRect(dc, &left, a);
    FillRect(dc, &bottom, b);
    FillRect(dc, &right, b);
}

void DrawChildFrame(Window* w)
{
    HDC dc = GetWindowDC(w->handle);
    RECT r{0, 0, w->Width(), w->Height()};
    int inset = 0;
    if (w->style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        inset = 1;
    }
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        DrawBevel(dc, r, inset, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        DrawBevel(dc, r, inset + 1, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
        inset += 2;
    }
    if (w->exStyle & WS_EX_STATICEDGE)
        DrawBevel(dc, r, inset, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    ReleaseDC(w->handle, dc);
}

void DestroyTree(Window* w);

void SendDestroyMessages(Window* w)
{
    Send(w, WM_DESTROY, 0, 0);
    std::vector<Window*> kids = w->children;
    for (Window* c : kids)
        if (WindowFromHandle(c->handle) != nullptr)
            SendDestroyMessages(c);
}

// Frees the tree bottom-up after WM_NCDESTROY; objects stay allocated until the queue is idle.
void DestroyTree(Window* w)
{
    std::vector<Window*> kids = w->children;
    for (Window* c : kids)
        DestroyTree(c);
    Send(w, WM_NCDESTROY, 0, 0);
    if (sActive == w)
        sActive = nullptr;
    if (sFocus == w)
        sFocus = nullptr;
    if (sCapture == w)
        sCapture = nullptr;
    KillTimersFor(w->handle);
    PurgeMessagesFor(w->handle);
    ReleaseWindowPaintState(w);
    DestroyHost(w);
    if (w->parent != nullptr)
        RemoveFromList(w->parent->children, w);
    RemoveFromList(sTopLevels, w);
    sWindows.erase(reinterpret_cast<uintptr_t>(w->handle));
    w->proc = nullptr;
    sGraveyard.emplace_back(w);
}

Window* DesktopWindow()
{
    if (sDesktop == nullptr) {
        sDesktop = std::make_unique<Window>();
        sDesktop->handle = reinterpret_cast<HWND>(uintptr_t(0x10010));
        static WindowClass desktopClass{"#32769", 0, DefWindowProcA};
        sDesktop->cls = &desktopClass;
        sDesktop->proc = DefWindowProcA;
        sDesktop->style = WS_VISIBLE;
    }
    sDesktop->rect = ScreenRect();
    return sDesktop.get();
}

// LoadLibraryA("MSIMG32.DLL") answers the layer's own AlphaBlend.
const bool kAlphaBlendRegistered =
    (RegisterBuiltinProc("MSIMG32.DLL", "AlphaBlend", reinterpret_cast<FARPROC>(&::AlphaBlend)), true);

} // namespace

// ---------------------------------------------------------------------------------------------
// Internal services

Window* WindowFromHandle(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    if (sDesktop != nullptr && hwnd == sDesktop->handle)
        return sDesktop.get();
    auto it = sWindows.find(reinterpret_cast<uintptr_t>(hwnd));
    return it == sWindows.end() ? nullptr : it->second;
}

std::vector<Window*> TopLevelWindows()
{
    return sTopLevels;
}

void BringToFrontAmongTopLevels(Window* w)
{
    PlaceInZOrder(w, HWND_TOP);
}

void FreeDestroyedWindows()
{
    if (sCallDepth == 0)
        sGraveyard.clear();
}

int CallDepth()
{
    return sCallDepth;
}

CallDepthGuard::CallDepthGuard()
{
    ++sCallDepth;
}

CallDepthGuard::~CallDepthGuard()
{
    --sCallDepth;
}

POINT ClientOriginOnScreen(const Window* w)
{
    POINT p{w->rect.left + w->insets.left, w->rect.top + w->insets.top};
    for (const Window* p2 = w->IsChild() ? w->parent : nullptr; p2 != nullptr; p2 = p2->IsChild() ? p2->parent : nullptr) {
        p.x += p2->rect.left + p2->insets.left;
        p.y += p2->rect.top + p2->insets.top;
    }
    return p;
}

bool IsShownOnScreen(const Window* w)
{
    for (; w != nullptr; w = w->IsChild() ? w->parent : nullptr)
        if ((w->style & WS_VISIBLE) == 0 || w->minimized)
            return false;
    return true;
}

void ActivateFromInput(Window* top, WORD how)
{
    Activate(top, how);
}

void DeactivateApp()
{
    Activate(nullptr, WA_INACTIVE);
}

// The deepest visible, enabled window under a point of top's client area.
HWND HitTestTopLevel(Window* top, POINT clientPoint, POINT* outChildPoint)
{
    Window* w = top;
    POINT p = clientPoint;
    for (bool descended = true; descended;) {
        descended = false;
        // Transparent children (group frames) take a click only where nothing else is.
        for (bool transparentPass : {false, true}) {
            for (Window* c : w->children) {
                if ((c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) ||
                    ((c->exStyle & WS_EX_TRANSPARENT) != 0) != transparentPass)
                    continue;
                if (p.x >= c->rect.left && p.x < c->rect.right && p.y >= c->rect.top && p.y < c->rect.bottom) {
                    p.x -= c->rect.left + c->insets.left;
                    p.y -= c->rect.top + c->insets.top;
                    w = c;
                    descended = true;
                    break;
                }
            }
            if (descended)
                break;
        }
    }
    if (outChildPoint != nullptr)
        *outChildPoint = p;
    return w->handle;
}

BOOL ResizeFromHost(Window* w, int clientX, int clientY, int clientW, int clientH)
{
    return SetWindowPosInternal(w, nullptr, clientX - w->insets.left, clientY - w->insets.top,
                                clientW + w->insets.left + w->insets.right, clientH + w->insets.top + w->insets.bottom,
                                SWP_NOZORDER | SWP_NOACTIVATE, true);
}

} // namespace win32

using namespace win32;

// ---------------------------------------------------------------------------------------------
// Classes

ATOM RegisterClassExA(const WNDCLASSEXA* wc)
{
    if (wc == nullptr || wc->lpszClassName == nullptr || wc->lpfnWndProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (FindClass(wc->lpszClassName) != nullptr) {
        SetLastError(kErrorClassAlreadyExists);
        return 0;
    }
    auto c = std::make_unique<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = wc->lpfnWndProc;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->smallIcon = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->atom = sNextClassAtom++;
    ATOM atom = c->atom;
    sClasses.push_back(std::move(c));
    return atom;
}

ATOM RegisterClassA(const WNDCLASSA* wc)
{
    if (wc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXA ex{sizeof(WNDCLASSEXA), wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance,
                   wc->hIcon, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName, nullptr};
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE)
{
    WindowClass* c = FindClass(className);
    if (c == nullptr) {
        SetLastError(kErrorCannotFindClass);
        return FALSE;
    }
    for (auto& [h, w] : sWindows)
        if (w->cls == c) {
            SetLastError(kErrorClassHasWindows);
            return FALSE;
        }
    // Destroyed windows awaiting release still point at the class: keep it until then.
    FreeDestroyedWindows();
    sClasses.erase(std::remove_if(sClasses.begin(), sClasses.end(), [c](auto& p) { return p.get() == c; }), sClasses.end());
    return TRUE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* outClass)
{
    WindowClass* c = FindClass(className);
    if (c == nullptr || outClass == nullptr) {
        SetLastError(kErrorCannotFindClass);
        return FALSE;
    }
    *outClass = WNDCLASSEXA{sizeof(WNDCLASSEXA), c->style, c->proc, 0, 0, c->instance, c->icon, c->cursor,
                            c->background, nullptr, className, c->smallIcon};
    return TRUE;
}

int GetClassNameA(HWND hwnd, LPSTR outName, int capacity)
{
    Window* w = Checked(hwnd);
    if (w == nullptr || outName == nullptr || capacity <= 0)
        return 0;
    int n = std::min<int>(int(w->cls->name.size()), capacity - 1);
    std::memcpy(outName, w->cls->name.data(), size_t(n));
    outName[n] = '\0';
    return n;
}

// ---------------------------------------------------------------------------------------------
// Creation and destruction

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parentHandle, HMENU menuOrId, HINSTANCE instance, LPVOID createParam)
{
    EnsureQtApplication();
    WindowClass* cls = FindClass(className);
    if (cls == nullptr) {
        SetLastError(kErrorCannotFindClass);
        return nullptr;
    }
    Window* parent = nullptr;
    if (parentHandle != nullptr && parentHandle != HWND_MESSAGE) {
        parent = WindowFromHandle(parentHandle);
        if (parent == nullptr) {
            SetLastError(kErrorInvalidWindowHandle);
            return nullptr;
        }
    }
    if ((style & WS_CHILD) && parent == nullptr) {
        SetLastError(1406); // ERROR_TLW_WITH_WSCHILD
        return nullptr;
    }

    auto owned = std::make_unique<Window>();
    Window* w = owned.get();
    w->handle = reinterpret_cast<HWND>(sNextHandle);
    sNextHandle += 2;
    w->cls = cls;
    w->proc = cls->proc;
    w->instance = instance;
    w->style = style & ~WS_VISIBLE;
    if ((style & WS_CHILD) == 0)
        w->style |= WS_CLIPSIBLINGS; // top levels always clip their siblings
    if ((style & (WS_CHILD | WS_POPUP)) == 0)
        w->style |= WS_CAPTION; // an overlapped window always has a caption
    w->exStyle = exStyle;
    w->id = reinterpret_cast<UINT_PTR>(menuOrId);
    w->cursor = cls->cursor;
    if (w->style & WS_CHILD)
        w->parent = parent;
    else if (parent != nullptr)
        w->owner = TopLevelOf(parent);
    w->insets = InsetsFor(w->style, exStyle, !(w->style & WS_CHILD) && menuOrId != nullptr);

    // Geometry: CW_USEDEFAULT gives a cascading position and three quarters of the screen.
    if (!(w->style & WS_CHILD)) {
        RECT screen = ScreenRect();
        if (x == CW_USEDEFAULT) {
            int step = (sDefaultPlacement++ % 10) * 26;
            x = screen.left + 40 + step;
            y = screen.top + 40 + step;
        }
        if (width == CW_USEDEFAULT) {
            width = (screen.right - screen.left) * 3 / 4;
            height = (screen.bottom - screen.top) * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT)
            x = y = 0;
        if (width == CW_USEDEFAULT)
            width = height = 0;
    }
    w->rect = RECT{x, y, x + std::clamp(width, 0, kMaxWindowSide), y + std::clamp(height, 0, kMaxWindowSide)};

    sWindows[reinterpret_cast<uintptr_t>(w->handle)] = w;
    if (w->parent != nullptr)
        w->parent->children.insert(w->parent->children.begin(), w);
    else
        PlaceInZOrder(w, HWND_TOP);
    owned.release(); // the handle table owns it until DestroyTree hands it to the graveyard

    CREATESTRUCTA cs{createParam, instance, menuOrId, parentHandle, w->Height(), w->Width(), w->rect.top, w->rect.left,
                     LONG(style), windowName, className, exStyle};
    if (WantsMinMax(w)) {
        int cx = w->Width(), cy = w->Height();
        ClampToTrackSize(w, cx, cy);
        w->rect.right = w->rect.left + cx;
        w->rect.bottom = w->rect.top + cy;
        cs.cx = cx;
        cs.cy = cy;
    }
    if (!Send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyTree(w);
        return nullptr;
    }
    w->created = true;
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = w->rect;
    Send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&params.rgrc[0]));
    RECT c = params.rgrc[0];
    w->insets = RECT{c.left - w->rect.left, c.top - w->rect.top, w->rect.right - c.right, w->rect.bottom - c.bottom};
    EnsureSurface(w);
    if (Send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(w->handle);
        return nullptr;
    }
    if (WindowFromHandle(w->handle) == nullptr)
        return nullptr;
    Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
    POINT origin{w->rect.left + w->insets.left, w->rect.top + w->insets.top};
    Send(w, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
    SendParentNotify(w, WM_CREATE);
    if (WindowFromHandle(w->handle) == nullptr)
        return nullptr;
    if (style & WS_VISIBLE) {
        if (style & WS_MAXIMIZE)
            ShowWindow(w->handle, SW_SHOWMAXIMIZED);
        else if (style & WS_MINIMIZE)
            ShowWindow(w->handle, SW_SHOWMINIMIZED);
        else
            ShowWindow(w->handle, SW_SHOW);
    }
    return w->handle;
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = Checked(hwnd);
    if (w == nullptr || w == sDesktop.get())
        return FALSE;
    if (w->destroying)
        return TRUE;
    w->destroying = true;
    // Owned windows go first.
    std::vector<Window*> tops = sTopLevels;
    for (Window* t : tops)
        if (t->owner == w && WindowFromHandle(t->handle) != nullptr)
            DestroyWindow(t->handle);
    if (w->style & WS_VISIBLE)
        SetWindowPosInternal(w, nullptr, 0, 0, 0, 0,
                             SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | (w->IsChild() ? SWP_NOACTIVATE : 0), false);
    if (WindowFromHandle(hwnd) == nullptr)
        return TRUE;
    if (sActive == w)
        ActivateNextAfterHiding(w);
    DropFocusWithin(w);
    if (sCapture != nullptr && IsDescendantOrSelf(w, sCapture))
        ReleaseCapture();
    SendParentNotify(w, WM_DESTROY);
    SendDestroyMessages(w);
    if (WindowFromHandle(hwnd) != nullptr) {
        DestroyMenuOfWindow(w); // a bar still attached after WM_DESTROY goes with the window
        DestroyTree(w);
    }
    if (w->parent != nullptr)
        RequestHostRepaint(w->parent);
    return TRUE;
}

BOOL IsWindow(HWND hwnd)
{
    return WindowFromHandle(hwnd) != nullptr ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// The default procedure

LRESULT DefWindowProcA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = WindowFromHandle(hwnd);
    if (w == nullptr)
        return 0;
    switch (message) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        auto* r = reinterpret_cast<RECT*>(lParam); // rgrc[0] of NCCALCSIZE_PARAMS is first either way
        if (r != nullptr) {
            RECT in = InsetsFor(w->style, w->exStyle, !w->IsChild() && w->id != 0);
            r->left += in.left;
            r->top += in.top;
            r->right = std::max(r->left, r->right - in.right);
            r->bottom = std::max(r->top, r->bottom - in.bottom);
        }
        return 0;
    }
    case WM_SETTEXT:
        w->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        SyncHostTitle(w);
        return TRUE;
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (out == nullptr || wParam == 0)
            return 0;
        size_t n = std::min(w->text.size(), size_t(wParam - 1));
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessageA(hwnd, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(hwnd, SW_MINIMIZE);
            break;
        case SC_MAXIMIZE:
            ShowWindow(hwnd, SW_MAXIMIZE);
            break;
        case SC_RESTORE:
            ShowWindow(hwnd, SW_RESTORE);
            break;
        default:
            break;
        }
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH brush = w->cls->background;
        if (brush == nullptr || wParam == 0)
            return 0;
        RECT r{0, 0, w->ClientWidth(), w->ClientHeight()};
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCHITTEST: {
        POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        RECT screenRect = w->rect;
        POINT origin = ClientOriginOnScreen(w);
        screenRect = RECT{origin.x - w->insets.left, origin.y - w->insets.top, origin.x + w->ClientWidth() + w->insets.right,
                          origin.y + w->ClientHeight() + w->insets.bottom};
        if (p.x < screenRect.left || p.x >= screenRect.right || p.y < screenRect.top || p.y >= screenRect.bottom)
            return HTNOWHERE;
        if (p.x >= origin.x && p.x < origin.x + w->ClientWidth() && p.y >= origin.y && p.y < origin.y + w->ClientHeight())
            return HTCLIENT;
        if (int strip = MenuStripHeight(w); strip > 0 && p.y < origin.y && p.y >= origin.y - strip)
            return HTMENU;
        if (!w->IsChild() && (w->style & WS_CAPTION) == WS_CAPTION && p.y < origin.y && p.y >= screenRect.top + w->insets.left)
            return HTCAPTION;
        if ((w->style & WS_THICKFRAME) && p.x >= screenRect.right - 8 && p.y >= screenRect.bottom - 8)
            return HTBOTTOMRIGHT;
        return HTBORDER;
    }
    case WM_SETCURSOR: {
        if (w->IsChild() && w->parent != nullptr && Send(w->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        LRESULT hit = short(LOWORD(uintptr_t(lParam)));
        if (hit == HTCLIENT) {
            if (w->cursor != nullptr)
                SetCursor(w->cursor);
            return w->cursor != nullptr ? TRUE : FALSE;
        }
        if (hit == HTBOTTOMRIGHT || hit == HTTOPLEFT) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZENWSE));
            return TRUE;
        }
        if (hit == HTLEFT || hit == HTRIGHT) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        if (hit == HTTOP || hit == HTBOTTOM) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
            return TRUE;
        }
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return FALSE;
    }
    case WM_MOUSEACTIVATE:
        if (w->IsChild() && w->parent != nullptr) {
            LRESULT r = Send(w->parent, WM_MOUSEACTIVATE, wParam, lParam);
            if (r != 0)
                return r;
        }
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0 && !(sFocus != nullptr && IsDescendantOrSelf(w, sFocus)))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return TRUE;
    case WM_NCPAINT:
        DrawChildFrame(w);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp != nullptr && (wp->flags & SWP_NOSIZE) == 0)
            ClampToTrackSize(w, wp->cx, wp->cy);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (wp == nullptr)
            return 0;
        if ((wp->flags & SWP_NOMOVE) == 0) {
            POINT origin{w->rect.left + w->insets.left, w->rect.top + w->insets.top};
            Send(w, WM_MOVE, 0, MAKELPARAM(WORD(origin.x), WORD(origin.y)));
        }
        if ((wp->flags & SWP_NOSIZE) == 0) {
            WPARAM kind = w->minimized ? SIZE_MINIMIZED : w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
            Send(w, WM_SIZE, kind, MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        if (w->IsChild() && w->parent != nullptr)
            return Send(w->parent, message, wParam, lParam);
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: {
        bool handled = false;
        return MenuBarDefaultHandling(hwnd, message, wParam, lParam, handled);
    }
    case WM_SYSKEYDOWN:
        if (wParam == WPARAM(VK_F4) && (lParam & (1 << 29)) && !w->IsChild())
            SendMessageA(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_SETFONT:
        w->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    default:
        return 0;
    }
}

namespace {
WNDPROC ProcForToken(uintptr_t value);
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (proc == nullptr)
        return 0;
    if (WNDPROC real = ProcForToken(reinterpret_cast<uintptr_t>(proc)))
        proc = real; // a token from GetWindowLongA
    CallDepthGuard depth;
    return proc(hwnd, message, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!IsMainThread())
        return SendFromOtherThread(hwnd, message, wParam, lParam);
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return 0;
    return Send(w, message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Window words

LONG_PTR GetWindowLongPtrA(HWND hwnd, int index)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return 0;
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(w->IsChild() ? (w->parent ? w->parent->handle : nullptr) : (w->owner ? w->owner->handle : nullptr));
    case GWL_ID:
        return LONG_PTR(w->id);
    case GWL_STYLE:
        return LONG_PTR(LONG(w->style));
    case GWL_EXSTYLE:
        return LONG_PTR(LONG(w->exStyle));
    case GWL_USERDATA:
        return w->userData;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return 0;
    LONG_PTR old = GetWindowLongPtrA(hwnd, index);
    switch (index) {
    case GWL_WNDPROC:
        if (value == 0) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        if (WNDPROC real = ProcForToken(uintptr_t(value)))
            w->proc = real;
        else
            w->proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_ID:
        w->id = UINT_PTR(value);
        break;
    case GWL_STYLE: {
        // WS_VISIBLE and WS_CHILD are not changed through the style word.
        DWORD keep = WS_VISIBLE | WS_CHILD;
        DWORD next = (DWORD(value) & ~keep) | (w->style & keep);
        struct {
            DWORD oldStyle, newStyle;
        } ss{w->style, next};
        Send(w, WM_STYLECHANGING, WPARAM(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
        w->style = (ss.newStyle & ~keep) | (w->style & keep);
        Send(w, WM_STYLECHANGED, WPARAM(GWL_STYLE), reinterpret_cast<LPARAM>(&ss));
        break;
    }
    case GWL_EXSTYLE:
        w->exStyle = DWORD(value);
        break;
    case GWL_USERDATA:
        w->userData = value;
        break;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return old;
}

namespace {
// Window procedures do not fit the 32-bit words of GetWindowLongA on this 64-bit host: that form
// answers a token for the procedure instead, which SetWindowLongA and CallWindowProcA accept.
std::vector<WNDPROC> sProcTokens;
constexpr uint32_t kProcTokenBase = 0xFFFF0000u;

LONG TokenForProc(WNDPROC proc)
{
    if (proc == nullptr)
        return 0;
    auto it = std::find(sProcTokens.begin(), sProcTokens.end(), proc);
    if (it == sProcTokens.end()) {
        if (sProcTokens.size() >= 0xFFFF)
            return 0;
        sProcTokens.push_back(proc);
        it = sProcTokens.end() - 1;
    }
    return LONG(kProcTokenBase | uint32_t(it - sProcTokens.begin()));
}

WNDPROC ProcForToken(uintptr_t value)
{
    if ((value & ~uintptr_t(0xFFFF)) != uintptr_t(kProcTokenBase) && (value & ~uintptr_t(0xFFFF)) != uintptr_t(intptr_t(LONG(kProcTokenBase))))
        return nullptr;
    size_t index = value & 0xFFFF;
    return index < sProcTokens.size() ? sProcTokens[index] : nullptr;
}
} // namespace

LONG GetWindowLongA(HWND hwnd, int index)
{
    if (index == GWL_WNDPROC) {
        Window* w = Checked(hwnd);
        return w == nullptr ? 0 : TokenForProc(w->proc);
    }
    return LONG(GetWindowLongPtrA(hwnd, index));
}

// The 32-bit form. A window procedure must be a token from GetWindowLongA (anything else would
// be a pointer cut to 32 bits and is refused); user data that holds a pointer needs the Ptr form.
LONG SetWindowLongA(HWND hwnd, int index, LONG value)
{
    if (index == GWL_WNDPROC) {
        Window* w = Checked(hwnd);
        if (w == nullptr)
            return 0;
        WNDPROC proc = ProcForToken(uintptr_t(intptr_t(value)));
        if (proc == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        LONG old = TokenForProc(w->proc);
        w->proc = proc;
        return old;
    }
    return LONG(SetWindowLongPtrA(hwnd, index, LONG_PTR(value)));
}

// ---------------------------------------------------------------------------------------------
// Geometry

BOOL ShowWindow(HWND hwnd, int command)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    switch (command) {
    case SW_HIDE:
        if (!wasVisible)
            return FALSE;
        Send(w, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPosInternal(w, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, false);
        return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
        if (!wasVisible)
            Send(w, WM_SHOWWINDOW, TRUE, 0);
        w->style |= WS_VISIBLE | WS_MINIMIZE;
        w->style &= ~WS_MAXIMIZE;
        w->minimized = true;
        w->maximized = false;
        if (!w->IsChild())
            ShowHost(w, true);
        Send(w, WM_SIZE, SIZE_MINIMIZED, 0);
        if (sActive == w)
            ActivateNextAfterHiding(w);
        return wasVisible;
    }
    case SW_MAXIMIZE: {
        if (!wasVisible)
            Send(w, WM_SHOWWINDOW, TRUE, 0);
        if (!w->maximized)
            w->normalRect = w->rect;
        w->minimized = false;
        w->maximized = true;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        MINMAXINFO mmi{};
        FillMinMax(w, mmi);
        if (!w->IsChild())
            Send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
        SetWindowPosInternal(w, HWND_TOP, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y,
                             SWP_SHOWWINDOW | SWP_FRAMECHANGED, false);
        return wasVisible;
    }
    default: {
        bool activate = !w->IsChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
        bool restoring = (w->minimized || w->maximized) && (command == SW_RESTORE || command == SW_SHOWNORMAL);
        if (wasVisible && !restoring) {
            if (activate && sActive != w)
                Activate(w, WA_ACTIVE);
            return wasVisible;
        }
        if (!wasVisible)
            Send(w, WM_SHOWWINDOW, TRUE, 0);
        bool wasMaximized = w->maximized && !w->minimized;
        if (restoring) {
            w->minimized = false;
            w->maximized = false;
            w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
            if (!wasMaximized)
                Send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(WORD(w->ClientWidth()), WORD(w->ClientHeight())));
        }
        if (restoring && wasMaximized) {
            const RECT& n = w->normalRect;
            SetWindowPosInternal(w, HWND_TOP, n.left, n.top, n.right - n.left, n.bottom - n.top,
                                 SWP_SHOWWINDOW | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER), false);
        } else {
            SetWindowPosInternal(w, HWND_TOP, 0, 0, 0, 0,
                                 SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | (activate ? 0 : SWP_NOACTIVATE | SWP_NOZORDER), false);
        }
        return wasVisible;
    }
    }
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return FALSE;
    if (w->IsChild())
        flags |= SWP_NOACTIVATE;
    return SetWindowPosInternal(w, insertAfter, x, y, width, height, flags, false);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetClientRect(HWND hwnd, RECT* outRect)
{
    Window* w = Checked(hwnd);
    if (w == nullptr || outRect == nullptr)
        return FALSE;
    *outRect = RECT{0, 0, w->ClientWidth(), w->ClientHeight()};
    return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* outRect)
{
    Window* w = Checked(hwnd);
    if (w == nullptr || outRect == nullptr)
        return FALSE;
    POINT origin = ClientOriginOnScreen(w);
    *outRect = RECT{origin.x - w->insets.left, origin.y - w->insets.top, origin.x + w->ClientWidth() + w->insets.right,
                    origin.y + w->ClientHeight() + w->insets.bottom};
    return TRUE;
}

BOOL AdjustWindowRectEx(RECT* ioRect, DWORD style, BOOL hasMenu, DWORD exStyle)
{
    if (ioRect == nullptr)
        return FALSE;
    if ((style & (WS_CHILD | WS_POPUP)) == 0)
        style |= WS_CAPTION;
    RECT in = InsetsFor(style, exStyle, hasMenu != FALSE);
    ioRect->left -= in.left;
    ioRect->top -= in.top;
    ioRect->right += in.right;
    ioRect->bottom += in.bottom;
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, POINT* ioPoint)
{
    Window* w = Checked(hwnd);
    if (w == nullptr || ioPoint == nullptr)
        return FALSE;
    POINT o = ClientOriginOnScreen(w);
    ioPoint->x += o.x;
    ioPoint->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, POINT* ioPoint)
{
    Window* w = Checked(hwnd);
    if (w == nullptr || ioPoint == nullptr)
        return FALSE;
    POINT o = ClientOriginOnScreen(w);
    ioPoint->x -= o.x;
    ioPoint->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* ioPoints, UINT count)
{
    POINT a{0, 0}, b{0, 0};
    if (from != nullptr && from != GetDesktopWindow() && !ClientToScreen(from, &a))
        return 0;
    if (to != nullptr && to != GetDesktopWindow() && !ClientToScreen(to, &b))
        return 0;
    int dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; ioPoints != nullptr && i < count; ++i) {
        ioPoints[i].x += dx;
        ioPoints[i].y += dy;
    }
    return int(MAKELPARAM(WORD(dx), WORD(dy)));
}

HWND WindowFromPoint(POINT screenPoint)
{
    for (Window* t : sTopLevels) {
        if (!IsShownOnScreen(t))
            continue;
        RECT r;
        GetWindowRect(t->handle, &r);
        if (screenPoint.x < r.left || screenPoint.x >= r.right || screenPoint.y < r.top || screenPoint.y >= r.bottom)
            continue;
        POINT o = ClientOriginOnScreen(t);
        POINT local{screenPoint.x - o.x, screenPoint.y - o.y};
        if (local.x < 0 || local.y < 0 || local.x >= t->ClientWidth() || local.y >= t->ClientHeight())
            return t->handle;
        return HitTestTopLevel(t, local, nullptr);
    }
    return nullptr;
}

HWND ChildWindowFromPoint(HWND parentHandle, POINT clientPoint)
{
    Window* p = Checked(parentHandle);
    if (p == nullptr)
        return nullptr;
    if (clientPoint.x < 0 || clientPoint.y < 0 || clientPoint.x >= p->ClientWidth() || clientPoint.y >= p->ClientHeight())
        return nullptr;
    for (Window* c : p->children)
        if (clientPoint.x >= c->rect.left && clientPoint.x < c->rect.right && clientPoint.y >= c->rect.top &&
            clientPoint.y < c->rect.bottom)
            return c->handle;
    return parentHandle;
}

// ---------------------------------------------------------------------------------------------
// State and relations

BOOL IsWindowVisible(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    for (; w != nullptr; w = w->IsChild() ? w->parent : nullptr)
        if ((w->style & WS_VISIBLE) == 0)
            return FALSE;
    return WindowFromHandle(hwnd) != nullptr ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    return (w != nullptr && (w->style & WS_DISABLED) == 0) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return FALSE;
    BOOL wasDisabled = (w->style & WS_DISABLED) ? TRUE : FALSE;
    if (enable && wasDisabled) {
        w->style &= ~WS_DISABLED;
        Send(w, WM_ENABLE, TRUE, 0);
    } else if (!enable && !wasDisabled) {
        Send(w, WM_CANCELMODE, 0, 0);
        if (sCapture == w)
            ReleaseCapture();
        w->style |= WS_DISABLED;
        DropFocusWithin(w);
        Send(w, WM_ENABLE, FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    return (w != nullptr && w->minimized) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    return (w != nullptr && w->maximized) ? TRUE : FALSE;
}

BOOL IsChild(HWND parentHandle, HWND hwnd)
{
    Window* p = WindowFromHandle(parentHandle);
    Window* w = WindowFromHandle(hwnd);
    if (p == nullptr || w == nullptr || p == w)
        return FALSE;
    for (Window* a = w->IsChild() ? w->parent : nullptr; a != nullptr; a = a->IsChild() ? a->parent : nullptr)
        if (a == p)
            return TRUE;
    return FALSE;
}

HWND GetParent(HWND hwnd)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return nullptr;
    if (w->IsChild())
        return w->parent ? w->parent->handle : nullptr;
    return w->owner ? w->owner->handle : nullptr;
}

HWND SetParent(HWND hwnd, HWND newParentHandle)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return nullptr;
    Window* np = newParentHandle ? WindowFromHandle(newParentHandle) : nullptr;
    if (newParentHandle != nullptr && np == nullptr) {
        SetLastError(kErrorInvalidWindowHandle);
        return nullptr;
    }
    if (np != nullptr && IsDescendantOrSelf(w, np)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HWND old = w->IsChild() && w->parent ? w->parent->handle : GetDesktopWindow();
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    if (wasVisible)
        ShowWindow(hwnd, SW_HIDE);
    RemoveFromList(SiblingsOf(w), w);
    if (np != nullptr) {
        if (!w->IsChild())
            DestroyHost(w);
        w->parent = np;
        w->style |= WS_CHILD;
        w->style &= ~WS_POPUP;
        np->children.insert(np->children.begin(), w);
    } else {
        w->parent = nullptr;
        w->style &= ~WS_CHILD;
        sTopLevels.insert(sTopLevels.begin(), w);
    }
    if (wasVisible)
        ShowWindow(hwnd, SW_SHOWNA);
    return old;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return nullptr;
    if (relation == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front()->handle;
    if (relation == GW_OWNER)
        return (!w->IsChild() && w->owner) ? w->owner->handle : nullptr;
    auto& list = SiblingsOf(w);
    auto it = std::find(list.begin(), list.end(), w);
    switch (relation) {
    case GW_HWNDFIRST:
        return list.empty() ? nullptr : list.front()->handle;
    case GW_HWNDLAST:
        return list.empty() ? nullptr : list.back()->handle;
    case GW_HWNDNEXT:
        return (it == list.end() || it + 1 == list.end()) ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV:
        return (it == list.end() || it == list.begin()) ? nullptr : (*(it - 1))->handle;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND parentHandle)
{
    if (parentHandle == nullptr || parentHandle == GetDesktopWindow())
        return sTopLevels.empty() ? nullptr : sTopLevels.front()->handle;
    return GetWindow(parentHandle, GW_CHILD);
}

HWND GetDesktopWindow()
{
    return DesktopWindow()->handle;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* d = Checked(dialog);
    if (d == nullptr)
        return nullptr;
    for (Window* c : d->children)
        if (int(c->id) == id)
            return c->handle;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = Checked(hwnd);
    return (w != nullptr && w->IsChild()) ? int(w->id) : 0;
}

BOOL EnumThreadWindows(DWORD, WNDENUMPROC proc, LPARAM lParam)
{
    if (proc == nullptr)
        return FALSE;
    std::vector<HWND> handles;
    for (Window* t : sTopLevels)
        handles.push_back(t->handle);
    for (HWND h : handles)
        if (WindowFromHandle(h) != nullptr && !proc(h, lParam))
            return FALSE;
    return TRUE;
}

namespace {
bool EnumChildrenOf(Window* p, WNDENUMPROC proc, LPARAM lParam)
{
    std::vector<HWND> handles;
    for (Window* c : p->children)
        handles.push_back(c->handle);
    for (HWND h : handles) {
        Window* c = WindowFromHandle(h);
        if (c == nullptr)
            continue;
        if (!proc(h, lParam))
            return false;
        if (WindowFromHandle(h) != nullptr && !EnumChildrenOf(c, proc, lParam))
            return false;
    }
    return true;
}
} // namespace

BOOL EnumChildWindows(HWND parentHandle, WNDENUMPROC proc, LPARAM lParam)
{
    Window* p = Checked(parentHandle);
    if (p == nullptr || proc == nullptr)
        return FALSE;
    return EnumChildrenOf(p, proc, lParam) ? TRUE : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* outProcessId)
{
    static const DWORD sMainThread = GetCurrentThreadId();
    if (WindowFromHandle(hwnd) == nullptr)
        return 0;
    if (outProcessId != nullptr)
        *outProcessId = GetCurrentProcessId();
    return sMainThread;
}

HWND FindWindowA(LPCSTR className, LPCSTR windowName)
{
    for (Window* t : sTopLevels) {
        if (className != nullptr && !(IS_INTRESOURCE(className) ? t->cls->atom == ATOM(reinterpret_cast<uintptr_t>(className))
                                                                : SameNameIgnoringCase(t->cls->name, className)))
            continue;
        if (windowName != nullptr && t->text != windowName)
            continue;
        return t->handle;
    }
    if (className != nullptr && IS_INTRESOURCE(className))
        return nullptr;
    return FindRemoteWindow(className, windowName);
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return FALSE;
    return Send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND hwnd, LPSTR outText, int capacity)
{
    Window* w = Checked(hwnd);
    if (outText != nullptr && capacity > 0)
        outText[0] = '\0';
    if (w == nullptr || outText == nullptr || capacity <= 0)
        return 0;
    return int(Send(w, WM_GETTEXT, WPARAM(capacity), reinterpret_cast<LPARAM>(outText)));
}

int GetWindowTextLengthA(HWND hwnd)
{
    Window* w = Checked(hwnd);
    return w == nullptr ? 0 : int(Send(w, WM_GETTEXTLENGTH, 0, 0));
}

// ---------------------------------------------------------------------------------------------
// Focus, capture, activation

HWND SetFocus(HWND hwnd)
{
    HWND old = sFocus ? sFocus->handle : nullptr;
    if (hwnd == nullptr) {
        if (sFocus != nullptr) {
            Window* lost = sFocus;
            sFocus = nullptr;
            Send(lost, WM_KILLFOCUS, 0, 0);
        }
        return old;
    }
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return nullptr;
    for (Window* a = w; a != nullptr; a = a->IsChild() ? a->parent : nullptr)
        if (a->style & WS_DISABLED)
            return nullptr;
    if (w == sFocus)
        return old;
    Window* top = TopLevelOf(w);
    if (top != sActive) {
        Activate(top, WA_ACTIVE);
        if (sFocus == w)
            return old;
        if (WindowFromHandle(hwnd) == nullptr)
            return nullptr;
    }
    Window* lost = sFocus;
    sFocus = w;
    if (lost != nullptr)
        Send(lost, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (sFocus == w)
        Send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(lost ? lost->handle : nullptr), 0);
    return old;
}

HWND GetFocus()
{
    return sFocus ? sFocus->handle : nullptr;
}

HWND SetCapture(HWND hwnd)
{
    HWND old = sCapture ? sCapture->handle : nullptr;
    Window* w = WindowFromHandle(hwnd);
    if (w == sCapture)
        return old;
    Window* previous = sCapture;
    sCapture = w;
    if (previous != nullptr)
        Send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    Window* previous = sCapture;
    sCapture = nullptr;
    if (previous != nullptr)
        Send(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    return sCapture ? sCapture->handle : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = sActive ? sActive->handle : nullptr;
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return nullptr;
    Activate(TopLevelOf(w), WA_ACTIVE);
    return old;
}

HWND GetActiveWindow()
{
    return sActive ? sActive->handle : nullptr;
}

BOOL SetForegroundWindow(HWND hwnd)
{
    Window* w = Checked(hwnd);
    if (w == nullptr)
        return FALSE;
    Activate(TopLevelOf(w), WA_ACTIVE);
    return TRUE;
}

HWND GetForegroundWindow()
{
    return GetActiveWindow();
}

BOOL BringWindowToTop(HWND hwnd)
{
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}
