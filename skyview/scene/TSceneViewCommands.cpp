// The sky view's view commands: the field of view (at once, undoable, by a zoom step, as read
// from a value list), going to an object, the tracked and the locked object, the per-frame
// tracking step, the lowest gaze latitude, the observer following a tracked object, and the
// ends of smooth motion.

#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "foundation/valuelist/RefusedValues.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/controls/LEditText.h"
#include "framework/controls/LTextEditView.h"
#include "framework/product/TProduct.h"
#include "layers/selection/SelectionRecords.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSelectionMessage.h"
#include "layers/selection/TSpotSelection.h"
#include "layers/selection/TZoomSelection.h"
#include "math/AngleMath.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int16_t kViewKeys = 10086;
constexpr int16_t kWidthKey = 4;
constexpr int16_t kHeightKey = 22;
constexpr int16_t kLockKey = 23;
constexpr int16_t kZoomLockKey = 25;
constexpr int16_t kGazeLatitudeKey = 2;
constexpr int16_t kGazeLongitudeKey = 3;
constexpr int16_t kSituationKeys = 10087;
constexpr int16_t kSelectionCountKey = 4;

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
// Half a degree, with pi taken as 3.14159.
constexpr double kHalfDegree = 0.00872663888888889;
constexpr double kWideView = 1.0471975511965976;
constexpr double kSmallestBodyRadius = 3.342293562027895e-08; // 5 km in AU

constexpr MessageT msg_TrackingEnded = 10019;
constexpr MessageT msg_TrackingStarted = 10020;

void WriteDegrees(TValueList& list, int16_t item, double radians)
{
    double degrees = radians * kDegreesPerRadian;
    if (degrees < 0.0)
        degrees = -1.0;
    list.SetDoubleRes(kViewKeys, item, degrees, 1, 18, false);
}

TProduct* Product()
{
    return GetProduct(false);
}

bool DomeNetworking()
{
    const SituationServices& services = GetSituationServices();
    return services.hasDomeNetworking && services.hasDomeNetworking();
}

} // namespace

// ---- Field of view ----

void TScene::SetFieldOfViewNow(double width, double height)
{
    if (mSituation == nullptr) {
        ApplyFieldOfView(width, height, true);
        return;
    }
    auto list = std::make_unique<TValueList>(true, 2);
    WriteDegrees(*list, kWidthKey, width);
    WriteDegrees(*list, kHeightKey, height);
    mSituation->ApplyValues(list, false, false, true);
}

void TScene::SetFieldOfViewUndoable(double newWidth, double newHeight, double oldWidth,
                                    double oldHeight, int16_t listId, int16_t item)
{
    if (mSituation == nullptr)
        return;
    auto list = std::make_unique<TValueList>(true, 2);
    WriteDegrees(*list, kWidthKey, newWidth);
    WriteDegrees(*list, kHeightKey, newHeight);
    list->SetBoolRes(kViewKeys, kLockKey, true, false);
    auto before = std::make_unique<TValueList>(true, 2);
    WriteDegrees(*before, kWidthKey, oldWidth);
    WriteDegrees(*before, kHeightKey, oldHeight);
    before->SetBoolRes(kViewKeys, kLockKey, false, false);
    before->SetBoolRes(kViewKeys, kZoomLockKey, false, false);
    mSituation->ApplyValuesUndoableByIds(list, listId, item, false, false, std::move(before));
}

void TScene::SetFieldOfViewFromValues(double widthDegrees, double heightDegrees, bool lock)
{
    if (lock) {
        // A negative angle is the home field: the glide goes there, not to the narrowest field.
        if ((widthDegrees < 0.0 || heightDegrees < 0.0) && mProjector != nullptr) {
            double homeWidth = 0.0;
            double homeHeight = 0.0;
            mProjector->GetStoredHomeFieldOfView(homeWidth, homeHeight);
            widthDegrees = homeWidth * kDegreesPerRadian;
            heightDegrees = homeHeight * kDegreesPerRadian;
        }
        auto* zoom = new TZoomSelection(widthDegrees, heightDegrees);
        mTracking.SetSmooth();
        if (mTrackedObject != nullptr)
            SetLockedObject(zoom);
        else
            SetTrackedObject(zoom, 1, false, false);
        return;
    }
    mTracking.ClearSmooth();
    ApplyFieldOfView(widthDegrees * kRadiansPerDegree, heightDegrees * kRadiansPerDegree, false);
}

