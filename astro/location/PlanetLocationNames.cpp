// The planet location's words for itself: the nearest place with its cache, the frame of the
// body and its parent, and the one-line description of the place.
#include "astro/location/LocationSituation.h"
#include "astro/location/NearestPlaceTexts.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "math/TPolar.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kAUPerMetre = 6.684587124055793e-12;
constexpr double kKilometresPerAU = 149597870.66;
// Bodies up to 6 km in radius are named by the place beneath them on their parent.
constexpr double kSmallBodyRadiusAU = 4.010752274433474e-8;
// The body kind whose members are never searched as parents of a small body.
constexpr int32_t kUnsearchedParentKind = 7;
constexpr uint32_t kFullSearchPeriod = 40;
// Above this the observer is named by the body alone: 1000 km on a body of the Earth's radius,
// scaled by the radius, plus 50 m.
const double kHighLimitPerRadius = 1000.0 / (6378140.0 / 1000.0);
constexpr double kNamedPlaceBelowMetres = 5.0;
constexpr double kNearPlaceKm = 50.0;

// Items of the place templates.
enum : int16_t
{
    kInnerNearPlace = 7,
    kInnerBody = 8,
    kBelowSurface = 9,
    kOnSurfaceNoPlace = 10,
    kAboveFarPlace = 11,
    kAboveNearPlace = 12,
    kHeldAbovePlace = 13,
    kHighAbove = 14,
    kHeldInFrame = 15, // 15-21 by the direction in the body-and-parent frame
};

bool IsUsableDirection(const TCartesian& v)
{
    const double length = v.Length();
    return length > 0.0 && std::isfinite(length);
}

void FillCoordinates(LString& text, const TPolar& point)
{
    // Each coordinate token takes the other coordinate, as the templates are written for.
    LStr255 part;
    FormatLongitude(point.longitude, part, true, 0);
    ReplaceFirstToken(text, "<latitude>", part);
    FormatLatitude(point.latitude, part, true, 0);
    ReplaceFirstToken(text, "<longitude>", part);
}

void FillElevation(LString& text, double metres)
{
    LStr255 part;
    FormatDistance(metres, 3, part, 1);
    ReplaceFirstToken(text, "<elevation>", part);
}

int16_t HeldInFrameItem(uint8_t axisCode)
{
    static constexpr int16_t kItems[7] = {15, 16, 17, 20, 21, 18, 19};
    return axisCode < 7 ? kItems[axisCode] : int16_t(kHeldInFrame);
}

} // namespace

uint32_t TPlanetLocation::sNearestPlaceCallCount = 0;

// ---------------------------------------------------------------------------------------------
// The nearest place

bool TPlanetLocation::RecheckNearestPlace(const TCartesian& direction, double radiusAU)
{
    TCartesian cross;
    cross.SetCross(direction, mNearestVector);
    const double s = std::min(cross.Length(), 1.0);
    const double angle = std::atan2(s, std::sqrt(std::max(0.0, 1.0 - s * s)));
    const double distance = radiusAU * angle * kKilometresPerAU;
    const double tolerance = std::max(0.1 * mNearestSearchDistance, 20.0);
    if (!(std::fabs(distance - mNearestSearchDistance) < tolerance))
        return false;
    mNearestDistance = distance;
    mNearestDirection = ComputePositionAngle(mNearestVector, direction);
    return true;
}

