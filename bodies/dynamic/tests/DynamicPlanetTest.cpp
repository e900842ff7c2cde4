// The body of a situation: its tree, its link to its description, the stamps that make repeated
// queries free, light time, orbits from elements, truncation levels, phases and bad input.

#include "bodies/dynamic/TDynamicChaprontPlanet.h"
#include "bodies/dynamic/TDynamicEarth.h"
#include "bodies/dynamic/TDynamicGalileanMoon.h"
#include "bodies/dynamic/TDynamicGoffinPlanet.h"
#include "bodies/dynamic/TDynamicSaturn.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"
#include "bodies/orbits/TPlanetPath.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"
#include "foundation/strings/LString.h"
#include "math/AngleMath.h"
#include "platform/sgp4/cOrbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Exposes the orbit record so the solvers can be driven directly.
class ProbePlanet : public TDynamicPlanet {
public:
    using TDynamicPlanet::TDynamicPlanet;
    void SetRecordA(double a) { mOrbitRecord.a = a; }
};

TestSituation& J2000Situation(TestSituation& situation)
{
    situation.BuildTree();
    situation.SetDateTT(2451545.0);
    return situation;
}

} // namespace

TEST(DynamicTree, EveryCatalogueBodyGetsItsKind)
{
    TestSituation situation;
    TDynamicPlanet* root = situation.BuildTree();
    ASSERT_NE(root, nullptr) << "the built planet data file is missing";
    TArray<TFamilyObject*> all;
    root->AppendDescendants(all);
    EXPECT_EQ(all.GetCount(), 34);
    EXPECT_NE(dynamic_cast<TDynamicSunPlanet*>(root), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicEarth*>(situation.Body(4)), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicChaprontPlanet*>(situation.Body(5)), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicGalileanMoon*>(situation.Body(12)), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicSaturn*>(situation.Body(17)), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicVSOP87Planet*>(situation.Body(28)), nullptr);
    EXPECT_NE(dynamic_cast<TDynamicGoffinPlanet*>(situation.Body(37)), nullptr);
    EXPECT_EQ(situation.Body(5)->GetParentBody(), situation.Body(4));
    EXPECT_TRUE(situation.Body(4)->HasMoons());
    EXPECT_FALSE(situation.Body(3)->HasMoons());
    // Body 7 (Phobos) is computed from its elements: a plain body.
    const TDynamicPlanet& phobos = *situation.Body(7);
    EXPECT_EQ(typeid(phobos), typeid(TDynamicPlanet));

    // A second build replaces the first; deleting the root clears the situation's root.
    EXPECT_NE(situation.BuildTree(), nullptr);
    TDynamicPlanet* second = situation.GetSolarSystemRoot();
    delete second;
    EXPECT_EQ(situation.GetSolarSystemRoot(), nullptr);
    EXPECT_EQ(situation.FindPlanet(4), nullptr);
}

TEST(DynamicTree, DescriptionMessagesMoveTheStampOrOnlyRedraw)
{
    TestSituation situation;
    J2000Situation(situation);
    TDynamicPlanet* mars = situation.Body(6);
    mars->UpdateApparentPosition(0.0);
    ASSERT_TRUE(mars->IsCurrent(situation.GetChangeStamp()));

    const int32_t stamp = situation.GetChangeStamp();
    const int redraws = situation.mRedraws;
    TMessage colour(msg_BodyColourChanged);
    mars->ListenToMessage(colour);
    EXPECT_EQ(situation.GetChangeStamp(), stamp);
    EXPECT_EQ(situation.mRedraws, redraws + 1);
    EXPECT_EQ(situation.mFullChanges, 0);

    TMessage elements(msg_BodyElementsChanged);
    mars->ListenToMessage(elements);
    EXPECT_EQ(situation.GetChangeStamp(), stamp + 1);
    EXPECT_EQ(situation.mFullChanges, 1);
    EXPECT_EQ(mars->GetComputedTime(), -1e25); // every cache reset

    TMessage radius(msg_BodyRadiusChanged);
    mars->ListenToMessage(radius);
    EXPECT_EQ(situation.GetChangeStamp(), stamp + 2);
}

