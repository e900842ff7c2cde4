#include "astro/location/LocationDrag.h"

#include "astro/location/ElevationSteps.h"
#include "astro/location/TLocation.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSmallestStep = 1.0;
constexpr double kKeyFactor = 10.0;
} // namespace

double GetElevationStep(double elevation, bool up, double frameSeconds, bool shift, bool control)
{
    const double seconds = std::isfinite(frameSeconds) && frameSeconds > 0.0 ? frameSeconds : 0.05;
    double step = std::fabs(ComputeElevationSpeed(std::isfinite(elevation) ? elevation : 0.0, up)) * seconds;
    if (shift)
        step *= kKeyFactor;
    if (control)
        step /= kKeyFactor;
    step = std::max(step, kSmallestStep);
    return up ? step : -step;
}

void ChangeObserverElevation(TLocation& location, bool up, double frameSeconds, double lowest, double highest,
                             TLocationView* view)
{
    const double elevation = location.GetElevation();
    double next = elevation + location.ComputeElevationStep(frameSeconds, up);
    if (!std::isfinite(next))
        return;
    if (next > highest)
        next = highest;
    else if (next < lowest)
        next = lowest;
    location.ClampElevation(next);
    if (!std::isfinite(next) || next == elevation)
        return;
    location.SetElevationFromScene(next, view);
}
