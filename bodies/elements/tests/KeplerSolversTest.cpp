// The solvers of Kepler's equation and of open orbits, against published worked examples and
// values computed independently (universal-variable propagation and closed forms).

#include "bodies/elements/KeplerSolvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;
constexpr double kGaussK = 0.01720209895;

// Barker's anomaly quantity for q = 1 AU about the Sun, days after perihelion.
double AnomalyQuantity(double days)
{
    return 3.0 * kGaussK * std::sqrt(0.5) * days;
}

TEST(KeplerSolvers, EllipticMatchesWorkedExamples)
{
    struct Case {
        double e, meanDegrees, eccentricDegrees;
    } cases[] = {
        {0.1, 5.0, 5.554589254},   // Meeus, example 30.a
        {0.99, 2.0, 32.361007472}, // Meeus, example 30.b
        {0.999, 1.0, 26.869504196},
        {0.0, 123.0, 123.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e);
        EXPECT_NEAR(SolveEllipticKepler(c.meanDegrees * kDeg, c.e) / kDeg, c.eccentricDegrees,
                    1e-8);
    }
}

TEST(KeplerSolvers, EllipticGridConvergesWithinTheStepLimit)
{
    double worst = 0.0;
    int mostSteps = 0;
    for (int ie = 0; ie <= 200; ++ie) {
        const double e = 0.999989 * ie / 200.0;
        for (int im = 0; im < 2000; ++im) {
            const double m = -std::numbers::pi + 2.0 * std::numbers::pi * im / 2000.0;
            int steps = 0;
            const double eccentric = SolveEllipticKepler(m, e, &steps);
            worst = std::max(worst, std::fabs(eccentric - e * std::sin(eccentric) - m));
            mostSteps = std::max(mostSteps, steps);
        }
    }
    EXPECT_LT(worst, 1e-13);
    EXPECT_LE(mostSteps, 10);
}

TEST(KeplerSolvers, EllipticPositionOfACircleAndOfAnEllipse)
{
    const TPolar circle = EllipticOrbitPosition(1.0, 0.0, 2.5);
    EXPECT_NEAR(circle.longitude, 1.0, 1e-12);
    EXPECT_NEAR(circle.radius, 2.5, 1e-12);
    // e = 0.9, a = 10 AU about the Sun, 1000 days after perihelion.
    const double n = kGaussK / std::pow(10.0, 1.5);
    const TPolar ellipse = EllipticOrbitPosition(n * 1000.0, 0.9, 10.0);
    EXPECT_NEAR(ellipse.longitude / kDeg, 150.56355553, 1e-7);
    EXPECT_NEAR(ellipse.radius, 8.7886162050, 1e-8);
}

TEST(KeplerSolvers, OpenOrbitsMatchExactSolvers)
{
    // q = 1 AU; the two e = 1.2 and e = 1.05 rows far from perihelion lie where the series
    // alone stops converging.
    struct Case {
        double e, days, trueAnomalyDegrees, radius;
    } cases[] = {
        {1.0, 1.0, 0.0, 0.0},
        {1.0, 100.0, 86.44125459, 1.8831116877},
        {1.0, 1000.0, 143.31589019, 10.0980192746},
        {1.0, 10000.0, 163.75370023, 50.0850495384},
        {1.0, 36525.0, 0.0, 0.0},
        {0.99999, 10000.0, 163.75528096, 50.0824379189},
        {1.05, 1000.0, 140.35703444, 10.7070172217},
        {1.05, 36525.0, 160.31630424, 180.5332807258},
        {1.2, 3000.0, 140.72643203, 30.9679396514},
        {1.2, 10000.0, 144.37205226, 89.3584618013},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "e " << c.e << ", " << c.days << " days");
        const TPolar position = NearParabolicOrbitPosition(AnomalyQuantity(c.days), c.e, 1.0);
        if (c.radius == 0.0) {
            // Parabola: Barker's equation s^3 + 3 s = 2 w in closed form.
            const double w = AnomalyQuantity(c.days) / 2.0;
            const double y = std::cbrt(w + std::sqrt(w * w + 1.0));
            const double s = y - 1.0 / y;
            EXPECT_NEAR(position.longitude, 2.0 * std::atan(s), 1e-7 * kDeg);
            EXPECT_NEAR(position.radius, 1.0 + s * s, 1e-8 * (1.0 + s * s));
            continue;
        }
        EXPECT_NEAR(position.longitude / kDeg, c.trueAnomalyDegrees, 1e-7);
        EXPECT_NEAR(position.radius, c.radius, 1e-8 * c.radius);
        // Before perihelion the orbit is mirrored.
        const TPolar before = NearParabolicOrbitPosition(-AnomalyQuantity(c.days), c.e, 1.0);
        EXPECT_NEAR(before.longitude / kDeg, -c.trueAnomalyDegrees, 1e-7);
    }
}

TEST(KeplerSolvers, NonFiniteInputsAnswerNaNWithoutHanging)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(SolveParabolicCubic(nan)));
    EXPECT_TRUE(std::isnan(SolveParabolicCubic(inf)));
    EXPECT_TRUE(std::isnan(NearParabolicTrueAnomaly(nan, 1.0)));
    EXPECT_TRUE(std::isnan(NearParabolicTrueAnomaly(1.0, nan)));
    int steps = 0;
    EXPECT_TRUE(std::isnan(SolveEllipticKepler(nan, 0.5, &steps)));
    EXPECT_LE(steps, 100);
    // The cubic's own root.
    const double s = SolveParabolicCubic(14.0);
    EXPECT_NEAR(s * s * s + 3.0 * s, 14.0, 1e-9);
    EXPECT_EQ(SolveParabolicCubic(0.0), 0.0);
}

} // namespace
