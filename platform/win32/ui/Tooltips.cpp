// The tooltip control, "tooltips_class32": a window that keeps a list of tools (a window and an
// id, a rectangle and a text). The class is registered the first time a window of it is made.
// For TTF_SUBCLASS tools the control watches the mouse messages of the tool's window itself (the
// layer shows it every mouse message first; nothing is subclassed). When the cursor rests over a
// tool for the show delay, the control shows itself as a topmost borderless popup below the
// cursor with the tool's text; it hides when the cursor leaves the tool or a button is pressed.
// After a press the tool stays quiet until the cursor has left it. A tool added with the text
// LPSTR_TEXTCALLBACKA asks its window for the text each time it shows (WM_NOTIFY
// TTN_GETDISPINFOA): the answer is the record's szText, its lpszText, or a string of the string
// table named by hinst and a resource id in lpszText.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinToolbar.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Tool {
    UINT flags;
    HWND window;
    UINT_PTR id;
    RECT rect;
    std::string text;
    bool askForText = false;
};

std::map<HWND, std::vector<Tool>>& ToolLists()
{
    static std::map<HWND, std::vector<Tool>> lists;
    return lists;
}

// The record the caller passed, when its size is one the control knows.
const TOOLINFOA* ToolRecord(LPARAM lParam)
{
    const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
    if (info == nullptr || (info->cbSize != sizeof(TOOLINFOA) && info->cbSize != 44))
        return nullptr;
    return info;
}

Tool* FindTool(std::vector<Tool>& tools, HWND window, UINT_PTR id)
{
    for (Tool& tool : tools)
        if (tool.window == window && tool.id == id)
            return &tool;
    return nullptr;
}

// What a tooltip window is doing with the mouse: the tool under the cursor (its window and id),
// where the cursor rested, and whether the tip shows or was dismissed by a press.
struct Hover {
    HWND window = nullptr;
    UINT_PTR id = 0;
    POINT screenPoint{};
    bool showing = false;
    bool dismissed = false;
};

std::map<HWND, Hover>& Hovers()
{
    static std::map<HWND, Hover> hovers;
    return hovers;
}

// Whether the cursor at a client point of a window is over the tool.
bool HitsTool(const Tool& tool, HWND hwnd, POINT clientPoint)
{
    if ((tool.flags & TTF_SUBCLASS) == 0)
        return false;
    if (tool.flags & TTF_IDISHWND)
        return reinterpret_cast<HWND>(tool.id) == hwnd;
    return tool.window == hwnd && PtInRect(&tool.rect, clientPoint);
}

const Tool* ToolAt(HWND tooltip, HWND hwnd, POINT clientPoint)
{
    for (const Tool& tool : ToolLists()[tooltip])
        if (HitsTool(tool, hwnd, clientPoint))
            return &tool;
    return nullptr;
}

void HideTip(HWND tooltip, Hover& hover)
{
    KillTimer(tooltip, win32::kTooltipShowTimer);
    KillTimer(tooltip, win32::kTooltipTrackTimer);
    if (hover.showing)
        ShowWindow(tooltip, SW_HIDE);
    hover.showing = false;
}

// The text a callback tool's window gives now (empty: none).
std::string AskForText(HWND tooltip, const Tool& tool)
{
    NMTTDISPINFOA request{};
    request.hdr.hwndFrom = tooltip;
    request.hdr.idFrom = tool.id;
    request.hdr.code = TTN_GETDISPINFOA;
    SendMessageA(tool.window, WM_NOTIFY, WPARAM(tool.id), reinterpret_cast<LPARAM>(&request));
    if (request.lpszText != nullptr && request.lpszText != LPSTR_TEXTCALLBACKA) {
        if (IS_INTRESOURCE(request.lpszText)) {
            char text[256] = {};
            const int n = LoadStringA(request.hinst, UINT(reinterpret_cast<uintptr_t>(request.lpszText)), text,
                                      int(sizeof text));
            return std::string(text, size_t(std::max(n, 0)));
        }
        return std::string(request.lpszText, strnlen(request.lpszText, 255));
    }
    request.szText[sizeof request.szText - 1] = '\0';
    return request.szText;
}

