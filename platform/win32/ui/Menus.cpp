// Menus of the layer: the menu objects behind HMENU, templates from the program's provider,
// accelerator tables, the menu bar drawn in its window's non-client strip, and the menu loop
// with its popup windows (class "#32768": WS_POPUP tool windows that are shown without
// activation, so the keyboard stays with the owner and the loop takes its keys).

#include "platform/win32/WinGdi.h"
#include "platform/win32/FilledSlots.h"
#include "platform/win32/WinMenu.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace win32 {

namespace {

struct MenuItem {
    UINT type = MFT_STRING;
    UINT state = 0;
    UINT id = 0;
    HMENU submenu = nullptr;
    std::string text;
};

struct MenuObject {
    bool bar = false;
    std::vector<MenuItem> items;
};

// Handles come from one counter for menus and accelerator tables and are never given out again.
uintptr_t sNextHandle = 0x30000;
std::unordered_map<uintptr_t, std::unique_ptr<MenuObject>>& Menus()
{
    static std::unordered_map<uintptr_t, std::unique_ptr<MenuObject>> menus;
    return menus;
}
std::unordered_map<uintptr_t, std::vector<ACCEL>>& AcceleratorTables()
{
    static std::unordered_map<uintptr_t, std::vector<ACCEL>> tables;
    return tables;
}
MenuTemplateProvider sProvider = nullptr;

uintptr_t NewHandle()
{
    uintptr_t h = sNextHandle;
    sNextHandle += 4;
    return h;
}

MenuObject* MenuFrom(HMENU menu)
{
    auto it = Menus().find(reinterpret_cast<uintptr_t>(menu));
    return it != Menus().end() ? it->second.get() : nullptr;
}

HMENU MakeMenu(bool bar)
{
    uintptr_t h = NewHandle();
    auto m = std::make_unique<MenuObject>();
    m->bar = bar;
    Menus()[h] = std::move(m);
    return reinterpret_cast<HMENU>(h);
}

// The index of an item by position or by command (this menu's items only); -1 when none.
int IndexOf(const MenuObject* m, UINT item, bool byPosition)
{
    if (m == nullptr)
        return -1;
    if (byPosition)
        return item < m->items.size() ? int(item) : -1;
    for (size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].submenu == nullptr && m->items[i].id == item)
            return int(i);
    return -1;
}

// By command, searching submenus too (as Win32 does): the menu and index found.
bool FindByCommand(HMENU menu, UINT command, HMENU& outMenu, int& outIndex, int depth = 0)
{
    MenuObject* m = MenuFrom(menu);
    if (m == nullptr || depth > kMenuTemplateDepth)
        return false;
    for (size_t i = 0; i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        if (it.submenu == nullptr && it.type != MFT_SEPARATOR && it.id == command) {
            outMenu = menu;
            outIndex = int(i);
            return true;
        }
        if (it.submenu != nullptr && FindByCommand(it.submenu, command, outMenu, outIndex, depth + 1))
            return true;
    }
    return false;
}

bool Locate(HMENU menu, UINT item, UINT flags, MenuObject*& outMenu, int& outIndex)
{
    outMenu = MenuFrom(menu);
    if (outMenu == nullptr)
        return false;
    if (flags & MF_BYPOSITION) {
        outIndex = IndexOf(outMenu, item, true);
        return outIndex >= 0;
    }
    HMENU found = nullptr;
    if (!FindByCommand(menu, item, found, outIndex))
        return false;
    outMenu = MenuFrom(found);
    return true;
}

MenuItem ItemFromFlags(UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    MenuItem it;
    if (flags & MF_SEPARATOR) {
        it.type = MFT_SEPARATOR;
        return it;
    }
    it.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
    if (flags & MF_POPUP)
        it.submenu = reinterpret_cast<HMENU>(idOrSubmenu);
    else
        it.id = UINT(idOrSubmenu & 0xFFFF);
    if (text != nullptr && !IS_INTRESOURCE(text))
        it.text = text;
    return it;
}

void DestroyMenuTree(uintptr_t handle, int depth);

void DestroySubmenuOf(const MenuItem& it, int depth)
{
    if (it.submenu != nullptr)
        DestroyMenuTree(reinterpret_cast<uintptr_t>(it.submenu), depth + 1);
}

void DestroyMenuTree(uintptr_t handle, int depth)
{
    auto it = Menus().find(handle);
    if (it == Menus().end() || depth > 64)
        return;
    std::unique_ptr<MenuObject> m = std::move(it->second);
    Menus().erase(it);
    for (const MenuItem& item : m->items)
        DestroySubmenuOf(item, depth);
}

// ---- Texts ----

// The text shown: "&&" becomes "&", a lone "&" marks the next character; the part after the
// first tab is the shortcut.
void SplitLabel(const std::string& text, std::string& outLabel, std::string& outShortcut, char& outMnemonic)
{
    outLabel.clear();
    outShortcut.clear();
    outMnemonic = 0;
    size_t tab = text.find('\t');
    std::string head = text.substr(0, tab);
    if (tab != std::string::npos)
        outShortcut = text.substr(tab + 1);
    for (size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '&' && i + 1 < head.size()) {
            ++i;
            if (head[i] != '&' && outMnemonic == 0)
                outMnemonic = head[i];
        }
        outLabel += head[i];
    }
}

char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// ---- Drawing metrics ----

constexpr int kItemPadV = 4;
constexpr int kSeparatorHeight = 8;
constexpr int kLeftMargin = 20;
constexpr int kRightMargin = 12;
constexpr int kShortcutGap = 24;
constexpr int kTitlePadH = 7;

SIZE TextSize(HDC dc, const std::string& s)
{
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, s.c_str(), int(s.size()), &size);
    if (size.cy == 0) {
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        size.cy = tm.tmHeight;
    }
    return size;
}

