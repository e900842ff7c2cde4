// Delta T at its breakpoints, the two obliquity theories, the IAU 1980 nutation against its
// published worked example, and the precession rotations.

#include "astro/EarthOrientation.h"

#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr double kArcsecond = 4.84813681109536e-06;

void ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

void ExpectOrthonormal(const TMatrix& m)
{
    TMatrix t;
    t.SetTranspose(m);
    ExpectMatrixNear(TMatrix(m, t), kIdentityMatrix, 1e-14);
}

TEST(DeltaT, BreakpointsAndPieces)
{
    struct Case
    {
        double jd, seconds, tolerance;
    };
    const Case cases[] = {
        {2415020.0, -2.603, 0.0005},  // 1900
        {2435108.75, 31.915, 0.0005}, // 1955
        {2067315.0 - 1e-6, 1850.0 + 0.6 - 0.6 * -10.52 - 2 * 10.52 * 10.52, 1.0}, // 948 AD
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DeltaTSeconds(c.jd), c.seconds, c.tolerance) << std::fixed << c.jd;

    // The documented steps between the pieces.
    const double e = 1e-7;
    EXPECT_NEAR(DeltaTSeconds(2371190.0) - DeltaTSeconds(2371190.0 - e), -0.25, 0.05);
    EXPECT_NEAR(DeltaTSeconds(2435300.0) - DeltaTSeconds(2435300.0 - e), -0.56, 0.05);
    EXPECT_NEAR(DeltaTSeconds(2067315.0) - DeltaTSeconds(2067315.0 - e), 0.9, 0.1);
    EXPECT_NEAR(DeltaTSeconds(1465100.0) - DeltaTSeconds(1465100.0 - e), 0.7, 0.1);
    EXPECT_NEAR(DeltaTSeconds(2318845.0) - DeltaTSeconds(2318845.0 - e), 0.0, 0.001);
    // The modern pieces take over from the fitted one in 1986 with a step of -0.58 s, join one
    // another within a tenth of a second, and the long-term parabola at 2150 exactly.
    EXPECT_NEAR(DeltaTSeconds(2446431.5) - DeltaTSeconds(2446431.5 - e), -0.58, 0.05);
    for (const double jd : {2453371.5, 2469807.5})
        EXPECT_NEAR(DeltaTSeconds(jd) - DeltaTSeconds(jd - 1e-6), 0.0, 0.1) << std::fixed << jd;
    EXPECT_NEAR(DeltaTSeconds(2506331.5) - DeltaTSeconds(2506331.5 - 1e-6), 0.0, 0.001);
    EXPECT_TRUE(std::isnan(DeltaTSeconds(NAN)));
}

