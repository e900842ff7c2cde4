#include "astro/ApparentPlace.h"

#include <cmath>

namespace {
constexpr double kArcsecondsPerRadian = 206264.80624709636;
}

void ApplyStellarParallax(TCartesian& ioDirection, double parallaxArcsec, const TCartesian& observerAU)
{
    if (!(parallaxArcsec > 0.0) || !std::isfinite(parallaxArcsec))
        return;
    // The star's distance in AU is 1 / parallax (radians).
    const double distanceAU = kArcsecondsPerRadian / parallaxArcsec;
    TCartesian seen(ioDirection.x * distanceAU - observerAU.x, ioDirection.y * distanceAU - observerAU.y,
                    ioDirection.z * distanceAU - observerAU.z);
    const double length = seen.Length();
    if (length > 0.0 && std::isfinite(length))
        ioDirection = TCartesian(seen.x / length, seen.y / length, seen.z / length);
}

void ApplyAnnualAberration(TCartesian& ioDirection, const TCartesian& velocityOverC)
{
    // At rest the direction stays exactly as it is.
    if (velocityOverC.x == 0.0 && velocityOverC.y == 0.0 && velocityOverC.z == 0.0)
        return;
    const double along = ioDirection.Dot(velocityOverC);
    TCartesian seen(ioDirection.x + velocityOverC.x - along * ioDirection.x,
                    ioDirection.y + velocityOverC.y - along * ioDirection.y,
                    ioDirection.z + velocityOverC.z - along * ioDirection.z);
    const double length = seen.Length();
    if (length > 0.0 && std::isfinite(length))
        ioDirection = TCartesian(seen.x / length, seen.y / length, seen.z / length);
}
