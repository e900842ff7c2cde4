// A body's screen geometry and lighting, computed once per scene frame, and the disc outlines,
// bounds and materials built on them.

#include "bodies/dynamic/TDynamicPlanet.h"

#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodySituation.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TGLPolygon.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kDateFrame = 5;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// 25 degrees: below it a small disc of a distant body is a plain oval.
constexpr double kPlainOvalField = 0.4363323129985824;

// Points of the limb: one per 8 pixels of diameter, from 32 to 72.
int32_t LimbPointCount(double pixelDiameter)
{
    const double count = pixelDiameter / 8.0;
    if (!(count > 32.0))
        return 32;
    return count >= 72.0 ? 72 : static_cast<int32_t>(count);
}

// A vector across the line of sight c, of the radius: the start of the limb walk.
TCartesian FirstLimbVector(const TCartesian& c, double radius)
{
    TCartesian g;
    g.SetCross(TCartesian(0.0, 0.0, 1.0), c);
    if (g.Length() == 0.0)
        g.SetCross(TCartesian(1.0, 0.0, 0.0), c);
    g.SetLength(radius);
    return g;
}

} // namespace

void TDynamicPlanet::PrepareForScene(TBodyScene& scene)
{
    mDrawScene = &scene;
    if (mSituation != nullptr && mObserverStamp != mSituation->GetChangeStamp())
        UpdateApparentPosition(0.0);
    UpdateSizeFactor(scene);
    mAngularDiameter = 2.0 * GetAngularRadius(mDistance, mSizeFactor);
    if (!scene.IsPrinting() && mScreenFrame == scene.GetFrameNumber())
        return;
    mPixelDiameter = GetApparentDiameterPixels(scene);
    mPixelRadius = mPixelDiameter / 2.0;
    TCartesian direction;
    GetDisplayDirection(direction);
    mProjected = scene.GetProjector().SkyToWindowF(kDateFrame, direction, mWindowPoint);
    mScreenFrame = scene.GetFrameNumber();
}

void TDynamicPlanet::PrepareShading(TBodyScene& scene)
{
    PrepareForScene(scene);
    if (mGeometryFrame == scene.GetFrameNumber())
        return;
    const double delta = mDistance;
    const double height = GetObserverHeight();
    mHorizonDistance = GetHorizonDistance(height);
    mHorizonSquareRatio = delta > 0.0 ? mHorizonDistance * mHorizonDistance / delta : 0.0;
    mHorizonRadiusRatio = delta > 0.0 ? GetRadius() * mHorizonDistance / delta : 0.0;

    TCartesian n = mObserverVector;
    n.Normalize();
    TCartesian p;
    n.GetPerpendicular(p);
    TCartesian q;
    q.SetCross(p, n);
    mViewMatrix = TMatrix(p.x, p.y, p.z, q.x, q.y, q.z, n.x, n.y, n.z);

    if (GetIdentifier() == kSunIdentifier) {
        mPhaseCosine = 1.0;
        mLightDirection = n;
    } else {
        if (PlanetSettingsOf(mDisplay).darkSideHidden) {
            mLightDirection = n;
        } else {
            mLightDirection = mAbsolutePosition;
            mLightDirection.Normalize();
        }
        const double lengths = mAbsolutePosition.Length() * delta;
        mPhaseCosine = lengths > 0.0 ? mAbsolutePosition.Dot(mObserverVector) / lengths : 1.0;
        if (!std::isfinite(mPhaseCosine))
            mPhaseCosine = 1.0;
    }

    // A point far outside the window in the direction of the disc from the view's centre.
    const FPoint centre = scene.GetProjector().GetProjectionCentre();
    FPoint d{mWindowPoint.v - centre.v, mWindowPoint.h - centre.h};
    const double m = std::max(std::fabs(d.h), std::fabs(d.v));
    if (m > 0.0 && m < 1000000.0) {
        const double k = 1000000.0 / m + 1.0;
        d = FPoint{float(d.v * k), float(d.h * k)};
        mFallbackPoint = d;
    } else if (m > 0.0) {
        mFallbackPoint = d;
    } else {
        // At the centre itself (0, 0) would lie inside the window: go straight down instead.
        mFallbackPoint = FPoint{float(centre.v + 1000000.0), centre.h};
    }

    UpdateOrientation(mComputeTime);
    mGeometryFrame = scene.GetFrameNumber();
}

