// The editions' sky windows as the program builds them: the side panels of each edition's tab
// strip, the calendar tab waiting for the calendars, the widths a closing window leaves for the
// next one, command 4491 and the window set-ups.

#include "app/ClassRegistration.h"
#include "app/TProgramDocuments.h"
#include "app/TXApplication.h"
#include "app/documents/TNocturoDoc.h"
#include "app/editions/EditionWindows.h"
#include "app/editions/TArdentProduct.h"
#include "app/editions/TBeaconProduct.h"
#include "app/editions/TFalconPlusProduct.h"
#include "app/editions/TFalconProduct.h"
#include "app/editions/TLanthornProduct.h"
#include "app/editions/TLumenProduct.h"
#include "app/editions/TMoraineProduct.h"
#include "app/editions/TOutsetLiteProduct.h"
#include "app/editions/TOutsetProduct.h"
#include "app/editions/TPavilionProduct.h"
#include "app/tests/application/ApplicationFakes.h"
#include "foundation/files/FileTypes.h"
#include "foundation/strings/LString.h"
#include "framework/resources/ClassRegistry.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"
#include "skyview/window/TSkyWindow.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"
#include "framework/panes/LControl.h"
#include "ui/divider/TDividerControl.h"
#include "ui/panels/MultiPanelViews.h"
#include "ui/panels/TSceneTabs.h"
#include "ui/tabs/TVerticalTabButton.h"
#include "ui/tabs/TabServices.h"
#include "ui/toolbars/TToolbarView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

constexpr int16_t kDomeControlWindow = 2988;

// The dome editions over the test's control window.
class TTestOutset : public TOutsetProduct {
public:
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = kDomeControlWindow;
        return false;
    }
};
class TTestOutsetLite : public TOutsetLiteProduct {
public:
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = kDomeControlWindow;
        return false;
    }
};

class EditionWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool registered = [] {
            RegisterClasses();
            return true;
        }();
        (void)registered;
        window_test::EnsureSkyViewClasses();
        // The tab strip keeps each panel's own limits (not the one width of all panels).
        SetUniformPanelWidthQuery([] { return false; });
        Use(std::make_unique<TFalconPlusProduct>(false));
        LoadFileTypeExtensions();
        mApplication = std::make_unique<TXApplication>();
        mApplication->SetStartingUp(false);
        mApplication->SetSpareMemorySource([] { return int64_t(100'000'000); });
        InstallProgramDocuments(*mApplication);
    }
    void TearDown() override
    {
        RemoveProgramDocuments(*mApplication);
        GetSkyWindowServices() = SkyWindowServices();
        windowtest::Drain();
        mApplication.reset();
        mProduct.reset();
        SetUniformPanelWidthQuery(nullptr);
    }

    // The edition the next windows are built for.
    void Use(std::unique_ptr<TProduct> product)
    {
        std::unique_ptr<TProduct> previous = std::move(mProduct);
        mProduct = std::move(product);
    }
    TPreferences& Prefs() { return mApplication->GetPreferences(); }

    TNocturoDoc* NewDocument()
    {
        auto* document = static_cast<TNocturoDoc*>(mApplication->MakeNewDocument());
        windowtest::Drain();
        return document;
    }
    static TSkyWindow& Window(TNocturoDoc* document) { return *document->GetSkyWindow(); }
    static TSceneTabs* Tabs(TNocturoDoc* document)
    {
        return dynamic_cast<TSceneTabs*>(Window(document).FindPaneByID(int32_t(FourCC("TabP"))));
    }
    static std::vector<std::string> Titles(TSceneTabs& tabs)
    {
        std::vector<std::string> titles;
        for (int32_t position = 1; position <= tabs.CountTabs(); ++position) {
            LStr255 title;
            tabs.GetTabTitle(title, position);
            titles.push_back(title.ToStdString());
        }
        return titles;
    }
    static TVerticalTabButton* Tab(TSceneTabs& tabs, const char* title) { return tabs.FindTabByName(LStr255(title)); }

    StSceneWorld mWorld;
    std::unique_ptr<TProduct> mProduct;
    std::unique_ptr<TXApplication> mApplication;
};

