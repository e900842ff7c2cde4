// The planet location: construction, copies, binding to the situation's body, equality, the
// factories, and the position and frame at the light-time epoch.

#include "astro/location/TPlanetLocation.h"

#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/LocationRecords.h"
#include "astro/location/LocationServices.h"
#include "astro/location/LocationSituation.h"
#include "astro/location/PlanetDescription.h"
#include "astro/location/SituationPlanet.h"
#include "astro/location/TLocationMessage.h"
#include "astro/location/TimeZones.h"
#include "math/AngleMath.h"
#include "math/WholeNumbers.h"
#include "platform/win32/WinTime.h"

#include <cmath>

namespace {

constexpr double kMetresPerAU = 149597870660.0;
constexpr double kAUPerMetre = 6.684587124055793e-12;
constexpr double kLightTimeCenturiesPerAU = 1.581250732e-7;
constexpr double kLightTimeCapAU = 100.0;
constexpr double kSixteenDegrees = 0.2792526803190927;

} // namespace

double LightTimeCenturies(double distanceAU)
{
    if (!location_services::IsLightTimeOn())
        return 0.0;
    if (distanceAU > kLightTimeCapAU)
        distanceAU = kLightTimeCapAU;
    return distanceAU * kLightTimeCenturiesPerAU;
}

