// The spaceship's display: where the heading tape and the pitch ladder put their labels, and the
// installed hooks that make a ship, start and stop it, hand it to the scene's keys and answer
// the scene's target areas.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TLocalizer.h"
#include "astro/location/LocationServices.h"
#include "astro/location/TPlanetLocation.h"
#include "astro/location/TSpaceShipLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPortRenderer.h"
#include "skyview/situation/TSituationOptions.h"
#include "layers/selection/BodySelection.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/SpaceshipDisplay.h"
#include "skyview/situation/SituationServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace nav_test;

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

std::vector<int32_t> Values(const std::vector<SScaleLabel>& labels)
{
    std::vector<int32_t> out;
    for (const SScaleLabel& label : labels)
        out.push_back(label.value);
    return out;
}

std::vector<int32_t> Positions(const std::vector<SScaleLabel>& labels, int32_t origin)
{
    std::vector<int32_t> out;
    for (const SScaleLabel& label : labels)
        out.push_back(label.position - origin);
    return out;
}

TEST(SpaceshipDisplayScales, TheHeadingTapeLabelsEveryTwentyDegreesThreePixelsEach)
{
    const int32_t h = 140;
    const auto ten = HeadingTapeLabels(10.0 * kRadiansPerDegree, h, 240);
    EXPECT_EQ(Values(ten), (std::vector<int32_t>{340, 0, 20, 40}));
    EXPECT_EQ(Positions(ten, h), (std::vector<int32_t>{30, 90, 150, 210}));
    // The 320 at the tape's left end itself is not drawn.
    const auto zero = HeadingTapeLabels(0.0, h, 240);
    EXPECT_EQ(Values(zero), (std::vector<int32_t>{340, 0, 20}));
    EXPECT_EQ(Positions(zero, h), (std::vector<int32_t>{60, 120, 180}));
    EXPECT_TRUE(HeadingTapeLabels(std::nan(""), h, 240).empty());
}

TEST(SpaceshipDisplayScales, ThePitchLadderLabelsEveryTenDegreesAndNoneBeyondNinety)
{
    const int32_t top = 200;
    const auto level = PitchLadderLabels(0.0, top, 200);
    EXPECT_EQ(Values(level), (std::vector<int32_t>{20, 10, 0, -10, -20}));
    EXPECT_EQ(Positions(level, top), (std::vector<int32_t>{20, 60, 100, 140, 180}));
    for (const double degrees : {85.0, -85.0, 90.0})
        for (const SScaleLabel& label : PitchLadderLabels(degrees * kRadiansPerDegree, top, 200)) {
            EXPECT_LE(label.value, 90) << degrees;
            EXPECT_GE(label.value, -90) << degrees;
        }
}

class SpaceshipHooks : public ::testing::Test
{
protected:
    void SetUp() override { InstallSpaceships(); }
    void TearDown() override
    {
        world.situation->SetLocation(nullptr, false, false);
        RemoveSpaceships();
    }
    StNavigationWorld world;
};

TEST_F(SpaceshipHooks, AMadeShipIsStartedStoppedAndSteeredThroughTheHooks)
{
    SituationServices& services = GetSituationServices();
    ASSERT_TRUE(services.makeSpaceshipLocation);
    TLocation* made = services.makeSpaceshipLocation(TCartesian(1.0, 2.0, 3.0), kIdentityMatrix);
    auto* ship = dynamic_cast<TSpaceShipLocation*>(made);
    ASSERT_NE(ship, nullptr);
    world.situation->SetLocation(ship, false, false);

    services.startSpaceship(ship);
    EXPECT_TRUE(ship->IsRepeater());
    services.stopSpaceship(ship);
    EXPECT_FALSE(ship->IsRepeater());
    EXPECT_FALSE(ship->IsIdler());

    TSpaceshipKeyTarget* keys = GetSceneNavigationServices().spaceshipOf(*ship);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(&keys->GetMotion(), static_cast<LPeriodical*>(ship));
    const bool help = gShowFlightHelp;
    keys->ToggleSharedHeadUpDisplay();
    EXPECT_NE(gShowFlightHelp, help);
    keys->ToggleSharedHeadUpDisplay();
    keys->ToggleOwnHeadUpDisplay();
    EXPECT_TRUE(ship->ShowsJoystickAxes());
}