void TDynamicPlanet::PrepareShading()
{
    if (mDrawScene != nullptr)
        PrepareShading(*mDrawScene);
}

void TDynamicPlanet::GetRingGeometry(TCartesian& outViewDirection)
{
    PrepareShading();
    outViewDirection.SetInverseRotated(mOrientationMatrix, mObserverVector);
    if (std::fabs(outViewDirection.x) < 4e-08 && std::fabs(outViewDirection.y) < 4e-08) {
        outViewDirection.x = 4e-08;
        outViewDirection.y = 4e-08;
    }
    TCartesian sun = mAbsolutePosition;
    sun.Normalize();
    sun.SetInverseRotated(mOrientationMatrix, sun);
    const double sunZ = sun.z;
    sun.z = 0.0;
    sun.Normalize();
    mRingSunDirection = sun;
    mRingsLitFromFront = (outViewDirection.z > 0.0 && sunZ > 0.0) ||
                         (outViewDirection.z < 0.0 && sunZ <= 0.0);
}

bool TDynamicPlanet::ProjectDirection(const TCartesian& direction, FPoint& outPoint)
{
    if (mDrawScene == nullptr)
        return false;
    TProjector& projector = mDrawScene->GetProjector();
    if (projector.SkyToWindowF(kDateFrame, direction, outPoint))
        return true;
    projector.PushOutsideDisc(outPoint);
    return false;
}

void TDynamicPlanet::BuildLimbOutline(double growth, std::vector<TSurfaceVertex>& outPoints)
{
    outPoints.clear();
    if (mDrawScene == nullptr)
        return;
    const int32_t count = LimbPointCount(mPixelDiameter);
    PrepareShading(*mDrawScene);
    FRect clip;
    mDrawScene->GetLocalFrameF(clip);
    const float widen = float(kTwoPi * mPixelDiameter / count);
    clip = FRect{clip.top - widen, clip.left - widen, clip.bottom + widen, clip.right + widen};
    TCartesian c;
    c.SetInverseRotated(mOrientationMatrix, mObserverVector);
    TCartesian g = FirstLimbVector(c, GetRadius());
    const TMatrix turn(c, kTwoPi / count);
    outPoints.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        TCartesian l = g;
        MoveToLimb(l);
        if (growth != 0.0)
            l.Scale(growth + 1.0);
        TSurfaceVertex vertex;
        MakeWindowPoint(l, clip, vertex);
        outPoints.push_back(vertex);
        g.SetRotated(turn, g);
    }
}

void TDynamicPlanet::BuildLimbPolygon(double growth, TGLPolygon& outPolygon)
{
    outPolygon.points.clear();
    outPolygon.centre = mWindowPoint;
    if (mDrawScene == nullptr)
        return;
    const int32_t count = LimbPointCount(mPixelDiameter);
    PrepareShading(*mDrawScene);
    TProjector& projector = mDrawScene->GetProjector();
    TCartesian c;
    c.SetInverseRotated(mOrientationMatrix, mObserverVector);
    TCartesian g = FirstLimbVector(c, GetRadius());
    const TMatrix turn(c, kTwoPi / count);
    outPolygon.points.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        TCartesian l = g;
        MoveToLimb(l);
        TCartesian s;
        s.SetRotated(mOrientationMatrix, l);
        if (growth != 0.0)
            s.Scale(growth + 1.0);
        AddVectors(s, s, mObserverVector);
        s.Normalize();
        ToSeenDirection(s);
        FPoint point;
        if (!projector.SkyToWindowF(kDateFrame, s, point))
            point = mFallbackPoint;
        outPolygon.points.push_back(point);
        g.SetRotated(turn, g);
    }
}

