// The base set and the polynomial sets: placeholders, polynomials, periods, the stream form,
// orbit matrices and the reference-frame step of date.

#include "bodies/elements/ElementStreams.h"
#include "bodies/elements/TDoubleStageElements.h"
#include "bodies/elements/TGalileanElements.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/elements/TMajorPlanetElements.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/elements/TSingleStageElements.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "astro/TTime.h"
#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TCartesian Turn(const TMatrix& m, TCartesian v)
{
    TCartesian out;
    out.SetRotated(m, v);
    return out;
}

void ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance)
{
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(actual.m[k], expected.m[k], tolerance) << "element " << k;
}

// Meeus, Table 31.A: Mercury's mean elements referred to the equinox of date (degrees).
TMajorPlanetElements MeeusMercury()
{
    double c[TMajorPlanetElements::kCoefficientCount] = {
        0.387098310, 0.0, 0.0,                                   // a
        0.20563175, 0.000020407, -0.0000000283, -0.00000000018, // e
        252.250906, 149474.0722491, 0.00030350, 0.000000018,     // L of date
        252.250906, 149472.6746358, -0.00000535, 0.000000002,    // L of J2000
        7.004986, 0.0018215, -0.00001810, 0.000000056,           // i of date
        7.004986, -0.0059516, 0.00000080, 0.000000043,           // i of J2000
        48.330893, 1.1861883, 0.00017542, 0.000000215,           // node of date
        48.330893, -0.1254227, -0.00008833, -0.000000200,        // node of J2000
        77.456119, 1.5564776, 0.00029544, 0.000000009,           // varpi of date
        77.456119, 0.1588643, -0.00001342, -0.000000007,         // varpi of J2000
    };
    TMajorPlanetElements elements(0.0, kElementsEclipticOfDate, c);
    elements.ConvertDegreesToRadians();
    return elements;
}

TSingleStageCoefficients SampleCoefficients()
{
    TSingleStageCoefficients c;
    c.a0 = 0.00257;
    c.a1 = 1e-6;
    c.e0 = 0.0554;
    c.e1 = 1e-4;
    c.L0 = 1.0;
    c.L1 = 8000.0;
    c.L2 = 0.5;
    c.i0 = 0.3;
    c.i1 = 0.01;
    c.node0 = 2.0;
    c.node1 = 0.2;
    c.node2 = 0.02;
    c.varpi0 = 0.7;
    c.varpi1 = 0.1;
    return c;
}

TEST(ElementSets, BaseSetAnswersItsPlaceholders)
{
    TKeplerianElements base(0.25, kElementsEclipticOfDate);
    TOrbitalElementsRecord record;
    record.L = 3.0;
    base.GetElementsAt(record, 1.0);
    EXPECT_EQ(record.a, 0.001);
    EXPECT_EQ(record.e + record.i + record.L + record.varpi + record.node, 0.0);
    EXPECT_EQ(base.GetPeriodYears(0.0), 50000.0);
    EXPECT_EQ(base.GetAphelionDistance(), 0.001);
    EXPECT_EQ(base.GetSemiMajorAxis(), 0.0);
    EXPECT_EQ(base.GetLaunchYear(), -1);
    EXPECT_EQ(base.GetLaunchDateJD(), -1.0);
    // No mean motion: the perihelion passage is the epoch, never a division by zero.
    EXPECT_EQ(base.GetPerihelionTimeJD(0.0), base.GetEpochJD());
    EXPECT_EQ(base.GetEpochJD(), 0.25 * 36525.0 + 2451545.0);
    // The constructor limits the epoch; a NaN one becomes the middle of the range.
    EXPECT_EQ(TKeplerianElements(120.0, 0).GetEpoch(), 100.0);
    EXPECT_EQ(TKeplerianElements(-50.0, 0).GetEpoch(), -47.16);
    EXPECT_NEAR(TKeplerianElements(kNaN, 0).GetEpoch(), 26.42, 1e-12);
    // Setters do nothing on a fixed orbit.
    base.SetEpochJD(2451545.0);
    base.SetCatalogNumber(5);
    EXPECT_EQ(base.GetEpoch(), 0.25);
    EXPECT_EQ(base.GetCatalogNumber(), 0);
}

