// Vectors, spherical coordinates, angles between directions and position angles.

#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using nc::kPi;
using nc::kTwoPi;

void ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector, DegenerateNormalisationGivesThePole)
{
    TCartesian v;
    v.Normalize();
    EXPECT_EQ(v, TCartesian(0, 0, 1));
    TCartesian w;
    w.SetLength(5);
    EXPECT_EQ(w, TCartesian(0, 0, 5));
    TCartesian sum;
    sum.SetNormalizedSum({1, 0, 0}, {-1, 0, 0});
    EXPECT_EQ(sum, TCartesian(0, 0, 1));
}

TEST(Vector, PolarFromCartesian)
{
    struct Case
    {
        TCartesian v;
        TPolar expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 0, -2}, {0, -kPi / 2, 2}},
        {{-1, 0, 0}, {kPi, 0, 1}},
        {{0, -3, 0}, {3 * kPi / 2, 0, 3}},
    };
    for (const Case& c : cases) {
        const TPolar p(c.v);
        EXPECT_NEAR(p.longitude, c.expected.longitude, 1e-15);
        EXPECT_NEAR(p.latitude, c.expected.latitude, 1e-15);
        EXPECT_NEAR(p.radius, c.expected.radius, 1e-15);
    }
    const TPolar p(0.7, -0.4, 2.5);
    const TPolar back{TCartesian(p)};
    EXPECT_NEAR(back.longitude, 0.7, 1e-15);
    EXPECT_NEAR(back.latitude, -0.4, 1e-15);
    EXPECT_NEAR(back.radius, 2.5, 1e-15);

    TPolar bad(NAN, NAN, 7);
    bad.MakeUnit();
    EXPECT_EQ(bad, TPolar(0, 0, 1));
}

TEST(Vector, AngleRanges)
{
    EXPECT_DOUBLE_EQ(Atan2Positive(-1, 0), 3 * kPi / 2);
    EXPECT_EQ(Atan2Positive(0, 0), 0.0);
    EXPECT_DOUBLE_EQ(Atan2Positive(1, -1), 3 * kPi / 4);
    EXPECT_EQ(Atan2Positive(NAN, 1), 0.0);
    EXPECT_LT(Atan2Positive(-1e-300, 1), kTwoPi); // never 2 pi
    EXPECT_DOUBLE_EQ(NormalizeAngle(-0.1), kTwoPi - 0.1);
    EXPECT_DOUBLE_EQ(NormalizeAngleSigned(kPi), -kPi);
    EXPECT_EQ(ReduceQuarterTurn(kPi), 0.0);

    // The promised ranges hold at their edges and far from them: a tiny negative angle never
    // becomes the full turn, and a huge one lands where it truly is on the circle.
    const double cases[] = {-1e-294, -0.0, 1e-300, kTwoPi, -kTwoPi, 5.4e54, -5.4e54, 1e300,
                            -3e306, 1e17 + 0.5, kPi, -kPi};
    for (const double angle : cases) {
        const double unsignedAngle = NormalizeAngle(angle);
        EXPECT_GE(unsignedAngle, 0.0) << angle;
        EXPECT_LT(unsignedAngle, kTwoPi) << angle;
        const double signedAngle = NormalizeAngleSigned(angle);
        EXPECT_GE(signedAngle, -kPi) << angle;
        EXPECT_LT(signedAngle, kPi) << angle;
        EXPECT_NEAR(std::cos(unsignedAngle), std::cos(std::fmod(angle, kTwoPi)), 1e-12) << angle;
        EXPECT_NEAR(std::cos(signedAngle), std::cos(unsignedAngle), 1e-12) << angle;
    }
    EXPECT_EQ(NormalizeAngle(-1e-294), 0.0);
    EXPECT_TRUE(std::isnan(NormalizeAngle(INFINITY)));
    EXPECT_TRUE(std::isnan(NormalizeAngleSigned(NAN)));
}

TEST(Vector, AngleBetween)
{
    EXPECT_EQ(AngleBetween({1, 2, 3}, {2, 4, 6}, false), 0.0);
    EXPECT_DOUBLE_EQ(AngleBetween({1, 0, 0}, {-3, 0, 0}, false), kPi);
    EXPECT_DOUBLE_EQ(AngleBetween({1, 0, 0}, {0, -1, 0}, true), -kPi / 2);
    EXPECT_DOUBLE_EQ(AngleBetween({1, 0, 0}, {0, -1, 0}, false), kPi / 2);
}