void TScene::ApplyFieldOfView(double width, double height, bool clamp)
{
    if (mProjector == nullptr)
        return;
    double before = 0.0;
    double beforeHeight = 0.0;
    mProjector->GetFieldOfView(before, beforeHeight, true);
    mProjector->SetFieldOfView(width, height, clamp);
    if (width > 0.0 && height > 0.0 && width < before && mTrackedObject == nullptr &&
        width <= kHalfDegree)
        TrackViewCentre(4);
    ForceRedraw();
}

void TScene::ZoomByFactor(bool zoomIn, double factor, bool recentre)
{
    if (mProjector == nullptr)
        return;
    double width = 0.0;
    double height = 0.0;
    ComputeZoomedFieldOfView(zoomIn, factor, width, height);
    mProjector->SetFieldOfView(width, height, true);
    if (recentre && zoomIn && mTrackedObject == nullptr && width <= kHalfDegree)
        TrackViewCentre(4);
    ForceRedraw();
}

void TScene::ComputeZoomedFieldOfView(bool zoomIn, double factor, double& outWidth,
                                      double& outHeight)
{
    outWidth = outHeight = -1.0;
    if (mProjector == nullptr)
        return;
    const SceneNavigationServices& services = GetSceneNavigationServices();
    double step = services.preferences.zoomSpeed * GetFrameSeconds() * 16.0 * factor;
    if (!std::isfinite(step) || step < 0.0)
        step = 0.0;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    const double larger = std::max(width, height);
    if (larger > 1.0)
        step /= larger * std::sqrt(larger);
    const double f = step + 1.0;
    if (zoomIn) {
        width /= f;
        height /= f;
    } else {
        width *= f;
        height *= f;
    }
    // The all-sky picture has a largest field of view; the ratio stays.
    const double cap = services.allSkyLargestFieldOfView ? services.allSkyLargestFieldOfView(*this) : 0.0;
    if (cap > 0.0 && std::isfinite(cap) && width > 0.0 && height > 0.0) {
        const double ratio = width / height;
        if (width > cap) {
            width = cap;
            height = cap / ratio;
        } else if (height > cap) {
            height = cap;
            width = cap * ratio;
        }
    }
    outWidth = width;
    outHeight = height;
}

bool TScene::IsWideView() const
{
    if (mProjector == nullptr)
        return false;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    return width > kWideView || height > kWideView;
}

// ---- Go to, tracked and locked object ----

void TScene::TrackViewCentre(int32_t frame)
{
    if (mProjector == nullptr)
        return;
    TCartesian gaze;
    mProjector->GetGazeVector(frame, gaze);
    TPolar direction(gaze);
    direction.radius = 1.0;
    SetTrackedObject(new TSpotSelection(direction, frame, -1.0, -1.0), 0, false, false);
}

void TScene::GoToObject(TSelection* object, uint8_t lockMode, bool centring, bool dimDaylight,
                        bool select, bool hideHorizon, bool thirdFlag, bool undoable,
                        int16_t listId, int16_t item)
{
    std::unique_ptr<TSelection> owned(object);
    if (mSituation == nullptr)
        return;
    const SceneNavigationServices& services = GetSceneNavigationServices();
    auto list = std::make_unique<TValueList>(true, 2);
    if (owned) {
        owned->SetLocked(lockMode != 0);
        owned->SetKeepCentred(centring);
        owned->SetNoFollow(thirdFlag);
        owned->WriteValueList(*list, 0);
    } else {
        list->SetBoolRes(kSelectionRecordKeys, kNoSelectionKeyItem, true, false);
    }
    if (select && owned) {
        list->SetLongRes(kSituationKeys, kSelectionCountKey, 1, false);
        owned->WriteValueList(*list, 1);
    }
    if (dimDaylight && owned && services.backgroundDaylight) {
        int16_t limit = 0;
        LStr255 key;
        if (services.backgroundDaylight(*this, limit, key) && owned->GetMagnitude(mSituation) > limit * 0.01)
            list->SetBool(key, false, false);
    }
    if (hideHorizon && services.horizonEnabledKey) {
        LStr255 key;
        if (services.horizonEnabledKey(*this, key))
            list->SetBool(key, false, false);
    }
    if (undoable && lockMode != 0 && mProjector != nullptr) {
        // Undo returns to the field of view before, with the same object still tracked.
        auto before = std::make_unique<TValueList>(*list);
        double width = 0.0;
        double height = 0.0;
        mProjector->GetFieldOfView(width, height, true);
        WriteDegrees(*before, kWidthKey, width);
        WriteDegrees(*before, kHeightKey, height);
        before->SetBoolRes(kViewKeys, kLockKey, false, false);
        before->SetBoolRes(kViewKeys, kZoomLockKey, false, false);
        mSituation->ApplyValuesUndoableByIds(list, listId, item, false, false, std::move(before));
    } else {
        mSituation->ApplyValues(list, true, false, true);
    }
}

