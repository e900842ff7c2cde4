// The planet location's elevation rules: limits, the centre position, the return to the
// surface, the light-time clock shift, the overview, the horizon dip and the panels.

#include "astro/location/TPlanetLocation.h"

#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocationMessage.h"
#include "foundation/text/Clamps.h"

#include <cmath>

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kAUPerMetre = 6.684587124055793e-12;
constexpr double kOrbitMinimumFactor = 8.0 / (6378140.0 / 1000.0);
constexpr double kCentreSentinel = -1e25;
constexpr double kMaximumElevation = 1.3244741554361888e26;
constexpr double kMinimumOverview = 500000.0;
constexpr double kGazeCorrectionRadiusAU = 6.684587124055794e-7; // 100 km
constexpr double kHalfPi = 1.5707963267948966;

double Clamp01(double x)
{
    ClampDouble(&x, 0.0, 1.0);
    return x;
}

} // namespace

double TPlanetLocation::GetElevation() { return mElevation; }

bool TPlanetLocation::IsBelowSurface() { return mElevation < 0.0; }

double TPlanetLocation::GetMinimumOrbitElevation()
{
    return GetBodyRadius() * kMetresPerAU * kOrbitMinimumFactor;
}

double TPlanetLocation::GetMinimumElevation()
{
    return mSurfaceMode == 0 ? 1.0 : GetMinimumOrbitElevation();
}

// A value that is not a number is left for the caller to refuse (StoreElevation does).
void TPlanetLocation::ClampElevation(double& ioMetres)
{
    if (std::isnan(ioMetres))
        return;
    const double centre = 1.0 - GetBodyRadius() * kMetresPerAU;
    if (ioMetres == kCentreSentinel || ioMetres < 0.999 * centre)
        ioMetres = centre;
    else if (ioMetres > kMaximumElevation)
        ioMetres = kMaximumElevation;
    else if (ioMetres < GetMinimumElevation())
        ioMetres = GetMinimumElevation();
}

// Elevations that are not finite are ignored: the old elevation stays.
void TPlanetLocation::StoreElevation(double metres, bool moveClock)
{
    if (!std::isfinite(metres))
        return;
    ClampElevation(metres);
    if (mSurfaceMode != 0 && GetMinimumOrbitElevation() >= metres)
        UpdateSurfacePosition(0, nullptr);
    const double before = GetLightTimeEpoch();
    mElevation = metres;
    const double after = GetLightTimeEpoch();
    if (moveClock && mSituation != nullptr) {
        TTime& time = mSituation->GetTime();
        time.SetJulianDate(time.GetJulianDate() + (before - after) * 36525.0);
    }
}

void TPlanetLocation::SetElevation(double metres, bool moveClock)
{
    StoreElevation(metres, moveClock);
    BroadcastLocationMessage(msg_ElevationChanged);
}

void TPlanetLocation::SetElevationFromScene(double metres, TLocationView* view)
{
    const double radius = mDynamicPlanet != nullptr ? mDynamicPlanet->GetRadius() : 0.0;
    if (view != nullptr && mSituation != nullptr && !view->IsTrackingObject() &&
        mElevation > 0.0 && view->IsHorizonGaze() && radius > kGazeCorrectionRadiusAU &&
        std::isfinite(metres)) {
        const double a1 = std::asin(Clamp01(radius / (radius + mElevation * kAUPerMetre)));
        const double a2 = std::asin(Clamp01(radius / (radius + metres * kAUPerMetre)));
        const double gaze = view->GetGazeLatitude();
        view->SetGazeLatitude(mSituation->GetLocalizer().GetOrientationFrame(), gaze + a2 - a1,
                              false);
    }
    SetElevation(metres, true);
}

double TPlanetLocation::GetOverviewElevation()
{
    double elevation = kMinimumOverview;
    if (TPlanetDescription* planet = GetStaticPlanet())
        elevation = 5.0 * planet->GetRadius() * kMetresPerAU;
    return elevation < kMinimumOverview ? kMinimumOverview : elevation;
}

void TPlanetLocation::GetOverviewPosition(TCartesian& out)
{
    if (mSituation == nullptr) {
        out = TCartesian(1.0, 1.0, 1.0);
        return;
    }
    const double kept = mElevation;
    SetElevation(GetOverviewElevation(), false);
    MarkForUpdate();
    GetPosition(kFrameJ2000, out);
    SetElevation(kept, false);
    MarkForUpdate();
}

double TPlanetLocation::GetHorizonAltitude(bool sixfold)
{
    if (mSituation == nullptr || mDynamicPlanet == nullptr || mElevation < 0.0 ||
        !mSituation->IsGeometricHorizonShown())
        return -kHalfPi;
    double height = mElevation * kAUPerMetre;
    if (sixfold)
        height *= 6.0;
    const double radius = mDynamicPlanet->GetRadius();
    return std::asin(Clamp01(radius / (radius + height))) - kHalfPi;
}

int32_t TPlanetLocation::GetPanelID()
{
    if (GetElevation() < 0.0)
        return 2021;
    switch (mSurfaceMode) {
    case 1:
        return 2022;
    case 2:
        return 2023;
    default:
        return 2020;
    }
}

double TPlanetLocation::ComputeElevationAt(const TCartesian& position)
{
    if (mSituation == nullptr || mDynamicPlanet == nullptr || !std::isfinite(position.x) ||
        !std::isfinite(position.y) || !std::isfinite(position.z))
        return mElevation;
    UpdateIfNeeded();
    const double epoch = GetLightTimeEpoch();
    TCartesian centre;
    mDynamicPlanet->GetPositionAt(centre, 0.0, &epoch);
    TMatrix precession;
    mSituation->GetTime().GetPrecessionMatrix(precession, true);
    centre.SetRotated(precession, TCartesian(centre));
    TCartesian there;
    TCartesian here;
    SubtractVectors(there, position, centre);
    SubtractVectors(here, mPosition, centre);
    return mElevation + (there.Length() - here.Length()) * kMetresPerAU;
}
