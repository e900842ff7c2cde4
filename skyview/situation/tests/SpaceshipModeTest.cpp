// Spaceship mode: entering lifts an observer on a body and puts it into a ship that looks where
// the view looked, without menu shortcuts; leaving leaves a fixed point where the ship was,
// following what the view centred on or the Sun; the calls that change nothing.

#include "skyview/situation/tests/SituationFakes.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/TTimeStep.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TStationaryLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "layers/agents/SmoothTransitions.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace situation_test;

namespace {

constexpr double kEarthRadiusAU = 4.26e-5;
constexpr double kMetresPerUnit = 149597870660.0;

// A spaceship as the situation sees it: a fixed point of the spaceship kind.
class FakeShip : public TStationaryLocation
{
public:
    FakeShip() { mKind = kLocationKindSpaceship; }
    FakeShip(const FakeShip& other) : TStationaryLocation(other) { mKind = kLocationKindSpaceship; }
    TLocation* Clone() const override { return new FakeShip(*this); }
};

// An object with a place in space.
class PlacedSelection : public RecordSelection
{
public:
    PlacedSelection(const std::string& name, const TCartesian& at)
        : RecordSelection(name), mAt(at)
    {
    }
    TSelection* Clone() const override { return new PlacedSelection(GetNameText(), mAt); }
    bool Get3DPosition(TCartesian& out, SelectionSituation*) const override
    {
        out = mAt;
        return true;
    }
    TCartesian mAt;
};

class SpaceshipMode : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSmoothTransitions(false);
        SituationServices& services = GetSituationServices();
        services.makeSpaceshipLocation = [this](const TCartesian&, const TMatrix&) -> TLocation* {
            ++shipsMade;
            return new FakeShip;
        };
        services.startSpaceship = [this](TLocation*) { ++starts; };
        services.stopSpaceship = [this](TLocation*) { ++stops; };
        services.switchShortcuts = [this](bool off) { shortcutsOff = off; };
        services.makeSunSelection = [] { return new PlacedSelection("Sun", TCartesian()); };
    }
    void MakeBodies(TSituation& situation)
    {
        sun = std::make_unique<TStaticPlanet>(kSunID, 0);
        earth = std::make_unique<TStaticPlanet>(kEarthID, kSunID);
        earth->SetRadius(kEarthRadiusAU);
        TBodySituation& bodies = situation.GetBodySituation();
        auto* root = new TDynamicPlanet(sun.get(), kSunID, 0, &bodies);
        (new TDynamicPlanet(earth.get(), kEarthID, kSunID, &bodies))->SetParent(root);
        situation.SetRootBody(root);
        situation.SetLocation(new TPlanetLocation(kEarthID), false, false);
        world.scene.situation = &situation;
    }

    StSituationWorld world;
    std::unique_ptr<TStaticPlanet> sun;
    std::unique_ptr<TStaticPlanet> earth;
    int shipsMade = 0, starts = 0, stops = 0;
    bool shortcutsOff = false;
};

} // namespace

TEST_F(SpaceshipMode, CallsThatFindNothingToChangeAnswerFalse)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    TLocation* ground = situation.GetLocation();
    world.scene.situation = nullptr; // no scene shows it
    EXPECT_FALSE(situation.SetSpaceshipMode(true, false));
    world.scene.situation = &situation;
    EXPECT_FALSE(situation.SetSpaceshipMode(false, false)); // not in a ship
    GetSituationServices().makeSpaceshipLocation = nullptr; // no ship to ride
    EXPECT_FALSE(situation.SetSpaceshipMode(true, false));
    EXPECT_EQ(ground, situation.GetLocation());
    EXPECT_FALSE(situation.IsSpaceshipMode());
    EXPECT_FALSE(shortcutsOff);
}

