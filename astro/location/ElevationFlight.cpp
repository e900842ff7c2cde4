// The animated flight to an elevation: steps at the speed law's pace, one drawn frame each, while
// the view turns towards the north of the local frame and tilts down to keep the body's limb in
// sight.
#include "astro/location/FlightView.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocation.h"
#include "astro/location/ElevationSteps.h"
#include "math/TPolar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kLowestTarget = 1.0;
constexpr double kNearEnough = 0.1; // a target within a tenth of the elevation is not flown to

// The angle of the body's limb below the horizontal seen from the elevation; -pi/2 without a
// body. An elevation below the surface counts as the surface.
double LimbDip(double radiusMetres, double elevation)
{
    const double a = std::max(elevation, 0.0);
    if (!(radiusMetres > 0.0) || !std::isfinite(a))
        return -kHalfPi;
    return std::asin(std::min(radiusMetres / (radiusMetres + a), 1.0)) - kHalfPi;
}

void TurnAndTilt(TPolar& ioView, double fraction, double dip, double turn)
{
    const double g = std::fabs(ioView.latitude - dip);
    ioView.latitude = std::clamp(ioView.latitude - (g * fraction + g * 0.01), dip, kHalfPi);
    const double d = kPi - std::fabs(ioView.longitude - kPi);
    ioView.longitude = std::clamp(ioView.longitude + (d * fraction + d * 0.001) * turn, 0.0, kTwoPi);
}

} // namespace

void TLocation::FlyToElevation(TLocationFlightView& view, double target)
{
    if (!std::isfinite(target))
        return;
    const double current = GetElevation();
    if (target < kLowestTarget)
        target = kLowestTarget;
    if (std::fabs(1.0 - current / target) < kNearEnough)
        return;
    const bool climbing = target > current;
    if (!view.BeginDirectDrawing())
        return;
    TSituationPlanet* body = GetDynamicPlanet();
    const double radius = body != nullptr ? body->GetRadius() * kMetresPerAU : 0.0;
    TPolar direction(0.0, 0.0, 1.0);
    view.GetViewDirection(direction);
    const double turn = direction.longitude < kPi ? -1.0 : 1.0;

    TLocationFlightView::FlightKey key = TLocationFlightView::FlightKey::None;
    while (key == TLocationFlightView::FlightKey::None) {
        const double before = GetElevation();
        if (IsElevationReached(before, climbing, target))
            break;
        const double a = before + ComputeElevationStep(view.GetFrameSeconds(), climbing);
        SetElevation(a, true);
        // A step the location refuses or clamps away would never arrive: end where it stands.
        if (!(GetElevation() != before))
            break;
        view.DrawFrameNow();
        key = view.PollFlightKeys();
        TPolar next = direction;
        TurnAndTilt(next, a / target, LimbDip(radius, a), turn);
        if (std::isfinite(next.longitude) && std::isfinite(next.latitude)) {
            direction = next;
            view.SetViewDirection(direction);
        }
    }
    if (key == TLocationFlightView::FlightKey::Finish) {
        SetElevation(target, true);
        view.DrawFrameNow();
        direction.longitude = 0.0;
        view.SetViewDirection(direction);
    }
    view.EndDirectDrawing();
}
