#include "skyview/scene/TTrackingController.h"

#include "astro/location/SituationPlanet.h"
#include "astro/location/TPlanetLocation.h"
#include "layers/selection/TSelection.h"
#include "layers/selection/TSpotSelection.h"
#include "math/AngleMath.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPoleLatitude = 1.5697963267948967; // pi/2 - 0.001
constexpr double kArrivalPixels = 1.0;                // a slew this close has arrived

bool IsUsableStep(double seconds)
{
    return std::isfinite(seconds) && seconds > 0.0;
}

// Scales the vector to the length; a zero vector stays zero.
void ScaleTo(TCartesian& ioVector, double length)
{
    const double current = ioVector.Length();
    if (!(current > 0.0) || !std::isfinite(current) || !std::isfinite(length)) {
        ioVector = TCartesian();
        return;
    }
    ioVector.Scale(length / current);
}

double SlewSpeed()
{
    const double speed = GetSceneNavigationServices().preferences.slewSpeed;
    return std::isfinite(speed) && speed > 0.0 ? speed : 200.0;
}

// The body the observer stands on (or hovers within one radius of): its direction is the ground
// underfoot, never a place to turn the view to. A place chosen on the observer's own body hands
// the view that body to keep, and from the ground it would turn the gaze round toward the nadir.
bool IsBodyUnderfoot(const TScene& scene, const TSelection& object)
{
    TSituation* situation = scene.GetSituation();
    if (!object.IsSolarSystemBody() || situation == nullptr)
        return false;
    auto* here = dynamic_cast<TPlanetLocation*>(situation->GetLocation());
    if (here == nullptr || int32_t(object.GetCatalogueIndex(situation)) != here->GetBodyID())
        return false;
    constexpr double kMetresPerAU = 149597870660.0;
    TSituationPlanet* body = here->GetDynamicPlanet();
    const double radius = body != nullptr ? body->GetRadius() * kMetresPerAU : 0.0;
    return !(radius > 0.0) || here->GetElevation() < radius;
}

double ZoomRate()
{
    const double rate = GetSceneNavigationServices().preferences.zoomRate;
    return std::isfinite(rate) && rate > 0.0 ? rate : 0.12;
}

} // namespace

TTrackingController::~TTrackingController()
{
    delete mTarget;
}

void TTrackingController::PolarDifference(const TPolar& a, const TPolar& b, TPolar& out)
{
    double longitude = a.longitude - b.longitude;
    if (longitude > nc::kPi)
        longitude -= nc::kTwoPi;
    else if (longitude < -nc::kPi)
        longitude += nc::kTwoPi;
    out = TPolar(longitude, a.latitude - b.latitude, 0.0);
}

bool TTrackingController::IsSettled(const TScene* scene) const
{
    if (scene == nullptr)
        return false;
    const TSelection* tracked = scene->GetTrackedObject();
    if (tracked == nullptr)
        return true;
    if (mTarget == nullptr || !tracked->IsEqual(*mTarget))
        return false;
    if (!mZoomToFit)
        return true;
    const TSelection* fit = scene->GetLockedObject();
    if (fit == nullptr || scene->GetProjectorPointer() == nullptr)
        return false;
    double targetWidth = 0.0;
    double targetHeight = 0.0;
    fit->GetAngularSize(const_cast<TScene*>(scene), targetWidth, targetHeight);
    double width = 0.0;
    double height = 0.0;
    scene->GetProjectorPointer()->GetFieldOfView(width, height, true);
    return !ZoomToward(*scene, width, targetWidth, height, targetHeight);
}

void TTrackingController::CheckTarget(const TScene& scene)
{
    const TSelection* tracked = scene.GetTrackedObject();
    if (tracked == nullptr || (mTarget != nullptr && tracked->IsEqual(*mTarget)))
        mInTransit = false;
}

