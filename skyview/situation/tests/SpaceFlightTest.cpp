// Flights through space: the fixed point the observer leaves a body as, the speed profile's
// duration and its largest steps, the turn towards the destination's orientation, the arrival on
// a body, and leaving the surface into space.

#include "skyview/situation/tests/SituationFakes.h"

#include "astro/TLocalizer.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TStationaryLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "foundation/text/ModifierKeys.h"
#include "layers/agents/SmoothTransitions.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TTimer.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace situation_test;

namespace {

constexpr double kEarthRadiusAU = 4.26e-5;
constexpr double kMetresPerUnit = 149597870660.0;

double sNow = 0.0;
double StandInClock() { return sNow; }
int16_t ShiftHeld(int32_t virtualKey) { return virtualKey == 16 ? int16_t(0x8000) : int16_t(0); }

TStationaryLocation* PointAt(const TCartesian& position)
{
    auto* point = new TStationaryLocation;
    point->SetPosition(kFrameJ2000, position);
    return point;
}

TCartesian PositionOf(TLocation* location)
{
    TCartesian position;
    location->GetPosition(kFrameJ2000, position);
    return position;
}

double Distance(const TCartesian& a, const TCartesian& b)
{
    TCartesian d;
    SubtractVectors(d, a, b);
    return d.Length();
}

class SpaceFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSmoothTransitions(false);
        sNow = 1e9;
        SetMicrosecondClock(&StandInClock);
    }
    void TearDown() override { SetMicrosecondClock(nullptr); }

    // A Sun with the Earth as the situation's body tree.
    void MakeBodies(TSituation& situation)
    {
        sun = std::make_unique<TStaticPlanet>(kSunID, 0);
        earth = std::make_unique<TStaticPlanet>(kEarthID, kSunID);
        earth->SetRadius(kEarthRadiusAU);
        TBodySituation& bodies = situation.GetBodySituation();
        auto* root = new TDynamicPlanet(sun.get(), kSunID, 0, &bodies);
        (new TDynamicPlanet(earth.get(), kEarthID, kSunID, &bodies))->SetParent(root);
        situation.SetRootBody(root);
        world.scene.situation = &situation;
    }
    // One frame of the flight, the stand-in clock advanced by the frame's time.
    void Frame(TSituation& situation)
    {
        sNow += world.scene.frameSeconds * 1e6;
        situation.StepFlight(&world.scene);
    }

    StSituationWorld world;
    std::unique_ptr<TStaticPlanet> sun; // outlive the situation's tree
    std::unique_ptr<TStaticPlanet> earth;
};

} // namespace

TEST_F(SpaceFlight, TheSpacePhaseTakesFifteenToTwentyFiveSecondsAndNeverJumps)
{
    struct Case
    {
        double distance; // AU
        double speed;    // 10070/67
        double seconds;  // of real time
    };
    // The speed factor shortens the profile's time and runs its clock faster, both by f.
    const Case cases[] = {{1.0, 1.0, 15.0}, {148.41, 1.0, 25.0}, {1000.0, 1.0, 25.0},
                          {1.0, 2.0, 3.75}};
    for (const Case& c : cases) {
        GetSituationServices().preferences.flightSpeed = c.speed;
        TSituation situation(nullptr, true);
        world.scene.situation = &situation;
        situation.SetLocation(PointAt(TCartesian(1.0, 0.0, 0.0)), false, false);
        TLocation* there = PointAt(TCartesian(1.0 + c.distance, 0.0, 0.0));
        situation.SetLocation(there, false, true);
        ASSERT_TRUE(situation.IsFlying());

        int frames = 0;
        double largest = 0.0;
        TCartesian last = PositionOf(situation.GetLocation());
        while (situation.IsFlying() && frames < 100000) {
            Frame(situation);
            ++frames;
            const TCartesian now = PositionOf(situation.GetLocation());
            const double step = Distance(last, now);
            if (situation.IsFlying()) {
                largest = std::max(largest, step);
                // Never past the destination.
                EXPECT_LE(now.x, 1.0 + c.distance) << c.distance;
            }
            last = now;
        }
        EXPECT_EQ(there, situation.GetLocation());
        EXPECT_NEAR(c.seconds, frames * world.scene.frameSeconds, 2.0 * world.scene.frameSeconds)
            << c.distance << " AU at speed " << c.speed;
        EXPECT_LE(largest, 0.02 * c.distance * (1.0 + 1e-12)) << c.distance;
        EXPECT_GT(largest, 0.0);
    }
}

