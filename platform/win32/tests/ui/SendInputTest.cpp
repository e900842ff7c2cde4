// Synthesised input: mouse moves, buttons, the wheel and keys reach windows the way the host's
// own input does (hit testing, WM_MOUSEACTIVATE, activation, capture, key state, characters).

#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<Seen> gSeen;
LRESULT gMouseActivateAnswer = MA_ACTIVATE;
bool gFocusOnClick = false; // a pressed window takes the focus, as an edit field does

bool Recorded(UINT m)
{
    switch (m) {
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL: case WM_KEYDOWN: case WM_KEYUP: case WM_CHAR: case WM_SYSKEYDOWN:
    case WM_MOUSEACTIVATE: case WM_ACTIVATE:
        return true;
    default:
        return false;
    }
}

LRESULT InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (Recorded(message))
        gSeen.push_back({hwnd, message, wParam, lParam});
    if (message == WM_MOUSEACTIVATE)
        return gMouseActivateAnswer;
    if (message == WM_LBUTTONDOWN && gFocusOnClick)
        SetFocus(hwnd);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

class SendInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = InputProc;
        wc.lpszClassName = "InputWindow";
        WNDCLASSEXA existing;
        if (!GetClassInfoExA(nullptr, "InputWindow", &existing)) {
            ASSERT_NE(RegisterClassExA(&wc), 0);
        }
        gSeen.clear();
        gMouseActivateAnswer = MA_ACTIVATE;
    }
    void TearDown() override
    {
        ReleaseCapture();
        for (HWND h : mMade)
            if (IsWindow(h))
                DestroyWindow(h);
        Drain();
        win32::ResetKeyStates();
    }
    // A top level whose client area starts at (x, y) on the screen.
    HWND MakeTop(int x, int y, int cx = 200, int cy = 100)
    {
        HWND h = CreateWindowExA(0, "InputWindow", "t", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr, nullptr, nullptr);
        mMade.push_back(h);
        return h;
    }
    HWND MakeChild(HWND parent, int x, int y, int cx, int cy)
    {
        HWND h = CreateWindowExA(0, "InputWindow", "", WS_CHILD | WS_VISIBLE, x, y, cx, cy, parent,
                                 reinterpret_cast<HMENU>(uintptr_t(5)), nullptr, nullptr);
        mMade.push_back(h);
        return h;
    }
    static void Send(std::vector<INPUT> inputs)
    {
        ASSERT_EQ(SendInput(UINT(inputs.size()), inputs.data(), int(sizeof(INPUT))), UINT(inputs.size()));
    }
    static void Drain()
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
    }
    static std::vector<Seen> Of(UINT message)
    {
        std::vector<Seen> out;
        for (const Seen& s : gSeen)
            if (s.message == message)
                out.push_back(s);
        return out;
    }
    std::vector<HWND> mMade;
};

TEST_F(SendInputTest, AbsoluteMovesAndClicksHitTheWindowUnderThePoint)
{
    HWND back = MakeTop(100, 100);
    HWND front = MakeTop(150, 120);
    HWND child = MakeChild(front, 10, 10, 50, 30);
    Drain();
    gSeen.clear();

    Send({win32::MouseInputAt(165, 135, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(165, 135, MOUSEEVENTF_LEFTUP)});
    Drain();
    auto downs = Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, child);
    EXPECT_EQ(LOWORD(downs[0].lParam), 5) << "client point of the child";
    EXPECT_EQ(HIWORD(downs[0].lParam), 5);
    ASSERT_EQ(Of(WM_LBUTTONUP).size(), 1u);
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 165);
    EXPECT_EQ(cursor.y, 135);

    // Over the back window only (left of the front one).
    gSeen.clear();
    Send({win32::MouseInputAt(110, 105)});
    Drain();
    auto moves = Of(WM_MOUSEMOVE);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, back);
    EXPECT_EQ(LOWORD(moves[0].lParam), 10);

    // Outside every window nothing arrives.
    gSeen.clear();
    Send({win32::MouseInputAt(1000, 900, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(1000, 900, MOUSEEVENTF_LEFTUP)});
    Drain();
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty());
}

TEST_F(SendInputTest, ClickOnAnInactiveWindowAsksMouseActivateAndMayBeEaten)
{
    HWND a = MakeTop(100, 100);
    HWND b = MakeTop(400, 100);
    Drain();
    ASSERT_EQ(GetActiveWindow(), b);
    gSeen.clear();

    gMouseActivateAnswer = MA_ACTIVATEANDEAT;
    Send({win32::MouseInputAt(110, 110, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(110, 110, MOUSEEVENTF_LEFTUP)});
    Drain();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(Of(WM_MOUSEACTIVATE).size(), 1u);
    EXPECT_TRUE(Of(WM_LBUTTONDOWN).empty()) << "the activating press was eaten";

    gSeen.clear();
    gMouseActivateAnswer = MA_ACTIVATE;
    Send({win32::MouseInputAt(410, 110, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(410, 110, MOUSEEVENTF_LEFTUP)});
    Drain();
    EXPECT_EQ(GetActiveWindow(), b);
    ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Of(WM_LBUTTONDOWN)[0].hwnd, b);
}

TEST_F(SendInputTest, CaptureTakesMovesOutsideAndButtonStateIsKept)
{
    HWND a = MakeTop(100, 100);
    MakeTop(400, 100);
    Drain();
    SetCapture(a);
    gSeen.clear();
    Send({win32::MouseInputAt(450, 150, MOUSEEVENTF_LEFTDOWN)});
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    Drain();
    auto downs = Of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, a);
    EXPECT_EQ(short(LOWORD(downs[0].lParam)), 350);
    EXPECT_TRUE(downs[0].wParam & MK_LBUTTON);
    Send({win32::MouseInputAt(450, 150, MOUSEEVENTF_LEFTUP)});
    EXPECT_FALSE(GetKeyState(VK_LBUTTON) & 0x8000);
}

