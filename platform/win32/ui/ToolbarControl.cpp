// The common toolbar control "ToolbarWindow32" and the image lists it draws from (WinToolbar.h).
// Buttons stand side by side from the left edge; a press captures the mouse and shows the button
// pushed while the cursor stays inside; the release inside sends the parent WM_COMMAND with the
// button's command. The button under the cursor draws from the hot image list.

#include "platform/win32/WinToolbar.h"

#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"

#include <cstring>
#include <map>
#include <new>
#include <vector>

struct ImageListObject {
    int width;
    int height;
    // Every image as 32-bit 0x00RRGGBB rows, one after another.
    std::vector<std::vector<uint32_t>> images;
};

HIMAGELIST ImageList_Create(int cx, int cy, UINT, int initial, int grow)
{
    if (cx < 1 || cy < 1 || cx > 256 || cy > 256 || initial < 0 || grow < 0)
        return nullptr;
    auto* list = new (std::nothrow) ImageListObject{cx, cy, {}};
    if (list != nullptr)
        list->images.reserve(size_t(initial));
    return list;
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    if (list == nullptr)
        return FALSE;
    delete list;
    return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP)
{
    if (list == nullptr || image == nullptr)
        return -1;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    if (GetDIBits(nullptr, image, 0, 0, nullptr, &info, DIB_RGB_COLORS) == 0)
        return -1;
    const int width = info.bmiHeader.biWidth;
    const int height = info.bmiHeader.biHeight < 0 ? -info.bmiHeader.biHeight : info.bmiHeader.biHeight;
    if (height != list->height || width < list->width || width > 65536)
        return -1;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (GetDIBits(nullptr, image, 0, UINT(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        return -1;
    const int first = int(list->images.size());
    for (int left = 0; left + list->width <= width; left += list->width) {
        std::vector<uint32_t> one(size_t(list->width) * size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < list->width; ++x)
                one[size_t(y) * size_t(list->width) + size_t(x)] =
                    pixels[size_t(y) * size_t(width) + size_t(left + x)] & 0x00FFFFFFu;
        list->images.push_back(std::move(one));
    }
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list) { return list != nullptr ? int(list->images.size()) : 0; }

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT)
{
    if (list == nullptr || dc == nullptr || index < 0 || size_t(index) >= list->images.size())
        return FALSE;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = list->width;
    info.bmiHeader.biHeight = -list->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr || bits == nullptr)
        return FALSE;
    std::memcpy(bits, list->images[size_t(index)].data(), list->images[size_t(index)].size() * 4);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    const BOOL drawn = BitBlt(dc, x, y, list->width, list->height, source, 0, 0, SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
    return drawn;
}

namespace {

struct Toolbar {
    std::vector<TBBUTTON> buttons;
    HIMAGELIST images = nullptr; // not owned: the caller keeps the lists for the control's life
    HIMAGELIST hotImages = nullptr;
    HWND tooltips = nullptr;
    int hot = -1;     // the button under the cursor
    int pressed = -1; // the button held down
    bool inside = false;
};

std::map<HWND, Toolbar>& Toolbars()
{
    static std::map<HWND, Toolbar> toolbars;
    return toolbars;
}

RECT ButtonRect(const Toolbar& bar, size_t index)
{
    int left = 0;
    for (size_t i = 0; i < index; ++i)
        left += (bar.buttons[i].fsStyle & TBSTYLE_SEP) ? win32::kToolbarSeparatorWidth : win32::kToolbarButtonWidth;
    const int width = (bar.buttons[index].fsStyle & TBSTYLE_SEP) ? win32::kToolbarSeparatorWidth
                                                                 : win32::kToolbarButtonWidth;
    return RECT{left, 3, left + width, 3 + win32::kToolbarButtonHeight};
}

int ButtonAt(const Toolbar& bar, LPARAM lParam)
{
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
        const RECT r = ButtonRect(bar, i);
        if ((bar.buttons[i].fsStyle & TBSTYLE_SEP) == 0 && PtInRect(&r, p))
            return int(i);
    }
    return -1;
}

int IndexOfCommand(const Toolbar& bar, WPARAM command)
{
    for (size_t i = 0; i < bar.buttons.size(); ++i)
        if ((bar.buttons[i].fsStyle & TBSTYLE_SEP) == 0 && bar.buttons[i].idCommand == int(command))
            return int(i);
    return -1;
}

// Each button is a tool of the tooltip window, its command the id, its text asked for.
void RegisterTool(HWND hwnd, const Toolbar& bar, size_t index)
{
    if (bar.tooltips == nullptr || (bar.buttons[index].fsStyle & TBSTYLE_SEP))
        return;
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_SUBCLASS;
    info.hwnd = hwnd;
    info.uId = UINT_PTR(bar.buttons[index].idCommand);
    info.rect = ButtonRect(bar, index);
    info.lpszText = LPSTR_TEXTCALLBACKA;
    SendMessageA(bar.tooltips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void Shade(HDC dc, const RECT& r, bool sunken)
{
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ old = SelectObject(dc, sunken ? dark : light);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, sunken ? light : dark);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
}

// A disabled button's picture: its pixels turned to a pale grey of their brightness.
void Grey(HDC dc, const RECT& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            const int level = 128 + (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 6;
            SetPixel(dc, x, y, RGB(level, level, level));
        }
}

void Paint(HWND hwnd, const Toolbar& bar)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    // The divider along the top.
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, dark);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, client.right, 0);
    SelectObject(dc, oldPen);
    DeleteObject(dark);
    for (size_t i = 0; i < bar.buttons.size(); ++i) {
        const TBBUTTON& button = bar.buttons[i];
        const RECT r = ButtonRect(bar, i);
        if (button.fsStyle & TBSTYLE_SEP) {
            const int x = (r.left + r.right) / 2;
            HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
            HGDIOBJ old = SelectObject(dc, shadow);
            MoveToEx(dc, x, r.top + 2, nullptr);
            LineTo(dc, x, r.bottom - 2);
            SelectObject(dc, old);
            DeleteObject(shadow);
            continue;
        }
        const bool enabled = (button.fsState & TBSTATE_ENABLED) != 0;
        const bool checked = (button.fsState & TBSTATE_CHECKED) != 0;
        const bool held = enabled && int(i) == bar.pressed && bar.inside;
        const bool hot = enabled && int(i) == bar.hot;
        if (checked) {
            RECT inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
            FillRect(dc, &inner, GetSysColorBrush(COLOR_3DLIGHT));
        }
        if (held || checked)
            Shade(dc, r, true);
        else if (hot)
            Shade(dc, r, false);
        const int shift = held || checked ? 1 : 0;
        HIMAGELIST list = hot && bar.hotImages != nullptr ? bar.hotImages : bar.images;
        const int x = r.left + (r.right - r.left - (list != nullptr ? list->width : 16)) / 2 + shift;
        const int y = r.top + (r.bottom - r.top - (list != nullptr ? list->height : 16)) / 2 + shift;
        ImageList_Draw(list, button.iBitmap, dc, x, y, ILD_NORMAL);
        if (!enabled && list != nullptr)
            Grey(dc, RECT{x, y, x + list->width, y + list->height});
    }
    EndPaint(hwnd, &ps);
}

