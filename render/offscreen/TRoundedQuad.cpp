#include "render/offscreen/TRoundedQuad.h"

#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/colour/TRGBColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"

#include <GL/gl.h>

#include <cmath>

namespace {

// 1 - 1/sqrt(2) in single precision: a square's first pass gives a regular octagon.
constexpr float kCut = 0.29289323f;
constexpr double kPassThresholds[TRoundedQuad::kMaxPasses] = {8.0, 20.0, 50.0, 120.0, 200.0};

TGLColour ScaledColour(const TRGBColour& colour, double opacity)
{
    TGLColour gl(colour);
    gl.ScaleRGB(float(opacity));
    return gl;
}

} // namespace

void TRoundedQuad::Build(const FPoint& corner0, const FPoint& corner1, const FPoint& corner2,
                         const FPoint& corner3)
{
    Clear();
    for (const FPoint* p : {&corner0, &corner1, &corner2, &corner3})
        if (!std::isfinite(p->v) || !std::isfinite(p->h))
            return;
    mPoints[0] = corner0;
    mPoints[1] = corner1;
    mPoints[2] = corner2;
    mPoints[3] = corner3;
    mCount = 4;
    const double d = ApproxDistance(corner0.h, corner0.v, corner2.h, corner2.v);
    uint32_t passes = 0;
    while (passes < kMaxPasses && d > kPassThresholds[passes])
        ++passes;
    for (uint32_t pass = 0; pass < passes; ++pass)
        CutCorners(mCount);
    mPasses = passes;
}

void TRoundedQuad::CutCorners(uint32_t count)
{
    // Each node P with its next node Q (as they were before this pass) becomes P + f (Q - P)
    // followed by P + (1 - f) (Q - P); the last node is cut against the first node's old place.
    const FPoint first = mPoints[0];
    for (uint32_t i = count; i-- > 0;) {
        const FPoint p = mPoints[i];
        const FPoint q = i + 1 < count ? mPoints[i + 1] : first;
        const float dv = q.v - p.v, dh = q.h - p.h;
        mPoints[2 * i] = FPoint{p.v + kCut * dv, p.h + kCut * dh};
        mPoints[2 * i + 1] = FPoint{p.v + (1.0f - kCut) * dv, p.h + (1.0f - kCut) * dh};
    }
    mCount = 2 * count;
}

void TRoundedQuad::DrawOutline(const TRGBColour& colour, double opacity) const
{
    if (mCount == 0)
        return;
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        drawer->SetDrawMode(8);
        drawer->DisableTexturing();
        ScaledColour(colour, opacity).Apply();
        glBegin(GL_LINE_STRIP);
        for (uint32_t i = 0; i <= mCount; ++i) {
            const FPoint& p = mPoints[i % mCount];
            glVertex2f(p.h, p.v);
        }
        glEnd();
        return;
    }
    TCorvaneGDI::Instance().SetForeColour(colour);
    gClippedPen.MoveTo(mPoints[0]);
    for (uint32_t i = 1; i <= mCount; ++i)
        gClippedPen.LineTo(mPoints[i % mCount]);
}

void TRoundedQuad::DrawFilled(const TRGBColour& colour, const FPoint& centre, double opacity) const
{
    if (mCount == 0)
        return;
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        drawer->SetDrawMode(1);
        drawer->DisableTexturing();
        ScaledColour(colour, opacity).Apply();
        glBegin(GL_TRIANGLE_FAN);
        glVertex2f(centre.h, centre.v);
        for (uint32_t i = 0; i <= mCount; ++i) {
            const FPoint& p = mPoints[i % mCount];
            glVertex2f(p.h, p.v);
        }
        glEnd();
        return;
    }
    TPolygon polygon;
    gClippedPen.MoveTo(mPoints[0]);
    for (uint32_t i = 1; i <= mCount; ++i)
        gClippedPen.DrawLineTo(mPoints[i % mCount]);
    TCorvaneGDI::Instance().SetForeColour(colour);
    polygon.StopRecording();
    polygon.Fill(TGLColour(colour));
}

void DrawRoundedQuad(bool outline, const TRGBColour& outlineColour, bool fill,
                     const TRGBColour& fillColour, const FPoint& corner0, const FPoint& corner1,
                     const FPoint& corner2, const FPoint& corner3, const FPoint& centre,
                     double opacity)
{
    TRoundedQuad quad;
    quad.Build(corner0, corner1, corner2, corner3);
    if (fill)
        quad.DrawFilled(fillColour, centre, opacity);
    if (outline)
        quad.DrawOutline(outlineColour, opacity);
    quad.Clear();
}