TEST(ElementSets, PolynomialSetsEvaluateTheirCoefficients)
{
    TSingleStageElements single(0.0, kElementsEclipticB1950, SampleCoefficients());
    TOrbitalElementsRecord record;
    record.L = 9.0;
    single.GetElementsAt(record, 2.0);
    EXPECT_NEAR(record.a, 0.00257 + 2e-6, 1e-15);
    EXPECT_NEAR(record.e, 0.0556, 1e-15);
    EXPECT_NEAR(record.node, 2.0 + 0.4 + 0.08, 1e-14);
    EXPECT_NEAR(record.varpi, 0.9, 1e-15);
    EXPECT_EQ(record.L, 9.0);
    EXPECT_NEAR(single.GetMeanLongitudeAt(2.0), 1.0 + 16000.0 + 2.0, 1e-9);
    // The mean motion omits the derivative's factor 2: L1 + L2 dt.
    EXPECT_NEAR(single.GetMeanMotionAt(2.0), 8001.0, 1e-9);
    EXPECT_NEAR(single.GetPeakAngularRate(),
                8000.0 * std::sqrt(1.0554 / 0.9446) / 0.9446, 1e-9);
    EXPECT_NEAR(single.GetAphelionDistance(), 0.00257 * 1.0554, 1e-15);

    // T = 100 evaluates the elements at 80 but the mean longitude at 100.
    single.GetElementsAt(record, 100.0);
    EXPECT_NEAR(record.a, 0.00257 + 80e-6, 1e-15);
    EXPECT_NEAR(single.GetMeanLongitudeAt(100.0), 1.0 + 800000.0 + 5000.0, 1e-6);

    // Degrees become radians from L0 on; a and e stay.
    TSingleStageElements converted(0.0, 0, SampleCoefficients());
    converted.ConvertDegreesToRadians();
    EXPECT_EQ(converted.GetCoefficients().a0, 0.00257);
    EXPECT_EQ(converted.GetCoefficients().e1, 1e-4);
    EXPECT_NEAR(converted.GetCoefficients().varpi1, 0.1 * kDeg, 1e-18);
}

TEST(ElementSets, MajorPlanetSetGivesMeeusExample31a)
{
    TMajorPlanetElements mercury = MeeusMercury();
    const double t = 0.6547707049965776; // 2065 June 24.0 TD
    TOrbitalElementsRecord record;
    mercury.GetElementsAt(record, t);
    EXPECT_NEAR(NormalizeAngle(mercury.GetMeanLongitudeAt(t)) / kDeg, 203.494701, 1e-6);
    EXPECT_NEAR(record.a, 0.387098310, 1e-9);
    EXPECT_NEAR(record.e, 0.20564510, 1e-8);
    EXPECT_NEAR(record.i / kDeg, 7.006171, 1e-6);
    EXPECT_NEAR(record.node / kDeg, 49.107650, 1e-6);
    EXPECT_NEAR(record.varpi / kDeg, 78.475382, 1e-6);

    // The elements stop at 80 centuries; the mean longitude runs on.
    TOrbitalElementsRecord far;
    TOrbitalElementsRecord limit;
    mercury.GetElementsAt(far, 500.0);
    mercury.GetElementsAt(limit, 80.0);
    EXPECT_EQ(far.e, limit.e);
    EXPECT_EQ(far.varpi, limit.varpi);
    EXPECT_GT(mercury.GetMeanLongitudeAt(500.0), mercury.GetMeanLongitudeAt(80.0) + 1e5);

    // L1 + L2 dt + L3 dt^2 against the numerical rate of the period (L1 + 2 L2 + 3 L3).
    const double l1 = mercury.GetCoefficient(8);
    const double l2 = mercury.GetCoefficient(9);
    const double l3 = mercury.GetCoefficient(10);
    EXPECT_NEAR(mercury.GetMeanMotionAt(1.0), l1 + l2 + l3, 1e-9);
    EXPECT_NEAR(mercury.GetPeriodYears(1.0), 628.3185307179587 / (l1 + 2 * l2 + 3 * l3), 1e-9);
    EXPECT_NEAR(mercury.GetPeriodYears(0.0) * 365.25, 87.969, 1e-3);

    // The J2000.0 groups are carried but never evaluated.
    TMajorPlanetElements changed = mercury;
    changed.SetCoefficient(TMajorPlanetElements::kPerihelionJ2000, 1.0);
    changed.SetCoefficient(TMajorPlanetElements::kMeanLongitudeJ2000 + 1, 2.0);
    TOrbitalElementsRecord other;
    changed.GetElementsAt(other, t);
    EXPECT_EQ(other.varpi, record.varpi);
    EXPECT_EQ(changed.GetMeanLongitudeAt(t), mercury.GetMeanLongitudeAt(t));
    EXPECT_NE(ElementBytes(changed), ElementBytes(mercury));
}