// Along the parent's top, as wide as its client area, unless the style says otherwise.
void PlaceAlongTop(HWND hwnd, WINDOWPOS& position)
{
    const DWORD style = DWORD(GetWindowLongA(hwnd, GWL_STYLE));
    if ((style & CCS_TOP) == 0 || (style & CCS_NORESIZE) != 0)
        return;
    RECT parent{};
    if (HWND owner = GetParent(hwnd))
        GetClientRect(owner, &parent);
    position.x = 0;
    position.y = 0;
    position.cx = parent.right - parent.left;
    position.cy = win32::kToolbarHeight;
    position.flags &= ~UINT(SWP_NOMOVE | SWP_NOSIZE);
}

void Release(HWND hwnd, Toolbar& bar, LPARAM lParam)
{
    const int pressed = bar.pressed;
    bar.pressed = -1;
    ReleaseCapture();
    if (!IsWindow(hwnd))
        return;
    InvalidateRect(hwnd, nullptr, FALSE);
    if (pressed >= 0 && ButtonAt(bar, lParam) == pressed && (bar.buttons[size_t(pressed)].fsState & TBSTATE_ENABLED))
        if (HWND parent = GetParent(hwnd))
            SendMessageA(parent, WM_COMMAND, MAKEWPARAM(WORD(bar.buttons[size_t(pressed)].idCommand), 0),
                         reinterpret_cast<LPARAM>(hwnd));
}

LRESULT SetState(HWND hwnd, Toolbar& bar, WPARAM command, BYTE flag, bool on)
{
    const int index = IndexOfCommand(bar, command);
    if (index < 0)
        return FALSE;
    BYTE& state = bar.buttons[size_t(index)].fsState;
    const BYTE next = on ? BYTE(state | flag) : BYTE(state & ~flag);
    if (next != state) {
        state = next;
        const RECT r = ButtonRect(bar, size_t(index));
        InvalidateRect(hwnd, &r, FALSE);
    }
    return TRUE;
}

