// Rotation matrices: construction, products, transposes and limited turning.

#include "math/TMatrix.h"

#include "math/TCartesian.h"
#include "math/TQuaternion.h"

#include <algorithm>
#include <cmath>

TMatrix::TMatrix(const TCartesian& a, const TCartesian& b, const TCartesian& c)
    : m{a.x, b.x, c.x, a.y, b.y, c.y, a.z, b.z, c.z}
{
}

TMatrix::TMatrix(const TCartesian& axis, double angle)
{
    TCartesian n = axis;
    n.Normalize();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    m[0] = t * n.x * n.x + c;
    m[1] = t * n.x * n.y + s * n.z;
    m[2] = t * n.x * n.z - s * n.y;
    m[3] = t * n.x * n.y - s * n.z;
    m[4] = t * n.y * n.y + c;
    m[5] = t * n.y * n.z + s * n.x;
    m[6] = t * n.x * n.z + s * n.y;
    m[7] = t * n.y * n.z - s * n.x;
    m[8] = t * n.z * n.z + c;
}

TMatrix::TMatrix(double angle, uint8_t axisCode)
{
    SetAxisRotation(angle, axisCode);
}

TMatrix::TMatrix(const TCartesian& a, const TCartesian& b, double angle)
{
    TCartesian axis;
    axis.SetCross(b, a);
    if (axis.Length() <= 1e-14)
        return; // identity
    axis.Normalize();
    *this = TMatrix(axis, angle);
}

TMatrix::TMatrix(const TMatrix& a, const TMatrix& b)
{
    TMatrix product;
    MultiplyMatrices(product, a, b);
    *this = product;
}

void TMatrix::SetAxisRotation(double angle, uint8_t axisCode)
{
    if (axisCode > 2)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    switch (axisCode) {
    case 0:
        *this = TMatrix(c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0);
        break;
    case 1:
        *this = TMatrix(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
        break;
    default:
        *this = TMatrix(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
        break;
    }
}

void TMatrix::SetTranspose(const TMatrix& matrix)
{
    const TMatrix copy = matrix;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[3 * r + c] = copy.m[3 * c + r];
}

void TMatrix::ToFloats(float outElements[9]) const
{
    for (int i = 0; i < 9; ++i)
        outElements[i] = float(m[i]);
}

bool TMatrix::IsClose(const TMatrix& other) const
{
    double difference = 0.0;
    double size = 0.0;
    for (int i = 0; i < 9; ++i) {
        difference += std::fabs(other.m[i] - m[i]);
        size += std::fabs(m[i]);
    }
    return difference / size < 1e-9;
}

TMatrix& MultiplyMatrices(TMatrix& out, const TMatrix& a, const TMatrix& b)
{
    for (int r = 0; r < 3; ++r) {
        const double* row = a.m + 3 * r;
        for (int c = 0; c < 3; ++c)
            out.m[3 * r + c] = row[1] * b.m[3 + c] + row[0] * b.m[c] + row[2] * b.m[6 + c];
    }
    return out;
}

TCartesian& RotateVector(TCartesian& out, const TMatrix& matrix, const TCartesian& v)
{
    const double* m = matrix.m;
    out.x = m[0] * v.x + m[1] * v.y + m[2] * v.z;
    out.y = m[3] * v.x + m[4] * v.y + m[5] * v.z;
    out.z = m[6] * v.x + m[7] * v.y + m[8] * v.z;
    return out;
}

bool TurnMatrixToward(const TMatrix& a, const TMatrix& b, double maximumAngle, TMatrix& out)
{
    TMatrix transposeA;
    transposeA.SetTranspose(a);
    const TMatrix remaining(transposeA, b);
    const TQuaternion quaternion(remaining);
    TCartesian axis;
    double angle = quaternion.GetAxisAngle(axis);
    const bool reached = std::fabs(angle) < maximumAngle;
    if (std::isnan(angle))
        angle = 0.0;
    angle = std::clamp(angle, -maximumAngle, maximumAngle);
    out = TMatrix(a, TMatrix(axis, angle));
    return reached;
}