void TScene::SetTrackedObject(TSelection* object, bool lock, bool centring, bool thirdFlag)
{
    if (object != nullptr && object == mTrackedObject)
        return;
    if (mTrackedObject != nullptr) {
        TSelectionMessage ended(msg_TrackingEnded, mTrackedObject, mSituation);
        BroadcastMessage(ended);
        if (mOwnsTrackedObject)
            delete mTrackedObject;
        mTrackedObject = nullptr;
    }
    mOwnsTrackedObject = true;
    if (object == nullptr)
        return;
    object->SetLocked(lock);
    object->SetKeepCentred(centring);
    object->SetNoFollow(thirdFlag);
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (services.playSound)
        services.playSound(9002);
    mTrackedObject = object;
    if (lock) {
        delete mLockedObject;
        mLockedObject = nullptr;
        mTracking.SetZoomToFit();
        mLockedObject = object->Clone();
    }
    if (centring)
        mTracking.SetSmooth();
    else
        mTracking.ClearSmooth();
    TSelectionMessage started(msg_TrackingStarted, object, mSituation);
    BroadcastMessage(started);
    TProduct* product = Product();
    mFollowWithLocation =
        !thirdFlag && (product == nullptr || product->FollowsTrackedWithLocation());
}

void TScene::StopTracking()
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (DomeNetworking() && services.sendDomeMessage) {
        TValueList message(true, 2);
        message.SetStringRes(10193, 4, LStr255(10194, 1), false);
        services.sendDomeMessage(*this, message);
    }
    SetTrackedObject(nullptr);
    mTracking.ClearTarget();
}

void TScene::SetLockedObject(TSelection* object)
{
    delete mLockedObject;
    mLockedObject = nullptr;
    if (object != nullptr) {
        mTracking.SetZoomToFit();
        mLockedObject = object;
        object->SetLocked(true);
    } else {
        mTracking.ClearZoomToFit();
    }
}

void TScene::CentreOnWindowPoint(const FPoint& point)
{
    TCartesian direction;
    if (mProjector == nullptr || !mProjector->WindowToGazeFrame(point, direction))
        return;
    const int32_t frame = mSituation != nullptr ? mSituation->GetLocalizer().GetOrientationFrame() : 1;
    SetTrackedObject(new TSpotSelection(TPolar(direction), frame, -1.0, -1.0), false, false, false);
}

// ---- The view's part of a value list ----

