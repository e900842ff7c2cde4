// The "scrollbar" class (SBS_HORZ, SBS_VERT): two arrows, a track and a thumb sized by the page.
// Pressing an arrow or the track sends WM_HSCROLL/WM_VSCROLL to the parent with SB_LINE* or
// SB_PAGE*, again and again while held; dragging the thumb sends SB_THUMBTRACK for each new
// position and SB_THUMBPOSITION at the release; every action ends with SB_ENDSCROLL. The bar does
// not move itself: the parent sets the position. The position stays within
// [min, max - max(page - 1, 0)].

#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <map>

namespace {

using namespace win32::controls;

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

enum class Part { None, ArrowUp, PageUp, Thumb, PageDown, ArrowDown };

struct BarState {
    int minPos = 0;
    int maxPos = 100;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    Part pressed = Part::None;
    bool dragging = false;
    int grabOffset = 0; // where in the thumb the drag started
};

std::map<HWND, BarState>& States()
{
    static std::map<HWND, BarState> states;
    return states;
}

bool IsVertical(HWND hwnd)
{
    return (DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & SBS_VERT) != 0;
}

int TopPosition(const BarState& s)
{
    const long long top = (long long)s.maxPos - std::max<long long>((long long)s.page - 1, 0);
    return int(std::max<long long>(s.minPos, top));
}

struct Geometry {
    int length = 0;   // along the bar
    int breadth = 0;  // across it
    int arrow = 0;    // each arrow's length
    int thumbStart = 0;
    int thumbLength = 0;
    bool thumb = false;
};

Geometry Measure(HWND hwnd, const BarState& s, int pos)
{
    RECT client{};
    GetClientRect(hwnd, &client);
    Geometry g;
    const bool vertical = IsVertical(hwnd);
    g.length = vertical ? client.bottom : client.right;
    g.breadth = vertical ? client.right : client.bottom;
    g.arrow = std::min(g.breadth, g.length / 2);
    const int track = g.length - 2 * g.arrow;
    const long long range = (long long)s.maxPos - s.minPos + 1;
    const int top = TopPosition(s);
    g.thumb = IsWindowEnabled(hwnd) && top > s.minPos && track >= 8;
    if (!g.thumb)
        return g;
    g.thumbLength = s.page == 0 ? std::min(g.breadth, track)
                                : int(std::clamp<long long>((long long)track * s.page / std::max<long long>(range, 1), 8, track));
    const long long span = (long long)top - s.minPos;
    g.thumbStart = g.arrow + int((long long)(track - g.thumbLength) * (std::clamp(pos, s.minPos, top) - (long long)s.minPos) / span);
    return g;
}

Part HitPart(HWND hwnd, const BarState& s, POINT p)
{
    const Geometry g = Measure(hwnd, s, s.pos);
    const int along = IsVertical(hwnd) ? p.y : p.x;
    if (along < g.arrow)
        return Part::ArrowUp;
    if (along >= g.length - g.arrow)
        return Part::ArrowDown;
    if (!g.thumb)
        return Part::None;
    if (along < g.thumbStart)
        return Part::PageUp;
    if (along >= g.thumbStart + g.thumbLength)
        return Part::PageDown;
    return Part::Thumb;
}

// A scroll request to the parent; false when the bar died meanwhile.
bool Request(HWND hwnd, WORD code, int position = 0)
{
    HWND parent = GetParent(hwnd);
    if (parent != nullptr)
        SendMessageA(parent, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, WORD(position)),
                     reinterpret_cast<LPARAM>(hwnd));
    return IsWindow(hwnd) != FALSE;
}

