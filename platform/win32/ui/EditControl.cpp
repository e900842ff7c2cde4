// The "edit" class: Windows-1252 text with a caret, a selection and one level of undo.
// Single-line controls scroll sideways with ES_AUTOHSCROLL and otherwise refuse what would not fit;
// multi-line ones (ES_MULTILINE) keep CR LF line ends, wrap words unless ES_AUTOHSCROLL, break a
// line on Return only with ES_WANTRETURN and scroll with the wheel. Every change the user makes
// sends EN_UPDATE then EN_CHANGE; so does WM_SETTEXT of a single-line control. Pastes come from the
// clipboard's CF_TEXT; a single-line paste stops at the first line break.

#include "platform/win32/WinEditStyles.h"
#include "platform/win32/ui/ControlSupport.h"
#include "platform/win32/ui/WindowImpl.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

using namespace win32::controls;

constexpr UINT_PTR kCaretTimer = 1;
constexpr int kMargin = 2;
constexpr UINT kCaretBlinkMs = 530;
constexpr size_t kDefaultLimit = 30000;

struct EditState {
    std::string text;
    size_t anchor = 0; // where the selection started
    size_t caret = 0;  // where it ends, and the caret
    size_t limit = kDefaultLimit;
    std::string undoText;
    size_t undoAnchor = 0, undoCaret = 0;
    bool canUndo = false;
    bool focused = false;
    bool caretOn = false;
    bool selecting = false;
    int scrollX = 0;
    int firstLine = 0;
};

std::map<HWND, EditState>& States()
{
    static std::map<HWND, EditState> states;
    return states;
}

DWORD StyleOf(HWND hwnd)
{
    return DWORD(GetWindowLongA(hwnd, GWL_STYLE));
}

bool IsMulti(HWND hwnd)
{
    return (StyleOf(hwnd) & ES_MULTILINE) != 0;
}

size_t SelStart(const EditState& s) { return std::min(s.anchor, s.caret); }
size_t SelEnd(const EditState& s) { return std::max(s.anchor, s.caret); }

// A device context with the control's font, for measuring.
struct MeasureDC {
    explicit MeasureDC(HWND hwnd) : mHwnd(hwnd), mDC(GetDC(hwnd)) { mOld = SelectObject(mDC, FontOf(hwnd)); }
    ~MeasureDC()
    {
        SelectObject(mDC, mOld);
        ReleaseDC(mHwnd, mDC);
    }
    HDC get() const { return mDC; }
    HWND mHwnd;
    HDC mDC;
    HGDIOBJ mOld;
};

int Width(HDC dc, const std::string& text, size_t from, size_t to)
{
    if (to <= from)
        return 0;
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data() + from, int(to - from), &size);
    return int(size.cx);
}

// The text as the control shows and measures it: a password's characters are all asterisks.
std::string ShownText(HWND hwnd, const std::string& text)
{
    if (!IsMulti(hwnd) && (StyleOf(hwnd) & ES_PASSWORD) != 0)
        return std::string(text.size(), '*');
    return text;
}

bool IsPassword(HWND hwnd) { return !IsMulti(hwnd) && (StyleOf(hwnd) & ES_PASSWORD) != 0; }

struct VisualLine {
    size_t start, end; // the characters shown, without the line end
};

int ClientWidth(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.right - r.left;
}

int ClientHeight(HWND hwnd)
{
    RECT r{};
    GetClientRect(hwnd, &r);
    return r.bottom - r.top;
}

// The lines as shown: split at CR LF (or a lone LF), and wrapped at blanks when the control
// wraps words.
std::vector<VisualLine> Lines(HWND hwnd, HDC dc, const std::string& text)
{
    std::vector<VisualLine> lines;
    if (!IsMulti(hwnd)) {
        lines.push_back({0, text.size()});
        return lines;
    }
    const bool wrap = (StyleOf(hwnd) & ES_AUTOHSCROLL) == 0;
    const int width = ClientWidth(hwnd) - 2 * kMargin;
    size_t i = 0;
    while (true) {
        size_t end = i;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        size_t start = i;
        while (wrap && width > 0 && Width(dc, text, start, end) > width) {
            size_t cut = start + 1;
            while (cut < end && Width(dc, text, start, cut + 1) <= width)
                ++cut;
            size_t blank = cut;
            while (blank > start && text[blank - 1] != ' ')
                --blank;
            if (blank > start)
                cut = blank;
            lines.push_back({start, cut});
            start = cut;
        }
        lines.push_back({start, end});
        if (end >= text.size())
            break;
        i = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
        if (i > text.size())
            break;
    }
    return lines;
}

