// Published values of the theories: the VSOP87D check values from the built planet data file,
// Venus, the Moon, Pluto, sidereal time and the Galilean moons.

#include "bodies/dynamic/TDynamicChaprontPlanet.h"
#include "bodies/dynamic/TDynamicEarth.h"
#include "bodies/dynamic/TDynamicGalileanMoon.h"
#include "bodies/dynamic/TDynamicGoffinPlanet.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "math/AngleMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Centuries(double jd) { return (jd - 2451545.0) / 36525.0; }
double Degrees(double radians) { return radians / kDeg; }

TStaticVSOP87Planet& Planet(int32_t identifier)
{
    auto* planet = dynamic_cast<TStaticVSOP87Planet*>(BuiltCatalogue::Get().Body(identifier));
    if (planet == nullptr)
        throw std::runtime_error("the built planet data file is missing (target nc_planet_data)");
    return *planet;
}

} // namespace

TEST(Theories, FullVSOP87SeriesGiveTheCheckValues)
{
    struct Case {
        int32_t id;
        double jd, L, B, R;
    };
    const Case cases[] = {
        {2, 2451545.0, 4.4293481036, -0.0527573409, 0.4664714751},
        {2, 2415020.0, 3.4851161911, 0.0565906173, 0.4183426275},
        {2, 2122820.0, 5.0128397764, -0.1143275808, 0.4352063237},
        {3, 2451545.0, 3.1870221833, 0.0569782849, 0.7202129253},
        {3, 2415020.0, 5.9749622238, -0.0591260014, 0.7274719359},
        {3, 2122820.0, 3.3145399295, 0.0505016053, 0.7215819783},
        {4, 2451545.0, 1.7519238681, -0.0000039656, 0.9833276819},
        {4, 2415020.0, 1.7391225563, -0.0000005679, 0.9832689778},
        {4, 2122820.0, 1.6367193623, -0.0000031292, 0.9830331815},
        {6, 2451545.0, 6.2735389983, -0.0247779824, 1.3912076925},
        {6, 2415020.0, 4.9942005211, -0.0271965869, 1.4218777705},
        {6, 2122820.0, 2.7367104344, 0.0295522719, 1.6571002307},
        {9, 2451545.0, 0.6334614186, -0.0205001039, 4.9653813154},
        {9, 2415020.0, 4.0927527024, 0.0161446618, 5.3850276671},
        {9, 2122820.0, 1.2695066546, -0.0075335740, 5.1193587362},
        {17, 2451545.0, 0.7980038761, -0.0401984149, 9.1838483715},
        {17, 2415020.0, 4.6512836347, 0.0192701409, 10.0668531997},
        {17, 2122820.0, 3.5570108069, 0.0435371139, 9.8669939498},
        {28, 2451545.0, 5.5225485803, -0.0119527838, 19.9240482667},
        {28, 2415020.0, 4.3397761173, 0.0011570307, 18.9927163620},
        {28, 2122820.0, 0.7007226224, -0.0065610611, 19.5612078271},
        {34, 2451545.0, 5.3045629252, 0.0042236789, 30.1205328392},
        {34, 2415020.0, 1.4956195225, -0.0219610030, 29.8710345051},
        {34, 2122820.0, 2.2124988267, 0.0027498093, 30.0653693610},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.id << " JD " << c.jd);
        TPolar out;
        ASSERT_TRUE(EvaluateVSOP87Series(Planet(c.id), Centuries(c.jd), 4, 0, out));
        EXPECT_NEAR(out.longitude, c.L, 1e-10);
        EXPECT_NEAR(out.latitude, c.B, 1e-10);
        EXPECT_NEAR(out.radius, c.R, 1e-10);
    }
}

