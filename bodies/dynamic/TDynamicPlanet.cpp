#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/orbits/TPlanetPath.h"
#include "bodies/elements/KeplerSolvers.h"
#include "bodies/elements/TKeplerianElements.h"
#include "bodies/orbits/TOrbitDrawer.h"
#include "astro/ApparentPlace.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "math/AngleMath.h"
#include "platform/sgp4/cOrbit.h"
#include "platform/win32/WinGL.h"
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLightTimePerAU = 1.581250732e-7;
constexpr double kLightTimeCap = 1.581250732e-5;
constexpr double kInitialAccuracy = 999999999999.9;
constexpr double kResetAccuracy = 1e25;
constexpr double kKilometresPerAU = 149597870.66;
constexpr double kDefaultOrbitPeriod = 100000.0;
// diag(-1, -1, 1): from body-fixed axes turned to the zenith into the local horizon frame.
const TMatrix kHorizonFlip(-1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0);

TMatrix Rotation(double angle, uint8_t axisCode)
{
    TMatrix m;
    m.SetAxisRotation(angle, axisCode);
    return m;
}

} // namespace

double GetLightTime(double distance, bool galaxyAtlasEdition)
{
    if (galaxyAtlasEdition)
        return 0.0;
    if (distance > 100.0)
        return kLightTimeCap;
    return distance * kLightTimePerAU;
}

// ---- Construction ----

TDynamicPlanet::TDynamicPlanet(TStaticPlanet* description, int32_t identifier,
                               int32_t parentIdentifier, TBodySituation* situation)
    : TFamilyObject(identifier, parentIdentifier,
                    description != nullptr ? description->GetSerial() : 0),
      mSituation(situation)
{
    mComputedTime = -1000000.0;
    mOrientationTime = -1000000.0;
    mOrbitShown.SetImmediately(false);
    mSkyPathShown.SetImmediately(false);
    mHorizonPathShown.SetImmediately(false);
    SetStaticPlanet(description);
    mOrbitAccuracy = kInitialAccuracy;
    mSeriesAccuracy = kInitialAccuracy;
    mMagnitude = kMagnitudeNotComputed;
    mMuted = false;
    mComaRadius = 0.0;
    mSizeFactor = 1.0;
    mPositionUnavailable = false;
    mDisplayList = 0;
    AdvanceBodyTreeGeneration();
}

TDynamicPlanet::~TDynamicPlanet()
{
    AdvanceBodyTreeGeneration();
    TPlanetMessage message(msg_BodyDestroying, this);
    BroadcastMessage(message);
    if (mSituation != nullptr && mSituation->GetSolarSystemRoot() == this)
        mSituation->SetSolarSystemRoot(nullptr);
    delete mSkyPath;
    mSkyPath = nullptr;
    delete mHorizonPath;
    mHorizonPath = nullptr;
    delete mOrbitDrawer;
    mOrbitDrawer = nullptr;
    // The horizon mask's list goes with the body while a context is current; otherwise the
    // name is left to the context.
    if (mDisplayList != 0 && wglGetCurrentContext() != nullptr)
        glDeleteLists(GLuint(mDisplayList), 1);
    mDisplayList = 0;
    DetachDescription();
}

// Stops listening to the description. A description destroyed before this body (a catalogue body
// deleted while a situation still holds its body) has already undone the pair from its own side,
// so the pointer is not followed then.
void TDynamicPlanet::DetachDescription()
{
    if (mDescription != nullptr && HasBroadcaster(mDescription))
        mDescription->RemoveListener(this);
}

void TDynamicPlanet::SetStaticPlanet(TStaticPlanet* description)
{
    DetachDescription();
    mDescription = description;
    if (description == nullptr)
        return;
    description->AddListener(this);
    if (mSituation != nullptr)
        mSituation->IncrementChangeStamp();
    ResetAllCaches();
    if (mSituation != nullptr)
        mSituation->BroadcastChange(false);
}

void TDynamicPlanet::AttachToSituation()
{
    if (mSituation != nullptr) {
        mLocalizer = mSituation->GetLocalizer();
        mDisplay = mSituation->GetBodyDisplay();
    }
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        if (auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index)))
            child->AttachToSituation();
    }
}