WORD CodeFor(Part part)
{
    switch (part) {
    case Part::ArrowUp: return SB_LINEUP;
    case Part::ArrowDown: return SB_LINEDOWN;
    case Part::PageUp: return SB_PAGEUP;
    case Part::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

void Paint(HWND hwnd, const BarState& s)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr)
        return;
    const bool vertical = IsVertical(hwnd);
    const Geometry g = Measure(hwnd, s, s.dragging ? s.trackPos : s.pos);
    auto span = [&](int from, int to) {
        return vertical ? RECT{0, from, g.breadth, to} : RECT{from, 0, to, g.breadth};
    };
    // The track: a light checker of face and highlight.
    RECT track = span(g.arrow, g.length - g.arrow);
    FillSys(dc, track, COLOR_3DLIGHT);
    const bool enabled = IsWindowEnabled(hwnd) && TopPosition(s) > s.minPos;
    const COLORREF ink = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (Part part : {Part::ArrowUp, Part::ArrowDown}) {
        RECT r = part == Part::ArrowUp ? span(0, g.arrow) : span(g.length - g.arrow, g.length);
        FillSys(dc, r, COLOR_BTNFACE);
        if (s.pressed == part)
            FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        else
            RaisedEdge(dc, r);
        Arrow a = part == Part::ArrowUp ? (vertical ? Arrow::Up : Arrow::Left) : (vertical ? Arrow::Down : Arrow::Right);
        DrawArrow(dc, r, a, ink);
    }
    if (s.pressed == Part::PageUp && g.thumb)
        FillSys(dc, span(g.arrow, g.thumbStart), COLOR_3DDKSHADOW);
    if (s.pressed == Part::PageDown && g.thumb)
        FillSys(dc, span(g.thumbStart + g.thumbLength, g.length - g.arrow), COLOR_3DDKSHADOW);
    if (g.thumb) {
        RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbLength);
        FillSys(dc, thumb, COLOR_BTNFACE);
        RaisedEdge(dc, thumb);
    }
    EndPaint(hwnd, &ps);
}

// The thumb position for a point along the bar during a drag.
int TrackPositionAt(HWND hwnd, const BarState& s, int along)
{
    const Geometry g = Measure(hwnd, s, s.pos);
    const int track = g.length - 2 * g.arrow - g.thumbLength;
    if (track <= 0)
        return s.pos;
    const int offset = std::clamp(along - s.grabOffset - g.arrow, 0, track);
    const long long span = (long long)TopPosition(s) - s.minPos;
    return int(s.minPos + (span * offset + track / 2) / track);
}