size_t LineOf(const std::vector<VisualLine>& lines, size_t offset)
{
    for (size_t l = 0; l < lines.size(); ++l)
        if (offset <= lines[l].end && (l + 1 == lines.size() || offset < lines[l + 1].start))
            return l;
    return lines.empty() ? 0 : lines.size() - 1;
}

// The character offset nearest to x within a line.
size_t OffsetAtX(HDC dc, const std::string& text, const VisualLine& line, int x)
{
    size_t best = line.start;
    for (size_t i = line.start; i <= line.end; ++i) {
        const int w = Width(dc, text, line.start, i);
        if (w > x) {
            const int before = Width(dc, text, line.start, i - 1);
            return (x - before < w - x) ? i - 1 : i;
        }
        best = i;
    }
    return best;
}

// Keeps the caret in view.
void Reveal(HWND hwnd, EditState& s)
{
    MeasureDC dc(hwnd);
    const std::string shown = ShownText(hwnd, s.text);
    const auto lines = Lines(hwnd, dc.get(), shown);
    const size_t line = LineOf(lines, s.caret);
    const int width = ClientWidth(hwnd) - 2 * kMargin;
    const int x = Width(dc.get(), shown, lines[line].start, s.caret);
    if (x - s.scrollX > width)
        s.scrollX = x - width + width / 3;
    if (x < s.scrollX)
        s.scrollX = std::max(0, x - width / 3);
    if (!IsMulti(hwnd) && Width(dc.get(), shown, 0, shown.size()) <= width)
        s.scrollX = 0;
    if (IsMulti(hwnd)) {
        const int visible = std::max(1, (ClientHeight(hwnd) - 2 * kMargin) / LineHeight(dc.get()));
        if (int(line) < s.firstLine)
            s.firstLine = int(line);
        if (int(line) >= s.firstLine + visible)
            s.firstLine = int(line) - visible + 1;
    }
}

void Changed(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    if (Notify(hwnd, EN_UPDATE))
        Notify(hwnd, EN_CHANGE);
}

// Multi-line text keeps CR LF line ends; a single-line control takes text up to a line break.
std::string Normalise(HWND hwnd, const std::string& in)
{
    if (!IsMulti(hwnd)) {
        const size_t stop = in.find_first_of("\r\n");
        return stop == std::string::npos ? in : in.substr(0, stop);
    }
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            out += "\r\n";
            if (i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else if (in[i] == '\n') {
            out += "\r\n";
        } else {
            out += in[i];
        }
    }
    return out;
}

// Replaces the selection, as the user's edit: within the limit (and, for a single-line control
// without ES_AUTOHSCROLL, within its width); what does not fit is refused with a beep. The answer
// is whether anything changed.
bool ReplaceSelection(HWND hwnd, EditState& s, std::string insert, bool notify, bool keepUndo)
{
    const size_t start = SelStart(s), end = SelEnd(s);
    const size_t room = s.limit > s.text.size() - (end - start) ? s.limit - (s.text.size() - (end - start)) : 0;
    bool refused = false;
    if (insert.size() > room) {
        insert.resize(room);
        // Never leave half a line end.
        if (!insert.empty() && insert.back() == '\r')
            insert.pop_back();
        refused = true;
    }
    std::string next = s.text.substr(0, start) + insert + s.text.substr(end);
    if (!IsMulti(hwnd) && (StyleOf(hwnd) & ES_AUTOHSCROLL) == 0) {
        MeasureDC dc(hwnd);
        const int width = ClientWidth(hwnd) - 2 * kMargin;
        while (!insert.empty() && Width(dc.get(), next, 0, next.size()) > width) {
            insert.pop_back();
            next = s.text.substr(0, start) + insert + s.text.substr(end);
            refused = true;
        }
    }
    if (refused) {
        MessageBeep(0);
        if (!Notify(hwnd, EN_MAXTEXT))
            return false;
    }
    if (insert.empty() && start == end)
        return false;
    if (keepUndo) {
        s.undoText = s.text;
        s.undoAnchor = s.anchor;
        s.undoCaret = s.caret;
        s.canUndo = true;
    }
    s.text = std::move(next);
    s.anchor = s.caret = start + insert.size();
    Reveal(hwnd, s);
    if (notify)
        Changed(hwnd);
    else
        InvalidateRect(hwnd, nullptr, FALSE);
    return true;
}

