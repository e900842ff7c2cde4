// Flights over a body's surface frame by frame, location changes through value lists, leaving
// the surface and the destination's name.

#include "skyview/situation/tests/SituationFakes.h"

#include "astro/TLocalizer.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "layers/agents/SmoothTransitions.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace situation_test;

namespace {

constexpr double kEarthRadiusAU = 4.26e-5;
constexpr double kMetresPerUnit = 149597870660.0;

class SituationFlight : public ::testing::Test {
protected:
    void SetUp() override { SetSmoothTransitions(false); }

    // A Sun with the Earth as the situation's body tree, and the observer on it.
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
    TPlanetLocation* Here(TSituation& situation)
    {
        return dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    }
    // Frames until the flight ends (at most 20000).
    int Fly(TSituation& situation)
    {
        int frames = 0;
        while (situation.IsFlying() && frames < 20000) {
            situation.StepFlight(&world.scene);
            ++frames;
        }
        return frames;
    }

    StSituationWorld world;
    std::unique_ptr<TStaticPlanet> sun; // outlive the situation's tree
    std::unique_ptr<TStaticPlanet> earth;
};

} // namespace

TEST_F(SituationFlight, AFlightOverTheSurfaceRisesTravelsAndComesDown)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    auto* there = static_cast<TPlanetLocation*>(Here(situation)->Clone());
    there->SetLatitude(0.5, false, false);
    situation.SetLocation(there, false, true);
    ASSERT_TRUE(situation.IsFlying());

    // The first frames rise toward 15 % of the radius and keep the surface point.
    const double latitude = Here(situation)->GetLatitude();
    situation.StepFlight(&world.scene);
    EXPECT_GT(Here(situation)->GetElevation(), 0.0);
    EXPECT_EQ(latitude, Here(situation)->GetLatitude());
    EXPECT_GT(world.scene.keepAnimating, 0);

    double highest = 0.0;
    int frames = 0;
    while (situation.IsFlying() && frames < 20000) {
        situation.StepFlight(&world.scene);
        highest = std::max(highest, Here(situation) != nullptr ? Here(situation)->GetElevation() : 0.0);
        ++frames;
    }
    EXPECT_FALSE(situation.IsFlying());
    EXPECT_LT(frames, 20000);
    EXPECT_NEAR(0.15 * kEarthRadiusAU * kMetresPerUnit, highest, 0.15 * kEarthRadiusAU * kMetresPerUnit * 1e-3);
    EXPECT_EQ(there, situation.GetLocation());
}

TEST_F(SituationFlight, SkippingTheRiseStartsWithTheSurfacePhase)
{
    GetSituationServices().preferences.skipRiseOnSameBody = true;
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    Here(situation)->SetElevation(1000.0, false);
    auto* there = static_cast<TPlanetLocation*>(Here(situation)->Clone());
    there->SetLatitude(0.2, false, false);
    situation.SetLocation(there, false, true);
    const double before = Here(situation)->GetLatitude();
    situation.StepFlight(&world.scene);
    EXPECT_EQ(1000.0, Here(situation)->GetElevation());
    const double after = Here(situation)->GetLatitude();
    EXPECT_GT(after, before);
    EXPECT_LT(after, 0.2);
    EXPECT_LT(Fly(situation), 20000);
    EXPECT_EQ(there, situation.GetLocation());
}

TEST_F(SituationFlight, AFlightToTheSamePlaceEndsInItsFirstFrame)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    TLocation* there = Here(situation)->Clone();
    situation.SetLocation(there, false, true);
    ASSERT_TRUE(situation.IsFlying());
    EXPECT_EQ(1, Fly(situation));
    EXPECT_EQ(there, situation.GetLocation());
}

TEST_F(SituationFlight, TheDestinationNameIsThereOnlyDuringAFlight)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    LStr255 name("stale");
    EXPECT_FALSE(situation.GetDestinationName(name));
    EXPECT_EQ(0, name.Length());
    auto* there = static_cast<TPlanetLocation*>(Here(situation)->Clone());
    there->SetLatitude(0.4, false, false);
    there->SetName(LStr255("Far Hill"));
    situation.SetLocation(there, false, true);
    ASSERT_TRUE(situation.GetDestinationName(name));
    LStr255 expected;
    there->GetName(expected, false);
    EXPECT_EQ(expected.ToStdString(), name.ToStdString());
    EXPECT_NE(0, name.Length());
}

TEST_F(SituationFlight, ALocationAppliedAsAListIsUndoneWhole)
{
    TSituation situation(nullptr, false);
    MakeBodies(situation);
    world.document = std::make_unique<FakeDocument>(situation);
    auto* there = static_cast<TPlanetLocation*>(Here(situation)->Clone());
    there->SetLatitude(0.7, false, false);
    situation.ApplyLocation(there, false, false, nullptr, false, true, 11000, 68);
    EXPECT_NEAR(0.7, Here(situation)->GetLatitude(), 1e-12);
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_NEAR(0.0, Here(situation)->GetLatitude(), 1e-12);

    // Not undoable: applied, nothing more posted.
    there = static_cast<TPlanetLocation*>(Here(situation)->Clone());
    there->SetLatitude(-0.25, false, false);
    situation.ApplyLocation(there, false, false, nullptr, false, false, 11000, 68);
    EXPECT_NEAR(-0.25, Here(situation)->GetLatitude(), 1e-12);
    EXPECT_EQ(1, situation.GetUndoer()->CountActions());
}