void SetInfo(HWND hwnd, BarState& s, const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        s.minPos = info.nMin;
        s.maxPos = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        s.page = UINT(std::min<long long>(info.nPage, (long long)s.maxPos - s.minPos + 1));
    if (info.fMask & SIF_POS)
        s.pos = info.nPos;
    s.pos = std::clamp(s.pos, s.minPos, TopPosition(s));
    InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        States()[hwnd] = BarState{};
        return 0;
    case WM_NCDESTROY:
        States().erase(hwnd);
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, States()[hwnd]);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        BarState& s = States()[hwnd];
        if (info != nullptr)
            SetInfo(hwnd, s, *info);
        return s.pos;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (info == nullptr)
            return FALSE;
        const BarState& s = States()[hwnd];
        if (info->fMask & SIF_RANGE) {
            info->nMin = s.minPos;
            info->nMax = s.maxPos;
        }
        if (info->fMask & SIF_PAGE)
            info->nPage = s.page;
        if (info->fMask & SIF_POS)
            info->nPos = s.pos;
        if (info->fMask & SIF_TRACKPOS)
            info->nTrackPos = s.dragging ? s.trackPos : s.pos;
        return TRUE;
    }
    case SBM_SETPOS: {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, int(wParam), 0};
        const int old = States()[hwnd].pos;
        SetInfo(hwnd, States()[hwnd], info);
        return old;
    }
    case SBM_GETPOS:
        return States()[hwnd].pos;
    case SBM_SETRANGE: {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, int(wParam), int(lParam), 0, 0, 0};
        SetInfo(hwnd, States()[hwnd], info);
        return States()[hwnd].pos;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        BarState& s = States()[hwnd];
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const Part part = HitPart(hwnd, s, p);
        if (part == Part::None)
            return 0;
        SetCapture(hwnd);
        s.pressed = part;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (part == Part::Thumb) {
            const Geometry g = Measure(hwnd, s, s.pos);
            s.dragging = true;
            s.trackPos = s.pos;
            s.grabOffset = (IsVertical(hwnd) ? p.y : p.x) - g.thumbStart;
            return 0;
        }
        if (Request(hwnd, CodeFor(part)))
            SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            BarState& s = States()[hwnd];
            SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
            POINT cursor{};
            GetCursorPos(&cursor);
            ScreenToClient(hwnd, &cursor);
            // Held on the track, the pages stop once the thumb has come under the cursor.
            if (s.pressed != Part::None && s.pressed != Part::Thumb && HitPart(hwnd, s, cursor) == s.pressed)
                Request(hwnd, CodeFor(s.pressed));
        }
        return 0;
    case WM_MOUSEMOVE: {
        BarState& s = States()[hwnd];
        if (!s.dragging)
            return 0;
        const int along = IsVertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
        const int position = TrackPositionAt(hwnd, s, along);
        if (position != s.trackPos) {
            s.trackPos = position;
            InvalidateRect(hwnd, nullptr, FALSE);
            Request(hwnd, SB_THUMBTRACK, position);
        }
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: {
        BarState& s = States()[hwnd];
        if (s.pressed == Part::None)
            return 0;
        const bool dragged = s.dragging;
        const int position = s.trackPos;
        s.pressed = Part::None;
        s.dragging = false;
        KillTimer(hwnd, kRepeatTimer);
        InvalidateRect(hwnd, nullptr, FALSE);
        if (message == WM_LBUTTONUP && GetCapture() == hwnd)
            ReleaseCapture();
        if (dragged && !Request(hwnd, SB_THUMBPOSITION, position))
            return 0;
        Request(hwnd, SB_ENDSCROLL);
        return 0;
    }
    case WM_KEYDOWN: {
        WORD code = 0xFFFF;
        switch (wParam) {
        case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
        case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
        case VK_PRIOR: code = SB_PAGEUP; break;
        case VK_NEXT: code = SB_PAGEDOWN; break;
        case VK_HOME: code = SB_TOP; break;
        case VK_END: code = SB_BOTTOM; break;
        default: break;
        }
        if (code != 0xFFFF && Request(hwnd, code))
            Request(hwnd, SB_ENDSCROLL);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool IsScrollBarControl(HWND hwnd)
{
    char name[16] = {};
    return GetClassNameA(hwnd, name, int(sizeof name)) > 0 && States().count(hwnd) != 0;
}

} // namespace

namespace win32 {

bool RegisterScrollBarClass()
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ScrollBarProc;
    wc.lpszClassName = WC_SCROLLBARA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
}

} // namespace win32

int SetScrollInfo(HWND hwnd, int bar, const SCROLLINFO* info, BOOL)
{
    if (bar != SB_CTL || info == nullptr || !IsScrollBarControl(hwnd))
        return 0;
    return int(SendMessageA(hwnd, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(info)));
}

BOOL GetScrollInfo(HWND hwnd, int bar, SCROLLINFO* info)
{
    if (bar != SB_CTL || info == nullptr || !IsScrollBarControl(hwnd))
        return FALSE;
    return BOOL(SendMessageA(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)));
}

BOOL SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    return (bar == SB_CTL && IsScrollBarControl(hwnd) && (SetScrollInfo(hwnd, bar, &info, redraw), true)) ? TRUE : FALSE;
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw)
{
    SCROLLINFO old{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, bar, &old))
        return 0;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hwnd, bar, &info, redraw);
    return old.nPos;
}

int GetScrollPos(HWND hwnd, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, bar, &info) ? info.nPos : 0;
}
