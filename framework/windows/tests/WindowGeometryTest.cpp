// Window geometry (grow box, limits, standard bounds, zoom, the sentinels), the window's
// commands and texts, lookups, close requests and the mouse tracker.

#include "framework/windows/tests/WindowTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/windows/LMouseTracker.h"
#include "platform/powerplant/LException.h"

#include <string>

using namespace windowtest;

namespace {

int Width(const TRect16& r)
{
    return r.right - r.left;
}

int Height(const TRect16& r)
{
    return r.bottom - r.top;
}

class PrintingEnvironment : public WindowEnvironment {
public:
    bool IsPrinting() const override { return true; }
};

// A window that counts its drawing.
class CountingWindow : public LWindow {
public:
    explicit CountingWindow(LCommander* super)
        : LWindow(kDocument, kWindowRegularLayer | kWindowEnabled, super)
    {
    }
    void DrawSelf() override { ++draws; }
    int draws = 0;
};

} // namespace

class WindowGeometry : public WindowFixture {};

TEST_F(WindowGeometry, GrowBoxCoversTheLastFifteenPixelsInclusive)
{
    LWindow* w = Make(kDocument);
    ASSERT_EQ(Width(w->GetContentBounds()), 400);
    ASSERT_EQ(Height(w->GetContentBounds()), 300);
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{385, 285, true}, {400, 300, true}, {392, 290, true}, {384, 300, false}, {400, 284, false}, {10, 10, false}};
    for (const Case& c : cases) {
        const POINT p = ClientPointOnScreen(w, c.x, c.y);
        EXPECT_EQ(w->PointInGrowBox(int16_t(p.x), int16_t(p.y)), c.inside) << c.x << "," << c.y;
    }
    const POINT grip = ClientPointOnScreen(w, 395, 295);
    EXPECT_EQ(SendMessageA(w->GetOwnHWND(), WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTBOTTOMRIGHT);
    w->SetAttributes(w->GetAttributes() & ~kWindowGrowBox);
    EXPECT_FALSE(w->PointInGrowBox(int16_t(grip.x), int16_t(grip.y)));
}