const std::vector<std::string> kFalconTitles = {"Find", "Options", "Favourites", "Events", "Info", "Waypost",
                                                "Calendar", "Data Files", "Planner", "Log", "Telescope"};

TEST_F(EditionWindowsTest, TheFalconPlusWindowCarriesElevenTabsInItsEditionsOrder)
{
    TNocturoDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    TSceneTabs* tabs = Tabs(document);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(Titles(*tabs), kFalconTitles) << "no solar-weather file in the test data folder";
    TVerticalTabButton* telescope = Tab(*tabs, "Telescope");
    ASSERT_NE(telescope, nullptr);
    EXPECT_EQ(telescope->GetMinPanelWidth(), 276);
    EXPECT_EQ(telescope->GetMaxPanelWidth(), 500);
    TVerticalTabButton* calendar = Tab(*tabs, "Calendar");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->GetPanelWidth(), 350) << "its default lies below its minimum; both reach the strip";
    EXPECT_EQ(calendar->GetMinPanelWidth(), 400);
    EXPECT_TRUE(calendar->IsEnabled()) << "no calendar manager: ready";
    EXPECT_EQ(Tab(*tabs, "Data Files")->GetPanelWidth(), 360);
    EXPECT_EQ(Window(document).GetScene()->GetOwnSidePanel(), &tabs->GetSidePanel());
    EXPECT_EQ(mProduct->GetCalendarPanel(), Window(document).FindPaneByID(int32_t(FourCC("Clnd"))));
}

TEST_F(EditionWindowsTest, TheCalendarTabsWaitForTheCalendarsInEveryWindow)
{
    bool ready = false;
    GetEditionWindowServices().calendarReady = [&ready] { return ready; };
    TNocturoDoc* first = NewDocument();
    TNocturoDoc* second = NewDocument();
    ASSERT_NE(second, nullptr);
    TVerticalTabButton* firstTab = Tab(*Tabs(first), "Calendar");
    TVerticalTabButton* secondTab = Tab(*Tabs(second), "Calendar");
    EXPECT_FALSE(firstTab->IsEnabled());
    EXPECT_FALSE(secondTab->IsEnabled());
    EXPECT_EQ(mProduct->GetCalendarPanel(), Window(second).FindPaneByID(int32_t(FourCC("Clnd"))));
    ready = true;
    mProduct->EnableCalendarPanel();
    EXPECT_TRUE(secondTab->IsEnabled());
    EXPECT_TRUE(firstTab->IsEnabled()) << "the older window's tab too";

    // A document going away forgets the panel whichever window it was in.
    delete first;
    EXPECT_EQ(mProduct->GetCalendarPanel(), nullptr);
}

TEST_F(EditionWindowsTest, AWidenedFindPanelOpensAtItsWidthInTheNextWindow)
{
    TNocturoDoc* document = NewDocument();
    Tab(*Tabs(document), "Find")->SetPanelWidth(420);
    Tab(*Tabs(document), "Info")->SetPanelWidth(333);
    delete document;
    EXPECT_EQ(Prefs().mPanelWidth52, 420);
    EXPECT_EQ(Prefs().mPanelWidth89, 333);
    EXPECT_EQ(Prefs().mPanelWidth53, 300) << "an unchanged panel keeps its width";
    TNocturoDoc* next = NewDocument();
    EXPECT_EQ(Tab(*Tabs(next), "Find")->GetPanelWidth(), 420);
    EXPECT_EQ(Tab(*Tabs(next), "Info")->GetPanelWidth(), 333);

    // A width set out of range in the record never reaches the strip.
    Prefs().mPanelWidth52 = -5;
    TNocturoDoc* third = NewDocument();
    EXPECT_EQ(Tab(*Tabs(third), "Find")->GetPanelWidth(), 300);
}

