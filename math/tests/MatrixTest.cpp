// Rotation matrices, quaternions, limited turning and fixed-point forms.

#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TFixedVector.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "math/TQuaternion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using nc::kPi;

void ExpectVectorNear(const TCartesian& actual, const TCartesian& expected, double tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectMatrixNear(const TMatrix& actual, const TMatrix& expected, double tolerance)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

void ExpectOrthonormal(const TMatrix& matrix, double tolerance)
{
    TMatrix transpose;
    transpose.SetTranspose(matrix);
    ExpectMatrixNear(TMatrix(matrix, transpose), kIdentityMatrix, tolerance);
}

TEST(Matrix, AxisRotationSenses)
{
    struct Case
    {
        uint8_t code;
        TCartesian v, expected;
    };
    const Case cases[] = {
        {0, {1, 0, 0}, {0, -1, 0}},
        {2, {0, 1, 0}, {0, 0, -1}},
        {1, {1, 0, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        TCartesian out;
        out.SetRotated(TMatrix(kPi / 2, c.code), c.v);
        ExpectVectorNear(out, c.expected, 1e-15);
    }
    TMatrix unchanged(0.3, uint8_t(0));
    const TMatrix before = unchanged;
    unchanged.SetAxisRotation(1.0, 3);
    ExpectMatrixNear(unchanged, before, 0);
}

TEST(Matrix, AxisAngleAgreesWithTheAxisCodes)
{
    for (double angle : {-2.5, -0.3, 0.0, 0.7, 3.0}) {
        ExpectMatrixNear(TMatrix(TCartesian(0, 0, 1), angle), TMatrix(angle, uint8_t(0)), 1e-15);
        ExpectMatrixNear(TMatrix(TCartesian(0, 1, 0), -angle), TMatrix(angle, uint8_t(1)), 1e-15);
        ExpectMatrixNear(TMatrix(TCartesian(1, 0, 0), angle), TMatrix(angle, uint8_t(2)), 1e-15);
    }
}

TEST(Matrix, TurningOneVectorTowardsAnother)
{
    TCartesian out;
    out.SetRotated(TMatrix(TCartesian(1, 0, 0), TCartesian(0, 1, 0), kPi / 2), {1, 0, 0});
    ExpectVectorNear(out, {0, 1, 0}, 1e-15);
    ExpectMatrixNear(TMatrix(TCartesian(1, 0, 0), TCartesian(2, 0, 0), 1.0), kIdentityMatrix, 0);
}

TEST(Matrix, ProductsStayOrthonormal)
{
    TMatrix product;
    for (int i = 0; i < 200; ++i) {
        const TMatrix step(TCartesian(std::sin(i), std::cos(3.0 * i), 0.5), 0.1 * i);
        product = TMatrix(product, step); // the result may be an operand
    }
    ExpectOrthonormal(product, 1e-13);
    ExpectOrthonormal(kGalacticMatrix, 1e-8); // its published digits are not exact

    TMatrix direct;
    const TMatrix a(0.4, uint8_t(1)), b(TCartesian(1, 2, 3), 0.9);
    MultiplyMatrices(direct, a, b);
    TCartesian v{0.3, -0.2, 0.9}, viaProduct, viaSteps;
    viaProduct.SetRotated(direct, v);
    viaSteps.SetRotated(b, v);
    viaSteps.SetRotated(a, viaSteps); // the input may be the output
    ExpectVectorNear(viaProduct, viaSteps, 1e-15);

    TCartesian back;
    back.SetInverseRotated(direct, viaProduct);
    ExpectVectorNear(back, v, 1e-15);
    RotateVector(back, direct, v);
    ExpectVectorNear(back, viaProduct, 0);
}

TEST(Matrix, GalacticCentreDirection)
{
    TCartesian centre;
    centre.SetRotated(kGalacticMatrix, {1, 0, 0});
    const TPolar p(centre);
    EXPECT_NEAR(p.longitude * nc::kDegreesPerRadian, 266.40, 0.01);
    EXPECT_NEAR(p.latitude * nc::kDegreesPerRadian, -28.94, 0.01);
    EXPECT_EQ(kGalacticFixedMatrix.m[0], -117844341);
    EXPECT_EQ(kGalacticFixedMatrix.m[1], 1061094213);
    EXPECT_EQ(kGalacticFixedMatrix.m[2], -1863297556);
}

TEST(Matrix, Closeness)
{
    TMatrix changed;
    changed.m[4] += 1e-10;
    EXPECT_TRUE(kIdentityMatrix.IsClose(changed));
    changed.m[4] += 1e-8;
    EXPECT_FALSE(kIdentityMatrix.IsClose(changed));
    const TMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(zero.IsClose(zero));
}

TEST(Matrix, Slerp)
{
    TCartesian out;
    out.SetSlerp(0.5, {1, 0, 0}, {0, 1, 0});
    ExpectVectorNear(out, {std::sqrt(0.5), std::sqrt(0.5), 0}, 1e-15);
    out.SetSlerp(-1, {1, 0, 0}, {0, 1, 0});
    ExpectVectorNear(out, {1, 0, 0}, 1e-15);
    out.SetSlerp(2, {1, 0, 0}, {0, 1, 0});
    ExpectVectorNear(out, {0, 1, 0}, 1e-15);
    out.SetSlerp(NAN, {2, 0, 0}, {0, 0, 3});
    ExpectVectorNear(out, {std::sqrt(0.5), 0, std::sqrt(0.5)}, 1e-15);
}

TEST(Matrix, QuaternionRoundTrip)
{
    for (double angle : {0.1, 1.0, 2.0, 3.0}) {
        TCartesian axis{0.3, -0.5, 0.8};
        axis.Normalize();
        const TMatrix matrix(axis, angle);
        TCartesian outAxis;
        const double outAngle = TQuaternion(matrix).GetAxisAngle(outAxis);
        ExpectMatrixNear(TMatrix(outAxis, outAngle), matrix, 1e-14);
    }
    const TQuaternion halfTurn(kHalfTurnMatrix);
    EXPECT_NEAR(std::fabs(halfTurn.z), 1.0, 1e-15);
    EXPECT_NEAR(halfTurn.x, 0.0, 1e-15);
    EXPECT_NEAR(halfTurn.w, 0.0, 1e-15);
}

TEST(Matrix, TurnTowardIsLimited)
{
    const TMatrix target(TCartesian(0, 0, 1), 0.3);
    TMatrix out;
    EXPECT_FALSE(TurnMatrixToward(kIdentityMatrix, target, 0.1, out));
    ExpectMatrixNear(out, TMatrix(TCartesian(0, 0, 1), 0.1), 1e-14);
    EXPECT_TRUE(TurnMatrixToward(kIdentityMatrix, target, 0.5, out));
    ExpectMatrixNear(out, target, 1e-14);

    TMatrix start(TCartesian(1, 1, 0), 0.8);
    const TMatrix goal(TCartesian(-1, 2, 5), 1.9);
    for (int i = 0; i < 100 && !TurnMatrixToward(start, goal, 0.05, start); ++i) {
    }
    ExpectMatrixNear(start, goal, 1e-12);
}

TEST(Matrix, FixedPoint)
{
    TFixedVector fixed;
    fixed.SetFromCartesian({1, -1, 0.5});
    EXPECT_EQ(fixed, (TFixedVector{2147483647, -2147483647, 1073741823}));
    fixed.SetFromCartesian({1.5, NAN, -2}); // out of range clamps, NaN gives 0
    EXPECT_EQ(fixed, (TFixedVector{2147483647, 0, -2147483647}));
    TCartesian v;
    v.SetFromFixed({2147483647, 0, 0});
    EXPECT_EQ(v, TCartesian(1, 0, 0));
}

} // namespace
