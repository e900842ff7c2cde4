// Magnitudes, eclipse states, phases, shadows and parent relations of the bodies of a situation,
// computed from the built catalogue against published and independently computed values.

#include "bodies/dynamic/tests/DynamicBodiesSupport.h"

#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/MagnitudeLaws.h"
#include "bodies/dynamic/SBodyShadow.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"
#include "bodies/planets/BodyServices.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t kMercury = 2, kVenus = 3, kMoon = 5, kMars = 6, kJupiter = 9,
                  kIo = 10, kGanymede = 12, kCallisto = 13, kSaturn = 17, kUranus = 28, kNeptune = 34, kPluto = 37;

// The shadow lengths follow from the linked tree, as the body database's load leaves them.
void UpdateShadowLengths(TStaticPlanet& body)
{
    body.UpdateShadowLength();
    for (int32_t n = 1; n <= body.CountChildren(); ++n)
        if (auto* child = dynamic_cast<TStaticPlanet*>(body.GetChild(n)))
            UpdateShadowLengths(*child);
}

struct SituationFixture : ::testing::Test {
    void SetUp() override
    {
        ASSERT_NE(BuiltCatalogue::Get().Root(), nullptr) << "the planet data file is missing";
        UpdateShadowLengths(*BuiltCatalogue::Get().Root());
        ASSERT_NE(situation.BuildTree(), nullptr);
    }
    TDynamicPlanet& Body(int32_t identifier)
    {
        TDynamicPlanet* body = situation.Body(identifier);
        EXPECT_NE(body, nullptr) << identifier;
        return *body;
    }
    int16_t Magnitude(int32_t identifier, uint8_t& state)
    {
        return Body(identifier).ComputeMagnitude(state);
    }
    TestSituation situation;
};

// Magnitudes at 0h TD from DE405 geometry (computed independently), truncated hundredths.
TEST_F(SituationFixture, PlanetMagnitudesMatchTheReferenceWithinThreeHundredths)
{
    const struct {
        int32_t identifier;
        double julianDateTT;
        int16_t expected;
    } cases[] = {
        {kVenus, 2448976.5, -421},  {kSaturn, 2448972.5, 74},   {kMercury, 2451631.5, 31},
        {kMars, 2452879.5, -288},   {kJupiter, 2455863.5, -292}, {kUranus, 2455460.5, 572},
        {kNeptune, 2455796.5, 782}, {kPluto, 2451696.5, 1374},
    };
    for (const auto& c : cases) {
        situation.SetDateTT(c.julianDateTT);
        uint8_t state = 99;
        const int16_t m = Magnitude(c.identifier, state);
        EXPECT_NEAR(m, c.expected, 3) << c.identifier;
        EXPECT_EQ(state, kNotEclipsed) << c.identifier;
    }
}

TEST_F(SituationFixture, SaturnsRingTiltComesFromThePoleOfDate)
{
    situation.SetDateTT(2448972.5); // 1992 Dec 16
    TDynamicPlanet& saturn = Body(kSaturn);
    saturn.UpdateApparentPosition(0.0);
    const double t = situation.GetTime().GetCenturiesTT();
    TCartesian pole(saturn.GetDescription()->GetPoleDirection(t));
    situation.GetLocalizer()->ConvertVector(kFrameJ2000, kFrameOfDate, pole, pole);
    const double tilt = std::asin(RingTiltSine(saturn.GetObserverVector(), pole)) / kDeg;
    EXPECT_NEAR(tilt, 16.44, 0.01);
}

TEST_F(SituationFixture, MagnitudesAreCachedUntilTheTimeMoves)
{
    situation.SetDateTT(2448976.5);
    TDynamicPlanet& venus = Body(kVenus);
    uint8_t state = 0;
    const int16_t first = venus.ComputeMagnitude(state);
    const int32_t computed = venus.GetComputeCount();
    EXPECT_EQ(venus.ComputeMagnitude(state), first);
    EXPECT_EQ(venus.GetComputeCount(), computed);
    situation.SetDateTT(2448976.5 + 60.0);
    EXPECT_NE(venus.ComputeMagnitude(state), first);
    EXPECT_GT(venus.GetComputeCount(), computed);
}

