#include "bodies/dynamic/MagnitudeLaws.h"

#include "math/WholeNumbers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Parents smaller than 500 km cast no shadow worth showing.
constexpr double kMinimumShadowingRadius = 3.3422935620278952e-06;
// -250 log10 0.02: the illuminated fraction's floor.
constexpr double kFaintestFractionTerm = 424.742;
constexpr double kSmallestFraction = 0.02;
constexpr double kUmbraDimming = 400.0;
constexpr double kFaintestSun = 200.0;

} // namespace

int16_t MagnitudeToHundredths(double magnitude)
{
    const int16_t whole = TruncateToWhole<int16_t>(magnitude, kMagnitudeUnknown);
    return std::min(whole, kMagnitudeUnknown);
}

double FlooredDistance(double distance)
{
    return distance < kMinimumBodyDistance ? kMinimumBodyDistance : distance;
}

double PhaseCosine(const TCartesian& heliocentric, const TCartesian& observerVector, double r,
                   double delta)
{
    const double c = heliocentric.Dot(observerVector) / (FlooredDistance(r) * FlooredDistance(delta));
    if (c != c)
        return c;
    return std::clamp(c, -1.0, 1.0);
}

double CometMagnitude(double absoluteMagnitude, double slope, double r, double delta)
{
    return absoluteMagnitude + 500.0 * std::log10(FlooredDistance(delta)) +
           100.0 * slope * std::log10(FlooredDistance(r));
}

bool PlanetMagnitudeExpression(int32_t identifier, double r, double delta, double cosPhase,
                               double ringSine, double& outMagnitude)
{
    const double x = std::acos(std::clamp(cosPhase, -1.0, 1.0)) * kDegreesPerRadian / 100.0;
    double v0 = 0.0;
    double phaseTerm = 0.0;
    switch (identifier) {
    case 2: // Mercury
        v0 = -42.0;
        phaseTerm = 3.80 * x - 2.73 * x * x + 2.00 * x * x * x;
        break;
    case 3: // Venus
        v0 = -440.0;
        phaseTerm = 0.09 * x + 2.39 * x * x - 0.65 * x * x * x;
        break;
    case 6: // Mars
        v0 = -152.0;
        phaseTerm = 1.60 * x;
        break;
    case 9: // Jupiter
        v0 = -940.0;
        phaseTerm = 0.50 * x;
        break;
    case 17: // Saturn: the rings' term, and the phase angle in place of the longitude difference
        v0 = -888.0;
        phaseTerm = 4.4 * x - 2.60 * ringSine + 1.25 * ringSine * ringSine;
        break;
    case 28: // Uranus
        v0 = -719.0;
        phaseTerm = 0.28 * x;
        break;
    case 34: // Neptune
        v0 = -687.0;
        break;
    case 37: // Pluto
        v0 = -101.0;
        phaseTerm = 4.1 * x;
        break;
    default:
        return false;
    }
    outMagnitude =
        v0 + 500.0 * std::log10(FlooredDistance(r) * FlooredDistance(delta)) + 100.0 * phaseTerm;
    return true;
}

double RingTiltSine(const TCartesian& observerVector, const TCartesian& poleOfDate)
{
    TCartesian toObserver;
    NegateVector(toObserver, observerVector);
    toObserver.Normalize();
    TCartesian pole = poleOfDate;
    pole.Normalize();
    TCartesian cross;
    cross.SetCross(pole, toObserver);
    const double angle = std::asin(std::min(cross.Length(), 1.0));
    return std::fabs(std::sin(std::numbers::pi / 2.0 - angle));
}

double IlluminatedFractionMagnitude(double absoluteMagnitude, double r, double delta,
                                    double cosPhase)
{
    const double product = FlooredDistance(r) * FlooredDistance(delta);
    const double fraction = (1.0 + std::clamp(cosPhase, -1.0, 1.0)) / 2.0;
    if (fraction < kSmallestFraction)
        return absoluteMagnitude + 500.0 * std::log10(product) + kFaintestFractionTerm;
    return absoluteMagnitude + 250.0 * std::log10(product * product / fraction);
}

double SunMagnitude(double absoluteMagnitude, double delta)
{
    const double m = absoluteMagnitude + 500.0 * std::log10(FlooredDistance(delta));
    return m > kFaintestSun ? kFaintestSun : m;
}

uint8_t ApplyParentShadow(const SParentShadowInput& in, double& ioMagnitude)
{
    const double s = in.sizeFactor;
    const double sunRadius = kShadowSunRadius * s;
    const double parentRadius = in.parentBaseRadius * s;
    if (!(parentRadius > kMinimumShadowingRadius * s))
        return 0;
    if (!(in.distanceFromParent < 2.0 * in.parentShadowLength))
        return 0;
    const double r = FlooredDistance(in.heliocentric.Length());
    const double rp = FlooredDistance(in.parentHeliocentric.Length());
    if (!(rp < r))
        return 0;

    TCartesian cross;
    cross.SetCross(in.heliocentric, in.parentHeliocentric);
    const double offAxis = cross.Length() / (r * rp) * r;
    const double umbra = sunRadius - (sunRadius - parentRadius) * r / rp;
    const double penumbra =
        parentRadius + (sunRadius + parentRadius + in.radius) * in.distanceFromParent / rp;

    uint8_t state = 0;
    if (penumbra > offAxis - in.radius) {
        state = 1;
        if (offAxis - in.radius < umbra) {
            ioMagnitude += kUmbraDimming;
            state = 2;
            if (offAxis + in.radius < umbra)
                state = 3;
        }
    }
    return state;
}