void GetSurfacePointOffset(TSituationPlanet* planet, double distance, double epoch,
                           const TPolar& point, TCartesian& out, bool flattened)
{
    out = TCartesian(0.0, 0.0, 0.0);
    if (planet == nullptr)
        return;
    TPolar scaled = point;
    scaled.radius = distance;
    TCartesian v(scaled);
    if (flattened)
        planet->ToFlattenedSurface(v);
    TMatrix rotation;
    planet->GetRotationMatrixAt(rotation, epoch);
    out.SetRotated(rotation, v);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

TPlanetLocation::TPlanetLocation(int32_t bodyID) : mBodyID(bodyID)
{
    mKind = kLocationKindPlanet;
    mDaylightSaving = mBodyID == kEarthID ? GetHomeDaylightSaving() : false;
    ChooseDefaultScenery();
    TPlanetLocation::SetSituation(nullptr);
    ClearNearestPlace();
}

TPlanetLocation::TPlanetLocation(const TPlanetLocation& source)
    : TLocation(source), mScenery(source.mScenery),
      mNearestFeatureText(source.mNearestFeatureText), mSurfaceMode(source.mSurfaceMode),
      mAnchor(source.mAnchor), mDaylightSaving(source.mDaylightSaving),
      mSurfacePoint(source.mSurfacePoint), mSurfaceOffset(source.mSurfaceOffset),
      mElevation(source.mElevation)
{
    mKind = kLocationKindPlanet;
    TPlanetLocation::SetSituation(nullptr);
    SetBodyID(source.mBodyID);
    ClearNearestPlace();
}

TPlanetLocation::TPlanetLocation(LStream& stream) : TLocation(stream)
{
    mKind = kLocationKindPlanet;
    SStreamRecord record;
    ReadStreamRecord(stream, record);
    mBodyID = record.bodyID;
    mElevation = record.elevation;
    mSurfacePoint.latitude = record.latitude;
    mSurfacePoint.longitude = NormalizeAngleSigned(record.longitude);
    mTimeZoneSeconds = record.timeZoneSeconds;
    mDaylightSaving = record.daylightSaving && record.bodyID == kEarthID;
    const LStr255 name = mName; // the record's own name, which the surface mode empties
    SetSurfaceMode(record.surfaceMode);
    TPlanetLocation::SetSituation(nullptr);
    SetBodyID(record.bodyID);
    // Held to the limits of the record's own mode and body, as the text form holds it.
    StoreElevation(record.elevation, false);
    SetName(name);
    if (record.hasScenery)
        SetSceneryByName(record.sceneryName);
    else
        ChooseDefaultScenery();
    ClearNearestPlace();
    MarkForUpdate();
}

TPlanetLocation::~TPlanetLocation()
{
    if (mDynamicPlanet != nullptr)
        mDynamicPlanet->GetBroadcaster().RemoveListener(this);
}

OSType TPlanetLocation::GetClassID() const { return kClassID; }

TLocation* TPlanetLocation::Clone() const { return new TPlanetLocation(*this); }

bool TPlanetLocation::AcceptsValueList(TValueList& list)
{
    LStr255 kind;
    if (!LocationKindOf(list, kind))
        return true;
    return kind == LStr255(kLocationKeyList, 4);
}

bool TPlanetLocation::IsEqual(TLocation* other)
{
    auto* planet = dynamic_cast<TPlanetLocation*>(other);
    if (planet == nullptr)
        return false;
    return TCartesian(mSurfacePoint).IsClose(TCartesian(planet->mSurfacePoint)) &&
           mDaylightSaving == planet->mDaylightSaving && mSurfaceMode == planet->mSurfaceMode &&
           mElevation == planet->mElevation && mBodyID == planet->mBodyID;
}

bool TPlanetLocation::IsNearlyEqual(TLocation* other)
{
    auto* planet = dynamic_cast<TPlanetLocation*>(other);
    if (planet == nullptr)
        return false;
    if (mBodyID != planet->mBodyID || mSurfaceMode != planet->mSurfaceMode)
        return false;
    if (!TCartesian(mSurfacePoint).IsClose(TCartesian(planet->mSurfacePoint)))
        return false;
    const double e1 = mElevation;
    const double e2 = planet->mElevation;
    return e1 == e2 || std::fabs(e1 - e2) / (std::fabs(e1) + std::fabs(e2)) < 1e-6;
}

TSelection* TPlanetLocation::NewSelection()
{
    TLocationSelectionFactory* factory = location_services::GetSelectionFactory();
    TPlanetDescription* planet = GetStaticPlanet();
    if (factory == nullptr || planet == nullptr)
        return nullptr;
    return factory->NewPlanetSelection(*planet, mSurfacePoint, mElevation, mSurfaceMode);
}

// ---------------------------------------------------------------------------------------------
// Binding

// The old binding is dropped by the base (with the situation); the body follows.
void TPlanetLocation::SetSituation(TLocationSituation* situation)
{
    StRetain<TLocation> hold(this);
    TLocation::SetSituation(situation);
    if (situation == nullptr) {
        SetDynamicPlanet(nullptr);
        return;
    }
    TSituationPlanet* planet = situation->FindPlanet(mBodyID);
    if (planet == nullptr)
        planet = situation->FindPlanetByName(mName);
    if (planet == nullptr)
        planet = situation->FindPlanet(kEarthID);
    if (planet != nullptr)
        SetDynamicPlanet(planet);
    UpdateSurfacePosition(mSurfaceMode, nullptr);
}

void TPlanetLocation::SetDynamicPlanet(TSituationPlanet* planet)
{
    if (planet == mDynamicPlanet)
        return;
    if (mDynamicPlanet != nullptr)
        mDynamicPlanet->GetBroadcaster().RemoveListener(this);
    mDynamicPlanet = planet;
    if (planet == nullptr)
        return;
    mBodyID = planet->GetIdentifier();
    planet->GetBroadcaster().AddListener(this);
    SetName(LStr255());
    ChooseDefaultScenery();
    MarkForUpdate();
    BroadcastLocationMessage(msg_BoundToOtherBody);
}

// When no body of the identifier is found the location stays with the body it is bound to, and
// so does the identifier: the position, the zones and both records follow one body.
void TPlanetLocation::SetBodyID(int32_t identifier)
{
    if (mSituation == nullptr) {
        mBodyID = identifier;
        return;
    }
    TSituationPlanet* planet = mSituation->FindPlanet(identifier);
    if (planet == nullptr && mName.Length() > 0)
        planet = mSituation->FindPlanetByName(mName);
    if (planet != nullptr) {
        mBodyID = identifier;
        SetDynamicPlanet(planet);
        mBodyID = planet->GetIdentifier();
    } else if (mDynamicPlanet == nullptr) {
        mBodyID = identifier;
    }
}

TPlanetDescription* TPlanetLocation::GetStaticPlanet()
{
    if (mDynamicPlanet != nullptr)
        return mDynamicPlanet->GetStaticPlanet();
    TPlanetDescription* root = location_services::GetPlanetCatalogue();
    return root != nullptr ? root->FindPlanetByID(mBodyID) : nullptr;
}

bool TPlanetLocation::IsOnEarth() { return mBodyID == kEarthID; }
TSituationPlanet* TPlanetLocation::GetDynamicPlanet() { return mDynamicPlanet; }
int32_t TPlanetLocation::GetBodyID() { return mBodyID; }

void TPlanetLocation::ListenToMessage(TMessage& message)
{
    switch (message.GetMessage()) {
    case msg_TimeChanging:
        MarkForUpdate();
        break;
    case msg_TimeChanged:
        if (mDynamicPlanet != nullptr && mDynamicPlanet->GetRadius() * kMetresPerAU < 50.0)
            BroadcastLocationMessage(msg_TimeChangedOnSmallBody);
        break;
    case msg_PlanetDying:
        if (auto* dying = dynamic_cast<TPlanetMessage*>(&message);
            dying != nullptr && dying->GetPlanet() == mDynamicPlanet && mDynamicPlanet != nullptr)
            mDynamicPlanet = nullptr;
        break;
    default:
        break;
    }
    TLocation::ListenToMessage(message);
}

// ---------------------------------------------------------------------------------------------
// Coordinates

void TPlanetLocation::SetLongitude(double longitude, bool updateTimeZone, bool clearName,
                                   bool updateSurface)
{
    if (!std::isfinite(longitude))
        return;
    const double reduced = NormalizeAngleSigned(longitude);
    if (reduced == mSurfacePoint.longitude)
        return;
    mSurfacePoint.longitude = reduced;
    if (updateTimeZone && GetDaylightSaving(nullptr))
        SetTimeZoneSeconds(TimeZoneForPosition(mSurfacePoint));
    if (updateSurface)
        UpdateSurfacePosition(mSurfaceMode, nullptr);
    MarkForUpdate();
    if (clearName)
        SetName(LStr255());
    BroadcastLocationMessage(msg_SurfaceCoordinatesChanged);
}

void TPlanetLocation::SetLatitude(double latitude, bool clearName, bool updateSurface)
{
    if (!std::isfinite(latitude) || latitude == mSurfacePoint.latitude)
        return;
    mSurfacePoint.latitude = latitude;
    if (updateSurface)
        UpdateSurfacePosition(mSurfaceMode, nullptr);
    MarkForUpdate();
    if (clearName)
        SetName(LStr255());
    BroadcastLocationMessage(msg_SurfaceCoordinatesChanged);
}

void TPlanetLocation::GetUpDirection(TCartesian& out)
{
    out = TCartesian(TPolar(mSurfacePoint.longitude, mSurfacePoint.latitude, 1.0));
    out.Normalize();
}

void TPlanetLocation::SetUpDirection(const TCartesian& direction)
{
    const TPolar polar(direction);
    SetLongitude(polar.longitude, true, true, true);
    SetLatitude(polar.latitude, true, true);
}

void TPlanetLocation::SetSurfaceMode(uint8_t mode)
{
    if (mode > 2) {
        mSurfaceMode = 0;
        return;
    }
    mSurfaceMode = mode;
    SetName(LStr255());
}

void TPlanetLocation::UpdateSurfacePosition(uint8_t mode, const TCartesian* anchor)
{
    SetSurfaceMode(mode);
    if (mSurfaceMode != 0 && mSituation != nullptr && mDynamicPlanet != nullptr) {
        if (anchor != nullptr) {
            mAnchor = *anchor;
        } else {
            GetSurfacePointOffset(mDynamicPlanet,
                                  mElevation * kAUPerMetre + mDynamicPlanet->GetRadius(),
                                  GetLightTimeEpoch(), mSurfacePoint, mAnchor, false);
            // Mode 2 holds the direction in the frame of the body and its parent.
            if (mSurfaceMode == 2) {
                TMatrix frame;
                GetBodyParentFrame(frame);
                mAnchor.SetInverseRotated(frame, TCartesian(mAnchor));
            }
        }
        const double orbitMinimum = GetMinimumOrbitElevation();
        if (mElevation < orbitMinimum)
            SetElevation(2.0 * orbitMinimum, true);
    }
    MarkForUpdate();
}

// ---------------------------------------------------------------------------------------------
// Update cycle

void TPlanetLocation::MarkForUpdate()
{
    mSurfaceOffsetValid = false;
    mInTotalEclipse = false;
    TLocation::MarkForUpdate();
}

void TPlanetLocation::ClearUpdateMark()
{
    mSurfaceOffsetValid = true;
    mInTotalEclipse = false;
    TLocation::ClearUpdateMark();
}

// A location whose body went away keeps its last position and orientation until it is bound
// again.
bool TPlanetLocation::CanCompute() const
{
    return mSituation != nullptr && mDynamicPlanet != nullptr;
}

double TPlanetLocation::GetBodyRadius()
{
    if (mDynamicPlanet != nullptr)
        return mDynamicPlanet->GetRadius();
    if (TPlanetDescription* planet = GetStaticPlanet())
        return planet->GetRadius();
    return 0.0;
}

double TPlanetLocation::GetLightTimeEpoch()
{
    if (mSituation == nullptr)
        return 0.0;
    const double centuries = mSituation->GetTime().GetCenturiesTT();
    if (mDynamicPlanet == nullptr)
        return centuries;
    TPolar point = mSurfacePoint;
    point.radius = mDynamicPlanet->GetRadius();
    TCartesian v(point);
    if (mSurfaceMode == 0)
        mDynamicPlanet->ToFlattenedSurface(v);
    const double distance = v.Length() + mElevation * kAUPerMetre;
    return centuries - LightTimeCenturies(distance);
}

void TPlanetLocation::ComputeSurfaceOffset()
{
    if (mSituation == nullptr || mDynamicPlanet == nullptr) {
        mSurfaceOffset = TCartesian(1.0, 0.0, 0.0);
        return;
    }
    const double distance = mElevation * kAUPerMetre + mDynamicPlanet->GetRadius();
    GetSurfacePointOffset(mDynamicPlanet, distance, GetLightTimeEpoch(), mSurfacePoint,
                          mSurfaceOffset, mSurfaceMode == 0);
    mSurfaceOffsetValid = true;
    mAnchor.SetLength(distance);
}

void TPlanetLocation::GetSurfaceOffset(TCartesian& out)
{
    UpdateIfNeeded();
    out = mSurfaceOffset;
}

void TPlanetLocation::ComputePosition(TCartesian& out)
{
    if (mSituation == nullptr || mDynamicPlanet == nullptr) {
        out = TCartesian(1.0, 1.0, 1.0);
        return;
    }
    const double epoch = GetLightTimeEpoch();
    mDynamicPlanet->GetPositionAt(out, 0.0, &epoch);
    if (!mSurfaceOffsetValid)
        ComputeSurfaceOffset();
    AddVectors(out, out, mSurfaceOffset);
    TMatrix precession;
    mSituation->GetTime().GetPrecessionMatrix(precession, true);
    out.SetRotated(precession, TCartesian(out));
    mDistance = out.Length();
}

void TPlanetLocation::ComputeOrientation()
{
    TMatrix m(0.0, uint8_t(0));
    if (mSituation != nullptr && mDynamicPlanet != nullptr) {
        if (mSurfaceMode == 1 || mSurfaceMode == 2)
            FollowAnchor();
        mDynamicPlanet->GetOrientationMatrix(GetLightTimeEpoch(), mSurfacePoint, m);
    }
    if (mSituation != nullptr) {
        TMatrix toDate;
        mSituation->GetTime().GetPrecessionMatrix(toDate, false);
        m = TMatrix(m, toDate);
    }
    mOrientation = m;
}

void TPlanetLocation::FollowAnchor()
{
    if (mSurfaceMode == 0 || mSituation == nullptr || mDynamicPlanet == nullptr)
        return;
    TCartesian held = mAnchor;
    if (mSurfaceMode == 2) {
        TMatrix frame;
        GetBodyParentFrame(frame);
        held.SetRotated(frame, mAnchor);
    }
    TMatrix rotation;
    mDynamicPlanet->GetRotationMatrixAt(rotation, GetLightTimeEpoch());
    TCartesian bodyFixed;
    bodyFixed.SetInverseRotated(rotation, held);
    const TPolar polar(bodyFixed);
    SetLongitude(polar.longitude, false, true, false);
    SetLatitude(polar.latitude, true, false);
}

void TPlanetLocation::GetReferencePoint(TCartesian& out, int32_t& outFrame)
{
    out = TCartesian(0.0, 0.0, 0.0);
    if (mDynamicPlanet != nullptr)
        mDynamicPlanet->GetPosition(out);
    outFrame = kFrameOfDate;
}

void TPlanetLocation::GetReferenceToViewMatrix(TLocationView* view, TMatrix& out)
{
    TMatrix frame(0.0, uint8_t(0));
    if (view != nullptr)
        view->GetFrameMatrix(kFrameOfDate, frame);
    TMatrix rotation(0.0, uint8_t(0));
    if (mDynamicPlanet != nullptr)
        mDynamicPlanet->GetRotationMatrixAt(rotation, GetLightTimeEpoch());
    out = TMatrix(frame, rotation);
}

void TPlanetLocation::GetDragFrame(TLocationView* view, TMatrix& ioFrame)
{
    if (view != nullptr)
        GetReferenceToViewMatrix(view, ioFrame);
}

void TPlanetLocation::GetDragPosition(TCartesian& out)
{
    out = TCartesian(TPolar(mSurfacePoint.longitude, mSurfacePoint.latitude, 1.0));
}

void TPlanetLocation::SetDragPosition(const TCartesian& position)
{
    if (!(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) ||
        position.Length() == 0.0)
        return;
    const TPolar polar(position);
    SetLongitude(polar.longitude, true, true, true);
    SetLatitude(polar.latitude, true, true);
}

// ---------------------------------------------------------------------------------------------
// Scenery and the nearest place

void TPlanetLocation::ClearNearestPlace()
{
    mNearestPlaceStamp = 0;
    mNearestCity = LStr255();
    mNearestCountry = LStr255();
    mNearestDistance = 0.0;
    mNearestDirection = 0.0;
    mNearestElevation = 0.0;
    mNearestTimeZone = 0.0;
    mNearestFound = false;
    mNearestSearched = false;
}

void TPlanetLocation::ChooseDefaultScenery()
{
    TSceneryList* list = location_services::GetSceneryList();
    if (list == nullptr) {
        mScenery = nullptr;
        return;
    }
    mScenery = nullptr;
    if (TPlanetDescription* planet = GetStaticPlanet()) {
        LStr255 name;
        planet->GetName(name);
        mScenery = list->FindFileByName(name);
    }
    if (mScenery == nullptr)
        mScenery = list->FindFileByName(LStr255(10068, 3));
}

void TPlanetLocation::SetSceneryByName(const LString& name)
{
    mScenery = nullptr;
    TSceneryList* list = location_services::GetSceneryList();
    if (list == nullptr)
        return;
    if (name.Length() == 0) {
        mScenery = list->FindFileByName(LStr255(10068, 3));
        return;
    }
    mScenery = list->FindFileByName(name);
    if (mScenery == nullptr) {
        if (TPlanetDescription* planet = GetStaticPlanet()) {
            LStr255 bodyName;
            planet->GetName(bodyName);
            mScenery = list->FindFileByName(bodyName);
        }
    }
    if (mScenery == nullptr)
        mScenery = list->FindFileByName(LStr255(10068, 3));
}

// ---------------------------------------------------------------------------------------------
// Factories

namespace {

TPlanetLocation* NewPlacedLocation(int32_t bodyID, double elevation)
{
    auto* location = new TPlanetLocation(bodyID);
    location->SetLongitude(0.0, false, true, true);
    location->SetLatitude(kSixteenDegrees, true, true);
    location->SetElevation(elevation, false);
    return location;
}

} // namespace

TPlanetLocation* NewLocationAboveBody(TSituationPlanet& planet)
{
    double elevation = planet.GetRadius() * 5.0 * kMetresPerAU;
    TPlanetDescription* description = planet.GetStaticPlanet();
    if (description != nullptr && description->GetKind() == 8 && elevation < 15.0)
        elevation = 15.0;
    return NewPlacedLocation(planet.GetIdentifier(), elevation);
}

TPlanetLocation* NewLocationAboveParentBody(TSituationPlanet& planet)
{
    TSituationPlanet* parent = planet.GetParentPlanet();
    if (parent == nullptr)
        return NewPlacedLocation(kSunID, 2.5);
    double elevation = 0.0;
    double semiMajorAxis = 0.0;
    TPlanetDescription* description = planet.GetStaticPlanet();
    if (description != nullptr && description->GetSemiMajorAxis(semiMajorAxis)) {
        elevation = 2.0 * semiMajorAxis * kMetresPerAU;
    } else {
        elevation = 4.0 * planet.GetRadius() * kMetresPerAU;
        if (elevation < 15.0)
            elevation = 15.0;
    }
    return NewPlacedLocation(parent->GetIdentifier(), elevation);
}

TPlanetLocation* NewHomeLocationFromComputer()
{
    auto* location = new TPlanetLocation(kEarthID);
    TIME_ZONE_INFORMATION info{};
    const bool daylight = GetTimeZoneInformation(&info) == TIME_ZONE_ID_DAYLIGHT;
    location->SetDaylightSaving(daylight);
    location->SetTimeZoneSeconds(TruncateToWhole<int32_t>(-double(info.Bias) * 60.0));
    if (TLocationApplication* application = location_services::GetApplication())
        application->HideSplashWindow();
    return location;
}