void CopySelection(HWND hwnd, const EditState& s)
{
    const size_t start = SelStart(s), end = SelEnd(s);
    if (start == end || !OpenClipboard(hwnd))
        return;
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, end - start + 1);
    if (block != nullptr) {
        auto* bytes = static_cast<char*>(GlobalLock(block));
        std::memcpy(bytes, s.text.data() + start, end - start);
        bytes[end - start] = '\0';
        GlobalUnlock(block);
        if (SetClipboardData(CF_TEXT, block) == nullptr)
            GlobalFree(block);
    }
    CloseClipboard();
}

void Paste(HWND hwnd, EditState& s)
{
    if (!OpenClipboard(hwnd))
        return;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        const size_t size = GlobalSize(block);
        const auto* bytes = static_cast<const char*>(GlobalLock(block));
        if (bytes != nullptr)
            text.assign(bytes, strnlen(bytes, size));
        GlobalUnlock(block);
    }
    CloseClipboard();
    if (!text.empty())
        ReplaceSelection(hwnd, s, Normalise(hwnd, text), true, true);
}

void Undo(HWND hwnd, EditState& s)
{
    if (!s.canUndo)
        return;
    // Undo of an undo redoes: the two texts swap.
    std::swap(s.text, s.undoText);
    std::swap(s.anchor, s.undoAnchor);
    std::swap(s.caret, s.undoCaret);
    s.anchor = std::min(s.anchor, s.text.size());
    s.caret = std::min(s.caret, s.text.size());
    Reveal(hwnd, s);
    Changed(hwnd);
}

bool IsWordChar(char c)
{
    return c != ' ' && c != '\t' && c != '\r' && c != '\n';
}

size_t WordLeft(const std::string& t, size_t i)
{
    while (i > 0 && !IsWordChar(t[i - 1]))
        --i;
    while (i > 0 && IsWordChar(t[i - 1]))
        --i;
    return i;
}

size_t WordRight(const std::string& t, size_t i)
{
    while (i < t.size() && IsWordChar(t[i]))
        ++i;
    while (i < t.size() && !IsWordChar(t[i]))
        ++i;
    return i;
}

// One step left or right, over a CR LF pair at once.
size_t StepLeft(const std::string& t, size_t i)
{
    if (i == 0)
        return 0;
    if (i >= 2 && t[i - 1] == '\n' && t[i - 2] == '\r')
        return i - 2;
    return i - 1;
}

size_t StepRight(const std::string& t, size_t i)
{
    if (i >= t.size())
        return t.size();
    if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
        return i + 2;
    return i + 1;
}

