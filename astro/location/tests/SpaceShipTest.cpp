// The spaceship: its defaults, the turn rates with their step counters and decay, the speed and
// thrust law, the move in situation time, the flight step only while the host lets it fly, its
// stored forms, and leaving the periodicals with its situation.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/TTime.h"
#include "astro/location/FlightBindings.h"
#include "astro/location/LocationRecords.h"
#include "astro/location/TSpaceShipLocation.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/text/ModifierKeys.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/shell/FrameworkEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

using namespace location_test;

namespace {

constexpr double kMinimumSpeed = TSpaceShipLocation::kMinimumSpeed;
constexpr int16_t kKeypad4 = 0x64;
constexpr int16_t kKeypad6 = 0x66;
constexpr int16_t kKeypad7 = 0x67;
constexpr int16_t kKeypad9 = 0x69;
constexpr int16_t kKeyA = 0x41;
constexpr int16_t kKeyZ = 0x5A;

std::set<int32_t> sHeld;
int16_t HeldKeys(int32_t key) { return sHeld.count(key) != 0 ? int16_t(0x8000) : int16_t(0); }

class FakeHost : public TSpaceshipHost
{
public:
    bool MayFly(TSpaceShipLocation&) override { return flies; }
    void DrawDisplay(TSpaceShipLocation&, void*) override { ++draws; }
    bool GetTargetAreas(TSpaceShipLocation&, void*, void*, void*) override { return true; }
    bool flies = false;
    int draws = 0;
};

class SpaceShip : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        ResetFlightBindings();
        sHeld.clear();
        mPreviousReader = SetKeyStateReader(HeldKeys);
        location_services::SetSpaceshipHost(&mHost);
    }
    void TearDown() override
    {
        location_services::SetSpaceshipHost(nullptr);
        SetKeyStateReader(mPreviousReader);
        sHeld.clear();
        ResetFlightBindings();
        LocationWorld::TearDown();
    }
    // A ship that the situation holds (the situation keeps the one reference).
    TSpaceShipLocation* HeldShip()
    {
        auto* ship = new TSpaceShipLocation;
        mSituation.SetLocation(ship);
        return ship;
    }
    void Steps(TSpaceShipLocation& ship, int count)
    {
        for (int i = 0; i < count; ++i)
            ship.ApplyFlightControls();
    }

    FakeHost mHost;
    KeyStateReader mPreviousReader = nullptr;
};

} // namespace

TEST_F(SpaceShip, ANewShipIsAtRestWithItsNameKindAndPanel)
{
    TSpaceShipLocation* ship = HeldShip();
    EXPECT_EQ(ship->GetKind(), kLocationKindSpaceship);
    EXPECT_EQ(ship->GetClassID(), FourCC("SpLo"));
    EXPECT_EQ(ship->GetPanelID(), 2035);
    EXPECT_EQ(ship->GetSpeed(), 0.0);
    EXPECT_TRUE(ship->GetControlZoneFlag());
    EXPECT_FALSE(ship->ShowsJoystickAxes());
    LStr255 name;
    ship->SetName(LStr255("Mine"));
    ship->GetName(name, false);
    EXPECT_EQ(name, LStr255(10143, 9));
    EXPECT_GT(ship->GetText(0).Length(), 0); // the help lines are loaded
    EXPECT_EQ(ship->GetSpeedGaugeFraction(), 0.0);
}

TEST_F(SpaceShip, SpeedGrowsAndShrinksGeometricallyWithTheThrust)
{
    TSpaceShipLocation* ship = HeldShip();
    sHeld = {kKeyA};
    ship->ApplyFlightControls();
    EXPECT_DOUBLE_EQ(ship->GetSpeed(), kMinimumSpeed * 1.0305);
    EXPECT_EQ(ship->GetThrustLevel(), 1.0);
    EXPECT_EQ(ship->GetThrustState(), 1);

    // Braking at 1e-5 with the level reaching 2 (f = 0.031).
    ship->SetSpeed(1e-5);
    sHeld = {kKeyZ};
    ship->ApplyFlightControls();
    EXPECT_DOUBLE_EQ(ship->GetSpeed(), 9.38e-6);
    EXPECT_EQ(ship->GetThrustState(), 2);
    // Further braking stops the ship as soon as it would fall below the minimum.
    Steps(*ship, 10);
    EXPECT_EQ(ship->GetSpeed(), 0.0);

    // Both keys: the state ends accelerating.
    sHeld = {kKeyA, kKeyZ};
    ship->ApplyFlightControls();
    EXPECT_EQ(ship->GetThrustState(), 1);
    bool accelerating = false;
    EXPECT_GT(ship->GetThrustGaugeFraction(accelerating), 0.0);
    EXPECT_TRUE(accelerating);

    // No key at speed 0: 4 levels a step, down to 0.
    sHeld = {kKeyA};
    Steps(*ship, 20);
    ship->SetSpeed(0.0);
    const double level = ship->GetThrustLevel();
    sHeld.clear();
    ship->ApplyFlightControls();
    EXPECT_EQ(ship->GetThrustLevel(), level - 4.0);
    Steps(*ship, 20);
    EXPECT_EQ(ship->GetThrustLevel(), 0.0);

    // The speed never passes the maximum.
    ship->SetSpeed(TSpaceShipLocation::kMaximumSpeed);
    sHeld = {kKeyA};
    ship->ApplyFlightControls();
    EXPECT_EQ(ship->GetSpeed(), TSpaceShipLocation::kMaximumSpeed);
    EXPECT_EQ(ship->GetSpeedGaugeFraction(), 1.0);
}