void TDynamicPlanet::ListenToMessage(TMessage& message)
{
    const MessageT number = message.GetMessage();
    switch (number) {
    case msg_BodyElementsChanged:
        if (mSituation != nullptr)
            mSituation->IncrementChangeStamp();
        ResetAllCaches();
        if (mSituation != nullptr)
            mSituation->BroadcastChange(true);
        break;
    case msg_BodyNameChanged:
    case msg_BodyRadiusChanged:
    case msg_BodyMagnitudeChanged:
    case msg_BodyPoleChanged:
    case msg_BodyRotationRateChanged:
    case msg_BodyPrimeMeridianChanged:
        if (mSituation != nullptr) {
            mSituation->IncrementChangeStamp();
            mSituation->BroadcastChange(true);
        }
        break;
    case msg_BodyColourChanged:
        if (mSituation != nullptr)
            mSituation->BroadcastChange(false);
        break;
    default:
        break;
    }
    BroadcastMessage(message);
}

// ---- Tree ----

TDynamicPlanet* TDynamicPlanet::FindDynamicByID(int32_t identifier)
{
    return dynamic_cast<TDynamicPlanet*>(FindByID(identifier));
}

TDynamicPlanet* TDynamicPlanet::GetParentBody() const
{
    TFamilyObject* parent = GetParent();
    if (parent != mParentNode) {
        mParentNode = parent;
        mParentBody = dynamic_cast<TDynamicPlanet*>(parent);
    }
    return mParentBody;
}

bool TDynamicPlanet::HasMoons() const
{
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index));
        if (child != nullptr && child->mDescription != nullptr &&
            child->mDescription->GetKind() == kBodyMoon)
            return true;
    }
    return false;
}

bool TDynamicPlanet::IsObserverBody()
{
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    const int32_t body = observer != nullptr ? observer->GetBodyID() : 0;
    return GetIdentifier() == body;
}

// ---- Size ----

double TDynamicPlanet::GetBaseRadius() const
{
    return mDescription != nullptr ? mDescription->GetRadius() : 0.0;
}

double TDynamicPlanet::GetOuterRadius() const
{
    double extent = mDescription != nullptr ? mDescription->GetSystemRadius() : 0.0;
    if (extent < GetBaseRadius())
        extent = GetBaseRadius();
    if (mDescription != nullptr && mDescription->GetKind() == kBodyComet)
        extent = std::max(extent, mComaRadius);
    return extent;
}

double TDynamicPlanet::ComputeComaRadius() const
{
    if (mDescription == nullptr)
        return 0.0;
    const int32_t magnitude = mDescription->GetAbsoluteMagnitude();
    int32_t n = 1300 - magnitude;
    if (n <= 0)
        return 0.0;
    double k = 8.0 / mDescription->GetCometMagnitudeSlope();
    if (!(k >= 0.125)) // NaN too
        k = 0.125;
    if (k > 1.0)
        k = 1.0;
    const double r = mAbsolutePosition.Length();
    if (!(r > 0.0))
        return 5.0;
    const double result = GetBaseRadius() * (double(n) * k * k / r) * 4487.936119800003;
    return result > 5.0 ? 5.0 : result;
}

// ---- Stamps and directions ----

TDynamicPlanet* TDynamicPlanet::FindCurrentAncestor(int32_t stamp)
{
    for (TDynamicPlanet* body = this; body != nullptr; body = body->GetParentBody()) {
        if (body->IsCurrent(stamp))
            return body;
    }
    return nullptr;
}

TDynamicPlanet* TDynamicPlanet::GetDisplayDirection(TCartesian& out)
{
    out = mDirection;
    TDynamicPlanet* found =
        mSituation != nullptr ? FindCurrentAncestor(mSituation->GetChangeStamp()) : nullptr;
    if (found != nullptr)
        out = found->mDirection;
    return found;
}

void TDynamicPlanet::ToSeenDirection(TCartesian& ioDirection) const
{
    ApplyAnnualAberration(ioDirection, mAberration);
}

void TDynamicPlanet::FromSeenDirection(TCartesian& ioDirection) const
{
    // First order in v/c like the turn itself: back within 1e-8 radians.
    const TCartesian back(-mAberration.x, -mAberration.y, -mAberration.z);
    ApplyAnnualAberration(ioDirection, back);
}