TEST_F(SpaceshipHooks, TheTargetAreasAreTheBoxRoundTheCentreAndTheWholeView)
{
    StNavigationWindow sky{world.situation.get(), 641, 481};
    TLocation* ship = GetSituationServices().makeSpaceshipLocation(TCartesian(1.0, 0.0, 0.0), kIdentityMatrix);
    world.situation->SetLocation(ship, false, false);
    TRect16 box{};
    TRect16 frame{};
    ASSERT_TRUE(ship->GetTargetAreas(sky.scene, &box, &frame));
    TRect32 local;
    sky.scene->GetLocalFrame32(local);
    const int32_t cv = local.top + (local.bottom - local.top) / 2;
    const int32_t ch = local.left + (local.right - local.left) / 2;
    EXPECT_EQ(box.top, cv - 100);
    EXPECT_EQ(box.left, ch - 120);
    EXPECT_EQ(box.bottom, cv + 100);
    EXPECT_EQ(box.right, ch + 120);
    EXPECT_EQ(frame.bottom, local.bottom);
    EXPECT_EQ(frame.right, local.right);
    // Other locations collect no targets.
    world.situation->SetLocation(new TStationaryLocation, false, false);
    EXPECT_FALSE(world.situation->GetLocation()->GetTargetAreas(sky.scene, &box, &frame));
}

// A target at a fixed distance (metres) that may stand for a body of the situation.
class DistantTarget : public SkyObject, public TBodySelection
{
public:
    DistantTarget(double metres, int32_t body) : SkyObject("Target", 0.0, 0.0), mMetres(metres), mBody(body)
    {
        bodyID = body;
    }
    double GetDistance(SelectionSituation*) const override { return mMetres; }
    int32_t GetBodyIdentifier() const override { return mBody; }

private:
    double mMetres;
    int32_t mBody;
};

TEST(SpaceshipDisplayTarget, ABodysDistanceIsToItsSurfaceAnyOtherTargetsAsItAnswers)
{
    constexpr double kMetresPerAU = 149597870660.0;
    constexpr double kEarthRadiusAU = 4.26e-5;
    StNavigationWorld world;
    TSituation& situation = *world.situation;
    auto sun = std::make_unique<TStaticPlanet>(kSunID, 0);
    auto earth = std::make_unique<TStaticPlanet>(kEarthID, kSunID);
    earth->SetRadius(kEarthRadiusAU);
    TBodySituation& bodies = situation.GetBodySituation();
    auto* root = new TDynamicPlanet(sun.get(), kSunID, 0, &bodies);
    (new TDynamicPlanet(earth.get(), kEarthID, kSunID, &bodies))->SetParent(root);
    situation.SetRootBody(root);

    const struct {
        double answered;
        int32_t body;
        double expected;
    } cases[] = {
        {1.0e9, kEarthID, 1.0e9 - kEarthRadiusAU * kMetresPerAU}, // to the Earth's surface
        {1.0e9, 0, 1.0e9},                                        // no body: as answered
        {1.0e9, 7, 1.0e9},                                        // a body the situation lacks
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, TargetDistance(DistantTarget(c.answered, c.body), situation)) << c.body;
    // A selection that is no body keeps its own answer, even one without a distance.
    EXPECT_DOUBLE_EQ(-1.0, TargetDistance(SkyObject("Star", 0.0, 0.0), situation));
    situation.SetRootBody(nullptr); // the tree goes before its descriptions
}

// Takes what the port hands the scene's drawer: the texts with their size and colour, and the
// lines.
class HudRecorder : public TPortRenderer
{
public:
    struct Text {
        std::string text;
        FPoint at;
        int16_t size;
        FColour colour;
    };
    bool IsReady() const override { return true; }
    void SetDrawMode(int) override {}
    void SetLineWidth(float) override {}
    void DisableTexturing() override {}
    void DrawLine(const FPoint&, const FPoint&, const FColour&, float, uint16_t) override { ++lines; }
    void FillRect(const FRect&, const FColour&) override {}
    void DrawQuadStrip(const FPoint*, int32_t, const FColour&) override {}
    void DrawQuad(const FPoint&, const FPoint&, const FPoint&, const FPoint&, const FColour&) override {}
    void DrawTriangle(const FPoint&, const FPoint&, const FPoint&, const FColour&, bool, float) override {}
    void DrawBitmapFontString(const FPoint& at, const unsigned char*, int16_t size, uint8_t, const unsigned char* text,
                              const FColour& colour) override
    {
        texts.push_back({std::string(reinterpret_cast<const char*>(text + 1), text[0]), at, size, colour});
    }
    void FillPolygonsTessellated(TPolygon* const*, int32_t) override {}
    bool DrawGLTextLabel(const unsigned char*, int16_t, int16_t, int16_t, uint8_t, const unsigned char*, int16_t,
                         const FPoint&, const FColour&, double) override
    {
        return true;
    }
    const Text* Find(const std::string& start) const
    {
        for (const Text& t : texts)
            if (t.text.rfind(start, 0) == 0)
                return &t;
        return nullptr;
    }
    std::vector<Text> texts;
    int lines = 0;
};