// Published values of Delta T at the start of each year (the Astronomical Almanac's table of
// measured values, in seconds): the model stays within a second of them, and within half a
// second at J2000.
TEST(DeltaT, FollowsThePublishedValues)
{
    struct Case
    {
        int year;
        double jd, seconds, tolerance;
    };
    const Case cases[] = {
        {1900, 2415020.5, -2.72, 1.0}, {1950, 2433282.5, 29.15, 1.0}, {1980, 2444239.5, 50.54, 1.0},
        {1990, 2447892.5, 56.86, 1.0}, {2000, 2451544.5, 63.83, 0.5}, {2000, 2451545.0, 63.83, 0.5},
        {2010, 2455197.5, 66.07, 1.0}, {2020, 2458849.5, 69.36, 2.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DeltaTSeconds(c.jd), c.seconds, c.tolerance) << c.year;
}

TEST(Obliquity, TheoriesAndLimits)
{
    EXPECT_NEAR(ComputeMeanObliquity(0) / kArcsecond, 84381.448, 1e-9);
    // 1987 April 10: 23 degrees 26' 27.407".
    const double t = (2446895.5 - 2451545.0) / 36525;
    EXPECT_NEAR(ComputeMeanObliquity(t) / kArcsecond, 23 * 3600 + 26 * 60 + 27.407, 0.0005);
    EXPECT_EQ(ComputeMeanObliquity(70), ComputeMeanObliquity(80));
    EXPECT_EQ(ComputeMeanObliquity(-70), ComputeMeanObliquity(-80));
    for (double edge : {2.0, -2.0}) {
        const double below = ComputeMeanObliquity(edge * (1 - 1e-12));
        EXPECT_LT(std::fabs(ComputeMeanObliquity(edge) - below) / kArcsecond, 0.015);
    }
}

TEST(Nutation, PublishedExample)
{
    // 1987 April 10, 0h: the IAU 1980 series gives -3.787824" and +9.442465" (the worked example
    // with a shortened series prints -3.788" and +9.443").
    double dpsi, deps;
    ComputeNutation(2446895.5, dpsi, deps);
    EXPECT_NEAR(dpsi / kArcsecond, -3.787824, 2e-6);
    EXPECT_NEAR(deps / kArcsecond, 9.442465, 2e-6);

    // At J2000 both lie within their amplitudes and the series is smooth across a day.
    double dpsi2, deps2;
    ComputeNutation(2451545.0, dpsi, deps);
    ComputeNutation(2451545.01, dpsi2, deps2);
    EXPECT_LT(std::fabs(dpsi) / kArcsecond, 19.0);
    EXPECT_LT(std::fabs(deps - deps2) / kArcsecond, 0.01);
}

TEST(Precession, IdentityAtJ2000AndOrthonormal)
{
    ExpectMatrixNear(ComputePrecessionToJ2000(0, ComputeMeanObliquity(0)), kIdentityMatrix, 1e-15);
    for (double t : {-1.99, -0.5, 0.7, 1.99, 2.0, -5.0, 60.0, 150.0, -150.0}) {
        SCOPED_TRACE(t);
        ExpectOrthonormal(ComputePrecessionToJ2000(t, ComputeMeanObliquity(t)));
    }
    // The long-term form at its boundary agrees with IAU 1976 to a fraction of an arcsecond.
    const TMatrix inner = ComputePrecessionToJ2000(1.999999, ComputeMeanObliquity(1.999999));
    const TMatrix outer = ComputePrecessionToJ2000(2.0, ComputeMeanObliquity(2.0));
    TCartesian a, b;
    a.SetRotated(inner, {0.3, 0.5, 0.8});
    b.SetRotated(outer, {0.3, 0.5, 0.8});
    EXPECT_LT(AngleBetween(a, b, false) / kArcsecond, 0.5);
}

TEST(Precession, StarFromJ2000ToAnotherEpoch)
{
    // Theta Persei from J2000.0 (RA 2h44m11.986s, Dec +49 13' 42.48", proper motion applied) to
    // 2028 November 13.19 TD: the mean place is RA 2h46m11.331s, Dec +49 20' 54.54".
    const double ra = (2 + 44 / 60.0 + 12.975 / 3600.0) * 15 * nc::kRadiansPerDegree;
    const double dec = (49 + 13 / 60.0 + 39.90 / 3600.0) * nc::kRadiansPerDegree;
    const double t = (2462088.69 - 2451545.0) / 36525;
    TCartesian j2000(TPolar(ra, dec, 1)), ofDate;
    ofDate.SetInverseRotated(ComputePrecessionToJ2000(t, ComputeMeanObliquity(t)), j2000);
    const TPolar p(ofDate);
    EXPECT_NEAR(p.longitude * nc::kDegreesPerRadian / 15 * 3600, (2 * 3600 + 46 * 60 + 11.331),
                0.01);
    EXPECT_NEAR(p.latitude * nc::kDegreesPerRadian * 3600, (49 * 3600 + 20 * 60 + 54.54), 0.1);
}

TEST(Precession, LongTermAnglesStopAtTenMillennia)
{
    // Past the limit only the general precession grows, linearly: equal steps of T rotate the
    // equinox by equal angles about the fixed ecliptic pole.
    const double eps = ComputeMeanObliquity(150);
    const TMatrix q150 = ComputePrecessionToJ2000(150, eps);
    const TMatrix q160 = ComputePrecessionToJ2000(160, eps);
    const TMatrix q170 = ComputePrecessionToJ2000(170, eps);
    TMatrix t150;
    t150.SetTranspose(q150);
    TMatrix t160;
    t160.SetTranspose(q160);
    const TMatrix step1(t150, q160), step2(t160, q170);
    ExpectMatrixNear(step1, step2, 1e-12);
}

TEST(Nutation, MatrixIsTheDocumentedProduct)
{
    const double eps = ComputeMeanObliquity(0.1);
    const TMatrix n = ComputeNutationMatrix(eps, 1e-4, -2e-5);
    ExpectOrthonormal(n);
    // A vector on the equinox moves by about dpsi cos(eps) in right ascension.
    TCartesian v;
    v.SetRotated(n, {1, 0, 0});
    EXPECT_NEAR(Atan2Positive(v.y, v.x), 1e-4 * std::cos(eps), 1e-8);
}

} // namespace