bool TDynamicPlanet::GetDistance(int32_t stamp, double& outDistance) const
{
    outDistance = mDistance;
    return IsCurrent(stamp);
}

void TDynamicPlanet::GetOrbitPlanePosition(TPolar& out, double time)
{
    if (mSituation == nullptr || mPositionStamp != mSituation->GetChangeStamp()) {
        mComputeTime = time;
        UpdateForTime(0.0);
    }
    out = mOrbitPlanePosition;
}

void TDynamicPlanet::UpdateOrientation(double time)
{
    if (time == mOrientationTime)
        return;
    TMatrix pole;
    GetPoleMatrix(pole, time);
    mOrientationMatrix.SetTranspose(pole);
    mOrientationTime = time;
}

void TDynamicPlanet::GetOrientationAt(TMatrix& out, double time)
{
    UpdateOrientation(time);
    out = mOrientationMatrix;
}

namespace {

uint64_t gBodyTreeGeneration = 1;
TBodySelectionMaker gBodySelectionMaker = nullptr;

} // namespace

uint64_t GetBodyTreeGeneration() { return gBodyTreeGeneration; }

void AdvanceBodyTreeGeneration() { ++gBodyTreeGeneration; }

void SetBodySelectionMaker(TBodySelectionMaker maker) { gBodySelectionMaker = maker; }

TBodySelectionMaker GetBodySelectionMaker() { return gBodySelectionMaker; }

TPlanetSelection* TDynamicPlanet::NewSelection()
{
    return gBodySelectionMaker != nullptr ? gBodySelectionMaker(*this) : nullptr;
}

void TDynamicPlanet::ApplyFlattening(TCartesian& ioVector)
{
    const double flattening = mDescription != nullptr ? mDescription->GetFlattening() : 0.0;
    if (flattening == 0.0)
        return;
    const double length = ioVector.Length();
    if (!(length > 0.0))
        return;
    // The ellipsoid point at the geodetic latitude of the vector's direction.
    const double b = 1.0 - flattening;
    const double horizontal = std::sqrt(ioVector.x * ioVector.x + ioVector.y * ioVector.y);
    const double latitude = std::atan2(ioVector.z, horizontal);
    const double reduced = std::atan(b * std::tan(latitude));
    const double scaleH = horizontal > 0.0 ? length * std::cos(reduced) / horizontal : 0.0;
    ioVector.x *= scaleH;
    ioVector.y *= scaleH;
    ioVector.z = length * b * std::sin(reduced);
}

// ---- Position update ----

void TDynamicPlanet::UpdateApparentPosition(double accuracy)
{
    if (mSituation == nullptr)
        return;
    const int32_t stamp = mSituation->GetChangeStamp();
    if (mPositionStamp == stamp && mObserverStamp == stamp)
        return;
    TCartesian observer;
    if (TBodyObserver* location = mSituation->GetObserver())
        location->GetPosition(observer);
    TCartesian out;
    ComputeApparentPosition(accuracy, observer, out);
}

void TDynamicPlanet::ComputeApparentPosition(double accuracy, const TCartesian& observer,
                                             TCartesian& out)
{
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr) {
        UpdateObserverVector(accuracy, observer);
    } else {
        TCartesian parentVector;
        parent->ComputeApparentPosition(accuracy, observer, parentVector);
        TCartesian origin;
        NegateVector(origin, parentVector);
        UpdateObserverVector(accuracy, origin);
    }
    out = mObserverVector;
}

