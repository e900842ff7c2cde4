// The speed law of elevation changes and one frame's step of it.

#include "astro/location/ElevationSteps.h"

#include "astro/location/LocationServices.h"
#include "astro/location/TLocation.h"
#include "foundation/text/ModifierKeys.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLowestElevation = 1.0;
constexpr double kHighestElevation = 1.3244741554361888e26;
constexpr double kRate = 2.0; // per second
constexpr double kLowestSpeed = 8.0;
constexpr double kHighestSpeed = 1.3244741554361888e25;
constexpr double kModifierFactor = 4.0;
constexpr double kSmallestStep = 0.01;

} // namespace

double ComputeElevationSpeed(double elevation, bool climbing)
{
    const double within = std::clamp(elevation, kLowestElevation, kHighestElevation);
    const double speed = std::clamp(kRate * within, kLowestSpeed, kHighestSpeed);
    return climbing ? speed * location_services::GetClimbFactor()
                    : -(location_services::GetDescentFactor() * speed);
}

bool IsElevationReached(double elevation, bool climbing, double target)
{
    if (std::isnan(elevation) || std::isnan(target))
        return false;
    return climbing ? elevation >= target : elevation <= target;
}

double TLocation::ComputeElevationStep(double frameSeconds, bool climbing)
{
    if (!std::isfinite(frameSeconds) || frameSeconds < 0.0)
        return 0.0;
    if (IsBelowSurface())
        return climbing ? kLowestElevation - GetElevation() : 0.0;
    double step = ComputeElevationSpeed(GetElevation(), climbing) * frameSeconds;
    if (IsShiftKeyDown())
        step *= kModifierFactor;
    else if (IsCommandKeyDown())
        step /= kModifierFactor;
    if (std::fabs(step) < kSmallestStep)
        step = climbing ? kSmallestStep : -kSmallestStep;
    return step;
}
