// The planet location's daylight sky: the Sun's altitude, the Moon's shadow and the colours.
#include "astro/TLocalizer.h"
#include "astro/location/DaylightSky.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "math/TPolar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kMoonID = 5;
// The Earth's own location texture shows up to this elevation.
constexpr double kEarthTextureHighestMetres = 30000.0;

bool HasDaylightBody(int32_t body) { return body == kEarthID || body == 6 || body == 23; }

} // namespace

bool TPlanetLocation::HasAtmosphere() { return HasDaylightBody(GetBodyID()); }

double TPlanetLocation::ComputeSunAltitude()
{
    TSituationPlanet* sun = mSituation != nullptr ? mSituation->FindPlanet(kSunID) : nullptr;
    if (sun == nullptr)
        return std::numeric_limits<double>::quiet_NaN();
    TCartesian sunPosition, observer;
    sun->GetPosition(sunPosition);
    GetPosition(kFrameOfDate, observer);
    const TCartesian fromObserver(sunPosition.x - observer.x, sunPosition.y - observer.y, sunPosition.z - observer.z);
    TCartesian local;
    mSituation->GetLocalizer().ConvertVector(kFrameOfDate, kFrameLocal, fromObserver, local);
    const double length = local.Length();
    if (!(length > 0.0) || !std::isfinite(length))
        return std::numeric_limits<double>::quiet_NaN();
    return std::asin(std::clamp(local.z / length, -1.0, 1.0)) * 57.29577951308232;
}

void TPlanetLocation::ComputeDaylightSky(RGBColor* sky, RGBColor* glow, int16_t* magnitude, double* shadowDepth,
                                         double* atmosphere)
{
    mInTotalEclipse = false;
    if (shadowDepth != nullptr)
        *shadowDepth = 0.0;
    if (atmosphere != nullptr)
        *atmosphere = 1.0;
    DaylightSky result;
    if (mSituation != nullptr && HasDaylightBody(GetBodyID()) && !IsBelowSurface()) {
        DaylightSkyInput input;
        input.earth = IsOnEarth();
        input.elevationMetres = GetElevation();
        input.daylightLevel = mSituation->GetDaylightLevel();
        input.sunAltitudeDegrees = ComputeSunAltitude();
        if (input.earth) {
            TSituationPlanet* moon = mSituation->FindPlanet(kMoonID);
            TLocation* present = mSituation->GetLocation();
            if (moon != nullptr && present != nullptr) {
                TCartesian here;
                present->GetPosition(kFrameOfDate, here);
                double depth = 0.0;
                mInTotalEclipse = moon->GetShadowFactor(depth, here);
                input.shadowDepth = std::isfinite(depth) ? depth : 0.0;
            }
            if (shadowDepth != nullptr)
                *shadowDepth = input.shadowDepth;
        }
        result = ComputeDaylightSkyColours(input);
        if (atmosphere != nullptr)
            *atmosphere = result.atmosphere;
    }
    if (sky != nullptr)
        *sky = result.sky;
    if (glow != nullptr)
        *glow = result.glow;
    if (magnitude != nullptr)
        *magnitude = result.magnitude;
}

TTextureHandle* TPlanetLocation::GetLocationTexture()
{
    if (GetBodyID() == kEarthID && GetElevation() <= kEarthTextureHighestMetres) {
        static SProgramTexture sEarth;
        return location_services::GetProgramTexture(sEarth, 10005, 1);
    }
    return TLocation::GetLocationTexture();
}

bool TPlanetLocation::IsDaylightEclipsed()
{
    return mInTotalEclipse && mSituation != nullptr && mSituation->IsDaylightOn();
}
