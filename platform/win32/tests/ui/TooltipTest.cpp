// The tooltip control showing and hiding its tips from the mouse messages of its tools' windows.
// The hover delay is the control's own timer: the tests send its WM_TIMER instead of waiting.

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

LPARAM At(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }

class Tooltips : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "TooltipHost";
        WNDCLASSEXA existing;
        if (!GetClassInfoExA(nullptr, wc.lpszClassName, &existing)) {
            ASSERT_NE(RegisterClassA(&wc), 0);
        }
        mHost = CreateWindowExA(0, "TooltipHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 50, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
        mChild = CreateWindowExA(0, "TooltipHost", "", WS_CHILD | WS_VISIBLE, 200, 100, 80, 40, mHost,
                                 reinterpret_cast<HMENU>(uintptr_t(5)), nullptr, nullptr);
        mTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(mHost, nullptr);
        ASSERT_NE(mChild, nullptr);
        ASSERT_NE(mTip, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(mTip);
        DestroyWindow(mHost);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
    }
    TOOLINFOA Record(UINT flags, UINT_PTR id, RECT rect, const char* text)
    {
        TOOLINFOA info{};
        info.cbSize = 44;
        info.uFlags = flags;
        info.hwnd = mHost;
        info.uId = id;
        info.rect = rect;
        info.lpszText = const_cast<LPSTR>(text);
        return info;
    }
    void Add(UINT flags, UINT_PTR id, RECT rect, const char* text)
    {
        TOOLINFOA info = Record(flags, id, rect, text);
        ASSERT_TRUE(SendMessageA(mTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
    }
    void Delay() { SendMessageA(mTip, WM_TIMER, win32::kTooltipShowTimer, 0); }
    bool Showing() const { return IsWindowVisible(mTip) != FALSE; }
    std::string Text() const
    {
        char text[128] = {};
        GetWindowTextA(mTip, text, int(sizeof text));
        return text;
    }

    HWND mHost = nullptr;
    HWND mChild = nullptr;
    HWND mTip = nullptr;
};

TEST_F(Tooltips, ATipShowsAfterTheDelayOverItsToolBelowTheCursorAndHidesOnLeaving)
{
    Add(TTF_SUBCLASS, 1000, RECT{10, 10, 110, 40}, "Zoom in");
    Add(TTF_SUBCLASS, 1001, RECT{10, 50, 110, 80}, "Zoom out");

    Delay(); // no hover yet
    EXPECT_FALSE(Showing());
    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 20));
    EXPECT_FALSE(Showing()) << "the tip waits for the delay";
    Delay();
    ASSERT_TRUE(Showing());
    EXPECT_EQ(Text(), "Zoom in");

    // A borderless topmost popup below the cursor, not taking the activation.
    RECT frame{};
    GetWindowRect(mTip, &frame);
    POINT cursor{20, 20};
    ClientToScreen(mHost, &cursor);
    EXPECT_GT(frame.top, cursor.y);
    EXPECT_GT(frame.right - frame.left, 10);
    const LONG style = GetWindowLongA(mTip, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_EQ(style & WS_CAPTION, WS_BORDER);
    EXPECT_TRUE(GetWindowLongA(mTip, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_NE(GetActiveWindow(), mTip);

    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(30, 25)); // within the same tool
    EXPECT_TRUE(Showing());
    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(200, 20)); // off every tool
    EXPECT_FALSE(Showing());
    Delay();
    EXPECT_FALSE(Showing());

    // Straight from one tool to the next: the next one waits for its own delay.
    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 20));
    Delay();
    ASSERT_TRUE(Showing());
    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 60));
    EXPECT_FALSE(Showing());
    Delay();
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Text(), "Zoom out");
}

