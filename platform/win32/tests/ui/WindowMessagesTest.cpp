// Windows and the queue: message order on create/show/size/destroy, window words, posting from
// another thread, timers, paint and erase, focus and activation, key translation.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Logged> gLog;

// Messages whose order the tests check (the rest are noise for them).
bool Interesting(UINT m)
{
    switch (m) {
    case WM_GETMINMAXINFO: case WM_NCCREATE: case WM_NCCALCSIZE: case WM_CREATE: case WM_SIZE:
    case WM_MOVE: case WM_SHOWWINDOW: case WM_WINDOWPOSCHANGING: case WM_WINDOWPOSCHANGED:
    case WM_ACTIVATEAPP: case WM_NCACTIVATE: case WM_ACTIVATE: case WM_SETFOCUS: case WM_KILLFOCUS:
    case WM_DESTROY: case WM_NCDESTROY: case WM_PARENTNOTIFY: case WM_CLOSE:
        return true;
    default:
        return false;
    }
}

LRESULT LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Interesting(message))
        gLog.push_back({hwnd, message, wParam, lParam});
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

std::vector<UINT> MessagesOf(HWND hwnd)
{
    std::vector<UINT> out;
    for (auto& l : gLog)
        if (l.hwnd == hwnd)
            out.push_back(l.message);
    return out;
}

void RegisterOnce(const char* name, WNDPROC proc, UINT style = 0, HBRUSH background = nullptr)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    WNDCLASSEXA existing;
    if (!GetClassInfoExA(nullptr, name, &existing)) {
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }
}

// Runs the queue until `done` or the time runs out (a thread-less guard timer ends the wait).
template <typename Done>
bool PumpUntil(Done done, UINT timeoutMs = 5000)
{
    static bool sTimedOut;
    sTimedOut = false;
    UINT_PTR guard = SetTimer(nullptr, 0, timeoutMs, [](HWND, UINT, UINT_PTR, DWORD) { sTimedOut = true; });
    MSG m;
    while (!done() && !sTimedOut && GetMessageA(&m, nullptr, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    KillTimer(nullptr, guard);
    return done();
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterOnce("LoggingWindow", LoggingProc);
        gLog.clear();
    }
    void TearDown() override
    {
        for (HWND h : mMade)
            if (IsWindow(h))
                DestroyWindow(h);
        // Drain what the test left behind so the next one starts clean.
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
    }
    HWND Make(DWORD style, HWND parent = nullptr, int x = 10, int y = 20, int cx = 300, int cy = 200, DWORD exStyle = 0)
    {
        HWND h = CreateWindowExA(exStyle, "LoggingWindow", "Test", style, x, y, cx, cy, parent,
                                 parent && (style & WS_CHILD) ? reinterpret_cast<HMENU>(uintptr_t(7)) : nullptr, nullptr, nullptr);
        mMade.push_back(h);
        return h;
    }
    std::vector<HWND> mMade;
};

TEST_F(Windows, CreateShowSizeDestroyInWin32Order)
{
    HWND w = Make(WS_OVERLAPPEDWINDOW);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));

    RECT client, frame;
    GetClientRect(w, &client);
    GetWindowRect(w, &frame);
    EXPECT_EQ(frame.right - frame.left, 300);
    EXPECT_EQ(client.right, 300 - 2 * GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(client.bottom, 200 - 2 * GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYCAPTION));
    RECT adjusted = client;
    AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_EQ(adjusted.right - adjusted.left, 300);
    EXPECT_EQ(adjusted.bottom - adjusted.top, 200);

    gLog.clear();
    EXPECT_FALSE(ShowWindow(w, SW_SHOW));
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE,
                                               WM_ACTIVATE, WM_SETFOCUS, WM_WINDOWPOSCHANGED}));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    EXPECT_TRUE(IsWindowVisible(w));

    gLog.clear();
    SetWindowPos(w, nullptr, 0, 0, 400, 250, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}));
    gLog.clear();
    MoveWindow(w, 50, 60, 400, 250, TRUE);
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_WINDOWPOSCHANGED, WM_MOVE}));
    auto sizeMessage = gLog.back();
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(GET_X_LPARAM(sizeMessage.lParam), origin.x);

    gLog.clear();
    EXPECT_TRUE(DestroyWindow(w));
    EXPECT_EQ(MessagesOf(w), (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE,
                                               WM_ACTIVATEAPP, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(w));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_FALSE(SetWindowTextA(w, "gone")) << "calls on a destroyed handle fail";
}