struct PopupLayout {
    std::vector<RECT> rects; // client coordinates
    int width = 0;
    int height = 0;
};

PopupLayout LayoutPopup(const MenuObject* m)
{
    PopupLayout layout;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int labelWidth = 0, shortcutWidth = 0, lineHeight = TextSize(dc, "Ag").cy + kItemPadV;
    for (const MenuItem& it : m->items) {
        if (it.type == MFT_SEPARATOR)
            continue;
        std::string label, shortcut;
        char mnemonic = 0;
        SplitLabel(it.text, label, shortcut, mnemonic);
        labelWidth = std::max(labelWidth, int(TextSize(dc, label).cx));
        if (!shortcut.empty())
            shortcutWidth = std::max(shortcutWidth, int(TextSize(dc, shortcut).cx));
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    int inner = kLeftMargin + labelWidth + (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) + kRightMargin;
    inner = std::clamp(inner, 60, 2000);
    int y = 2;
    for (const MenuItem& it : m->items) {
        int h = it.type == MFT_SEPARATOR ? kSeparatorHeight : lineHeight;
        layout.rects.push_back(RECT{2, y, 2 + inner, y + h});
        y += h;
        if (y > 30000)
            break;
    }
    layout.width = inner + 4;
    layout.height = y + 2;
    return layout;
}

int MenuStripHeightOf(const Window* w);

// Title rectangles of a window's bar, in window coordinates.
std::vector<RECT> LayoutBar(const Window* w, const MenuObject* m)
{
    std::vector<RECT> rects;
    int strip = MenuStripHeightOf(w);
    if (strip == 0 || m == nullptr)
        return rects;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int x = w->insets.left + 2;
    int top = w->insets.top - strip;
    for (const MenuItem& it : m->items) {
        std::string label, shortcut;
        char mnemonic = 0;
        SplitLabel(it.text, label, shortcut, mnemonic);
        int width = it.type == MFT_SEPARATOR ? 6 : int(TextSize(dc, label).cx) + 2 * kTitlePadH;
        rects.push_back(RECT{x, top, x + width, top + strip});
        x += width;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return rects;
}

void DrawLabel(HDC dc, const MenuItem& it, const RECT& r, bool hot, bool withShortcut, int leftMargin)
{
    const bool greyed = (it.state & (MF_GRAYED | MF_DISABLED)) != 0;
    FillRect(dc, &r, GetSysColorBrush(hot && !greyed ? COLOR_HIGHLIGHT : COLOR_MENU));
    std::string label, shortcut;
    char mnemonic = 0;
    SplitLabel(it.text, label, shortcut, mnemonic);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(greyed ? COLOR_GRAYTEXT : hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    int textHeight = TextSize(dc, "Ag").cy;
    int y = r.top + (r.bottom - r.top - textHeight) / 2;
    TextOutA(dc, r.left + leftMargin, y, label.c_str(), int(label.size()));
    if (withShortcut && !shortcut.empty()) {
        int sw = TextSize(dc, shortcut).cx;
        TextOutA(dc, r.right - kRightMargin - sw, y, shortcut.c_str(), int(shortcut.size()));
    }
    if (it.state & MF_CHECKED) {
        // A small tick in the margin.
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        int cy = (r.top + r.bottom) / 2;
        for (int d = 0; d < 2; ++d) {
            MoveToEx(dc, r.left + 6, cy - 1 + d, nullptr);
            LineTo(dc, r.left + 8, cy + 1 + d);
            LineTo(dc, r.left + 13, cy - 4 + d);
        }
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
    if (it.submenu != nullptr && withShortcut) {
        // The arrow of an item that opens a submenu.
        int cx = r.right - 8, cy = (r.top + r.bottom) / 2;
        for (int i = 0; i < 4; ++i) {
            RECT line{cx - 3 + i, cy - 3 + i, cx - 2 + i, cy + 4 - i};
            FillRect(dc, &line, GetSysColorBrush(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        }
    }
}

// ---- The menu loop ----

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int hot = -1;
    PopupLayout layout;
    int parentIndex = 0; // the item (or bar title) that opened it
};

struct Tracking {
    HWND owner = nullptr;
    Window* barWindow = nullptr; // the menu bar's window while the bar is tracked
    HMENU bar = nullptr;
    int barHot = -1;
    std::vector<Level> levels;
    bool done = false;
    bool chose = false;
    UINT chosen = 0;
    bool notify = true;
};

Tracking* sTracking = nullptr;
bool sEndRequested = false;

Level* LevelOfWindow(Tracking* t, HWND hwnd, size_t* outIndex = nullptr)
{
    for (size_t i = 0; i < t->levels.size(); ++i)
        if (t->levels[i].window == hwnd) {
            if (outIndex != nullptr)
                *outIndex = i;
            return &t->levels[i];
        }
    return nullptr;
}

LRESULT MenuWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
        FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
        Level* level = sTracking != nullptr ? LevelOfWindow(sTracking, hwnd) : nullptr;
        MenuObject* m = level != nullptr ? MenuFrom(level->menu) : nullptr;
        if (m != nullptr) {
            HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
            for (size_t i = 0; i < m->items.size() && i < level->layout.rects.size(); ++i) {
                const RECT& r = level->layout.rects[i];
                if (m->items[i].type == MFT_SEPARATOR) {
                    int y = (r.top + r.bottom) / 2;
                    RECT dark{r.left + 1, y - 1, r.right - 1, y}, light{r.left + 1, y, r.right - 1, y + 1};
                    FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
                    FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
                    continue;
                }
                DrawLabel(dc, m->items[i], r, int(i) == level->hot, true, kLeftMargin);
            }
            SelectObject(dc, old);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void RegisterMenuClass()
{
    static bool done = false;
    if (done)
        return;
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = MenuWindowProc;
    wc.lpszClassName = kMenuWindowClass;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    done = RegisterClassA(&wc) != 0;
}

void Notify(Tracking* t, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (t->notify && IsWindow(t->owner))
        SendMessageA(t->owner, message, wParam, lParam);
}

void PaintBar(Window* w);

void Highlight(Tracking* t, size_t levelIndex, int index, bool byMouse)
{
    Level& level = t->levels[levelIndex];
    if (level.hot == index)
        return;
    level.hot = index;
    MenuObject* m = MenuFrom(level.menu);
    if (m != nullptr && index >= 0 && size_t(index) < m->items.size()) {
        const MenuItem& it = m->items[size_t(index)];
        UINT flags = MF_HILITE | (it.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) |
                     (it.submenu != nullptr ? MF_POPUP : 0) | (byMouse ? MF_MOUSESELECT : 0);
        WORD idOrIndex = it.submenu != nullptr ? WORD(index) : WORD(it.id);
        Notify(t, WM_MENUSELECT, MAKEWPARAM(idOrIndex, WORD(flags)), reinterpret_cast<LPARAM>(level.menu));
    }
    if (IsWindow(level.window))
        InvalidateRect(level.window, nullptr, FALSE);
}

void CloseLevelsFrom(Tracking* t, size_t first)
{
    while (t->levels.size() > first) {
        HWND window = t->levels.back().window;
        t->levels.pop_back();
        if (IsWindow(window))
            DestroyWindow(window);
    }
}

// Opens a popup with its top-left corner at `at` (or its bottom edge at at.y), flipped to stay
// on the screen; `avoid` is the item or title it opens from (flipping goes to its other side).
bool OpenPopup(Tracking* t, HMENU menu, POINT at, bool bottomAlign, int parentIndex, const RECT* avoid)
{
    MenuObject* m = MenuFrom(menu);
    if (m == nullptr)
        return false;
    Notify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(WORD(parentIndex), FALSE));
    if (t->done || !IsMenu(menu))
        return false;
    RegisterMenuClass();
    Level level;
    level.menu = menu;
    level.parentIndex = parentIndex;
    level.layout = LayoutPopup(m);
    const int w = level.layout.width, h = level.layout.height;
    RECT screen = ScreenRect();
    int x = at.x, y = bottomAlign ? at.y - h : at.y;
    if (x + w > screen.right)
        x = avoid != nullptr ? avoid->left - w : at.x - w;
    if (x < screen.left)
        x = screen.left;
    if (!bottomAlign && y + h > screen.bottom)
        y = avoid != nullptr ? avoid->top - h : at.y - h;
    else if (bottomAlign && y < screen.top)
        y = avoid != nullptr ? avoid->bottom : at.y;
    y = std::max<int>(y, screen.top);
    level.window = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuWindowClass, "",
                                   WS_POPUP | WS_BORDER, x, y, w, h, nullptr, nullptr, nullptr, nullptr);
    if (level.window == nullptr)
        return false;
    t->levels.push_back(level);
    ShowWindow(level.window, SW_SHOWNA);
    return true;
}

bool Selectable(const MenuItem& it) { return it.type != MFT_SEPARATOR; }
bool Choosable(const MenuItem& it) { return it.type != MFT_SEPARATOR && (it.state & (MF_GRAYED | MF_DISABLED)) == 0; }

// Opens the submenu of the hot item of a level, to the right of the item.
void OpenSubmenuOfHot(Tracking* t, size_t levelIndex, bool selectFirst)
{
    Level& level = t->levels[levelIndex];
    MenuObject* m = MenuFrom(level.menu);
    if (m == nullptr || level.hot < 0 || size_t(level.hot) >= m->items.size())
        return;
    const MenuItem& it = m->items[size_t(level.hot)];
    if (it.submenu == nullptr || !Choosable(it))
        return;
    CloseLevelsFrom(t, levelIndex + 1);
    RECT r = level.layout.rects[size_t(level.hot)];
    POINT topLeft{r.right, r.top};
    ClientToScreen(level.window, &topLeft);
    POINT bottomRight{r.left, r.bottom};
    ClientToScreen(level.window, &bottomRight);
    RECT avoid{bottomRight.x, topLeft.y, topLeft.x, bottomRight.y};
    if (OpenPopup(t, it.submenu, POINT{topLeft.x - 2, topLeft.y - 2}, false, level.hot, &avoid) && selectFirst) {
        MenuObject* sub = MenuFrom(it.submenu);
        for (size_t i = 0; sub != nullptr && i < sub->items.size(); ++i)
            if (Selectable(sub->items[i])) {
                Highlight(t, t->levels.size() - 1, int(i), false);
                break;
            }
    }
}

void ChooseItem(Tracking* t, size_t levelIndex, int index)
{
    Level& level = t->levels[levelIndex];
    MenuObject* m = MenuFrom(level.menu);
    if (m == nullptr || index < 0 || size_t(index) >= m->items.size())
        return;
    const MenuItem& it = m->items[size_t(index)];
    if (!Choosable(it))
        return;
    if (it.submenu != nullptr) {
        Highlight(t, levelIndex, index, false);
        OpenSubmenuOfHot(t, levelIndex, true);
        return;
    }
    t->chose = true;
    t->chosen = it.id;
    t->done = true;
}

void OpenBarTitle(Tracking* t, int title);

void MoveHot(Tracking* t, int step)
{
    if (t->levels.empty())
        return;
    size_t li = t->levels.size() - 1;
    MenuObject* m = MenuFrom(t->levels[li].menu);
    if (m == nullptr || m->items.empty())
        return;
    int n = int(m->items.size());
    int i = t->levels[li].hot;
    for (int tries = 0; tries < n; ++tries) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : (i + step + n) % n;
        if (Selectable(m->items[size_t(i)])) {
            Highlight(t, li, i, false);
            return;
        }
    }
}

void OnKey(Tracking* t, const MSG& msg)
{
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        const int vk = int(msg.wParam);
        const size_t depth = t->levels.size();
        switch (vk) {
        case VK_ESCAPE:
            if (depth > 1)
                CloseLevelsFrom(t, depth - 1);
            else if (depth == 1 && t->barWindow != nullptr)
                CloseLevelsFrom(t, 0); // the title stays highlighted
            else
                t->done = true;
            break;
        case VK_UP:
            MoveHot(t, -1);
            break;
        case VK_DOWN:
            if (depth == 0 && t->barWindow != nullptr)
                OpenBarTitle(t, t->barHot);
            else
                MoveHot(t, 1);
            break;
        case VK_RIGHT: {
            if (depth > 0) {
                Level& top = t->levels.back();
                MenuObject* m = MenuFrom(top.menu);
                if (m != nullptr && top.hot >= 0 && size_t(top.hot) < m->items.size() &&
                    m->items[size_t(top.hot)].submenu != nullptr) {
                    OpenSubmenuOfHot(t, depth - 1, true);
                    break;
                }
            }
            if (t->barWindow != nullptr) {
                MenuObject* bar = MenuFrom(t->bar);
                int n = bar != nullptr ? int(bar->items.size()) : 0;
                if (n > 0)
                    OpenBarTitle(t, (t->barHot + 1) % n);
            }
            break;
        }
        case VK_LEFT:
            if (depth > 1) {
                CloseLevelsFrom(t, depth - 1);
            } else if (t->barWindow != nullptr) {
                MenuObject* bar = MenuFrom(t->bar);
                int n = bar != nullptr ? int(bar->items.size()) : 0;
                if (n > 0)
                    OpenBarTitle(t, (t->barHot - 1 + n) % n);
            }
            break;
        case VK_RETURN:
            if (depth > 0)
                ChooseItem(t, depth - 1, t->levels.back().hot);
            else if (t->barWindow != nullptr)
                OpenBarTitle(t, t->barHot);
            break;
        case VK_MENU:
            if (t->barWindow != nullptr)
                t->done = true;
            break;
        default:
            break;
        }
        return;
    }
    if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
        char c = ToUpperAscii(char(msg.wParam & 0xFF));
        if (t->levels.empty()) {
            MenuObject* bar = MenuFrom(t->bar);
            for (size_t i = 0; bar != nullptr && i < bar->items.size(); ++i) {
                std::string label, shortcut;
                char mnemonic = 0;
                SplitLabel(bar->items[i].text, label, shortcut, mnemonic);
                if (mnemonic != 0 && ToUpperAscii(mnemonic) == c) {
                    OpenBarTitle(t, int(i));
                    return;
                }
            }
            return;
        }
        size_t li = t->levels.size() - 1;
        MenuObject* m = MenuFrom(t->levels[li].menu);
        for (size_t i = 0; m != nullptr && i < m->items.size(); ++i) {
            std::string label, shortcut;
            char mnemonic = 0;
            SplitLabel(m->items[i].text, label, shortcut, mnemonic);
            if (mnemonic != 0 && ToUpperAscii(mnemonic) == c && Choosable(m->items[i])) {
                ChooseItem(t, li, int(i));
                return;
            }
        }
    }
}

int ItemAtClientPoint(const Level& level, POINT p)
{
    for (size_t i = 0; i < level.layout.rects.size(); ++i)
        if (PtInRect(&level.layout.rects[i], p))
            return int(i);
    return -1;
}

int BarTitleAtScreenPoint(Tracking* t, POINT screen)
{
    if (t->barWindow == nullptr)
        return -1;
    std::vector<RECT> titles = LayoutBar(t->barWindow, MenuFrom(t->bar));
    POINT p{screen.x - t->barWindow->rect.left, screen.y - t->barWindow->rect.top};
    for (size_t i = 0; i < titles.size(); ++i)
        if (PtInRect(&titles[i], p))
            return int(i);
    return -1;
}

bool IsButtonDown(UINT message)
{
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
           message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK ||
           message == WM_NCLBUTTONDOWN;
}

void OnMouse(Tracking* t, const MSG& msg)
{
    size_t li = 0;
    Level* level = LevelOfWindow(t, msg.hwnd, &li);
    if (level != nullptr) {
        POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        int index = ItemAtClientPoint(*level, p);
        MenuObject* m = MenuFrom(level->menu);
        if (m == nullptr)
            return;
        if (msg.message == WM_MOUSEMOVE || IsButtonDown(msg.message)) {
            if (index >= 0 && !Selectable(m->items[size_t(index)]))
                index = -1;
            if (index != level->hot) {
                CloseLevelsFrom(t, li + 1);
                Highlight(t, li, index, true);
                if (index >= 0 && m->items[size_t(index)].submenu != nullptr)
                    OpenSubmenuOfHot(t, li, false);
            }
        } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) {
            if (index >= 0 && m->items[size_t(index)].submenu == nullptr)
                ChooseItem(t, li, index);
        }
        return;
    }
    // The bar's own strip.
    if (t->barWindow != nullptr && msg.hwnd == t->barWindow->handle &&
        (msg.message == WM_NCMOUSEMOVE || msg.message == WM_NCLBUTTONDOWN)) {
        int title = BarTitleAtScreenPoint(t, POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)});
        if (msg.message == WM_NCLBUTTONDOWN) {
            if (title < 0 || (title == t->barHot && !t->levels.empty()))
                t->done = true;
            else
                OpenBarTitle(t, title);
        } else if (title >= 0 && title != t->barHot && !t->levels.empty()) {
            OpenBarTitle(t, title);
        }
        return;
    }
    // A press anywhere else ends the loop and goes on to where it was aimed.
    if (IsButtonDown(msg.message)) {
        t->done = true;
        PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    }
}