TEST(ElementSets, PeriodMarkers)
{
    TSingleStageCoefficients c = SampleCoefficients();
    c.e0 = 0.999999995;
    c.e1 = 0.0;
    EXPECT_EQ(TSingleStageElements(0.0, 0, c).GetPeriodYears(0.0), -999.0);
    c = SampleCoefficients();
    c.L1 = -100.0;
    c.L2 = 0.0;
    EXPECT_EQ(TSingleStageElements(0.0, 0, c).GetPeriodYears(0.0), 50000.0);
    // A set whose eccentricity reached 1 still has a finite peak rate.
    c = SampleCoefficients();
    c.e0 = 1.0;
    EXPECT_TRUE(std::isfinite(TSingleStageElements(0.0, 0, c).GetPeakAngularRate()));
}

TEST(ElementSets, StreamFormsRoundTripByteForByte)
{
    double planet[TMajorPlanetElements::kCoefficientCount];
    for (int k = 0; k < TMajorPlanetElements::kCoefficientCount; ++k)
        planet[k] = 0.001 * (k + 1);
    TIntermediatePlaneCoefficients plane{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    TSimpleSingleStageElements simple(0.3, 1.5, 20.0, 30.0, 40.0, 2450000.5, 1.0);
    simple.SetCatalogNumber(12345);
    simple.SetRevolutionNumber(678);
    simple.SetElementSetNumber(999);

    const TKeplerianElements base(0.25, kElementsEclipticOfDate);
    const TSingleStageElements single(0.5, kElementsEquatorB1950, SampleCoefficients());
    const TDoubleStageElements doubleStage(0.5, 3, SampleCoefficients(), plane);
    const TGalileanElements galilean(0.5, 1, SampleCoefficients());
    const TMajorPlanetElements major(0.0, 4, planet);
    struct Case {
        const TKeplerianElements* set;
        size_t length;
    } cases[] = {
        {&base, 9}, {&single, 121}, {&doubleStage, 169}, {&galilean, 121}, {&major, 321},
        {&simple, 91},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::vector<uint8_t> bytes = ElementBytes(*c.set);
        EXPECT_EQ(bytes.size(), c.length);
        std::unique_ptr<TKeplerianElements> read = ReadElements(c.set->GetClassID(), bytes);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetClassID(), c.set->GetClassID());
        EXPECT_EQ(ElementBytes(*read), bytes);
        std::unique_ptr<TKeplerianElements> clone(c.set->Clone());
        EXPECT_EQ(ElementBytes(*clone), bytes);
        EXPECT_EQ(clone->GetClassID(), c.set->GetClassID());
        // A stream that ends inside the set raises the stream's error.
        std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 1);
        EXPECT_THROW(ReadElements(c.set->GetClassID(), cut), LException);
    }
    // The stream constructor keeps an epoch the other constructor would not take.
    std::vector<uint8_t> bytes;
    AppendDouble(bytes, 150.0);
    bytes.push_back(0);
    EXPECT_EQ(ReadElements(TKeplerianElements::kClassID, bytes)->GetEpoch(), 150.0);
}