TEST_F(Windows, ChildrenNotifyParentAndAreDestroyedParentFirstThenBottomUp)
{
    HWND top = Make(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
    HWND child = Make(WS_CHILD | WS_VISIBLE, top, 5, 6, 50, 40);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(MessagesOf(child), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                                                   WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    auto notify = std::find_if(gLog.begin(), gLog.end(), [&](const Logged& l) { return l.hwnd == top && l.message == WM_PARENTNOTIFY; });
    ASSERT_NE(notify, gLog.end());
    EXPECT_EQ(LOWORD(notify->wParam), WM_CREATE);
    EXPECT_EQ(HIWORD(notify->wParam), 7);
    EXPECT_EQ(notify->lParam, reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_TRUE(IsChild(top, child));

    HWND grandchild = Make(WS_CHILD | WS_EX_NOPARENTNOTIFY, child, 1, 1, 10, 10, WS_EX_NOPARENTNOTIFY);
    gLog.clear();
    DestroyWindow(top);
    std::vector<std::pair<HWND, UINT>> order;
    for (auto& l : gLog)
        if (l.message == WM_DESTROY || l.message == WM_NCDESTROY)
            order.push_back({l.hwnd, l.message});
    EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{top, WM_DESTROY}, {child, WM_DESTROY}, {grandchild, WM_DESTROY},
                                                         {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}}));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandchild));
}

LRESULT RefuseCreate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return -1;
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, FailedCreationsGiveNullAndAClearError)
{
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), 1407u);
    EXPECT_EQ(CreateWindowExA(0, "LoggingWindow", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr)
        << "a child needs a parent";
    RegisterOnce("RefusingWindow", RefuseCreate);
    EXPECT_EQ(CreateWindowExA(0, "RefusingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
    WNDCLASSEXA again{};
    again.cbSize = sizeof again;
    again.lpfnWndProc = LoggingProc;
    again.lpszClassName = "loggingwindow";
    EXPECT_EQ(RegisterClassExA(&again), 0) << "class names ignore case";
}

LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC gOriginal = nullptr;
int gSubclassSaw = 0;
LRESULT SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 5)
        ++gSubclassSaw;
    return CallWindowProcA(gOriginal, hwnd, message, wParam, lParam);
}

TEST_F(Windows, WindowWordsRoundTrip)
{
    HWND w = Make(WS_POPUP);
    struct Owner {
        int value = 42;
    } owner;
    EXPECT_EQ(SetWindowLongPtrA(w, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&owner)), 0);
    EXPECT_EQ(reinterpret_cast<Owner*>(GetWindowLongPtrA(w, GWL_USERDATA))->value, 42);
    SetWindowLongA(w, GWL_USERDATA, LONG(0x12345678));
    EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), LONG(0x12345678));
    SetWindowLongA(w, GWL_USERDATA, -5);
    EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), -5);

    EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & LONG(WS_POPUP));
    SetWindowLongA(w, GWL_EXSTYLE, LONG(WS_EX_TOOLWINDOW));
    EXPECT_EQ(DWORD(GetWindowLongA(w, GWL_EXSTYLE)), WS_EX_TOOLWINDOW);

    gOriginal = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    EXPECT_EQ(gOriginal, &LoggingProc);
    gSubclassSaw = 0;
    SendMessageA(w, WM_USER + 5, 0, 0);
    EXPECT_EQ(gSubclassSaw, 1);

    // The 32-bit words cannot hold a procedure here: they carry a token that works the same way.
    SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(gOriginal));
    LONG token = GetWindowLongA(w, GWL_WNDPROC);
    EXPECT_NE(token, 0);
    LONG_PTR wide = reinterpret_cast<LONG_PTR>(&SubclassProc);
    EXPECT_EQ(SetWindowLongA(w, GWL_WNDPROC, LONG(wide)), 0) << "a pointer cut to 32 bits is refused";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(GetWindowLongPtrA(w, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(gOriginal));
    gSubclassSaw = 0;
    EXPECT_EQ(CallWindowProcA(reinterpret_cast<WNDPROC>(LONG_PTR(token)), w, WM_GETTEXTLENGTH, 0, 0), 4) << "the window is still titled \"Test\"";
    EXPECT_EQ(SetWindowLongA(w, GWL_WNDPROC, token), token);

    SetWindowTextA(w, "Caf\xE9");
    char text[16];
    EXPECT_EQ(GetWindowTextA(w, text, sizeof text), 4);
    EXPECT_STREQ(text, "Caf\xE9");
    EXPECT_EQ(GetWindowTextA(w, text, 3), 2) << "cut with a terminator";
    EXPECT_EQ(GetWindowTextLengthA(w), 4);
    EXPECT_EQ(FindWindowA("LOGGINGWINDOW", "Caf\xE9"), w);
}