void TPlanetLocation::SearchNearestPlace(TPlanetDescription* planet, double radiusAU)
{
    mNearestFound = false;
    if (planet != nullptr && radiusAU > kSmallBodyRadiusAU) {
        mNearestElevation = GetElevation();
        mNearestFound = planet->FindNearestSurfaceFeature(
            TPolar(mSurfacePoint.longitude, mSurfacePoint.latitude, 1.0), mNearestCity,
            mNearestCountry, mNearestSearchDistance, mNearestDirection, mNearestTimeZone,
            mNearestVector, mNearestFeatureText);
        mNearestDistance = mNearestSearchDistance;
    } else if (planet != nullptr && mSituation != nullptr && mDynamicPlanet != nullptr) {
        TPlanetDescription* parent = planet->GetParentDescription();
        if (parent != nullptr && parent->GetKind() != kUnsearchedParentKind) {
            TPolar beneath(0.0, 0.0, 1.0);
            double altitude = 0.0;
            mDynamicPlanet->GetPointOnParent(beneath, altitude);
            mNearestElevation = altitude;
            LStr255 scratch;
            mNearestFound = parent->FindNearestSurfaceFeature(
                TPolar(beneath.longitude, beneath.latitude, 1.0), mNearestCity, mNearestCountry,
                mNearestSearchDistance, mNearestDirection, mNearestTimeZone, mNearestVector,
                scratch);
            mNearestDistance = mNearestSearchDistance;
        }
    }
    if (mSituation != nullptr)
        mNearestPlaceStamp = mSituation->GetChangeCounter();
    mNearestSearched = true;
}

bool TPlanetLocation::FindNearestPlace(LString& outCity, LString& outCountry,
                                       double& outDistanceKm, double& outDirection,
                                       double& outElevation, bool allowCached)
{
    TPlanetDescription* planet = GetStaticPlanet();
    const double radius = planet != nullptr ? planet->GetRadius() : 0.0;
    const TCartesian direction(TPolar(mSurfacePoint.longitude, mSurfacePoint.latitude, 1.0));

    ++sNearestPlaceCallCount;
    bool fullSearch = !allowCached || sNearestPlaceCallCount % kFullSearchPeriod == 0;
    if (fullSearch)
        mNearestFound = false;
    // A location that has never searched since its place was cleared searches now, whatever
    // the change count says.
    if (mSituation == nullptr || !mNearestSearched ||
        mSituation->GetChangeCounter() != mNearestPlaceStamp) {
        fullSearch = !(mNearestFound && RecheckNearestPlace(direction, radius));
    }
    if (fullSearch)
        SearchNearestPlace(planet, radius);

    outCity = mNearestCity;
    outCountry = mNearestCountry;
    outDistanceKm = mNearestDistance;
    outDirection = mNearestDirection;
    outElevation = mNearestElevation;
    return mNearestFound;
}

void TPlanetLocation::GetNearestPlaceText(LString& ioText, bool firstSet)
{
    LStr255 city, country;
    double distance = 0.0, direction = 0.0, elevation = 0.0;
    if (FindNearestPlace(city, country, distance, direction, elevation, true)) {
        LStr255 placeTemplate;
        ChooseNearestPlaceTemplate(distance, placeTemplate, firstSet);
        FillNearestPlaceTemplate(city, country, distance, direction, placeTemplate, ioText);
        return;
    }
    if (TPlanetDescription* planet = GetStaticPlanet())
        planet->GetDisplayName(ioText);
}

// ---------------------------------------------------------------------------------------------
// The body-and-parent frame

void TPlanetLocation::GetBodyParentFrame(TMatrix& out)
{
    TCartesian pole(0.0, 0.0, 1.0), fromParent(0.0, 1.0, 0.0), third(1.0, 0.0, 0.0);
    if (mDynamicPlanet != nullptr && mDynamicPlanet->GetIdentifier() != kSunID) {
        const double epoch = GetLightTimeEpoch();
        TMatrix rotation;
        mDynamicPlanet->GetRotationMatrixAt(rotation, epoch);
        TCartesian p;
        p.SetRotated(rotation, TCartesian(0.0, 0.0, 1.0));
        TCartesian r;
        mDynamicPlanet->GetRelativePosition(r, &epoch);
        TCartesian c;
        if (IsUsableDirection(p) && IsUsableDirection(r)) {
            p.Normalize();
            r.Normalize();
            c.SetCross(p, r);
            // A pole along the parent direction leaves no third axis: keep the default frame.
            if (IsUsableDirection(c) && c.Length() > 1e-12) {
                c.Normalize();
                pole = p;
                fromParent = r;
                third = c;
            }
        }
    }
    out = TMatrix(pole, fromParent, third);
}

