// Pane and view geometry and states: bindings, scrolling of free panes, expanded sizes, frames
// outside the 16-bit range, native children hidden by how much of them shows, port origins and
// the tri-state transitions.

#include "framework/panes/tests/PaneTestSupport.h"

#include <memory>

using namespace panetest;

namespace {

struct PaneFixture : ::testing::Test {
    void TearDown() override { LPane::ResetClickState(); }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>();
};

} // namespace

TEST_F(PaneFixture, BindingsDecideHowAPaneFollowsAGrowingView)
{
    struct Case {
        const char* name;
        SBooleanRect bindings;
        int16_t width;
        int32_t h;
    } cases[] = {
        {"bound on both sides grows", {true, false, true, false}, 60, 10},
        {"bound right moves", {false, false, true, false}, 50, 20},
        {"bound left stays", {true, false, false, false}, 50, 10},
    };
    for (const Case& c : cases) {
        LView* view = new LView(Pane(10, 100, 100, 0, 0), Image(100, 100));
        view->CompleteCreation();
        auto* pane = new InkPane(Pane(11, 50, 20, 10, 10, c.bindings));
        pane->CompleteCreation();
        view->ResizeBy(10, 0, false);
        int16_t width = 0;
        int16_t height = 0;
        pane->GetFrameSize(width, height);
        int32_t h = 0;
        int32_t v = 0;
        pane->GetFrameLocation(h, v);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
        delete view;
    }
}

TEST_F(PaneFixture, AScrollMovesOnlyFreePanes)
{
    auto* view = new LView(Pane(10, 100, 100, 0, 0), Image(400, 100));
    view->CompleteCreation();
    auto* free = new InkPane(Pane(11, 10, 10, 50, 0));
    auto* bound = new InkPane(Pane(12, 10, 10, 50, 0, {true, false, false, false}));
    view->ScrollImageBy(5, 0, false);
    int32_t h = 0;
    int32_t v = 0;
    free->GetFrameLocation(h, v);
    EXPECT_EQ(h, 45);
    bound->GetFrameLocation(h, v);
    EXPECT_EQ(h, 50);
}

TEST_F(PaneFixture, ANegativeWidthFillsTheView)
{
    auto* view = new LView(Pane(10, 200, 80, 0, 0), Image(200, 80));
    auto* pane = new LPane(Pane(11, -1, 30, 5, 5));
    int16_t width = 0;
    int16_t height = 0;
    pane->GetFrameSize(width, height);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 30);
    int32_t h = 0;
    int32_t v = 0;
    pane->GetFrameLocation(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 5);
    (void)view;

    // Without a default view nothing corrects it.
    LView::SetDefaultView(nullptr);
    LPane alone(Pane(12, -1, 30, 0, 0));
    alone.GetFrameSize(width, height);
    EXPECT_EQ(width, -1);
    EXPECT_EQ(alone.GetSuperView(), nullptr);
}

TEST_F(PaneFixture, FramesOutsideTheSixteenBitRangeAreNeverRevealed)
{
    struct Case {
        int32_t h;
        int16_t width;
        bool inPort;
    } cases[] = {{32700, 67, false}, {32700, 66, true}, {-32768, 10, false},
                 {-32767, 10, true}, {2000000000, 10, false}};
    for (const Case& c : cases) {
        LPane pane(Pane(20, c.width, 10, 0, 0, {}, 0));
        pane.MoveBy(c.h, 0, false);
        TRect16 rect;
        EXPECT_EQ(pane.GetFrameInPort(rect), c.inPort) << c.h << " + " << c.width;
    }
    // Moves saturate instead of wrapping round into view.
    LPane far(Pane(21, 10, 10, 0, 0, {}, 0));
    far.MoveBy(INT32_MAX, 0, false);
    far.MoveBy(INT32_MAX, 0, false);
    int32_t h = 0;
    int32_t v = 0;
    far.GetFrameLocation(h, v);
    EXPECT_EQ(h, INT32_MAX);
}

TEST_F(PaneFixture, ContainsPointLeavesOutTheRightAndBottomEdges)
{
    LPane pane(Pane(20, 10, 10, 5, 5, {}, 0));
    EXPECT_TRUE(pane.ContainsPoint(5, 5));
    EXPECT_TRUE(pane.ContainsPoint(14, 14));
    EXPECT_FALSE(pane.ContainsPoint(15, 10));
    EXPECT_FALSE(pane.ContainsPoint(10, 15));
}

TEST_F(PaneFixture, ANativeChildIsHiddenWhenLessThanEightyPercentShows)
{
    auto* view = new LView(Pane(10, 100, 100, 0, 0), Image(100, 400));
    view->CompleteCreation();
    auto* pane = new LPane(Pane(11, 50, 100, 0, 0));
    HWND child = CreateWindowExA(0, kRootClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 100,
                                 root->GetOwnHWND(), nullptr, GetModuleHandleA(nullptr), nullptr);
    pane->SetHWND(child);
    pane->CompleteCreation();
    struct Case {
        int32_t scroll;
        bool shown;
    } cases[] = {{30, false}, {20, true}, {21, false}, {0, true}};
    for (const Case& c : cases) {
        view->ScrollImageTo(0, c.scroll, false);
        pane->SyncNativeWindow(false);
        EXPECT_EQ(IsWindowVisible(child) != 0, c.shown) << c.scroll;
    }
}

