// How large a body looks and whether it is enlarged for display, whether its kind is shown,
// whether it is on screen and bright and large enough to matter, and which body lies under a
// window point or near a direction.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/planets/BodyServices.h"
#include "astro/TTime.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kDateFrame = 5;
constexpr int32_t kMoonIdentifier = 5;
constexpr double kNoPick = 1e30;

} // namespace

void TDynamicPlanet::UpdateSizeFactor(TBodyScene& scene)
{
    mSizeFactor = 1.0;
    const SPlanetHandlerSettings& settings = HandlerSettingsOf(mDisplay);
    const double k = scene.GetProjector().GetScale();
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    if (GetIdentifier() == kMoonIdentifier && settings.moonEnlargement) {
        const double field = FieldOfView(scene);
        const double hi = field * 20.0;
        const double lo = field * 0.01;
        const double a = GetAngularRadius(mDistance, 1.0) * k;
        if (lo < a && a < hi && observer != nullptr && observer->IsOnEarth()) {
            double t = std::min(a * settings.moonEnlargementFactor, hi);
            if (TDynamicPlanet* parent = GetParentBody()) {
                parent->PrepareForScene(scene);
                if (parent->mPixelRadius < t)
                    t = parent->mPixelRadius;
            }
            if (a > 0.0 && t > a)
                mSizeFactor = t / a;
        }
    }
    const int32_t kind = mDescription != nullptr ? mDescription->GetKind() : 0;
    if (mDisplayDiameter > 0.0 && (!IsObserverBody() || kind == kBodySatellite) && k > 0.0) {
        const double base = GetBaseRadius();
        if (base > 0.0) {
            const double factor = (mDisplayDiameter * mDistance / k) * 0.5 / base;
            mSizeFactor = std::clamp(factor, 1.0, 1e7);
        }
    }
    double g = settings.bodyScaleFactor;
    if (g > 1.01) {
        if (GetIdentifier() == kMoonIdentifier && settings.moonEnlargementFactor > 0.0)
            g /= settings.moonEnlargementFactor;
        if (GetIdentifier() == kSunIdentifier)
            g *= 0.02;
        if (g < 1.0)
            g = 1.0;
        mSizeFactor = std::min(mSizeFactor * g, 500.0);
    }
}

double TDynamicPlanet::GetApparentDiameterPixels(TBodyScene& scene)
{
    if (mSituation == nullptr || !IsCurrent(mSituation->GetChangeStamp()))
        return 2.0;
    TCartesian direction;
    GetDisplayDirection(direction);
    return scene.GetProjector().AngleToPixels(kDateFrame, &direction, mAngularDiameter / 2.0) *
           2.0;
}

bool TDynamicPlanet::IsOrbitLargeEnough(double pixelsPerRadian, double size) const
{
    if (mDistance <= 0.0001)
        return true;
    return size / mDistance * pixelsPerRadian >= 4.0;
}

bool TDynamicPlanet::IsOnScreen(TBodyScene& scene, FPoint& outPoint)
{
    PrepareForScene(scene);
    outPoint = mWindowPoint;
    double m = mPixelDiameter;
    if (mDescription != nullptr && mDescription->GetKind() == kBodyComet && mDistance > 0.0)
        m = std::max(m, mComaRadius / mDistance * scene.GetProjector().GetScale());
    m *= 1.4;
    FRect frame;
    scene.GetLocalFrameF(frame);
    const double top = frame.top - m;
    const double left = frame.left - m;
    const double bottom = frame.bottom + m;
    const double right = frame.right + m;
    if (mProjected || scene.GetProjector().HasDrawableDisc())
        return outPoint.v >= top && outPoint.v < bottom && outPoint.h >= left &&
               outPoint.h < right;
    return 5.0 * GetRadius() > mDistance;
}

