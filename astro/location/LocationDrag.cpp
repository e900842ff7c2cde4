#include "astro/location/LocationDrag.h"

#include "astro/location/TLocation.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSmallestStep = 1.0;
constexpr double kGroundStep = 10.0;
constexpr double kStepFraction = 0.1;
} // namespace

double GetElevationStep(double elevation, bool up, bool shift, bool control)
{
    double step = std::isfinite(elevation) ? std::max(kGroundStep, std::fabs(elevation) * kStepFraction) : kGroundStep;
    if (shift)
        step *= 10.0;
    if (control)
        step /= 10.0;
    step = std::max(step, kSmallestStep);
    return up ? step : -step;
}

void ChangeObserverElevation(TLocation& location, bool up, double minimum, double maximum, bool shift, bool control)
{
    const double elevation = location.GetElevation();
    double next = elevation + GetElevationStep(elevation, up, shift, control);
    if (!std::isfinite(next))
        return;
    next = std::clamp(next, minimum, std::max(minimum, maximum));
    if (next != elevation)
        location.SetElevation(next, true);
}
