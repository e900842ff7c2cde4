// Sky rectangles and the shared geometric tests.

#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "math/TSkyRectangle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using nc::kHalfPi;
using nc::kPi;
using nc::kRadiansPerDegree;

void ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TCartesian TopMiddle(const TSkyRectangle& rect)
{
    TCartesian top;
    top.SetNormalizedSum(rect.corners[0], rect.corners[1]);
    return top;
}

TEST(SkyRectangle, OversizedSidesKeepTheirRatio)
{
    const TSkyRectangle rect({1, 0, 0}, 4, 1, 0);
    EXPECT_DOUBLE_EQ(rect.width, kHalfPi);
    EXPECT_DOUBLE_EQ(rect.height, kPi / 8);
}

TEST(SkyRectangle, CornersFaceThePoleAndIncreasingLongitude)
{
    const TCartesian centre(TPolar(40 * kRadiansPerDegree, 20 * kRadiansPerDegree, 1));
    const TSkyRectangle rect(centre, 10 * kRadiansPerDegree, 5 * kRadiansPerDegree, 0);
    const TPolar c(centre), c0(rect.corners[0]), c3(rect.corners[3]);
    EXPECT_GT(c0.longitude, c.longitude);
    EXPECT_GT(c0.latitude, c.latitude);
    EXPECT_LT(c3.longitude, c.longitude);
    EXPECT_LT(c3.latitude, c.latitude);
    EXPECT_NEAR(NormalizeAngleSigned(ComputePositionAngle(centre, TopMiddle(rect))), 0, 1e-12);

    const TSkyRectangle turned(centre, 10 * kRadiansPerDegree, 5 * kRadiansPerDegree,
                               30 * kRadiansPerDegree);
    EXPECT_NEAR(ComputePositionAngle(centre, TopMiddle(turned)), 30 * kRadiansPerDegree, 1e-12);

    // Corners back to the rectangle: nearly the same rotation and, being small, sizes.
    TSkyRectangle derived;
    const TSkyRectangle small(centre, 0.01, 0.004, 0.5);
    derived.SetFromCorners(centre, small.corners[0], small.corners[1], small.corners[2],
                           small.corners[3]);
    EXPECT_NEAR(derived.rotation, 0.5, 1e-9);
    EXPECT_NEAR(derived.width, 0.01, 1e-6);
    EXPECT_NEAR(derived.height, 0.004, 1e-6);
}

TEST(SkyRectangle, CentreOnThePoleIsSurrounded)
{
    const TSkyRectangle rect({0, 0, 1}, 0.2, 0.1, 0);
    TCartesian middle;
    rect.GetPoint(0.5, 0.5, middle);
    ExpectVectorNear(middle, {0, 0, 1}, 1e-12);
}

TEST(SkyRectangle, PointsInsideAndOrientation)
{
    const TCartesian centre(TPolar(1.0, -0.3, 1));
    TSkyRectangle rect(centre, 0.3, 0.2, 0.1);
    TCartesian p;
    rect.GetPoint(0, 0, p);
    ExpectVectorNear(p, rect.corners[0], 1e-15);
    rect.GetPoint(1, 1, p);
    ExpectVectorNear(p, rect.corners[3], 1e-15);
    rect.GetPoint(0.5, 0.5, p);
    EXPECT_LT(AngleBetween(p, centre, false), 1e-3);
    rect.GetPoint(-3, 7, p); // outside fractions land on the border
    ExpectVectorNear(p, rect.corners[2], 1e-15);

    const TCartesian before = rect.corners[0];
    rect.SetOrientation(0);
    EXPECT_EQ(rect.corners[0], before);
    const uint8_t other = TriangleOrientation(centre, before, rect.corners[1]) == 1 ? 2 : 1;
    rect.SetOrientation(other);
    EXPECT_EQ(rect.corners[1], before);
    rect.SetOrientation(other);
    EXPECT_EQ(rect.corners[1], before); // a second call changes nothing
    EXPECT_EQ(TriangleOrientation(centre, centre, centre), 2);
}

TEST(SkyRectangle, TangentAxes)
{
    TCartesian up, side;
    GetTangentAxes({1, 0, 0}, 0, up, side);
    ExpectVectorNear(up, {0, 0, 1}, 1e-6);
    ExpectVectorNear(side, {0, -1, 0}, 1e-6); // right is towards decreasing longitude
}

TEST(SkyRectangle, RaySphere)
{
    TCartesian out;
    EXPECT_TRUE(IntersectRaySphere({0, 0, 0}, {1, 0, 0}, 1, {5, 0, 0}, out, false));
    ExpectVectorNear(out, {-1, 0, 0}, 1e-15);
    EXPECT_TRUE(IntersectRaySphere({0, 0, 0}, {1, 0, 0}, 1, {5, 0, 0}, out, true));
    ExpectVectorNear(out, {1, 0, 0}, 1e-15);
    EXPECT_FALSE(IntersectRaySphere({0, 0, 0}, {1, 0, 0}, 1, {-5, 0, 0}, out, false));
    EXPECT_FALSE(IntersectRaySphere({0, 0, 0}, {1, 0, 0}, 1, {5, 2, 0}, out, false));
    // A distant sphere: the origin is moved up to it, the answer stays precise.
    EXPECT_TRUE(IntersectRaySphere({0, 0, 0}, {1, 0, 0}, 1e-3, {1e6, 0, 0}, out, false));
    ExpectVectorNear(out, {-1e-3, 0, 0}, 1e-12);
}

struct FlatProjector
{
    bool SkyToWindowF(int, const TCartesian& v, FPoint& out) const
    {
        out = {float(-v.z * 1000), float(-v.y * 1000)};
        return v.x > 0;
    }
};

TEST(SkyRectangle, ProjectedArcDeviation)
{
    double chords = 0;
    EXPECT_EQ(ProjectedArcDeviation(FlatProjector(), 4, {1, 0, 0}, {1, 0, 0}, chords), 0.0);
    EXPECT_EQ(chords, 0.0);
    const TCartesian a(TPolar(-0.5, 0, 1)), b(TPolar(0.5, 0, 1));
    const double sag = ProjectedArcDeviation(FlatProjector(), 4, a, b, chords);
    EXPECT_NEAR(chords, 2000 * std::sin(0.5), 1e-3);
    EXPECT_NEAR(sag, 0.0, 1e-3); // the equator projects to a straight line
    const TCartesian c(TPolar(-0.5, 0.5, 1)), d(TPolar(0.5, 0.5, 1));
    EXPECT_GT(ProjectedArcDeviation(FlatProjector(), 4, c, d, chords), 10.0);
}

} // namespace
