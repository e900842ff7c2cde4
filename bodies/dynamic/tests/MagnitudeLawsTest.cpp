// The brightness laws against published magnitudes and their guards.

#include "bodies/dynamic/MagnitudeLaws.h"

#include "bodies/dynamic/TDynamicPlanet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TEST(MagnitudeLawsTest, HundredthsTruncateAndNeverReadAsNotComputed)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double magnitude;
        int16_t expected;
    } cases[] = {{-3.7, -3},   {12.9, 12},      {-421.66, -421},     {32766.9, 32766},
                 {32767.0, kMagnitudeUnknown}, {1e9, kMagnitudeUnknown},
                 {inf, kMagnitudeUnknown},     {nan, kMagnitudeUnknown}, {-inf, -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(MagnitudeToHundredths(c.magnitude), c.expected) << c.magnitude;
    EXPECT_NE(MagnitudeToHundredths(nan), kMagnitudeNotComputed);
}

TEST(MagnitudeLawsTest, PlanetExpressionsReproducePublishedGeometry)
{
    // Venus 1992 Dec 20: r 0.724604, delta 0.910947, phase angle 72.96 degrees: -4.2166.
    double m = 0.0;
    ASSERT_TRUE(PlanetMagnitudeExpression(3, 0.724604, 0.910947, std::cos(72.96 * kDeg), 0.0, m));
    EXPECT_NEAR(m, -421.66, 0.1);
    EXPECT_EQ(MagnitudeToHundredths(m), -421);

    // At full phase every expression is V0 + 500 log10(r delta); Neptune ignores the phase.
    const struct {
        int32_t identifier;
        double v0;
    } planets[] = {{2, -42}, {3, -440}, {6, -152}, {9, -940}, {17, -888}, {28, -719}, {34, -687},
                   {37, -101}};
    for (const auto& p : planets) {
        ASSERT_TRUE(PlanetMagnitudeExpression(p.identifier, 2.0, 3.0, 1.0, 0.0, m));
        EXPECT_NEAR(m, p.v0 + 500.0 * std::log10(6.0), 1e-9) << p.identifier;
    }
    double quarter = 0.0;
    ASSERT_TRUE(PlanetMagnitudeExpression(34, 30.0, 29.5, 0.0, 0.0, quarter));
    ASSERT_TRUE(PlanetMagnitudeExpression(34, 30.0, 29.5, 1.0, 0.0, m));
    EXPECT_DOUBLE_EQ(quarter, m);

    // Saturn's rings brighten it: -2.60 s + 1.25 s^2 magnitudes at tilt sine s.
    const double s = std::sin(16.44 * kDeg);
    double open = 0.0, edgeOn = 0.0;
    ASSERT_TRUE(PlanetMagnitudeExpression(17, 9.8, 10.8, 1.0, s, open));
    ASSERT_TRUE(PlanetMagnitudeExpression(17, 9.8, 10.8, 1.0, 0.0, edgeOn));
    EXPECT_NEAR(open - edgeOn, 100.0 * (-2.60 * s + 1.25 * s * s), 1e-9);

    EXPECT_FALSE(PlanetMagnitudeExpression(5, 1.0, 0.0026, 1.0, 0.0, m));
    EXPECT_FALSE(PlanetMagnitudeExpression(38, 1.0, 1.0, 1.0, 0.0, m));
}

TEST(MagnitudeLawsTest, RingTiltIsTheObserversElevationAboveTheRingPlane)
{
    const TCartesian pole(0.0, 0.0, 1.0);
    for (double tilt : {0.0, 16.44, 26.7, 90.0}) {
        // The observer sits at tilt degrees above the ring plane; the observer vector points
        // from the observer to Saturn.
        const TCartesian towardSaturn(-std::cos(tilt * kDeg), 0.0, -std::sin(tilt * kDeg));
        EXPECT_NEAR(RingTiltSine(towardSaturn, pole), std::sin(tilt * kDeg), 1e-12) << tilt;
    }
}

TEST(MagnitudeLawsTest, FractionCometAndSunRules)
{
    // A fraction of 0.01 gives what 0.02 gives at the same distances.
    const double cosAt001 = 2.0 * 0.01 - 1.0, cosAt002 = 2.0 * 0.02 - 1.0;
    EXPECT_NEAR(IlluminatedFractionMagnitude(500.0, 2.0, 1.5, cosAt001),
                IlluminatedFractionMagnitude(500.0, 2.0, 1.5, cosAt002), 1e-3);
    EXPECT_NEAR(IlluminatedFractionMagnitude(500.0, 2.0, 1.5, 1.0),
                500.0 + 500.0 * std::log10(3.0), 1e-9);
    // A cosine pushed past -1 by rounding is held, not turned into NaN.
    EXPECT_TRUE(std::isfinite(IlluminatedFractionMagnitude(500.0, 2.0, 1.5, -1.0000001)));

    EXPECT_DOUBLE_EQ(CometMagnitude(850.0, 10.0, 1.0, 1.0), 850.0);
    EXPECT_NEAR(CometMagnitude(850.0, 10.0, 0.1, 1.0), 850.0 - 1000.0, 1e-9);

    EXPECT_NEAR(SunMagnitude(-2674.0, 1.0) - SunMagnitude(-2674.0, 0.1), 500.0, 1e-9);
    EXPECT_DOUBLE_EQ(SunMagnitude(-2674.0, 1e12), 200.0);
}

TEST(MagnitudeLawsTest, ZeroDistancesTakeTheFiveMetreFloor)
{
    EXPECT_DOUBLE_EQ(FlooredDistance(0.0), kMinimumBodyDistance);
    EXPECT_DOUBLE_EQ(FlooredDistance(1.0), 1.0);
    const double m = IlluminatedFractionMagnitude(500.0, 0.0, 0.0, 1.0);
    EXPECT_TRUE(std::isfinite(m));
    EXPECT_NEAR(m, 500.0 + 1000.0 * std::log10(kMinimumBodyDistance), 1e-6);
    const double tiny = PhaseCosine(TCartesian(1e-12, 0, 0), TCartesian(1e-12, 0, 0), 0.0, 0.0);
    EXPECT_TRUE(tiny >= -1.0 && tiny <= 1.0);
    EXPECT_DOUBLE_EQ(PhaseCosine(TCartesian(1, 0, 0), TCartesian(-1, 1e-17, 0), 0.9999999, 1.0),
                     -1.0);
}

// Jupiter and a moon 0.00282 AU behind it, the moon's offset from the shadow axis chosen for
// each state.
TEST(MagnitudeLawsTest, MoonsInTheirPlanetsShadowDimAndReportTheirDepth)
{
    const double jupiterRadius = 0.000477894, ioRadius = 1.2173e-5, behind = 0.00282;
    const double umbra = jupiterRadius - (kShadowSunRadius - jupiterRadius) * behind / 5.2;
    const struct {
        double offAxis;
        uint8_t state;
        double dimming;
    } cases[] = {{0.0, 3, 400.0},
                 {umbra, 2, 400.0},
                 {0.000478 + ioRadius, 1, 0.0},
                 {0.0006, 0, 0.0}};
    for (const auto& c : cases) {
        SParentShadowInput input;
        input.parentHeliocentric = TCartesian(5.2, 0.0, 0.0);
        input.heliocentric = TCartesian(5.2 + behind, c.offAxis, 0.0);
        input.distanceFromParent = std::hypot(behind, c.offAxis);
        input.parentBaseRadius = jupiterRadius;
        input.parentShadowLength = 0.6;
        input.radius = ioRadius;
        double m = 500.0;
        EXPECT_EQ(ApplyParentShadow(input, m), c.state) << c.offAxis;
        EXPECT_DOUBLE_EQ(m, 500.0 + c.dimming) << c.offAxis;
    }

    // No shadow from a parent under 500 km, beyond twice the shadow's length, or for a moon
    // nearer the Sun than its planet.
    SParentShadowInput input;
    input.parentHeliocentric = TCartesian(5.2, 0.0, 0.0);
    input.heliocentric = TCartesian(5.2 + behind, 0.0, 0.0);
    input.distanceFromParent = behind;
    input.parentBaseRadius = jupiterRadius;
    input.parentShadowLength = 0.6;
    input.radius = ioRadius;
    double m = 0.0;
    SParentShadowInput small = input;
    small.parentBaseRadius = 3.3e-6;
    EXPECT_EQ(ApplyParentShadow(small, m), 0);
    SParentShadowInput shortShadow = input;
    shortShadow.parentShadowLength = behind / 2.0;
    EXPECT_EQ(ApplyParentShadow(shortShadow, m), 0);
    SParentShadowInput sunward = input;
    sunward.heliocentric = TCartesian(5.2 - behind, 0.0, 0.0);
    EXPECT_EQ(ApplyParentShadow(sunward, m), 0);
    EXPECT_DOUBLE_EQ(m, 0.0);
}

} // namespace