void TPlanetLocation::GetBodyParentOffset(TCartesian& out)
{
    if (mSurfaceMode == 2) {
        out = mAnchor;
        return;
    }
    if (mSituation == nullptr) {
        out = TCartesian(0.0, -1.0, 0.0);
        return;
    }
    const double radius = mDynamicPlanet != nullptr ? mDynamicPlanet->GetRadius() : 0.0;
    TCartesian offset;
    GetSurfacePointOffset(mDynamicPlanet, mElevation * kAUPerMetre + radius, GetLightTimeEpoch(),
                          mSurfacePoint, offset, false);
    TMatrix frame;
    GetBodyParentFrame(frame);
    out.SetInverseRotated(frame, offset);
}

// ---------------------------------------------------------------------------------------------
// The one-line description

void TPlanetLocation::GetName(LString& outName, bool allowCachedPlace)
{
    LStr255 planetName;
    if (TPlanetDescription* planet = GetStaticPlanet())
        planet->GetDisplayName(planetName);
    if (mName.Length() > 0) {
        outName = mName;
        return;
    }
    const double elevation = GetElevation();
    LStr255 text;
    if (elevation < 0.0) {
        text.AssignResource(kPlaceTemplates, kBelowSurface);
        ReplaceFirstToken(text, "<planet>", planetName);
        outName = text;
        return;
    }
    if (mSurfaceMode == 2) {
        TCartesian offset;
        GetBodyParentOffset(offset);
        offset.Normalize();
        text.AssignResource(kPlaceTemplates, HeldInFrameItem(offset.GetAxisCode(0.5)));
        ReplaceFirstToken(text, "<planet>", planetName);
        FillElevation(text, elevation);
        FillCoordinates(text, mSurfacePoint);
        outName = text;
        return;
    }

    const double highLimit = GetBodyRadius() * kMetresPerAU * kHighLimitPerRadius + 50.0;
    LStr255 city, country;
    double distance = 0.0, direction = 0.0, placeElevation = 0.0;
    if (elevation < kNamedPlaceBelowMetres) {
        if (FindNearestPlace(city, country, distance, direction, placeElevation,
                             allowCachedPlace)) {
            LStr255 placeTemplate;
            ChooseNearestPlaceTemplate(distance, placeTemplate, false);
            FillNearestPlaceTemplate(city, country, distance, direction, placeTemplate, text);
        } else {
            text.AssignResource(kPlaceTemplates, kOnSurfaceNoPlace);
            ReplaceFirstToken(text, "<planet>", planetName);
            FillCoordinates(text, mSurfacePoint);
        }
        outName = text;
        return;
    }
    if (!(elevation <= highLimit)) {
        text.AssignResource(kPlaceTemplates, kHighAbove);
        FillElevation(text, elevation);
        ReplaceFirstToken(text, "<planet>", planetName);
        outName = text;
        return;
    }

    const bool onSurfaceMode = mSurfaceMode == 0;
    LStr255 inner;
    if (!FindNearestPlace(city, country, distance, direction, placeElevation, allowCachedPlace)) {
        text.AssignResource(kPlaceTemplates, onSurfaceMode ? kAboveNearPlace : kHeldAbovePlace);
        inner.AssignResource(kPlaceTemplates, kInnerBody);
        ReplaceFirstToken(inner, "<planet>", planetName);
    } else if (distance <= kNearPlaceKm) {
        text.AssignResource(kPlaceTemplates, onSurfaceMode ? kAboveNearPlace : kHeldAbovePlace);
        inner.AssignResource(kPlaceTemplates, kInnerNearPlace);
        ReplaceFirstToken(inner, "@1", city);
        ReplaceFirstToken(inner, "@2", country);
    } else {
        text.AssignResource(kPlaceTemplates, onSurfaceMode ? kAboveFarPlace : kHeldAbovePlace);
        LStr255 placeTemplate;
        ChooseNearestPlaceTemplate(distance, placeTemplate, false);
        FillNearestPlaceTemplate(city, country, distance, direction, placeTemplate, inner);
    }
    ReplaceFirstToken(text, "<location>", inner);
    FillElevation(text, elevation);
    outName = text;
}