void TScene::ReadViewCommandValues(TValueList& values)
{
    if (mProjector == nullptr)
        return;
    const int32_t frame =
        mSituation != nullptr ? mSituation->GetLocalizer().GetOrientationFrame() : 1;
    // A gaze that is not a number is not applied, one beyond the pole stops at it: either way the
    // document says so.
    double angle = 0.0;
    if (values.GetDoubleRes(kViewKeys, kGazeLatitudeKey, angle)) {
        if (!std::isfinite(angle) || std::fabs(angle) > 90.0)
            NoteRefusedValue("gaze altitude");
        if (std::isfinite(angle))
            mProjector->SetGazeLatitude(frame, angle * kRadiansPerDegree, false);
    }
    if (values.GetDoubleRes(kViewKeys, kGazeLongitudeKey, angle)) {
        if (std::isfinite(angle))
            mProjector->SetGazeLongitude(frame, angle * kRadiansPerDegree, true);
        else
            NoteRefusedValue("gaze azimuth");
    }

    bool zoomLock = false;
    const bool hasZoomLock = values.GetBoolRes(kViewKeys, kZoomLockKey, zoomLock);
    if (hasZoomLock) {
        if (zoomLock)
            mTracking.SetZoomToFit();
        else
            mTracking.ClearZoomToFit();
    }

    double width = 0.0;
    // A negative width asks for the default field; none at all, or not a number, is refused.
    const bool hasWidth = values.GetDoubleRes(kViewKeys, kWidthKey, width);
    if (hasWidth && (!std::isfinite(width) || width == 0.0)) {
        NoteRefusedValue("field of view");
    } else if (hasWidth) {
        int16_t w = 0;
        int16_t h = 0;
        GetViewSize(w, h);
        TProduct* product = Product();
        if (product != nullptr && product->GetDomeViewPreference())
            w = h = std::min(w, h);
        double height = w > 0 ? double(h) * width / double(w) : width;
        double stored = 0.0;
        if (values.GetDoubleRes(kViewKeys, kHeightKey, stored) && std::isfinite(stored))
            height = stored;
        bool lock = false;
        values.GetBoolRes(kViewKeys, kLockKey, lock);
        SetFieldOfViewFromValues(width, height, lock);
    }

    std::unique_ptr<TSelection> object(CreateSelectionFromValueList(values, 0));
    if (auto* spot = dynamic_cast<TSpotSelection*>(object.get());
        spot != nullptr && !spot->IsObject() && spot->GetFrame() == frame) {
        // A spot at the view centre only marks the centre.
        TPolar position;
        TCartesian gazeVector;
        mProjector->GetGazeVector(frame, gazeVector);
        const TPolar centre(gazeVector);
        if (spot->GetPosition(mSituation, frame, position)) {
            double dLongitude = position.longitude - centre.longitude;
            if (dLongitude > nc::kPi)
                dLongitude -= nc::kTwoPi;
            else if (dLongitude < -nc::kPi)
                dLongitude += nc::kTwoPi;
            if (std::fabs(dLongitude) + std::fabs(position.latitude - centre.latitude) < 1e-10)
                object.reset();
        }
    }
    if (object) {
        const bool lock = hasZoomLock ? zoomLock : object->IsLocked();
        const bool centring = object->IsKeptCentred();
        const bool third = object->IsNoFollow();
        SetTrackedObject(object.release(), lock, centring, third);
    } else if (IsNoSelectionMarked(values)) {
        SetTrackedObject(nullptr);
    }
}

// ---- The per-frame tracking step ----

void TScene::StepTracking()
{
    if (mProjector == nullptr || mSituation == nullptr)
        return;
    mTracking.CheckTarget(*this);
    const int32_t frame = mSituation->GetLocalizer().GetOrientationFrame();
    TCartesian gazeVector;
    mProjector->GetGazeVector(frame, gazeVector);
    TPolar gaze(gazeVector);
    gaze.radius = 1.0;
    const TPolar gazeBefore = gaze;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    const double width0 = width;
    const double height0 = height;
    if (mTrackedObject != nullptr)
        mTracking.Follow(*this, gaze, frame, width, height);
    else
        mTracking.ClearTarget();
    const double dip = GetHorizonDip();
    mProjector->SetMinimumAltitude(dip);
    if (gaze.latitude < dip)
        gaze.latitude = dip;
    // Only a finite gaze that moved reaches the projector.
    if (std::isfinite(gaze.latitude) && std::isfinite(gaze.longitude) && !(gaze == gazeBefore))
        mProjector->SetGazePolar(frame, gaze, false);
    const double sum = width + height;
    if (std::isfinite(sum) && sum > 0.0 && width > 0.0 && height > 0.0 &&
        std::fabs(sum - (width0 + height0)) / sum > 1e-8)
        mProjector->SetFieldOfView(width, height, false);
    // The observer follows a settled object.
    if (mFollowWithLocation && mTrackedObject != nullptr && mTracking.IsSettled(this))
        FollowTrackedLocation(*mTrackedObject);
}

bool TScene::IsHorizonTranslucent() const
{
    SHorizonGround ground;
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (services.horizonGround && services.horizonGround(const_cast<TScene&>(*this), ground) && ground.style == 2)
        return true;
    if (mProjector == nullptr)
        return false;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    return height < 8.0 * kRadiansPerDegree;
}