void TDynamicPlanet::UpdateObserverVector(double accuracy, const TCartesian& origin)
{
    if (mSituation == nullptr)
        return;
    // A request that is not a number asks for the finest position.
    if (!(accuracy >= 0.0))
        accuracy = 0.0;
    const int32_t stamp = mSituation->GetChangeStamp();
    if (mObserverStamp == stamp && std::min(mOrbitAccuracy, mSeriesAccuracy) <= accuracy)
        return;
    if (mObserverStamp != stamp && accuracy < kCoarseAccuracy)
        UpdateObserverVector(kCoarseAccuracy, origin);

    const double T = mSituation->GetTime().GetCenturiesTT();
    const bool atlas = mSituation->IsGalaxyAtlasEdition();
    double a = accuracy;
    if (mObserverStamp == stamp) {
        if (mOrbitPlanePosition.radius > 0.0)
            a *= mDistance / mOrbitPlanePosition.radius;
        mComputeTime = T - GetLightTime(mDistance, atlas);
    } else {
        const double least = mDescription != nullptr && !atlas ? mDescription->GetMinLightTime()
                                                               : 0.0;
        mComputeTime = T - std::max(GetLightTime(origin.Length(), atlas), least);
    }
    TCartesian scratch;
    GetPositionAt(scratch, a, nullptr);

    SubtractVectors(mObserverVector, mRelativePosition, origin);
    mDistance = mObserverVector.Length();
    if (mDistance == 0.0) {
        mObserverVector.z = kLeastObserverDistance;
        mDistance = mObserverVector.Length();
    }
    if (mDescription != nullptr && mDescription->GetKind() == kBodyComet)
        mComaRadius = ComputeComaRadius();
    mObserverInside = GetOuterRadius() > mDistance;
    // The direction as seen: the observer's motion aberrates it once, here. The observer vector
    // stays geometric, so a moon, reached through its parent's vector, is not aberrated twice.
    mDirection = mObserverVector;
    mDirection.Scale(1.0 / mDistance);
    mAberration = mSituation->GetAberrationOfDate();
    ApplyAnnualAberration(mDirection, mAberration);
    if (mLocalizer != nullptr)
        mLocalizer->FromFrame(5, mDirection, mBaseDirection);
    else
        mBaseDirection = mDirection;
    mObserverStamp = stamp;
    mMagnitude = kMagnitudeNotComputed;
}

void TDynamicPlanet::GetPositionAt(TCartesian& out, double accuracy, const double* time)
{
    if (time != nullptr)
        mComputeTime = *time;
    TDynamicPlanet* parent = GetParentBody();
    if (parent != nullptr) {
        if (time != nullptr) {
            const bool atlas = mSituation != nullptr && mSituation->IsGalaxyAtlasEdition();
            const double parentTime = *time - GetLightTime(GetSemiMajorAxis(), atlas);
            parent->GetPositionAt(out, accuracy, &parentTime);
        } else {
            parent->GetPositionAt(out, accuracy, nullptr);
        }
    } else {
        out = TCartesian();
    }
    const int32_t stamp = mSituation != nullptr ? mSituation->GetChangeStamp() : 0;
    if (mPositionStamp != stamp || accuracy < mSeriesAccuracy) {
        UpdateForTime(accuracy);
        mPositionStamp = stamp;
    }
    AddVectors(out, out, mRelativePosition);
    mAbsolutePosition = out;
    mAbsoluteDistance = out.Length();
    if (parent == nullptr && GetIdentifier() == kSunIdentifier) {
        mAbsolutePosition.z = 1e-9;
        mAbsoluteDistance = 1e-9;
    }
    mSizeFactor = 1.0;
}

void TDynamicPlanet::GetRelativePosition(TCartesian& out, const double* time)
{
    TCartesian scratch;
    GetPositionAt(scratch, 0.0, time);
    out = mRelativePosition;
}

void TDynamicPlanet::UpdateForTime(double accuracy)
{
    RecomputePosition(accuracy);
}

void TDynamicPlanet::RecomputePosition(double accuracy)
{
    if (mComputeTime == mComputedTime &&
        !(accuracy < std::min(mOrbitAccuracy, mSeriesAccuracy)))
        return;
    ResetComputation(mComputeTime);
    mSeriesAccuracy = 0.0;
    if (ComputeSatellitePosition())
        return;
    ComputeOrbitPosition();
    UpdateOrbitPosition();
}

void TDynamicPlanet::RecomputeFromElements(double accuracy)
{
    if (mComputeTime == mComputedTime &&
        !(accuracy < std::min(mOrbitAccuracy, mSeriesAccuracy)))
        return;
    ResetComputation(mComputeTime);
    mSeriesAccuracy = 0.0;
    TDynamicPlanet::ComputeOrbitPosition();
    TDynamicPlanet::UpdateOrbitPosition();
}

