// The planet selection's context-menu rows in a test scene over the real body tree: the Moon
// clicked at its disc from the Earth, the Sun's rows and glare settings, the editions' cuts, a
// body the situation lacks, and the picking through the installed maker.

#include "solarsystem/layer/tests/PlanetFrameTestSupport.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/TFlowingTime.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "framework/product/TProduct.h"
#include "layers/agents/SmoothTransitions.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/selection/PlanetSelectionServices.h"
#include "solarsystem/selection/TPlanetSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace solarsystem_test;

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kFullMoon = 2460263.5; // 2023-11-15: the Moon high in the evening sky
constexpr int32_t kSun = 1;
constexpr int32_t kMoon = 5;
constexpr int32_t kJupiter = 9;
const TRect32 kArea{0, 0, 600, 800};

// An edition with the planet rows the test asks for.
class TMenuTestEdition : public TProduct
{
public:
    TMenuTestEdition() : TProduct(false) {}
    int16_t GetStringListID() const override { return 10000; }
    bool GetDocumentWindowIDs(int16_t& outWindowID, int16_t& outSecondID) const override
    {
        outWindowID = outSecondID = 2980;
        return false;
    }
    char GetEditionLetter() const override { return letter; }
    double GetFirstJulianDate() const override { return 0.0; }
    double GetLastJulianDate() const override { return 3000000.0; }
    bool HasPlanetMenuItem7() const override { return true; }
    bool HasPlanetMenuItem40() const override { return paths; }
    bool HasPlanetMenuExtras() const override { return true; }
    char letter = 'p';
    bool paths = true;
};

class SelectionScene : public FrameScene {
public:
    SelectionSituation* GetSelectionSituation() const override { return situation; }
    TSituation* situation = nullptr;
};

class PlanetSelectionMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.loaded) << "build the planet data file first";
        SetSmoothTransitions(false);
        world.planets->InitDefaults();
        InstallPlanetSelectionMakers();
        situation = std::make_unique<TSituation>(nullptr, true);
        situation->GetCurrentTime().SetJulianDate(kFullMoon);
        scene.situation = situation.get();
        layer = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
        ASSERT_NE(nullptr, layer);
    }
    void TearDown() override
    {
        RemovePlanetSelectionMakers();
        situation.reset();
    }
    TCartesian DirectionOf(int32_t identifier)
    {
        TDynamicPlanet& body = *situation->GetRootBody()->FindDynamicByID(identifier);
        body.UpdateApparentPosition(0.0);
        return body.GetDirection();
    }
    void LookAt(int32_t identifier, double width)
    {
        scene.Look(width, DirectionOf(identifier));
        layer->Calculate(&scene, kArea, false);
        layer->Draw(&scene, kArea, false);
    }
    std::vector<TContextualMenuItem> Rows(TPlanetSelection& selection, FPoint point, bool outside = false)
    {
        std::vector<TContextualMenuItem> rows;
        selection.AddContextMenuItems(&scene, point, rows, outside);
        return rows;
    }
    static const TContextualMenuItem* Find(const std::vector<TContextualMenuItem>& rows, int32_t command)
    {
        for (const TContextualMenuItem& row : rows)
            if (row.command == command)
                return &row;
        return nullptr;
    }
    static std::vector<int32_t> Commands(const std::vector<TContextualMenuItem>& rows)
    {
        std::vector<int32_t> commands;
        for (const TContextualMenuItem& row : rows)
            commands.push_back(row.command);
        return commands;
    }

    TMenuTestEdition edition;
    StSolarSystemWorld world;
    std::unique_ptr<TSituation> situation;
    TPlanetLayer* layer = nullptr;
    SelectionScene scene;
};

} // namespace

