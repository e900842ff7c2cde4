// The tool bars: the record, hiding and showing with the neighbour, the time tool bar's centre
// pane and its left edge following the side-panel area, and the scene tool bar's set-up.
#include "ui/toolbars/TNCToolbarView.h"
#include "ui/toolbars/TTimeToolbar.h"
#include "ui/toolbars/TToolbarView.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/LControl.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace panetest;

namespace {

struct ToolbarFixture : ::testing::Test {
    void SetUp() override { UseProgramResources(); }
    void TearDown() override
    {
        LPane::ResetClickState();
        LView::SetDefaultView(nullptr);
    }

    // A tool bar of the class from its record: 200 x height at (left, top), then its own 6 bytes
    // (or fewer).
    template <class T>
    T* Make(int16_t height, int32_t neighbour, int32_t left = 0, int32_t top = 0, int recordBytes = 6)
    {
        StreamWriter w;
        w.PaneRecord(FourCC("TolB"), 200, height, left, top).ViewRecord(200, height);
        StreamWriter record;
        record.Put8(0).Put8(0).Put32(uint32_t(neighbour));
        for (int i = 0; i < recordBytes; ++i)
            w.Put8(record.bytes()[size_t(i)]);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        auto* bar = new T(&stream);
        LView::SetDefaultView(root.get());
        return bar;
    }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>(400, 300);
};

TEST_F(ToolbarFixture, AShortRecordFailsInTheStream)
{
    StreamWriter w;
    w.PaneRecord(FourCC("TolB"), 200, 30).ViewRecord(200, 30).Put8(0).Put8(1).Put16(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    EXPECT_THROW({ TToolbarView bar(&stream); }, LException);
    TToolbarView* full = Make<TToolbarView>(30, 100);
    EXPECT_EQ(full->GetNeighbourPaneID(), 100);
    EXPECT_FALSE(full->HasTexturedBackground());
    delete full;
}

TEST_F(ToolbarFixture, HidingGivesTheNeighbourTheRoomAndShowingTakesItBack)
{
    TToolbarView* bar = Make<TToolbarView>(30, 100);
    auto* neighbour = new InkPane(Pane(100, 200, 100, 0, 30));
    bar->CompleteCreation();
    neighbour->CompleteCreation();
    TRect16 frame{};
    bar->ToggleShown();
    EXPECT_FALSE(bar->IsVisible());
    bar->GetFrameInPort(frame);
    EXPECT_EQ(frame.top, -30);
    neighbour->GetFrameInPort(frame);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.bottom, 130);
    bar->ToggleShown();
    EXPECT_TRUE(bar->IsVisible());
    bar->GetFrameInPort(frame);
    EXPECT_EQ(frame.top, 0);
    neighbour->GetFrameInPort(frame);
    EXPECT_EQ(frame.top, 30);
    EXPECT_EQ(frame.bottom, 130);
}

TEST_F(ToolbarFixture, WithoutANeighbourOrAHeightNothingMoves)
{
    struct Case {
        int16_t height;
        int32_t neighbour;
    };
    for (const Case& c : {Case{30, 0}, Case{30, 555}, Case{0, 100}}) {
        TToolbarView* bar = Make<TToolbarView>(c.height, c.neighbour);
        auto* other = new InkPane(Pane(100, 200, 100, 0, 30));
        bar->ToggleShown();
        TRect16 frame{};
        bar->GetFrameInPort(frame);
        EXPECT_EQ(frame.top, 0);
        EXPECT_FALSE(bar->IsVisible());
        other->GetFrameInPort(frame);
        EXPECT_EQ(frame.top, 30);
        delete bar;
        delete other;
    }
}

TEST_F(ToolbarFixture, TheCentrePaneMovesByHalfTheWidthChange)
{
    struct Case {
        int16_t change;
        int16_t moved;
    };
    for (const Case& c : {Case{3, 1}, Case{-3, -1}, Case{1, 0}, Case{-1, 0}, Case{10, 5}}) {
        TTimeToolbar* bar = Make<TTimeToolbar>(30, 0);
        LView::SetDefaultView(bar);
        auto* centre = new InkPane(Pane(FourCC("Cent"), 40, 20, 80, 5));
        LView::SetDefaultView(root.get());
        bar->ResizeBy(c.change, 0, false);
        TRect16 frame{};
        centre->GetFrameInPort(frame);
        EXPECT_EQ(frame.left, 80 + c.moved) << c.change;
        delete bar;
    }
}

TEST_F(ToolbarFixture, TheTimeToolbarFollowsTheRightEdgeOfTheSidePanels)
{
    TTimeToolbar* bar = Make<TTimeToolbar>(30, 0, 100, 0);
    auto* tabs = new InkPane(Pane(FourCC("TabP"), 90, 200, 0, 0));
    bar->CompleteCreation();
    tabs->CompleteCreation();
    TMessage moved(msg_SidePanelFrameChanged, 0, tabs);
    bar->ListenToMessage(moved);
    TRect16 frame{};
    bar->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 90);
    EXPECT_EQ(frame.right, 300) << "the right edge stays";
    tabs->Hide();
    bar->ListenToMessage(moved);
    bar->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 0) << "a hidden pane counts as having no width";
    EXPECT_EQ(frame.right, 300);

    // A strip that starts below the bar leaves it across its window.
    auto* below = new InkPane(Pane(FourCC("TabQ"), 90, 200, 0, 30));
    below->CompleteCreation();
    TMessage openedBelow(msg_SidePanelFrameChanged, 0, below);
    bar->ListenToMessage(openedBelow);
    bar->GetFrameInPort(frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.right, 300);
}

// A scene tool bar that records what it hears.
class HearingToolbar : public TNCToolbarView {
public:
    explicit HearingToolbar(LStream* stream) : TNCToolbarView(stream) {}
    void ListenToMessage(TMessage& message) override
    {
        heard.push_back(message.GetMessage());
        TNCToolbarView::ListenToMessage(message);
    }
    std::vector<MessageT> heard;
};

TEST_F(ToolbarFixture, TheSceneToolbarListensToItsButtonsAndKeepsItsStatusControl)
{
    auto* bar = Make<HearingToolbar>(30, 0);
    LView::SetDefaultView(bar);
    auto* now = new LControl(Pane(FourCC("noww"), 20, 20, 0, 0), 6140, 0, 0, 1);
    auto* forward = new LControl(Pane(FourCC("Forw"), 20, 20, 20, 0), 77, 0, 0, 1); // help only
    new InkPane(Pane(FourCC("Stat"), 20, 20, 40, 0)); // not a control
    LView::SetDefaultView(root.get());
    bar->CompleteCreation();
    EXPECT_EQ(bar->GetStatusControl(), nullptr);
    now->SetValue(1);
    forward->SetValue(1);
    ASSERT_EQ(bar->heard.size(), 1u);
    EXPECT_EQ(bar->heard[0], MessageT(6140));
    // Without a scene every button row does nothing, and nothing fails.
    for (MessageT code : {MessageT(6141), MessageT(6144), MessageT(FourCC("RemA")),
                          MessageT(FourCC("Elev")), MessageT(9701), MessageT(21400)}) {
        TMessage message(code);
        bar->ListenToMessage(message);
    }
    bar->ToggleShown();
    EXPECT_FALSE(bar->IsVisible());
}

} // namespace