// A catalogue body deleted while a situation still holds its body (a failed import, a test's
// own table) leaves the body to be destroyed later without reaching back to the description.
TEST(DynamicTree, BodyOutlivesItsDescriptionAndAReattachedOneIsReleased)
{
    UseProgramResources();
    TestSituation situation;
    auto* first = new TStaticXYZPlanet(nullptr, LStr255("First"));
    auto* body = new ProbePlanet(first, first->GetIdentifier(), 0, &situation);
    EXPECT_TRUE(first->HasListener(body));
    delete first;
    EXPECT_EQ(body->CountBroadcasters(), 0);

    TStaticXYZPlanet second(nullptr, LStr255("Second"));
    body->SetStaticPlanet(&second);
    EXPECT_TRUE(second.HasListener(body));
    delete body;
    EXPECT_FALSE(second.HasListener(body));
}

TEST(DynamicTree, StaleBodyIsShownInTheDirectionOfItsCurrentAncestor)
{
    TestSituation situation;
    J2000Situation(situation);
    TDynamicPlanet* mars = situation.Body(6);
    TDynamicPlanet* phobos = situation.Body(7);
    phobos->UpdateApparentPosition(0.0);
    situation.IncrementChangeStamp();
    mars->UpdateApparentPosition(0.0); // the parent is current again, the moon is not
    TCartesian direction;
    EXPECT_EQ(phobos->GetDisplayDirection(direction), mars);
    EXPECT_EQ(direction, mars->GetDirection());
}

TEST(Stamps, RepeatedQueriesAreFreeAndFinerRequestsRefineOnlySeries)
{
    TestSituation situation;
    J2000Situation(situation);
    TDynamicPlanet* mars = situation.Body(6);
    TDynamicPlanet* phobos = situation.Body(7);

    mars->UpdateApparentPosition(60.0 * kArcsec);
    const int32_t once = mars->GetComputeCount();
    mars->UpdateApparentPosition(60.0 * kArcsec);
    mars->UpdateApparentPosition(0.0); // both stamps current: nothing, whatever the accuracy
    EXPECT_EQ(mars->GetComputeCount(), once);

    TCartesian scratch;
    mars->GetPositionAt(scratch, 0.0, nullptr); // finer than the series was asked: refined
    EXPECT_GT(mars->GetComputeCount(), once);
    const int32_t refined = mars->GetComputeCount();
    mars->GetPositionAt(scratch, 0.0, nullptr);
    EXPECT_EQ(mars->GetComputeCount(), refined);

    phobos->UpdateApparentPosition(60.0 * kArcsec);
    const int32_t element = phobos->GetComputeCount();
    phobos->GetPositionAt(scratch, 0.0, nullptr); // an element orbit is exact already
    EXPECT_EQ(phobos->GetComputeCount(), element);

    // A new date recomputes.
    situation.SetDateTT(2451546.0);
    mars->UpdateApparentPosition(0.0);
    EXPECT_GT(mars->GetComputeCount(), refined);
}

TEST(Stamps, RefinementAddsOnlyTheMissingTermsAndEqualsTheFullSeries)
{
    TestSituation coarse, full;
    J2000Situation(coarse);
    J2000Situation(full);
    auto* venus = dynamic_cast<TDynamicVSOP87Planet*>(coarse.Body(3));
    TPolar refined, direct;
    const double t = 0.123;
    venus->SetComputeTime(t);
    venus->UpdateForTime(5000.0 * kArcsec);
    EXPECT_EQ(venus->GetChosenLevel(), 0);
    venus->UpdateForTime(0.0);
    EXPECT_EQ(venus->GetChosenLevel(), 4);
    refined = venus->GetOrbitPlanePositionField();
    full.Body(3)->GetOrbitPlanePosition(direct, t);
    EXPECT_NEAR(refined.longitude, direct.longitude, 1e-12);
    EXPECT_NEAR(refined.latitude, direct.latitude, 1e-12);
    EXPECT_NEAR(refined.radius, direct.radius, 1e-12);
}

