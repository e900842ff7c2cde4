// The native control base, the buttons, the group box and the scroll bar, clicked through their
// native windows.

#include "framework/controls/LCheckBox.h"
#include "framework/controls/LPushButton.h"
#include "framework/controls/LRadioButton.h"
#include "framework/controls/LScrollBar.h"
#include "framework/controls/LTextGroupBox.h"
#include "framework/controls/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace controltest;

LPARAM At(int x, int y) { return MAKELPARAM(WORD(x), WORD(y)); }

void Click(HWND hwnd)
{
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, At(3, 3));
}

// A button record: pane, control, an int16, text traits, title (and the default flag).
std::vector<uint8_t> ButtonRecord(int32_t message, int32_t value, int32_t minValue, int32_t maxValue,
                                  const std::string& title, int16_t width = 80, int16_t height = 20,
                                  int32_t left = 10, int32_t top = 10, bool withDefault = false)
{
    StreamWriter w;
    w.PaneRecord(7, width, height, left, top).ControlRecord(message, value, minValue, maxValue);
    w.Put16(0).Put16(0);
    PutString(w, title);
    if (withDefault)
        w.Put8(1);
    return w.bytes();
}

class RangeCounter : public LWin32Control {
public:
    using LWin32Control::LWin32Control;
    void SyncNativeRange() override { syncs.push_back(mValue); }
    std::vector<int32_t> syncs;
};

TEST(NativeControlBase, ValuesInSixteenBitRanges)
{
    struct Case {
        int32_t minValue, maxValue, value, native;
    };
    for (const Case& c : {Case{10, 100, 55, 45}, Case{0, 65534, 65534, 32767}, Case{0, 65534, 1, 0},
                          Case{-2000000000, 2000000000, 2000000000, 32767}, Case{-2000000000, 2000000000, -2000000000, 0}}) {
        LWin32Control control(panetest::Pane(1, 10, 10, 0, 0, {}, 0), 0, c.minValue, c.minValue, c.maxValue);
        EXPECT_EQ(control.ToNativeValue(c.value), c.native) << c.minValue << ".." << c.maxValue;
    }
    EXPECT_TRUE(LWin32Control::FitsInShort(-32768));
    EXPECT_TRUE(LWin32Control::FitsInShort(32767));
    EXPECT_FALSE(LWin32Control::FitsInShort(-32769));
    EXPECT_FALSE(LWin32Control::FitsInShort(32768));
}

TEST(NativeControlBase, UnchangedLimitsDoNothingAndANewMaximumClampsFirst)
{
    RangeCounter control(panetest::Pane(1, 10, 10, 0, 0, {}, 0), 300, 50, 0, 100);
    Recorder heard;
    control.AddListener(&heard);
    control.SetMinValue(0);
    control.SetMaxValue(100);
    EXPECT_TRUE(control.syncs.empty());
    control.SetMaxValue(20);
    ASSERT_EQ(control.syncs.size(), 1u);
    EXPECT_EQ(control.syncs[0], 20); // the value was lowered before the range went out
    EXPECT_EQ(heard.Count(300), 1);
}