void TTrackingController::GetTargetDirection(const TScene& scene, const TSelection* object,
                                             TPolar& ioDirection, int32_t frame) const
{
    if (object == nullptr)
        return;
    TPolar p;
    if (!object->GetPosition(scene.GetSituation(), frame, p))
        return;
    p.radius = 1.0;
    if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude))
        return;
    if (dynamic_cast<const TSpotSelection*>(object) == nullptr) {
        const bool bothNorth = ioDirection.latitude >= kPoleLatitude && p.latitude >= kPoleLatitude;
        const bool bothSouth =
            ioDirection.latitude <= -kPoleLatitude && p.latitude <= -kPoleLatitude;
        if (bothNorth || bothSouth) {
            p.longitude = ioDirection.longitude;
            p.latitude = bothNorth ? kPoleLatitude : -kPoleLatitude;
        } else if (p.latitude >= kPoleLatitude || p.latitude <= -kPoleLatitude) {
            p.longitude = ioDirection.longitude;
        }
    }
    ioDirection = p;
}

bool TTrackingController::ZoomToward(const TScene& scene, double& ioWidth, double widthTarget,
                                     double& ioHeight, double heightTarget) const
{
    const TProjector* projector = scene.GetProjectorPointer();
    if (projector != nullptr)
        projector->ClampFieldOfView(widthTarget, heightTarget);
    double width = ioWidth;
    double height = ioHeight;
    const bool widthIsBig = width >= height;
    double& big = widthIsBig ? width : height;
    double& small = widthIsBig ? height : width;
    const double target = widthIsBig ? widthTarget : heightTarget;
    if (!(small > 0.0) || !(big > 0.0) || !std::isfinite(target) || !(target > 0.0))
        return false;
    const double ratio = big / small;
    const double tolerance = target * 0.01;
    const double difference = std::fabs(big - target);
    bool stepped = false;
    if (mSmooth && difference > tolerance) {
        const double dt = scene.GetFrameSeconds();
        if (IsUsableStep(dt)) {
            stepped = true;
            const double step = dt * big * 6.0 * ZoomRate();
            if (big < target)
                big = std::min(target, big + step);
            else
                big = std::max(target, big - step);
        }
    } else {
        big = target;
    }
    small = big / ratio;
    const double bigBefore = widthIsBig ? ioWidth : ioHeight;
    ioWidth = width;
    ioHeight = height;
    if (projector != nullptr)
        projector->ClampFieldOfView(ioWidth, ioHeight);
    // A field the projector's limits hold where it was (a wide window's height limit, or a
    // target that the clamped pair never quite reaches) has gone as far as it can: the zoom is
    // finished, or the view would wait on it for ever.
    const double bigAfter = widthIsBig ? ioWidth : ioHeight;
    if (stepped && !(std::fabs(bigAfter - bigBefore) > bigBefore * 1e-9))
        return false;
    return difference > tolerance;
}

void TTrackingController::SetTarget(const TSelection* object)
{
    if (mTarget != nullptr)
        mVelocity = TCartesian();
    delete mTarget;
    mTarget = nullptr;
    mBraking = false;
    mSlewClock.Start();
    if (object != nullptr) {
        mTarget = object->Clone();
        mInTransit = false;
        mLastDistance = 0.0;
    }
}

TSelection* TTrackingController::GetTargetInTransit(const TScene& scene) const
{
    return IsSettled(&scene) ? nullptr : scene.GetTrackedObject();
}