// An angle no orbit has (a stored mean longitude of 5.4e54) marks the set damaged, in every
// class and at every angle; rates as fast as a low satellite's are read as they are.
TEST(ElementSets, AnglesBeyondAnyOrbitMarkTheSetDamaged)
{
    double planet[TMajorPlanetElements::kCoefficientCount] = {};
    TIntermediatePlaneCoefficients plane{0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    const TSingleStageElements single(0.5, 0, SampleCoefficients());
    const TDoubleStageElements doubleStage(0.5, 3, SampleCoefficients(), plane);
    const TGalileanElements galilean(0.5, 1, SampleCoefficients());
    const TMajorPlanetElements major(0.0, 4, planet);
    const TSimpleSingleStageElements simple(0.3, 1.5, 20.0, 30.0, 40.0, 2450000.5, 1.0);
    // The doubles after the base part (epoch and kind) that hold angles at the epoch, and
    // the doubles that hold their rates.
    struct Case {
        const TKeplerianElements* set;
        std::vector<int> angles;
        std::vector<int> rates;
    } cases[] = {
        {&single, {4, 7, 9, 12}, {5, 6, 8, 10, 11, 13}},
        {&galilean, {4, 7, 9, 12}, {5, 6, 8, 10, 11, 13}},
        {&doubleStage, {4, 7, 9, 12, 14, 17}, {5, 13, 15, 16, 18, 19}},
        {&major, {7, 11, 15, 19, 23, 27, 31, 35}, {8, 9, 10, 12, 22, 36, 38}},
        {&simple, {2, 5, 6, 8}, {7}},
    };
    auto withValue = [](std::vector<uint8_t> bytes, int index, double value) {
        std::vector<uint8_t> field;
        AppendDouble(field, value);
        std::copy(field.begin(), field.end(), bytes.begin() + 9 + 8 * index);
        return bytes;
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = ElementBytes(*c.set);
        const OSType classId = c.set->GetClassID();
        for (const int index : c.angles) {
            for (const double angle : {5.4e54, -1.000001e6}) {
                try {
                    ReadElements(classId, withValue(bytes, index, angle));
                    ADD_FAILURE() << "angle " << index << " of " << classId << " read";
                } catch (const LException& error) {
                    EXPECT_EQ(error.GetErrorCode(), kDamagedElementSetError) << index;
                }
            }
            EXPECT_NE(ReadElements(classId, withValue(bytes, index, -9.9e5)), nullptr) << index;
        }
        for (const int index : c.rates) {
            // A low satellite's mean motion in radians a century reads; 1e12 does not.
            EXPECT_NE(ReadElements(classId, withValue(bytes, index, 3.4e6)), nullptr) << index;
            EXPECT_THROW(ReadElements(classId, withValue(bytes, index, -1e12)), LException)
                << index;
        }
    }
    // An open orbit's mean longitude counts time from perihelion: a sungrazer's passes the
    // angles' limit within a century of its epoch.
    const TSimpleSingleStageElements sungrazer(1.0, 0.005, 80.0, 3.0, 144.0, 2451545.0 + 36525.0,
                                               1.0);
    const std::vector<uint8_t> open = ElementBytes(sungrazer);
    EXPECT_NE(ReadElements(sungrazer.GetClassID(), withValue(open, 2, -4e6)), nullptr);
    EXPECT_THROW(ReadElements(sungrazer.GetClassID(), withValue(open, 2, 5.4e54)), LException);
}

TEST(ElementSets, UnknownClassIdsReadNothing)
{
    std::vector<uint8_t> bytes(16, 0);
    RegisterElementSetClasses();
    LDataStream stream(bytes.data(), int32_t(bytes.size()));
    EXPECT_EQ(CreateElementSetByClassID(FourCC("KXXX"), stream), nullptr);
    EXPECT_EQ(stream.GetMarker(), 0);
}

TEST(ElementSets, BadStoredValuesAreBroughtIntoRange)
{
    UseProgramResources();
    AlertRecorder alerts;
    // A single stage with an unknown kind, a NaN coefficient and an eccentricity of 1.5.
    std::vector<uint8_t> bytes;
    AppendDouble(bytes, 0.0);
    bytes.push_back(7);
    const double values[14] = {1.0, 0.0, 1.5, 0.0, kNaN, 1.0, 0.0,
                               std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0, 0};
    for (double value : values)
        AppendDouble(bytes, value);
    std::unique_ptr<TKeplerianElements> read = ReadElements(TSingleStageElements::kClassID, bytes);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(alerts.Count(), 1);
    EXPECT_FALSE(alerts.LastMessage().empty());
    EXPECT_EQ(read->GetKind(), kElementsEclipticOfDate);
    EXPECT_EQ(ElementBytes(*read)[8], kElementsEclipticOfDate);
    auto* single = static_cast<TSingleStageElements*>(read.get());
    EXPECT_EQ(single->GetCoefficients().L0, 0.0);
    EXPECT_EQ(single->GetCoefficients().i0, 0.0);
    EXPECT_LT(single->GetCoefficients().e0, 1.0);
    EXPECT_TRUE(std::isfinite(read->GetPeakAngularRate()));

    // Drawing time takes the ecliptic of date without a further alert.
    TTime time;
    TMatrix atDraw;
    TMatrix ecliptic;
    TOrbitalElementsRecord record;
    read->GetElementsAt(record, 0.0);
    read->GetOrbitMatrixOfDate(atDraw, time, record, 0.0, nullptr);
    time.GetEclipticMatrix(ecliptic);
    TMatrix orbit;
    read->GetOrbitMatrix(orbit, record, 0.0);
    ExpectMatrixNear(atDraw, TMatrix(ecliptic, orbit), 1e-15);
    EXPECT_EQ(alerts.Count(), 1);
}

TEST(ElementSets, OrbitMatrices)
{
    TKeplerianElements base(0.0, 0);
    TOrbitalElementsRecord record;
    record.i = 0.0;
    TMatrix m;
    base.GetOrbitMatrix(m, record, 0.0);
    ExpectMatrixNear(m, kIdentityMatrix, 1e-15);

    record.i = 90.0 * kDeg;
    base.GetOrbitMatrix(m, record, 0.0);
    ExpectVectorNear(Turn(m, {0, 1, 0}), {0, 0, 1}, 1e-15);

    // The argument of perihelion is varpi - node, reduced; the mean anomaly ignores the node.
    TSingleStageCoefficients c;
    c.varpi0 = 0.1;
    c.node0 = 6.2;
    c.L0 = 0.5;
    c.a0 = 1.0;
    TSingleStageElements single(0.0, 0, c);
    EXPECT_NEAR(single.GetArgumentOfPerihelion(0.0), 0.1831853071795857, 1e-15);
    const double anomaly = single.GetMeanAnomaly(0.0);
    single.Coefficients().node0 = 1.0;
    EXPECT_EQ(single.GetMeanAnomaly(0.0), anomaly);

    // The Galilean tilt of 3.10401 degrees about the perihelion direction.
    TGalileanElements galilean(0.0, 1, TSingleStageCoefficients{});
    TOrbitalElementsRecord flat;
    flat.i = 0.0;
    galilean.GetOrbitMatrix(m, flat, 0.0);
    ExpectVectorNear(Turn(m, {0, 1, 0}), {0, 0.998532883, 0.054148698}, 1e-9);

    // A double stage with a flat intermediate plane is the single stage, whatever its node.
    TOrbitalElementsRecord tilted;
    tilted.i = 0.4;
    tilted.node = 1.1;
    tilted.varpi = 2.5;
    TMatrix expected;
    base.GetOrbitMatrix(expected, tilted, 0.0);
    for (double n0 : {0.0, 0.7, 4.0}) {
        TIntermediatePlaneCoefficients plane;
        plane.N0 = n0;
        plane.N1 = 0.3;
        TDoubleStageElements doubleStage(0.0, 1, TSingleStageCoefficients{}, plane);
        doubleStage.GetOrbitMatrix(m, tilted, 0.5);
        ExpectMatrixNear(m, expected, 1e-14);
    }
    // A tilted intermediate plane turns the orbit's pole by J about the plane's node.
    TIntermediatePlaneCoefficients plane;
    plane.J0 = 0.2;
    plane.N0 = 0.0;
    TDoubleStageElements doubleStage(0.0, 1, TSingleStageCoefficients{}, plane);
    TOrbitalElementsRecord inPlane;
    inPlane.i = 0.0;
    doubleStage.GetOrbitMatrix(m, inPlane, 0.0);
    ExpectVectorNear(Turn(m, {0, 0, 1}), {0, -std::sin(0.2), std::cos(0.2)}, 1e-14);

    // The frame matrices are rotations.
    const TMatrix& f = B1950ToJ2000Matrix();
    TMatrix ft;
    ft.SetTranspose(f);
    ExpectMatrixNear(TMatrix(f, ft), kIdentityMatrix, 2e-10);
}

TEST(ElementSets, OrbitMatrixOfDateByKind)
{
    UseProgramResources();
    TTime time;
    time.SetJulianDate(2460000.5);
    const double t = time.GetCenturiesTT();
    TMatrix precession;
    time.GetPrecessionMatrix(precession, false);
    TMatrix ecliptic;
    time.GetEclipticMatrix(ecliptic);

    TOrbitalElementsRecord record;
    record.i = 0.3;
    record.node = 1.2;
    record.varpi = 2.0;
    TMatrix orbit;
    TKeplerianElements(0.0, 0).GetOrbitMatrix(orbit, record, t);

    const TMatrix& e2000 = EclipticToEquatorJ2000Matrix();
    const TMatrix& e1950 = EclipticToEquatorB1950Matrix();
    const TMatrix& f = B1950ToJ2000Matrix();
    const TMatrix expected[6] = {
        TMatrix(precession, TMatrix(e2000, orbit)),
        TMatrix(precession, TMatrix(f, TMatrix(e1950, orbit))),
        TMatrix(precession, orbit),
        TMatrix(precession, TMatrix(f, orbit)),
        TMatrix(ecliptic, orbit),
        orbit,
    };
    for (int8_t kind = 0; kind <= 5; ++kind) {
        SCOPED_TRACE(int(kind));
        TKeplerianElements elements(0.0, kind);
        TMatrix m;
        elements.GetOrbitMatrixOfDate(m, time, record, t, nullptr);
        ExpectMatrixNear(m, expected[kind], 1e-14);
    }
    EXPECT_NEAR(TCartesian(Turn(e2000, {0, 0, 1})).z, std::cos(0.4090926292045318), 1e-15);

    // Kind 6: an orbit in the parent's equator has the parent's pole as its own (J2000.0).
    TStaticPlanet parent(9, 1);
    parent.SetPole(64.49 * kDeg, 268.05 * kDeg);
    TKeplerianElements elements(0.0, kElementsParentEquator);
    TOrbitalElementsRecord equatorial;
    equatorial.i = 0.0;
    TMatrix m;
    elements.GetOrbitMatrixOfDate(m, time, equatorial, t, &parent);
    TMatrix toJ2000;
    time.GetPrecessionMatrix(toJ2000, true);
    const TCartesian pole = Turn(TMatrix(toJ2000, m), {0, 0, 1});
    const TCartesian expectedPole(TPolar(268.05 * kDeg, 64.49 * kDeg, 1.0));
    ExpectVectorNear(pole, expectedPole, 1e-12);
    // Its x axis lies in the J2000.0 equator, at the ascending node of the parent's equator.
    const TCartesian node = Turn(TMatrix(toJ2000, m), {1, 0, 0});
    EXPECT_NEAR(node.z, 0.0, 1e-12);
    EXPECT_NEAR(std::atan2(node.y, node.x), (268.05 + 90.0 - 360.0) * kDeg, 1e-12);
}

} // namespace
