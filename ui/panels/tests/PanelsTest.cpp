// The side panels: installing panels with their tabs, the keyboard following what the tabs show,
// and the multi-panel view of the scene fitting and showing its panels.
#include "ui/panels/MultiPanelViews.h"
#include "ui/panels/TPanel.h"
#include "ui/panels/TPanelView.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/tabs/TVerticalTabButton.h"
#include "ui/tabs/TabServices.h"

#include "foundation/streams/LDataStream.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <memory>

using namespace panetest;

namespace {

bool NotUniform() { return false; }

class FrameListener : public LListener {
public:
    void ListenToMessage(TMessage& message) override { heard += message.GetMessage() == msg_TabsFrameChanged; }
    int heard = 0;
};

struct PanelsFixture : ::testing::Test {
    void SetUp() override
    {
        UseProgramResources();
        SetUniformPanelWidthQuery(&NotUniform);
        StreamWriter w;
        w.PaneRecord(FourCC("TabP"), 225, 300).ViewRecord(225, 300);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        tabs = new TSceneTabs(&stream);
        StreamWriter m;
        m.PaneRecord(FourCC("Mult"), 200, 300).ViewRecord(200, 300).Put16(0).Put16(0).Put32(FourCC("TabP")).Put8(0);
        LDataStream multiStream(m.bytes().data(), int32_t(m.bytes().size()));
        panels = new TMultiPanelViewAssociatedWithScene(&multiStream);
        panels->SetFrameBinding(SBooleanRect{true, true, true, true});
        LView::SetDefaultView(root.get());
        tabs->CompleteCreation();
        tabs->AddListener(&frames);
    }
    void TearDown() override
    {
        SetUniformPanelWidthQuery(nullptr);
        LPane::ResetClickState();
        LCommander::SetDefaultCommander(nullptr);
    }
    TPanel* NewPanel(int16_t width)
    {
        LView::SetDefaultView(panels);
        auto* panel = new TPanel(Pane(0, width, 300, 0, 0, {true, true, true, true}), Image(width, 300));
        panel->Hide();
        LView::SetDefaultView(root.get());
        return panel;
    }
    TPanel* Install(TPanel* panel, const char* title, int16_t tabWidth, int16_t minimum = 120,
                    int16_t maximum = 500)
    {
        return tabs->AddPanel(nullptr, nullptr, 0, panel, LStr255(title), 0, tabWidth, true,
                              minimum, maximum, 3011, 2);
    }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>(400, 300);
    TSceneTabs* tabs = nullptr;
    TMultiPanelViewAssociatedWithScene* panels = nullptr;
    FrameListener frames;
};

TEST_F(PanelsFixture, TabWidthsAndThePanelsOwnWidth)
{
    struct Case {
        int16_t width, minimum, maximum;
        uint16_t panelWidth, minWidth, maxWidth;
    };
    const Case cases[] = {{30, 120, 500, 100, 120, 500},
                          {31, 120, 500, 31, 120, 500},
                          {9999, 9999, 9999, 260, 260, 260}};
    int n = 0;
    for (const Case& c : cases) {
        TPanel* panel = Install(NewPanel(260), ("P" + std::to_string(++n)).c_str(), c.width, c.minimum, c.maximum);
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetTab(), nullptr);
        EXPECT_EQ(panel->GetTab()->GetPanelWidth(), c.panelWidth);
        EXPECT_EQ(panel->GetTab()->GetMinPanelWidth(), c.minWidth);
        EXPECT_EQ(panel->GetTab()->GetMaxPanelWidth(), c.maxWidth);
        int16_t w = 0, h = 0, areaWidth = 0, areaHeight = 0;
        panel->GetFrameSize(w, h);
        panels->GetFrameSize(areaWidth, areaHeight);
        EXPECT_EQ(w, areaWidth) << "the panel follows the area it was added to";
    }
    EXPECT_EQ(panels->GetPanelCount(), 3);
    EXPECT_EQ(tabs->CountTabs(), 3);
}

