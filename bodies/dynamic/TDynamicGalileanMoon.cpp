#include "bodies/dynamic/TDynamicGalileanMoon.h"

#include "bodies/elements/TKeplerianElements.h"
#include "math/AngleMath.h"

#include <algorithm>

#include <cmath>

namespace {

constexpr double kDegrees = nc::kRadiansPerDegree;

double Sin(double degrees) { return std::sin(degrees * kDegrees); }
double Cos(double degrees) { return std::cos(degrees * kDegrees); }

} // namespace

void GalileanMoonPosition(int32_t identifier, double t, TPolar& out)
{
    const double d = t * 36525.0 + 2451545.0 - 2443000.5;
    const double l1 = 106.07947 + 203.488955432 * d;
    const double l2 = 175.72938 + 101.37472455 * d;
    const double l3 = 120.55434 + 50.31760911 * d;
    const double l4 = 84.44868 + 21.571071314 * d;
    const double pi3 = 187.2887 + 0.0071274 * d;
    const double pi4 = 335.3418 + 0.00183998 * d;
    const double w1 = 311.0793 - 0.1327943 * d;
    const double w2 = 100.5099 - 0.03263047 * d;
    const double w3 = 119.1688 - 0.00717704 * d;
    const double w4 = 322.5729 - 0.00175934 * d;
    const double psi = 316.5182 - 0.00000208 * d;
    const double gamma =
        0.33033 * Sin(166.679 + 0.0010512 * d) + 0.03439 * Sin(34.486 - 0.0161731 * d);
    const double G = 30.23756 + 0.0830925701 * d + gamma;
    const double bigPi = 13.469942;

    double a = 0.0, l = 0.0, sumL = 0.0, sumB = 0.0, sumR = 0.0;
    switch (identifier) {
    case 10:
        a = 0.002819347;
        l = l1;
        sumL = 0.47259 * Sin(2.0 * (l1 - l2)) - 0.0348 * Sin(pi3 - pi4);
        sumB = 0.0006502 * Sin(l1 - w1) + 0.0001835 * Sin(l1 - w2);
        sumR = -0.0041339 * Cos(2.0 * (l1 - l2)) - 0.0000395 * Cos(l1 - pi3);
        break;
    case 11:
        a = 0.004485872;
        l = l2;
        sumL = 1.06476 * Sin(2.0 * (l2 - l3)) + 0.04253 * Sin(l1 - 2.0 * l2 + pi3) +
               0.03579 * Sin(l2 - pi3);
        sumB = 0.0081275 * Sin(l2 - w2) + 0.0004512 * Sin(l2 - w3) - 0.0003286 * Sin(l2 - psi);
        sumR = 0.0093847 * Cos(l1 - l2) - 0.0003114 * Cos(l2 - pi3);
        break;
    case 12:
        a = 0.007155352;
        l = l3;
        sumL = 0.16477 * Sin(l3 - pi3) + 0.09062 * Sin(l3 - pi4) - 0.06907 * Sin(l2 - l3) +
               0.03786 * Sin(pi3 - pi4);
        sumB = 0.0032364 * Sin(l3 - w3) - 0.0016911 * Sin(l3 - psi) + 0.0006849 * Sin(l3 - w4);
        sumR = -0.0014377 * Cos(l3 - pi3) - 0.0007904 * Cos(l3 - pi4);
        break;
    case 13:
        a = 0.012585436;
        l = l4;
        sumL = 0.84109 * Sin(l4 - pi4) + 0.03429 * Sin(pi4 - pi3) -
               0.03305 * Sin(2.0 * (psi - bigPi)) - 0.03211 * Sin(G);
        sumB = -0.0076579 * Sin(l4 - psi) + 0.0044148 * Sin(l4 - w4);
        sumR = -0.0073391 * Cos(l4 - pi4) + 0.000162 * Cos(l4 - pi3);
        break;
    default:
        out = TPolar(-psi * kDegrees, 0.0, 0.0);
        return;
    }
    out = TPolar((l + sumL - psi) * kDegrees, std::atan(sumB), a * (1.0 + sumR));
}

void TDynamicGalileanMoon::ComputeOrbitPosition()
{
    const double t = mComputedTime;
    UpdateOrbitMatrix(GetOrbitPeriod(), t);
    if (TKeplerianElements* elements =
            mDescription != nullptr ? mDescription->GetElements() : nullptr)
        mElementValue = elements->GetMeanLongitudeAt(std::clamp(t, -80.0, 80.0));
    GalileanMoonPosition(GetIdentifier(), t, mOrbitPlanePosition);
    mOrbitAccuracy = 4.84813681109536e-7;
    CountComputation();
}