TEST_F(SpaceFlight, TheFixedPointTurnsTowardsTheDestinationsOrientation)
{
    TSituation situation(nullptr, true);
    world.scene.situation = &situation;
    situation.SetLocation(PointAt(TCartesian(1.0, 0.0, 0.0)), false, false);
    TStationaryLocation* there = PointAt(TCartesian(2.0, 0.0, 0.0));
    const TMatrix turned(1.0, uint8_t(0));
    there->SetOrientationMatrix(turned);
    situation.SetLocation(there, false, true);

    Frame(situation);
    auto* point = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, point);
    EXPECT_FALSE(point->IsAutoRevolving()); // a flight does not revolve
    EXPECT_TRUE(point->GetTargetOrientation().IsClose(turned));
    // Half a turn of a radian takes 2 s at 0.5 rad/s; the flight lasts 15 s.
    for (int i = 0; i < 240 && situation.IsFlying(); ++i)
        Frame(situation);
    TMatrix orientation;
    point->GetOrientationMatrix(orientation);
    EXPECT_TRUE(orientation.IsClose(turned));
}

TEST_F(SpaceFlight, LeavingABodyWaitsForTheViewThenBecomesAFixedPointAndArrives)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    situation.SetLocation(new TPlanetLocation(kEarthID), false, false);
    const TCartesian start = PositionOf(situation.GetLocation());
    TStationaryLocation* there = PointAt(TCartesian(start.x + 1.0, start.y, start.z));
    situation.SetLocation(there, false, true);

    // The rise first, on the body.
    Frame(situation);
    ASSERT_NE(nullptr, dynamic_cast<TPlanetLocation*>(situation.GetLocation()));
    int frames = 0;
    world.scene.trackingSettled = false;
    while (dynamic_cast<TPlanetLocation*>(situation.GetLocation()) != nullptr && frames < 20000) {
        Frame(situation);
        ++frames;
    }
    // While the view is not settled the observer stays on the body, however many frames pass.
    EXPECT_EQ(20000, frames);
    EXPECT_TRUE(situation.IsFlying());
    auto* high = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, high);
    const TCartesian top = PositionOf(high);
    TMatrix orientation;
    high->GetOrientationMatrix(orientation);

    world.scene.trackingSettled = true;
    SituationLog log;
    situation.AddListener(&log);
    Frame(situation);
    auto* point = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, point);
    // Out at the same place, looking the same way, then moving towards the destination.
    TMatrix pointOrientation;
    point->GetOrientationMatrix(pointOrientation);
    EXPECT_TRUE(pointOrientation.IsClose(orientation));
    EXPECT_LT(Distance(top, PositionOf(point)), 0.02 * 1.0 + 1e-12);
    EXPECT_NE(log.codes.end(), std::find(log.codes.begin(), log.codes.end(), msg_LocationChanged));
    situation.RemoveListener(&log);

    frames = 0;
    while (situation.IsFlying() && frames < 20000) {
        Frame(situation);
        ++frames;
    }
    EXPECT_EQ(there, situation.GetLocation());
    EXPECT_LT(frames, 20000);
}