TEST(Levels, AccuracyAndTimeChooseTheTruncation)
{
    struct LevelCase {
        double arcseconds;
        int32_t vsop, lunar;
    };
    const LevelCase levels[] = {
        {5000.0, 0, 0}, {10800.0, 0, 0}, {600.0, 2, 0}, {100.0, 3, 2},
        {60.0, 3, 2},   {48.0, 3, 3},    {10.0, 4, 3},  {0.0, 4, 3},   {kNaN, 0, 0},
    };
    for (const LevelCase& c : levels) {
        SCOPED_TRACE(c.arcseconds);
        const int32_t n = AccuracyInArcseconds(c.arcseconds * kArcsec);
        EXPECT_EQ(ChooseVSOP87Level(n), c.vsop);
        EXPECT_EQ(ChooseLunarLevel(n), c.lunar);
    }
    struct SpanCase {
        double t;
        int32_t span;
    };
    for (const SpanCase& c : {SpanCase{0.5, 0}, SpanCase{-1.48, 0}, SpanCase{2.0, 1},
                              SpanCase{50.0, 2}, SpanCase{kNaN, 2}}) {
        SCOPED_TRACE(c.t);
        TestSituation situation;
        J2000Situation(situation);
        auto* mars = dynamic_cast<TDynamicVSOP87Planet*>(situation.Body(6));
        mars->SetComputeTime(c.t);
        mars->UpdateForTime(60.0 * kArcsec);
        if (std::isfinite(c.t)) {
            EXPECT_EQ(mars->GetChosenSpan(), c.span);
        }
        EXPECT_TRUE(std::isfinite(mars->GetRelativePositionField().x) || !std::isfinite(c.t));
    }
    // The Moon: a coarse level sums its leading terms and reports its accuracy; the finest
    // sums every term and reports 0.01".
    TestSituation situation;
    J2000Situation(situation);
    auto* moon = dynamic_cast<TDynamicChaprontPlanet*>(situation.Body(5));
    moon->SetComputeTime(0.0);
    moon->UpdateForTime(3.0 * kDeg);
    EXPECT_EQ(moon->GetChosenLevel(), 0);
    EXPECT_EQ(moon->GetSavedLevel(), 10);
    EXPECT_NEAR(moon->GetOrbitAccuracy(), 600.0 * kArcsec, 1e-15);
    const TPolar coarse = moon->GetOrbitPlanePositionField();
    moon->UpdateForTime(0.0);
    EXPECT_EQ(moon->GetChosenLevel(), 3);
    EXPECT_NEAR(moon->GetOrbitAccuracy(), 0.01 * kArcsec, 1e-15);
    const TPolar fine = moon->GetOrbitPlanePositionField();
    EXPECT_LT(std::fabs(coarse.longitude - fine.longitude), 600.0 * kArcsec);
    EXPECT_LT(std::fabs(coarse.latitude - fine.latitude), 600.0 * kArcsec);
}

TEST(Levels, PlutoStartsFromItsConstantsAndRefinesByTerms)
{
    TestSituation situation;
    J2000Situation(situation);
    auto* pluto = dynamic_cast<TDynamicGoffinPlanet*>(situation.Body(37));
    const double t = (2448908.5 - 2451545.0) / 36525.0;
    pluto->SetComputeTime(t);
    pluto->UpdateForTime(3.0 * kDeg);
    EXPECT_EQ(pluto->GetSavedCount(), 6);
    EXPECT_NEAR(pluto->GetOrbitPlanePositionField().longitude / kDeg, 232.72510, 2e-5);
    pluto->UpdateForTime(100.0 * kArcsec);
    EXPECT_EQ(pluto->GetSavedCount(), 22);
    EXPECT_NEAR(pluto->GetOrbitPlanePositionField().longitude / kDeg, 232.73981, 2e-5);
    EXPECT_NEAR(pluto->GetOrbitPlanePositionField().radius, 29.711422, 2e-6);
    pluto->UpdateForTime(0.0);
    EXPECT_EQ(pluto->GetSavedCount(), 43);
    EXPECT_NEAR(pluto->GetOrbitPlanePositionField().longitude / kDeg, 232.74009, 2e-5);
}