TEST(Theories, BodiesOfASituationTakeTheirSeries)
{
    TestSituation situation;
    ASSERT_NE(situation.BuildTree(), nullptr);
    situation.SetDateTT(2448976.5);
    struct Case {
        int32_t id;
        double jdTT, longitude, latitude, radius, tolerance, radiusTolerance;
    };
    const Case cases[] = {
        // Venus 1992 Dec 20 0h TD, full series; the Earth at J2000.0.
        {3, 2448976.5, 26.114120, -2.620603, 0.7246017, 2e-6, 2e-7},
        {4, 2451545.0, 100.377844, -0.000227, 0.9833277, 2e-6, 2e-7},
        // Pluto 1992 Oct 13 0h TD (heliocentric, ecliptic of J2000).
        {37, 2448908.5, 232.74009, 14.58769, 29.711383, 2e-5, 2e-6},
        // The Moon 1992 Apr 12 0h TD (geocentric, ecliptic of date, distance in AU).
        {5, 2448724.5, 133.1626599, -3.2291268, 368409.685 / 149597870.66, 1e-6, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TDynamicPlanet* body = situation.Body(c.id);
        ASSERT_NE(body, nullptr);
        TPolar out;
        body->GetOrbitPlanePosition(out, Centuries(c.jdTT));
        EXPECT_NEAR(Degrees(out.longitude), c.longitude, c.tolerance);
        EXPECT_NEAR(Degrees(out.latitude), c.latitude, c.tolerance);
        EXPECT_NEAR(out.radius, c.radius, c.radiusTolerance);
    }
}

TEST(Theories, MoonSeriesAsPublished)
{
    const TMoonPosition moon = MoonGeocentricPosition(Centuries(2448724.5));
    EXPECT_NEAR(moon.longitude, 133.1626599, 1e-5);
    EXPECT_NEAR(moon.latitude, -3.2291268, 1e-5);
    EXPECT_NEAR(moon.distance, 368409.685, 1e-3);
    EXPECT_NEAR(moon.sumL, -1127526.4, 0.5);
    EXPECT_NEAR(moon.sumB, -3229126.8, 0.5);
    EXPECT_NEAR(moon.sumR, -16590875.5, 0.5);
    const TMoonPosition j2000 = MoonGeocentricPosition(0.0);
    EXPECT_NEAR(j2000.longitude, 223.3187211, 1e-6);
    EXPECT_NEAR(j2000.latitude, 5.1712800, 1e-6);
    EXPECT_NEAR(j2000.distance, 402444.816, 1e-3);
    // The distance stays within the Moon's known range over a long stretch.
    for (double t = -1.0; t <= 1.0; t += 0.0007) {
        const double distance = MoonGeocentricPosition(t).distance;
        ASSERT_GT(distance, 356000.0);
        ASSERT_LT(distance, 407000.0);
    }
}

TEST(Theories, GreenwichMeanSiderealTime)
{
    // 1987 Apr 10 0h UT: 13h10m46.3668s.
    const double gmst = GreenwichMeanSiderealTime(Centuries(2446895.5));
    EXPECT_NEAR(Degrees(gmst), 197.693195, 1e-6);
    EXPECT_NEAR(Degrees(GreenwichMeanSiderealTime(0.0)), 280.46061837, 1e-9);
    // The Earth's body takes the centuries of TT less Delta T.
    TestSituation situation;
    situation.BuildTree();
    situation.SetDate(2446895.5);
    TDynamicPlanet* earth = situation.Body(4);
    ASSERT_NE(earth, nullptr);
    EXPECT_NEAR(Degrees(earth->GetRotationAngle(situation.GetTime().GetCenturiesTT(), 0.0)),
                197.693195, 1e-6);
}

TEST(Theories, GalileanMoonsAtTheirEpochs)
{
    struct Case {
        int32_t id;
        double t, longitude, latitude, radius;
    };
    const double d0 = (2443000.5 - 2451545.0) / 36525.0;
    const Case cases[] = {
        {10, d0, 149.271508, 0.016764, 0.0028281659},
        {11, d0, 220.166209, 0.483726, 0.0044991434},
        {12, d0, 163.859738, -0.007453, 0.0071559334},
        {13, d0, 128.757377, -0.131276, 0.0126152171},
        {10, 0.0, 60.762039, 0.029063, 0.0028092445},
        {11, 0.0, 255.257700, 0.264871, 0.0044440053},
        {12, 0.0, 262.689724, 0.115695, 0.0071501014},
        {13, 0.0, 122.859862, -0.181113, 0.0125792464},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " at " << c.t);
        TPolar out;
        GalileanMoonPosition(c.id, c.t, out);
        EXPECT_NEAR(Degrees(NormalizeAngle(out.longitude)), c.longitude, 1e-6);
        EXPECT_NEAR(Degrees(out.latitude), c.latitude, 1e-6);
        EXPECT_NEAR(out.radius, c.radius, 1e-10);
    }
    // Io keeps its distance band; an unknown moon sits at Jupiter's centre.
    for (double t = -2.0; t <= 2.0; t += 0.0013) {
        TPolar io;
        GalileanMoonPosition(10, t, io);
        ASSERT_GE(io.radius, 0.0028075807);
        ASSERT_LE(io.radius, 0.0028311133);
    }
    TPolar none;
    GalileanMoonPosition(14, 0.0, none);
    EXPECT_EQ(none.radius, 0.0);
    EXPECT_EQ(none.latitude, 0.0);
}
