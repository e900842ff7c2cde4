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

// std::fmod and std::remainder are exact, so a huge angle reduces to its true place on the
// circle; a tiny negative angle would round up to the full turn, which is folded back.
double NormalizeAngle(double angle)
{
    double reduced = std::fmod(angle, nc::kTwoPi);
    if (reduced < 0.0)
        reduced += nc::kTwoPi;
    return reduced >= nc::kTwoPi ? 0.0 : reduced;
}

double NormalizeAngleSigned(double angle)
{
    const double reduced = std::remainder(angle, nc::kTwoPi);
    return reduced >= nc::kPi ? reduced - nc::kTwoPi : reduced;
}

double ReduceQuarterTurn(double angle)
{
    return angle - std::floor(angle / nc::kHalfPi) * nc::kHalfPi;
}