TEST_F(SpaceShip, AHeldTurnKeyBuildsUpToThirtyStepsAndDecaysWhenReleased)
{
    TSpaceShipLocation* ship = HeldShip();
    sHeld = {kKeypad4};
    Steps(*ship, 40);
    EXPECT_EQ(ship->GetYawSteps(), 30);
    sHeld.clear();
    Steps(*ship, 29);
    EXPECT_EQ(ship->GetYawSteps(), 1);
    ship->ApplyFlightControls();
    EXPECT_EQ(ship->GetYawSteps(), 0);
    ship->ApplyFlightControls();
    const TMatrix& rate = ship->GetYawRate();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rate.m[i], kIdentityMatrix.m[i]) << i;

    // Both keys of an axis: the first match of the order wins (roll: the negative one).
    sHeld = {kKeypad4, kKeypad6, kKeypad7, kKeypad9};
    ship->ApplyFlightControls();
    EXPECT_EQ(ship->GetYawSteps(), 1);
    EXPECT_EQ(ship->GetRollSteps(), -1);
}

TEST_F(SpaceShip, ATurnChangesTheOrientationAndSaysSo)
{
    TSpaceShipLocation* ship = HeldShip();
    MessageLog log;
    ship->AddListener(&log);
    sHeld = {kKeypad4};
    ship->ApplyFlightControls();
    EXPECT_EQ(log.Count(msg_LocationChanged), 1);
    const TCartesian forward = ship->GetForwardDirection();
    EXPECT_NEAR(std::atan2(forward.y, forward.x), FlightBindings().yawStep, 1e-12);
    ship->RemoveListener(&log);
}

TEST_F(SpaceShip, TheShipTravelsInSituationTimeForwardsAndBackwards)
{
    TTime& time = mSituation.GetTime();
    time.SetJulianDateAndNotify(2451545.0, false);
    TSpaceShipLocation* ship = HeldShip();
    ship->SetPosition(kFrameJ2000, TCartesian(1.0, 0.0, 0.0));
    ship->SetSpeed(1.0); // AU an hour
    time.SetJulianDateAndNotify(2451546.0, false);
    TCartesian where;
    ship->GetPosition(kFrameJ2000, where);
    EXPECT_NEAR(where.x, 25.0, 1e-9);
    EXPECT_NEAR(where.y, 0.0, 1e-12);
    time.SetJulianDateAndNotify(2451545.5, false);
    ship->GetPosition(kFrameJ2000, where);
    EXPECT_NEAR(where.x, 13.0, 1e-9);
    // A stopped clock lets it stand.
    time.SetJulianDateAndNotify(2451545.5, false);
    ship->GetPosition(kFrameJ2000, where);
    EXPECT_NEAR(where.x, 13.0, 1e-9);
}

TEST_F(SpaceShip, TheFlightStepRunsOnlyWhileTheHostLetsTheShipFly)
{
    TSpaceShipLocation* ship = HeldShip();
    sHeld = {kKeyA};
    FrameworkEvent event{};
    ship->SpendTime(event);
    EXPECT_EQ(ship->GetSpeed(), 0.0);
    mHost.flies = true;
    ship->SpendTime(event);
    EXPECT_GT(ship->GetSpeed(), 0.0);
    location_services::SetSpaceshipHost(nullptr);
    const double speed = ship->GetSpeed();
    ship->SpendTime(event);
    EXPECT_EQ(ship->GetSpeed(), speed);
    ship->DrawHUD(nullptr); // no host: nothing drawn, no failure
    location_services::SetSpaceshipHost(&mHost);
    ship->DrawHUD(nullptr);
    EXPECT_EQ(mHost.draws, 1);
}

// A closed document drops its location: the ship must not stay among the periodicals.
TEST_F(SpaceShip, AShipWithoutASituationLeavesTheIdlersAndRepeaters)
{
    TSpaceShipLocation* ship = HeldShip();
    ship->Retain();
    ship->AddToIdlers();
    ship->AddToRepeaters();
    EXPECT_TRUE(ship->IsIdler());
    mSituation.SetLocation(nullptr);
    EXPECT_FALSE(ship->IsIdler());
    EXPECT_FALSE(ship->IsRepeater());
    ship->Release();
}

TEST_F(SpaceShip, ItsRecordComesBackAsAShipAtRestAndItsKindWordsAreChecked)
{
    TSpaceShipLocation* ship = HeldShip();
    ship->SetPosition(kFrameJ2000, TCartesian(2.0, 3.0, 4.0));
    ship->SetSpeed(5.0);
    LHandleStream stream;
    ship->WriteToStream(stream, kCurrentStreamVersion);
    stream.SetMarker(0, streamFrom_Start);
    std::unique_ptr<TLocation, void (*)(TLocation*)> read(ReadLocationRecord(stream),
                                                          [](TLocation* l) { l->Release(); });
    auto* back = dynamic_cast<TSpaceShipLocation*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetSpeed(), 0.0);
    TCartesian where;
    back->GetPosition(kFrameJ2000, where);
    EXPECT_DOUBLE_EQ(where.x, 2.0);
    EXPECT_DOUBLE_EQ(where.z, 4.0);

    std::unique_ptr<TLocation, void (*)(TLocation*)> copy(ship->Clone(), [](TLocation* l) { l->Release(); });
    EXPECT_EQ(static_cast<TSpaceShipLocation*>(copy.get())->GetSpeed(), 5.0);

    struct Case {
        const char* kind;
        bool accepted;
    } cases[] = {{nullptr, true}, {"Spaceship", true}, {"Stationary", false}, {"spaceship", false}};
    for (const Case& c : cases) {
        TValueList list;
        if (c.kind != nullptr)
            list.SetStringRes(kLocationKeyList, 1, LStr255(c.kind), false);
        EXPECT_EQ(ship->AcceptsValueList(list), c.accepted) << (c.kind ? c.kind : "(none)");
    }
}