TEST(PortOrigin, FollowsTheImageLocationInsideTheSixteenBitRange)
{
    struct Case {
        int32_t location;
        int16_t origin;
    } cases[] = {{-20000, 3616}, {-16384, 16384}, {40000, -32768}, {-100, 100}, {0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PortOriginForImageLocation(c.location), c.origin) << c.location;
}

TEST_F(PaneFixture, TriStatesFollowTheTableIncludingTheLatentCases)
{
    auto* view = new LView(Pane(10, 100, 100, 0, 0), Image(100, 100));
    view->CompleteCreation();
    auto* pane = new InkPane(Pane(11, 10, 10, 0, 0));
    pane->CompleteCreation();
    EXPECT_EQ(pane->GetVisibleState(), TriState::On);
    EXPECT_EQ(pane->log, "enabled activated shown ");

    pane->log.clear();
    view->Hide();
    EXPECT_EQ(pane->GetVisibleState(), TriState::Latent);
    EXPECT_EQ(pane->log, "hidden ");

    // Hiding a latent pane turns it off without OnHidden; showing it inside a hidden view makes
    // it latent; showing the view then turns it on without a refresh of its own.
    pane->log.clear();
    pane->Hide();
    EXPECT_EQ(pane->GetVisibleState(), TriState::Off);
    pane->Show();
    EXPECT_EQ(pane->GetVisibleState(), TriState::Latent);
    EXPECT_EQ(pane->log, "");
    const int refreshes = pane->refreshes;
    view->Show();
    EXPECT_EQ(pane->GetVisibleState(), TriState::On);
    EXPECT_EQ(pane->log, "shown ");
    EXPECT_EQ(pane->refreshes, refreshes);

    // Disabling the view passes OnSuperDisabled down first; a latent pane turns off quietly.
    pane->log.clear();
    view->Disable();
    EXPECT_EQ(pane->GetEnabledState(), TriState::Latent);
    EXPECT_EQ(pane->log, "disabled ");
    pane->log.clear();
    pane->Disable();
    EXPECT_EQ(pane->GetEnabledState(), TriState::Off);
    EXPECT_EQ(pane->log, "");
    pane->Enable();
    EXPECT_EQ(pane->GetEnabledState(), TriState::Latent);
    view->Enable();
    EXPECT_EQ(pane->GetEnabledState(), TriState::On);

    // A latent view hears no OnSuperHidden, and passes none down.
    pane->log.clear();
    view->Hide();
    view->Show();
    EXPECT_EQ(pane->log, "hidden shown ");
    root->Hide();
    pane->log.clear();
    view->Hide();
    EXPECT_EQ(view->GetVisibleState(), TriState::Off);
    EXPECT_EQ(pane->log, "");
}

TEST_F(PaneFixture, GeometryWrittenAndReadBackRestoresTheTree)
{
    auto* view = new LView(Pane(10, 100, 100, 20, 30), Image(300, 300));
    auto* pane = new LPane(Pane(11, 10, 10, 5, 6));
    LHandleStream stream;
    view->WriteGeometry(stream);
    view->MoveBy(40, 0, false);
    view->ScrollImageBy(7, 9, false);
    pane->SetFrameSize(1, 2, false);
    stream.SetMarker(0, streamFrom_Start);
    view->ReadGeometry(stream);
    int32_t h = 0;
    int32_t v = 0;
    view->GetFrameLocation(h, v);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(v, 30);
    SPoint32 position;
    view->GetScrollPosition(position);
    EXPECT_EQ(position, (SPoint32{0, 0}));
    int16_t width = 0;
    int16_t height = 0;
    pane->GetFrameSize(width, height);
    pane->GetFrameLocation(h, v);
    EXPECT_EQ(width, 10);
    EXPECT_EQ(h, 25);
    EXPECT_EQ(v, 36);
}

TEST_F(PaneFixture, DestroyingPanesClearsTheClassWidePointers)
{
    auto* view = new LView(Pane(10, 100, 100, 0, 0), Image(100, 100));
    auto* pane = new LPane(Pane(11, 10, 10, 0, 0));
    LPane::SetLastClickedPane(pane);
    EXPECT_EQ(LView::GetDefaultView(), view);
    view->PrepareDrawing();
    EXPECT_EQ(LView::GetFocusView(), view);
    delete view;
    EXPECT_EQ(LPane::GetLastClickedPane(), nullptr);
    EXPECT_EQ(LView::GetDefaultView(), nullptr);
    EXPECT_EQ(LView::GetFocusView(), nullptr);
}