void TDynamicPlanet::DrawLimbShape(bool fill, int32_t drawMode, const TGLColour& colour,
                                   double growth, const FRect* scissor)
{
    if (!(mPixelDiameter >= 0.01) || mDrawScene == nullptr)
        return;
    TOpenGLDrawer* drawer = mDrawScene->FindOpenGLDrawer();
    if (drawer == nullptr)
        return;
    TGLPolygon polygon;
    BuildLimbPolygon(growth, polygon);
    if (polygon.points.empty())
        return;
    polygon.colour = colour;
    drawer->DisableTexturing();
    drawer->SetDrawMode(drawMode);
    if (scissor != nullptr) {
        FRect frame;
        mDrawScene->GetLocalFrameF(frame);
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(scissor->left), GLint(frame.bottom - scissor->bottom),
                  GLsizei(std::max(0.0f, scissor->right - scissor->left)),
                  GLsizei(std::max(0.0f, scissor->bottom - scissor->top)));
    }
    if (fill) {
        drawer->FillPolygonFan(&polygon, colour);
    } else {
        const size_t n = polygon.points.size();
        for (size_t i = 0; i < n; ++i)
            drawer->DrawLine(polygon.points[i], polygon.points[(i + 1) % n], colour, 1.0f, 0xffff);
    }
    if (scissor != nullptr)
        glDisable(GL_SCISSOR_TEST);
}

void TDynamicPlanet::GetDiscBounds(FRect& outBounds)
{
    const float r = float(mPixelRadius);
    outBounds = FRect{mWindowPoint.v - r, mWindowPoint.h - r, mWindowPoint.v + r,
                      mWindowPoint.h + r};
    const double radius = GetRadius();
    double factor = radius * 10.0 <= mHorizonDistance ? 0.1 : 0.6;
    if (radius * 2.0 > mHorizonDistance)
        factor += 2.0;
    double margin = mPixelDiameter * factor;
    if (!(margin >= 1.1))
        margin = 1.1;
    if (margin > 20000.0)
        margin = 20000.0;
    const float m = float(margin);
    outBounds = FRect{outBounds.top - m, outBounds.left - m, outBounds.bottom + m,
                      outBounds.right + m};
}

void TDynamicPlanet::DrawDiscShape(bool fill, int32_t drawMode, const TGLColour& colour)
{
    if (mDrawScene == nullptr)
        return;
    FRect frame;
    mDrawScene->GetLocalFrameF(frame);
    const double across = mDrawScene->GetProjector().GetInverseScale() * (frame.right - frame.left);
    if (mPixelRadius < 12.0 && across < kPlainOvalField && GetRadius() * 10.0 <= mHorizonDistance) {
        if (TOpenGLDrawer* drawer = mDrawScene->FindOpenGLDrawer()) {
            drawer->DisableTexturing();
            drawer->SetDrawMode(drawMode);
            FillRound(*drawer, mWindowPoint, mPixelRadius, colour, fill);
        }
        return;
    }
    DrawLimbShape(fill, drawMode, colour, 0.0, nullptr);
}

void TDynamicPlanet::SetMaterial(uint8_t kind, TGLColour& out)
{
    switch (kind) {
    case 1:
        out = TGLColour(RGBColor{0x4000, 0x4000, 0x4000});
        break;
    case 2:
        out = TGLColour(RGBColor{10000, 0x8000, 0x8000});
        break;
    default:
        if (mDrawScene != nullptr && mDrawScene->IsPrinting())
            out = TGLColour(0.0f, 0.0f, 0.0f, 1.0f);
        else
            out = TGLColour(RGBColor{0x0aaa, 0x0aaa, 0x0aaa});
        break;
    }
}

SKindOptions TDynamicPlanet::GetOptionsForKind() const
{
    return KindOptionsOf(mDisplay, mDescription != nullptr ? mDescription->GetKind() : 0);
}

bool TDynamicPlanet::BuildDarkOutline(uint8_t& outMode, TGLPolygon& outPolygon)
{
    outPolygon.points.clear();
    outMode = 1;
    return false;
}

void TDynamicPlanet::SetDrawMode(TOpenGLDrawer* drawer, bool lit)
{
    if (drawer != nullptr)
        drawer->SetDrawMode(lit ? 14 : 7);
}