std::vector<UINT> gUserMessages;
LRESULT CollectingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_USER && message < WM_USER + 100)
        gUserMessages.push_back(message);
    if (message == WM_TIMER)
        gUserMessages.push_back(UINT(0x10000 + wParam));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, PostedFromAnotherThreadArrivesInOrder)
{
    RegisterOnce("CollectingWindow", CollectingProc);
    HWND w = CreateWindowExA(0, "CollectingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(w);
    gUserMessages.clear();
    std::thread worker([w] {
        for (UINT i = 0; i < 50; ++i)
            PostMessageA(w, WM_USER + 1 + (i % 3), 0, 0);
    });
    worker.join();
    ASSERT_TRUE(PumpUntil([] { return gUserMessages.size() >= 50; }));
    for (size_t i = 0; i < 50; ++i)
        EXPECT_EQ(gUserMessages[i], WM_USER + 1 + (i % 3));

    // A worker that posts while the main thread is already waiting wakes it.
    gUserMessages.clear();
    std::thread late([w] {
        Sleep(50);
        PostMessageA(w, WM_USER + 9, 0, 0);
    });
    EXPECT_TRUE(PumpUntil([] { return !gUserMessages.empty(); }, 3000));
    late.join();
}

TEST_F(Windows, TimersFireInOrderOfDueTimeAndStopWhenKilledOrDestroyed)
{
    RegisterOnce("CollectingWindow", CollectingProc);
    HWND w = CreateWindowExA(0, "CollectingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(w);
    gUserMessages.clear();
    SetTimer(w, 1, 90, nullptr);
    SetTimer(w, 2, 30, nullptr);
    SetTimer(w, 3, 60, nullptr);
    ASSERT_TRUE(PumpUntil([] { return gUserMessages.size() >= 3; }));
    EXPECT_EQ(gUserMessages[0], 0x10002u);
    EXPECT_EQ(gUserMessages[1], 0x10003u);
    EXPECT_TRUE(gUserMessages[2] == 0x10001u || gUserMessages[2] == 0x10002u);
    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
    KillTimer(w, 2);
    KillTimer(w, 3);

    static int sProcCalls;
    sProcCalls = 0;
    UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT message, UINT_PTR, DWORD) {
        if (message == WM_TIMER)
            ++sProcCalls;
    });
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(PumpUntil([] { return sProcCalls >= 2; }));
    KillTimer(nullptr, id);

    SetTimer(w, 4, 10, nullptr);
    DestroyWindow(w);
    MSG m;
    Sleep(20);
    EXPECT_FALSE(PeekMessageA(&m, w, WM_TIMER, WM_TIMER, PM_REMOVE)) << "destroying the window kills its timers";
}

