// Saturn's rings around its globe: how much of the ring each pass draws and how finely, the pass
// over rings A, B and C, the globe's shadow on the rings and the rings' shadow on the globe.

#include "bodies/dynamic/TDynamicSaturn.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/BodySituation.h"
#include "bodies/rings/TRingDrawer.h"
#include "astro/TTime.h"
#include "foundation/text/Clamps.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "framework/draw/TPortRenderer.h"
#include "math/TPolar.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int32_t kDateFrame = 5;
// The ring system's edges (before the size factor), twice Saturn's radius, sin 59 degrees.
constexpr double kInnerRingEdge = 0.0004967346371452689;
constexpr double kOuterRingEdge = 0.0009124930682352263;
constexpr double kNearLimit = 0.0008057333935851887;
constexpr double kSteepViewSine = 0.857167301;
// Through the drawing port the rings are left out against a sky brighter than this.
constexpr int32_t kBrightSkySum = 25000;

TOpenGLDrawer* OpenDrawer(TBodyScene* scene)
{
    TOpenGLDrawer* gl = scene != nullptr ? scene->FindOpenGLDrawer() : nullptr;
    return gl != nullptr && gl->IsDrawing() ? gl : nullptr;
}

} // namespace

bool TDynamicSaturn::CanDrawRings()
{
    if (mSituation == nullptr || mDrawScene == nullptr)
        return true;
    if (mDrawScene->FindOpenGLDrawer() != nullptr)
        return true;
    const RGBColor sky = mDrawScene->GetSkyBackgroundColour();
    return int32_t(sky.red) + sky.green + sky.blue <= kBrightSkySum;
}

bool TDynamicSaturn::UseRingTextures()
{
    if (mDrawScene == nullptr || mDrawScene->IsPrinting())
        return false;
    const int32_t diameter =
        SaturatingTrunc(GetApparentDiameterPixels(*mDrawScene), -1, 2147483647, -1);
    return diameter >= 2 && diameter <= 800000;
}

bool TDynamicSaturn::DrawBackRings(const TCartesian& ringView)
{
    TRingDrawer& drawer = TRingDrawer::Shared();
    if (UseRingTextures())
        drawer.FindTextures(*this);
    const double d = mDistance;
    const double s = mSizeFactor;
    bool complete = false;
    if (d < s * kInnerRingEdge) {
        drawer.SetArc(2.0 * kPi, 200);
        complete = true;
    } else if (d < kNearLimit) {
        if (std::fabs(ringView.z) > d * kSteepViewSine) {
            drawer.SetArc(2.0 * kPi, 200);
            complete = true;
        } else {
            drawer.SetArc(5.0 * kPi / 3.0, 150);
        }
    } else if (d < s * kOuterRingEdge) {
        drawer.SetArc(5.0 * kPi / 3.0, 100);
    } else {
        drawer.SetArc(25.0 * kPi / 18.0, 70);
    }
    DrawRingPass(drawer, ringView, false);
    if (complete)
        drawer.ReleaseTextures();
    return complete;
}

void TDynamicSaturn::DrawFrontRings(const TCartesian& ringView)
{
    TRingDrawer& drawer = TRingDrawer::Shared();
    if (UseRingTextures())
        drawer.AttachBody(*this);
    DrawRingShadow(drawer);
    const double d = mDistance;
    const double s = mSizeFactor;
    if (!(d < s * kInnerRingEdge)) {
        if (d < s * kOuterRingEdge)
            drawer.SetArc(kPi / 3.0, 100);
        else
            drawer.SetArc(11.0 * kPi / 18.0, 70);
        DrawRingPass(drawer, ringView, true);
    }
    drawer.ReleaseTextures();
}

void TDynamicSaturn::DrawRingPass(TRingDrawer& drawer, const TCartesian& ringView, bool front)
{
    if (mDrawScene == nullptr)
        return;
    TCartesian centre = front ? TCartesian(-ringView.x, -ringView.y, 0.0)
                              : TCartesian(ringView.x, ringView.y, 0.0);
    centre.Normalize();

    // The plane through the observer at right angles to the view axis.
    TProjector& projector = mDrawScene->GetProjector();
    TCartesian axis;
    if (!projector.WindowToSky(kDateFrame, projector.GetProjectionCentre(), axis)) {
        axis = TCartesian(0.0, 0.0, 1.0); // the view axis itself
        projector.ViewToFrame(kDateFrame, axis);
    }
    axis.SetInverseRotated(mOrientationMatrix, axis);
    TRingClipPlane clip;
    clip.Set(axis, TCartesian(-ringView.x, -ringView.y, -ringView.z));

    for (const SRing& ring : kRings) {
        drawer.SetRing(ring.innerRadius * mSizeFactor, ring.outerRadius * mSizeFactor,
                       ring.identifier);
        const SKindOptions options = GetOptionsForKind();
        drawer.DrawAnnulus(*this, centre, clip, ring.colour, options.level * options.brightness);
    }
    TCorvaneGDI::Instance().ResetPen();
}