bool TDynamicPlanet::IsWorthDrawing(TBodyScene& scene, const SWindowExtent& extent)
{
    if (mObserverInside || IsObserverBody() || mDisplayDiameter != 0.0)
        return true;
    uint8_t state = 0;
    int32_t m = ComputeMagnitude(state);
    const int32_t limit = AutomaticStarLimit(scene);
    const int32_t kind = mDescription != nullptr ? mDescription->GetKind() : 0;
    m -= GetOptionsForKind().magnitudeOffset;
    if ((kind == kAsteroidKind || kind == kSatelliteKind || kind == kMissionKind) && m < 0)
        m = 0;
    if (m > limit)
        return false;
    TProjector& projector = scene.GetProjector();
    const double k = projector.GetScale();
    const double radius = GetOuterRadius();
    const double f = k / (radius * 0.001 + std::fabs(mDistance - radius));
    const double w = extent.margin + radius * f + (mOrbitPlanePosition.radius * mOrbitAccuracy) * f;
    if (w > k)
        return true;
    TCartesian direction;
    GetDisplayDirection(direction);
    TPoint32 point;
    const bool projected = projector.SkyToWindowLong(kDateFrame, direction, point);
    const double x = double(point.h) - extent.centreH;
    const double y = double(point.v) - extent.centreV;
    const double halfWidth = extent.right - extent.centreH;
    const double halfHeight = extent.bottom - extent.centreV;
    const double e = std::max(std::fabs(x) - halfWidth, std::fabs(y) - halfHeight);
    if (projected)
        return e <= w;
    return 2.0 * k - e <= w;
}

bool TDynamicPlanet::IsShownByOptions()
{
    if (IsObserverBody())
        return true;
    // A space mission's trajectory times come with the trajectory bodies; until then a mission
    // is shown by its options alone.
    return GetOptionsForKind().on;
}

TDynamicPlanet* TDynamicPlanet::FindBodyAt(TBodyScene& scene, float v, float h, double& outScore)
{
    outScore = kNoPick;
    if (mSituation == nullptr || !IsCurrent(mSituation->GetChangeStamp()))
        return nullptr;
    double best = kNoPick;
    TDynamicPlanet* found = nullptr;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index));
        if (child == nullptr || !child->IsShownByOptions())
            continue;
        double score = kNoPick;
        TDynamicPlanet* hit = child->FindBodyAt(scene, v, h, score);
        if (hit != nullptr && score < best) {
            best = score;
            found = hit;
        }
    }
    PrepareForScene(scene);
    outScore = best;
    if (mVeryClose)
        return found;
    FPoint p;
    if (!IsOnScreen(scene, p))
        return found;
    const double d = std::hypot(double(v) - p.v, double(h) - p.h);
    bool onBody = d <= mPixelRadius;
    if (10.0 * GetRadius() > mDistance) {
        TCartesian surface;
        onBody = WindowPointToSurface(FPoint{v, h}, surface, false);
    }
    if (onBody) {
        outScore = d <= 20.0 ? 0.0 : 4.0;
        if (best <= 3.0) {
            outScore = best;
            return found;
        }
        return this;
    }
    if (best + 4.5 < d)
        return found;
    outScore = d;
    return this;
}

void TDynamicPlanet::CollectBodiesNear(const TBodyNearCallback& report, TBodyScene& scene,
                                       const TCartesian& direction, double limit)
{
    if (mSituation == nullptr || !IsCurrent(mSituation->GetChangeStamp()))
        return;
    const int32_t count = CountChildren();
    for (int32_t index = 1; index <= count; ++index) {
        auto* child = dynamic_cast<TDynamicPlanet*>(GetChild(index));
        if (child != nullptr && child->IsShownByOptions())
            child->CollectBodiesNear(report, scene, direction, limit);
    }
    PrepareForScene(scene);
    if (mVeryClose)
        return;
    TCartesian shown;
    GetDisplayDirection(shown);
    double s = 1.0;
    if (shown.Dot(direction) > 0.0) {
        TCartesian cross;
        cross.SetCross(shown, direction);
        s = cross.Length();
    }
    if (s < limit && report)
        report(*this, s);
}