void TTrackingController::Follow(TScene& scene, TPolar& ioGaze, int32_t frame, double& ioWidth,
                                 double& ioHeight)
{
    TSelection* tracked = scene.GetTrackedObject();
    if (tracked == nullptr)
        return;
    const bool onTarget = mTarget != nullptr && tracked->IsEqual(*mTarget);
    if (IsBodyUnderfoot(scene, *tracked)) {
        // Kept, but the view stays where it looks: it rests on the body at once.
        if (!onTarget)
            SetTarget(tracked);
        return;
    }
    if (!mSmooth || onTarget) {
        if (!onTarget)
            SetTarget(tracked);
        GetTargetDirection(scene, mTarget, ioGaze, frame);
        if (mZoomToFit && scene.GetLockedObject() != nullptr) {
            double width = 0.0;
            double height = 0.0;
            scene.GetLockedObject()->GetAngularSize(const_cast<TScene*>(&scene), width, height);
            ZoomToward(scene, ioWidth, width, ioHeight, height);
        }
        return;
    }
    // The transition to a new object. The gaze never sinks below the horizon dip (the frame
    // step raises it), so the slew aims at the nearest place it can reach.
    TPolar target = ioGaze;
    GetTargetDirection(scene, tracked, target, frame);
    target.latitude = std::max(target.latitude, scene.GetHorizonDip());
    TPolar difference;
    PolarDifference(target, ioGaze, difference);
    const double distance = std::hypot(difference.longitude, difference.latitude);
    bool ready = true;
    if (ioWidth > 0.0 && distance / ioWidth > 2.0) {
        const double slew = GetSceneNavigationServices().preferences.slewFieldOfView * nc::kRadiansPerDegree;
        ready = !ZoomToward(scene, ioWidth, slew, ioHeight, slew);
    }
    if (ready && !mInTransit) {
        // The motion starts where the old target is now.
        if (mTarget != nullptr)
            GetTargetDirection(scene, mTarget, ioGaze, frame);
        mInTransit = true;
        ClearTarget();
    } else if (ready) {
        Slew(scene, target, difference, distance, ioGaze);
        mInTransit = true;
    } else if (mTarget != nullptr) {
        GetTargetDirection(scene, mTarget, ioGaze, frame);
    }
}

void TTrackingController::Arrive(TScene& scene, const TPolar& target, TPolar& ioGaze)
{
    SetTarget(scene.GetTrackedObject());
    ioGaze = target;
}

void TTrackingController::Slew(TScene& scene, const TPolar& target, const TPolar& difference,
                               double distance, TPolar& ioGaze)
{
    const TProjector* projector = scene.GetProjectorPointer();
    const double s = projector != nullptr ? projector->GetScale() : 0.0;
    const double dt = scene.GetFrameSeconds();
    // No step without a frame time or a scale: the gaze stays where it is.
    if (!IsUsableStep(dt) || !(s > 0.0) || !std::isfinite(s) || !std::isfinite(distance))
        return;
    const double speed = mVelocity.Length();
    // Braking slows the view with the distance left, so it never covers that distance in one
    // frame: it arrives once less than a pixel remains.
    if (speed * dt / s >= distance || distance * s < kArrivalPixels ||
        mSlewClock.ElapsedSeconds() > kSlewTimeout) {
        Arrive(scene, target, ioGaze);
        return;
    }
    if (mTarget == nullptr && scene.GetTrackedObject() != nullptr)
        mInTransit = true;
    const double vmax = SlewSpeed();
    const double a = vmax / 3.0;
    if (vmax * 3.0 < speed) {
        Arrive(scene, target, ioGaze);
        return;
    }
    TCartesian desired(difference.longitude, difference.latitude, 0.0);
    ScaleTo(desired, speed + a * dt);
    TCartesian change(desired.x - mVelocity.x, desired.y - mVelocity.y, 0.0);
    ScaleTo(change, a * dt);
    mVelocity = TCartesian(mVelocity.x + change.x, mVelocity.y + change.y, 0.0);

    const double dist = distance;
    if (mLastDistance > dist) {
        const double closing = (mLastDistance - dist) / dt;
        const double timeToArrive = std::clamp(dist / closing, 0.0001, 1000000.0);
        if (timeToArrive < 2.0) {
            if (!mBraking) {
                mBraking = true;
                mBrakingTime = 4.0;
            }
        } else if (timeToArrive < 8.0) {
            const double length = mVelocity.Length();
            if (length > vmax)
                ScaleTo(mVelocity, std::max(0.0, length - a * dt));
        } else {
            mBraking = false;
        }
        if (mBraking) {
            mBrakingTime -= dt;
            if (mBrakingTime > 0.0) {
                const double deceleration =
                    std::clamp(2.0 * (closing * mBrakingTime - dist) /
                                   (mBrakingTime * mBrakingTime) * s * dt,
                               0.0, speed * 0.45);
                ScaleTo(mVelocity, std::clamp(speed - deceleration, 1.0, 10000000000.0));
            }
        }
    }
    ioGaze.latitude = std::clamp(ioGaze.latitude + dt * mVelocity.y / s, -nc::kHalfPi, nc::kHalfPi);
    ioGaze.longitude = NormalizeAngle(ioGaze.longitude + dt * mVelocity.x / s);
    mLastDistance = dist;
}