TEST_F(SituationFlight, LeavingTheSurfaceLiftsTheStartingPointAndKeepsTheElevation)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    Here(situation)->SetElevation(10.0, false);
    std::vector<TCartesian> positions;
    for (double lift : {0.0, 1000.0}) {
        GetSituationServices().leaveSurfaceKilometres = [lift] { return lift; };
        auto* ground = static_cast<TPlanetLocation*>(Here(situation)->Clone());
        situation.SetLocation(ground, false, false);
        ground->Retain(); // looked at after the situation has let it go
        situation.LeaveSurface(false, false, 11000, 68);
        TLocation* inSpace = situation.GetLocation();
        ASSERT_EQ(kLocationKindStationary, inSpace->GetKind());
        TCartesian position;
        inSpace->GetPosition(kFrameJ2000, position);
        positions.push_back(position);
        EXPECT_EQ(10.0, ground->GetElevation()); // the lift was only for the position
        ground->Release();
        // Back on the ground for the next round.
        situation.SetLocation(new TPlanetLocation(kEarthID), false, false);
        Here(situation)->SetElevation(10.0, false);
    }
    ASSERT_EQ(2u, positions.size());
    const double dx = positions[1].x - positions[0].x;
    const double dy = positions[1].y - positions[0].y;
    const double dz = positions[1].z - positions[0].z;
    EXPECT_NEAR(1e6 / kMetresPerUnit, std::sqrt(dx * dx + dy * dy + dz * dz), 1e-3 * 1e6 / kMetresPerUnit);
}

TEST_F(SituationFlight, BodiesAreFoundByTheirShownNameAndUnknownNamesGiveTheEarth)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    earth->SetName(LStr255("Earth").ConstTextPtr());
    sun->SetName(LStr255("Sun").ConstTextPtr());
    TSituationPlanet* found = situation.FindPlanetByName(LStr255("Sun"));
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(kSunID, found->GetIdentifier());
    EXPECT_EQ(kEarthID, situation.FindPlanetByName(LStr255("sun"))->GetIdentifier()); // case counts
    EXPECT_EQ(kEarthID, situation.FindPlanetByName(LStr255("Vulcan"))->GetIdentifier());
    EXPECT_EQ(nullptr, situation.FindPlanet(99));
}

TEST_F(SituationFlight, BodyAdjustmentsRoundTripAndToleratesGaps)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    earth->SetName(LStr255("Earth").ConstTextPtr());
    earth->SetKind(1);
    earth->SetParent(sun.get()); // the catalogue's tree
    auto* earthBody = dynamic_cast<TDynamicPlanet*>(situation.FindPlanet(kEarthID));
    ASSERT_NE(nullptr, earthBody);
    earthBody->SetDisplayDiameter(12.5, false);
    TValueList written;
    situation.WriteValues(written);
    earthBody->SetDisplayDiameter(0.0, false);
    situation.ReadValues(written, false);
    EXPECT_EQ(12.5, earthBody->GetDisplayDiameter());

    // Entry 7 alone, clamped; entries past 20 are never read.
    TValueList gaps;
    gaps.SetString(LStr255("Display Diameter 7"), LStr255("Earth, 900"), false);
    gaps.SetString(LStr255("Display Diameter 21"), LStr255("Earth, 3"), false);
    situation.ReadValues(gaps, false);
    EXPECT_EQ(200.0, earthBody->GetDisplayDiameter());
    earth->SetParent(nullptr);
}

