// The simple single-stage set: positions of comets and open orbits, the editors' setters and
// their limits, stored values out of range, the satellite drift and the two-line text form.

#include "bodies/elements/ElementBeep.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "foundation/strings/LString.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kEarthMass = 3.0030358117424573e-06;
constexpr double kKmPerAU = 149597870.7;

double Centuries(double julianDate)
{
    return (julianDate - 2451545.0) / 36525.0;
}

// The body's position in the frame of the elements, as the body that owns the set computes it.
TCartesian PositionAt(TSimpleSingleStageElements& elements, double t)
{
    TOrbitalElementsRecord record;
    elements.GetElementsAt(record, t);
    record.L = elements.GetMeanLongitudeAt(t);
    const double anomaly = elements.GetMeanAnomalyAt(record, t);
    const TPolar inPlane = record.e < kOpenOrbitEccentricity
                               ? EllipticOrbitPosition(anomaly, record.e, record.a)
                               : NearParabolicOrbitPosition(anomaly, record.e, record.a);
    TMatrix orbit;
    elements.GetOrbitMatrix(orbit, record, t);
    TCartesian position;
    position.SetRotated(orbit, TCartesian(inPlane));
    return position;
}

void ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Comet Encke's perihelion elements (Meeus, example 33.a).
constexpr double kEnckeA = 2.2091404;
constexpr double kEnckeE = 0.8502196;
constexpr double kEnckePerihelionJD = 2448193.04502;

TSimpleSingleStageElements Encke()
{
    return TSimpleSingleStageElements(kEnckeE, kEnckeA * (1.0 - kEnckeE), 186.23352, 334.75006,
                                      11.94524, kEnckePerihelionJD, 1.0);
}

int sBeeps = 0;
void CountBeep()
{
    ++sBeeps;
}

class BeepCounter {
public:
    BeepCounter() : mPrevious(SetElementBeepFunc(CountBeep)) { sBeeps = 0; }
    ~BeepCounter() { SetElementBeepFunc(mPrevious); }
    int Count() const { return sBeeps; }

private:
    ElementBeepFunc mPrevious;
};

const char kIssLine1[] = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927";
const char kIssLine2[] = "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537";
constexpr double kMinPericentre = 4.2e-05; // AU, just inside the Earth
constexpr double kMaxPericentre = 0.01;

TEST(SimpleElements, EnckeLandsOnItsPublishedPosition)
{
    const TCartesian expected(0.25080662, 0.58704377, 0.13496143); // ecliptic J2000, AU
    const double t = Centuries(2448170.5);
    TSimpleSingleStageElements encke = Encke();
    ExpectVectorNear(PositionAt(encke, t), expected, 1e-8);

    // The same orbit after a round trip through the stream ...
    std::unique_ptr<TKeplerianElements> read =
        ReadElements(TSimpleSingleStageElements::kClassID, ElementBytes(encke));
    ExpectVectorNear(PositionAt(*static_cast<TSimpleSingleStageElements*>(read.get()), t),
                     expected, 1e-8);

    // ... and made through the editors' setters.
    TSimpleSingleStageElements edited;
    edited.SetEccentricity(kEnckeE, 1e-6);
    edited.SetSemiMajorAxis(kEnckeA, 1.0, 1e-6, 100.0);
    edited.SetInclination(11.94524 * kDeg);
    edited.SetAscendingNode(334.75006 * kDeg);
    edited.SetArgumentOfPerihelion(186.23352 * kDeg);
    edited.SetPerihelionTimeJD(kEnckePerihelionJD);
    ExpectVectorNear(PositionAt(edited, t), expected, 1e-8);
    // The passage comes back within whole periods (the stored mean longitude is reduced).
    const double periods = (edited.GetPerihelionTimeJD(0.0) - kEnckePerihelionJD) /
                           (2.0 * std::numbers::pi / edited.GetMeanMotion() * 36525.0);
    EXPECT_NEAR(periods, std::round(periods), 1e-9);
}

