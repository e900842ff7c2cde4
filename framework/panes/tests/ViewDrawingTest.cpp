// Views drawing and hit testing: order of drawing and hits, skipped sub-panes, clipping to the
// revealed rectangle, StPaneFocus, child windows, clicks and their counting, the cursor region,
// and the scrolling cases.

#include "framework/panes/tests/PaneTestSupport.h"

#include "platform/win32/WinGdi.h"

#include <memory>

using namespace panetest;

namespace {

struct ViewFixture : ::testing::Test {
    void TearDown() override { LPane::ResetClickState(); }
    InkPane* Add(int32_t id, int16_t w, int16_t h, int32_t left, int32_t top,
                 COLORREF ink = RGB(255, 0, 0))
    {
        auto* pane = new InkPane(Pane(id, w, h, left, top), ink);
        pane->CompleteCreation();
        return pane;
    }
    MouseDownRecord Press(int16_t h, int16_t v, int32_t time)
    {
        MouseDownRecord record;
        record.portPoint = TPoint16{v, h};
        record.localPoint = record.portPoint;
        record.event.kind = kEventMouseDown;
        record.event.time = time;
        return record;
    }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>();
};

} // namespace

TEST_F(ViewFixture, TheLaterOfTwoOverlappingPanesWinsTheClickAndIsDrawnAfter)
{
    InkPane* back = Add(2, 40, 40, 10, 10, RGB(255, 0, 0));
    InkPane* front = Add(3, 40, 40, 30, 30, RGB(0, 0, 255));
    EXPECT_EQ(root->FindSubPaneAt(35, 35), front);
    MouseDownRecord record = Press(35, 35, 100);
    root->Click(record);
    EXPECT_EQ(front->clicks, 1);
    EXPECT_EQ(back->clicks, 0);

    InkPane::drawOrder.clear();
    root->DrawAll();
    EXPECT_EQ(InkPane::drawOrder, (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(root->At(35, 35), RGB(0, 0, 255));
    EXPECT_EQ(root->At(15, 15), RGB(255, 0, 0));
}

TEST_F(ViewFixture, HiddenAndDisabledPanesAreSkippedAsEachSearchSays)
{
    InkPane* under = Add(2, 40, 40, 10, 10);
    InkPane* over = Add(3, 40, 40, 10, 10);
    over->Disable();
    EXPECT_EQ(root->FindSubPaneAt(20, 20), under);
    EXPECT_EQ(root->FindDeepestPaneAt(20, 20), over); // disabled but visible
    over->Hide();
    EXPECT_EQ(root->FindDeepestPaneAt(20, 20), under);
    EXPECT_EQ(root->FindVisibleSubPaneAt(20, 20), under);
    EXPECT_EQ(root->FindDeepestPaneAt(150, 140), nullptr);

    auto* view = new LView(Pane(4, 30, 30, 100, 100), Image(30, 30));
    view->CompleteCreation();
    InkPane* inner = Add(5, 10, 10, 0, 0);
    EXPECT_EQ(root->FindDeepestPaneAt(105, 105), inner);
    EXPECT_EQ(root->FindDeepestPaneAt(125, 125), view);
}

TEST_F(ViewFixture, FindPaneByIDPrefersTheViewThenTheEarlierSubPane)
{
    InkPane* first = Add(7, 10, 10, 0, 0);
    Add(7, 10, 10, 20, 0);
    root->SetPaneID(9);
    EXPECT_EQ(root->FindPaneByID(9), root.get());
    EXPECT_EQ(root->FindPaneByID(7), first);
    EXPECT_EQ(root->GetValueForPaneID(99), 0);
    LStr255 text;
    text.AssignCString("kept");
    root->GetTextForPaneID(99, text);
    EXPECT_TRUE(text == "kept");
}

TEST_F(ViewFixture, APaneDrawingPastItsViewLeavesNoPixelOutsideIt)
{
    auto* view = new LView(Pane(4, 50, 50, 20, 20), Image(50, 50));
    view->CompleteCreation();
    InkPane* pane = Add(5, 50, 50, 0, 0);
    pane->grow = 30;
    root->DrawAll();
    EXPECT_EQ(root->At(20, 20), RGB(255, 0, 0));
    EXPECT_EQ(root->At(69, 69), RGB(255, 0, 0));
    EXPECT_EQ(root->At(19, 40), RGB(255, 255, 255));
    EXPECT_EQ(root->At(70, 40), RGB(255, 255, 255));
    EXPECT_EQ(root->Count(RGB(255, 0, 0)), 50 * 50);
}

TEST_F(ViewFixture, DrawWithARegionOutsideTheRevealedRectangleDrawsNothing)
{
    InkPane* pane = Add(2, 20, 20, 0, 0);
    RgnHandle region = NewRgn();
    SetRectRgn(region, 100, 100, 120, 120);
    root->ForgetFocus(nullptr);
    root->Draw(region, true, true);
    EXPECT_EQ(pane->draws, 0);
    EXPECT_TRUE(EmptyRgn(root->GetUpdateRegion()));
    DisposeRgn(region);
}

TEST_F(ViewFixture, PaneFocusOnAnUnrevealedPaneShowsNothing)
{
    InkPane* pane = Add(2, 20, 20, 500, 500); // outside the root's 200 x 150
    {
        StPaneFocus focus(pane);
        TCorvaneGDI::Instance().SetForeColour(RGBColor{0, 0, 0});
        TCorvaneGDI::Instance().PaintRect(FRect(0, 0, 150, 200));
    }
    EXPECT_EQ(root->Count(RGB(0, 0, 0)), 0);
}

TEST_F(ViewFixture, InsideAChildWindowALineAndARectangleMeet)
{
    auto* view = new LView(Pane(4, 80, 80, 40, 30), Image(80, 80));
    HWND child = CreateWindowExA(0, kRootClass, "", WS_CHILD | WS_VISIBLE, 40, 30, 80, 80,
                                 root->GetOwnHWND(), nullptr, GetModuleHandleA(nullptr), nullptr);
    view->SetHWND(child);
    view->CompleteCreation();
    ASSERT_TRUE(view->PrepareDrawing());
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(RGBColor{0, 0, 0});
    port.PaintRect(FRect(50, 50, 51, 60));
    port.SetForeColour(RGBColor{0, 0, 65535});
    port.MoveTo(50, 50);
    port.LineTo(50, 50);
    HDC dc = ::GetDC(child);
    // Both marks land on the same pixel row of the child window.
    int rectRow = -1;
    int lineRow = -1;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) {
            const COLORREF c = GetPixel(dc, x, y) & 0xFFFFFF;
            if (c == RGB(0, 0, 0) && rectRow < 0)
                rectRow = y;
            if (c == RGB(0, 0, 255) && lineRow < 0)
                lineRow = y;
        }
    EXPECT_GE(rectRow, 0);
    EXPECT_EQ(rectRow, lineRow);
}

TEST_F(ViewFixture, PressesCountAsDoubleClicksWithinFourPixels)
{
    InkPane* pane = Add(2, 100, 100, 0, 0);
    InkPane* other = Add(3, 50, 40, 110, 0);
    const UINT interval = GetDoubleClickTime();
    struct Step {
        int16_t h;
        int16_t v;
        int32_t time;
        LPane* target;
        int16_t count;
    } presses[] = {
        {10, 10, 1000, pane, 1},
        {13, 10, 1010, pane, 2},
        {16, 10, 1020, pane, 3},
        {20, 10, 1030, pane, 4},  // exactly 4 away
        {25, 10, 1040, pane, 1},  // 5 away
        {25, 14, 1050, pane, 2},
        {25, 14, int32_t(1050 + interval + 1), pane, 1},
        {120, 10, int32_t(1060 + interval + 1), other, 1},
        {21, 14, int32_t(1070 + interval + 1), pane, 1},
    };
    for (const Step& p : presses) {
        MouseDownRecord record = Press(p.h, p.v, p.time);
        root->Click(record);
        EXPECT_EQ(LPane::GetClickCount(), p.count) << p.h << "," << p.v;
        EXPECT_EQ(LPane::GetLastClickedPane(), p.target);
    }
    // A suppressed press changes nothing.
    MouseDownRecord suppressed = Press(21, 14, 5000);
    suppressed.suppressed = true;
    root->Click(suppressed);
    EXPECT_EQ(LPane::GetClickCount(), 1);
    EXPECT_EQ(pane->clicks, 8);
}

namespace {

struct RefusingAttachment : LAttachment {
    RefusingAttachment() : LAttachment(msg_Click, false) {}
    void ExecuteSelf(MessageT, void*) override { ++heard; }
    int heard = 0;
};

} // namespace

TEST_F(ViewFixture, ARefusedClickIsStillCounted)
{
    InkPane* pane = Add(2, 100, 100, 0, 0);
    auto* refusing = new RefusingAttachment;
    pane->AddAttachment(refusing);
    MouseDownRecord record = Press(10, 10, 100);
    root->Click(record);
    EXPECT_EQ(refusing->heard, 1);
    EXPECT_EQ(pane->clicks, 0);
    EXPECT_EQ(LPane::GetLastClickedPane(), pane);
    EXPECT_EQ(LPane::GetClickCount(), 1);
}

TEST_F(ViewFixture, TheCursorRegionLeavesOutTheSubPanes)
{
    Add(2, 20, 20, 10, 10);
    RgnHandle region = NewRgn();
    FrameworkEvent event;
    root->AdjustCursor(TPoint16{100, 100}, event, region);
    EXPECT_TRUE(PtInRgn(Point{100, 100}, region));
    EXPECT_FALSE(PtInRgn(Point{15, 15}, region));
    DisposeRgn(region);
}

// ---- Scrolling ----

TEST_F(ViewFixture, PinnedScrollingStopsAtTheImageEdges)
{
    struct Case {
        int32_t imageWidth;
        int32_t position;
        int32_t distance;
        bool scrolls;
        int32_t after;
    } cases[] = {
        {400, 10, -25, true, 0},  {400, 0, -5, false, 0},   {200, 90, 25, true, 100},
        {400, -50, -10, false, -50}, {400, -50, 10, true, -40}, {50, 0, 10, false, 0},
        {50, 0, -10, false, 0},
    };
    for (const Case& c : cases) {
        auto* view = new LView(Pane(4, 100, 100, 0, 0), Image(c.imageWidth, 100));
        view->ScrollImageTo(c.position, 0, false);
        EXPECT_EQ(view->ScrollImageByPinned(c.distance, 0, false), c.scrolls) << c.position;
        SPoint32 position;
        view->GetScrollPosition(position);
        EXPECT_EQ(position.h, c.after) << c.position << " by " << c.distance;
        delete view;
    }
}

TEST_F(ViewFixture, ScrollBitsMovesPixelsOnlyWhenLessThanTheRevealedExtent)
{
    auto* view = new LView(Pane(4, 100, 50, 0, 0), Image(1000, 50));
    view->CompleteCreation();
    root->invalidated.clear();
    SetPixel(root->dc(), 60, 10, RGB(0, 0, 0));
    ValidateRect(root->GetOwnHWND(), nullptr);
    view->ScrollImageBy(50, 0, true); // moves the pixels; only the uncovered strip is invalid
    EXPECT_TRUE(root->invalidated.empty());
    EXPECT_EQ(root->At(10, 10), RGB(0, 0, 0));
    RECT strip{};
    GetUpdateRect(root->GetOwnHWND(), &strip, FALSE);
    EXPECT_EQ(strip.left, 50);
    EXPECT_EQ(strip.right, 100);
    view->ScrollImageBy(100, 0, true); // |dh| equal to the revealed width: a whole refresh
    ASSERT_EQ(root->invalidated.size(), 1u);
    EXPECT_EQ(root->invalidated[0], (TRect16{0, 0, 50, 100}));
    EXPECT_EQ(root->updates, 2);
}

TEST_F(ViewFixture, EveryScrollTellsTheSuperviewEvenWhenItDoesNotMove)
{
    auto* view = new LView(Pane(4, 100, 50, 0, 0), Image(100, 50));
    root->changed.clear();
    view->ScrollImageBy(0, 0, false);
    view->SetScrollUnit(0, -3);
    EXPECT_EQ(root->changed, (std::vector<LView*>{view, view}));
    SPoint32 unit;
    view->GetScrollUnit(unit);
    EXPECT_EQ(unit, (SPoint32{1, 1}));
}

TEST_F(ViewFixture, ReconcilingKeepsTheFrameOverTheImage)
{
    struct Case {
        int32_t imageHeight;
        bool reconcile;
        int32_t after;
    } cases[] = {{500, true, 200}, {200, true, 0}, {500, false, 350}};
    for (const Case& c : cases) {
        auto* view = new LView(Pane(4, 100, 300, 0, 0), Image(100, c.imageHeight, c.reconcile));
        view->ScrollImageTo(0, 350, false);
        view->ResizeBy(0, 0, false);
        SPoint32 position;
        view->GetScrollPosition(position);
        EXPECT_EQ(position.v, c.after) << c.imageHeight;
        delete view;
    }
}

TEST_F(ViewFixture, PanelsStepThroughTheImageFrameByFrame)
{
    auto* view = new LView(Pane(4, 300, 500, 0, 0), Image(1000, 500));
    uint32_t across = 0;
    uint32_t down = 0;
    view->CountPanels(across, down);
    EXPECT_EQ(across, 4u);
    EXPECT_EQ(down, 1u);
    EXPECT_TRUE(view->ScrollToPanel(2, 1));
    SPoint32 position;
    view->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{300, 0}));
    EXPECT_FALSE(view->ScrollToPanel(5, 1));
    view->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{300, 0}));
}

TEST_F(ViewFixture, AutoScrollOnTheRightEdgeDoesNotScroll)
{
    auto* view = new LView(Pane(4, 100, 100, 0, 0), Image(400, 400));
    EXPECT_FALSE(view->AutoScroll(TPoint16{50, 100}));
    EXPECT_TRUE(view->AutoScroll(TPoint16{50, 101}));
    SPoint32 position;
    view->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{1, 0}));
}