TEST_F(WindowGeometry, ResizeStaysWithinTheLimitsAndMinusOneKeeps)
{
    LWindow* w = Make(kDocument); // limits: width 200..600, height 150..16000
    const TRect16 start = w->GetContentBounds();
    w->ResizeContentTo(-1, -1);
    EXPECT_EQ(w->GetContentBounds(), start);
    struct Case {
        int16_t width, height;
        int expectW, expectH;
    } cases[] = {{-1, 250, 400, 250}, {100, -1, 200, 250}, {900, -1, 600, 250}, {450, 100, 450, 150}, {300, 200, 300, 200}};
    for (const Case& c : cases) {
        w->ResizeContentTo(c.width, c.height);
        const TRect16 now = w->GetContentBounds();
        EXPECT_EQ(Width(now), c.expectW) << c.width << "x" << c.height;
        EXPECT_EQ(Height(now), c.expectH) << c.width << "x" << c.height;
        EXPECT_EQ(now.left, start.left) << "the top-left corner stays";
        EXPECT_EQ(now.top, start.top);
        int16_t fw = 0, fh = 0;
        w->GetFrameSize(fw, fh);
        EXPECT_EQ(fw, c.expectW) << "the view follows";
        EXPECT_EQ(w->GetUserBounds(), now) << "the user bounds follow a resize";
    }
    w->ResizeContentBy(10, -20);
    EXPECT_EQ(Width(w->GetContentBounds()), 310);
    EXPECT_EQ(Height(w->GetContentBounds()), 180);

    MINMAXINFO info{};
    SendMessageA(w->GetOwnHWND(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const TRect16 outer = w->GetWindowBounds();
    const TRect16 content = w->GetContentBounds();
    EXPECT_EQ(info.ptMinTrackSize.x, 200 + Width(outer) - Width(content));
    EXPECT_EQ(info.ptMaxTrackSize.y, 16000 + Height(outer) - Height(content));
}

TEST_F(WindowGeometry, SentinelsChangeNothingAndMovesKeepTheUserBounds)
{
    LWindow* w = Make(kDocument);
    const TRect16 start = w->GetContentBounds();
    w->SetContentBounds(TRect16{-999, 12, 345, -1000});
    EXPECT_EQ(w->GetContentBounds(), start);
    w->MoveWindowTo(-999, -999);
    EXPECT_EQ(w->GetContentBounds(), start);

    w->MoveWindowTo(50, 60);
    EXPECT_EQ(w->GetWindowBounds().top, 50);
    EXPECT_EQ(w->GetWindowBounds().left, 60);
    EXPECT_EQ(w->GetUserBounds(), w->GetContentBounds()) << "moved with the content";
    w->MoveWindowTo(-999, 0);
    EXPECT_EQ(w->GetWindowBounds().top, -999) << "one sentinel alone moves";

    TRect16 frame{};
    EXPECT_TRUE(w->GetFrameInPort(frame));
    EXPECT_EQ(frame, (TRect16{0, 0, 300, 400}));
    w->ResizeBy(int16_t(32767 - 400), 0, false);
    TRect16 untouched{1, 2, 3, 4};
    EXPECT_FALSE(w->GetFrameInPort(untouched)) << "a frame reaching 32767";
    EXPECT_EQ(untouched, (TRect16{1, 2, 3, 4}));
}

TEST_F(WindowGeometry, StandardBoundsFillTheScreenLessTwoPixelsAndZoomGoesBack)
{
    // The constructor's limits (0..16000) and standard size (32767 x 32767).
    auto* w = new LWindow(kDocument, kWindowRegularLayer | kWindowEnabled | kWindowZoomable, application);
    w->Show();
    const int screenRight = GetSystemMetrics(SM_CXFULLSCREEN);
    const int screenBottom = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
    TRect16 standard{};
    EXPECT_FALSE(w->IsAtStandardBounds(standard));
    w->Zoom(true);
    EXPECT_TRUE(w->IsAtStandardBounds(standard));
    const TRect16 outer = w->GetWindowBounds();
    EXPECT_EQ(outer.left, 2);
    EXPECT_EQ(outer.top, 2);
    EXPECT_EQ(outer.right, screenRight - 2);
    EXPECT_EQ(outer.bottom, screenBottom - 2);
    const TRect16 zoomed = w->GetContentBounds();
    w->Zoom(true);
    EXPECT_EQ(w->GetContentBounds(), zoomed) << "already there: nothing";
    w->Zoom(false);
    EXPECT_EQ(w->GetContentBounds(), zoomed) << "the user bounds were recorded by the zoom itself";

    // A small standard size keeps the place when it fits.
    w->SetStandardSize(300, 200);
    w->SetContentBounds(TRect16{100, 100, 300, 500});
    w->Zoom(true);
    EXPECT_EQ(w->GetContentBounds(), (TRect16{100, 100, 300, 400}));

    LWindow* palette = Make(kPalette);
    try {
        palette->Zoom(true);
        ADD_FAILURE() << "a window without the zoomable attribute zoomed";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), -10003);
    }
}

