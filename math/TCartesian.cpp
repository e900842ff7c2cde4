// Vector arithmetic, angles between directions and position angles.

#include "math/TCartesian.h"

#include "math/AngleMath.h"
#include "math/TFixedVector.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"

#include <algorithm>
#include <cmath>

TCartesian::TCartesian(const TPolar& polar)
{
    const double r = polar.radius;
    const double cosLatitude = std::cos(polar.latitude);
    x = r * cosLatitude * std::cos(polar.longitude);
    y = r * cosLatitude * std::sin(polar.longitude);
    z = r * std::sin(polar.latitude);
}

void TCartesian::SetCross(const TCartesian& a, const TCartesian& b)
{
    x = a.y * b.z - a.z * b.y;
    y = a.z * b.x - a.x * b.z;
    z = a.x * b.y - a.y * b.x;
}

void TCartesian::Scale(double factor)
{
    x *= factor;
    y *= factor;
    z *= factor;
}

double TCartesian::Length() const
{
    return std::sqrt(y * y + x * x + z * z);
}

void TCartesian::Normalize()
{
    const double length = Length();
    if (length == 0.0) {
        *this = {0.0, 0.0, 1.0};
        return;
    }
    Scale(1.0 / length);
}

void TCartesian::SetLength(double length)
{
    const double current = Length();
    if (current == 0.0) {
        *this = {0.0, 0.0, length};
        return;
    }
    Scale(length / current);
}

void TCartesian::SetNormalizedSum(const TCartesian& a, const TCartesian& b)
{
    AddVectors(*this, a, b);
    Normalize();
}

void TCartesian::SetLerp(double t, const TCartesian& a, const TCartesian& b)
{
    const double u = 1.0 - t;
    x = t * a.x + u * b.x;
    y = t * a.y + u * b.y;
    z = t * a.z + u * b.z;
}

void TCartesian::SetInterpolated(double t, const TCartesian& a, const TCartesian& b)
{
    x = a.x + t * (b.x - a.x);
    y = a.y + t * (b.y - a.y);
    z = a.z + t * (b.z - a.z);
}

bool TCartesian::IsClose(const TCartesian& other) const
{
    const double sum = std::fabs(x) + std::fabs(y) + std::fabs(z) + std::fabs(other.x) +
                       std::fabs(other.y) + std::fabs(other.z);
    if (sum == 0.0)
        return true;
    const double difference =
        std::fabs(y - other.y) + std::fabs(x - other.x) + std::fabs(z - other.z);
    return difference / sum < 1e-14;
}

uint8_t TCartesian::GetAxisCode(double tolerance) const
{
    const double components[3] = {x, y, z};
    int largeCount = 0;
    uint8_t code = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(components[axis]) >= tolerance) {
            ++largeCount;
            code = uint8_t(2 * axis + (components[axis] < 0.0 ? 2 : 1));
        }
    }
    return largeCount == 1 ? code : 0;
}

void TCartesian::GetPerpendicular(TCartesian& out) const
{
    out = {y * z, -x * z / 2.0, -x * y / 2.0};
    if (out.Dot(out) < 1e-7 * Dot(*this)) {
        const TCartesian fixedDirection{0.2652465, 0.256565, 0.98989};
        out.SetCross(fixedDirection, *this);
    }
    out.Normalize();
}

void TCartesian::SetRotated(const TMatrix& matrix, const TCartesian& v)
{
    const double vx = v.x, vy = v.y, vz = v.z;
    const double* m = matrix.m;
    x = m[0] * vx + m[1] * vy + m[2] * vz;
    y = m[3] * vx + m[4] * vy + m[5] * vz;
    z = m[6] * vx + m[7] * vy + m[8] * vz;
}

void TCartesian::SetInverseRotated(const TMatrix& matrix, const TCartesian& v)
{
    const double vx = v.x, vy = v.y, vz = v.z;
    const double* m = matrix.m;
    x = m[0] * vx + m[3] * vy + m[6] * vz;
    y = m[1] * vx + m[4] * vy + m[7] * vz;
    z = m[2] * vx + m[5] * vy + m[8] * vz;
}

void TCartesian::SetSlerp(double t, const TCartesian& a, const TCartesian& b)
{
    if (std::isnan(t))
        t = 0.5;
    t = std::clamp(t, 0.0, 1.0);
    const double angle = AngleBetween(a, b, false) * t;
    if (angle == 0.0) {
        *this = a;
        Normalize();
        return;
    }
    TCartesian axis;
    axis.SetCross(a, b);
    const TMatrix rotation(axis, -angle);
    SetRotated(rotation, a);
    Normalize();
}

void TCartesian::SetFromFixed(const TFixedVector& fixed)
{
    constexpr double kScale = 1.0 / 2147483647.0;
    x = fixed.x * kScale;
    y = fixed.y * kScale;
    z = fixed.z * kScale;
}

TCartesian& AddVectors(TCartesian& out, const TCartesian& a, const TCartesian& b)
{
    out.x = a.x + b.x;
    out.y = a.y + b.y;
    out.z = a.z + b.z;
    return out;
}

TCartesian& SubtractVectors(TCartesian& out, const TCartesian& a, const TCartesian& b)
{
    out.x = a.x - b.x;
    out.y = a.y - b.y;
    out.z = a.z - b.z;
    return out;
}

TCartesian& NegateVector(TCartesian& out, const TCartesian& v)
{
    out.x = v.x * -1.0;
    out.y = v.y * -1.0;
    out.z = v.z * -1.0;
    return out;
}

double DotProduct(const TCartesian& a, const TCartesian& b)
{
    return a.Dot(b);
}

double AngleBetween(const TCartesian& a, const TCartesian& b, bool isSigned)
{
    TCartesian unitA = a;
    TCartesian unitB = b;
    unitA.Normalize();
    unitB.Normalize();
    TCartesian cross;
    cross.SetCross(unitA, unitB);
    double s = cross.Length();
    if (isSigned && cross.z < 0.0)
        s = -s;
    return std::atan2(s, unitA.Dot(unitB));
}

double ComputePositionAngle(const TCartesian& from, const TCartesian& to)
{
    TCartesian a = from;
    a.Normalize();
    TCartesian b = to;
    b.Normalize();

    // The local basis at a: east along increasing longitude, north towards the pole.
    const TCartesian pole{0.0, 0.0, 1.0};
    TCartesian east;
    east.SetCross(pole, a);
    if (east.x == 0.0 && east.y == 0.0 && east.z == 0.0)
        east = {0.0, 1.0, 0.0}; // at a pole every direction is south (or north); take +y as east
    east.Normalize();
    TCartesian north;
    north.SetCross(a, east);

    // The tangent of the great circle towards b is b's part orthogonal to a.
    const double angle = std::atan2(b.Dot(east), b.Dot(north));
    if (std::isnan(angle))
        return 0.0;
    double result = angle < 0.0 ? angle + nc::kTwoPi : angle;
    if (result >= nc::kTwoPi)
        result = 0.0;
    return result;
}
