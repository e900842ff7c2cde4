// The planet rows over the built body database in the selection browser of the test view: the
// solar system as the find panel lists it (the Sun's row, then its family beside it), the
// Earth's tree reopened from its remembered state, the group rows and their sort exemption, the
// major-moon rule, and the row that goes with its body.

#include "selectionui/browser/TPlanetItem.h"
#include "selectionui/browser/TSelectionBrowser.h"

#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "framework/product/TProduct.h"
#include "skyview/situation/SituationServices.h"
#include "skyview/situation/tests/SituationFakes.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "selectionui/ClassRegistration.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"
#include "solarsystem/selection/TPlanetSelection.h"
#include "ui/ClassRegistration.h"
#include "ui/databrowser/TColumnInfo.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace selection_columns;
using namespace solarsystem_test;

namespace {

constexpr int32_t kSun = 1;
constexpr int32_t kEarth = 4;

std::string NameOf(const TDataBrowserItem* row)
{
    LStr255 name;
    if (const auto* selectionRow = dynamic_cast<const TSelectionItem*>(row))
        selectionRow->GetName(name);
    return name.ToStdString();
}

std::vector<std::string> Names(const TDataBrowserRows* rows)
{
    std::vector<std::string> names;
    for (ArrayIndexT i = 1; rows != nullptr && i <= rows->GetCount(); ++i)
        names.push_back(NameOf((*rows)[i]));
    return names;
}

class PlanetRows : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.loaded) << "build the planet data file first";
        static const bool registered = [] {
            RegisterFrameworkControlClasses();
            RegisterUIClasses();
            RegisterSelectionUIClasses();
            return true;
        }();
        (void)registered;
        windowtest::EnsureFramework();
        situation = std::make_unique<TSituation>(nullptr, true);
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(CreatePanesFromResource(2989, window, nullptr), nullptr);
        browser = dynamic_cast<TSelectionBrowser*>(window->FindPaneByID(FourCC("DatB")));
        ASSERT_NE(browser, nullptr);
        browser->SetSituation(situation.get());
        for (uint32_t id : {kName, kMagnitude})
            browser->AddColumn(new TColumnInfo(id, LStr255("C"), LStr255("C"), 10, 300, 80, true, 0, false, false, true),
                               false);
        browser->SetOutlineColumn(kName);
        browser->SetSortColumn(kName);
        Catalogue(kEarth).SetExpandedInTree(true);
    }
    void TearDown() override
    {
        delete window;
        situation.reset();
        // The deepest first, while each body's parent is still in the catalogue.
        while (!extra.empty()) {
            extra.back()->SetParent(nullptr);
            parents.pop_back();
            extra.pop_back();
        }
    }
    TStaticPlanet& Catalogue(int32_t identifier)
    {
        TStaticPlanet* root = TStaticPlanet::GetCatalogueRoot();
        return *dynamic_cast<TStaticPlanet*>(root->GetIdentifier() == identifier ? root : root->FindByID(identifier));
    }
    // The find panel's form: the Sun's row, which never opens, and its family beside it.
    TPlanetItem* ShowSolarSystem()
    {
        auto* sun = new TPlanetItem(Catalogue(kSun), false, true);
        browser->AddRow(sun, nullptr);
        sun->AddChildRows(nullptr);
        return sun;
    }
    TPlanetItem* TopRow(const std::string& name)
    {
        for (ArrayIndexT i = 1; i <= browser->GetRows().GetCount(); ++i)
            if (NameOf(browser->GetRows()[i]) == name)
                return dynamic_cast<TPlanetItem*>(browser->GetRows()[i]);
        return nullptr;
    }
    TStaticPlanet& AddBody(TStaticPlanet& parent, int32_t kind, const char* name, double radius = 1.0)
    {
        extra.push_back(std::make_unique<TStaticPlanet>(1000001 + int32_t(extra.size()), parent.GetIdentifier()));
        TStaticPlanet& body = *extra.back();
        body.SetName(LStr255(name).ConstTextPtr());
        body.SetKind(kind);
        body.SetRadius(radius);
        body.SetParent(&parent);
        parents.push_back(&parent);
        return body;
    }

    StSolarSystemWorld world;
    std::unique_ptr<TSituation> situation;
    std::vector<std::unique_ptr<TStaticPlanet>> extra;
    std::vector<TStaticPlanet*> parents; // of each extra body
    LWindow* window = nullptr;
    TSelectionBrowser* browser = nullptr;
};

} // namespace

