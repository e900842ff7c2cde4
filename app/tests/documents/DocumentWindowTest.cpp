// A document's window as its set-up wires it: the window kind and gaze of a space and a sky
// document, the command chain through the panes that exist, the side-panel tabs, tool bar and
// divider (fakes behind the panes of a test view resource) and the interesting-objects dialog of
// the first document.

#include "app/TXApplication.h"
#include "app/documents/TNocturoDoc.h"
#include "app/tests/application/ApplicationFakes.h"
#include "app/tests/documents/DocumentsApplication.h"
#include "foundation/files/FileTypes.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"
#include "render/projection/TProjector.h"
#include "skyview/situation/TSituation.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/window/TSceneScroller.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <map>
#include <set>
#include <numbers>

using namespace scene_test;

namespace {

constexpr int16_t kWindowWithPanes = 2985;
constexpr double kDegree = std::numbers::pi / 180.0;

// The calls the fakes hear, in order.
std::vector<std::string> sCalls;

// A commander for a fake pane, made when the window's set-up asks for it: it then belongs to
// the window's command chain, which deletes it with the window.
LCommander* MakeChainCommander()
{
    LCommander* before = LCommander::GetDefaultCommander();
    auto* commander = new LCommander(nullptr);
    LCommander::SetDefaultCommander(before);
    return commander;
}

class FakePane : public TDocumentPane {
public:
    explicit FakePane(std::string name) : mName(std::move(name)) {}
    LCommander* GetCommander() override
    {
        if (mCommander == nullptr)
            mCommander = MakeChainCommander();
        return mCommander;
    }
    void SetScene(TScene* scene) override
    {
        sCalls.push_back(mName + ".SetScene");
        mScene = scene;
    }

    std::string mName;
    LCommander* mCommander = nullptr; // the chain's
    TScene* mScene = nullptr;
};

class FakeDivider : public FakePane, public TDocumentDivider, public LListener {
public:
    FakeDivider() : FakePane("divider") {}
    LCommander* GetCommander() override { return nullptr; }
    int16_t GetPosition() const override { return mPosition; }
    void SetPosition(int16_t position, bool animate) override
    {
        sCalls.push_back("divider.SetPosition " + std::to_string(position) + (animate ? " animated" : ""));
        mPosition = position;
    }
    void ListenToMessage(TMessage&) override {}

    int16_t mPosition = -1;
};

class FakeTabs : public TDocumentTabs {
public:
    LCommander* GetCommander() override
    {
        if (mCommander == nullptr)
            mCommander = MakeChainCommander();
        return mCommander;
    }
    void SetScene(TScene* scene) override
    {
        sCalls.push_back("tabs.SetScene");
        mScene = scene;
    }
    LBroadcaster& GetBroadcaster() override { return mBroadcaster; }
    void SetReturnTarget(LCommander* commander) override
    {
        sCalls.push_back("tabs.SetReturnTarget");
        mReturnTarget = commander;
    }
    void SetValueLimits(int32_t minimum, int32_t maximum) override
    {
        sCalls.push_back("tabs.SetValueLimits " + std::to_string(minimum) + " " + std::to_string(maximum));
    }
    bool HasPanelTitled(const std::string& title) const override { return mPanels.count(title) != 0; }
    bool SelectPanelTitled(const std::string& title, bool animate) override
    {
        sCalls.push_back("tabs.SelectPanelTitled " + title + (animate ? " animated" : ""));
        return HasPanelTitled(title);
    }
    void SetPanelAreaOpen(bool open, bool animate) override
    {
        sCalls.push_back(std::string("tabs.SetPanelAreaOpen ") + (open ? "open" : "closed") +
                         (animate ? " animated" : ""));
        if (mReturnTarget != nullptr)
            LCommander::SwitchTarget(mReturnTarget);
    }
    LCommander* GetCurrentTarget() override { return mReturnTarget; }