TEST_F(SendInputTest, WheelDeltasAreSummedIntoWholeNotches)
{
    HWND a = MakeTop(100, 100);
    Drain();
    Send({win32::MouseInputAt(120, 120)});
    Drain();
    struct Case {
        std::vector<int> deltas;
        std::vector<int> sent;
    } cases[] = {
        {{240}, {240}},
        {{-119}, {}},
        {{30, 30, 30, 30}, {120}},
        {{100, 100, 100}, {120, 120}},
        {{60, -60}, {}},
        {{-8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8, -8}, {-120}},
    };
    for (const Case& c : cases) {
        // A reversal starts afresh, so each case begins from an empty rest.
        Send({win32::WheelInput(c.deltas[0] > 0 ? -1 : 1)});
        Drain();
        gSeen.clear();
        for (int d : c.deltas)
            Send({win32::WheelInput(d)});
        Drain();
        std::vector<int> sent;
        for (const Seen& s : Of(WM_MOUSEWHEEL)) {
            EXPECT_EQ(s.hwnd, a);
            sent.push_back(GET_WHEEL_DELTA_WPARAM(s.wParam));
        }
        EXPECT_EQ(sent, c.sent) << "first delta " << c.deltas[0];
    }
}

TEST_F(SendInputTest, KeysReachTheFocusWithStateAndCharacters)
{
    HWND a = MakeTop(100, 100);
    Drain();
    SetFocus(a);
    gSeen.clear();
    Send({win32::KeyInput(VK_SHIFT), win32::KeyInput('Q'), win32::KeyInput('Q', true), win32::KeyInput(VK_SHIFT, true),
          win32::KeyInput('W'), win32::KeyInput('W', true)});
    Drain();
    std::vector<WPARAM> chars;
    for (const Seen& s : Of(WM_CHAR))
        chars.push_back(s.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{'Q', 'w'}));
    EXPECT_EQ(Of(WM_KEYUP).size(), 3u);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);

    // Unicode characters in Windows-1252 type their byte; others type nothing.
    gSeen.clear();
    Send({win32::CharacterInput(u'\u00e9'), win32::CharacterInput(u'\u00e9', true), win32::CharacterInput(u'\u20ac'),
          win32::CharacterInput(u'\u4e00')});
    Drain();
    chars.clear();
    for (const Seen& s : Of(WM_CHAR))
        chars.push_back(s.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{0xE9, 0x80}));
    ASSERT_FALSE(Of(WM_KEYDOWN).empty());
    EXPECT_EQ(Of(WM_KEYDOWN)[0].wParam, WPARAM(VK_PACKET));

    // Alt with a key is a system key for the active window.
    gSeen.clear();
    Send({win32::KeyInput(VK_MENU), win32::KeyInput(VK_F4), win32::KeyInput(VK_F4, true), win32::KeyInput(VK_MENU, true)});
    Drain();
    bool sawAltF4 = false;
    for (const Seen& s : Of(WM_SYSKEYDOWN))
        sawAltF4 = sawAltF4 || s.wParam == WPARAM(VK_F4);
    EXPECT_TRUE(sawAltF4);
}

// Keys typed right after a click that moves the focus, all waiting together (as they do while
// the program is busy), reach the window the click gave the focus to, as on the system, where
// keyboard input goes to the focus of the moment it is taken from the queue.
TEST_F(SendInputTest, KeysWaitingBehindAClickGoToTheWindowItFocuses)
{
    HWND top = MakeTop(100, 100);
    HWND field = MakeChild(top, 100, 10, 80, 30);
    Drain();
    SetFocus(top);
    gFocusOnClick = true;
    gSeen.clear();
    Send({win32::MouseInputAt(220, 120, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(220, 120, MOUSEEVENTF_LEFTUP),
          win32::KeyInput('B'), win32::KeyInput('B', true), win32::KeyInput('E'), win32::KeyInput('E', true)});
    Drain();
    gFocusOnClick = false;
    ASSERT_EQ(GetFocus(), field);
    std::vector<HWND> keyWindows;
    for (UINT message : {UINT(WM_KEYDOWN), UINT(WM_CHAR), UINT(WM_KEYUP)})
        for (const Seen& s : Of(message))
            keyWindows.push_back(s.hwnd);
    EXPECT_EQ(keyWindows, std::vector<HWND>(6, field));

    // A key that waits while the focus goes nowhere stays with the window it came to.
    SetFocus(top);
    gSeen.clear();
    Send({win32::KeyInput('C'), win32::KeyInput('C', true)});
    SetFocus(nullptr);
    Drain();
    ASSERT_EQ(Of(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Of(WM_KEYDOWN)[0].hwnd, top);
}

TEST_F(SendInputTest, AWrongSizeTakesNothing)
{
    INPUT in = win32::KeyInput('A');
    EXPECT_EQ(SendInput(1, &in, int(sizeof(INPUT)) - 1), 0u);
    EXPECT_EQ(SendInput(1, nullptr, int(sizeof(INPUT))), 0u);
    EXPECT_FALSE(GetKeyState('A') & 0x8000);
}

} // namespace