TEST_F(PanelsFixture, TheKeyboardFollowsWhatTheTabsShow)
{
    LCommander fallback;
    tabs->SetFallbackCommander(&fallback);
    TPanel* first = Install(NewPanel(200), "First", 200);
    TPanel* second = Install(NewPanel(200), "Second", 250);
    ASSERT_NE(second, nullptr);
    tabs->SetValue(1);
    EXPECT_EQ(tabs->GetTargetCommander(), first->GetCommander());
    EXPECT_TRUE(first->IsVisible());
    tabs->SetValue(2);
    EXPECT_EQ(panels->GetCurrentIndex(), 2);
    EXPECT_EQ(LCommander::GetTarget(), second->GetCommander());
    EXPECT_FALSE(first->IsVisible());
    tabs->ClosePanelArea();
    EXPECT_EQ(tabs->GetTargetCommander(), &fallback);
    EXPECT_EQ(LCommander::GetTarget(), &fallback);
    tabs->OpenPanelArea();
    EXPECT_EQ(LCommander::GetTarget(), second->GetCommander());

    frames.heard = 0;
    tabs->Hide();
    EXPECT_EQ(frames.heard, 1);
    EXPECT_EQ(LCommander::GetTarget(), &fallback);
    tabs->Show();
    EXPECT_EQ(frames.heard, 2);
    LCommander::SwitchTarget(nullptr);
}

TEST_F(PanelsFixture, TheScenesSidePanelFindsSelectsOpensAndClosesTabs)
{
    Install(NewPanel(200), "First", 200);
    Install(NewPanel(200), "Second", 200);
    TSceneSidePanel& side = tabs->GetSidePanel();
    EXPECT_EQ(side.FindTab("Second"), 2);
    EXPECT_EQ(side.FindTab("Third"), 0);
    EXPECT_EQ(side.FindTab(""), 0);
    EXPECT_EQ(side.FindTab(std::string(300, 'S')), 0);
    side.SelectTab(2);
    EXPECT_EQ(side.GetCurrentTab(), 2);
    EXPECT_EQ(panels->GetCurrentIndex(), 2) << "the multi-panel view shows the chosen tab's panel";
    side.SelectTab(7); // no such tab: nothing changes
    EXPECT_EQ(side.GetCurrentTab(), 2);
    side.Collapse(true);
    EXPECT_TRUE(side.IsCollapsed());
    EXPECT_EQ(side.GetShownEditField(), nullptr);
    side.Expand(true);
    EXPECT_FALSE(side.IsCollapsed());
    EXPECT_TRUE(side.IsShown());
    EXPECT_EQ(side.GetShownEditField(), nullptr) << "a panel without an 'Edit' field";
    LCommander::SwitchTarget(nullptr);
}

TEST_F(PanelsFixture, AMultiPanelRecordThatRunsPastItsEndFailsInTheStream)
{
    // Five panels announced, two given, and no index, message or flag after them.
    StreamWriter w;
    w.PaneRecord(FourCC("Mult"), 200, 300).ViewRecord(200, 300).Put16(5).Put16(1000).Put16(1001);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    EXPECT_THROW({ TMultiPanelViewAssociatedWithScene view(&stream); }, LException);
}

TEST_F(PanelsFixture, APanelThatCannotBeMadeGetsNoTab)
{
    EXPECT_EQ(tabs->AddPanel(nullptr, nullptr, 32000, nullptr, LStr255("None"), 0, 100, true, 1, 2, 0, 0), nullptr);
    EXPECT_EQ(tabs->CountTabs(), 0);
}