TEST_F(EditionWindowsTest, EachEditionsStrip)
{
    struct Case {
        const char* edition;
        std::function<TProduct*()> make;
        std::vector<std::string> titles;
        bool sceneKnowsTabs;
    };
    const std::vector<Case> cases = {
        {"Lumen", [] { return new TLumenProduct(false); },
         {"Find", "Options", "Favourites", "Events", "Info", "Waypost", "Calendar", "Data Files", "Log"}, true},
        {"Falcon", [] { return new TFalconProduct(false); }, kFalconTitles, true},
        {"Ardent", [] { return new TArdentProduct(false); }, {"Find", "Waypost", "Events", "Info", "Data Files"}, true},
        {"Moraine", [] { return new TMoraineProduct(false); }, {}, false},
    };
    for (const Case& c : cases) {
        Use(std::unique_ptr<TProduct>(c.make()));
        TNocturoDoc* document = NewDocument();
        ASSERT_NE(document, nullptr) << c.edition;
        TSceneTabs* tabs = Tabs(document);
        if (tabs != nullptr)
            EXPECT_EQ(Titles(*tabs), c.titles) << c.edition;
        else
            EXPECT_TRUE(c.titles.empty()) << c.edition;
        EXPECT_EQ(Window(document).GetScene()->GetOwnSidePanel() != nullptr, c.sceneKnowsTabs) << c.edition;
        if (std::string(c.edition) == "Ardent") {
            EXPECT_EQ(Tab(*tabs, "Find")->GetMinPanelWidth(), 250);
            EXPECT_EQ(Tab(*tabs, "Find")->GetMaxPanelWidth(), 450);
            EXPECT_EQ(Tab(*tabs, "Waypost")->GetMinPanelWidth(), 350);
        }
        if (std::string(c.edition) == "Falcon") {
            EXPECT_EQ(Tab(*tabs, "Telescope")->GetMinPanelWidth(), 280);
        }
        delete document;
    }
}

TEST_F(EditionWindowsTest, ShowAllControlsHidesTheStripAndTheToolBarAndBringsThemBack)
{
    TNocturoDoc* document = NewDocument();
    TSkyWindow& window = Window(document);
    TSceneTabs* tabs = Tabs(document);
    auto* toolBar = dynamic_cast<TToolbarView*>(window.FindPaneByID(int32_t(FourCC("TolB"))));
    ASSERT_NE(toolBar, nullptr);
    auto status = [&window](std::string& outText) {
        bool enabled = false, usesMark = false;
        uint16_t mark = 0;
        unsigned char name[256] = {};
        window.GetCommandStatus(cmd_ToggleSidePanels, enabled, usesMark, mark, name);
        outText.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        return usesMark && mark != 0;
    };
    std::string text;
    EXPECT_TRUE(status(text));
    EXPECT_EQ(text, LStr255(10175, 19).ToStdString());

    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_FALSE(tabs->IsVisible());
    EXPECT_FALSE(toolBar->IsVisible());
    EXPECT_FALSE(status(text));
    EXPECT_EQ(text, LStr255(10175, 20).ToStdString());
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_TRUE(tabs->IsVisible());
    EXPECT_TRUE(toolBar->IsVisible());

    // A tool bar the user hid stays hidden as all controls hide, and shows as they come back.
    toolBar->ToggleShown();
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_FALSE(toolBar->IsVisible());
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_TRUE(toolBar->IsVisible());
}