TEST_F(SituationFlight, MarkedPlacesTravelWithTheSettingsAndStopAtTheFirstGap)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    earth->SetName(LStr255("Earth").ConstTextPtr());
    earth->SetKind(1);
    earth->SetParent(sun.get()); // the catalogue's tree
    const LStr255 none;
    earth->AddMarkedLocation(LStr255("Camp"), none, TCartesian(1.0, 0.0, 0.0), 5.0, false);
    earth->AddMarkedLocation(LStr255("Peak"), none, TCartesian(0.0, 1.0, 0.0), 0.0, false);
    TValueList written;
    situation.WriteValues(written);
    LStr255 header;
    ASSERT_TRUE(written.GetString(LStr255("MarkedPlaces1Header"), header));
    EXPECT_EQ("Earth, 1, 2", header.ToStdString());

    // A complete state replaces the places: gone before, back after.
    earth->ClearMarkedLocations();
    earth->AddMarkedLocation(LStr255("Stray"), none, TCartesian(0.0, 0.0, 1.0), 0.0, false);
    situation.ReadValues(written, true);
    EXPECT_EQ(2, earth->MarkedLocations().GetCount());
    EXPECT_TRUE(earth->FindMarkedLocation(LStr255("Camp"), none, TCartesian(1.0, 0.0, 0.0)));
    EXPECT_FALSE(earth->FindMarkedLocation(LStr255("Stray"), none, TCartesian(0.0, 0.0, 1.0)));

    // A change adds to the places; its groups end at the first missing header, and names
    // of no body and counts past the entries are skipped.
    TValueList change;
    change.SetString(LStr255("MarkedPlaces1Header"), LStr255("Earth, 1, 1000"), false);
    change.SetString(LStr255("MarkedPlaces1Place_1"), LStr255("Ford, , 0.5, 0.5, 0, 0"), false);
    change.SetString(LStr255("MarkedPlaces2Header"), LStr255("Vulcan, 1, 1"), false);
    change.SetString(LStr255("MarkedPlaces2Place_1"), LStr255("Lost, , 1, 1, 1, 0"), false);
    change.SetString(LStr255("MarkedPlaces4Header"), LStr255("Earth, 1, 1"), false);
    change.SetString(LStr255("MarkedPlaces4Place_1"), LStr255("Beyond, , 0, 0.5, 0.5, 0"), false);
    situation.ReadValues(change, false);
    EXPECT_EQ(3, earth->MarkedLocations().GetCount());
    EXPECT_TRUE(earth->FindMarkedLocation(LStr255("Ford"), none, TCartesian(0.5, 0.5, 0.0)));
    EXPECT_FALSE(earth->FindMarkedLocation(LStr255("Beyond"), none, TCartesian(0.0, 0.5, 0.5)));
    earth->ClearMarkedLocations();
    earth->SetParent(nullptr);
}

TEST_F(SituationFlight, BodySelectionsAreMadeOnceAndBody5IsAskedForUntilItExists)
{
    TSituation situation(nullptr, true);
    EXPECT_EQ(nullptr, situation.GetRootBodySelection()); // no tree
    MakeBodies(situation);
    int made = 0;
    GetSituationServices().makeBodySelection = [&](TDynamicPlanet* body) -> TSelection* {
        ++made;
        return new RecordSelection("Body " + std::to_string(body->GetIdentifier()));
    };
    TSelection* root = situation.GetRootBodySelection();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ("Body 1", root->GetNameText());
    EXPECT_EQ(root, situation.GetRootBodySelection());
    EXPECT_EQ(nullptr, situation.GetBody5Selection());
    EXPECT_EQ(nullptr, situation.GetBody5Selection());
    EXPECT_EQ(1, made);
    auto moonDescription = std::make_unique<TStaticPlanet>(5, kEarthID);
    auto* earthBody = dynamic_cast<TDynamicPlanet*>(situation.FindPlanet(kEarthID));
    ASSERT_NE(nullptr, earthBody);
    (new TDynamicPlanet(moonDescription.get(), 5, kEarthID, &situation.GetBodySituation()))->SetParent(earthBody);
    ASSERT_NE(nullptr, situation.GetBody5Selection());
    EXPECT_EQ("Body 5", situation.GetBody5Selection()->GetNameText());
    EXPECT_EQ(2, made);
    situation.SetRootBody(nullptr); // the tree goes before its descriptions
}

namespace {
// A selection in a fixed direction of frame 4.
class DirectionSelection : public RecordSelection
{
public:
    DirectionSelection(const TCartesian& direction, bool body, int32_t index)
        : RecordSelection("Direction"), mDirection(direction), mBody(body), mIndex(index)
    {
    }
    bool IsSolarSystemBody() const override { return mBody; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return uint32_t(mIndex); }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = mDirection; }

private:
    TCartesian mDirection;
    bool mBody;
    int32_t mIndex;
};
} // namespace

TEST_F(SituationFlight, OnlyObjectsBehindTheGroundAreBelowTheHorizon)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    auto inJ2000 = [&](const TCartesian& local) {
        TCartesian out;
        situation.GetLocalizer().ConvertVector(1, 4, local, out);
        return out;
    };
    const DirectionSelection nadir(inJ2000(TCartesian(0.0, 0.0, -1.0)), false, 0);
    const DirectionSelection zenith(inJ2000(TCartesian(0.0, 0.0, 1.0)), false, 0);
    const DirectionSelection underfoot(inJ2000(TCartesian(0.0, 0.0, -1.0)), true, kEarthID);
    EXPECT_FALSE(situation.IsBelowHorizon(&nadir)); // the planet layer hides nothing yet
    GetSituationServices().groundHidesObjects = [](TSituation&) { return true; };
    EXPECT_TRUE(situation.IsBelowHorizon(&nadir));
    EXPECT_FALSE(situation.IsBelowHorizon(&zenith));
    EXPECT_FALSE(situation.IsBelowHorizon(&underfoot));
    EXPECT_FALSE(situation.IsBelowHorizon(nullptr));
    earth->SetRadius(1e-9); // a rock of 150 m has no ground to hide behind
    EXPECT_FALSE(situation.IsBelowHorizon(&nadir));
}