TEST_F(SpaceshipMode, EnteringRisesOffTheBodyAndRidesAShipLookingTheSameWay)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    // The view looks along a turned gaze; aiming it along local x makes it the identity.
    world.scene.gaze = TMatrix(0.7, uint8_t(1));
    SituationLog log;
    situation.AddListener(&log);
    situation.SetSpaceshipReentryPending(true);
    ASSERT_TRUE(situation.SetSpaceshipMode(true, true));

    EXPECT_NEAR(2.0 * kEarthRadiusAU * kMetresPerUnit, world.scene.flewTo, 1e-3);
    TLocation* ship = situation.GetLocation();
    ASSERT_EQ(kLocationKindSpaceship, ship->GetKind());
    EXPECT_TRUE(situation.IsSpaceshipMode());
    EXPECT_TRUE(situation.IsInSpaceView());
    EXPECT_FALSE(situation.IsSpaceshipReentryPending());
    EXPECT_TRUE(world.scene.orientationSwitch);
    EXPECT_EQ(1, starts);
    EXPECT_TRUE(shortcutsOff);
    EXPECT_EQ(nullptr, world.scene.GetTrackedObject());
    EXPECT_NE(log.codes.end(), std::find(log.codes.begin(), log.codes.end(), 21400));
    // Where the risen observer was, turned by the gaze the view had.
    TCartesian at;
    ship->GetPosition(kFrameJ2000, at);
    EXPECT_LT(std::fabs(at.Length() - world.scene.risenPosition.Length()), 1e-12);
    TMatrix orientation;
    ship->GetOrientationMatrix(orientation);
    const TMatrix gaze(0.7, uint8_t(1));
    EXPECT_TRUE(orientation.IsClose(TMatrix(gaze, world.scene.risenOrientation)));
    TTimeStep realTime;
    realTime.SetScaledMultiplier(1.0);
    EXPECT_TRUE(realTime == situation.GetCurrentTime().GetTimeStep());

    EXPECT_FALSE(situation.SetSpaceshipMode(true, false)); // already riding
    EXPECT_EQ(1, shipsMade);
    situation.RemoveListener(&log);
}

TEST_F(SpaceshipMode, LeavingLeavesAFixedPointFollowingTheCentredObjectOrTheSun)
{
    struct Case
    {
        bool centred;       // the view centres on an object
        const char* followed;
        TCartesian reference;
    };
    const Case cases[] = {{true, "Mars", TCartesian(1.5, 0.0, 0.0)},
                          {false, "Sun", TCartesian()}};
    for (const Case& c : cases) {
        TSituation situation(nullptr, true);
        MakeBodies(situation);
        ASSERT_TRUE(situation.SetSpaceshipMode(true, false));
        TCartesian shipAt;
        situation.GetLocation()->GetPosition(kFrameJ2000, shipAt);
        if (c.centred)
            world.scene.centred = std::make_unique<PlacedSelection>("Mars", c.reference);
        SituationLog log;
        situation.AddListener(&log);
        ASSERT_TRUE(situation.SetSpaceshipMode(false, false));
        situation.RemoveListener(&log);

        auto* point = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
        ASSERT_NE(nullptr, point);
        EXPECT_EQ(kLocationKindStationary, point->GetKind());
        TCartesian at;
        point->GetPosition(kFrameJ2000, at);
        TCartesian moved;
        SubtractVectors(moved, at, shipAt);
        EXPECT_LT(moved.Length(), 1e-12);
        TCartesian reference;
        int32_t frame = 0;
        point->GetReferencePoint(reference, frame);
        EXPECT_EQ(c.reference, reference) << c.followed;
        ASSERT_NE(nullptr, world.scene.GetTrackedObject());
        EXPECT_EQ(c.followed, world.scene.GetTrackedObject()->GetNameText());
        EXPECT_FALSE(situation.IsSpaceshipMode());
        EXPECT_FALSE(shortcutsOff);
        EXPECT_EQ(kFlowForward, situation.GetCurrentTime().GetFlowMode());
        // The new place is announced before the mode's end.
        const auto changed = std::find(log.codes.begin(), log.codes.end(), msg_LocationChanged);
        const auto left = std::find(log.codes.begin(), log.codes.end(), 21401);
        ASSERT_NE(log.codes.end(), left);
        EXPECT_LT(changed, left);
        EXPECT_FALSE(situation.SetSpaceshipMode(false, false)); // left already
        world.scene.tracked.reset();
        world.scene.centred.reset();
    }
    EXPECT_EQ(2, stops);
}

TEST_F(SpaceshipMode, TheSpaceshipButtonDoesNothingForASceneOutsideAWindow)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    TLocation* ground = situation.GetLocation();
    TMessage button(kSpaceshipButtonMessage, 1, nullptr);
    situation.ListenToMessage(button);
    EXPECT_FALSE(situation.IsSpaceshipMode());
    EXPECT_EQ(ground, situation.GetLocation());
    EXPECT_EQ(0, shipsMade);
}
