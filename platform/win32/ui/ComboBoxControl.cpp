// The "comboBox" class: a selection field (CBS_DROPDOWNLIST) or an edit field (CBS_DROPDOWN) with
// a drop button, and a list of strings that opens below the box (above it without room) in a
// popup of the layer's own that is never activated. Owner-drawn boxes (CBS_OWNERDRAWFIXED) ask
// their parent for the heights at creation (WM_MEASUREITEM, the field as item -1) and have it draw
// the field and every visible item (WM_DRAWITEM). The height given at creation bounds the open
// list; the closed box is the field's height. CBN_SELCHANGE comes only from the user's picks,
// CBN_EDITCHANGE only from the user's typing.

#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace win32::controls;

constexpr const char* kListClass = "NcComboList";
constexpr int kEditId = 1001;
constexpr int kBorder = 3;

struct ComboState {
    std::vector<std::string> items;
    int selection = -1;
    int itemHeight = 13;
    int fieldHeight = 13;
    int listHeight = 100;   // the most the open list may take
    HWND edit = nullptr;    // CBS_DROPDOWN
    HWND list = nullptr;    // the popup while open
    int hot = -1;           // the item under the cursor in the open list
    int top = 0;            // the first item the list shows
    bool focused = false;
    bool settingEdit = false; // the box itself changes the edit's text
};

std::map<HWND, ComboState>& States()
{
    static std::map<HWND, ComboState> states;
    return states;
}

DWORD StyleOf(HWND hwnd)
{
    return DWORD(GetWindowLongA(hwnd, GWL_STYLE));
}

bool IsDropDown(HWND hwnd)
{
    return (StyleOf(hwnd) & 0x3) == CBS_DROPDOWN;
}

bool IsOwnerDraw(HWND hwnd)
{
    return (StyleOf(hwnd) & CBS_OWNERDRAWFIXED) != 0;
}

int ClosedHeight(const ComboState& s)
{
    return s.fieldHeight + 2 * kBorder;
}

RECT FieldRect(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return RECT{kBorder, kBorder, client.right - kBorder - GetSystemMetrics(SM_CXVSCROLL), client.bottom - kBorder};
}

RECT ButtonRect(HWND hwnd)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return RECT{client.right - 2 - GetSystemMetrics(SM_CXVSCROLL), 2, client.right - 2, client.bottom - 2};
}

// Asks the parent to draw one item (or the field, item -1) into dc at r.
void OwnerDraw(HWND hwnd, HDC dc, int item, const RECT& r, UINT state)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return;
    DRAWITEMSTRUCT d{};
    d.CtlType = ODT_COMBOBOX;
    d.CtlID = UINT(GetDlgCtrlID(hwnd));
    d.itemID = UINT(item);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = state | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED);
    d.hwndItem = hwnd;
    d.hDC = dc;
    d.rcItem = r;
    SendMessageA(parent, WM_DRAWITEM, WPARAM(d.CtlID), reinterpret_cast<LPARAM>(&d));
}

