// Points of a body's globe to the window and back: the projection of body-frame points with
// their side, lighting and distance, the limb, where a ray meets the ellipsoid, and how high the
// observer stands above the body and how far its horizon is.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodyObserver.h"
#include "bodies/dynamic/BodySituation.h"
#include "math/TSkyRectangle.h"
#include "render/projection/TProjector.h"

#include <cmath>

namespace {

constexpr int32_t kDateFrame = 5;

bool Inside(const FRect& clip, const FPoint& point)
{
    return point.v >= clip.top && point.v < clip.bottom && point.h >= clip.left &&
           point.h < clip.right;
}

} // namespace

double TDynamicPlanet::GetSurfaceFlattening() const
{
    return mDescription != nullptr ? mDescription->GetFlattening() : 0.0;
}

uint8_t TDynamicPlanet::ProjectSurfacePoint(const TCartesian& point, FPoint& outPoint)
{
    if (mDrawScene == nullptr)
        return kSurfaceNotProjected;
    TCartesian r;
    r.SetRotated(mOrientationMatrix, point);
    TCartesian s;
    AddVectors(s, r, mObserverVector);
    const uint8_t side = s.Dot(r) > 0.0 ? kSurfaceFarSide : kSurfaceFacing;
    s.Normalize();
    ToSeenDirection(s);
    if (!mDrawScene->GetProjector().SkyToWindowF(kDateFrame, s, outPoint))
        return kSurfaceNotProjected;
    return side;
}

uint8_t TDynamicPlanet::ProjectSurfacePointToLimb(const TCartesian& point, FPoint& outPoint,
                                                  bool& outMovedToLimb)
{
    outMovedToLimb = false;
    TCartesian r;
    r.SetRotated(mOrientationMatrix, point);
    TCartesian s;
    AddVectors(s, r, mObserverVector);
    if (s.Dot(r) <= 0.0) {
        if (mDrawScene == nullptr) {
            outPoint = mFallbackPoint;
            return kSurfaceNotProjected;
        }
        s.Normalize();
        ToSeenDirection(s);
        if (!mDrawScene->GetProjector().SkyToWindowF(kDateFrame, s, outPoint)) {
            outPoint = mFallbackPoint;
            return kSurfaceNotProjected;
        }
        return kSurfaceFacing;
    }
    outMovedToLimb = true;
    TCartesian limb = point;
    MoveToLimb(limb);
    if (ProjectSurfacePoint(limb, outPoint) == kSurfaceNotProjected) {
        outPoint = mFallbackPoint;
        return kSurfaceNotProjected;
    }
    return kSurfaceFacing;
}

void TDynamicPlanet::MoveToLimb(TCartesian& ioPoint)
{
    TCartesian c;
    c.SetInverseRotated(mOrientationMatrix, mObserverVector);
    const double radius = GetRadius();
    if (!(radius > 0.0))
        return;
    double error = 1.0;
    for (int32_t step = 0; step < 8 && error > 0.0001; ++step) {
        TCartesian u;
        AddVectors(u, ioPoint, c);
        u.Normalize();
        const double along = u.Dot(ioPoint);
        error = along / radius;
        TCartesian off = u;
        off.Scale(along);
        SubtractVectors(ioPoint, ioPoint, off);
        ioPoint.SetLength(radius);
        ApplyFlattening(ioPoint);
    }
}

uint8_t TDynamicPlanet::ProjectSurfacePointEx(const TCartesian& point, FPoint& outPoint,
                                              double& outShade, float outNormal[3],
                                              double& outDistance)
{
    TCartesian q;
    q.SetRotated(mOrientationMatrix, point);
    const double length = q.Length();
    const double k = length > 0.0 ? 1.0 / length : 0.0;
    TCartesian normal;
    normal.SetRotated(mViewMatrix, q);
    SwapViewAxes(normal);
    outNormal[0] = float(normal.x * k);
    outNormal[1] = float(normal.y * k);
    outNormal[2] = float(normal.z * k);
    TCartesian s;
    AddVectors(s, q, mObserverVector);
    uint8_t result = s.Dot(q) > 0.0 ? kSurfaceFarSide : kSurfaceFacing;
    outShade = q.Dot(mLightDirection) * k;
    if (mDrawScene == nullptr) {
        outDistance = s.Length();
        outPoint = mFallbackPoint;
        return kSurfaceNotProjected;
    }
    TProjector& projector = mDrawScene->GetProjector();
    outDistance = s.Length();
    if (outDistance > 0.0) {
        s.Scale(1.0 / outDistance);
        ToSeenDirection(s);
    }
    projector.FrameToView(kDateFrame, s);
    if (!projector.ViewVectorToWindow(s, outPoint)) {
        // Past the projection's edge the point is pushed out of the disc.
        const float scale = mPixelRadius > 0.0 ? float((mPixelRadius + 1.0) / mPixelRadius) : 1.0f;
        outPoint = FPoint{mWindowPoint.v + (outPoint.v - mWindowPoint.v) * scale,
                          mWindowPoint.h + (outPoint.h - mWindowPoint.h) * scale};
        result = kSurfaceNotProjected;
    }
    return result;
}