int gPaints = 0;
int gErases = 0;
RECT gPaintRect{};
LRESULT PaintingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ERASEBKGND)
        ++gErases;
    if (message == WM_PAINT) {
        ++gPaints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        gPaintRect = ps.rcPaint;
        RECT r{0, 0, 4, 4};
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &r, red);
        DeleteObject(red);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, PaintComesWhenInvalidWithEraseAndChildrenComposeOnTop)
{
    RegisterOnce("PaintingWindow", PaintingProc, CS_OWNDC, reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNFACE + 1)));
    HWND top = CreateWindowExA(0, "PaintingWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExA(0, "PaintingWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 8, 8, top, nullptr, nullptr, nullptr);
    mMade.push_back(top);
    gPaints = gErases = 0;
    ASSERT_TRUE(PumpUntil([] { return gPaints >= 2; }));
    EXPECT_EQ(gErases, 2);
    MSG m;
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE)) << "painted windows are valid";

    const COLORREF red = RGB(255, 0, 0), face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(win32::GetComposedPixel(top, 0, 0), red);
    EXPECT_EQ(win32::GetComposedPixel(top, 3, 3), red);
    EXPECT_EQ(win32::GetComposedPixel(top, 4, 4), face) << "the erase filled the rest with the class brush";
    EXPECT_EQ(win32::GetComposedPixel(top, 39, 29), face);
    EXPECT_EQ(win32::GetComposedPixel(top, 40, 0), CLR_INVALID);
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 10), red) << "the child's own corner, on top of the parent";
    EXPECT_EQ(win32::GetComposedPixel(top, 14, 14), face);
    MoveWindow(child, 30, 0, 8, 8, TRUE);
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 10), face) << "the parent's own pixels under the old place";
    EXPECT_EQ(win32::GetComposedPixel(top, 30, 0), red);
    ShowWindow(child, SW_HIDE);
    EXPECT_EQ(win32::GetComposedPixel(top, 30, 0), face);

    RECT part{5, 6, 9, 12};
    InvalidateRect(top, &part, FALSE);
    gPaints = gErases = 0;
    ASSERT_TRUE(PumpUntil([] { return gPaints >= 1; }));
    EXPECT_EQ(gErases, 0);
    EXPECT_EQ(gPaintRect.left, 5);
    EXPECT_EQ(gPaintRect.bottom, 12);

    InvalidateRect(top, nullptr, TRUE);
    ValidateRect(top, nullptr);
    EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    (void)child;
}

TEST_F(Windows, FocusCaptureAndActivationFollowTheTree)
{
    HWND a = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND b = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND edit = Make(WS_CHILD | WS_VISIBLE, a, 0, 0, 20, 20);
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetTopWindow(nullptr), b) << "the active window is in front";
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);

    gLog.clear();
    SetFocus(edit);
    EXPECT_EQ(GetActiveWindow(), a) << "focusing a child activates its top level";
    EXPECT_EQ(GetFocus(), edit);
    std::vector<UINT> onB = MessagesOf(b);
    EXPECT_EQ(onB, (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));
    EXPECT_EQ(MessagesOf(edit), (std::vector<UINT>{WM_SETFOCUS}));

    EnableWindow(edit, FALSE);
    EXPECT_EQ(GetFocus(), nullptr) << "a disabled window loses the focus";
    EXPECT_EQ(SetFocus(edit), nullptr);
    EXPECT_NE(GetFocus(), edit);
    EnableWindow(edit, TRUE);

    EXPECT_EQ(SetCapture(edit), nullptr);
    EXPECT_EQ(GetCapture(), edit);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);

    SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetActiveWindow(b);
    EXPECT_EQ(GetTopWindow(nullptr), a) << "a topmost window stays in front";
    EXPECT_TRUE(GetWindowLongA(a, GWL_EXSTYLE) & LONG(WS_EX_TOPMOST));

    ShowWindow(b, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), a) << "hiding the active window activates the next one";
}

// The test's top levels among `of`, front to back.
std::vector<HWND> FrontToBack(const std::vector<HWND>& of)
{
    std::vector<HWND> order;
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        if (std::find(of.begin(), of.end(), h) != of.end())
            order.push_back(h);
    return order;
}