TEST_F(PlanetSelectionMenu, TheMoonClickedAtItsDiscFromTheEarthOffersItsRowsAndKeepsTheClickedPlace)
{
    LookAt(kMoon, 2.0 * kDegree); // the disc about 200 pixels across
    TPlanetSelection moon(kMoon);
    const auto rows = Rows(moon, FPoint{300.0f, 400.0f});
    EXPECT_EQ((std::vector<int32_t>{1010, 1007, 1008, 1009, 1046, 1066}), Commands(rows));
    const TContextualMenuItem* go = Find(rows, 1010);
    ASSERT_NE(nullptr, go);
    EXPECT_EQ(3200, go->order);
    const std::string text = go->text.ToStdString();
    EXPECT_EQ(0u, text.find("Go There (Lat. ")) << text;
    EXPECT_NE(std::string::npos, text.find(" Long. ")) << text;
    EXPECT_EQ(')', text.back());
    // The place under the click, 3.0 m up, for the next go-to; from the Earth as a body the
    // selection stands for it too.
    EXPECT_TRUE(moon.HasLandingPoint());
    EXPECT_TRUE(moon.HasSurfacePoint());
    EXPECT_EQ(3.0, moon.GetSurfacePoint().radius);
    EXPECT_LT(std::abs(moon.GetSurfacePoint().latitude), 1.6);
    // The keys of the rows.
    EXPECT_EQ(20000, Find(rows, 1007)->order);
    EXPECT_EQ(20100, Find(rows, 1008)->order);
    EXPECT_EQ(20200, Find(rows, 1009)->order);
    EXPECT_EQ(22070, Find(rows, 1046)->order);
    EXPECT_EQ(18, Find(rows, 1046)->mark); // the enlargement is on by default
    EXPECT_EQ(0, Find(rows, 1007)->mark);
    EXPECT_EQ(6000, Find(rows, 1066)->order);
}

TEST_F(PlanetSelectionMenu, NoPlaceWithoutADiscOverOneHundredAndFivePixelsOrFromAListRow)
{
    LookAt(kMoon, 10.0 * kDegree); // the disc about 40 pixels across
    TPlanetSelection moon(kMoon);
    auto rows = Rows(moon, FPoint{300.0f, 400.0f});
    ASSERT_NE(nullptr, Find(rows, 1010));
    EXPECT_EQ("Go There", Find(rows, 1010)->text.ToStdString());
    EXPECT_FALSE(moon.HasLandingPoint());
    EXPECT_FALSE(moon.HasSurfacePoint());

    LookAt(kMoon, 2.0 * kDegree);
    rows = Rows(moon, FPoint{300.0f, 400.0f}, true);
    EXPECT_EQ("Go There", Find(rows, 1010)->text.ToStdString());
    EXPECT_FALSE(moon.HasLandingPoint());
    // The observer stands on the Earth: without a place it offers no go-to there.
    TPlanetSelection earth(kEarthIdentifier);
    rows = Rows(earth, FPoint{300.0f, 400.0f}, true);
    EXPECT_EQ(nullptr, Find(rows, 1010));
}

TEST_F(PlanetSelectionMenu, TheSunHasTheEclipticAndTheGlareSubmenuInsteadOfAnOrbit)
{
    LookAt(kSun, 30.0 * kDegree);
    TPlanetSelection sun(kSun);
    const auto rows = Rows(sun, FPoint{300.0f, 400.0f}, true);
    EXPECT_EQ(nullptr, Find(rows, 1007));
    const TContextualMenuItem* ecliptic = Find(rows, 1015);
    ASSERT_NE(nullptr, ecliptic);
    EXPECT_EQ(20000, ecliptic->order);
    const TContextualMenuItem* glare = Find(rows, 1041);
    ASSERT_NE(nullptr, glare);
    EXPECT_EQ(static_cast<TMenuBuilderMixin*>(&sun), glare->builder);
    EXPECT_EQ(22060, glare->order);
    EXPECT_EQ(nullptr, Find(rows, 1046));
    // Without a popup to hang it into, the row is a plain one.
    EXPECT_TRUE(sun.BuildContextMenu(nullptr, nullptr, *glare));

    // The glare commands write the handler's settings; a mode that is already set changes nothing.
    SPlanetHandlerSettings& settings = world.planets->GetSettings();
    settings.glowMode = 2;
    settings.lensFlare = true;
    EXPECT_TRUE(sun.ObeyCommand(&scene, 1042));
    EXPECT_EQ(1, settings.glowMode);
    EXPECT_TRUE(sun.ObeyCommand(&scene, 1043));
    EXPECT_EQ(3, settings.glowMode);
    EXPECT_TRUE(sun.ObeyCommand(&scene, 1044));
    EXPECT_EQ(2, settings.glowMode);
    EXPECT_TRUE(sun.ObeyCommand(&scene, 1045));
    EXPECT_FALSE(settings.lensFlare);
    TPlanetSelection moon(kMoon);
    EXPECT_TRUE(moon.ObeyCommand(&scene, 1046));
    EXPECT_FALSE(settings.moonEnlargement);
}