void ShowTip(HWND tooltip, Hover& hover)
{
    Tool* tool = FindTool(ToolLists()[tooltip], hover.window, hover.id);
    if (tool == nullptr)
        return;
    if (tool->askForText)
        tool->text = AskForText(tooltip, *tool);
    if (tool->text.empty())
        return;
    const DWORD style = DWORD(GetWindowLongA(tooltip, GWL_STYLE));
    if ((style & TTS_ALWAYSTIP) == 0) {
        // Without TTS_ALWAYSTIP a tip shows only over the active window.
        HWND top = tool->window;
        while (GetParent(top) != nullptr && (GetWindowLongA(top, GWL_STYLE) & WS_CHILD))
            top = GetParent(top);
        if (GetActiveWindow() != top)
            return;
    }
    SetWindowTextA(tooltip, tool->text.c_str());
    SIZE extent{};
    if (HDC dc = GetDC(tooltip)) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        GetTextExtentPoint32A(dc, tool->text.c_str(), int(tool->text.size()), &extent);
        SelectObject(dc, old);
        ReleaseDC(tooltip, dc);
    }
    RECT frame{0, 0, extent.cx + 8, extent.cy + 4};
    AdjustWindowRectEx(&frame, style, FALSE, DWORD(GetWindowLongA(tooltip, GWL_EXSTYLE)));
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Below the cursor, kept on the screen.
    const RECT screen = win32::ScreenRect();
    int x = std::clamp(int(hover.screenPoint.x), int(screen.left), std::max(int(screen.left), int(screen.right) - width));
    int y = hover.screenPoint.y + 20;
    if (y + height > screen.bottom)
        y = std::max(int(screen.top), int(hover.screenPoint.y) - height - 2);
    SetWindowPos(tooltip, HWND_TOPMOST, x, y, width, height, SWP_NOACTIVATE);
    ShowWindow(tooltip, SW_SHOWNOACTIVATE);
    InvalidateRect(tooltip, nullptr, TRUE);
    hover.showing = true;
    SetTimer(tooltip, win32::kTooltipTrackTimer, win32::kTooltipTrackMs, nullptr);
}

// One mouse message of a window, as one tooltip window sees it.
void Watch(HWND tooltip, HWND hwnd, UINT message, POINT clientPoint)
{
    Hover& hover = Hovers()[tooltip];
    const Tool* tool = ToolAt(tooltip, hwnd, clientPoint);
    const bool sameTool = tool != nullptr && tool->window == hover.window && tool->id == hover.id;
    if (!sameTool) {
        HideTip(tooltip, hover);
        hover = Hover{};
        if (tool != nullptr) {
            hover.window = tool->window;
            hover.id = tool->id;
        }
    }
    if (tool == nullptr)
        return;
    if (message != WM_MOUSEMOVE) {
        HideTip(tooltip, hover);
        hover.dismissed = true;
        return;
    }
    POINT screenPoint = clientPoint;
    ClientToScreen(hwnd, &screenPoint);
    const bool moved = screenPoint.x != hover.screenPoint.x || screenPoint.y != hover.screenPoint.y;
    hover.screenPoint = screenPoint;
    if (hover.dismissed || hover.showing || (!moved && sameTool))
        return;
    // The cursor must rest for the whole delay: every move starts it again.
    SetTimer(tooltip, win32::kTooltipShowTimer, win32::kTooltipShowDelayMs, nullptr);
}

// The track timer: the cursor may have left the tool without a mouse message reaching it (it left
// the program's windows altogether).
void Track(HWND tooltip)
{
    Hover& hover = Hovers()[tooltip];
    POINT cursor{};
    GetCursorPos(&cursor);
    HWND under = WindowFromPoint(cursor);
    POINT client = cursor;
    if (under != nullptr)
        ScreenToClient(under, &client);
    const Tool* tool = under != nullptr ? ToolAt(tooltip, under, client) : nullptr;
    if (tool == nullptr || tool->window != hover.window || tool->id != hover.id) {
        HideTip(tooltip, hover);
        hover = Hover{};
    }
}

void Paint(HWND tooltip)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(tooltip, &ps);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(tooltip, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
    char text[256] = {};
    const int n = GetWindowTextA(tooltip, text, int(sizeof text));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    TextOutA(dc, 4, 2, text, n);
    SelectObject(dc, old);
    EndPaint(tooltip, &ps);
}