TEST_F(Windows, OwnedWindowsStandInFrontOfTheirOwnersAndTopmostOnesInFrontOfAll)
{
    const DWORD popup = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND alert = Make(popup, owner);
    HWND inner = Make(popup, alert); // owned by the alert, so by the owner too
    HWND other = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    const std::vector<HWND> all{owner, alert, inner, other};
    EXPECT_EQ(GetWindow(alert, GW_OWNER), owner);
    EXPECT_EQ(FrontToBack(all), (std::vector<HWND>{other, inner, alert, owner}))
        << "an unrelated window may stand in front of an owned one";

    // Bringing the owner forward, by activation or by its position, brings what it owns with it.
    SetActiveWindow(owner);
    EXPECT_EQ(FrontToBack(all), (std::vector<HWND>{inner, alert, owner, other}));
    SetActiveWindow(other);
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FrontToBack(all), (std::vector<HWND>{inner, alert, owner, other}));
    SetWindowPos(alert, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(FrontToBack(all), (std::vector<HWND>{inner, alert, owner, other}))
        << "an owned window sent to the bottom stays in front of its owner";

    // A topmost window (an alert without an owner) stays in front of windows shown after it.
    HWND topmost = Make(popup);
    SetWindowPos(topmost, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    HWND later = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetActiveWindow(owner);
    EXPECT_EQ(FrontToBack({topmost, later, owner, alert, inner}), (std::vector<HWND>{topmost, inner, alert, owner, later}));
}

TEST_F(Windows, TranslateMessageTypesCharactersFromKeysAndHostText)
{
    HWND w = Make(WS_POPUP | WS_VISIBLE);
    SetFocus(w);
    struct Case {
        int vk;
        bool shift;
        DWORD typed; // the host's own character plus one, or 0
        int expected;
    } cases[] = {
        {'A', false, 0, 'a'}, {'A', true, 0, 'A'}, {'1', true, 0, '!'}, {VK_SPACE, false, 0, ' '},
        {VK_RETURN, false, 0, '\r'}, {VK_OEM_PERIOD, false, 0, '.'}, {'E', false, 0xE9 + 1, 0xE9},
        {VK_LEFT, false, 0, -1},
    };
    for (const auto& c : cases) {
        win32::SetKeyDown(VK_SHIFT, c.shift);
        MSG key{w, WM_KEYDOWN, WPARAM(c.vk), 1, 0, {}, c.typed};
        EXPECT_EQ(TranslateMessage(&key) != FALSE, c.expected >= 0) << c.vk;
        MSG ch;
        bool got = PeekMessageA(&ch, w, WM_CHAR, WM_CHAR, PM_REMOVE) != FALSE;
        EXPECT_EQ(got, c.expected >= 0) << c.vk;
        if (got && c.expected >= 0) {
            EXPECT_EQ(int(ch.wParam), c.expected) << c.vk;
        }
    }
    win32::SetKeyDown(VK_SHIFT, false);
}

TEST(MessageBoxes, HookAnswersAndHeadlessTakesTheDefault)
{
    static std::string sSeen;
    win32::SetMessageBoxHook([](const char* text, const char*, UINT type) {
        sSeen = text;
        return (type & 0xF) == MB_YESNO ? IDNO : IDOK;
    });
    EXPECT_EQ(MessageBoxA(nullptr, "Unable to locate Win32data.qtr file. Please re-install.", nullptr, MB_ICONERROR | MB_YESNO), IDNO);
    EXPECT_EQ(sSeen, "Unable to locate Win32data.qtr file. Please re-install.");
    win32::SetMessageBoxHook(nullptr);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(MessageBoxA(nullptr, "x", "y", MB_OK), IDOK);
}

TEST(SystemMetrics, HeadlessScreenAndClassicSizes)
{
    win32::SetHeadlessScreenSize(1920, 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXFULLSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1080 - GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(GetSystemMetrics(SM_SWAPBUTTON), 0);
    EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
    win32::SetHeadlessScreenSize(1024, 768);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    win32::SetHeadlessScreenSize(1920, 1080);
    EXPECT_EQ(RegisterWindowMessageA("NC Wakeup Message"), RegisterWindowMessageA("nc wakeup message"));
    EXPECT_GE(RegisterWindowMessageA("NocturoServerMessage"), 0xC000u);
    EXPECT_NE(LoadCursorA(nullptr, IDC_SIZEWE), nullptr);
}

} // namespace

namespace {

TEST_F(Windows, NestedHostLoopKeepsDispatchingPostedMessagesAndTimers)
{
    RegisterOnce("CollectingWindow", CollectingProc);
    HWND w = CreateWindowExA(0, "CollectingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(w);
    gUserMessages.clear();
    SetTimer(w, 8, 20, nullptr);
    std::thread worker([w] {
        Sleep(30);
        PostMessageA(w, WM_USER + 3, 0, 0);
    });
    // Nested loops of 0.1 s run until the message and three ticks have come, for at most 20 s,
    // so a busy machine that starts the worker late only makes the test wait longer.
    const auto posted = [] {
        return std::find(gUserMessages.begin(), gUserMessages.end(), WM_USER + 3) != gUserMessages.end();
    };
    const auto ticks = [] { return std::count(gUserMessages.begin(), gUserMessages.end(), 0x10008u); };
    for (int round = 0; round < 200 && !(posted() && ticks() >= 3); ++round)
        win32::RunNestedHostLoop(100);
    worker.join();
    KillTimer(w, 8);
    EXPECT_TRUE(posted());
    EXPECT_GE(ticks(), 3);
}

LRESULT CancellingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 4) {
        gUserMessages.push_back(win32::IsHostDialogRunning() ? 1u : 0u);
        win32::CancelHostDialogs();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, CancellingTheHostDialogsEndsTheirLoopFromAMessageInsideIt)
{
    RegisterOnce("CancellingWindow", CancellingProc);
    HWND w = CreateWindowExA(0, "CancellingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(w);
    gUserMessages.clear();
    EXPECT_FALSE(win32::IsHostDialogRunning());
    win32::CancelHostDialogs(); // none up: nothing happens
    PostMessageA(w, WM_USER + 4, 0, 0);
    // A loop of ten minutes ends as soon as the message inside it cancels it.
    EXPECT_FALSE(win32::RunNestedHostLoop(600000));
    EXPECT_EQ(gUserMessages, std::vector<UINT>{1u});
    EXPECT_FALSE(win32::IsHostDialogRunning());
}

UINT gDisplayWidth = 0;
LRESULT DisplayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DISPLAYCHANGE)
        gDisplayWidth = LOWORD(lParam);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, ScreenChangeReachesTopLevels)
{
    RegisterOnce("DisplayWindow", DisplayProc);
    HWND w = CreateWindowExA(0, "DisplayWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(w);
    gDisplayWidth = 0;
    win32::SetHeadlessScreenSize(1280, 1024);
    if (GetSystemMetrics(SM_CXSCREEN) != 1280)
        GTEST_SKIP() << "a real screen: its size is not a setting";
    EXPECT_TRUE(PumpUntil([] { return gDisplayWidth != 0; }, 2000));
    EXPECT_EQ(gDisplayWidth, 1280u);
    win32::SetHeadlessScreenSize(1920, 1080);
}

} // namespace

namespace {

TEST_F(Windows, ChildBordersAreDrawnOutsideTheClientArea)
{
    RegisterOnce("PaintingWindow", PaintingProc, CS_OWNDC, reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNFACE + 1)));
    HWND top = CreateWindowExA(0, "PaintingWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(top);
    HWND edged = CreateWindowExA(WS_EX_CLIENTEDGE, "PaintingWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 20, 12, top,
                                 nullptr, nullptr, nullptr);
    RECT client;
    GetClientRect(edged, &client);
    EXPECT_EQ(client.right, 16);
    EXPECT_EQ(client.bottom, 8);
    gPaints = 0;
    ASSERT_TRUE(PumpUntil([] { return gPaints >= 2; }));
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 10), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(win32::GetComposedPixel(top, 11, 11), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(win32::GetComposedPixel(top, 29, 21), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(win32::GetComposedPixel(top, 12, 12), RGB(255, 0, 0)) << "client (0,0) lies inside the edge";
    POINT p{0, 0};
    ClientToScreen(edged, &p);
    EXPECT_EQ(p.x, 12);
}

} // namespace

namespace win32 {
void PostInputMessage(const MSG& msg);
}

namespace {

TEST_F(Windows, WaitingMouseMovesCollapseIntoTheLatest)
{
    HWND w = Make(WS_POPUP | WS_VISIBLE);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    auto input = [w](UINT message, int x) {
        win32::PostInputMessage(MSG{w, message, 0, MAKELPARAM(WORD(x), 0), 0, POINT{x, 0}, 0});
    };
    input(WM_MOUSEMOVE, 1);
    input(WM_MOUSEMOVE, 2);
    input(WM_LBUTTONDOWN, 2);
    input(WM_MOUSEMOVE, 3);
    input(WM_MOUSEMOVE, 4);
    std::vector<std::pair<UINT, int>> got;
    while (PeekMessageA(&m, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE))
        got.push_back({m.message, GET_X_LPARAM(m.lParam)});
    EXPECT_EQ(got, (std::vector<std::pair<UINT, int>>{{WM_MOUSEMOVE, 2}, {WM_LBUTTONDOWN, 2}, {WM_MOUSEMOVE, 4}}));
    EXPECT_EQ(m.pt.x, 4) << "input keeps the point where it happened";
}

} // namespace

namespace {

DWORD gAnswerThread = 0;
LRESULT AnsweringProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 20) {
        gAnswerThread = GetCurrentThreadId();
        return LRESULT(wParam * 2);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, SentFromAnotherThreadRunsOnTheMainThreadAndAnswers)
{
    RegisterOnce("AnsweringWindow", AnsweringProc);
    HWND w = CreateWindowExA(0, "AnsweringWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(w);
    std::atomic<LRESULT> answer{0};
    std::atomic<bool> done{false};
    std::atomic<bool> workerQueueRefused{false};
    std::thread worker([&] {
        MSG m;
        workerQueueRefused = GetMessageA(&m, nullptr, 0, 0) == -1 && SetTimer(nullptr, 0, 10, nullptr) == 0;
        answer = SendMessageA(w, WM_USER + 20, 21, 0);
        done = true;
        PostMessageA(w, WM_NULL, 0, 0); // wakes the main thread's wait for the next message
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, 5000));
    worker.join();
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(gAnswerThread, GetCurrentThreadId());
    EXPECT_TRUE(workerQueueRefused.load()) << "only the main thread has a queue and timers";
}

} // namespace

namespace {

TEST_F(Windows, MaximiseFillsTheScreenAndRestoreGoesBack)
{
    win32::SetHeadlessScreenSize(1920, 1080);
    HWND w = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 100, 120, 400, 300);
    RECT before;
    GetWindowRect(w, &before);
    gLog.clear();
    ShowWindow(w, SW_MAXIMIZE);
    EXPECT_TRUE(IsZoomed(w));
    auto size = std::find_if(gLog.rbegin(), gLog.rend(), [&](const Logged& l) { return l.hwnd == w && l.message == WM_SIZE; });
    ASSERT_NE(size, gLog.rend());
    EXPECT_EQ(size->wParam, SIZE_MAXIMIZED);
    EXPECT_EQ(LOWORD(size->lParam), 1920);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, GetSystemMetrics(SM_CYCAPTION));

    gLog.clear();
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsZoomed(w));
    RECT after;
    GetWindowRect(w, &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    size = std::find_if(gLog.rbegin(), gLog.rend(), [&](const Logged& l) { return l.hwnd == w && l.message == WM_SIZE; });
    ASSERT_NE(size, gLog.rend());
    EXPECT_EQ(size->wParam, SIZE_RESTORED);

    ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(IsIconic(w));
    EXPECT_NE(GetActiveWindow(), w) << "a minimised window gives up activation";
    ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(IsIconic(w));
    EXPECT_EQ(GetActiveWindow(), w);
}

} // namespace