TEST_F(Tooltips, APressHidesTheTipUntilTheCursorHasLeftTheTool)
{
    Add(TTF_SUBCLASS, 1000, RECT{10, 10, 110, 40}, "Zoom in");
    const UINT presses[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    for (UINT press : presses) {
        SCOPED_TRACE(press);
        SendMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 20));
        Delay();
        ASSERT_TRUE(Showing());
        SendMessageA(mHost, press, MK_LBUTTON, At(20, 20));
        EXPECT_FALSE(Showing());
        SendMessageA(mHost, WM_MOUSEMOVE, 0, At(25, 22)); // still over the tool
        Delay();
        EXPECT_FALSE(Showing());

        // A press before the delay runs out cancels the tip as well.
        SendMessageA(mHost, WM_MOUSEMOVE, 0, At(300, 200));
        SendMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 20));
        SendMessageA(mHost, press, MK_LBUTTON, At(20, 20));
        Delay();
        EXPECT_FALSE(Showing());
        SendMessageA(mHost, WM_MOUSEMOVE, 0, At(300, 200));
    }
}

TEST_F(Tooltips, WhichToolsTheControlWatches)
{
    // A window tool answers for the whole of its window; a tool without TTF_SUBCLASS is not
    // watched; a tool's new rectangle is where it is hit.
    Add(TTF_SUBCLASS | TTF_IDISHWND, reinterpret_cast<UINT_PTR>(mChild), RECT{}, "Search");
    Add(0, 1000, RECT{10, 10, 110, 40}, "Unwatched");
    Add(TTF_SUBCLASS, 1001, RECT{10, 50, 110, 80}, "Moved");
    TOOLINFOA moved = Record(TTF_SUBCLASS, 1001, RECT{300, 200, 350, 250}, nullptr);
    SendMessageA(mTip, TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&moved));

    struct Case {
        HWND window;
        int x, y;
        const char* shown; // null: no tip
    };
    const Case cases[] = {
        {mChild, 5, 5, "Search"},       {mChild, 70, 35, "Search"},
        {mHost, 20, 20, nullptr},       {mHost, 20, 60, nullptr},
        {mHost, 310, 210, "Moved"},     {mHost, 350, 250, nullptr}, // the far edges are outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        SendMessageA(c.window, WM_MOUSEMOVE, 0, At(c.x, c.y));
        Delay();
        EXPECT_EQ(Showing(), c.shown != nullptr);
        if (c.shown != nullptr) {
            EXPECT_EQ(Text(), c.shown);
        }
        SendMessageA(mHost, WM_MOUSEMOVE, 0, At(390, 5));
        EXPECT_FALSE(Showing());
    }
}

TEST_F(Tooltips, PostedMovesAreWatchedAndARemovedToolTakesItsTipAlong)
{
    Add(TTF_SUBCLASS, 1000, RECT{10, 10, 110, 40}, "Zoom in");
    PostMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 20));
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
    Delay();
    ASSERT_TRUE(Showing());

    TOOLINFOA gone = Record(0, 1000, RECT{}, nullptr);
    SendMessageA(mTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&gone));
    EXPECT_FALSE(Showing());
    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(22, 22));
    Delay();
    EXPECT_FALSE(Showing());
}

TEST_F(Tooltips, TheTipHidesWhenTheCursorLeavesWithoutAMouseMessage)
{
    Add(TTF_SUBCLASS, 1000, RECT{10, 10, 110, 40}, "Zoom in");
    POINT over{20, 20};
    ClientToScreen(mHost, &over);
    SetCursorPos(over.x, over.y);
    SendMessageA(mHost, WM_MOUSEMOVE, 0, At(20, 20));
    Delay();
    ASSERT_TRUE(Showing());
    SendMessageA(mTip, WM_TIMER, win32::kTooltipTrackTimer, 0);
    EXPECT_TRUE(Showing()) << "the cursor is still over the tool";

    SetCursorPos(over.x + 600, over.y + 500); // off the program's windows
    SendMessageA(mTip, WM_TIMER, win32::kTooltipTrackTimer, 0);
    EXPECT_FALSE(Showing());
}

} // namespace