TEST_F(SituationFixture, VenusAwayFromTheEarthsSurfaceUsesTheIlluminatedFraction)
{
    situation.SetDateTT(2448976.5);
    uint8_t state = 0;
    const int16_t fromGround = Magnitude(kVenus, state);
    // The same place, but not standing on the Earth: the fraction rule with the static H.
    TCartesian earthCentre;
    situation.GetPosition(earthCentre);
    situation.PlaceObserver(earthCentre);
    TDynamicPlanet& venus = Body(kVenus);
    const int16_t fromSpace = venus.ComputeMagnitude(state);
    const double r = venus.GetAbsolutePosition().Length();
    const double delta = venus.GetObserverDistance();
    const double fraction = IlluminatedFractionMagnitude(
        venus.GetDescription()->GetAbsoluteMagnitude(), r, delta,
        PhaseCosine(venus.GetAbsolutePosition(), venus.GetObserverVector(), r, delta));
    EXPECT_EQ(fromSpace, MagnitudeToHundredths(fraction));
    EXPECT_NE(fromSpace, fromGround);
}

TEST_F(SituationFixture, TheSunsMagnitudeFollowsItsDistance)
{
    situation.SetDateTT(2451545.0);
    const int16_t absolute = Body(kSunIdentifier).GetDescription()->GetAbsoluteMagnitude();
    uint8_t state = 0;
    situation.PlaceObserver(TCartesian(0.1, 0.0, 0.0));
    EXPECT_NEAR(Body(kSunIdentifier).ComputeMagnitude(state), absolute - 500, 1);
    situation.PlaceObserver(TCartesian(1.0, 0.0, 0.0));
    EXPECT_NEAR(Body(kSunIdentifier).ComputeMagnitude(state), absolute, 1);
    situation.PlaceObserver(TCartesian(1e9, 0.0, 0.0));
    EXPECT_EQ(Body(kSunIdentifier).ComputeMagnitude(state), 200);
}

// The Moon in the Earth's shadow (2015 Sep 28) and at two more total lunar eclipses; the Sun's
// state for the solar eclipses of 2017 Aug 21, 2023 Oct 14, 2024 Apr 8 and 2022 Oct 25 (UT).
TEST_F(SituationFixture, EclipseStatesAtPublishedEclipses)
{
    const struct {
        int32_t identifier;
        double julianDateUT;
        uint8_t state;
    } cases[] = {
        {kMoon, 2457293.520833, 1},          {kMoon, 2457293.562500, 2},
        {kMoon, 2457293.615972, 3},          {kMoon, 2457293.729167, 0},
        {kMoon, 2458327.348611, 3},          {kMoon, 2459891.957639, 3},
        {kSunIdentifier, 2457987.166667, 2}, {kSunIdentifier, 2457987.267361, 3},
        {kSunIdentifier, 2457987.395833, 0}, {kSunIdentifier, 2460232.249306, 4},
        {kSunIdentifier, 2460409.261806, 3}, {kSunIdentifier, 2459877.958333, 2},
        {kSunIdentifier, 2457993.5, 0},
    };
    for (const auto& c : cases) {
        situation.SetDate(c.julianDateUT);
        EXPECT_EQ(Body(c.identifier).GetEclipseState(), c.state)
            << c.identifier << " at " << std::fixed << c.julianDateUT;
    }
    // A full moon outside an eclipse season leaves the Sun alone (the Sun-Moon line then passes
    // the Earth on the sunward side).
    situation.SetDate(2457293.615972);
    EXPECT_EQ(Body(kSunIdentifier).GetEclipseState(), 0);
}