    LCommander* mCommander = nullptr; // the chain's
    LCommander* mReturnTarget = nullptr;
    TScene* mScene = nullptr;
    LBroadcaster mBroadcaster;
    std::set<std::string> mPanels;
};

// The fakes behind the test window's panes.
struct Fakes {
    FakePane toolBar{"toolBar"};
    FakePane graph{"graph"};
    FakePane find{"find"};
    FakePane multiPanel{"multiPanel"};
    FakeDivider divider;
    FakeTabs tabs;
};

class DocumentWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mApplication = apptest::MakeDocumentsApplication();
        sCalls.clear();
    }
    void TearDown() override
    {
        apptest::sDocumentWindowID = 0;
        apptest::sEditionLetter = 0;
        apptest::CloseDocumentsAndServices();
    }

    // Fresh fakes behind the test window's panes; a pane missing from `present` has none.
    void InstallFakes(std::set<std::string> present)
    {
        apptest::sDocumentWindowID = kWindowWithPanes;
        fakes = std::make_unique<Fakes>();
        sCalls.clear();
        GetDocumentServices().paneOf = [this, present](LPane& pane) -> TDocumentPane* {
            const OSType id = OSType(pane.GetPaneID());
            std::map<OSType, std::pair<const char*, TDocumentPane*>> byID = {
                {FourCC("TolB"), {"TolB", &fakes->toolBar}}, {FourCC("TabP"), {"TabP", &fakes->tabs}},
                {FourCC("Divi"), {"Divi", &fakes->divider}}, {FourCC("Conj"), {"Conj", &fakes->graph}},
                {FourCC("Find"), {"Find", &fakes->find}},    {FourCC("Mult"), {"Mult", &fakes->multiPanel}}};
            auto found = byID.find(id);
            return found != byID.end() && present.count(found->second.first) ? found->second.second : nullptr;
        };
    }

    TNocturoDoc* MakeDocument(bool space = false)
    {
        auto* document = new TNocturoDoc(mApplication.get());
        document->MakeWindow(space);
        return document;
    }

    StSceneWorld mWorld;
    std::unique_ptr<TXApplication> mApplication;
    std::unique_ptr<Fakes> fakes;
};

TEST_F(DocumentWindowTest, SpaceAndSkyDocumentsTakeTheirWindowKindGazeAndFeet)
{
    GetDocumentServices().defaultGaze = [](double& altitude, double& azimuth) {
        altitude = 30;
        azimuth = 90;
    };
    struct Case {
        bool space;
        OSType paneID;
        double latitude, longitude;
    } cases[] = {{false, FourCC("Sky_"), 30 * kDegree, 90 * kDegree}, {true, FourCC("Spac"), 0, 0}};
    for (const Case& c : cases) {
        TNocturoDoc* document = MakeDocument(c.space);
        TSkyWindow* window = document->GetSkyWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(int32_t(c.paneID), window->GetPaneID());
        EXPECT_EQ(c.space, document->IsSpaceDocument());
        TProjector& projector = *window->GetScene()->GetProjectorPointer();
        EXPECT_NEAR(c.latitude, projector.GetLatitude(), 1e-9) << c.space;
        EXPECT_NEAR(std::remainder(c.longitude - projector.GetLongitude(), 2 * std::numbers::pi), 0, 1e-9);
        // Command 6005 turns the feet of a space document's observer.
        const bool feetOfFresh = TSituation(nullptr, false).GetOptions().GetFeet().GetState();
        EXPECT_EQ(c.space ? !feetOfFresh : feetOfFresh, document->GetSituation().GetOptions().GetFeet().GetState());
        EXPECT_FALSE(document->IsModified());
        EXPECT_EQ(nullptr, gSituationBeingWired);
        delete document;
    }
}

TEST_F(DocumentWindowTest, TheCommandChainRunsThroughThePanesThatExist)
{
    struct Case {
        std::set<std::string> panes;
        // The chain below the situation, top down.
        std::vector<std::string> chain;
    } cases[] = {
        {{}, {"scroller", "scene"}},
        {{"TolB"}, {"scroller", "scene", "toolBar"}},
        {{"Conj", "TolB"}, {"scroller", "graph", "scene", "toolBar"}},
        {{"Conj", "TabP", "TolB", "Divi"}, {"scroller", "graph", "scene", "tabs", "toolBar"}},
        {{"TabP"}, {"scroller", "scene", "tabs"}},
    };
    for (const Case& c : cases) {
        InstallFakes(c.panes);
        TNocturoDoc* document = MakeDocument();
        TSkyWindow* window = document->GetSkyWindow();
        const std::map<std::string, const LCommander*> commanders = {
            {"scroller", window->GetScroller()}, {"scene", window->GetScene()},
            {"toolBar", fakes->toolBar.mCommander}, {"graph", fakes->graph.mCommander},
            {"tabs", fakes->tabs.mCommander}};
        EXPECT_EQ(document->GetWindowCommander(), window);
        EXPECT_EQ(static_cast<LCommander*>(window), document->GetSituation().GetSuperCommander());
        const LCommander* above = &document->GetSituation();
        for (const std::string& name : c.chain) {
            const LCommander* below = commanders.at(name);
            ASSERT_NE(below, nullptr) << name;
            EXPECT_EQ(above, below->GetSuperCommander()) << name << " in a chain of " << c.chain.size();
            above = below;
        }
        // With tabs and a tool bar, the tool bar is where new commanders join.
        if (c.panes.count("TabP") && c.panes.count("TolB")) {
            EXPECT_EQ(fakes->toolBar.mCommander, LCommander::GetDefaultCommander());
        }
        delete document;
    }
}