bool IsMouseMessage(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL) ||
           message == WM_NCMOUSEMOVE || message == WM_NCLBUTTONDOWN;
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// The loop proper; the levels (and the bar's title) are open when it starts.
void RunLoop(Tracking* t)
{
    const bool wasActive = GetActiveWindow() != nullptr;
    while (!t->done) {
        if (sEndRequested || !IsWindow(t->owner) || (wasActive && GetActiveWindow() == nullptr))
            break;
        bool menusGone = false;
        for (const Level& level : t->levels)
            if (!IsMenu(level.menu) || !IsWindow(level.window))
                menusGone = true;
        if (menusGone || (t->barWindow != nullptr && !IsMenu(t->bar)))
            break;
        MSG msg{};
        BOOL got = GetMessageA(&msg, nullptr, 0, 0);
        if (got == FALSE) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (got < 0)
            break;
        if (IsKeyMessage(msg.message)) {
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
                TranslateMessage(&msg);
            OnKey(t, msg);
            continue;
        }
        if (IsMouseMessage(msg.message)) {
            OnMouse(t, msg);
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void Finish(Tracking* t)
{
    CloseLevelsFrom(t, 0);
    if (t->barWindow != nullptr) {
        Window* w = WindowFromHandle(t->barWindow->handle);
        t->barHot = -1;
        if (w != nullptr)
            PaintBar(w);
    }
    Notify(t, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    Notify(t, WM_EXITMENULOOP, t->barWindow == nullptr ? TRUE : FALSE, 0);
}

void OpenBarTitle(Tracking* t, int title)
{
    MenuObject* bar = MenuFrom(t->bar);
    if (bar == nullptr || title < 0 || size_t(title) >= bar->items.size())
        return;
    CloseLevelsFrom(t, 0);
    t->barHot = title;
    PaintBar(t->barWindow);
    const MenuItem& it = bar->items[size_t(title)];
    Notify(t, WM_MENUSELECT, MAKEWPARAM(WORD(title), WORD(MF_HILITE | (it.submenu ? MF_POPUP : 0))),
           reinterpret_cast<LPARAM>(t->bar));
    if (it.submenu == nullptr || !Choosable(it))
        return;
    std::vector<RECT> titles = LayoutBar(t->barWindow, bar);
    RECT r = titles[size_t(title)];
    OffsetRect(&r, t->barWindow->rect.left, t->barWindow->rect.top);
    if (OpenPopup(t, it.submenu, POINT{r.left, r.bottom}, false, title, &r)) {
        MenuObject* sub = MenuFrom(it.submenu);
        for (size_t i = 0; sub != nullptr && i < sub->items.size(); ++i)
            if (Selectable(sub->items[i])) {
                Highlight(t, 0, int(i), false);
                break;
            }
    }
}

void TrackBar(Window* w, int title)
{
    if (sTracking != nullptr || w == nullptr)
        return;
    HMENU bar = reinterpret_cast<HMENU>(w->id);
    MenuObject* m = MenuFrom(bar);
    if (m == nullptr || !m->bar || m->items.empty())
        return;
    Tracking t;
    t.owner = w->handle;
    t.barWindow = w;
    t.bar = bar;
    sTracking = &t;
    sEndRequested = false;
    Notify(&t, WM_ENTERMENULOOP, FALSE, 0);
    Notify(&t, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    if (WindowFromHandle(t.owner) == w && IsMenu(bar)) {
        OpenBarTitle(&t, std::clamp(title, 0, int(m->items.size()) - 1));
        RunLoop(&t);
    }
    if (WindowFromHandle(t.owner) != w)
        t.barWindow = nullptr;
    Finish(&t);
    sTracking = nullptr;
    sEndRequested = false;
    if (t.chose && IsWindow(t.owner))
        PostMessageA(t.owner, WM_COMMAND, MAKEWPARAM(WORD(t.chosen), 0), 0);
}

// ---- The bar in the non-client strip ----

int MenuStripHeightOf(const Window* w)
{
    if (w == nullptr || w->IsChild() || w->id == 0)
        return 0;
    const MenuObject* m = MenuFrom(reinterpret_cast<HMENU>(w->id));
    if (m == nullptr)
        return 0;
    return std::min<int>(GetSystemMetrics(SM_CYMENU), int(w->insets.top));
}

void PaintBar(Window* w)
{
    if (w == nullptr || WindowFromHandle(w->handle) != w)
        return;
    int strip = MenuStripHeightOf(w);
    if (strip == 0 || w->Width() <= 0)
        return;
    const MenuObject* m = MenuFrom(reinterpret_cast<HMENU>(w->id));
    HDC dc = GetWindowDC(w->handle);
    if (dc == nullptr)
        return;
    RECT all{w->insets.left, w->insets.top - strip, w->Width() - w->insets.right, w->insets.top};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    std::vector<RECT> titles = LayoutBar(w, m);
    const bool tracked = sTracking != nullptr && sTracking->barWindow == w;
    for (size_t i = 0; i < titles.size() && i < m->items.size(); ++i)
        if (m->items[i].type != MFT_SEPARATOR)
            DrawLabel(dc, m->items[i], titles[i], tracked && int(i) == sTracking->barHot, false, kTitlePadH);
    SelectObject(dc, old);
    ReleaseDC(w->handle, dc);
}

bool ParseItems(const uint8_t* data, size_t size, size_t& pos, HMENU menu, int depth)
{
    if (depth > kMenuTemplateDepth || pos + 2 > size)
        return false;
    const size_t count = size_t(data[pos]) << 8 | data[pos + 1];
    pos += 2;
    for (size_t i = 0; i < count; ++i) {
        if (pos + 5 > size)
            return false;
        const uint8_t kind = data[pos], state = data[pos + 1];
        const UINT id = UINT(data[pos + 2]) << 8 | data[pos + 3];
        const size_t length = data[pos + 4];
        pos += 5;
        if (kind > 2 || pos + length > size)
            return false;
        std::string text(reinterpret_cast<const char*>(data + pos), length);
        pos += length;
        if (text.find('\0') != std::string::npos)
            return false;
        UINT flags = MF_BYPOSITION | (state & 1 ? MF_GRAYED : 0) | (state & 8 ? MF_CHECKED : 0);
        if (kind == 1) {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        } else if (kind == 2) {
            HMENU sub = CreatePopupMenu();
            if (!ParseItems(data, size, pos, sub, depth + 1)) {
                DestroyMenu(sub);
                return false;
            }
            AppendMenuA(menu, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text.c_str());
        } else {
            AppendMenuA(menu, flags | MF_STRING, id, text.c_str());
        }
    }
    return true;
}

} // namespace

void SetMenuTemplateProvider(MenuTemplateProvider provider) { sProvider = provider; }
bool IsMenuTemplateProviderFilled() { return sProvider != nullptr; }


bool IsInMenuLoop() { return sTracking != nullptr; }

int GetOpenMenuWindows(HWND* outWindows, int capacity)
{
    if (sTracking == nullptr)
        return 0;
    int n = 0;
    for (const Level& level : sTracking->levels) {
        if (n < capacity && outWindows != nullptr)
            outWindows[n] = level.window;
        ++n;
    }
    return n;
}

// Hooks for the window code (WindowImpl.h).
int MenuStripHeight(const Window* w) { return MenuStripHeightOf(w); }
void PaintMenuStrip(Window* w) { PaintBar(w); }

void DestroyMenuOfWindow(Window* w)
{
    if (w == nullptr || w->IsChild() || w->id == 0)
        return;
    HMENU menu = reinterpret_cast<HMENU>(w->id);
    w->id = 0;
    if (MenuFrom(menu) != nullptr)
        DestroyMenu(menu);
}

LRESULT MenuBarDefaultHandling(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& outHandled)
{
    outHandled = false;
    Window* w = WindowFromHandle(hwnd);
    while (w != nullptr && w->IsChild())
        w = w->parent;
    if (w == nullptr || MenuStripHeightOf(w) == 0 || sTracking != nullptr)
        return 0;
    MenuObject* bar = MenuFrom(reinterpret_cast<HMENU>(w->id));
    switch (message) {
    case WM_NCLBUTTONDOWN: {
        if (wParam != WPARAM(HTMENU))
            return 0;
        std::vector<RECT> titles = LayoutBar(w, bar);
        POINT p{GET_X_LPARAM(lParam) - w->rect.left, GET_Y_LPARAM(lParam) - w->rect.top};
        for (size_t i = 0; i < titles.size(); ++i)
            if (PtInRect(&titles[i], p)) {
                outHandled = true;
                TrackBar(w, int(i));
                return 0;
            }
        return 0;
    }
    case WM_SYSKEYUP:
        if (wParam == WPARAM(VK_MENU)) {
            // Alt pressed and released alone, judged from the keys held now (F10 is one of the
            // program's accelerators).
            for (int vk = 1; vk < 256; ++vk) {
                if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU)
                    continue;
                if (GetKeyState(vk) & 0x8000)
                    return 0;
            }
            outHandled = true;
            TrackBar(w, 0);
        }
        return 0;
    case WM_SYSCHAR: {
        char c = ToUpperAscii(char(wParam & 0xFF));
        for (size_t i = 0; bar != nullptr && i < bar->items.size(); ++i) {
            std::string label, shortcut;
            char mnemonic = 0;
            SplitLabel(bar->items[i].text, label, shortcut, mnemonic);
            if (mnemonic != 0 && ToUpperAscii(mnemonic) == c) {
                outHandled = true;
                TrackBar(w, int(i));
                return 0;
            }
        }
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace win32

using win32::MenuObject;
using win32::MenuItem;

HMENU CreateMenu() { return win32::MakeMenu(true); }
HMENU CreatePopupMenu() { return win32::MakeMenu(false); }

BOOL IsMenu(HMENU menu) { return win32::MenuFrom(menu) != nullptr ? TRUE : FALSE; }

BOOL DestroyMenu(HMENU menu)
{
    if (win32::MenuFrom(menu) == nullptr)
        return FALSE;
    // Windows that carry it lose it.
    for (win32::Window* top : win32::TopLevelWindows())
        if (top->id == reinterpret_cast<UINT_PTR>(menu))
            top->id = 0;
    // Any menu that holds it as a submenu forgets it, so that a later destroy of that menu does
    // not reach it again.
    for (auto& [handle, m] : win32::Menus())
        for (MenuItem& it : m->items)
            if (it.submenu == menu)
                it.submenu = nullptr;
    win32::DestroyMenuTree(reinterpret_cast<uintptr_t>(menu), 0);
    return TRUE;
}

int GetMenuItemCount(HMENU menu)
{
    MenuObject* m = win32::MenuFrom(menu);
    return m != nullptr ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    MenuObject* m = win32::MenuFrom(menu);
    if (m == nullptr || position < 0 || size_t(position) >= m->items.size())
        return UINT(-1);
    const MenuItem& it = m->items[size_t(position)];
    return it.submenu != nullptr ? UINT(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    MenuObject* m = win32::MenuFrom(menu);
    if (m == nullptr || position < 0 || size_t(position) >= m->items.size())
        return nullptr;
    return m->items[size_t(position)].submenu;
}

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA) ||
        !win32::Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, m, index))
        return FALSE;
    const MenuItem& it = m->items[size_t(index)];
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        info->fType = it.type;
    if (info->fMask & MIIM_STATE)
        info->fState = it.state;
    if (info->fMask & MIIM_ID)
        info->wID = it.submenu != nullptr ? UINT(-1) : it.id;
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = it.submenu;
    if (info->fMask & (MIIM_TYPE | MIIM_STRING)) {
        const std::string& text = it.type == MFT_SEPARATOR ? std::string() : it.text;
        if (info->dwTypeData == nullptr || info->cch == 0) {
            info->cch = UINT(text.size());
        } else {
            size_t n = std::min(text.size(), size_t(info->cch) - 1);
            std::memcpy(info->dwTypeData, text.data(), n);
            info->dwTypeData[n] = '\0';
            info->cch = UINT(n);
        }
    }
    return TRUE;
}

BOOL SetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (info == nullptr || info->cbSize != sizeof(MENUITEMINFOA) ||
        !win32::Locate(menu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND, m, index))
        return FALSE;
    MenuItem& it = m->items[size_t(index)];
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE))
        it.type = info->fType & MFT_SEPARATOR;
    if (info->fMask & MIIM_STATE)
        it.state = info->fState & (MFS_GRAYED | MFS_CHECKED);
    if (info->fMask & MIIM_ID)
        it.id = info->wID & 0xFFFF;
    if (info->fMask & MIIM_SUBMENU)
        it.submenu = info->hSubMenu;
    if ((info->fMask & (MIIM_TYPE | MIIM_STRING)) && it.type != MFT_SEPARATOR)
        it.text = info->dwTypeData != nullptr ? std::string(info->dwTypeData) : std::string();
    return TRUE;
}

