// Angle range reductions.

#include "math/AngleMath.h"

#include <cmath>

double Atan2Positive(double y, double x)
{
    double angle;
    if (x != 0.0) {
        angle = std::atan(y / x);
        if (x < 0.0)
            angle += nc::kPi;
        else if (y < 0.0)
            angle += nc::kTwoPi;
    } else if (y > 0.0) {
        angle = nc::kHalfPi;
    } else if (y < 0.0) {
        angle = 3.0 * nc::kHalfPi;
    } else {
        angle = 0.0;
    }
    if (std::isnan(angle) || angle >= nc::kTwoPi)
        return 0.0;
    return angle;
}

double NormalizeAngle(double angle)
{
    return angle - std::floor(angle * (1.0 / nc::kTwoPi)) * nc::kTwoPi;
}

double NormalizeAngleSigned(double angle)
{
    return angle - std::floor(angle * (1.0 / nc::kTwoPi) + 0.5) * nc::kTwoPi;
}

double ReduceQuarterTurn(double angle)
{
    return angle - std::floor(angle / nc::kHalfPi) * nc::kHalfPi;
}
