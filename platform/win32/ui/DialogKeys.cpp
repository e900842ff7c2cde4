// IsDialogMessageA: the keyboard of a dialog. Tab and Shift+Tab move the focus to the next or
// previous visible, enabled WS_TABSTOP control in creation order (wrapping; an edit control gets
// its whole text selected), the arrows move within the control's WS_GROUP group (clicking a radio
// button), Escape sends IDCANCEL and Return the focused push button's BN_CLICKED or IDOK, unless
// the control's WM_GETDLGCODE asks for the key. Everything else of the dialog is translated and
// dispatched. A message that a window procedure marked consumed (WM_NULL) is done with.

#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <vector>

namespace {

using win32::Window;

bool Usable(const Window* w)
{
    return (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && IsWindowVisible(w->handle);
}

// The tab stops under a window in creation order; windows that are not tab stops themselves
// (views holding controls) are searched for theirs.
void CollectTabStops(const Window* w, std::vector<HWND>& out)
{
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        const Window* c = *it;
        if (c->style & WS_TABSTOP) {
            out.push_back(c->handle);
        } else if ((c->style & WS_VISIBLE) && !c->children.empty()) {
            CollectTabStops(c, out);
        }
    }
}

// The tab stop that holds a window (a combo box holds its edit field), or null.
HWND StopHolding(const std::vector<HWND>& stops, HWND hwnd)
{
    for (HWND h = hwnd; h != nullptr; h = (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (std::find(stops.begin(), stops.end(), h) != stops.end())
            return h;
    return nullptr;
}

HWND NextTabStop(HWND dialog, HWND from, bool backwards)
{
    const Window* d = win32::WindowFromHandle(dialog);
    if (d == nullptr)
        return nullptr;
    std::vector<HWND> stops;
    CollectTabStops(d, stops);
    if (stops.empty())
        return nullptr;
    const HWND current = StopHolding(stops, from);
    const int n = int(stops.size());
    int at = current != nullptr ? int(std::find(stops.begin(), stops.end(), current) - stops.begin()) : (backwards ? 0 : -1);
    for (int step = 0; step < n; ++step) {
        at = (at + (backwards ? -1 : 1) + n) % n;
        const Window* w = win32::WindowFromHandle(stops[size_t(at)]);
        if (w != nullptr && Usable(w))
            return w->handle;
    }
    return nullptr;
}

// The next control of the group (siblings from the WS_GROUP at or before it up to the next one).
HWND NextInGroup(HWND from, bool backwards)
{
    const Window* w = win32::WindowFromHandle(from);
    if (w == nullptr || w->parent == nullptr)
        return nullptr;
    std::vector<const Window*> order(w->parent->children.rbegin(), w->parent->children.rend());
    const int at = int(std::find(order.begin(), order.end(), w) - order.begin());
    int first = at;
    while (first > 0 && !(order[size_t(first)]->style & WS_GROUP))
        --first;
    int last = at + 1;
    while (last < int(order.size()) && !(order[size_t(last)]->style & WS_GROUP))
        ++last;
    const int n = last - first;
    for (int step = 1; step < n; ++step) {
        const int i = first + ((at - first) + (backwards ? -step : step) + n * step) % n;
        if (Usable(order[size_t(i)]))
            return order[size_t(i)]->handle;
    }
    return nullptr;
}

void SelectAllIfEdit(HWND hwnd)
{
    if (SendMessageA(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageA(hwnd, EM_SETSEL, 0, -1);
}

} // namespace

BOOL IsDialogMessageA(HWND dialog, MSG* msg)
{
    if (msg == nullptr)
        return FALSE;
    if (msg->message == WM_NULL)
        return TRUE; // consumed by the window procedure that saw it first
    if (!IsWindow(dialog) || msg->hwnd == nullptr || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message == WM_KEYDOWN) {
        const int vk = int(msg->wParam);
        const LRESULT code = SendMessageA(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
        if (!IsWindow(dialog) || msg->message == WM_NULL)
            return TRUE;
        const bool all = (code & DLGC_WANTALLKEYS) != 0;
        const HWND focus = GetFocus();
        switch (vk) {
        case VK_TAB:
            if (!all && !(code & DLGC_WANTTAB)) {
                const bool backwards = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
                if (HWND next = NextTabStop(dialog, focus != nullptr ? focus : msg->hwnd, backwards)) {
                    SetFocus(next);
                    if (IsWindow(next))
                        SelectAllIfEdit(GetFocus() != nullptr ? GetFocus() : next);
                }
                return TRUE;
            }
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (!all && !(code & DLGC_WANTARROWS)) {
                if (focus != nullptr && IsChild(dialog, focus)) {
                    if (HWND next = NextInGroup(focus, vk == VK_LEFT || vk == VK_UP)) {
                        SetFocus(next);
                        if (IsWindow(next) && (SendMessageA(next, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
                            SendMessageA(next, BM_CLICK, 0, 0);
                    }
                }
                return TRUE;
            }
            break;
        case VK_ESCAPE:
            if (!all) {
                SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
                return TRUE;
            }
            break;
        case VK_RETURN:
            if (!all) {
                if (focus != nullptr && IsChild(dialog, focus) &&
                    (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && msg->hwnd == focus) {
                    if (HWND parent = GetParent(focus))
                        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(GetDlgCtrlID(focus)), BN_CLICKED),
                                     reinterpret_cast<LPARAM>(focus));
                } else {
                    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
                }
                return TRUE;
            }
            break;
        default:
            break;
        }
    }
    TranslateMessage(msg);
    DispatchMessageA(msg);
    return TRUE;
}
