// The vertical tabs: tab layout and pane ids, the value and its range, clicks through the tabs'
// messages, the tab state, the panel area's widths and the frame message, and the sizing bar.
#include "ui/tabs/TVerticalTabButton.h"
#include "ui/tabs/TVerticalTabsView.h"
#include "ui/tabs/TabServices.h"

#include "foundation/streams/LDataStream.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LMultiPanelView.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/resources/TextTraits.h"
#include "platform/powerplant/LListener.h"
#include "platform/powerplant/TMessage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace panetest;

namespace {

bool sUniform = false;
bool Uniform() { return sUniform; }

class Recorder : public LListener {
public:
    void ListenToMessage(TMessage& message) override { messages.push_back(message.GetMessage()); }
    int Count(MessageT code) const
    {
        int n = 0;
        for (MessageT m : messages)
            n += m == code;
        return n;
    }
    std::vector<MessageT> messages;
};

struct TabsFixture : ::testing::Test {
    void SetUp() override
    {
        UseProgramResources();
        sUniform = false;
        SetUniformPanelWidthQuery(&Uniform);
        StreamWriter w;
        w.PaneRecord(FourCC("TabP"), 225, 300).ViewRecord(225, 300);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        tabs = new TVerticalTabsView(&stream);
        StreamWriter m;
        m.PaneRecord(FourCC("Mult"), 200, 300).ViewRecord(200, 300).Put16(0).Put16(0).Put32(FourCC("TabP")).Put8(0);
        LDataStream multiStream(m.bytes().data(), int32_t(m.bytes().size()));
        panels = new LMultiPanelView(&multiStream);
        panels->SetFrameBinding(SBooleanRect{true, true, true, true}); // it follows the area
        LView::SetDefaultView(root.get());
        tabs->CompleteCreation();
        tabs->AddListener(&recorder);
    }
    void TearDown() override
    {
        SetUniformPanelWidthQuery(nullptr);
        LPane::ResetClickState();
    }
    TVerticalTabButton* Add(const char* title, uint16_t panelWidth = 250, int16_t icon = 0)
    {
        return tabs->AddTab(LStr255(title), icon, false, panelWidth, true, 120, 500, 3011, 1);
    }
    int16_t Width() const
    {
        int16_t w = 0, h = 0;
        tabs->GetFrameSize(w, h);
        return w;
    }
    std::unique_ptr<TestRootView> root = std::make_unique<TestRootView>(400, 300);
    TVerticalTabsView* tabs = nullptr;
    LMultiPanelView* panels = nullptr;
    Recorder recorder;
};

TEST_F(TabsFixture, TabsStackDownTheStripAsLongAsTheirTitles)
{
    struct Row {
        const char* title;
        int16_t icon;
        int16_t extra;
    };
    const Row rows[] = {{"Find", 0, 0}, {"Information", 0x7FFF, 0}, {"Options", 7, 20}};
    int16_t top = 0;
    for (const Row& row : rows) {
        const int16_t text = int16_t(tabs->CalcTabLength(LStr255(row.title), false) - 20);
        TVerticalTabButton* tab = Add(row.title, 250, row.icon);
        ASSERT_NE(tab, nullptr);
        TRect16 frame{};
        tab->GetFrameInLocal(frame);
        EXPECT_EQ(frame.right - frame.left, 19);
        EXPECT_EQ(frame.bottom - frame.top, text + 20 + row.extra) << row.title;
        EXPECT_EQ(frame.top, top);
        top = frame.bottom;
    }
    EXPECT_EQ(tabs->GetTabsBottom(), top);
    LStr255 title;
    EXPECT_TRUE(tabs->GetTabTitle(title, 2));
    EXPECT_FALSE(tabs->GetTabTitle(title, 4));
    EXPECT_EQ(tabs->FindTabByName(LStr255("information")), nullptr) << "case counts";
    EXPECT_EQ(tabs->FindTabByName(LStr255("Information")), tabs->GetTabAt(2));
}

// The tabs of a strip too short for them all (a window at the smallest screen) share the cut
// of their margins, never below the least; the room given back restores their natural lengths.
TEST_F(TabsFixture, AShortStripGivesItsTabsLessMarginAndAGrownOneGivesItBack)
{
    const char* titles[] = {"Favourites", "Information", "Data Files", "Telescope"};
    std::vector<TVerticalTabButton*> added;
    int32_t natural = 0;
    for (const char* title : titles) {
        added.push_back(Add(title));
        ASSERT_NE(added.back(), nullptr);
        natural += added.back()->GetNaturalLength();
    }
    ASSERT_GT(natural, 300) << "the titles must not fit the 300-pixel strip at their natural lengths";
    ASSERT_LE(natural - 12 * 4, 300) << "but with the least margin";
    auto layout = [&](int16_t& outBottom) {
        std::vector<int16_t> cuts;
        int16_t top = 0;
        for (TVerticalTabButton* tab : added) {
            TRect16 frame{};
            tab->GetFrameInLocal(frame);
            EXPECT_EQ(frame.top, top) << "the tabs stand one under the other";
            cuts.push_back(int16_t(tab->GetNaturalLength() - (frame.bottom - frame.top)));
            top = frame.bottom;
        }
        outBottom = top;
        return cuts;
    };
    struct Case {
        int16_t grow;
        bool fits;
        int16_t cut; // -1: any one cut of 1 to 11 for all
    };
    // 300 high; then room for all at their lengths; then far too short (the least margin holds).
    const Case cases[] = {{0, true, -1}, {300, true, 0}, {-450, false, 12}};
    for (const Case& c : cases) {
        tabs->ResizeBy(0, c.grow, false);
        int16_t w = 0, h = 0;
        tabs->GetTabStrip()->GetFrameSize(w, h);
        int16_t bottom = 0;
        const std::vector<int16_t> cuts = layout(bottom);
        EXPECT_EQ(bottom <= h, c.fits) << "strip " << h << ", tabs to " << bottom;
        for (int16_t cut : cuts) {
            EXPECT_EQ(cut, cuts.front()) << "every tab gives up the same";
            if (c.cut >= 0)
                EXPECT_EQ(cut, c.cut) << "strip " << h;
            else
                EXPECT_TRUE(cut > 0 && cut < 12) << cut;
        }
    }
}

TEST_F(TabsFixture, PaneIdsCountUpAndTheHundredthTabIsRefused)
{
    int32_t id = 0;
    EXPECT_EQ(tabs->MakeTabPaneID(id), 1);
    EXPECT_EQ(uint32_t(id), FourCC("tb1 "));
    for (int i = 0; i < 7; ++i)
        tabs->MakeTabPaneID(id);
    EXPECT_EQ(tabs->GetTabCounter(), 8);
    tabs->MakeTabPaneID(id);
    EXPECT_EQ(tabs->MakeTabPaneID(id), 10);
    EXPECT_EQ(uint32_t(id), FourCC("tb10"));
    tabs->ResetTabCounter();
    for (int i = 0; i < 99; ++i)
        ASSERT_NE(Add("T"), nullptr) << i;
    EXPECT_EQ(Add("T"), nullptr);
    EXPECT_EQ(tabs->CountTabs(), 99);
}

TEST_F(TabsFixture, TheValueStaysInItsRange)
{
    struct Case {
        int32_t minimum, maximum, value, expected;
    };
    Add("A");
    Add("B");
    Add("C");
    for (const Case& c : {Case{1, 3, 0, 1}, Case{1, 3, 5, 3}, Case{1, 3, 2, 2}, Case{1, 0, 0, 1},
                          Case{1, 0, 1, 0}, Case{1, 0, 5, 0}}) {
        tabs->SetMinValue(c.minimum);
        tabs->SetMaxValue(c.maximum);
        tabs->SetValue(c.value);
        EXPECT_EQ(tabs->GetValue(), c.expected) << c.minimum << ".." << c.maximum << " " << c.value;
    }
}

TEST_F(TabsFixture, TheFirstTabBecomesCurrentWithTheWindowsRange)
{
    tabs->SetMinValue(1);
    tabs->SetMaxValue(1);
    EXPECT_EQ(tabs->GetValue(), 0);
    Add("A");
    EXPECT_EQ(tabs->GetValue(), 1);
    EXPECT_EQ(recorder.Count(MessageT(FourCC("TabP"))), 1);
    EXPECT_EQ(tabs->GetCurrentTab(), tabs->GetTabAt(1));
    EXPECT_TRUE(tabs->GetTabAt(1)->IsSelected());
}

TEST_F(TabsFixture, ClicksSelectTabsAndToggleThePanelArea)
{
    Add("A");
    Add("B", 300);
    tabs->SetValue(1);
    tabs->ClosePanelArea();
    ASSERT_TRUE(tabs->IsPanelAreaClosed());
    recorder.messages.clear();
    // A click on B: the end of the click, then its value message.
    TVerticalTabButton* b = tabs->GetTabAt(2);
    b->FinishTracking(1, true); // released inside without the pressed look: only 23232
    EXPECT_EQ(tabs->GetValue(), 1);
    b->SetPressed(true);
    b->FinishTracking(1, true);
    EXPECT_EQ(tabs->GetCurrentTab(), b);
    EXPECT_FALSE(tabs->GetTabAt(1)->IsSelected());
    EXPECT_EQ(tabs->GetValue(), 2);
    EXPECT_EQ(recorder.Count(MessageT(FourCC("TabP"))), 1);
    EXPECT_FALSE(tabs->IsPanelAreaClosed()) << "a click opens a closed panel area";
    // A click on the current tab toggles the area and keeps the value.
    b->FinishTracking(1, true);
    EXPECT_TRUE(tabs->IsPanelAreaClosed());
    b->FinishTracking(1, true);
    EXPECT_FALSE(tabs->IsPanelAreaClosed());
    EXPECT_EQ(tabs->GetValue(), 2);
}

TEST_F(TabsFixture, OpenAndClosedWidthsAndTheFrameMessage)
{
    EXPECT_EQ(tabs->ClosedWidth(), 0) << "without a current tab the strip closes to nothing";
    EXPECT_EQ(tabs->OpenWidth(), 200) << "the saved width: the multi-panel view's";
    Add("A", 250);
    tabs->SetValue(1);
    recorder.messages.clear();
    tabs->OpenPanelArea();
    EXPECT_EQ(Width(), 275);
    tabs->ClosePanelArea();
    EXPECT_EQ(Width(), 25);
    EXPECT_EQ(recorder.Count(msg_TabsFrameChanged), 2);
    tabs->ResizeToWidth(25);
    EXPECT_EQ(recorder.Count(msg_TabsFrameChanged), 2) << "the same width broadcasts nothing";
    tabs->ResizeForPanelWidth(100);
    EXPECT_EQ(Width(), 125);
    EXPECT_EQ(recorder.Count(msg_TabsFrameChanged), 3);
}

TEST_F(TabsFixture, TheUniformWidthKeepsTheAreaAndRaisesEveryMinimum)
{
    Add("A", 250);
    Add("B", 300);
    tabs->SetValue(1);
    tabs->OpenPanelArea();
    tabs->SetValue(2);
    EXPECT_EQ(Width(), 325) << "without the preference the area takes the tab's width";
    sUniform = true;
    tabs->SetValue(1);
    EXPECT_EQ(Width(), 325);
    EXPECT_EQ(tabs->GetTabAt(1)->GetMinPanelWidth(), 280);
}

TEST_F(TabsFixture, TheSavedStateComesBack)
{
    for (const char* t : {"A", "B", "C", "D", "E"})
        Add(t);
    tabs->SetValue(2);
    tabs->ClosePanelArea();
    tabs->SaveTabState();
    tabs->SetValue(5);
    tabs->OpenPanelArea();
    tabs->RestoreTabState();
    EXPECT_TRUE(tabs->IsPanelAreaClosed());
    EXPECT_EQ(tabs->GetValue(), 5) << "only the area comes back";

    tabs->OpenPanelArea();
    tabs->SetValue(2);
    tabs->SaveTabState();
    tabs->SetValue(5);
    tabs->RestoreTabState();
    EXPECT_EQ(tabs->GetCurrentTab(), tabs->GetTabAt(2));
    EXPECT_EQ(tabs->GetValue(), 2);

    tabs->SaveTabState();
    tabs->SetValue(4);
    TMessage click(msg_TabClickEnded);
    tabs->ListenToMessage(click);
    tabs->RestoreTabState();
    EXPECT_EQ(tabs->GetValue(), 4) << "a click forgets the saved state";
}

TEST(TabsPanelArea, ThePanelsEndWhereTheSizingBarBeginsHoweverWideTheyWereLaidOut)
{
    UseProgramResources();
    TestRootView root(400, 300);
    // As the sky windows lay them out: the area and its panels both without a width.
    StreamWriter w;
    w.PaneRecord(FourCC("TabP"), 0, 300).ViewRecord(0, 300);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    auto* tabs = new TVerticalTabsView(&stream);
    StreamWriter m;
    m.PaneRecord(FourCC("Mult"), 0, 300).ViewRecord(0, 300).Put16(0).Put16(0).Put32(FourCC("TabP")).Put8(0);
    LDataStream multiStream(m.bytes().data(), int32_t(m.bytes().size()));
    auto* panels = new LMultiPanelView(&multiStream);
    panels->SetFrameBinding(SBooleanRect{true, true, true, true});
    LView::SetDefaultView(&root);
    tabs->CompleteCreation();
    tabs->AddTab(LStr255("A"), 0, false, 250, true, 120, 500, 3011, 1);
    tabs->SetValue(1);
    const auto panelsWidth = [&] {
        int16_t width = 0, height = 0;
        panels->GetFrameSize(width, height);
        return width;
    };
    tabs->OpenPanelArea();
    EXPECT_EQ(panelsWidth(), 250); // nothing of them under the bar or the tabs
    tabs->ClosePanelArea();
    EXPECT_EQ(panelsWidth(), 0);
    EXPECT_TRUE(tabs->IsPanelAreaClosed());
}

TEST_F(TabsFixture, TheSizingBarLiesLeftOfTheStrip)
{
    TRect16 bar{};
    tabs->GetSizingBarRect(bar);
    EXPECT_EQ(bar.left, 200);
    EXPECT_EQ(bar.right, 206);
    EXPECT_EQ(bar.bottom - bar.top, 300);
}

TEST(TabTitles, LightenedColoursAndTheVerdanaFallback)
{
    EXPECT_EQ(LightenHalfwayToWhite(RGBColor{0, 0, 0}), (RGBColor{0x7FFF, 0x7FFF, 0x7FFF}));
    EXPECT_EQ(LightenHalfwayToWhite(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    UseProgramResources();
    TextTraitsRecord verdana;
    ReadTextTraits(165, verdana);
    EXPECT_EQ(std::string(verdana.fontName.Chars(), verdana.fontName.Length()), "Verdana");
    const bool installed = FontFamilyExists(LStr255("Verdana").ConstTextPtr());
    StreamWriter w;
    w.PaneRecord(FourCC("TabP"), 25, 100).ViewRecord(25, 100);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    TestRootView root;
    TVerticalTabsView view(&stream);
    EXPECT_EQ(view.GetTitleTextTraits(), installed ? 165 : 166);
    view.SetTitleTextTraits(144); // another font: kept
    EXPECT_EQ(view.GetTitleTextTraits(), 144);
}

} // namespace