LRESULT ToolbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        Toolbars()[hwnd] = Toolbar{};
        return 0;
    case WM_NCDESTROY:
        Toolbars().erase(hwnd);
        break;
    case WM_WINDOWPOSCHANGING:
        if (auto* position = reinterpret_cast<WINDOWPOS*>(lParam))
            PlaceAlongTop(hwnd, *position);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(hwnd, Toolbars()[hwnd]);
        return 0;
    case WM_NOTIFY:
        // The tooltip's text request goes on to the owner, which knows the texts.
        if (HWND parent = GetParent(hwnd))
            return SendMessageA(parent, WM_NOTIFY, wParam, lParam);
        return 0;
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    case TB_SETTOOLTIPS:
        Toolbars()[hwnd].tooltips = reinterpret_cast<HWND>(wParam);
        return 0;
    case TB_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(Toolbars()[hwnd].tooltips);
    case TB_SETIMAGELIST:
    case TB_SETHOTIMAGELIST: {
        Toolbar& bar = Toolbars()[hwnd];
        HIMAGELIST& slot = message == TB_SETIMAGELIST ? bar.images : bar.hotImages;
        const HIMAGELIST previous = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(hwnd, nullptr, FALSE);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TB_ADDBUTTONSA: {
        const auto* records = reinterpret_cast<const TBBUTTON*>(lParam);
        if (records == nullptr || wParam > 1000)
            return FALSE;
        Toolbar& bar = Toolbars()[hwnd];
        for (WPARAM i = 0; i < wParam; ++i) {
            bar.buttons.push_back(records[i]);
            RegisterTool(hwnd, bar, bar.buttons.size() - 1);
        }
        InvalidateRect(hwnd, nullptr, FALSE);
        return TRUE;
    }
    case TB_BUTTONCOUNT:
        return LRESULT(Toolbars()[hwnd].buttons.size());
    case TB_GETITEMRECT: {
        Toolbar& bar = Toolbars()[hwnd];
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (rect == nullptr || wParam >= bar.buttons.size())
            return FALSE;
        *rect = ButtonRect(bar, wParam);
        return TRUE;
    }
    case TB_AUTOSIZE:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case TB_ENABLEBUTTON:
        return SetState(hwnd, Toolbars()[hwnd], wParam, TBSTATE_ENABLED, LOWORD(lParam) != 0);
    case TB_CHECKBUTTON:
        return SetState(hwnd, Toolbars()[hwnd], wParam, TBSTATE_CHECKED, LOWORD(lParam) != 0);
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED: {
        Toolbar& bar = Toolbars()[hwnd];
        const int index = IndexOfCommand(bar, wParam);
        const BYTE flag = message == TB_ISBUTTONENABLED ? TBSTATE_ENABLED : TBSTATE_CHECKED;
        return index >= 0 && (bar.buttons[size_t(index)].fsState & flag) != 0;
    }
    case TB_GETHOTITEM:
        return Toolbars()[hwnd].hot;
    case WM_MOUSEMOVE: {
        Toolbar& bar = Toolbars()[hwnd];
        const int under = ButtonAt(bar, lParam);
        const bool inside = bar.pressed >= 0 && under == bar.pressed;
        if (under != bar.hot || inside != bar.inside) {
            bar.hot = under;
            bar.inside = inside;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        // The hot look ends when the cursor leaves the control.
        if (under >= 0 || bar.pressed >= 0)
            SetTimer(hwnd, 1, 100, nullptr);
        return 0;
    }
    case WM_TIMER: {
        Toolbar& bar = Toolbars()[hwnd];
        POINT cursor{};
        GetCursorPos(&cursor);
        if (WindowFromPoint(cursor) != hwnd && bar.pressed < 0) {
            KillTimer(hwnd, 1);
            if (bar.hot >= 0) {
                bar.hot = -1;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
        }
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        Toolbar& bar = Toolbars()[hwnd];
        const int under = ButtonAt(bar, lParam);
        if (under < 0 || (bar.buttons[size_t(under)].fsState & TBSTATE_ENABLED) == 0)
            return 0;
        bar.pressed = under;
        bar.inside = true;
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case WM_LBUTTONUP: {
        Toolbar& bar = Toolbars()[hwnd];
        if (bar.pressed >= 0)
            Release(hwnd, bar, lParam);
        return 0;
    }
    case WM_CAPTURECHANGED: {
        Toolbar& bar = Toolbars()[hwnd];
        if (bar.pressed >= 0) {
            bar.pressed = -1;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

namespace win32 {

bool RegisterToolbarClass()
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = ToolbarProc;
    wc.lpszClassName = TOOLBARCLASSNAMEA;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    return RegisterClassA(&wc) != 0;
}

} // namespace win32