TEST_F(PlanetRows, TheSolarSystemListsTheSunThenItsFamilyAndTheEarthReopensOnItsMoon)
{
    TPlanetItem* sun = ShowSolarSystem();
    EXPECT_FALSE(sun->IsContainer()) << "the Sun's row never opens";
    const std::vector<std::string> top = Names(&browser->GetRows());
    ASSERT_GE(top.size(), 9u);
    EXPECT_EQ(NameOf(sun), "Sun");
    TPlanetItem* earth = TopRow("Earth");
    ASSERT_NE(earth, nullptr);
    EXPECT_TRUE(earth->IsExpanded()) << "the Earth's tree was left open";
    EXPECT_EQ(Names(earth->mChildren), std::vector<std::string>{"Moon"});

    // By magnitude the group rows come last.
    browser->SetSortColumn(kMagnitude);
    const TDataBrowserRows& rows = browser->GetRows();
    bool groupSeen = false;
    for (ArrayIndexT i = 1; i <= rows.GetCount(); ++i) {
        const auto* row = dynamic_cast<const TPlanetItem*>(rows[i]);
        ASSERT_NE(row, nullptr);
        if (row->IsGroupRow())
            groupSeen = true;
        else
            EXPECT_FALSE(groupSeen) << NameOf(row) << " after a group row";
    }

    // Closing the Earth's row is remembered by the body.
    browser->ToggleExpansion(earth);
    EXPECT_FALSE(Catalogue(kEarth).IsExpandedInTree());
}

TEST_F(PlanetRows, KindsGatherUnderOneGroupRowEachAndAGroupOpensOnItsKindAlone)
{
    TStaticPlanet& host = AddBody(Catalogue(kSun), 1, "Host", 100.0);
    AddBody(host, 1, "First");
    AddBody(host, 2, "Comet A");
    AddBody(host, 2, "Comet B");
    AddBody(host, 1, "Second");
    auto* row = new TPlanetItem(host, true, true);
    browser->AddRow(row, nullptr);
    browser->ToggleExpansion(row);
    ASSERT_TRUE(row->IsExpanded());
    // By name: "Comets" (one group for both comets), "First", "Second".
    EXPECT_EQ(Names(row->mChildren), (std::vector<std::string>{"Comets", "First", "Second"}));
    auto* comets = dynamic_cast<TPlanetItem*>((*row->mChildren)[1]);
    ASSERT_NE(comets, nullptr);
    EXPECT_TRUE(comets->IsGroupRow());
    EXPECT_TRUE(comets->IsSortExempt());
    browser->ToggleExpansion(comets);
    EXPECT_EQ(Names(comets->mChildren), (std::vector<std::string>{"Comet A", "Comet B"}));
}

TEST_F(PlanetRows, WithSixChildrenSmallMoonsGoUnderMinorMoons)
{
    TStaticPlanet& host = AddBody(Catalogue(kSun), 1, "Giant", 300.0);
    AddBody(host, 3, "Big", 10.0);      // 300 / 10 = 30: major
    AddBody(host, 3, "Exact", 1.0);     // the ratio exactly 300: minor
    AddBody(host, 3, "Unsized", 0.0);   // no radius: minor
    for (const char* name : {"Tiny 1", "Tiny 2", "Tiny 3"})
        AddBody(host, 3, name, 0.5);
    auto* row = new TPlanetItem(host, true, true);
    browser->AddRow(row, nullptr);
    browser->ToggleExpansion(row);
    EXPECT_EQ(Names(row->mChildren), (std::vector<std::string>{"Big", "Minor Moons"}));
}

TEST_F(PlanetRows, ARowGoesWithItsBodyAndNoRowIsMadeForABodyOutsideTheCatalogue)
{
    TStaticPlanet& body = AddBody(Catalogue(kSun), 1, "Passing");
    browser->AddRow(new TPlanetItem(body, true, true), nullptr);
    ASSERT_EQ(browser->GetRows().GetCount(), 1u);
    body.BroadcastMessage(msg_BodyDeleted);
    EXPECT_EQ(browser->GetRows().GetCount(), 0u);

    // A body the catalogue has since lost (a document's or an observing list's): no row.
    TStaticPlanet& gone = AddBody(Catalogue(kSun), 1, "Gone");
    TPlanetSelection lost(gone);
    gone.SetParent(nullptr);
    EXPECT_EQ(TPlanetItem::Make(lost, true, true), nullptr);
    TPlanetSelection earth(Catalogue(kEarth));
    std::unique_ptr<TPlanetItem> made(TPlanetItem::Make(earth, true, true));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBody(), &Catalogue(kEarth));
}

TEST(PlanetRowSlider, TheTrackWidensWithThePointersDistanceFromTheRow)
{
    const TRect16 cell{100, 50, 120, 150}; // top left bottom right: 100 pixels wide
    const struct {
        TPoint16 pointer; // v, h
        double value;
    } cases[] = {
        {{110, 60}, 0.1},             // on the row: plain fraction
        {{130, 60}, 20.0 / 120.0},    // 10 below: the track is 120 wide
        {{90, 60}, 20.0 / 120.0},     // 10 above: the same
        {{110, 10}, 0.0},             // left of the track
        {{110, 400}, 1.0},            // right of it
    };
    for (const auto& c : cases)
        EXPECT_NEAR(TPlanetItem::SliderValueAt(cell, c.pointer), c.value, 1e-12) << c.pointer.v << "," << c.pointer.h;
}