bool TDynamicPlanet::ComputeSatellitePosition()
{
    if (mDescription == nullptr || mSituation == nullptr)
        return false;
    if (mDescription->GetKind() != kBodySatellite || GetParentIdentifier() != kEarthIdentifier)
        return false;
    cOrbit* orbit = mDescription->GetSatelliteOrbit();
    if (orbit == nullptr)
        return false;
    // Minutes from the propagator's own epoch (UT), at the situation's date (not light-time
    // corrected: a satellite is light-seconds away at most).
    const double julianDate = mSituation->GetTime().GetJulianDate();
    const double days = julianDate - orbit->GetEpochJulianDate();
    if (!(std::fabs(days) < 3.0))
        return false;
    cTemeState state;
    if (orbit->Propagate(days * 1440.0, state) != cOrbit::ERR_NONE)
        return false;
    const TCartesian position(state.positionKm[0] / kKilometresPerAU,
                              state.positionKm[1] / kKilometresPerAU,
                              state.positionKm[2] / kKilometresPerAU);
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
        return false;
    mRelativePosition = position;
    mOrbitPlanePosition = TPolar(position);
    mOrbitAccuracy = 0.0;
    CountComputation();
    return true;
}

void TDynamicPlanet::ResetComputation(double time)
{
    mComputedTime = time;
    mScreenFrame = -1;
    mGeometryFrame = -1;
    mOrbitAccuracy = kResetAccuracy;
    mSeriesAccuracy = kResetAccuracy;
    mOrbitPlanePosition = TPolar(0.0, 0.0, 0.0);
}

void TDynamicPlanet::ResetAllCaches()
{
    mOrbitMatrixTime = -1e25;
    mOrientationTime = -1e25;
    ResetComputation(-1e25);
}

double TDynamicPlanet::GetOrbitPeriod() const
{
    const double period = mDescription != nullptr ? mDescription->GetPositionReuseInterval() : 0.0;
    return period > 0.0 ? period : kDefaultOrbitPeriod;
}

void TDynamicPlanet::UpdateOrbitMatrix(double period, double time)
{
    if (!(std::fabs(time - mOrbitMatrixTime) >= 0.01 * period))
        return;
    mOrbitMatrixTime = time;
    TKeplerianElements* elements = mDescription != nullptr ? mDescription->GetElements() : nullptr;
    if (elements == nullptr || mSituation == nullptr)
        return;
    const double t = std::clamp(time, -80.0, 80.0);
    elements->GetElementsAt(mOrbitRecord, t);
    elements->GetOrbitMatrixOfDate(mOrbitMatrix, mSituation->GetTime(), mOrbitRecord, t,
                                   mDescription->GetParentBody());
}

void TDynamicPlanet::GetOrbitMatrix(TMatrix& out, double time)
{
    UpdateOrbitMatrix(GetOrbitPeriod(), time);
    out = mOrbitMatrix;
}

void TDynamicPlanet::ComputeOrbitPosition()
{
    const double t = mComputedTime;
    UpdateOrbitMatrix(GetOrbitPeriod(), t);
    TKeplerianElements* elements = mDescription != nullptr ? mDescription->GetElements() : nullptr;
    if (elements == nullptr)
        return;
    const double clamped = std::clamp(t, -80.0, 80.0);
    elements->GetElementsAt(mOrbitRecord, clamped);
    const double x = elements->GetMeanAnomalyAt(mOrbitRecord, t);
    mElementValue = x;
    CountComputation();
    if (mOrbitRecord.e < kOpenOrbitEccentricity)
        ComputeEllipticPosition(x, mOrbitRecord.e);
    else
        ComputeNearParabolicPosition(x, mOrbitRecord.e);
}

void TDynamicPlanet::ComputeEllipticPosition(double meanAnomaly, double eccentricity)
{
    const TPolar position = EllipticOrbitPosition(meanAnomaly, eccentricity, mOrbitRecord.a);
    if (!std::isfinite(position.longitude) || !std::isfinite(position.radius))
        return; // no new position: keep the last one
    mOrbitAccuracy = 2e-13;
    mOrbitPlanePosition = position;
}

void TDynamicPlanet::ComputeNearParabolicPosition(double anomaly, double eccentricity)
{
    const TPolar position = NearParabolicOrbitPosition(anomaly, eccentricity, mOrbitRecord.a);
    if (!std::isfinite(position.longitude) || !std::isfinite(position.radius))
        return;
    mOrbitAccuracy = 2e-13;
    mOrbitPlanePosition = position;
}