void DrawItemText(HDC dc, HWND hwnd, const ComboState& s, int item, const RECT& r, bool selected)
{
    FillSys(dc, r, selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    if (item < 0 || item >= int(s.items.size()))
        return;
    HGDIOBJ old = SelectObject(dc, FontOf(hwnd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : (IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)));
    RECT text = r;
    text.left += 2;
    const std::string& t = s.items[size_t(item)];
    DrawTextA(dc, t.data(), int(t.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

void Paint(HWND hwnd, const ComboState& s)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    FillSys(dc, client, IsWindowEnabled(hwnd) ? COLOR_WINDOW : COLOR_BTNFACE);
    SunkenEdge(dc, client);
    if (!IsDropDown(hwnd)) {
        const RECT field = FieldRect(hwnd);
        const bool selected = s.focused && s.list == nullptr;
        if (IsOwnerDraw(hwnd))
            OwnerDraw(hwnd, dc, s.selection, field, ODS_COMBOBOXEDIT | (selected ? ODS_SELECTED | ODS_FOCUS : 0));
        else
            DrawItemText(dc, hwnd, s, s.selection, field, selected);
        if (selected)
            FocusFrame(dc, field);
    }
    const RECT button = ButtonRect(hwnd);
    FillSys(dc, button, COLOR_BTNFACE);
    if (s.list != nullptr)
        FrameRect(dc, &button, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        RaisedEdge(dc, button);
    DrawArrow(dc, button, Arrow::Down, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    EndPaint(hwnd, &ps);
}

void PaintList(HWND list)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(list, &ps);
    if (dc == nullptr)
        return;
    HWND combo = reinterpret_cast<HWND>(GetWindowLongPtrA(list, GWL_USERDATA));
    auto found = States().find(combo);
    RECT client{};
    GetClientRect(list, &client);
    FillSys(dc, client, COLOR_WINDOW);
    if (found != States().end()) {
        const ComboState& s = found->second;
        for (int i = s.top, y = 0; i < int(s.items.size()) && y < client.bottom; ++i, y += s.itemHeight) {
            RECT r{0, y, client.right, y + s.itemHeight};
            const bool selected = i == s.hot;
            if (IsOwnerDraw(combo))
                OwnerDraw(combo, dc, i, r, selected ? ODS_SELECTED : 0);
            else
                DrawItemText(dc, combo, s, i, r, selected);
        }
    }
    EndPaint(list, &ps);
}

void SetEditText(ComboState& s, const std::string& text)
{
    if (s.edit == nullptr)
        return;
    s.settingEdit = true;
    SetWindowTextA(s.edit, text.c_str());
    s.settingEdit = false;
}

void Select(HWND hwnd, ComboState& s, int item)
{
    s.selection = (item >= 0 && item < int(s.items.size())) ? item : -1;
    if (s.edit != nullptr)
        SetEditText(s, s.selection >= 0 ? s.items[size_t(s.selection)] : std::string());
    InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseList(HWND hwnd, ComboState& s)
{
    if (s.list == nullptr)
        return;
    HWND list = s.list;
    s.list = nullptr;
    if (GetCapture() == hwnd)
        ReleaseCapture();
    DestroyWindow(list);
    if (IsWindow(hwnd)) {
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, CBN_CLOSEUP);
    }
}

// The user picked an item (from the list or with the arrows).
void Pick(HWND hwnd, int item)
{
    ComboState& s = States()[hwnd];
    CloseList(hwnd, s);
    if (!IsWindow(hwnd) || item < 0 || item >= int(s.items.size()))
        return;
    Select(hwnd, s, item);
    Notify(hwnd, CBN_SELCHANGE);
}

void OpenList(HWND hwnd, ComboState& s)
{
    if (s.list != nullptr || !IsWindowEnabled(hwnd))
        return;
    if (!Notify(hwnd, CBN_DROPDOWN))
        return;
    RECT box{};
    GetWindowRect(hwnd, &box);
    const int count = std::max(1, int(s.items.size()));
    const int fits = std::max(1, (s.listHeight - ClosedHeight(s)) / std::max(1, s.itemHeight));
    const int shown = std::min(count, fits);
    const int height = shown * s.itemHeight + 2;
    const RECT screen = win32::ScreenRect();
    int y = box.bottom;
    if (y + height > screen.bottom && box.top - height >= screen.top)
        y = box.top - height;
    s.hot = s.selection;
    s.top = std::clamp(s.selection - shown + 1, 0, std::max(0, int(s.items.size()) - shown));
    if (s.selection >= 0 && s.selection < s.top + shown && s.top > s.selection)
        s.top = s.selection;
    s.top = std::max(0, std::min(s.top, s.selection < 0 ? 0 : s.selection));
    HWND list = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kListClass, "", WS_POPUP | WS_BORDER, box.left, y,
                                box.right - box.left, height, nullptr, nullptr, nullptr, nullptr);
    if (list == nullptr)
        return;
    SetWindowLongPtrA(list, GWL_USERDATA, reinterpret_cast<LONG_PTR>(hwnd));
    s.list = list;
    ShowWindow(list, SW_SHOWNOACTIVATE);
    SetCapture(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// The item of the open list under a point of the box's client area, or -1.
int ItemAt(HWND hwnd, const ComboState& s, POINT p)
{
    if (s.list == nullptr)
        return -1;
    MapWindowPoints(hwnd, s.list, &p, 1);
    RECT client{};
    GetClientRect(s.list, &client);
    if (!PtInRect(&client, p))
        return -1;
    const int item = s.top + p.y / std::max(1, s.itemHeight);
    return item < int(s.items.size()) ? item : -1;
}

void Measure(HWND hwnd, ComboState& s)
{
    HDC dc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(hwnd));
    const int text = LineHeight(dc);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    s.itemHeight = text;
    s.fieldHeight = text + 2;
    if (IsOwnerDraw(hwnd)) {
        HWND parent = GetParent(hwnd);
        for (int item : {-1, 0}) {
            MEASUREITEMSTRUCT m{ODT_COMBOBOX, UINT(GetDlgCtrlID(hwnd)), UINT(item), 0, UINT(item < 0 ? s.fieldHeight : s.itemHeight), 0};
            if (parent != nullptr)
                SendMessageA(parent, WM_MEASUREITEM, WPARAM(m.CtlID), reinterpret_cast<LPARAM>(&m));
            (item < 0 ? s.fieldHeight : s.itemHeight) = std::max(1, int(m.itemHeight));
        }
    }
}

void Layout(HWND hwnd, ComboState& s)
{
    if (s.edit == nullptr)
        return;
    const RECT field = FieldRect(hwnd);
    MoveWindow(s.edit, field.left, field.top, field.right - field.left, field.bottom - field.top, TRUE);
}

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        ComboState& s = States()[hwnd];
        s = ComboState{};
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        s.listHeight = cs != nullptr ? cs->cy : 100;
        Measure(hwnd, s);
        if (IsDropDown(hwnd)) {
            const DWORD enabled = (StyleOf(hwnd) & WS_DISABLED) ? WS_DISABLED : 0;
            s.edit = CreateWindowExA(0, WC_EDITA, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | enabled, 0, 0, 10, 10, hwnd,
                                     reinterpret_cast<HMENU>(uintptr_t(kEditId)), nullptr, nullptr);
        }
        RECT r{};
        GetWindowRect(hwnd, &r);
        // The closed box is the field's height; the height asked for is kept for the list.
        SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, ClosedHeight(s), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(hwnd, States()[hwnd]);
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        auto found = States().find(hwnd);
        if (wp != nullptr && (wp->flags & SWP_NOSIZE) == 0 && found != States().end() && found->second.fieldHeight > 0 &&
            wp->cy != ClosedHeight(found->second)) {
            found->second.listHeight = wp->cy;
            wp->cy = ClosedHeight(found->second);
        }
        break;
    }
    case WM_SIZE:
        Layout(hwnd, States()[hwnd]);
        return 0;
    case WM_NCDESTROY: {
        ComboState& s = States()[hwnd];
        if (s.list != nullptr)
            DestroyWindow(s.list);
        States().erase(hwnd);
        break;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, States()[hwnd]);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS | (States()[hwnd].list != nullptr ? DLGC_WANTALLKEYS : 0);
    case WM_SETFONT: {
        ComboState& s = States()[hwnd];
        SetFont(hwnd, reinterpret_cast<HFONT>(wParam));
        if (s.edit != nullptr)
            SendMessageA(s.edit, WM_SETFONT, wParam, lParam);
        if (LOWORD(uintptr_t(lParam)) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    }
    case WM_GETFONT: {
        win32::Window* w = win32::WindowFromHandle(hwnd);
        return w != nullptr ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    case WM_SETTEXT: {
        ComboState& s = States()[hwnd];
        const char* text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        if (s.edit != nullptr) {
            SetEditText(s, text);
            return TRUE;
        }
        for (size_t i = 0; i < s.items.size(); ++i)
            if (s.items[i] == text) {
                Select(hwnd, s, int(i));
                return TRUE;
            }
        return CB_ERR;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
        ComboState& s = States()[hwnd];
        if (s.edit != nullptr)
            return SendMessageA(s.edit, message, wParam, lParam);
        const std::string text = s.selection >= 0 ? s.items[size_t(s.selection)] : std::string();
        if (message == WM_GETTEXTLENGTH)
            return LRESULT(text.size());
        auto* out = reinterpret_cast<char*>(lParam);
        if (out == nullptr || wParam == 0)
            return 0;
        const size_t n = std::min(text.size(), size_t(wParam - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return LRESULT(n);
    }
    case WM_ENABLE: {
        ComboState& s = States()[hwnd];
        if (s.edit != nullptr)
            EnableWindow(s.edit, BOOL(wParam));
        if (!wParam)
            CloseList(hwnd, s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_SETFOCUS: {
        ComboState& s = States()[hwnd];
        s.focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s.edit != nullptr)
            SetFocus(s.edit);
        Notify(hwnd, CBN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS: {
        ComboState& s = States()[hwnd];
        const HWND to = reinterpret_cast<HWND>(wParam);
        if (to != nullptr && to == s.edit)
            return 0;
        s.focused = false;
        CloseList(hwnd, s);
        if (IsWindow(hwnd)) {
            InvalidateRect(hwnd, nullptr, FALSE);
            Notify(hwnd, CBN_KILLFOCUS);
        }
        return 0;
    }
    case WM_COMMAND:
        // From the edit field: the user's typing becomes CBN_EDITCHANGE.
        if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_CHANGE && !States()[hwnd].settingEdit) {
            States()[hwnd].selection = -1;
            Notify(hwnd, CBN_EDITCHANGE);
        } else if (LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_KILLFOCUS) {
            HWND focus = GetFocus();
            if (focus != hwnd) {
                ComboState& s = States()[hwnd];
                s.focused = false;
                CloseList(hwnd, s);
            }
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        ComboState& s = States()[hwnd];
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (s.list != nullptr) {
            RECT client{};
            GetClientRect(hwnd, &client);
            const int item = ItemAt(hwnd, s, p);
            if (item >= 0)
                return 0; // picked at the release
            CloseList(hwnd, s);
            if (!IsWindow(hwnd) || PtInRect(&client, p))
                return 0;
            // A click elsewhere closes the list and goes on to the window under it.
            POINT screen = p;
            ClientToScreen(hwnd, &screen);
            if (HWND under = WindowFromPoint(screen)) {
                POINT local = screen;
                ScreenToClient(under, &local);
                PostMessageA(under, message, wParam, MAKELPARAM(WORD(local.x), WORD(local.y)));
            }
            return 0;
        }
        if (GetFocus() != hwnd && GetFocus() != s.edit)
            SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        const RECT button = ButtonRect(hwnd);
        if (!IsDropDown(hwnd) || PtInRect(&button, p))
            OpenList(hwnd, States()[hwnd]);
        return 0;
    }
    case WM_MOUSEMOVE: {
        ComboState& s = States()[hwnd];
        if (s.list != nullptr) {
            const int item = ItemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (item >= 0 && item != s.hot) {
                s.hot = item;
                InvalidateRect(s.list, nullptr, FALSE);
            }
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        ComboState& s = States()[hwnd];
        if (s.list != nullptr) {
            const int item = ItemAt(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (item >= 0)
                Pick(hwnd, item);
        }
        return 0;
    }
    case WM_CAPTURECHANGED: {
        ComboState& s = States()[hwnd];
        if (s.list != nullptr && reinterpret_cast<HWND>(lParam) != hwnd)
            CloseList(hwnd, s);
        return 0;
    }
    case WM_MOUSEWHEEL: {
        ComboState& s = States()[hwnd];
        if (s.list != nullptr) {
            const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            s.top = std::clamp(s.top - steps, 0, std::max(0, int(s.items.size()) - 1));
            InvalidateRect(s.list, nullptr, FALSE);
        }
        return 0;
    }
    case WM_SYSKEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            ComboState& s = States()[hwnd];
            if (s.list != nullptr)
                CloseList(hwnd, s);
            else
                OpenList(hwnd, s);
            return 0;
        }
        break;
    case WM_KEYDOWN: {
        ComboState& s = States()[hwnd];
        if (wParam == VK_F4) {
            if (s.list != nullptr)
                CloseList(hwnd, s);
            else
                OpenList(hwnd, s);
            return 0;
        }
        if (s.list != nullptr) {
            const int count = int(s.items.size());
            if (wParam == VK_ESCAPE) {
                CloseList(hwnd, s);
            } else if (wParam == VK_RETURN) {
                Pick(hwnd, s.hot);
                if (IsWindow(hwnd))
                    CloseList(hwnd, States()[hwnd]);
            } else if ((wParam == VK_UP || wParam == VK_DOWN) && count > 0) {
                s.hot = std::clamp(s.hot + (wParam == VK_UP ? -1 : 1), 0, count - 1);
                RECT listClient{};
                GetClientRect(s.list, &listClient);
                const int shown = std::max(1, int(listClient.bottom) / std::max(1, s.itemHeight));
                if (s.hot < s.top)
                    s.top = s.hot;
                if (s.hot >= s.top + shown)
                    s.top = s.hot - shown + 1;
                InvalidateRect(s.list, nullptr, FALSE);
            }
            return 0;
        }
        if (!IsDropDown(hwnd) && !s.items.empty()) {
            const int last = int(s.items.size()) - 1;
            int item = s.selection;
            switch (wParam) {
            case VK_UP: case VK_LEFT: item = std::max(0, item - 1); break;
            case VK_DOWN: case VK_RIGHT: item = std::min(last, item + 1); break;
            case VK_HOME: item = 0; break;
            case VK_END: item = last; break;
            default: return 0;
            }
            if (item != s.selection) {
                Select(hwnd, s, item);
                Notify(hwnd, CBN_SELCHANGE);
            }
        }
        return 0;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
        ComboState& s = States()[hwnd];
        const char* text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        size_t at = s.items.size();
        if (message == CB_INSERTSTRING && int(wParam) >= 0) {
            if (size_t(wParam) > s.items.size())
                return CB_ERR;
            at = size_t(wParam);
            if (s.selection >= int(at))
                ++s.selection;
        }
        s.items.insert(s.items.begin() + std::ptrdiff_t(at), text);
        if (s.list != nullptr)
            InvalidateRect(s.list, nullptr, FALSE);
        return LRESULT(at);
    }
    case CB_DELETESTRING: {
        ComboState& s = States()[hwnd];
        if (wParam >= s.items.size())
            return CB_ERR;
        const int at = int(wParam);
        s.items.erase(s.items.begin() + at);
        if (s.selection == at)
            s.selection = -1;
        else if (s.selection > at)
            --s.selection;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (s.list != nullptr)
            InvalidateRect(s.list, nullptr, FALSE);
        return LRESULT(s.items.size());
    }
    case CB_RESETCONTENT: {
        ComboState& s = States()[hwnd];
        s.items.clear();
        s.selection = -1;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case CB_GETCOUNT:
        return LRESULT(States()[hwnd].items.size());
    case CB_GETCURSEL:
        return States()[hwnd].selection;
    case CB_SETCURSEL: {
        ComboState& s = States()[hwnd];
        const int item = int(wParam);
        Select(hwnd, s, item);
        return (item >= 0 && item < int(s.items.size())) ? item : CB_ERR;
    }
    case CB_GETLBTEXT:
    case CB_GETLBTEXTLEN: {
        const ComboState& s = States()[hwnd];
        if (wParam >= s.items.size())
            return CB_ERR;
        const std::string& text = s.items[wParam];
        if (message == CB_GETLBTEXT) {
            // The message carries no size: the caller's buffer holds CB_GETLBTEXTLEN + 1 bytes.
            auto* out = reinterpret_cast<char*>(lParam);
            if (out == nullptr)
                return CB_ERR;
            std::memcpy(out, text.c_str(), text.size() + 1);
        }
        return LRESULT(text.size());
    }
    case CB_SETEDITSEL: {
        ComboState& s = States()[hwnd];
        if (s.edit == nullptr)
            return CB_ERR;
        SendMessageA(s.edit, EM_SETSEL, WPARAM(short(LOWORD(uintptr_t(lParam)))), LPARAM(short(HIWORD(uintptr_t(lParam)))));
        return TRUE;
    }
    case CB_GETEDITSEL: {
        ComboState& s = States()[hwnd];
        return s.edit != nullptr ? SendMessageA(s.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    }
    case CB_LIMITTEXT: {
        ComboState& s = States()[hwnd];
        if (s.edit != nullptr)
            SendMessageA(s.edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    }
    case CB_SHOWDROPDOWN: {
        ComboState& s = States()[hwnd];
        if (wParam)
            OpenList(hwnd, s);
        else
            CloseList(hwnd, s);
        return TRUE;
    }
    case CB_GETDROPPEDSTATE:
        return States()[hwnd].list != nullptr ? TRUE : FALSE;
    case CB_GETITEMHEIGHT: {
        const ComboState& s = States()[hwnd];
        return int(wParam) == -1 ? s.fieldHeight : s.itemHeight;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

LRESULT ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        PaintList(hwnd);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

namespace win32 {

bool RegisterComboBoxClass()
{
    WNDCLASSA list{};
    list.lpfnWndProc = ListProc;
    list.lpszClassName = kListClass;
    list.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&list);
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ComboProc;
    wc.lpszClassName = WC_COMBOBOXA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
}

} // namespace win32