TEST(SimpleElements, OpenOrbitsFarFromJ2000LandOnTheirTruePosition)
{
    // q = 1 AU about the Sun, perihelion 20 years after J2000.0, seen 1000 days later: the
    // anomaly quantity at the epoch is time-like and must not be reduced.
    struct Case {
        double e, trueAnomalyDegrees, radius;
    } cases[] = {
        {1.05, 140.35703444, 10.7070172217},
        {1.0, 143.31589019, 10.0980192746},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        const double perihelionJD = 2451545.0 + 7305.0;
        TSimpleSingleStageElements comet(c.e, 1.0, 0.0, 0.0, 0.0, perihelionJD, 1.0);
        const TCartesian position = PositionAt(comet, Centuries(perihelionJD + 1000.0));
        EXPECT_NEAR(std::atan2(position.y, position.x) / kDeg, c.trueAnomalyDegrees, 1e-6);
        EXPECT_NEAR(position.Length(), c.radius, 1e-7 * c.radius);
        EXPECT_NEAR(comet.GetPerihelionTimeJD(0.0), perihelionJD, 1e-6);
    }
}

TEST(SimpleElements, DefaultsAndLimitsOfTheSetters)
{
    TSimpleSingleStageElements set;
    EXPECT_EQ(set.GetSemiMajorAxis(), 1.0);
    EXPECT_EQ(set.GetMeanMotion(), 1.0);
    EXPECT_EQ(set.GetEccentricity(0.0), 0.0);
    EXPECT_EQ(set.GetLaunchYear(), -1);
    EXPECT_EQ(set.GetLaunchDateJD(), -1.0);
    EXPECT_EQ(set.GetKind(), kElementsEclipticJ2000);

    struct IntCase {
        void (TKeplerianElements::*setter)(int32_t);
        int32_t (TKeplerianElements::*getter)() const;
        int32_t given, stored;
    } intCases[] = {
        {&TKeplerianElements::SetCatalogNumber, &TKeplerianElements::GetCatalogNumber, 123456,
         99999},
        {&TKeplerianElements::SetCatalogNumber, &TKeplerianElements::GetCatalogNumber, -1, 0},
        {&TKeplerianElements::SetElementSetNumber, &TKeplerianElements::GetElementSetNumber, -5,
         0},
        {&TKeplerianElements::SetElementSetNumber, &TKeplerianElements::GetElementSetNumber,
         12000, 9999},
        {&TKeplerianElements::SetRevolutionNumber, &TKeplerianElements::GetRevolutionNumber,
         563537, 99999},
    };
    for (const IntCase& c : intCases) {
        (set.*c.setter)(c.given);
        EXPECT_EQ((set.*c.getter)(), c.stored) << c.given;
    }

    set.SetEpochJD(2451545.0 - 50.0 * 36525.0);
    EXPECT_EQ(set.GetEpoch(), -47.16);
    set.SetEpochJD(2451545.0 + 101.0 * 36525.0);
    EXPECT_EQ(set.GetEpoch(), 100.0);
    set.SetEpochJD(kNaN);
    EXPECT_NEAR(set.GetEpoch(), 26.42, 1e-12);

    set.SetMeanMotionRate(-5.0);
    EXPECT_EQ(set.GetMeanMotionRate(), 0.0);
    set.SetMeanMotionRate(1e9);
    EXPECT_EQ(set.GetMeanMotionRate(), 13340756.25);

    // The eccentricity keeps the pericentre at qmin or beyond (a = 1 AU).
    TSimpleSingleStageElements closed;
    closed.SetEccentricity(0.9, 0.5);
    EXPECT_EQ(closed.GetEccentricity(0.0), 0.5);
    closed.SetEccentricity(0.9, 2.0);
    EXPECT_EQ(closed.GetEccentricity(0.0), 0.0);
    closed.SetEccentricity(kNaN, 0.0);
    EXPECT_TRUE(std::isfinite(closed.GetEccentricity(0.0)));

    // A NaN argument counts as 0; the node setter keeps the longitude of perihelion.
    closed.SetAscendingNode(1.0);
    closed.SetArgumentOfPerihelion(kNaN);
    EXPECT_EQ(closed.GetArgumentOfPerihelion(0.0), 0.0);
    closed.SetAscendingNode(2.0);
    EXPECT_NEAR(closed.GetArgumentOfPerihelion(0.0), 2.0 * std::numbers::pi - 1.0, 1e-15);
    closed.SetAscendingNodeKeepArgument(3.0);
    EXPECT_NEAR(closed.GetArgumentOfPerihelion(0.0), 2.0 * std::numbers::pi - 1.0, 1e-12);

    // The elements stop at 80 centuries.
    TOrbitalElementsRecord at100;
    TOrbitalElementsRecord at80;
    TSimpleSingleStageElements drifting;
    drifting.SetAscendingNode(0.5);
    drifting.GetElementsAt(at100, 100.0);
    drifting.GetElementsAt(at80, 80.0);
    EXPECT_EQ(at100.node, at80.node);
}