BOOL InsertMenuItemA(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFOA* info)
{
    MenuObject* m = win32::MenuFrom(menu);
    if (m == nullptr || info == nullptr || info->cbSize != sizeof(MENUITEMINFOA))
        return FALSE;
    int index = byPosition ? std::min<int>(int(std::min<UINT>(item, 0x7FFFFFFF)), int(m->items.size()))
                           : win32::IndexOf(m, item, false);
    if (index < 0)
        index = int(m->items.size());
    m->items.insert(m->items.begin() + index, MenuItem{});
    return SetMenuItemInfoA(menu, UINT(index), TRUE, info);
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    MenuObject* m = win32::MenuFrom(menu);
    if (m == nullptr)
        return FALSE;
    if ((flags & MF_POPUP) && win32::MenuFrom(reinterpret_cast<HMENU>(idOrSubmenu)) == nullptr)
        return FALSE;
    size_t index = m->items.size();
    if (flags & MF_BYPOSITION) {
        if (position < m->items.size())
            index = position;
    } else {
        int found = win32::IndexOf(m, position, false);
        if (found >= 0)
            index = size_t(found);
    }
    m->items.insert(m->items.begin() + std::ptrdiff_t(index), win32::ItemFromFlags(flags, idOrSubmenu, text));
    return TRUE;
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    return InsertMenuA(menu, UINT(-1), (flags & ~MF_BYPOSITION) | MF_BYPOSITION, idOrSubmenu, text);
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrSubmenu, LPCSTR text)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, position, flags, m, index))
        return FALSE;
    m->items[size_t(index)] = win32::ItemFromFlags(flags, idOrSubmenu, text);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, position, flags, m, index))
        return FALSE;
    MenuItem it = m->items[size_t(index)];
    m->items.erase(m->items.begin() + index);
    if (it.submenu != nullptr)
        DestroyMenu(it.submenu);
    return TRUE;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, position, flags, m, index))
        return FALSE;
    m->items.erase(m->items.begin() + index);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, item, flags, m, index))
        return -1;
    MenuItem& it = m->items[size_t(index)];
    BOOL previous = BOOL(it.state & (MF_GRAYED | MF_DISABLED));
    it.state = (it.state & ~UINT(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, item, flags, m, index))
        return DWORD(-1);
    MenuItem& it = m->items[size_t(index)];
    DWORD previous = it.state & MF_CHECKED;
    it.state = (it.state & ~UINT(MF_CHECKED)) | (flags & MF_CHECKED);
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, item, flags, m, index))
        return UINT(-1);
    const MenuItem& it = m->items[size_t(index)];
    return it.state | (it.type == MFT_SEPARATOR ? MF_SEPARATOR : 0) | (it.submenu != nullptr ? MF_POPUP : 0);
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR outText, int capacity, UINT flags)
{
    MenuObject* m = nullptr;
    int index = -1;
    if (!win32::Locate(menu, item, flags, m, index))
        return 0;
    const std::string& text = m->items[size_t(index)].text;
    if (outText == nullptr || capacity <= 0)
        return int(text.size());
    size_t n = std::min(text.size(), size_t(capacity - 1));
    std::memcpy(outText, text.data(), n);
    outText[n] = '\0';
    return int(n);
}