TEST(Vector, PositionAngleGrowsFromNorthThroughEast)
{
    const double lat30 = kPi / 6;
    const TCartesian at30{std::cos(lat30), 0, std::sin(lat30)};
    const TCartesian atMinus30{std::cos(lat30), 0, -std::sin(lat30)};
    const double e = 1e-4;
    struct Case
    {
        TCartesian from, to;
        double expected;
    };
    const Case cases[] = {
        {{1, 0, 0}, {1, 0, e}, 0.0},
        {{1, 0, 0}, {1, e, 0}, kPi / 2},
        {{1, 0, 0}, {1, 0, -e}, kPi},
        {{1, 0, 0}, {1, -e, 0}, 3 * kPi / 2}, // west on the equator reads 270 degrees
        {at30, TCartesian(TPolar(-e, lat30, 1)), 3 * kPi / 2},
        {at30, TCartesian(TPolar(0, lat30 - e, 1)), kPi},
        {at30, TCartesian(TPolar(0, lat30 + e, 1)), 0.0}, // due north: 0, not 2 pi
        {atMinus30, TCartesian(TPolar(0, -lat30 + e, 1)), 0.0},
        {atMinus30, TCartesian(TPolar(e, -lat30, 1)), kPi / 2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ComputePositionAngle(c.from, c.to), c.expected, 1e-3);
    EXPECT_EQ(ComputePositionAngle({NAN, 0, 0}, {1, 0, 0}), 0.0);
}

TEST(Vector, InterpolationSenses)
{
    const TCartesian a{1, 2, 3}, b{-4, 0, 8};
    TCartesian lerp, interpolated;
    lerp.SetLerp(0.25, a, b);
    interpolated.SetInterpolated(0.75, a, b);
    ExpectVectorNear(lerp, interpolated, 1e-15);
    lerp.SetLerp(1, a, b);
    EXPECT_EQ(lerp, a);
}

TEST(Vector, Perpendicular)
{
    TCartesian out;
    TCartesian expected{0.256565, -0.2652465, 0};
    expected.Normalize();
    TCartesian{0, 0, 1}.GetPerpendicular(out);
    ExpectVectorNear(out, expected, 1e-15);
    expected = {1, -0.5, -0.5};
    expected.Normalize();
    TCartesian{1, 1, 1}.GetPerpendicular(out);
    ExpectVectorNear(out, expected, 1e-15);
    for (const TCartesian v :
         {TCartesian{3, 0, 0}, TCartesian{0, -2, 0}, TCartesian{1e-3, 5, 1e-4}}) {
        v.GetPerpendicular(out);
        EXPECT_NEAR(out.Dot(v), 0.0, 1e-12);
        EXPECT_NEAR(out.Length(), 1.0, 1e-15);
    }
}

TEST(Vector, ClosenessAndAxisCodes)
{
    EXPECT_TRUE(TCartesian().IsClose(TCartesian()));
    EXPECT_FALSE(TCartesian(1, 0, 0).IsClose({1 + 1e-13, 0, 0}));
    EXPECT_TRUE(TCartesian(1, 0, 0).IsClose({1 + 1e-15, 0, 0}));
    EXPECT_EQ(TCartesian(0, -0.9, 0.1).GetAxisCode(0.5), 4);
    EXPECT_EQ(TCartesian(0.6, 0.6, 0).GetAxisCode(0.5), 0);
    EXPECT_EQ(TCartesian(0, 0, 0).GetAxisCode(0.5), 0);
    EXPECT_EQ(TCartesian(0.7, 0, 0).GetAxisCode(0.5), 1);
    EXPECT_EQ(TCartesian(0, 0, -1).GetAxisCode(0.5), 6);
}

TEST(Vector, OperandsMayBeTheOutput)
{
    TCartesian v{1, 2, 3};
    AddVectors(v, v, v);
    EXPECT_EQ(v, TCartesian(2, 4, 6));
    SubtractVectors(v, v, {1, 1, 1});
    EXPECT_EQ(v, TCartesian(1, 3, 5));
    NegateVector(v, v);
    EXPECT_EQ(v, TCartesian(-1, -3, -5));
    EXPECT_EQ(DotProduct(v, {1, 1, 1}), -9.0);
}

} // namespace