TEST(LightTime, RateCapAndEdition)
{
    EXPECT_DOUBLE_EQ(GetLightTime(1.0), 1.581250732e-7);
    EXPECT_DOUBLE_EQ(GetLightTime(100.0), 1.581250732e-5);
    EXPECT_DOUBLE_EQ(GetLightTime(160.0), 1.581250732e-5);
    EXPECT_EQ(GetLightTime(5.0, true), 0.0);

    TestSituation situation;
    J2000Situation(situation);
    TDynamicPlanet* jupiter = situation.Body(9);
    jupiter->UpdateApparentPosition(0.0);
    const double T = situation.GetTime().GetCenturiesTT();
    // The second pass takes the light time of the first pass's distance (within a few seconds).
    EXPECT_NEAR(T - jupiter->GetComputeTime(), GetLightTime(jupiter->GetObserverDistance()),
                5e-9);
    situation.mAtlas = true;
    situation.IncrementChangeStamp();
    jupiter->UpdateApparentPosition(0.0);
    EXPECT_EQ(jupiter->GetComputeTime(), T);
}

TEST(Observer, FiveMetreFloorAndIlluminatedFraction)
{
    TestSituation situation;
    J2000Situation(situation);
    situation.PlaceObserver(TCartesian(0.0, 0.0, 0.0));
    TDynamicPlanet* sun = situation.GetSolarSystemRoot();
    sun->UpdateApparentPosition(0.0);
    EXPECT_DOUBLE_EQ(sun->GetObserverDistance(), kLeastObserverDistance);
    EXPECT_EQ(sun->GetIlluminatedPercent(), 100.0);

    TDynamicPlanet* mars = situation.Body(6);
    mars->UpdateApparentPosition(0.0);
    const TCartesian at = mars->GetAbsolutePosition();
    TCartesian beyond = at;
    beyond.Scale(2.0); // the observer behind Mars: Mars between observer and Sun
    situation.PlaceObserver(beyond);
    mars->UpdateApparentPosition(0.0);
    EXPECT_NEAR(mars->GetIlluminatedPercent(), 0.0, 1e-6);
    TCartesian inside = at;
    inside.Scale(0.5); // Mars opposite the Sun
    situation.PlaceObserver(inside);
    mars->UpdateApparentPosition(0.0);
    EXPECT_NEAR(mars->GetIlluminatedPercent(), 100.0, 1e-6);
}

TEST(Orbits, EllipticAndNearParabolicSolutions)
{
    TestSituation situation;
    ProbePlanet body(nullptr, 100, 1, &situation);
    body.SetRecordA(2.0);
    // A circle: radius a, the mean anomaly as true anomaly.
    body.ComputeEllipticPosition(1.25, 0.0);
    EXPECT_DOUBLE_EQ(body.GetOrbitPlanePositionField().radius, 2.0);
    EXPECT_NEAR(body.GetOrbitPlanePositionField().longitude, 1.25, 1e-12);

    // e = 0.98 with M = 0.1: Kepler's equation holds at the solution.
    body.ComputeEllipticPosition(0.1, 0.98);
    const TPolar p = body.GetOrbitPlanePositionField();
    const double E = 2.0 * std::atan(std::sqrt(0.02 / 1.98) * std::tan(p.longitude / 2.0));
    EXPECT_NEAR(E - 0.98 * std::sin(E), 0.1, 1e-12);
    EXPECT_NEAR(p.radius, 2.0 * (1.0 - 0.98 * std::cos(E)), 1e-12);

    // A non-finite anomaly keeps the last position.
    body.ComputeEllipticPosition(kNaN, 0.5);
    EXPECT_EQ(body.GetOrbitPlanePositionField(), p);
    body.ComputeNearParabolicPosition(std::numeric_limits<double>::infinity(), 1.0);
    EXPECT_EQ(body.GetOrbitPlanePositionField(), p);

    // Open orbit at perihelion: radius q, anomaly 0.
    body.SetRecordA(0.5);
    body.ComputeNearParabolicPosition(0.0, 1.0);
    EXPECT_NEAR(body.GetOrbitPlanePositionField().radius, 0.5, 1e-12);
    EXPECT_NEAR(body.GetOrbitPlanePositionField().longitude, 0.0, 1e-12);
}