BOOL SetMenu(HWND hwnd, HMENU menu)
{
    win32::Window* w = win32::WindowFromHandle(hwnd);
    if (w == nullptr || w->IsChild() || (menu != nullptr && win32::MenuFrom(menu) == nullptr))
        return FALSE;
    w->id = reinterpret_cast<UINT_PTR>(menu);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (win32::WindowFromHandle(hwnd) != w)
        return TRUE;
    win32::SyncHostGeometry(w);
    win32::PaintBar(w);
    return TRUE;
}

HMENU GetMenu(HWND hwnd)
{
    win32::Window* w = win32::WindowFromHandle(hwnd);
    if (w == nullptr || w->IsChild() || win32::MenuFrom(reinterpret_cast<HMENU>(w->id)) == nullptr)
        return nullptr;
    return reinterpret_cast<HMENU>(w->id);
}

BOOL DrawMenuBar(HWND hwnd)
{
    win32::Window* w = win32::WindowFromHandle(hwnd);
    if (w == nullptr || GetMenu(hwnd) == nullptr)
        return FALSE;
    win32::PaintBar(w);
    return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT position, RECT* outRect)
{
    if (outRect == nullptr)
        return FALSE;
    win32::Window* w = win32::WindowFromHandle(hwnd);
    if (w != nullptr && GetMenu(hwnd) == menu && menu != nullptr) {
        std::vector<RECT> titles = win32::LayoutBar(w, win32::MenuFrom(menu));
        if (position >= titles.size())
            return FALSE;
        *outRect = titles[position];
        OffsetRect(outRect, w->rect.left, w->rect.top);
        return TRUE;
    }
    if (win32::sTracking != nullptr)
        for (const win32::Level& level : win32::sTracking->levels)
            if (level.menu == menu && position < level.layout.rects.size()) {
                *outRect = level.layout.rects[position];
                POINT a{outRect->left, outRect->top}, b{outRect->right, outRect->bottom};
                ClientToScreen(level.window, &a);
                ClientToScreen(level.window, &b);
                *outRect = RECT{a.x, a.y, b.x, b.y};
                return TRUE;
            }
    return FALSE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    if (!IsWindow(owner) || win32::MenuFrom(menu) == nullptr || win32::sTracking != nullptr)
        return FALSE;
    win32::Tracking t;
    t.owner = owner;
    t.notify = (flags & TPM_NONOTIFY) == 0;
    win32::sTracking = &t;
    win32::sEndRequested = false;
    win32::Notify(&t, WM_ENTERMENULOOP, TRUE, 0);
    win32::Notify(&t, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    if (IsWindow(owner) && IsMenu(menu) &&
        win32::OpenPopup(&t, menu, POINT{x, y}, (flags & TPM_BOTTOMALIGN) != 0, 0, nullptr))
        win32::RunLoop(&t);
    win32::Finish(&t);
    win32::sTracking = nullptr;
    win32::sEndRequested = false;
    if (flags & TPM_RETURNCMD)
        return t.chose ? BOOL(t.chosen) : 0;
    if (t.chose && IsWindow(owner))
        PostMessageA(owner, WM_COMMAND, MAKEWPARAM(WORD(t.chosen), 0), 0);
    return TRUE;
}

BOOL EndMenu()
{
    if (win32::sTracking == nullptr)
        return FALSE;
    win32::sEndRequested = true;
    win32::sTracking->done = true;
    PostMessageA(nullptr, WM_NULL, 0, 0); // wakes the loop
    return TRUE;
}

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count)
{
    if (count < 0 || count > 32767 || (count > 0 && entries == nullptr))
        return nullptr;
    uintptr_t h = win32::NewHandle();
    win32::AcceleratorTables()[h] = std::vector<ACCEL>(entries, entries + count);
    return reinterpret_cast<HACCEL>(h);
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    return win32::AcceleratorTables().erase(reinterpret_cast<uintptr_t>(table)) != 0 ? TRUE : FALSE;
}