TEST_F(PanelsFixture, SlidesFollowTheTabStripsMessages)
{
    Install(NewPanel(200), "A", 200);
    Install(NewPanel(200), "B", 200);
    tabs->SetValue(1);
    // A plain message of the number starts nothing; a slide to the current panel neither.
    TMessage plain(msg_TabSlideBegins, 2);
    panels->ListenToMessage(plain);
    EXPECT_FALSE(panels->IsSliding());
    TTabSlideMessage same(msg_TabSlideBegins, 1, 10);
    panels->ListenToMessage(same);
    EXPECT_FALSE(panels->IsSliding());
    TTabSlideMessage start(msg_TabSlideBegins, 2, 0);
    panels->ListenToMessage(start);
    EXPECT_TRUE(panels->IsSliding());
    panels->SwitchToPanel(1, false); // refused while sliding
    EXPECT_EQ(panels->GetCurrentIndex(), 1);
    TMessage step(msg_TabSlideStep);
    panels->ListenToMessage(step);
    TMessage end(msg_TabSlideEnds);
    panels->ListenToMessage(end);
    EXPECT_FALSE(panels->IsSliding());
    EXPECT_EQ(panels->GetCurrentIndex(), 2);
}


TEST_F(PanelsFixture, AClickOnATabShowsItsPanelOnTheWindow)
{
    const COLORREF inks[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
    std::vector<TPanel*> installed;
    for (int i = 0; i < 3; ++i) {
        TPanel* panel = NewPanel(200);
        LView::SetDefaultView(panel);
        new InkPane(Pane(0, 200, 300, 0, 0, {true, true, true, true}), inks[i]);
        LView::SetDefaultView(root.get());
        installed.push_back(Install(panel, ("Panel " + std::to_string(i + 1)).c_str(), 200));
        ASSERT_NE(installed.back(), nullptr);
    }
    tabs->SetValue(1);
    tabs->OpenPanelArea();
    // The click on the third tab: pressed, then released inside.
    TVerticalTabButton* third = tabs->GetTabAt(3);
    third->ShowHotSpotFeedback(1, true, false);
    EXPECT_TRUE(third->IsPressed());
    third->FinishTracking(1, true);
    EXPECT_EQ(tabs->GetValue(), 3);
    EXPECT_TRUE(installed[2]->IsVisible());
    EXPECT_FALSE(installed[0]->IsVisible());
    root->Fill(RGB(255, 255, 255));
    root->DrawAll();
    EXPECT_EQ(root->At(50, 150), inks[2]) << "the shown panel";
    TRect16 bar{};
    tabs->GetSizingBarRect(bar);
    // The bar's first column in its active blue (0x0C0C, 0x5454, 0xB1B1 to 8 bits), and the
    // grip of a resizable tab in the middle of its height.
    const COLORREF blue = root->At(bar.left, 100);
    EXPECT_EQ(GetRValue(blue), 12);
    EXPECT_EQ(GetGValue(blue), 84);
    EXPECT_NEAR(GetBValue(blue), 177, 1);
    const COLORREF grip = root->At(bar.left + 2, 150);
    EXPECT_NEAR(GetRValue(grip), 128, 1);
    EXPECT_EQ(GetRValue(grip), GetBValue(grip));
    LCommander::SwitchTarget(nullptr);
}

} // namespace

namespace {

class CountingPanelView : public TPanelView {
public:
    explicit CountingPanelView(LStream* stream) : TPanelView(stream) {}
    void SyncSubPaneWindows(LView* view) override
    {
        ++walks;
        TPanelView::SyncSubPaneWindows(view);
    }
    int walks = 0;
};

TEST(PanelView, WalksEveryNestedViewOutsideASkyWindow)
{
    UseProgramResources();
    TestRootView root(300, 300);
    StreamWriter w;
    w.PaneRecord(7, 200, 300).ViewRecord(200, 300);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* panel = new CountingPanelView(&stream);
    auto* inner = new LView(Pane(8, 100, 100, 0, 0), Image(100, 100));
    auto* innermost = new LView(Pane(9, 50, 50, 0, 0), Image(50, 50));
    new InkPane(Pane(10, 10, 10, 0, 0));
    (void)inner;
    (void)innermost;
    LView::SetDefaultView(&root);
    panel->DrawSelf();
    EXPECT_EQ(panel->walks, 3) << "the panel view and its two nested views";
}

} // namespace