TEST_F(PlanetRows, TheSunHasPathsButNoOrbitAndAGroupRowShowsOnlyItsNameAndSlider)
{
    auto* sun = new TPlanetItem(Catalogue(kSun), false, true);
    browser->AddRow(sun, nullptr);
    EXPECT_FALSE(sun->HasCell(kOrbit));
    EXPECT_TRUE(sun->HasCell(kCelestialPaths));
    EXPECT_TRUE(sun->HasCell(kLocalPaths));
    TStaticPlanet& host = AddBody(Catalogue(kSun), 1, "Host", 100.0);
    AddBody(host, 5, "Rock");
    auto* row = new TPlanetItem(host, true, true);
    browser->AddRow(row, nullptr);
    browser->ToggleExpansion(row);
    ASSERT_EQ(row->CountChildren(), 1u);
    auto* group = dynamic_cast<TPlanetItem*>((*row->mChildren)[1]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(NameOf(group), "Asteroids");
    for (uint32_t column : {kOrbit, kCelestialPaths, kLocalPaths, kInfo, kSemiMajorAxis, kSelected})
        EXPECT_FALSE(group->HasCell(column)) << column;
    EXPECT_TRUE(group->HasCell(FourCC("vSiz")));
    for (uint32_t column : {kAltitude, kMagnitude, kDistance, kName})
        EXPECT_FALSE(group->HasCellChanged(column)) << "a group row never changes: " << column;
    LStr255 text;
    int16_t font = 0, truncation = 0, justification = 0;
    TRect16 rect{};
    group->GetCellText(kMagnitude, text, font, truncation, rect, justification);
    EXPECT_EQ(text.Length(), 0);
}

TEST_F(PlanetRows, ThePathBoxesSwitchTheBodyThroughTheSituationAndTheSliderKeepsItsRange)
{
    auto* jupiterRow = new TPlanetItem(Catalogue(9), true, true);
    browser->AddRow(jupiterRow, nullptr);
    TDynamicPlanet* jupiter = jupiterRow->GetDynamicPlanet();
    if (jupiter == nullptr)
        GTEST_SKIP() << "the situation holds no bodies";
    EXPECT_FALSE(jupiterRow->GetCellCheck(kCelestialPaths));
    jupiterRow->SetCellCheck(kCelestialPaths, true);
    EXPECT_TRUE(jupiterRow->GetCellCheck(kCelestialPaths));
    EXPECT_TRUE(jupiter->IsPathShown(false));
    jupiterRow->SetCellCheck(kCelestialPaths, false);
    EXPECT_FALSE(jupiter->IsPathShown(false));

    const struct {
        double factor;
        double shown;
    } factors[] = {{150.0, 0.5}, {900.0, 1.0}, {-3.0, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const auto& f : factors) {
        jupiter->SetSizeFactor(f.factor);
        EXPECT_DOUBLE_EQ(jupiterRow->GetSizeSliderValue(), f.shown) << f.factor;
    }
    jupiterRow->SetSizeSliderValue(7.0);
    EXPECT_DOUBLE_EQ(jupiter->GetSizeFactor(), 300.0);
    jupiterRow->SetSizeSliderValue(-1.0);
    EXPECT_DOUBLE_EQ(jupiter->GetSizeFactor(), 0.0);
    jupiter->SetSizeFactor(1.0);
}

namespace {

// An edition that asks whether it drives a dome, as the console editions do.
class ConsoleEdition : public TProduct {
public:
    explicit ConsoleEdition(bool console) : TProduct(false), mConsole(console) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return 'o'; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool IsDomeController() const override { return mConsole; }

private:
    bool mConsole;
};

} // namespace

// After a size drag the console editions send the body's size, and its enlarged children's, to
// the renderer through the situation's dome-state slot; other editions, and a situation no
// scene shows, send nothing.
TEST_F(PlanetRows, ASizeDragOnAConsoleSendsTheSizesToTheDome)
{
    auto* jupiterRow = new TPlanetItem(Catalogue(9), true, true);
    browser->AddRow(jupiterRow, nullptr);
    TDynamicPlanet* jupiter = jupiterRow->GetDynamicPlanet();
    if (jupiter == nullptr)
        GTEST_SKIP() << "the situation holds no bodies";
    std::vector<std::string> sent;
    SituationServices& services = GetSituationServices();
    const SituationServices saved = services;
    services.sendDomeState = [&sent](TSituation*, TValueList& list, bool reset) {
        LStr255 value;
        EXPECT_FALSE(reset);
        sent.push_back(list.GetString(LStr255("Display Diameter 1"), value) ? value.ToStdString() : std::string("none"));
    };
    situation_test::FakeSituationScene scene;
    scene.situation = situation.get();
    services.currentScene = [&scene]() -> TSituationScene* { return &scene; };
    jupiter->SetSizeFactor(150.0);
    {
        ConsoleEdition viewer(false);
        jupiterRow->SendSizeSettings();
        EXPECT_TRUE(sent.empty()) << "only console editions drive a dome";
    }
    {
        ConsoleEdition console(true);
        jupiterRow->SendSizeSettings();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], "Jupiter, 150.000000000000000");
        services.currentScene = nullptr;
        jupiterRow->SendSizeSettings();
        EXPECT_EQ(sent.size(), 1u) << "a situation that no scene shows";
    }
    services = saved;
    jupiter->SetSizeFactor(1.0);
}