LRESULT TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::vector<Tool>& tools = ToolLists()[hwnd];
    switch (message) {
    case WM_NCCREATE:
        // The control is always a bordered popup tool window, whatever style it was made with.
        SetWindowLongA(hwnd, GWL_STYLE,
                       LONG((DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & 0xFFFF) | WS_POPUP | WS_BORDER));
        SetWindowLongA(hwnd, GWL_EXSTYLE, LONG(DWORD(GetWindowLongA(hwnd, GWL_EXSTYLE)) | WS_EX_TOOLWINDOW));
        break;
    case WM_TIMER:
        if (wParam == win32::kTooltipShowTimer) {
            KillTimer(hwnd, win32::kTooltipShowTimer);
            Hover& hover = Hovers()[hwnd];
            if (hover.window != nullptr && !hover.dismissed && !hover.showing)
                ShowTip(hwnd, hover);
        } else if (wParam == win32::kTooltipTrackTimer) {
            Track(hwnd);
        }
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case TTM_ADDTOOLA: {
        const TOOLINFOA* info = ToolRecord(lParam);
        if (info == nullptr)
            return FALSE;
        Tool tool{info->uFlags, info->hwnd, info->uId, info->rect, {}};
        if (info->lpszText == LPSTR_TEXTCALLBACKA)
            tool.askForText = true;
        else if (info->lpszText != nullptr)
            tool.text = info->lpszText;
        if (Tool* existing = FindTool(tools, info->hwnd, info->uId))
            *existing = tool;
        else
            tools.push_back(tool);
        return TRUE;
    }
    case TTM_DELTOOLA: {
        const TOOLINFOA* info = ToolRecord(lParam);
        if (info == nullptr)
            return 0;
        for (auto it = tools.begin(); it != tools.end(); ++it)
            if (it->window == info->hwnd && it->id == info->uId) {
                tools.erase(it);
                break;
            }
        Hover& hover = Hovers()[hwnd];
        if (hover.window == info->hwnd && hover.id == info->uId) {
            HideTip(hwnd, hover);
            hover = Hover{};
        }
        return 0;
    }
    case TTM_NEWTOOLRECTA: {
        const TOOLINFOA* info = ToolRecord(lParam);
        if (info != nullptr)
            if (Tool* tool = FindTool(tools, info->hwnd, info->uId))
                tool->rect = info->rect;
        return 0;
    }
    case TTM_GETTOOLCOUNT:
        return LRESULT(tools.size());
    case TTM_ENUMTOOLSA: {
        auto* info = reinterpret_cast<TOOLINFOA*>(lParam);
        if (info == nullptr || (info->cbSize != sizeof(TOOLINFOA) && info->cbSize != 44) ||
            wParam >= tools.size())
            return FALSE;
        const Tool& tool = tools[wParam];
        info->uFlags = tool.flags;
        info->hwnd = tool.window;
        info->uId = tool.id;
        info->rect = tool.rect;
        // The caller's buffer is at least 80 bytes, as the control's callers make it.
        if (info->lpszText != nullptr) {
            const size_t n = std::min<size_t>(tool.text.size(), 79);
            std::memcpy(info->lpszText, tool.text.data(), n);
            info->lpszText[n] = '\0';
        }
        return TRUE;
    }
    case WM_NCDESTROY:
        ToolLists().erase(hwnd);
        Hovers().erase(hwnd);
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

namespace win32 {

void WatchMouseForTooltips(HWND hwnd, UINT message, LPARAM lParam)
{
    if (ToolLists().empty())
        return;
    // The wheel carries a screen point; the other mouse messages a client point.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (message == WM_MOUSEWHEEL)
        ScreenToClient(hwnd, &point);
    std::vector<HWND> tooltips;
    for (const auto& entry : ToolLists())
        if (entry.first != hwnd)
            tooltips.push_back(entry.first);
    for (HWND tooltip : tooltips)
        if (IsWindow(tooltip))
            Watch(tooltip, hwnd, message, point);
}

bool RegisterTooltipClass()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TooltipProc;
    wc.lpszClassName = TOOLTIPS_CLASSA;
    return RegisterClassA(&wc) != 0;
}

} // namespace win32
