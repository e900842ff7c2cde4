// The tooltip control, "tooltips_class32": a window that keeps a list of tools (a window and an
// id, a rectangle and a text). The class is registered the first time a window of it is made.
// Showing a tip is left to the host's hover handling; the list answers the tool messages.

#include "platform/win32/WinUser.h"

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

LRESULT TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::vector<Tool>& tools = ToolLists()[hwnd];
    switch (message) {
    case TTM_ADDTOOLA: {
        const TOOLINFOA* info = ToolRecord(lParam);
        if (info == nullptr)
            return FALSE;
        Tool tool{info->uFlags, info->hwnd, info->uId, info->rect, {}};
        if (info->lpszText != nullptr)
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
        break;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

namespace win32 {

bool RegisterTooltipClass()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = TooltipProc;
    wc.lpszClassName = TOOLTIPS_CLASSA;
    return RegisterClassA(&wc) != 0;
}

} // namespace win32