TEST_F(PlanetSelectionMenu, EditionsCutTheRows)
{
    LookAt(kJupiter, 60.0 * kDegree);
    TPlanetSelection jupiter(kJupiter);
    struct Case {
        char letter;
        bool paths;
        std::vector<int32_t> commands;
    };
    const Case cases[] = {
        {'p', true, {1010, 1007, 1008, 1009, 1066}},
        {'p', false, {1010, 1007, 1066}},
        {'i', true, {1010, 1007, 1066}},
        {'k', true, {1010, 1066}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        edition.letter = c.letter;
        edition.paths = c.paths;
        EXPECT_EQ(c.commands, Commands(Rows(jupiter, FPoint{300.0f, 400.0f}, true)));
    }
}

TEST_F(PlanetSelectionMenu, ABodyTheSituationLacksKeepsOnlyTheRowsThatNeedNoBody)
{
    TPlanetSelection jupiter(kJupiter);
    delete situation->ReleaseRootBody();
    const auto rows = Rows(jupiter, FPoint{300.0f, 400.0f});
    EXPECT_EQ((std::vector<int32_t>{1066}), Commands(rows));
    // The commands that need the body do nothing and still count as taken.
    EXPECT_TRUE(jupiter.ObeyCommand(&scene, 1007));
    EXPECT_TRUE(jupiter.ObeyCommand(&scene, 1010));
    EXPECT_TRUE(jupiter.ObeyCommand(&scene, 1063));
}

TEST_F(PlanetSelectionMenu, AClickOnJupiterPicksItsPlanetSelection)
{
    LookAt(kJupiter, 60.0 * kDegree);
    std::unique_ptr<TSelection> picked(layer->FindSelectionNear(&scene, 300.0f, 400.0f, 1000.0, false));
    ASSERT_NE(nullptr, picked);
    EXPECT_EQ(TPlanetSelection::kClassID, picked->GetClassID());
    EXPECT_EQ(kJupiter, GetSelectedBodyIdentifier(picked.get()));
    EXPECT_EQ("Jupiter", picked->GetNameText(situation.get()));
    FPoint point;
    float size = -1.0f;
    EXPECT_TRUE(picked->GetScreenPosition(&scene, point, size));
    EXPECT_NEAR(300.0f, point.v, 1.0f);
    EXPECT_NEAR(400.0f, point.h, 1.0f);
    EXPECT_GE(size, 0.0f);
}

TEST(PlanetMapLink, ThePlaceAndTheGroundSpansFillTheTemplateOnce)
{
    constexpr double kDeg = 0.017453292519943295;
    struct Case {
        const char* what;
        double longitude, latitude, elevation, width, height;
        const char* expected;
    };
    const Case cases[] = {
        {"east of 180 degrees goes west", 3.5, 0.25, 0.0, 1.0, 1.0,
         "ll=14.323945,-159.464772&spn=0.0,0.0"},
        {"west of 180 degrees stays", 3.0, -0.25, 0.0, 1.0, 1.0, "ll=-14.323945,171.887339&spn=0.0,0.0"},
        {"180 degrees stays", 180.0 * kDeg, 0.0, 0.0, 1.0, 1.0, "ll=0.000000,180.000000&spn=0.0,0.0"},
        {"1000 km up with a 60 degree view", 0.0, 0.0, 1000000.0, 60.0 * kDeg, 60.0 * kDeg,
         "ll=0.000000,0.000000&spn=10.7,10.7"},
        {"an edge beside the Earth", 0.0, 0.0, 10000000.0, 90.0 * kDeg, 10.0 * kDeg,
         "ll=0.000000,0.000000&spn=5.0,5.0"},
        {"no number", 0.0, 0.0, std::nan(""), 1.0, 1.0, "ll=0.000000,0.000000&spn=5.0,5.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LStr255 link("https://m/?ll=_lat_,_long_&spn=_vfov_,_hfov_&again=_lat_");
        FillMapLink(link, TPolar(c.longitude, c.latitude, 1.0), c.elevation, c.width, c.height);
        EXPECT_EQ(std::string("https://m/?") + c.expected + "&again=_lat_", link.ToStdString());
    }
}