// The scene tool bar going by itself leaves no pane standing over the sky: the time tool bar, the
// tabs and the main area (the graph area and the sky) move up, and come back where they were; so
// do they after Show All Controls and back.
TEST_F(EditionWindowsTest, WhatStandsUnderTheToolBarMovesWithIt)
{
    TNocturoDoc* document = NewDocument();
    TSkyWindow& window = Window(document);
    struct Place {
        int32_t top;
        int16_t height;
        bool operator==(const Place&) const = default;
    };
    auto place = [&window](const char (&id)[5]) {
        LPane* pane = window.FindPaneByID(int32_t(FourCC(id)));
        EXPECT_NE(pane, nullptr) << id;
        Place p{0, 0};
        int32_t left = 0;
        int16_t width = 0;
        if (pane != nullptr) {
            pane->GetFrameLocation(left, p.top);
            pane->GetFrameSize(width, p.height);
        }
        return p;
    };
    auto mainArea = [&window] {
        int32_t left = 0, top = 0;
        window.FindPaneByID(100)->GetFrameLocation(left, top);
        return top;
    };
    const Place timeBar = place("Topp");
    const Place tabs = place("TabP");
    const Place sky = place("ScSc");
    const Place divider = place("Divi");
    const int32_t main = mainArea();
    window.DoCommand(cmd_HideToolBar, nullptr);
    EXPECT_EQ(place("Topp"), (Place{timeBar.top - 30, timeBar.height}));
    EXPECT_EQ(place("TabP"), (Place{tabs.top - 30, int16_t(tabs.height + 30)}));
    EXPECT_EQ(place("ScSc"), (Place{sky.top - 30, int16_t(sky.height + 30)}));
    EXPECT_EQ(place("Divi").top, divider.top - 30) << "the graph divider goes with the sky";
    EXPECT_EQ(mainArea(), main - 30);
    window.DoCommand(cmd_ShowToolBar, nullptr);
    EXPECT_EQ(place("Topp"), timeBar);
    EXPECT_EQ(place("TabP"), tabs);
    EXPECT_EQ(place("ScSc"), sky);

    // All controls hidden with the tool bar already gone, and back: every pane where it was.
    window.DoCommand(cmd_HideToolBar, nullptr);
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_EQ(place("ScSc").top, sky.top - 60) << "the sky takes the room of both tool bars";
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_EQ(place("Topp"), timeBar);
    EXPECT_EQ(place("TabP"), tabs);
    EXPECT_EQ(place("ScSc"), sky);
    EXPECT_EQ(mainArea(), main);
}

TEST_F(EditionWindowsTest, TheWindowStartsZoomedOrInItsRememberedFrame)
{
    TNocturoDoc* zoomed = NewDocument();
    TRect16 standard{};
    EXPECT_TRUE(Window(zoomed).IsAtStandardBounds(standard));
    delete zoomed;

    Prefs().mPlacementOn = true;
    Prefs().mPlacement.mTop = 80;
    Prefs().mPlacement.mLeft = 60;
    Prefs().mPlacement.mBottom = 560;
    Prefs().mPlacement.mRight = 860;
    TNocturoDoc* placed = NewDocument();
    int16_t top = 0, left = 0, bottom = 0, right = 0;
    placed->GetWindow()->GetContentRect(top, left, bottom, right);
    EXPECT_EQ(top, 80);
    EXPECT_EQ(left, 60);
    EXPECT_EQ(bottom, 560);
    EXPECT_EQ(right, 860);
}

TEST_F(EditionWindowsTest, DomeDisplaysGoFullScreenOnTheirDisplayWithThePointerOutOfSight)
{
    std::vector<std::pair<int32_t, int32_t>> moves;
    int32_t displays = 1;
    GetSkyWindowServices().countMonitors = [&displays] { return displays; };
    GetEditionWindowServices().moveCursor = [&moves](int32_t x, int32_t y) { moves.emplace_back(x, y); };
    for (int32_t count : {1, 2}) {
        displays = count;
        Use(std::make_unique<TBeaconProduct>());
        TNocturoDoc* document = NewDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(Window(document).GetWindowMode(), count == 1 ? cmd_FullScreen : cmd_OtherScreen) << count;
        EXPECT_EQ(Window(document).GetScene()->GetOwnSidePanel(), nullptr);
        delete document;
    }
    EXPECT_EQ(moves, (std::vector<std::pair<int32_t, int32_t>>{{9999, 9999}, {9999, 9999}}));

    std::vector<EStarballAgent> agents;
    GetEditionWindowServices().addStarballAgent = [&agents](TSituation&, EStarballAgent agent, double rate) {
        agents.push_back(agent);
        EXPECT_EQ(rate, 0.0);
    };
    displays = 1;
    Use(std::make_unique<TLanthornProduct>());
    TNocturoDoc* lanthorn = NewDocument();
    ASSERT_NE(lanthorn, nullptr);
    EXPECT_EQ(Window(lanthorn).GetWindowMode(), cmd_FullScreen);
    EXPECT_EQ(agents, (std::vector<EStarballAgent>{EStarballAgent::dailyMotion, EStarballAgent::annualMotion,
                                                   EStarballAgent::precession, EStarballAgent::latitude,
                                                   EStarballAgent::heading}));
    delete lanthorn;

    Use(std::make_unique<TPavilionProduct>());
    TNocturoDoc* pavilion = NewDocument();
    ASSERT_NE(pavilion, nullptr);
    EXPECT_EQ(Window(pavilion).GetWindowMode(), cmd_FullScreen);
    EXPECT_EQ(LCommander::GetTarget(), Window(pavilion).GetScene());
}