bool TDynamicSaturn::IsInGlobeShadow(const TCartesian& ringPoint)
{
    if (mDrawScene != nullptr)
        PrepareForScene(*mDrawScene);
    TCartesian p;
    p.SetRotated(mOrientationMatrix, ringPoint);
    p = TCartesian(p.x + mAbsolutePosition.x, p.y + mAbsolutePosition.y,
                   p.z + mAbsolutePosition.z);
    if (p.Length() < mAbsoluteDistance)
        return false; // on the Sun's side of the centre
    TCartesian towardsSun(-mAbsolutePosition.x, -mAbsolutePosition.y, -mAbsolutePosition.z);
    towardsSun.Normalize();
    TCartesian hit;
    return IntersectRay(p, towardsSun, hit, false, false, false);
}

bool TDynamicSaturn::GetRingShadowPoint(const TCartesian& ringPoint, FPoint& outPoint)
{
    if (mDrawScene != nullptr)
        PrepareForScene(*mDrawScene);
    TCartesian w;
    w.SetRotated(mOrientationMatrix, ringPoint);
    const TCartesian q(mAbsolutePosition.x + w.x, mAbsolutePosition.y + w.y,
                       mAbsolutePosition.z + w.z);
    TCartesian sunlight = mAbsolutePosition;
    sunlight.Normalize();
    const double limit = GetRadius() * 0.01 + mAbsoluteDistance;
    if (!(q.Length() < limit))
        return false;
    TCartesian hit;
    if (!IntersectRay(q, sunlight, hit, true, false, false))
        return false;
    TCartesian surface;
    surface.SetInverseRotated(mOrientationMatrix, hit);
    return ProjectSurfacePoint(surface, outPoint) == 0;
}

double TDynamicSaturn::GetRingShadowOpacity(TCartesian* outNode)
{
    TCartesian sunlight = mAbsolutePosition;
    sunlight.Normalize();
    const double t = mSituation != nullptr ? mSituation->GetTime().GetCenturiesTT() : 0.0;
    TPolar pole = mDescription != nullptr ? mDescription->GetPoleDirection(t) : TPolar();
    pole.radius = 1.0;
    const TCartesian c(pole);
    if (outNode != nullptr) {
        TCartesian node;
        node.SetCross(sunlight, c);
        outNode->SetInverseRotated(mOrientationMatrix, node);
    }
    double opacity = 1.0 - 2.0 * std::fabs(sunlight.Dot(c));
    ClampDouble(&opacity, 0.0, 1.0);
    return opacity;
}

void TDynamicSaturn::DrawRingShadow(TRingDrawer& drawer)
{
    TOpenGLDrawer* gl = OpenDrawer(mDrawScene);
    if (gl == nullptr)
        return; // only with OpenGL
    PrepareForScene(*mDrawScene);
    TCartesian node;
    const auto opacity = float(GetRingShadowOpacity(&node));
    const TGLColour shadow(0.0f, 0.0f, 0.0f, opacity);
    gl->SetDrawMode(4);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    for (const SRing& ring : kRings) {
        TPolygon polygon;
        drawer.SetRing(ring.innerRadius * mSizeFactor, ring.outerRadius * mSizeFactor,
                       ring.identifier);
        drawer.BuildShadowPolygon(polygon, node);
        polygon.StopRecording();
        if (polygon.GetCount() < 3)
            continue;
        if (port.GetOpenGLRenderer() != nullptr) {
            polygon.Fill(FColour{shadow.red, shadow.green, shadow.blue, shadow.alpha});
            continue;
        }
        // The drawer is not the port's renderer (a scene of its own): fill it here.
        gl->DisableTexturing();
        shadow.Apply();
        glBegin(GL_POLYGON);
        for (const FPoint& p : polygon.GetPoints())
            glVertex2f(p.h, p.v);
        glEnd();
    }
    port.ResetPen();
}