TEST_F(SpaceFlight, AFlightFromSpaceDescendsOntoTheBody)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    auto* probe = new TPlanetLocation(kEarthID);
    probe->SetElevation(2000.0, false);
    situation.SetLocation(probe, false, false);
    const TCartesian ground = PositionOf(probe);
    situation.SetLocation(PointAt(TCartesian(ground.x + 0.5, ground.y, ground.z)), false, false);
    ASSERT_NE(nullptr, dynamic_cast<TStationaryLocation*>(situation.GetLocation()));

    auto* there = new TPlanetLocation(kEarthID);
    there->SetElevation(2000.0, false);
    situation.SetLocation(there, false, true);
    int frames = 0;
    bool landed = false;
    while (situation.IsFlying() && frames < 20000) {
        Frame(situation);
        ++frames;
        if (auto* onBody = dynamic_cast<TPlanetLocation*>(situation.GetLocation())) {
            if (!landed) {
                landed = true;
                // The arrival takes the height the fixed point had above the body.
                EXPECT_NEAR(2000.0, onBody->GetElevation(), 1.0);
            }
        }
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(there, situation.GetLocation());
    EXPECT_NEAR(15.0, frames * world.scene.frameSeconds, 1.0);
}

TEST_F(SpaceFlight, LeavingTheSurfaceMakesAFixedPointWhereTheObserverWas)
{
    TSituation situation(nullptr, false);
    MakeBodies(situation);
    world.document = std::make_unique<FakeDocument>(situation);
    auto* ground = new TPlanetLocation(kEarthID);
    ground->SetElevation(10.0, false);
    situation.SetLocation(ground, false, false);
    const TCartesian start = PositionOf(ground);
    TMatrix orientation;
    ground->GetOrientationMatrix(orientation);

    // Undoable: through a value list, and the undo brings the body location back.
    situation.LeaveSurface(false, true, 11000, 68);
    auto* point = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, point);
    EXPECT_LT(Distance(start, PositionOf(point)), 1e-12);
    TMatrix pointOrientation;
    point->GetOrientationMatrix(pointOrientation);
    EXPECT_TRUE(pointOrientation.IsClose(orientation));
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    auto* back = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, back);
    EXPECT_EQ(10.0, back->GetElevation());

    // Lifted by the solar-system layer's height when low on a large body; the elevation stays.
    GetSituationServices().leaveSurfaceKilometres = [] { return 1000.0; };
    situation.LeaveSurface(false, false, 11000, 68);
    point = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, point);
    EXPECT_NEAR(1e6 / kMetresPerUnit, Distance(start, PositionOf(point)),
                1e-3 * 1e6 / kMetresPerUnit);
    EXPECT_EQ(1, situation.GetUndoer()->CountActions()); // not undoable: nothing posted

    // With Shift down a spaceship is asked for; without one the fixed point stands in.
    int asked = 0;
    GetSituationServices().makeSpaceshipLocation = [&](const TCartesian&,
                                                       const TMatrix&) -> TLocation* {
        ++asked;
        return nullptr;
    };
    SetKeyStateReader(&ShiftHeld);
    ResetModifierKeyCache();
    UpdateModifierKeys();
    sNow += 30000.0; // past the cache's 0.02 s
    situation.LeaveSurface(false, false, 11000, 68);
    SetKeyStateReader(nullptr);
    ResetModifierKeyCache();
    EXPECT_EQ(1, asked);
    EXPECT_NE(nullptr, dynamic_cast<TStationaryLocation*>(situation.GetLocation()));
}

TEST_F(SpaceFlight, ALocationAppliedWithASelectionMarksItCentred)
{
    TSituation situation(nullptr, true);
    world.scene.situation = &situation;
    situation.SetLocation(PointAt(TCartesian(1.0, 0.0, 0.0)), false, false);
    for (bool withSelection : {false, true}) {
        RecordSelection object("Vega");
        situation.ApplyLocation(PointAt(TCartesian(2.0, 0.0, 0.0)), false, false, &object,
                                withSelection, false, 11000, 68);
        EXPECT_EQ(withSelection, object.IsKeptCentred());
        // The situation made its own fixed point from the list.
        auto* point = dynamic_cast<TStationaryLocation*>(situation.GetLocation());
        ASSERT_NE(nullptr, point);
        EXPECT_LT(Distance(TCartesian(2.0, 0.0, 0.0), PositionOf(point)), 1e-12);
    }
}