template <class Class> Class* PaneOf(LWindow& window, const char (&id)[5])
{
    return dynamic_cast<Class*>(window.FindPaneByID(int32_t(FourCC(id))));
}

TEST_F(EditionWindowsTest, TheDomeControlWindowTiesItsStacksDividersAndAgents)
{
    Prefs().mPrefB83 = 2;  // panel choice 1
    Prefs().mPrefB84 = 9;  // out of the pop-up's range
    Prefs().mPrefB79 = 120;
    Prefs().mPrefB80 = 130;
    Prefs().mPrefB81 = 100;
    Prefs().mPrefB82 = 150;
    Prefs().mStarballValue125 = 1.0;
    Prefs().mStarballValue126 = 2.0;
    Prefs().mStarballValue127 = 3.0;
    Prefs().mStarballValue128 = 4.0;
    Prefs().mStarballValue129 = 5.0;
    std::vector<std::pair<EStarballAgent, double>> agents;
    GetEditionWindowServices().addStarballAgent = [&agents](TSituation&, EStarballAgent agent, double rate) {
        agents.emplace_back(agent, rate);
    };
    Use(std::make_unique<TTestOutset>());
    TNocturoDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    TSkyWindow& window = Window(document);
    TScene* scene = window.GetScene();
    auto* first = PaneOf<TMultiPanelViewAssociatedWithScene>(window, "Mul1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetScene(), scene);
    EXPECT_EQ(PaneOf<LControl>(window, "Pop1")->GetValue(), 2);
    EXPECT_EQ(first->GetCurrentIndex(), 2) << "the pop-up's choice switched the stack";
    EXPECT_EQ(PaneOf<LControl>(window, "Pop2")->GetValue(), 4) << "clamped by the pop-up";
    int16_t stackWidth = 0, stackHeight = 0;
    first->GetFrameSize(stackWidth, stackHeight);
    for (LPane* panel : first->GetSubPanes()) {
        int16_t w = 0, h = 0;
        panel->GetFrameSize(w, h);
        EXPECT_EQ(w, stackWidth) << "every panel sized to its stack";
        EXPECT_EQ(h, stackHeight);
    }
    EXPECT_EQ(first->GetSubPanes().size(), 2u) << "every panel made";
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dOne")->GetPosition(), 120);
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dTwo")->GetPosition(), 130);
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dThr")->GetPosition(), 100);
    EXPECT_EQ(PaneOf<TDividerControl>(window, "RigD")->GetPosition(), 150);
    const std::vector<std::pair<EStarballAgent, double>> expected = {
        {EStarballAgent::annualMotion, 1.0}, {EStarballAgent::dailyMotion, 2.0}, {EStarballAgent::latitude, 3.0},
        {EStarballAgent::heading, 4.0}, {EStarballAgent::precession, 5.0}};
    EXPECT_EQ(agents, expected);
    EXPECT_EQ(scene->GetOwnSidePanel(), nullptr);

    // Hiding all controls keeps the dividers' positions and closes three of them; showing them
    // again puts 'dTwo' at the sum of the first two open sizes.
    EXPECT_TRUE(mProduct->AreAllControlsShown(window));
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_EQ(Prefs().mPrefB79, 120);
    EXPECT_EQ(Prefs().mPrefB80, 130);
    EXPECT_EQ(Prefs().mPrefB81, 100);
    EXPECT_EQ(Prefs().mPrefB82, 150);
    EXPECT_FALSE(PaneOf<TDividerControl>(window, "dOne")->IsEnabled());
    EXPECT_TRUE(PaneOf<TDividerControl>(window, "dThr")->IsEnabled());
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dThr")->GetPosition(), 100);
    EXPECT_FALSE(mProduct->AreAllControlsShown(window)) << "the pane that stands for them went with them";
    // The second command brings them back (it used to close the closed dividers again and store
    // their closed positions over the user's).
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_TRUE(mProduct->AreAllControlsShown(window));
    EXPECT_EQ(Prefs().mPrefB79, 120);
    EXPECT_EQ(Prefs().mPrefB80, 130);
    EXPECT_TRUE(PaneOf<TDividerControl>(window, "dOne")->IsEnabled());
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dOne")->GetPosition(), 120);
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dTwo")->GetPosition(), 250);
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dTwo")->GetOpenSize(), 130);

    // A closing window: zero sizes keep what was stored, pop-up choices are stored.
    PaneOf<LControl>(window, "Pop2")->SetValue(3);
    window.FindPaneByID(int32_t(FourCC("Mul2")))->SetFrameSize(0, 250, false);
    window.FindPaneByID(int32_t(FourCC("RigT")))->SetFrameSize(300, 0, false);
    Prefs().mPrefB80 = 77;
    Prefs().mPrefB81 = 66;
    Prefs().mPrefB82 = 55;
    mProduct->RememberPanelWidths(scene);
    EXPECT_EQ(Prefs().mPrefB84, 3);
    EXPECT_EQ(Prefs().mPrefB80, 77);
    EXPECT_EQ(Prefs().mPrefB81, 66) << "without the right-hand pane's height neither 3 nor 4";
    EXPECT_EQ(Prefs().mPrefB82, 55);
    EXPECT_EQ(Prefs().mPrefB79, 120);

    // With one of the four dividers missing the command changes nothing.
    delete window.FindPaneByID(int32_t(FourCC("dThr")));
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_TRUE(mProduct->AreAllControlsShown(window));
    EXPECT_TRUE(PaneOf<TDividerControl>(window, "dOne")->IsEnabled());
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dOne")->GetPosition(), 120);
}

TEST_F(EditionWindowsTest, OutsetLiteTiesOnlyItsFirstStackAndDividerAndHidesAsThePlainWindow)
{
    Prefs().mPrefB79 = 110;
    Prefs().mPrefB80 = 130;
    bool madeAgents = false;
    GetEditionWindowServices().addStarballAgent = [&madeAgents](TSituation&, EStarballAgent, double) {
        madeAgents = true;
    };
    Use(std::make_unique<TTestOutsetLite>());
    TNocturoDoc* document = NewDocument();
    ASSERT_NE(document, nullptr);
    TSkyWindow& window = Window(document);
    EXPECT_EQ(PaneOf<TMultiPanelViewAssociatedWithScene>(window, "Mul1")->GetScene(), window.GetScene());
    EXPECT_EQ(PaneOf<TMultiPanelViewAssociatedWithScene>(window, "Mul2")->GetScene(), nullptr);
    EXPECT_EQ(PaneOf<TDividerControl>(window, "dOne")->GetPosition(), 110);
    EXPECT_NE(PaneOf<TDividerControl>(window, "dTwo")->GetPosition(), 130);
    EXPECT_FALSE(madeAgents);
    // Without a tab strip the answer follows the tool bar; the window has none: all shown.
    EXPECT_TRUE(mProduct->AreAllControlsShown(window));
    window.DoCommand(cmd_ToggleSidePanels, nullptr);
    EXPECT_TRUE(PaneOf<TDividerControl>(window, "dOne")->IsEnabled());
}

} // namespace