void TDynamicPlanet::UpdateOrbitPosition()
{
    const TCartesian v(mOrbitPlanePosition);
    mRelativePosition.SetRotated(mOrbitMatrix, v);
}

double TDynamicPlanet::GetSemiMajorAxis()
{
    TKeplerianElements* elements = mDescription != nullptr ? mDescription->GetElements() : nullptr;
    return elements != nullptr ? elements->GetSemiMajorAxis() : 0.0;
}

// ---- Orientation ----

double TDynamicPlanet::GetRotationAngle(double time, double extra)
{
    if (mDescription == nullptr)
        return NormalizeAngle(extra);
    double rate = mDescription->GetRotationRate(time);
    if (rate == kUnknownRotationRate)
        rate = 0.0;
    return NormalizeAngle(mDescription->GetPrimeMeridianAtEpoch() + rate * time + extra);
}

void TDynamicPlanet::GetPoleMatrix(TMatrix& out, double time)
{
    TMatrix precession;
    if (mSituation != nullptr)
        mSituation->GetTime().GetPrecessionMatrix(precession, true);
    const TPolar pole = mDescription != nullptr ? mDescription->GetPoleDirection(time)
                                                : TPolar(0.0, nc::kHalfPi, 1.0);
    const TMatrix w = Rotation(GetRotationAngle(time, 0.0), 0);
    const TMatrix x = Rotation(nc::kHalfPi - pole.latitude, 2);
    const TMatrix z = Rotation(pole.longitude + nc::kHalfPi, 0);
    out = TMatrix(w, TMatrix(x, TMatrix(z, precession)));
}

void TDynamicPlanet::GetOrientationMatrix(double time, const TPolar& surfacePoint, TMatrix& out)
{
    UpdateOrientation(time);
    TMatrix toBody;
    toBody.SetTranspose(mOrientationMatrix);
    const TMatrix y = Rotation(surfacePoint.latitude - nc::kHalfPi, 1);
    const TMatrix z = Rotation(surfacePoint.longitude, 0);
    out = TMatrix(kHorizonFlip, TMatrix(y, TMatrix(z, toBody)));
}

void TDynamicPlanet::GetPointBelow(TPolar& outPoint, double& outAltitude)
{
    outPoint = TPolar(0.0, 0.0, 1.0);
    outAltitude = 0.0;
    UpdateApparentPosition(0.0);
    TDynamicPlanet* parent = GetParentBody();
    if (parent == nullptr)
        return;
    outAltitude = (mRelativePosition.Length() - parent->GetRadius()) * kMetresPerAU;
    TMatrix local;
    parent->GetOrientationMatrix(parent->mOrientationTime, TPolar(0.0, nc::kHalfPi, 1.0), local);
    const TMatrix toBody(kHorizonFlip, local);
    TCartesian unit = mRelativePosition;
    unit.Normalize();
    TCartesian turned;
    turned.SetRotated(toBody, unit);
    outPoint = TPolar(turned);
}

bool TDynamicPlanet::GetPointOnParent(TPolar& outPoint, double& outAltitudeMetres)
{
    GetPointBelow(outPoint, outAltitudeMetres);
    return GetParentBody() != nullptr;
}

double TDynamicPlanet::GetIlluminatedPercent()
{
    const double lengths = mDistance * mAbsolutePosition.Length();
    double k = lengths > 0.0 ? mObserverVector.Dot(mAbsolutePosition) / lengths : 1.0;
    if (!std::isfinite(k))
        k = 1.0;
    return std::clamp(50.0 * (1.0 + k), 0.0, 100.0);
}

// ---- Drawing slots: the drawing work fills them ----

double TDynamicPlanet::GetGroundOffset() { return 0.0; }
void TDynamicPlanet::DrawGround(TBodyScene&) {}
void TDynamicPlanet::DrawGroundOverlay(TBodyScene&) {}
bool TDynamicPlanet::CanDrawRings() { return false; }
bool TDynamicPlanet::DrawBackRings(const TCartesian&) { return true; }
void TDynamicPlanet::DrawFrontRings(const TCartesian&) {}
void TDynamicPlanet::DrawRingShadow(TRingDrawer&) {}
