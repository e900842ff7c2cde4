#include "bodies/orbits/TOrbitPoint.h"

#include "bodies/draw/BodyScene.h"
#include "bodies/orbits/TOrbitDrawer.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/TProjector.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int32_t kDateFrame = 5;

int32_t Truncated(float value)
{
    return SaturatingTrunc(value, -kWindowLongLimit, kWindowLongLimit, -kWindowLongLimit);
}

} // namespace

TOrbitPoint::TOrbitPoint(const TOrbitDrawer& drawer, double inAnomaly, int32_t inArcFlags)
    : arcFlags(inArcFlags)
{
    anomaly = NormalizeAngle(inAnomaly);
    if (!std::isfinite(anomaly))
        anomaly = 0.0;
    cosine = std::cos(anomaly);

    const double s = drawer.GetSize();
    const double e = drawer.GetEccentricity();
    TCartesian inPlane;
    if (!drawer.IsOpen()) {
        inPlane = TCartesian(s * (cosine - e), drawer.GetMinorAxis() * std::sin(anomaly), 0.0);
    } else {
        const double r = s * (1.0 + e) / (1.0 + e * cosine);
        TPolar polar(anomaly, 0.0, r);
        inPlane = TCartesian(polar);
    }
    TCartesian u;
    u.SetRotated(drawer.GetOrbitMatrix(), inPlane);
    u = TCartesian(u.x + drawer.GetCentralPosition().x, u.y + drawer.GetCentralPosition().y,
                   u.z + drawer.GetCentralPosition().z);
    distance = u.Length();
    TCartesian direction = u;
    if (distance > 0.0)
        direction.Scale(1.0 / distance);

    TProjector& projector = drawer.GetProjector();
    visibleSide = projector.SkyToWindowF(kDateFrame, direction, windowPoint);
    if (!visibleSide)
        projector.PushOutsideDisc(windowPoint);

    const FPoint& centre = drawer.GetViewCentre();
    windowDistance = ApproxDistanceInt(Truncated(windowPoint.h), Truncated(windowPoint.v),
                                       Truncated(centre.h), Truncated(centre.v));
    shown = visibleSide && double(windowDistance) <= drawer.GetViewRadius() + 500.0;
}

bool TOrbitPoint::MayDrawMark(const TOrbitDrawer& drawer) const
{
    const FRect& clip = drawer.GetClipRect();
    return shown && drawer.AreMarksOn() && clip.top <= windowPoint.v &&
           windowPoint.v < clip.bottom && clip.left <= windowPoint.h &&
           windowPoint.h < clip.right;
}

void TOrbitPoint::DrawSymbol(const TOrbitDrawer& drawer, int32_t size, bool node, bool filled)
{
    if (!shown || size <= 0)
        return;
    // The direction of motion: the first later point at least twice the size away.
    FPoint d{0.0f, 0.0f};
    double dist = 0.0;
    const TOrbitPoint* q = next;
    int32_t guard = 0;
    while (q != nullptr && guard++ < 4000) {
        d = FPoint{q->windowPoint.v - windowPoint.v, q->windowPoint.h - windowPoint.h};
        dist = ApproxDistance(0.0, 0.0, d.h, d.v);
        if (dist >= 2.0 * size || q->next == this)
            break;
        q = q->next;
    }
    // No direction (every other point on the mark's own pixel): no symbol.
    if (!(dist > 0.0))
        return;
    const double a = size * d.v / dist;
    const double b = size * d.h / dist;
    const FPoint p = windowPoint;
    const FPoint side{float(p.v + b), float(p.h - a)};
    const FPoint tip{float(p.v + 2.0 * a), float(p.h + 2.0 * b)};

    TOpenGLDrawer* gl = drawer.GetScene().FindOpenGLDrawer();
    if (gl != nullptr) {
        if (!gl->IsDrawing())
            return;
        if (node && filled) {
            gl->SetDrawMode(13);
            gl->DisableTexturing();
            glBegin(GL_TRIANGLES);
            glVertex2f(side.h, side.v);
            glVertex2f(tip.h, tip.v);
            glVertex2f(p.h, p.v);
            glEnd();
        } else if (node) {
            gl->SetDrawMode(8);
            gl->DisableTexturing();
            gl->SetLineWidth(1.0f);
            glBegin(GL_LINE_STRIP);
            glVertex2f(p.h, p.v);
            glVertex2f(side.h, side.v);
            glVertex2f(tip.h, tip.v);
            glEnd();
        } else {
            gl->SetDrawMode(8);
            gl->DisableTexturing();
            gl->SetLineWidth(2.0f);
            glBegin(GL_LINES);
            glVertex2f(p.h, p.v);
            glVertex2f(side.h, side.v);
            glEnd();
            gl->SetLineWidth(1.0f);
        }
        return;
    }

    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (node && filled) {
        TPolygon polygon;
        port.MoveTo(Truncated(side.h), Truncated(side.v));
        port.LineTo(Truncated(tip.h), Truncated(tip.v));
        port.LineTo(Truncated(p.h), Truncated(p.v));
        port.LineTo(Truncated(side.h), Truncated(side.v));
        polygon.StopRecording();
        TGLColour colour;
        colour.SetFromForeColour();
        polygon.Fill(colour);
    } else if (node) {
        port.MoveTo(Truncated(side.h), Truncated(side.v));
        port.LineTo(Truncated(tip.h), Truncated(tip.v));
        port.LineTo(Truncated(p.h), Truncated(p.v));
        port.LineTo(Truncated(side.h), Truncated(side.v));
    } else {
        StPenColourSaver saver;
        port.SetPenSize(FPoint{2.0f, 2.0f});
        port.MoveTo(Truncated(p.h), Truncated(p.v));
        port.LineTo(Truncated(side.h), Truncated(side.v));
    }
}

void TAscendingNodeOrbitPoint::DrawMark(const TOrbitDrawer& drawer)
{
    if (MayDrawMark(drawer))
        DrawSymbol(drawer, drawer.GetMarkSize(), true, true);
}

void TDescendingNodeOrbitPoint::DrawMark(const TOrbitDrawer& drawer)
{
    if (MayDrawMark(drawer))
        DrawSymbol(drawer, drawer.GetMarkSize(), true, false);
}

void TPericentreOrbitPoint::DrawMark(const TOrbitDrawer& drawer)
{
    if (MayDrawMark(drawer))
        DrawSymbol(drawer, drawer.GetMarkSize(), false, false);
}