TEST_F(WindowGeometry, ButtonBarCommandTextsAndTitles)
{
    LWindow* w = Make(kDocument);
    bool enabled = true, usesMark = false;
    uint16_t mark = 7;
    unsigned char name[256] = {};
    w->GetCommandStatus(cmd_ToggleButtonBar, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled) << "no button bar";
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Show Button Bar");
    EXPECT_EQ(mark, 7) << "the mark is left alone";
    EXPECT_EQ(w->GetButtonBarHeight(), 0);

    auto* bar = AddPane(w, FourCC("ButB"), 400, 24, 0, 0);
    w->SetButtonBar(bar);
    w->GetCommandStatus(cmd_ToggleButtonBar, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Hide Button Bar");
    EXPECT_EQ(w->GetButtonBarHeight(), 24);
    EXPECT_TRUE(w->DoCommand(cmd_ToggleButtonBar, nullptr));
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(w->GetButtonBarHeight(), 0) << "a hidden bar takes no room";

    std::string longTitle(255, 'T');
    w->SetText(LStr255(longTitle.c_str()));
    LStr255 back;
    w->GetText(back);
    EXPECT_EQ(back.Length(), 253);
    w->SetText(LStr255("Sky Chart"));
    EXPECT_EQ(FindWindowByTitle(LStr255("Sky Chart")), w);
    LWindow* dialog = Make(kDialog);
    dialog->SetText(LStr255("Sky Chart 2"));
    EXPECT_EQ(FindWindowByTitle(LStr255("Sky Chart 2")), nullptr) << "dialogs are not searched";
}

TEST_F(WindowGeometry, RequestCloseWaitsForTheCompletionAndPrintingPaintsNothing)
{
    LWindow* w = Make(kDocument);
    HWND hwnd = w->GetOwnHWND();
    auto* completion = reinterpret_cast<TCompletionObject*>(uintptr_t(0x1000));
    EXPECT_EQ(w->SetCompletion(completion), completion);
    EXPECT_TRUE(w->IsWindowBusy());
    w->RequestClose();
    EXPECT_TRUE(IsWindow(hwnd));
    w->SetCompletion(nullptr);
    w->RequestClose();
    EXPECT_FALSE(IsWindow(hwnd));

    auto* counting = new CountingWindow(application);
    counting->Show();
    Drain();
    counting->draws = 0;
    PrintingEnvironment printing;
    SetWindowEnvironment(&printing);
    InvalidateRect(counting->GetOwnHWND(), nullptr, FALSE);
    Drain();
    EXPECT_EQ(counting->draws, 0);
    RECT update{};
    EXPECT_FALSE(GetUpdateRect(counting->GetOwnHWND(), &update, FALSE)) << "validated";
    SetWindowEnvironment(nullptr);
    InvalidateRect(counting->GetOwnHWND(), nullptr, FALSE);
    Drain();
    EXPECT_GT(counting->draws, 0);
}

class MouseTracking : public WindowFixture {
protected:
    FrameworkEvent At(LWindow* w, int x, int y)
    {
        const POINT p = ClientPointOnScreen(w, x, y);
        FrameworkEvent e;
        e.where = TPoint16{int16_t(p.y), int16_t(p.x)};
        return e;
    }
    LMouseTracker tracker;
};

TEST_F(MouseTracking, LeaveComesBeforeEnterAndWithinOnlyOnLaterTicks)
{
    LWindow* w = Make(kDocument);
    RecordingPane* a = AddPane(w, 1, 100, 100, 0, 0);
    RecordingPane* b = AddPane(w, 2, 100, 100, 200, 0);
    std::vector<std::string> order;
    tracker.SpendTime(At(w, 10, 10));
    EXPECT_EQ(a->log, (std::vector<std::string>{"enter 10,10"}));
    tracker.SpendTime(At(w, 10, 10));
    EXPECT_EQ(a->log.back(), "within 10,10");
    tracker.SpendTime(At(w, 210, 20));
    EXPECT_EQ(a->log.back(), "leave");
    EXPECT_EQ(b->log, (std::vector<std::string>{"enter 210,20"})) << "no within at the entering tick";
    EXPECT_EQ(LPane::GetPaneUnderMouse(), b);

    // Over the window but no pane: the window itself; outside every window: nothing.
    tracker.SpendTime(At(w, 150, 250));
    EXPECT_EQ(LPane::GetPaneUnderMouse(), w);
    FrameworkEvent outside;
    outside.where = TPoint16{1070, 1910};
    tracker.SpendTime(outside);
    EXPECT_EQ(LPane::GetPaneUnderMouse(), nullptr);
    const size_t logged = b->log.size();
    tracker.SpendTime(outside);
    EXPECT_EQ(b->log.size(), logged);

    FrameworkEvent ignored = At(w, 10, 10);
    ignored.kind = kEventTrackerIgnored;
    tracker.SpendTime(ignored);
    EXPECT_EQ(LPane::GetPaneUnderMouse(), nullptr);
}

TEST_F(MouseTracking, FloatingWindowOverAnOlderWindowTakesTheHover)
{
    LWindow* document = Make(kDocument);
    RecordingPane* under = AddPane(document, 1, 400, 300, 0, 0);
    LWindow* palette = Make(kPalette);
    palette->Show();
    const TRect16 content = document->GetContentBounds();
    palette->MoveWindowTo(int16_t(content.top + 20), int16_t(content.left + 20));
    RecordingPane* over = AddPane(palette, 2, 150, 150, 0, 0);
    const POINT p = ClientPointOnScreen(palette, 30, 30);
    FrameworkEvent e;
    e.where = TPoint16{int16_t(p.y), int16_t(p.x)};
    EXPECT_EQ(FindWindowAtPoint(e.where), palette) << "front to back, not creation order";
    tracker.SpendTime(e);
    EXPECT_EQ(LPane::GetPaneUnderMouse(), over);
    EXPECT_TRUE(under->log.empty());

    // Off duty: nothing is found.
    LCommander::SwitchTarget(nullptr);
    application->TakeChainOffDuty(nullptr);
    EXPECT_EQ(FindWindowAtPoint(e.where), nullptr);
}