class SpaceshipDisplayDrawing : public SpaceshipHooks
{
protected:
    // One display of the ship into a 641 x 481 sky view (frame centre {240, 320}).
    HudRecorder Draw(TSpaceShipLocation& ship)
    {
        StNavigationWindow sky{world.situation.get(), 641, 481};
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        HudRecorder recorder;
        port.SetPortToPane(sky.scene);
        port.SetOpenGLRenderer(&recorder);
        DrawSpaceshipDisplay(ship, *sky.scene);
        port.SetOpenGLRenderer(nullptr);
        return recorder;
    }
    TSpaceShipLocation& Ship(const TCartesian& position)
    {
        TLocation* made = GetSituationServices().makeSpaceshipLocation(position, kIdentityMatrix);
        world.situation->SetLocation(made, false, false);
        return *static_cast<TSpaceShipLocation*>(made);
    }
};

TEST_F(SpaceshipDisplayDrawing, TheTextsTheirColoursAndSizesAndNothingWhileTheDisplayIsOff)
{
    constexpr double kLight = 7.214359735740139; // AU an hour
    TSpaceShipLocation& ship = Ship(TCartesian(1.0, 0.0, 0.0));
    gShowFlightHelp = true;
    ship.SetSpeed(kLight);
    HudRecorder atLight = Draw(ship);
    const HudRecorder::Text* speed = atLight.Find("Speed: ");
    ASSERT_NE(speed, nullptr);
    EXPECT_LT(speed->colour.green, 0.7f) << "exactly the speed of light stays light blue";
    EXPECT_EQ(speed->size, 12);
    const HudRecorder::Text* distance = atLight.Find("Distance from the origin: ");
    ASSERT_NE(distance, nullptr);
    EXPECT_FLOAT_EQ(speed->at.v - distance->at.v, 14.0f) << "the line below the distance";
    EXPECT_FLOAT_EQ(speed->at.h, distance->at.h);
    // Not flying: the yellow pause text at size 40; the help block with the joystick line.
    const HudRecorder::Text* pause = atLight.Find("Flight stopped");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->size, 40);
    EXPECT_FLOAT_EQ(pause->colour.blue, 0.0f);
    EXPECT_NE(atLight.Find("Joystick:   "), nullptr);
    EXPECT_GE(atLight.lines, 5) << "the frame rails";

    ship.SetSpeed(8.0);
    const HudRecorder fast = Draw(ship);
    const HudRecorder::Text* faster = fast.Find("Speed: ");
    ASSERT_NE(faster, nullptr);
    EXPECT_FLOAT_EQ(faster->colour.red, 0.0f) << "green above the speed of light";
    EXPECT_FLOAT_EQ(faster->colour.green, 1.0f);
    EXPECT_FLOAT_EQ(faster->colour.blue, 0.0f);

    // Beyond the farthest distance shown: the text without a number.
    ship.SetPosition(kFrameJ2000, TCartesian(2e26 / 149597870660.0, 0.0, 0.0));
    const HudRecorder beyond = Draw(ship);
    const HudRecorder::Text* far = beyond.Find("Distance from the origin: ");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->text, "Distance from the origin: beyond the observable universe");

    world.situation->GetOptions().SetHeadUpDisplay(false);
    HudRecorder off = Draw(ship);
    EXPECT_TRUE(off.texts.empty()) << "not even the help block";
    EXPECT_EQ(off.lines, 0);
    world.situation->GetOptions().SetHeadUpDisplay(true);
}

} // namespace