namespace {

int gFramePaints = 0;
LRESULT FrameOnlyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        ++gFramePaints;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT r;
        GetClientRect(hwnd, &r);
        FrameRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST_F(Windows, TransparentChildShowsWhatLiesUnderItAndLetsClicksThrough)
{
    RegisterOnce("PaintingWindow", PaintingProc, CS_OWNDC, reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNFACE + 1)));
    RegisterOnce("FrameOnlyWindow", FrameOnlyProc);
    HWND top = CreateWindowExA(0, "PaintingWindow", "", WS_POPUP | WS_VISIBLE, 300, 300, 60, 40, nullptr, nullptr, nullptr, nullptr);
    mMade.push_back(top);
    HWND inner = CreateWindowExA(0, "PaintingWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 8, 8, top, nullptr, nullptr, nullptr);
    HWND frame = CreateWindowExA(WS_EX_TRANSPARENT, "FrameOnlyWindow", "", WS_CHILD | WS_VISIBLE, 2, 2, 48, 28, top,
                                 nullptr, nullptr, nullptr);
    ASSERT_EQ(GetTopWindow(top), frame) << "the frame is in front of the inner window";
    gPaints = gFramePaints = 0;
    ASSERT_TRUE(PumpUntil([] { return gPaints >= 2 && gFramePaints >= 1; }));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(win32::GetComposedPixel(top, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(win32::GetComposedPixel(top, 49, 29), RGB(0, 0, 0));
    EXPECT_EQ(win32::GetComposedPixel(top, 30, 20), face) << "the parent shows through the frame's inside";
    EXPECT_EQ(win32::GetComposedPixel(top, 10, 10), RGB(255, 0, 0)) << "the inner window shows over the frame";

    POINT onInner{11, 11}, onFrameOnly{30, 20};
    ClientToScreen(top, &onInner);
    ClientToScreen(top, &onFrameOnly);
    EXPECT_EQ(WindowFromPoint(onInner), inner);
    EXPECT_EQ(WindowFromPoint(onFrameOnly), frame);
}

} // namespace