TEST_F(SituationFixture, TheMoonInTheEarthsShadowIsEclipsedAndFainter)
{
    situation.SetDate(2457293.615972); // 2015 Sep 28 02:47 UT, totality
    TDynamicPlanet& moon = Body(kMoon);
    bool deep = false;
    EXPECT_TRUE(moon.IsEclipsedWithDepth(deep));
    EXPECT_TRUE(deep);
    uint8_t state = 0;
    const int16_t inUmbra = moon.ComputeMagnitude(state);
    situation.SetDate(2457293.520833); // penumbra only: not dimmed
    const int16_t inPenumbra = moon.ComputeMagnitude(state);
    EXPECT_TRUE(moon.IsEclipsedWithDepth(deep));
    EXPECT_FALSE(deep);
    EXPECT_GT(inUmbra - inPenumbra, 380);
    // The Sun's children are never eclipsed by a parent.
    EXPECT_FALSE(Body(kVenus).IsEclipsed());
    EXPECT_FALSE(Body(kSunIdentifier).IsEclipsed());
}

TEST_F(SituationFixture, ObserversInTheMoonsShadowOnTheTotalityPath)
{
    situation.SetDate(2457987.267361); // 2017 Aug 21 18:25 UT
    TDynamicPlanet& moon = Body(kMoon);
    TDynamicPlanet& sun = Body(kSunIdentifier);
    TPolar central;
    ASSERT_EQ(static_cast<TDynamicSunPlanet&>(sun).ComputeSolarEclipse(central), 3);
    // The central point lies in the United States: latitude about +37 to +38 degrees.
    EXPECT_NEAR(central.latitude / kDeg, 37.5, 3.0);
    // The Earth's centre is far outside the Moon's umbra; a point on the axis at the Earth's
    // distance is near its end.
    double darkness = -1.0;
    TCartesian earthCentre;
    situation.GetPosition(earthCentre);
    EXPECT_FALSE(moon.GetShadowFactor(darkness, earthCentre));
    EXPECT_DOUBLE_EQ(darkness, 0.0);
    // The Moon seen from the Earth is nearer the observer than the Sun is to it: never reported
    // as eclipsing the Sun.
    EXPECT_FALSE(moon.IsEclipsingSun());
    EXPECT_TRUE(moon.ComputeParentShadow());
}

TEST_F(SituationFixture, PhasesOfTheSunAndOfAPlanetAtOppositionAndConjunction)
{
    situation.SetDateTT(2451545.0);
    EXPECT_DOUBLE_EQ(Body(kSunIdentifier).GetIlluminatedPercent(), 100.0);
    TDynamicPlanet& mars = Body(kMars);
    mars.UpdateApparentPosition(0.0);
    TCartesian sunward = mars.GetAbsolutePosition();
    sunward.Scale(0.5);
    situation.PlaceObserver(sunward); // opposition: fully lit
    mars.UpdateApparentPosition(0.0);
    EXPECT_NEAR(mars.GetIlluminatedPercent(), 100.0, 0.01);
    TCartesian beyond = mars.GetAbsolutePosition();
    beyond.Scale(2.0);
    situation.PlaceObserver(beyond); // the dark side
    mars.UpdateApparentPosition(0.0);
    EXPECT_NEAR(mars.GetIlluminatedPercent(), 0.0, 0.01);
}

// Observers placed on the line from Jupiter through Io: Io in front of its planet, in line with
// it (elongation 0), and behind it from the far side.
TEST_F(SituationFixture, TransitsAndOccultationsOfAMoonAgainstItsPlanet)
{
    situation.SetDateTT(2451545.0);
    TDynamicPlanet& io = Body(kIo);
    TDynamicPlanet& jupiter = Body(kJupiter);
    io.UpdateApparentPosition(0.0);
    TCartesian outward = io.GetRelativePositionField();
    outward.SetLength(1.0);
    for (const auto& [side, inFront] : {std::pair{1.0, true}, std::pair{-1.0, false}}) {
        TCartesian place = outward;
        place.Scale(side);
        AddVectors(place, place, jupiter.GetAbsolutePosition());
        situation.PlaceObserver(place);
        EXPECT_EQ(io.IsInFrontOfParent(), inFront) << side;
        EXPECT_EQ(io.IsBehindParent(), !inFront) << side;
        EXPECT_NEAR(io.GetElongationFromParent(), 0.0, 1e-3) << side;
    }
    // From the Earth on 2000 Jan 1 Io stands well clear of the disc on one side.
    situation.SetDateTT(2451545.0);
    const double elongation = io.GetElongationFromParent();
    EXPECT_GT(std::fabs(elongation), 1e-5);
    EXPECT_LT(std::fabs(elongation), 0.002); // Io never strays more than 2.2' from Jupiter
    EXPECT_DOUBLE_EQ(Body(kSunIdentifier).GetElongationFromParent(), 0.0);
    EXPECT_FALSE(Body(kSunIdentifier).IsInFrontOfParent());
}