void MoveCaret(HWND hwnd, EditState& s, size_t to, bool extend)
{
    s.caret = std::min(to, s.text.size());
    if (!extend)
        s.anchor = s.caret;
    s.caretOn = true;
    Reveal(hwnd, s);
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool KeyDown(HWND hwnd, EditState& s, WPARAM vk)
{
    const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const std::string& t = s.text;
    switch (vk) {
    case VK_LEFT:
        if (!shift && s.anchor != s.caret)
            MoveCaret(hwnd, s, SelStart(s), false);
        else
            MoveCaret(hwnd, s, control ? WordLeft(t, s.caret) : StepLeft(t, s.caret), shift);
        return true;
    case VK_RIGHT:
        if (!shift && s.anchor != s.caret)
            MoveCaret(hwnd, s, SelEnd(s), false);
        else
            MoveCaret(hwnd, s, control ? WordRight(t, s.caret) : StepRight(t, s.caret), shift);
        return true;
    case VK_UP:
    case VK_DOWN: {
        if (!IsMulti(hwnd)) {
            MoveCaret(hwnd, s, vk == VK_UP ? StepLeft(t, s.caret) : StepRight(t, s.caret), shift);
            return true;
        }
        MeasureDC dc(hwnd);
        const auto lines = Lines(hwnd, dc.get(), t);
        const size_t line = LineOf(lines, s.caret);
        const int x = Width(dc.get(), t, lines[line].start, s.caret);
        if (vk == VK_UP && line > 0)
            MoveCaret(hwnd, s, OffsetAtX(dc.get(), t, lines[line - 1], x), shift);
        else if (vk == VK_DOWN && line + 1 < lines.size())
            MoveCaret(hwnd, s, OffsetAtX(dc.get(), t, lines[line + 1], x), shift);
        return true;
    }
    case VK_HOME:
    case VK_END: {
        if (control || !IsMulti(hwnd)) {
            MoveCaret(hwnd, s, vk == VK_HOME ? 0 : t.size(), shift);
            return true;
        }
        MeasureDC dc(hwnd);
        const auto lines = Lines(hwnd, dc.get(), t);
        const VisualLine& line = lines[LineOf(lines, s.caret)];
        MoveCaret(hwnd, s, vk == VK_HOME ? line.start : line.end, shift);
        return true;
    }
    case VK_DELETE:
        if (shift) {
            SendMessageA(hwnd, WM_CUT, 0, 0);
        } else if (s.anchor == s.caret) {
            if (s.caret < t.size()) {
                s.anchor = StepRight(t, s.caret);
                ReplaceSelection(hwnd, s, std::string(), true, true);
            }
        } else {
            ReplaceSelection(hwnd, s, std::string(), true, true);
        }
        return true;
    case VK_INSERT:
        if (control)
            SendMessageA(hwnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessageA(hwnd, WM_PASTE, 0, 0);
        return true;
    default:
        return false;
    }
}

void Char(HWND hwnd, EditState& s, unsigned char c)
{
    switch (c) {
    case 1: // Ctrl+A
        s.anchor = 0;
        s.caret = s.text.size();
        Reveal(hwnd, s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return;
    case 3:
        CopySelection(hwnd, s);
        return;
    case 22:
        Paste(hwnd, s);
        return;
    case 24:
        SendMessageA(hwnd, WM_CUT, 0, 0);
        return;
    case 26:
        Undo(hwnd, s);
        return;
    case 8:
        if (s.anchor == s.caret) {
            if (s.caret == 0)
                return;
            s.anchor = StepLeft(s.text, s.caret);
        }
        ReplaceSelection(hwnd, s, std::string(), true, true);
        return;
    case 13:
        if (IsMulti(hwnd) && (StyleOf(hwnd) & ES_WANTRETURN))
            ReplaceSelection(hwnd, s, "\r\n", true, true);
        return;
    case 9:
        if (IsMulti(hwnd))
            ReplaceSelection(hwnd, s, "\t", true, true);
        return;
    default:
        if (c >= 32 && c != 127)
            ReplaceSelection(hwnd, s, std::string(1, char(c)), true, true);
        return;
    }
}

size_t OffsetAtPoint(HWND hwnd, const EditState& s, POINT p)
{
    MeasureDC dc(hwnd);
    const std::string shown = ShownText(hwnd, s.text);
    const auto lines = Lines(hwnd, dc.get(), shown);
    int line = IsMulti(hwnd) ? s.firstLine + (p.y - kMargin) / LineHeight(dc.get()) : 0;
    line = std::clamp(line, 0, int(lines.size()) - 1);
    return OffsetAtX(dc.get(), shown, lines[size_t(line)], p.x - kMargin + s.scrollX);
}

void Paint(HWND hwnd, EditState& s)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc == nullptr)
        return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillSys(dc, client, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    HGDIOBJ oldFont = SelectObject(dc, FontOf(hwnd));
    const int lineHeight = LineHeight(dc);
    const std::string shown = ShownText(hwnd, s.text);
    const auto lines = Lines(hwnd, dc, shown);
    const size_t selStart = SelStart(s), selEnd = SelEnd(s);
    IntersectClipRect(dc, client.left + 1, client.top, client.right - 1, client.bottom);
    int y = IsMulti(hwnd) ? kMargin : std::max(0, (client.bottom - lineHeight) / 2);
    for (size_t l = size_t(IsMulti(hwnd) ? s.firstLine : 0); l < lines.size() && y < client.bottom; ++l, y += lineHeight) {
        const VisualLine& line = lines[l];
        const int x0 = kMargin - s.scrollX;
        // Three runs: before, inside and after the selection (shown only with the focus).
        const size_t a = s.focused ? std::clamp(selStart, line.start, line.end) : line.end;
        const size_t b = s.focused ? std::clamp(selEnd, line.start, line.end) : line.end;
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        TextOutA(dc, x0, y, shown.data() + line.start, int(a - line.start));
        if (b > a) {
            const int xa = x0 + Width(dc, shown, line.start, a);
            RECT sel{xa, y, xa + Width(dc, shown, a, b), y + lineHeight};
            FillSys(dc, sel, COLOR_HIGHLIGHT);
            SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            TextOutA(dc, xa, y, shown.data() + a, int(b - a));
            SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
        }
        if (line.end > b)
            TextOutA(dc, x0 + Width(dc, shown, line.start, b), y, shown.data() + b, int(line.end - b));
        if (s.focused && s.caretOn && LineOf(lines, s.caret) == l) {
            const int xc = x0 + Width(dc, shown, line.start, s.caret);
            Line(dc, xc, y, xc, y + lineHeight, GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        States()[hwnd] = EditState{};
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName))
            States()[hwnd].text = Normalise(hwnd, cs->lpszName);
        break;
    }
    case WM_NCDESTROY:
        States().erase(hwnd);
        break;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (IsMulti(hwnd) ? DLGC_WANTALLKEYS : 0);
    case WM_ERASEBKGND:
        return 1;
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
        EditState& s = States()[hwnd];
        s.text = Normalise(hwnd, lParam != 0 ? reinterpret_cast<const char*>(lParam) : "");
        s.anchor = s.caret = 0;
        s.canUndo = false;
        s.scrollX = 0;
        s.firstLine = 0;
        if (IsMulti(hwnd))
            InvalidateRect(hwnd, nullptr, FALSE);
        else
            Changed(hwnd);
        return TRUE;
    }
    case WM_GETTEXT: {
        auto* out = reinterpret_cast<char*>(lParam);
        if (out == nullptr || wParam == 0)
            return 0;
        const std::string& text = States()[hwnd].text;
        const size_t n = std::min(text.size(), size_t(wParam - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(States()[hwnd].text.size());
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_SETFOCUS: {
        EditState& s = States()[hwnd];
        s.focused = true;
        s.caretOn = true;
        SetTimer(hwnd, kCaretTimer, kCaretBlinkMs, nullptr);
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_SETFOCUS);
        return 0;
    }
    case WM_KILLFOCUS: {
        EditState& s = States()[hwnd];
        s.focused = false;
        s.caretOn = false;
        s.selecting = false;
        KillTimer(hwnd, kCaretTimer);
        InvalidateRect(hwnd, nullptr, FALSE);
        Notify(hwnd, EN_KILLFOCUS);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kCaretTimer) {
            EditState& s = States()[hwnd];
            s.caretOn = !s.caretOn;
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(hwnd, States()[hwnd], wParam))
            return 0;
        break;
    case WM_CHAR:
        if ((DWORD(GetWindowLongA(hwnd, GWL_STYLE)) & ES_READONLY) == 0 || wParam == 1 || wParam == 3)
            Char(hwnd, States()[hwnd], (unsigned char)(wParam));
        return 0;
    case WM_LBUTTONDOWN: {
        SetFocus(hwnd);
        if (!IsWindow(hwnd))
            return 0;
        EditState& s = States()[hwnd];
        const bool shift = (wParam & MK_SHIFT) != 0;
        MoveCaret(hwnd, s, OffsetAtPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), shift);
        s.selecting = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        EditState& s = States()[hwnd];
        const size_t at = OffsetAtPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        size_t from = at, to = at;
        while (from > 0 && IsWordChar(s.text[from - 1]))
            --from;
        while (to < s.text.size() && IsWordChar(s.text[to]))
            ++to;
        s.anchor = from;
        MoveCaret(hwnd, s, to, true);
        return 0;
    }
    case WM_MOUSEMOVE: {
        EditState& s = States()[hwnd];
        if (s.selecting)
            MoveCaret(hwnd, s, OffsetAtPoint(hwnd, s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}), true);
        return 0;
    }
    case WM_LBUTTONUP:
        if (States()[hwnd].selecting) {
            States()[hwnd].selecting = false;
            ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        States()[hwnd].selecting = false;
        return 0;
    case WM_MOUSEWHEEL:
        if (IsMulti(hwnd)) {
            EditState& s = States()[hwnd];
            MeasureDC dc(hwnd);
            const int count = int(Lines(hwnd, dc.get(), s.text).size());
            const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
            s.firstLine = std::clamp(s.firstLine - 3 * steps, 0, std::max(0, count - 1));
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        }
        break;
    case EM_GETSEL: {
        const EditState& s = States()[hwnd];
        if (wParam != 0)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(SelStart(s));
        if (lParam != 0)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(SelEnd(s));
        return LRESULT(MAKELPARAM(WORD(std::min<size_t>(SelStart(s), 0xFFFF)), WORD(std::min<size_t>(SelEnd(s), 0xFFFF))));
    }
    case EM_SETSEL: {
        EditState& s = States()[hwnd];
        const long long start = (long long)(int(wParam)), end = (long long)(int(lParam));
        if (start < 0) {
            s.anchor = s.caret; // takes the selection away
        } else {
            const size_t n = s.text.size();
            s.anchor = size_t(std::min<long long>(start, (long long)n));
            s.caret = end < 0 ? n : size_t(std::min<long long>(end, (long long)n));
        }
        Reveal(hwnd, s);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    }
    case EM_REPLACESEL: {
        EditState& s = States()[hwnd];
        const char* text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
        ReplaceSelection(hwnd, s, Normalise(hwnd, text), true, wParam != 0);
        return 0;
    }
    case EM_LIMITTEXT: {
        const size_t n = size_t(wParam);
        States()[hwnd].limit = n == 0 ? size_t(0x7FFFFFFE) : n;
        return 0;
    }
    case EM_GETLIMITTEXT:
        return LRESULT(States()[hwnd].limit);
    case EM_CANUNDO:
        return States()[hwnd].canUndo ? TRUE : FALSE;
    case EM_UNDO:
    case WM_UNDO:
        Undo(hwnd, States()[hwnd]);
        return TRUE;
    case WM_COPY:
        if (!IsPassword(hwnd))
            CopySelection(hwnd, States()[hwnd]);
        return 0;
    case WM_CUT: {
        if (IsPassword(hwnd))
            return 0;
        EditState& s = States()[hwnd];
        CopySelection(hwnd, s);
        if (SelStart(s) != SelEnd(s))
            ReplaceSelection(hwnd, s, std::string(), true, true);
        return 0;
    }
    case WM_CLEAR: {
        EditState& s = States()[hwnd];
        if (SelStart(s) != SelEnd(s))
            ReplaceSelection(hwnd, s, std::string(), true, true);
        return 0;
    }
    case WM_PASTE:
        Paste(hwnd, States()[hwnd]);
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

} // namespace

namespace win32 {

bool RegisterEditClass()
{
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
    wc.lpfnWndProc = EditProc;
    wc.lpszClassName = WC_EDITA;
    wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
    return RegisterClassA(&wc) != 0;
}

} // namespace win32