TEST(SimpleElements, OneBoundaryBetweenClosedAndOpenOrbits)
{
    struct Case {
        double e;
        bool open;
    } cases[] = {{0.99998, false}, {0.99999, true}, {1.0, true}, {1.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        TSimpleSingleStageElements set(c.e, 0.5, 0.0, 0.0, 0.0, 2451545.0 - 36525.0, 1.0);
        EXPECT_EQ(set.IsOpen(), c.open);
        EXPECT_NEAR(set.GetPerihelionDistance(0.0), 0.5, 1e-12);
        const double expectedMotion = c.open
                                          ? TSimpleSingleStageElements::OpenMeanMotion(0.5, 1.0)
                                          : TSimpleSingleStageElements::ClosedMeanMotion(
                                                0.5 / (1.0 - c.e), 1.0);
        EXPECT_NEAR(set.GetMeanMotion(), expectedMotion, 1e-9 * expectedMotion);
        if (c.open) {
            EXPECT_EQ(set.GetAphelionDistance(), 500.0);
            // A century after perihelion the anomaly quantity is far beyond 2 pi, unreduced.
            TOrbitalElementsRecord record;
            EXPECT_NEAR(set.GetMeanAnomalyAt(record, 0.0), expectedMotion, 1e-9 * expectedMotion);
        } else {
            TOrbitalElementsRecord record;
            EXPECT_LT(set.GetMeanAnomalyAt(record, 0.0), 2.0 * std::numbers::pi);
        }
    }
    // An open orbit's perihelion distance is limited directly.
    TSimpleSingleStageElements open(1.1, 1.0, 0.0, 0.0, 0.0, 2451545.0, 1.0);
    open.SetSemiMajorAxis(20.0, 1.0, 0.1, 10.0);
    EXPECT_EQ(open.GetSemiMajorAxis(), 10.0);
    EXPECT_NEAR(open.GetMeanMotion(), TSimpleSingleStageElements::OpenMeanMotion(10.0, 1.0),
                1e-12);
    // The peak rate stays finite for open orbits.
    EXPECT_TRUE(std::isfinite(open.GetPeakAngularRate()));
}

TEST(SimpleElements, PerihelionPassageAfterTheConstructor)
{
    // When varpi - n T leaves [0, 2 pi) the stored mean longitude is reduced: the passage
    // given back differs by whole periods.
    TSimpleSingleStageElements inRange(0.1, 1.0, 10.0, 0.0, 0.0, 2451545.0 - 1.0, 1.0);
    EXPECT_NEAR(inRange.GetPerihelionTimeJD(0.0), 2451544.0, 1e-6);
    TSimpleSingleStageElements reduced(0.1, 1.0, 10.0, 0.0, 0.0, 2451545.0 + 1000.0, 1.0);
    const double periodDays = 2.0 * std::numbers::pi / reduced.GetMeanMotion() * 36525.0;
    const double periods = (reduced.GetPerihelionTimeJD(0.0) - (2451545.0 + 1000.0)) / periodDays;
    EXPECT_NEAR(periods, std::round(periods), 1e-9);
    EXPECT_NE(std::round(periods), 0.0);
}

TEST(SimpleElements, StoredValuesOutOfRangeAreLimited)
{
    std::vector<uint8_t> bytes;
    AppendDouble(bytes, kNaN); // epoch
    bytes.push_back(0);
    const double doubles[9] = {-1.0, 5.0, std::numeric_limits<double>::infinity(), 1e12,
                               -3.0, kNaN, 20.0, kNaN, 1.0};
    for (double value : doubles)
        AppendDouble(bytes, value);
    for (uint8_t byte : {0x00, 0x01, 0x86, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF})
        bytes.push_back(byte);
    std::unique_ptr<TKeplerianElements> read =
        ReadElements(TSimpleSingleStageElements::kClassID, bytes);
    ASSERT_NE(read, nullptr);
    auto& set = *static_cast<TSimpleSingleStageElements*>(read.get());
    EXPECT_EQ(set.GetEpoch(), 0.0);
    EXPECT_EQ(set.GetEccentricity(0.0), 1.2);
    EXPECT_EQ(set.GetSemiMajorAxis(), TSimpleSingleStageElements::kMinDistance);
    EXPECT_EQ(set.GetMeanMotion(), TSimpleSingleStageElements::kMaxMeanMotion);
    EXPECT_EQ(set.GetMeanMotionRate(), 0.0);
    EXPECT_EQ(set.GetMeanLongitudeAtEpoch(), 0.0);
    EXPECT_EQ(set.GetInclination(0.0), 0.0);
    EXPECT_LT(set.GetAscendingNode(0.0), 2.0 * std::numbers::pi);
    EXPECT_EQ(set.GetNodeRate(), 0.0);
    EXPECT_EQ(set.GetCatalogNumber(), 99999);
    EXPECT_EQ(set.GetRevolutionNumber(), 0);
    EXPECT_EQ(set.GetElementSetNumber(), 9999);
    // The position is a number.
    EXPECT_TRUE(std::isfinite(PositionAt(set, 0.1).Length()));
}

TEST(SimpleElements, EarthSatellitesDriftOnlyWithADragRate)
{
    TSimpleSingleStageElements iss;
    iss.SetFromTwoLineElements(LStr255(kIssLine1), LStr255(kIssLine2), kMinPericentre,
                               kMaxPericentre, kEarthMass);
    EXPECT_NEAR(iss.GetEpochJD(), 2454730.0185660, 1e-7);
    EXPECT_NEAR(iss.GetMeanMotionRate(), 182900.57, 0.01);
    EXPECT_NEAR(iss.GetSemiMajorAxis() * kKmPerAU, 6730.62, 0.01);
    EXPECT_NEAR(iss.GetEccentricity(0.0), 0.0006703, 1e-12);
    EXPECT_NEAR(iss.GetInclination(0.0), 51.6416 * kDeg, 1e-12);
    EXPECT_EQ(iss.GetCatalogNumber(), 25544);
    EXPECT_EQ(iss.GetElementSetNumber(), 292);
    EXPECT_EQ(iss.GetRevolutionNumber(), 56353);
    ASSERT_TRUE(iss.IsEarthSatellite());

    // Within 0.5 % of SGP4's secular rates (-5.1228 and 3.8109 degrees per day).
    const double perDay = 1.0 / kDeg / 36525.0;
    EXPECT_NEAR(iss.GetNodeRegressionRate() * perDay / 5.1228, 1.0, 0.005);
    EXPECT_NEAR(iss.GetPerigeeAdvanceRate() * perDay / 3.8109, 1.0, 0.005);

    // The drift shows in the record: one day later the node has moved back ~5.1 degrees.
    const double t0 = iss.GetEpoch();
    TOrbitalElementsRecord start;
    TOrbitalElementsRecord later;
    iss.GetElementsAt(start, t0);
    iss.GetElementsAt(later, t0 + 1.0 / 36525.0);
    EXPECT_NEAR(std::remainder(start.node - later.node, 2.0 * std::numbers::pi) / kDeg, 5.1151,
                1e-3);
    EXPECT_NEAR(std::remainder(later.varpi - start.varpi, 2.0 * std::numbers::pi) / kDeg,
                3.8108 - 5.1151, 1e-3);

    // Without a drag rate the same orbit keeps its node and perigee.
    TSimpleSingleStageElements still = iss;
    still.SetMeanMotionRate(0.0);
    EXPECT_FALSE(still.IsEarthSatellite());
    still.GetElementsAt(later, t0 + 1.0 / 36525.0);
    EXPECT_NEAR(later.node, 247.4627 * kDeg, 1e-12);
    // Nor does an orbit about the Sun with a drag rate.
    TSimpleSingleStageElements planet(0.1, 1.0, 0.0, 0.0, 0.0, 2451545.0, 1.0);
    planet.SetMeanMotionRate(10.0);
    EXPECT_FALSE(planet.IsEarthSatellite());
}

TEST(SimpleElements, TwoLineTextFields)
{
    auto line1 = [](const std::string& epoch, const std::string& derivative, char type) {
        std::string line(kIssLine1);
        line.replace(18, 14, epoch);
        line.replace(33, 10, derivative);
        line[62] = type;
        return line;
    };
    struct Case {
        std::string epoch;
        std::string derivative;
        char type;
        double epochJD, rate;
    } cases[] = {
        {"99001.00000000", " .00010000", '0', 2451179.5 + 64.0 / 86400.0,
         1e-4 * 8382244365.666424},
        {"49001.00000000", "-.00010000", '0', 2469442.5 + 64.0 / 86400.0,
         1e-4 * 8382244365.666424},
        {"50001.00000000", " .00010000", '2', 2433282.5 + 64.0 / 86400.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.epoch);
        TSimpleSingleStageElements set;
        set.SetFromTwoLineElements(LStr255(line1(c.epoch, c.derivative, c.type).c_str()),
                                   LStr255(kIssLine2), kMinPericentre, kMaxPericentre,
                                   kEarthMass);
        EXPECT_NEAR(set.GetEpochJD(), c.epochJD, 1e-8);
        EXPECT_NEAR(set.GetMeanMotionRate(), c.rate, 1e-6 * c.rate + 1e-9);
    }

    // A mean motion whose pericentre would lie below qmin is lowered to reach it exactly; one
    // whose pericentre would lie beyond qmax is raised.
    std::string fast(kIssLine2);
    fast.replace(52, 11, "17.50000000");
    TSimpleSingleStageElements low;
    low.SetFromTwoLineElements(LStr255(kIssLine1), LStr255(fast.c_str()), 4.5e-05,
                               kMaxPericentre, kEarthMass);
    EXPECT_NEAR(low.GetPerihelionDistance(0.0), 4.5e-05, 1e-14);
    TSimpleSingleStageElements high;
    high.SetFromTwoLineElements(LStr255(kIssLine1), LStr255(kIssLine2), kMinPericentre, 4.4e-05,
                                kEarthMass);
    EXPECT_NEAR(high.GetPerihelionDistance(0.0), 4.4e-05, 1e-14);

    // A field that is not a number: the argument of perigee counts as 0.
    std::string garbled(kIssLine2);
    garbled.replace(34, 8, "   xx.xx");
    TSimpleSingleStageElements set;
    set.SetFromTwoLineElements(LStr255(kIssLine1), LStr255(garbled.c_str()), kMinPericentre,
                               kMaxPericentre, kEarthMass);
    EXPECT_EQ(set.GetArgumentOfPerihelion(0.0), 0.0);
}

TEST(SimpleElements, RefusedTwoLineTextChangesNothing)
{
    const std::string shortLine = std::string(kIssLine1).substr(0, 68);
    const std::string longLine = std::string(kIssLine1) + "0";
    struct Case {
        std::string first, second;
    } cases[] = {
        {shortLine, kIssLine2},
        {longLine, kIssLine2},
        {kIssLine1, std::string(kIssLine2).substr(0, 68)},
        {kIssLine2, kIssLine1},
    };
    for (const Case& c : cases) {
        BeepCounter beeps;
        TSimpleSingleStageElements set(0.2, 1.0, 10.0, 20.0, 30.0, 2451000.0, 1.0);
        const std::vector<uint8_t> before = ElementBytes(set);
        set.SetFromTwoLineElements(LStr255(c.first.c_str()), LStr255(c.second.c_str()),
                                   kMinPericentre, kMaxPericentre, kEarthMass);
        EXPECT_EQ(beeps.Count(), 1);
        EXPECT_EQ(ElementBytes(set), before);
    }
}

} // namespace