double TScene::GetHorizonDip() const
{
    constexpr double kNoLimit = -nc::kHalfPi;
    if (mSituation == nullptr || mProjector == nullptr)
        return kNoLimit;
    auto* location = dynamic_cast<TPlanetLocation*>(mSituation->GetLocation());
    if (location == nullptr || location->GetElevation() < 0.0)
        return kNoLimit;
    const SceneNavigationServices& services = GetSceneNavigationServices();
    SHorizonGround ground;
    if (!services.horizonGround || !services.horizonGround(const_cast<TScene&>(*this), ground))
        return kNoLimit;
    if (ground.bodyKind == 4 || ground.bodyKind == 8 || ground.style == 0)
        return kNoLimit;
    if (!mProjector->CanLockHorizon() || mProjector->GetProjectionCommand() == kQTVRProjection)
        return kNoLimit;
    double width = 0.0;
    double height = 0.0;
    mProjector->GetFieldOfView(width, height, true);
    const bool transparent = ground.style == 2 || height < 8.0 * kRadiansPerDegree;
    if (transparent || mSituation->GetLocalizer().GetOrientationMode() != 4805)
        return kNoLimit;
    const double h = location->GetHorizonAltitude(false);
    double limit = h;
    if (ground.bodyRadius > 0.0) {
        if (ground.bodyRadius < kSmallestBodyRadius)
            return kNoLimit;
        int16_t paneWidth = 0;
        int16_t paneHeight = 0;
        GetViewSize(paneWidth, paneHeight);
        const double s = mProjector->GetScale();
        const double v = s > 0.0 ? h - (double(paneHeight) / 2.0) / s : h;
        const double e = std::clamp((4000.0 - location->GetElevation()) / 4000.0, 0.0, 1.0);
        const double x = std::clamp((ground.groundAltitude - v) * e, 0.0, 0.5);
        limit = h + x;
    }
    if (!std::isfinite(limit))
        return kNoLimit;
    return std::clamp(limit, -nc::kHalfPi, nc::kPi / 4.0);
}

void TScene::FollowTrackedLocation(const TSelection& object)
{
    if (mSituation == nullptr || mSituation->GetLocation() == nullptr)
        return;
    TCartesian position;
    if (!object.Get3DPosition(position, mSituation))
        return;
    const SceneNavigationServices& services = GetSceneNavigationServices();
    TLocation& location = *mSituation->GetLocation();
    if (services.setStationaryReferencePoint && services.setStationaryReferencePoint(location, position))
        location.MarkForUpdate();
}

// ---- Ending smooth motion ----

void TScene::EndSmoothMotion()
{
    const SceneNavigationServices& services = GetSceneNavigationServices();
    if (DomeNetworking() && services.sendDomeMessage) {
        TValueList message(true, 2);
        message.SetStringRes(10193, 4, LStr255(10194, 1), false);
        const double fade = services.preferences.crossFadeSeconds;
        if (fade > 0.01 && std::isfinite(fade))
            message.SetDoubleRes(kViewKeys, 21, fade, 1, 18, false);
        services.sendDomeMessage(*this, message);
    }
    mTracking.ClearSmooth();
    if (mSituation != nullptr)
        mSituation->CancelFlight();
}

void TScene::EndSmoothMotionWithFade()
{
    LCommander* target = LCommander::GetTarget();
    if (dynamic_cast<LTextEditView*>(target) != nullptr || dynamic_cast<LEditText*>(target) != nullptr)
        return;
    const bool flying = mSituation != nullptr && mSituation->IsFlying();
    if (!mTracking.IsSettled(this) || flying) {
        const double fade = GetSceneNavigationServices().preferences.crossFadeSeconds;
        if (fade > 0.01 && std::isfinite(fade))
            StartCrossFade(fade);
    }
    EndSmoothMotion();
}

void TScene::CancelSmoothMotion()
{
    const bool flying = mSituation != nullptr && mSituation->IsFlying();
    if (!mTracking.IsSmooth() && !flying)
        return;
    mTracking.ClearSmooth();
    if (mSituation != nullptr)
        mSituation->CancelFlight();
}

bool TScene::ObeyCommand(int32_t command, void* param)
{
    return DispatchCommand(command, param);
}