TEST_F(SituationFixture, ABodyEclipsesTheSunOnlyFromBeyondItsOwnDistance)
{
    situation.SetDateTT(2451545.0);
    TDynamicPlanet& venus = Body(kVenus);
    venus.UpdateApparentPosition(0.0);
    const TCartesian venusPosition = venus.GetAbsolutePosition();
    const struct {
        double scale;
        bool reported;
    } cases[] = {
        {2.5, true},   // Venus halfway or more towards the Sun: reported
        {1.5, false},  // nearer the observer than the Sun is to Venus
        {-1.2, false}, // Venus behind the Sun
    };
    for (const auto& c : cases) {
        TCartesian place = venusPosition;
        place.Scale(c.scale);
        situation.PlaceObserver(place);
        EXPECT_EQ(venus.IsEclipsingSun(), c.reported) << c.scale;
    }
}

TEST_F(SituationFixture, AnObserverOnABodyIsInsideIt)
{
    situation.SetDateTT(2451545.0);
    TDynamicPlanet& mars = Body(kMars);
    const double radius = mars.GetBaseRadius();
    EXPECT_DOUBLE_EQ(mars.GetAngularRadius(radius * 0.5, 1.0), 1.5707963267948966);
    EXPECT_NEAR(mars.GetAngularRadius(radius * 1.002, 1.0), std::asin(1.0 / 1.002), 1e-12);
    EXPECT_NEAR(mars.GetAngularRadius(radius * 10000.0, 1.0), 1e-4, 1e-12);
}

// The shadow records of one frame go through the projector of the scene the body is drawn in.
// On 2000 Jan 1.5 TT Ganymede's shadow lies on Jupiter: one record, from a caster whose shadow
// the angular test also puts on its parent.
TEST_F(SituationFixture, AMoonsShadowOnItsPlanetGivesOneRecord)
{
    FakeProjectorHost host;
    host.horizonKeeping = false;
    TFlatProjector projector(600.0f, 800.0f, 0.0, 0.0, &host);
    projector.Initialise(0.01, 0.0075);
    FakeBodyScene scene(projector);

    situation.SetDateTT(2451545.0);
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.SetDrawScene(&scene);
    jupiter.UpdateApparentPosition(0.0);
    TArray<SBodyShadow> shadows;
    jupiter.CollectShadows(shadows, false);
    ASSERT_EQ(shadows.GetCount(), 1);
    const SBodyShadow& shadow = shadows[1];
    EXPECT_EQ(shadow.caster, &Body(kGanymede));
    EXPECT_EQ(shadow.receiver, &jupiter);
    EXPECT_TRUE(shadow.shown);
    EXPECT_TRUE(shadow.hasUmbra);
    EXPECT_FALSE(shadow.total); // a moon's umbra is far smaller than its planet
    EXPECT_GT(shadow.umbraRadius, 0.0);
    EXPECT_GT(shadow.penumbraRadius, shadow.umbraRadius);
    EXPECT_TRUE(Body(kGanymede).ComputeParentShadow());
    EXPECT_FALSE(Body(kCallisto).ComputeParentShadow());
    // Planets of the Sun cast no shadow on their parent.
    EXPECT_FALSE(jupiter.ComputeParentShadow());

    // Outside a frame's drawing there is no projector, and no record.
    jupiter.SetDrawScene(nullptr);
    TArray<SBodyShadow> none;
    jupiter.CollectShadows(none, false);
    EXPECT_EQ(none.GetCount(), 0);
}

} // namespace
