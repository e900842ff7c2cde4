// The "button" class: push buttons (the default one with a dark frame), check boxes and radio
// buttons whose mark changes only through BM_SETCHECK (the automatic styles toggle themselves),
// and group boxes, an etched frame with its title that lets clicks through to what lies under it.
// A press captures the mouse and shows the button pushed while the cursor is inside; the release
// inside sends BN_CLICKED, as Space does on a focused button.

#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"

#include <map>

namespace {

using namespace win32::controls;

struct ButtonState {
    int check = 0;
    bool pushed = false;
    bool focused = false;
    bool tracking = false;
    bool spaceDown = false;
};

std::map<HWND, ButtonState>& States()
{
    static std::map<HWND, ButtonState> states;
    return states;
}

DWORD TypeOf(HWND hwnd)
{
    return DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & BS_TYPEMASK;
}

bool IsPush(DWORD type)
{
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

std::string TextOf(HWND hwnd)
{
    std::string text(size_t(GetWindowTextLengthA(hwnd)) + 1, '\0');
    text.resize(size_t(GetWindowTextA(hwnd, text.data(), int(text.size()))));
    return text;
}

void Paint(HWND hwnd, const ButtonState& s)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const DWORD type = TypeOf(hwnd);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    HGDIOBJ oldFont = SelectObject(dc, FontOf(hwnd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::string text = TextOf(hwnd);
    const int lineHeight = LineHeight(dc);
    if (type == BS_GROUPBOX) {
        // Etched frame from the middle of the title line; the title sits on a gap at the left.
        RECT frame = client;
        frame.top += lineHeight / 2;
        const int r = frame.right - 1, b = frame.bottom - 1;
        const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
        Line(dc, frame.left, frame.top, r, frame.top, shadow);
        Line(dc, frame.left, frame.top, frame.left, b, shadow);
        Line(dc, frame.left, b - 1, r, b - 1, shadow);
        Line(dc, r - 1, frame.top, r - 1, b, shadow);
        Line(dc, frame.left + 1, frame.top + 1, r - 1, frame.top + 1, light);
        Line(dc, frame.left + 1, frame.top + 1, frame.left + 1, b - 1, light);
        Line(dc, frame.left, b, r + 1, b, light);
        Line(dc, r, frame.top, r, b, light);
        if (!text.empty()) {
            RECT gap{client.left + 6, client.top, client.left + 10 + TextWidth(dc, text), client.top + lineHeight};
            FillSys(dc, gap, COLOR_BTNFACE);
            TextOutA(dc, gap.left + 2, gap.top, text.data(), int(text.size()));
        }
    } else if (IsPush(type)) {
        FillSys(dc, client, COLOR_BTNFACE);
        RECT edge = client;
        if (type == BS_DEFPUSHBUTTON) {
            FrameRect(dc, &edge, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InsetRect(&edge, 1, 1);
        }
        if (s.pushed) {
            FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
        } else {
            RaisedEdge(dc, edge);
        }
        RECT label = client;
        if (s.pushed)
            OffsetRect(&label, 1, 1);
        DrawTextA(dc, text.data(), int(text.size()), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (s.focused) {
            RECT focus = client;
            InsetRect(&focus, 4, 4);
            FocusFrame(dc, focus);
        }
    } else {
        // Check boxes and radio buttons: a 13-pixel mark at the left, the title beside it.
        FillSys(dc, client, COLOR_BTNFACE);
        const int size = 13;
        const int top = client.top + (client.bottom - client.top - size) / 2;
        RECT box{client.left, top, client.left + size, top + size};
        const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
        const int face = (enabled && !s.pushed) ? COLOR_WINDOW : COLOR_BTNFACE;
        if (radio) {
            HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(face));
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
            HGDIOBJ oldPen = SelectObject(dc, pen);
            Ellipse(dc, box.left, box.top, box.right - 1, box.bottom - 1);
            if (s.check == 1) {
                SelectObject(dc, GetStockObject(BLACK_BRUSH));
                Ellipse(dc, box.left + 4, box.top + 4, box.right - 5, box.bottom - 5);
            }
            SelectObject(dc, oldPen);
            SelectObject(dc, oldBrush);
            DeleteObject(pen);
        } else {
            FillSys(dc, box, face);
            SunkenEdge(dc, box);
            const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            if (s.check == 1) {
                // A tick: down from the left, then up to the right, three pixels thick.
                for (int i = 0; i < 3; ++i) {
                    Line(dc, box.left + 3, box.top + 5 + i, box.left + 5, box.top + 7 + i, ink);
                    Line(dc, box.left + 5, box.top + 7 + i, box.left + 10, box.top + 2 + i, ink);
                }
            } else if (s.check == 2) {
                RECT inner = box;
                InsetRect(&inner, 3, 3);
                FillSys(dc, inner, COLOR_BTNSHADOW);
            }
        }
        RECT label{box.right + 4, client.top, client.right, client.bottom};
        DrawTextA(dc, text.data(), int(text.size()), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (s.focused && !text.empty()) {
            RECT focus{label.left - 1, label.top + (label.bottom - label.top - lineHeight) / 2 - 1,
                       label.left + TextWidth(dc, text) + 2, 0};
            focus.bottom = focus.top + lineHeight + 2;
            FocusFrame(dc, focus);
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

// The release of a press or of Space: the automatic styles change their own mark first.
void Click(HWND hwnd)
{
    const DWORD type = TypeOf(hwnd);
    ButtonState& s = States()[hwnd];
    if (type == BS_AUTOCHECKBOX)
        s.check = s.check == 1 ? 0 : 1;
    else if (type == BS_AUTORADIOBUTTON)
        s.check = 1;
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, BN_CLICKED);
}

void SetPushed(HWND hwnd, bool pushed)
{
    ButtonState& s = States()[hwnd];
    if (s.pushed != pushed) {
        s.pushed = pushed;
        InvalidateRect(hwnd, nullptr, FALSE);
    }
}

bool Inside(HWND hwnd, LPARAM lParam)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    return PtInRect(&client, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) != FALSE;
}

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const DWORD type = TypeOf(hwnd);
    switch (message) {
    case WM_CREATE:
        States()[hwnd] = ButtonState{};
        return 0;
    case WM_NCDESTROY:
        States().erase(hwnd);
        break;
    case WM_NCHITTEST:
        if (type == BS_GROUPBOX)
            return HTTRANSPARENT;
        break;
    case WM_GETDLGCODE:
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        return DLGC_BUTTON;
    case WM_ERASEBKGND:
        return 1; // painted whole (the group box leaves what lies under it)
    case WM_PAINT:
        Paint(hwnd, States()[hwnd]);
        return 0;
    case WM_SETFONT:
        SetFont(hwnd, reinterpret_cast<HFONT>(wParam));
        if (LOWORD(uintptr_t(lParam)) != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: {
        win32::Window* w = win32::WindowFromHandle(hwnd);
        return w != nullptr ? reinterpret_cast<LRESULT>(w->font) : 0;
    }
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, message, wParam, lParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
    case WM_STYLECHANGED:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_GETCHECK:
        return IsPush(type) || type == BS_GROUPBOX ? 0 : States()[hwnd].check;
    case BM_SETCHECK:
        if (!IsPush(type) && type != BS_GROUPBOX) {
            const int check = wParam == BST_CHECKED ? 1 : wParam == BST_INDETERMINATE ? 2 : 0;
            if (States()[hwnd].check != check) {
                States()[hwnd].check = check;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    case BM_GETSTATE: {
        const ButtonState& s = States()[hwnd];
        return LRESULT(s.check) | (s.pushed ? BST_PUSHED : 0) | (s.focused ? BST_FOCUS : 0);
    }
    case BM_SETSTATE:
        SetPushed(hwnd, wParam != 0);
        return 0;
    case BM_SETSTYLE:
        SetWindowLongA(hwnd, GWL_STYLE, LONG((DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & ~0xFFFFu) | (DWORD(wParam) & 0xFFFF)));
        if (lParam != 0)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd) && type != BS_GROUPBOX)
            Click(hwnd);
        return 0;
    case WM_SETFOCUS:
        States()[hwnd].focused = true;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_KILLFOCUS: {
        ButtonState& s = States()[hwnd];
        s.focused = false;
        s.spaceDown = false;
        if (!s.tracking)
            s.pushed = false;
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (type == BS_GROUPBOX)
            return 0;
        if (GetWindowLongA(hwnd, GWL_STYLE) & WS_TABSTOP)
            SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        SetCapture(hwnd);
        States()[hwnd].tracking = true;
        SetPushed(hwnd, true);
        return 0;
    case WM_MOUSEMOVE:
        if (States()[hwnd].tracking)
            SetPushed(hwnd, Inside(hwnd, lParam));
        return 0;
    case WM_LBUTTONUP: {
        ButtonState& s = States()[hwnd];
        if (!s.tracking)
            return 0;
        const bool inside = Inside(hwnd, lParam);
        s.tracking = false;
        s.pushed = false;
        ReleaseCapture();
        if (!IsWindow(hwnd))
            return 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (inside)
            Click(hwnd);
        return 0;
    }
    case WM_CAPTURECHANGED: {
        ButtonState& s = States()[hwnd];
        if (s.tracking) {
            s.tracking = false;
            SetPushed(hwnd, false);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && type != BS_GROUPBOX) {
            States()[hwnd].spaceDown = true;
            SetPushed(hwnd, true);
            return 0;
        }
        break;
    case WM_KEYUP:
        if (wParam == VK_SPACE && States()[hwnd].spaceDown) {
            States()[hwnd].spaceDown = false;
            SetPushed(hwnd, false);
            Click(hwnd);
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

namespace win32 {

bool RegisterButtonClass()
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ButtonProc;
    wc.lpszClassName = WC_BUTTONA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
}

} // namespace win32