TEST_F(DocumentWindowTest, TheTabsToolBarAndDividerAreWiredInOrder)
{
    InstallFakes({"TolB", "TabP", "Divi", "Conj", "Mult"});
    fakes->tabs.mPanels = {"Waypost"};
    auto& services = GetDocumentServices();
    services.storedDividerPosition = [] { return int16_t(240); };
    services.runCounter = [] { return 0; };
    TScene* panelsScene = nullptr;
    services.addEditionPanels = [&](TScene& scene, TDocumentTabs&, LCommander* last) {
        sCalls.push_back("product.AddEditionPanels");
        panelsScene = &scene;
        EXPECT_EQ(fakes->toolBar.mCommander, last);
    };
    services.setUpDocumentWindow = [](LWindow&, TScene*) { sCalls.push_back("product.SetUpDocumentWindow"); };
    TNocturoDoc* document = MakeDocument();
    TScene* scene = document->GetSkyWindow()->GetScene();

    const std::vector<std::string> expected = {
        "graph.SetScene", "toolBar.SetScene", "multiPanel.SetScene", "tabs.SetScene", "tabs.SetReturnTarget",
        "tabs.SetValueLimits 1 1", "product.AddEditionPanels", "tabs.SelectPanelTitled Waypost",
        "tabs.SetPanelAreaOpen open", "divider.SetPosition 240", "product.SetUpDocumentWindow"};
    EXPECT_EQ(expected, sCalls);
    EXPECT_EQ(scene, fakes->tabs.mScene);
    EXPECT_EQ(scene, fakes->toolBar.mScene);
    EXPECT_EQ(scene, panelsScene);
    EXPECT_EQ(fakes->toolBar.mCommander, fakes->tabs.mReturnTarget);
    // The divider, the scroller and the sky view hear the tabs.
    LBroadcaster& tabs = fakes->tabs.mBroadcaster;
    EXPECT_TRUE(tabs.HasListener(&fakes->divider));
    EXPECT_TRUE(tabs.HasListener(dynamic_cast<LListener*>(document->GetSkyWindow()->GetScroller())));
    EXPECT_TRUE(tabs.HasListener(scene));
    // Opening the panel area made the tabs' current target, the tool bar, the keyboard target.
    EXPECT_EQ(fakes->toolBar.mCommander, LCommander::GetTarget());
    delete document;
}

TEST_F(DocumentWindowTest, ThePanelAreaOpensOnTheFirstRunOrAlwaysOnArdent)
{
    struct Case {
        char edition;
        int32_t runCounter;
        bool panelExists;
        bool opens;
    } cases[] = {{0, 0, true, true},    {0, 0, false, false},  {0, 3, true, false},
                 {'k', 3, false, true}, {'k', 0, true, true}, {'k', 5, true, true}};
    for (const Case& c : cases) {
        InstallFakes({"TabP"});
        if (c.panelExists)
            fakes->tabs.mPanels = {"Waypost"};
        apptest::sEditionLetter = c.edition;
        GetDocumentServices().runCounter = [&c] { return c.runCounter; };
        delete MakeDocument();
        const bool selected =
            std::find(sCalls.begin(), sCalls.end(), "tabs.SelectPanelTitled Waypost") != sCalls.end();
        EXPECT_EQ(c.opens, selected) << c.edition << c.runCounter << c.panelExists;
        EXPECT_EQ(c.opens ? "tabs.SetPanelAreaOpen open" : "tabs.SetPanelAreaOpen closed", sCalls.back());
    }
}

TEST_F(DocumentWindowTest, WithoutTabsTheFindPanelIsPreparedAndTheDividerStillRestored)
{
    for (int16_t stored : {int16_t(0), int16_t(300)}) {
        InstallFakes({"Find", "Divi"});
        GetDocumentServices().storedDividerPosition = [stored] { return stored; };
        TNocturoDoc* document = MakeDocument();
        const std::vector<std::string> expected = {"find.SetScene",
                                                   "divider.SetPosition " + std::to_string(stored)};
        EXPECT_EQ(expected, sCalls);
        EXPECT_EQ(document->GetSkyWindow()->GetScene(), fakes->find.mScene);
        EXPECT_EQ(stored, fakes->divider.GetPosition());
        delete document;
    }
}

TEST_F(DocumentWindowTest, TheInterestingObjectsDialogOpensWithTheFirstDocumentOnly)
{
    int opened = 0;
    auto& services = GetDocumentServices();
    bool preference = true;
    services.opensInterestingDialog = [&preference] { return preference; };
    services.openInterestingDialog = [&opened](TScene&) { ++opened; };
    const int32_t before = TNocturoDoc::CountDocumentsMade();
    TNocturoDoc* first = MakeDocument();
    EXPECT_EQ(before == 0 ? 1 : 0, opened); // only the run's first document opens it
    delete first;
    opened = 0;
    delete MakeDocument(); // even with every window closed
    EXPECT_EQ(0, opened);
}

} // namespace
