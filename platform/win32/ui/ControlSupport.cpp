// The standard controls' shared services (ControlSupport.h).

#include "platform/win32/ui/ControlSupport.h"

#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>

namespace win32::controls {

bool Notify(HWND hwnd, WORD code)
{
    HWND parent = GetParent(hwnd);
    if (parent == nullptr)
        return IsWindow(hwnd) != FALSE;
    const int id = GetDlgCtrlID(hwnd);
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(id), code), reinterpret_cast<LPARAM>(hwnd));
    return IsWindow(hwnd) != FALSE;
}

HFONT FontOf(HWND hwnd)
{
    Window* w = WindowFromHandle(hwnd);
    if (w != nullptr && w->font != nullptr)
        return w->font;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void SetFont(HWND hwnd, HFONT font)
{
    if (Window* w = WindowFromHandle(hwnd))
        w->font = font;
}

int LineHeight(HDC dc)
{
    TEXTMETRICA tm{};
    GetTextMetricsA(dc, &tm);
    return tm.tmHeight > 0 ? int(tm.tmHeight) : 13;
}

void FillSys(HDC dc, const RECT& r, int sysColor)
{
    FillRect(dc, &r, GetSysColorBrush(sysColor));
}

void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, old);
    DeleteObject(pen);
}

namespace {
void Bevel(HDC dc, const RECT& r, int inset, int topLeft, int bottomRight)
{
    const int l = r.left + inset, t = r.top + inset, rr = r.right - 1 - inset, b = r.bottom - 1 - inset;
    if (rr <= l || b <= t)
        return;
    Line(dc, l, b, l, t, GetSysColor(topLeft));
    Line(dc, l, t, rr + 1, t, GetSysColor(topLeft));
    Line(dc, rr, t + 1, rr, b + 1, GetSysColor(bottomRight));
    Line(dc, l, b, rr, b, GetSysColor(bottomRight));
}
} // namespace

void RaisedEdge(HDC dc, const RECT& r)
{
    Bevel(dc, r, 0, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW);
    Bevel(dc, r, 1, COLOR_3DLIGHT, COLOR_BTNSHADOW);
}

void SunkenEdge(HDC dc, const RECT& r)
{
    Bevel(dc, r, 0, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    Bevel(dc, r, 1, COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void FocusFrame(HDC dc, const RECT& r)
{
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int x = r.left; x < r.right; x += 2) {
        SetPixel(dc, x, r.top, ink);
        SetPixel(dc, x, r.bottom - 1, ink);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        SetPixel(dc, r.left, y, ink);
        SetPixel(dc, r.right - 1, y, ink);
    }
}

void DrawArrow(HDC dc, const RECT& r, Arrow direction, COLORREF colour)
{
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 4);
    for (int i = 0; i < size; ++i) {
        switch (direction) {
        case Arrow::Down:
            Line(dc, cx - size + 1 + i, cy - size / 2 + i, cx + size - i, cy - size / 2 + i, colour);
            break;
        case Arrow::Up:
            Line(dc, cx - size + 1 + i, cy + size / 2 - i, cx + size - i, cy + size / 2 - i, colour);
            break;
        case Arrow::Right:
            Line(dc, cx - size / 2 + i, cy - size + 1 + i, cx - size / 2 + i, cy + size - i, colour);
            break;
        case Arrow::Left:
            Line(dc, cx + size / 2 - i, cy - size + 1 + i, cx + size / 2 - i, cy + size - i, colour);
            break;
        }
    }
}

int TextWidth(HDC dc, const std::string& text)
{
    SIZE size{};
    if (!text.empty())
        GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    return int(size.cx);
}

} // namespace win32::controls