TEST(Orbits, ElementBodyFollowsItsSetAndTheSwitchToOpenOrbits)
{
    struct Case {
        double e;
        bool open;
    };
    for (const Case& c : {Case{0.99998, false}, Case{1.0, true}}) {
        SCOPED_TRACE(c.e);
        TestSituation situation;
        J2000Situation(situation);
        TStaticPlanet description(200, 1);
        auto* elements = new TSimpleSingleStageElements();
        elements->SetEccentricity(c.e, 0.0);
        description.AdoptElements(elements);
        auto* body = new TDynamicPlanet(&description, 200, 1, &situation);
        body->SetParent(situation.GetSolarSystemRoot());
        body->AttachToSituation();
        body->UpdateApparentPosition(0.0);
        const TPolar p = body->GetOrbitPlanePositionField();
        EXPECT_TRUE(std::isfinite(p.radius));
        EXPECT_EQ(body->GetOrbitRecord().e >= kOpenOrbitEccentricity, c.open);
        delete body;
    }
}

TEST(BadInput, NonFiniteRequestsNeitherLoopNorFail)
{
    TestSituation situation;
    J2000Situation(situation);
    TDynamicPlanet* saturn = situation.Body(17);
    saturn->UpdateApparentPosition(kNaN);
    EXPECT_TRUE(std::isfinite(saturn->GetObserverDistance()));
    saturn->SetComputeTime(kNaN);
    saturn->UpdateForTime(kNaN); // falls to the element set, which keeps the last position
    EXPECT_EQ(AccuracyInArcseconds(kNaN), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(AccuracyInArcseconds(1e300), std::numeric_limits<int32_t>::max());
}

TEST(BadInput, SeriesThatCannotBeReadFallsBackToTheElements)
{
    TestSituation situation;
    J2000Situation(situation);
    TStaticVSOP87Planet description; // bound to no file: its block can never be read
    description.SetIdentifiers(201, 1);
    description.AdoptElements(new TSimpleSingleStageElements());
    auto* body = new TDynamicVSOP87Planet(&description, 201, 1, &situation);
    body->SetParent(situation.GetSolarSystemRoot());
    body->AttachToSituation();
    body->UpdateApparentPosition(0.0);
    EXPECT_NEAR(body->GetOrbitPlanePositionField().radius, 1.0, 1e-12);
    delete body;
}

TEST(Phases, NamesWindowsAndTheNewMoonOf2000January6)
{
    EXPECT_EQ(TDynamicPlanet::GetPhaseIndex(0.0), 0);
    EXPECT_EQ(TDynamicPlanet::GetPhaseIndex(0.10638435519278985), 1);
    EXPECT_EQ(TDynamicPlanet::GetPhaseIndex(3.1), 4);
    EXPECT_EQ(TDynamicPlanet::GetPhaseIndex(6.2), 0);

    TestSituation situation;
    situation.BuildTree();
    const double start = 2451550.25; // 2000 Jan 6 18:00 UT
    situation.SetDate(start);
    TDynamicPlanet* moon = situation.Body(5);
    const int32_t stamp = situation.GetChangeStamp();
    const double found = moon->FindPhaseTime(start, 0);
    EXPECT_NEAR(found, 2451549.5 + (18.0 + 14.0 / 60.0 + 13.0 / 3600.0) / 24.0,
                2.0 / 1440.0);
    EXPECT_EQ(situation.GetTime().GetJulianDate(), start); // the situation's time untouched
    EXPECT_EQ(situation.GetChangeStamp(), stamp);
    EXPECT_EQ(moon->FindPhaseTime(start, 1), -1.0);
    EXPECT_EQ(moon->FindPhaseTime(start, 4), -1.0); // not in the full moon's window
    // One hour before the new moon the search still finds it.
    EXPECT_NEAR(moon->FindPhaseTime(found - 1.0 / 24.0, 0), found, 2.0 / 1440.0);

    // The elongation of the situation's own update agrees with the private one.
    EXPECT_NEAR(moon->GetSunElongation(), moon->GetSunElongationAt(start), 1e-5);
    LStr255 name;
    EXPECT_EQ(moon->GetLunarPhaseName(false, name), 0);
    EXPECT_EQ(name.ToStdString(), "New Moon");
    LStr255 withAge;
    moon->GetLunarPhaseName(true, withAge);
    EXPECT_EQ(withAge.ToStdString().rfind("New Moon (", 0), 0u);
    const double age = moon->GetLunarAge(); // a quarter of an hour before the new moon
    EXPECT_GT(age, 29.5);
    EXPECT_LT(age, 29.530588853);
}

TEST(Levels, TruncatedSeriesStayWithinTheRequestNearJ2000)
{
    // Within +-148 years of J2000 the direction seen from the Earth's centre, at a requested
    // accuracy, stays within that accuracy of the full series.
    TestSituation truncated, full;
    truncated.BuildTree();
    full.BuildTree();
    const int32_t planets[] = {2, 3, 6, 9, 17, 28, 34};
    for (double accuracy : {60.0, 300.0, 1200.0, 5000.0}) {
        for (double years = -147.0; years <= 147.0; years += 24.5) {
            const double jd = 2451545.0 + years * 365.25 + accuracy;
            truncated.SetDateTT(jd);
            full.SetDateTT(jd);
            for (int32_t id : planets) {
                SCOPED_TRACE(testing::Message() << id << " at " << years << " years, "
                                                << accuracy << "\"");
                TDynamicPlanet* coarse = truncated.Body(id);
                TDynamicPlanet* exact = full.Body(id);
                coarse->UpdateApparentPosition(accuracy * kArcsec);
                exact->UpdateApparentPosition(0.0);
                const double error =
                    AngleBetween(coarse->GetObserverVector(), exact->GetObserverVector(), false);
                EXPECT_LT(error / kArcsec, accuracy);
            }
        }
    }
}

TEST(Satellites, PropagatorWithinThreeDaysOfItsEpochElseTheElements)
{
    TestSituation situation;
    J2000Situation(situation);
    TDynamicPlanet* earth = situation.Body(4);
    TStaticPlanet description(300, 4);
    description.SetKind(kBodySatellite);
    auto* elements = new TSimpleSingleStageElements();
    const char line1[] = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
    const char line2[] = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
    elements->SetFromTwoLineElements(LStr255(line1), LStr255(line2), 4.2e-05, 0.01,
                                     TSimpleSingleStageElements::kEarthMass);
    description.AdoptElements(elements);
    description.AdoptSatelliteOrbit(new cOrbit(cTle("ISS", line1, line2)));
    const double epoch = description.GetSatelliteOrbit()->GetEpochJulianDate();
    auto* body = new TDynamicPlanet(&description, 300, 4, &situation);
    body->SetParent(earth);
    body->AttachToSituation();

    situation.SetDate(epoch + 0.25); // a quarter of a day from the propagator's epoch
    body->UpdateApparentPosition(0.0);
    const double km = body->GetRelativePositionField().Length() * 149597870.66;
    EXPECT_GT(km, 6500.0);
    EXPECT_LT(km, 6900.0);
    EXPECT_EQ(body->GetOrbitAccuracy(), 0.0); // from the propagator

    situation.SetDate(epoch + 3.5);
    body->UpdateApparentPosition(0.0);
    EXPECT_NE(body->GetOrbitAccuracy(), 0.0); // from the element set

    // An orbit the propagator refuses (below the Earth's surface) falls back to the elements.
    const char low2[] = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 17.72125391563537";
    description.AdoptSatelliteOrbit(
        new cOrbit(cTle("ISS", line1, low2, cTle::CHECKSUM_IGNORE)));
    cTemeState state;
    ASSERT_NE(description.GetSatelliteOrbit()->Propagate(0.25 * 1440.0, state), cOrbit::ERR_NONE);
    situation.SetDate(epoch + 0.25);
    body->UpdateApparentPosition(0.0);
    EXPECT_NE(body->GetOrbitAccuracy(), 0.0);
    EXPECT_TRUE(std::isfinite(body->GetRelativePositionField().Length()));
    delete body;
}

TEST(Orientation, EarthLocalFrameMatchesTheGenericFormAndTheCacheHoldsPerTime)
{
    TestSituation situation;
    J2000Situation(situation);
    auto* earth = dynamic_cast<TDynamicEarth*>(situation.Body(4));
    const double t = situation.GetTime().GetCenturiesTT();
    const TPolar place(0.3, 0.8, 1.0);
    TMatrix own, generic;
    earth->GetOrientationMatrix(t, place, own);
    earth->TDynamicPlanet::GetOrientationMatrix(t, place, generic);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_NEAR(own(row, column), generic(row, column), 1e-12);
    // The local zenith (z of the horizon frame) is the place's direction in Earth-fixed axes.
    TCartesian zenith;
    zenith.SetInverseRotated(own, TCartesian(0.0, 0.0, 1.0));
    TMatrix pole;
    earth->GetPoleMatrix(pole, t);
    TCartesian fixed;
    fixed.SetRotated(pole, zenith);
    const TPolar up(fixed);
    EXPECT_NEAR(NormalizeAngle(up.longitude), 0.3, 1e-12);
    EXPECT_NEAR(up.latitude, 0.8, 1e-12);

    // A body's orientation is kept for its time and refreshed for another.
    TDynamicPlanet* mars = situation.Body(6);
    TMatrix first, again, later;
    mars->GetOrientationAt(first, 0.1);
    mars->GetOrientationAt(again, 0.1);
    mars->GetOrientationAt(later, 0.1 + 1.0 / 36525.0);
    EXPECT_EQ(first(0, 0), again(0, 0));
    EXPECT_NE(first(0, 0), later(0, 0));
}

TEST(Observer, BodyOfTheObserverAndThePointBelowAMoon)
{
    TestSituation situation;
    J2000Situation(situation);
    EXPECT_TRUE(situation.Body(4)->IsObserverBody());
    EXPECT_FALSE(situation.Body(5)->IsObserverBody());
    TDynamicPlanet* mars = situation.Body(6);
    TDynamicPlanet* phobos = situation.Body(7);
    mars->UpdateOrientation(situation.GetTime().GetCenturiesTT());
    TPolar below;
    double altitude = 0.0;
    phobos->GetPointBelow(below, altitude);
    // Phobos orbits some 6000 km above Mars, close to Mars' equator.
    EXPECT_GT(altitude, 5.0e6);
    EXPECT_LT(altitude, 6.5e6);
    EXPECT_LT(std::fabs(below.latitude), 2.0 * kDeg);
}

TEST(Comets, ComaRadiusVanishesForFaintCometsAndIsCapped)
{
    TestSituation situation;
    J2000Situation(situation);
    TStaticPlanet description(400, 1);
    description.SetKind(kBodyComet);
    description.SetRadius(1e-8);
    description.AdoptElements(new TSimpleSingleStageElements());
    auto* comet = new TDynamicPlanet(&description, 400, 1, &situation);
    comet->SetParent(situation.GetSolarSystemRoot());
    comet->AttachToSituation();
    comet->UpdateApparentPosition(0.0); // 1 AU from the Sun
    struct Case {
        int16_t magnitude;
        double radius, expected;
    };
    // Slope 7.5 gives the factor k = 8 / 7.5, clamped to 1.
    for (const Case& c : {Case{1300, 1e-8, 0.0}, Case{1500, 1e-8, 0.0},
                          Case{1000, 1e-8, 1e-8 * 300.0 * 4487.936119800003},
                          Case{-3000, 1e-6, 5.0}}) {
        SCOPED_TRACE(c.magnitude);
        description.SetAbsoluteMagnitude(c.magnitude);
        description.SetRadius(c.radius);
        EXPECT_NEAR(comet->ComputeComaRadius(), c.expected, 1e-9);
    }
    delete comet;
}