TEST(NativeButtons, ACheckBoxClickToggles)
{
    HostView root;
    auto stream = StreamOf(ButtonRecord(300, 2, 0, 1, "Grid"));
    auto* box = new LCheckBox(stream.get());
    Recorder heard;
    box->AddListener(&heard);
    Live(box);
    HWND hwnd = box->GetOwnHWND();
    ASSERT_NE(hwnd, nullptr);
    EXPECT_EQ(GetDlgCtrlID(hwnd), 4405);
    EXPECT_EQ(box->GetMaxValue(), 2);
    EXPECT_EQ(SendMessageA(hwnd, BM_GETCHECK, 0, 0), BST_UNCHECKED); // 2 shows as off
    Click(hwnd);
    EXPECT_EQ(box->GetValue(), 1);
    EXPECT_EQ(SendMessageA(hwnd, BM_GETCHECK, 0, 0), BST_CHECKED);
    Click(hwnd);
    EXPECT_EQ(box->GetValue(), 0);
    EXPECT_EQ(heard.Count(300), 2);
    box->SetValue(5);
    EXPECT_EQ(box->GetValue(), 2);
    EXPECT_EQ(SendMessageA(hwnd, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(TextOf(hwnd), "Grid");
}

TEST(NativeButtons, ARadioButtonTurnsOnOnceAndTellsItsGroup)
{
    HostView root;
    auto stream = StreamOf(ButtonRecord(301, 0, 0, 1, "One"));
    auto* radio = new LRadioButton(stream.get());
    Recorder heard;
    radio->AddListener(&heard);
    Live(radio);
    Click(radio->GetOwnHWND());
    EXPECT_EQ(heard.Codes(), (std::vector<MessageT>{301, msg_ControlClicked}));
    EXPECT_EQ(heard.heard[1].data2, static_cast<LControl*>(radio));
    Click(radio->GetOwnHWND());
    EXPECT_EQ(heard.heard.size(), 2u);
}

TEST(NativeButtons, APushButtonGrowsOnceAndBroadcastsItsClick)
{
    HostView root;
    auto stream = StreamOf(ButtonRecord(302, 0, 0, 0, "OK", 60, 20, 10, 10, true));
    auto* push = new LPushButton(stream.get());
    Recorder heard;
    push->AddListener(&heard);
    Live(push);
    HWND first = push->GetOwnHWND();
    push->CreateNativeWindow();
    EXPECT_EQ(push->GetOwnHWND(), first);
    int16_t w = 0, h = 0;
    push->GetFrameSize(w, h);
    EXPECT_EQ(w, 65);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(DWORD(GetWindowLongA(first, GWL_STYLE)) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    Click(first);
    EXPECT_EQ(heard.Count(302), 1);
    // Default twice changes the style once; off takes the frame away.
    push->SetDefaultButton(true, false);
    push->SetDefaultButton(false, false);
    EXPECT_EQ(DWORD(GetWindowLongA(first, GWL_STYLE)) & BS_TYPEMASK, BS_PUSHBUTTON);
    SetFocus(nullptr);
    push->SetDefaultButton(true, false);
    EXPECT_EQ(GetFocus(), first);
    SetFocus(nullptr);
    push->SetDefaultButton(true, false);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST(NativeButtons, AGroupBoxLetsClicksThroughAndSitsHigherWithoutATitle)
{
    HostView root;
    auto makeGroup = [](const std::string& title) {
        StreamWriter w;
        w.PaneRecord(8, 200, 100, 10, 40).ViewRecord(200, 100);
        for (int i = 0; i < 16; ++i)
            w.Put8(0);
        w.Put16(0).Put16(0);
        PutString(w, title);
        auto stream = StreamOf(w.bytes());
        auto* group = new LTextGroupBox(stream.get());
        LView::SetDefaultView(LView::GetDefaultView() == group ? group->GetSuperView() : LView::GetDefaultView());
        Live(group);
        return group;
    };
    LTextGroupBox* titled = makeGroup("Frame");
    LTextGroupBox* bare = makeGroup("");
    RECT a{}, b{};
    GetWindowRect(titled->GetOwnHWND(), &a);
    GetWindowRect(bare->GetOwnHWND(), &b);
    EXPECT_LT(b.top, a.top);
    EXPECT_EQ(a.top, 37);
    auto stream = StreamOf(ButtonRecord(303, 0, 0, 1, "Inside", 80, 20, 20, 60));
    auto* box = new LCheckBox(stream.get());
    Live(box);
    POINT p{30, 65};
    ClientToScreen(root.GetOwnHWND(), &p);
    EXPECT_EQ(WindowFromPoint(p), box->GetOwnHWND());
}

// ---- Scroll bars ----

LScrollBar* MakeBar(int16_t width, int16_t height, int32_t minValue, int32_t maxValue)
{
    auto* bar = new LScrollBar(panetest::Pane(9, width, height, 250, 10), 400, minValue, minValue, maxValue);
    Live(bar);
    return bar;
}

SCROLLINFO Native(const LScrollBar* bar)
{
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(bar->GetOwnHWND(), SB_CTL, &info);
    return info;
}

TEST(ScrollBars, OrientationFollowsTheFrame)
{
    HostView root;
    struct Case {
        int16_t width, height;
        bool vertical;
    };
    for (const Case& c : {Case{15, 100, true}, Case{100, 15, false}, Case{20, 20, true}}) {
        LScrollBar* bar = MakeBar(c.width, c.height, 0, 10);
        EXPECT_EQ((DWORD(GetWindowLongA(bar->GetOwnHWND(), GWL_STYLE)) & SBS_VERT) != 0, c.vertical);
        EXPECT_EQ(GetDlgCtrlID(bar->GetOwnHWND()), 4402);
    }
}

TEST(ScrollBars, RangesPagesAndThumbPositions)
{
    HostView root;
    LScrollBar* bar = MakeBar(16, 150, 0, 0);
    bar->SetMaxValue(100);
    bar->SetPageSize(10);
    EXPECT_EQ(Native(bar).nMin, 0);
    EXPECT_EQ(Native(bar).nMax, 110);
    EXPECT_EQ(bar->GetPageSize(), 10);
    bar->SetValue(100);
    EXPECT_EQ(Native(bar).nPos, 101);
    bar->SetValue(50);
    EXPECT_EQ(Native(bar).nPos, 50);

    LScrollBar* wide = MakeBar(16, 150, 0, 0);
    wide->SetMaxValue(100000);
    EXPECT_TRUE(wide->IsNativeRangeScaled());
    EXPECT_EQ(Native(wide).nMax, 32767);
    wide->SetValue(50000);
    EXPECT_EQ(Native(wide).nPos, 16383);
    EXPECT_EQ(wide->ValueFromNative(16383), 49998);

    LScrollBar* empty = MakeBar(16, 150, 5, 6);
    empty->SetMaxValue(5);
    EXPECT_FALSE(IsWindowEnabled(empty->GetOwnHWND()));
    empty->EnableNativeWindow();
    EXPECT_FALSE(IsWindowEnabled(empty->GetOwnHWND()));
}

TEST(ScrollBars, AThumbDragBroadcastsEachPositionThenTheRelease)
{
    HostView root;
    LScrollBar* bar = MakeBar(16, 184, 0, 0);
    bar->SetMaxValue(100);
    Recorder heard;
    bar->AddListener(&heard);
    HWND hwnd = bar->GetOwnHWND();
    // Arrows and thumb 16 pixels each: 136 pixels carry the thumb over 0..100.
    SendMessageA(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(8, 20));
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(8, 30));
    SendMessageA(hwnd, WM_MOUSEMOVE, MK_LBUTTON, At(8, 40));
    SendMessageA(hwnd, WM_LBUTTONUP, 0, At(8, 40));
    EXPECT_EQ(heard.Codes(), (std::vector<MessageT>{10100, 205, 10100, 205, 10100, 204, 10100, 10101}));
    ASSERT_EQ(heard.heard.size(), 8u);
    EXPECT_EQ(heard.heard[1].data1, 7);
    EXPECT_EQ(heard.heard[5].data1, 15);
    EXPECT_EQ(heard.heard[7].data2, static_cast<LControl*>(bar));
    EXPECT_EQ(bar->GetValue(), 0); // the listener decides

    heard.heard.clear();
    SendMessageA(root.GetOwnHWND(), WM_VSCROLL, SB_TOP, reinterpret_cast<LPARAM>(hwnd));
    EXPECT_EQ(heard.Codes(), (std::vector<MessageT>{10100}));
}

} // namespace