int CopyAcceleratorTableA(HACCEL table, ACCEL* outEntries, int capacity)
{
    auto it = win32::AcceleratorTables().find(reinterpret_cast<uintptr_t>(table));
    if (it == win32::AcceleratorTables().end())
        return 0;
    if (outEntries == nullptr)
        return int(it->second.size());
    int n = std::min(capacity, int(it->second.size()));
    std::copy_n(it->second.begin(), std::max(n, 0), outEntries);
    return n;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, MSG* msg)
{
    auto found = win32::AcceleratorTables().find(reinterpret_cast<uintptr_t>(table));
    if (msg == nullptr || hwnd == nullptr || found == win32::AcceleratorTables().end())
        return 0;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return 0;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0;
    for (const ACCEL& a : found->second) {
        if ((a.fVirt & FVIRTKEY) == 0 || WPARAM(a.key) != msg->wParam)
            continue;
        if (((a.fVirt & FCONTROL) != 0) != control || ((a.fVirt & FSHIFT) != 0) != shift ||
            ((a.fVirt & FALT) != 0) != alt)
            continue;
        win32::Window* w = win32::WindowFromHandle(hwnd);
        if (w == nullptr)
            return 0;
        if (!IsWindowEnabled(hwnd) || GetCapture() != nullptr)
            return 1;
        win32::Window* top = w;
        while (top->IsChild() && top->parent != nullptr)
            top = top->parent;
        HMENU bar = GetMenu(top->handle);
        HMENU owner = nullptr;
        int index = -1;
        if (bar != nullptr && win32::FindByCommand(bar, a.cmd, owner, index)) {
            SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
            if (!IsWindow(hwnd))
                return 1;
            MenuObject* m = nullptr;
            if (!win32::Locate(bar, a.cmd, MF_BYCOMMAND, m, index))
                return 1;
            if (m->items[size_t(index)].state & (MF_GRAYED | MF_DISABLED))
                return 1;
        }
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name)
{
    const void* bytes = nullptr;
    size_t size = 0;
    if (name == nullptr || win32::sProvider == nullptr ||
        !win32::sProvider(win32::MenuTemplateKind::Menu, name, bytes, size) || bytes == nullptr)
        return nullptr;
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (size < 2 || (data[0] << 8 | data[1]) != 1)
        return nullptr;
    size_t pos = 2;
    HMENU bar = CreateMenu();
    if (!win32::ParseItems(data, size, pos, bar, 0) || pos != size) {
        DestroyMenu(bar);
        return nullptr;
    }
    return bar;
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name)
{
    const void* bytes = nullptr;
    size_t size = 0;
    if (name == nullptr || win32::sProvider == nullptr ||
        !win32::sProvider(win32::MenuTemplateKind::Accelerators, name, bytes, size) || bytes == nullptr)
        return nullptr;
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (size < 2)
        return nullptr;
    const size_t count = size_t(data[0]) << 8 | data[1];
    if (size != 2 + 6 * count)
        return nullptr;
    std::vector<ACCEL> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = data + 2 + 6 * i;
        entries.push_back(ACCEL{e[0], WORD(e[2] << 8 | e[3]), WORD(e[4] << 8 | e[5])});
    }
    return CreateAcceleratorTableA(entries.data(), int(entries.size()));
}
