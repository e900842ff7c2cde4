// Quaternions from rotation matrices, and their axis and angle.

#include "math/TQuaternion.h"

#include "math/AngleMath.h"
#include "math/TCartesian.h"
#include "math/TMatrix.h"

#include <algorithm>
#include <cmath>

TQuaternion::TQuaternion(const TMatrix& matrix)
{
    const double* e = matrix.m;
    const double m00 = e[0], m01 = e[1], m02 = e[2];
    const double m10 = e[3], m11 = e[4], m12 = e[5];
    const double m20 = e[6], m21 = e[7], m22 = e[8];
    const double trace = 1.0 + m00 + m11 + m22;
    if (trace > 0.0) {
        const double s = 0.5 / std::sqrt(trace);
        w = 0.25 / s;
        x = (m21 - m12) * s;
        y = (m02 - m20) * s;
        z = (m10 - m01) * s;
    } else if (m00 >= m11 && m00 >= m22) {
        const double s = 2.0 * std::sqrt(1.0 + m00 - m11 - m22);
        x = s / 4.0;
        y = (m01 + m10) / s;
        z = (m02 + m20) / s;
        w = (m21 - m12) / s;
    } else if (m11 >= m22) {
        const double s = 2.0 * std::sqrt(1.0 + m11 - m00 - m22);
        x = (m01 + m10) / s;
        y = s / 4.0;
        z = (m12 + m21) / s;
        w = (m02 - m20) / s;
    } else {
        const double s = 2.0 * std::sqrt(1.0 + m22 - m00 - m11);
        x = (m02 + m20) / s;
        y = (m12 + m21) / s;
        z = s / 4.0;
        w = (m10 - m01) / s;
    }
}

double TQuaternion::GetAxisAngle(TCartesian& outAxis) const
{
    double scalar = std::isnan(w) ? 0.0 : std::clamp(w, -1.0, 1.0);
    const double arcSine = std::atan2(scalar, std::sqrt(1.0 - scalar * scalar));
    const double angle = -2.0 * (nc::kHalfPi - arcSine);
    outAxis = {x, y, z};
    outAxis.Normalize();
    return angle;
}