void TDynamicPlanet::MakeWindowPoint(const TCartesian& point, const FRect& clip,
                                     TSurfaceVertex& outVertex)
{
    double shade = 0.0;
    double distance = 0.0;
    const uint8_t result =
        ProjectSurfacePointEx(point, outVertex.point, shade, outVertex.normal, distance);
    const bool inside = Inside(clip, outVertex.point);
    uint32_t flags = TSurfaceVertex::kComputed;
    if (result == kSurfaceFacing) {
        flags |= TSurfaceVertex::kVisible;
        if (inside)
            flags |= TSurfaceVertex::kVisibleInside;
    }
    if (result != kSurfaceNotProjected && inside)
        flags |= TSurfaceVertex::kProjectedInside;
    outVertex.flags = flags;
    outVertex.shade = shade > 0.0 ? 0.0f : float(shade);
    outVertex.inverseDistance = distance > 0.0 ? float(1.0 / distance) : 0.0f;
}

bool TDynamicPlanet::IntersectRay(const TCartesian& origin, const TCartesian& direction,
                                  TCartesian& outHit, bool clampToLimb, bool farSide,
                                  bool useBaseRadius)
{
    if (mDrawScene != nullptr)
        PrepareShading(*mDrawScene);
    const double radius = useBaseRadius ? GetBaseRadius() : GetRadius();
    bool hit = IntersectRaySphere(origin, direction, radius, mAbsolutePosition, outHit, farSide);
    if (!hit) {
        if (clampToLimb) {
            outHit.SetLength(radius);
            TCartesian body;
            body.SetInverseRotated(mOrientationMatrix, outHit);
            ApplyFlattening(body);
            outHit.SetRotated(mOrientationMatrix, body);
        }
        return false;
    }
    if (GetSurfaceFlattening() > 0.001) {
        TCartesian body;
        body.SetInverseRotated(mOrientationMatrix, outHit);
        ApplyFlattening(body);
        const double flattened = body.Length();
        hit = IntersectRaySphere(origin, direction, flattened, mAbsolutePosition, outHit, farSide);
        if (!hit && clampToLimb)
            outHit.SetLength(flattened);
    }
    return hit;
}

bool TDynamicPlanet::WindowPointToSurface(const FPoint& point, TCartesian& outPoint,
                                          bool farSide)
{
    if (mDrawScene == nullptr)
        return false;
    PrepareForScene(*mDrawScene);
    TCartesian direction;
    mDrawScene->GetProjector().WindowToSkyUnchecked(kDateFrame, point, direction);
    FromSeenDirection(direction);
    TCartesian origin;
    SubtractVectors(origin, mAbsolutePosition, mObserverVector);
    TCartesian hit;
    const bool found = IntersectRay(origin, direction, hit, false, farSide, false);
    outPoint.SetInverseRotated(mOrientationMatrix, hit);
    return found;
}

bool TDynamicPlanet::IsNorthPoleShaded()
{
    if (mDrawScene != nullptr)
        PrepareShading(*mDrawScene);
    FPoint point;
    double shade = 0.0;
    float normal[3];
    double distance = 0.0;
    ProjectSurfacePointEx(TCartesian(0.0, 0.0, GetRadius()), point, shade, normal, distance);
    return shade > 0.0;
}

double TDynamicPlanet::GetObserverHeight()
{
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    if (observer != nullptr && IsObserverBody())
        return observer->GetElevation();
    const double radius = GetRadius();
    if (mDistance > 10.0 * radius)
        return (mDistance - radius) * kMetresPerAU;
    TMatrix orientation;
    GetOrientationAt(orientation, mComputeTime);
    TCartesian below;
    below.SetInverseRotated(orientation, mObserverVector);
    below.SetLength(radius);
    ApplyFlattening(below);
    return (mDistance - below.Length()) * kMetresPerAU;
}

double TDynamicPlanet::GetHorizonDistance(double elevationMetres)
{
    if (!(elevationMetres >= 5.0))
        return 6.684587124055794e-10;
    const double radius = GetRadius();
    const double d = radius + elevationMetres * kAUPerMetre;
    return std::sqrt(d * d - radius * radius) * (1.0 + GetSurfaceFlattening() * radius / d);
}

bool TDynamicPlanet::IsObserverNearSurface()
{
    TBodyObserver* observer = mSituation != nullptr ? mSituation->GetObserver() : nullptr;
    if (observer == nullptr || !IsObserverBody())
        return false;
    const double radius = GetRadius();
    const double e = observer->GetElevation() * kAUPerMetre;
    const double x = e / radius;
    const double p = HandlerSettingsOf(mDisplay).onSurfaceRatio;
    return (x <= p || e < 6.684587124055791e-11) && x > -0.01 * p && radius > kFiveKilometres;
}

bool TDynamicPlanet::GetSurfaceWindowCentre(FPoint& outCentre)
{
    outCentre = mWindowPoint;
    return mProjected;
}

bool TDynamicPlanet::GetObserverSurfaceDirection(TCartesian& outDirection)
{
    if (!IsObserverBody())
        return false;
    outDirection.SetInverseRotated(mOrientationMatrix, mObserverVector);
    outDirection.Scale(-1.0);
    outDirection.Normalize();
    return true;
}

void TDynamicPlanet::GetSurfaceLightDirection(TCartesian& outDirection)
{
    outDirection.SetInverseRotated(mOrientationMatrix, mLightDirection);
}

void TDynamicPlanet::GetSurfacePlaces(std::vector<TSurfacePlace>& outPlaces, bool)
{
    outPlaces.clear();
}

TRenderScene* TDynamicPlanet::GetSurfaceScene()
{
    return mDrawScene != nullptr ? &mDrawScene->GetRenderScene() : nullptr;
}

bool TDynamicPlanet::IsSceneDrawing()
{
    return mDrawScene != nullptr && mDrawScene->IsDrawing();
}
