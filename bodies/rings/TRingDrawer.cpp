#include "bodies/rings/TRingDrawer.h"

#include "bodies/draw/BodyScene.h"
#include "bodies/dynamic/TDynamicSaturn.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TPolygon.h"
#include "math/AngleMath.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/texture/TMipMappedTiledImageArray.h"
#include "render/texture/TTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInverseTwoPi = 0.15915494309189535;
// The size the ring images are looked up at.
constexpr double kRingImageSize = 300.0;
// The searches stop once a probe moves less than this (window pixels) or after 15 probes.
constexpr double kSearchSettled = 0.6;
constexpr int32_t kSearchProbes = 15;
// The edge walk of the ring shadow: 2.4 degrees a step, 76 points a half turn.
constexpr double kShadowStep = 0.041887902047863905;
constexpr int32_t kShadowEdgePoints = 76;

TOpenGLDrawer* OpenDrawer(TBodyScene* scene)
{
    TOpenGLDrawer* gl = scene != nullptr ? scene->FindOpenGLDrawer() : nullptr;
    return gl != nullptr && gl->IsDrawing() ? gl : nullptr;
}

FColour AsFColour(const TGLColour& colour)
{
    return FColour{colour.red, colour.green, colour.blue, colour.alpha};
}

} // namespace

const SRing kRings[3] = {
    {kRingA, 0.0008141935942178332, 0.0009124930682352263, 10, 11,
     TGLColour(0.4f, 0.2f, 0.0f, 0.5f)},
    {kRingB, 0.0006135659792151212, 0.0007839785919583886, 13, 14,
     TGLColour(0.86f, 0.65f, 0.17f, 0.7f)},
    {kRingC, 0.0004967346371452689, 0.0006135659792151212, 16, 17,
     TGLColour(0.23f, 0.156f, 0.0f, 0.4f)},
};

TRingDrawer::TRingDrawer()
{
    const int16_t items[6] = {10, 11, 13, 14, 16, 17};
    for (int n = 0; n < 6; ++n)
        mNames[n].AssignResource(kRingImageList, items[n]);
}

TRingDrawer& TRingDrawer::Shared()
{
    static auto* sDrawer = new TRingDrawer; // lives to the end of the program
    return *sDrawer;
}

void TRingDrawer::SetArc(double arcAngle, int32_t sampleCount)
{
    mArcAngle = arcAngle;
    mSampleCount = sampleCount;
}

namespace {

// The window box of ring A's outer edge (36 points of it); false when a point does not project.
bool FindOuterEdgeBox(TDynamicSaturn& body, double& outLeft, double& outRight, double& outTop,
                      double& outBottom)
{
    constexpr int32_t kEdgePoints = 36;
    const double radius = kRings[0].outerRadius * body.GetSizeFactor();
    outLeft = outTop = HUGE_VAL;
    outRight = outBottom = -HUGE_VAL;
    for (int32_t k = 0; k < kEdgePoints; ++k) {
        const double angle = kTwoPi * k / kEdgePoints;
        const TCartesian edge(radius * std::cos(angle), radius * std::sin(angle), 0.0);
        FPoint window;
        if (body.ProjectSurfacePoint(edge, window) == kSurfaceNotProjected ||
            !std::isfinite(window.h) || !std::isfinite(window.v))
            return false;
        outLeft = std::min(outLeft, double(window.h));
        outRight = std::max(outRight, double(window.h));
        outTop = std::min(outTop, double(window.v));
        outBottom = std::max(outBottom, double(window.v));
    }
    return true;
}

} // namespace

void TRingDrawer::AttachBody(TDynamicSaturn& body)
{
    mBody = &body;
    mScene = body.GetDrawScene();
    TOpenGLDrawer* gl = OpenDrawer(mScene);
    if (gl == nullptr)
        return;
    // Only the rings read the alpha they lay down, and they lie inside the window outline of
    // ring A's outer edge: seen from afar, the alpha is cleared within that outline's box,
    // which on a software renderer is most of a frame's cost saved.
    FRect frame;
    mScene->GetLocalFrameF(frame);
    const bool far = body.GetObserverDistance() > 10.0 * kRings[0].outerRadius * body.GetSizeFactor();
    double left = 0.0, right = 0.0, top = 0.0, bottom = 0.0;
    if (!far || !FindOuterEdgeBox(body, left, right, top, bottom)) {
        gl->ClearAlpha();
        return;
    }
    // Between two of the 36 points the edge bulges past their chord by under 0.4 % of its
    // radius; the margin holds that and the sampled chords of the passes.
    const double margin = 4.0 + 0.01 * std::max(right - left, bottom - top);
    left = std::max(double(frame.left), left - margin);
    right = std::min(double(frame.right), right + margin);
    top = std::max(double(frame.top), top - margin);
    bottom = std::min(double(frame.bottom), bottom + margin);
    if (!(left < right && top < bottom))
        return; // the rings lie wholly outside the window
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(std::floor(left)), GLint(std::floor(double(frame.bottom) - bottom)),
              GLsizei(std::ceil(right - left) + 1), GLsizei(std::ceil(bottom - top) + 1));
    gl->ClearAlpha();
    glDisable(GL_SCISSOR_TEST);
}

void TRingDrawer::FindTextures(TDynamicSaturn& body)
{
    AttachBody(body);
    mLitFace = body.AreRingsLitFromFront();
    mTexturesReady = true;
    const int first = mLitFace ? 0 : 1;
    mTextureA = FindMipMappedTexture(mNames[first], kRingImageSize);
    mTextureB = FindMipMappedTexture(mNames[first + 2], kRingImageSize);
    mTextureC = FindMipMappedTexture(mNames[first + 4], kRingImageSize);
    if (mTextureA == nullptr || mTextureB == nullptr || mTextureC == nullptr)
        mTexturesReady = false;
}

void TRingDrawer::ReleaseTextures()
{
    mTextureA = mTextureB = mTextureC = nullptr;
    mTexturesReady = false;
}

void TRingDrawer::SetRing(double innerRadius, double outerRadius, int32_t identifier)
{
    mInnerRadius = innerRadius;
    mOuterRadius = outerRadius;
    mRingIdentifier = identifier;
}

TTexture* TRingDrawer::GetTexture(int32_t identifier) const
{
    if (identifier == kRingA)
        return mTextureA;
    if (identifier == kRingB)
        return mTextureB;
    if (identifier == kRingC)
        return mTextureC;
    return nullptr;
}

// ---- The annulus ----

void TRingDrawer::DrawAnnulus(TDynamicSaturn& body, const TCartesian& arcCentre,
                              const TRingClipPlane& clip, const TGLColour& ringColour,
                              double opacity)
{
    mBody = &body;
    mScene = body.GetDrawScene();
    mColour = ringColour;
    const int32_t n = mSampleCount;
    if (n <= 0 || mScene == nullptr)
        return;

    // Sample k lies at the arc centre turned by alpha/2 - k alpha/n about +z.
    const double half = mArcAngle / 2.0;
    TCartesian direction(arcCentre.x * std::cos(half) - arcCentre.y * std::sin(half),
                         arcCentre.x * std::sin(half) + arcCentre.y * std::cos(half), 0.0);
    direction.Normalize();
    const TMatrix step(mArcAngle / n, 0);
    std::vector<TRingSample> outer(size_t(n) + 1);
    std::vector<TRingSample> inner(size_t(n) + 1);
    for (int32_t k = 0; k <= n; ++k) {
        if (k > 0)
            direction.SetRotated(step, direction);
        for (auto [sample, radius] : {std::pair{&outer[size_t(k)], mOuterRadius},
                                      std::pair{&inner[size_t(k)], mInnerRadius}}) {
            sample->position = direction;
            sample->position.Scale(radius);
            sample->position.z = 0.0;
            body.ProjectSurfacePoint(sample->position, sample->windowPoint);
            ClassifySample(*sample);
        }
    }

    TOpenGLDrawer* gl = OpenDrawer(mScene);
    const bool destinationAlpha = gl != nullptr && gl->HasDestinationAlpha();
    auto visible = [&](int32_t i) { return clip.IsInFront(inner[size_t(i) + 1].position); };
    if (destinationAlpha)
        for (int32_t i = 0; i < n; ++i)
            if (visible(i))
                FillQuad(outer[size_t(i)].windowPoint, inner[size_t(i)].windowPoint,
                         inner[size_t(i) + 1].windowPoint, outer[size_t(i) + 1].windowPoint, 4,
                         TGLColour(0.0f, 0.0f, 0.0f, 0.6f));
    mBatching = true;
    for (int32_t i = 0; i < n; ++i) {
        if (!visible(i))
            continue;
        const TCartesian& p0 = inner[size_t(i)].position;
        const TCartesian& p1 = inner[size_t(i) + 1].position;
        DrawSegmentTexture(Atan2Positive(p0.x, p0.y), Atan2Positive(p1.x, p1.y),
                           outer[size_t(i)].windowPoint, inner[size_t(i)].windowPoint,
                           inner[size_t(i) + 1].windowPoint, outer[size_t(i) + 1].windowPoint,
                           destinationAlpha, opacity);
    }
    CloseTextureBatch();
    mBatching = false;
    for (int32_t i = 0; i < n; ++i)
        if (visible(i))
            DrawSegmentShadow(0.8f, outer[size_t(i)], inner[size_t(i)], inner[size_t(i) + 1],
                              outer[size_t(i) + 1]);
}

void TRingDrawer::ClassifySample(TRingSample& ioSample) const
{
    if (ioSample.shadowState != kUnclassified || mBody == nullptr)
        return;
    ioSample.shadowState = mBody->IsInGlobeShadow(ioSample.position) ? kInGlobeShadow : kLit;
}

bool TRingDrawer::SearchShadowRadius(const TRingSample& reference, TRingSample& ioMoving) const
{
    const double r0 = reference.position.Length();
    double step = (ioMoving.position.Length() - r0) / 2.0;
    if (step < 0.0)
        return false;
    double r = r0 + step;
    double moved = 500.0;
    for (int32_t count = 0; moved > kSearchSettled && count < kSearchProbes; ++count) {
        const FPoint before = ioMoving.windowPoint;
        ioMoving.position.SetLength(r);
        if (mBody != nullptr)
            mBody->ProjectSurfacePoint(ioMoving.position, ioMoving.windowPoint);
        ioMoving.shadowState = kUnclassified;
        ClassifySample(ioMoving);
        step /= 2.0;
        r = ioMoving.IsShadowed() ? r + step : r - step;
        moved = std::fabs(ioMoving.windowPoint.v - before.v) +
                std::fabs(ioMoving.windowPoint.h - before.h);
    }
    return true;
}

bool TRingDrawer::SearchShadowAngle(const TRingSample& reference, TRingSample& ioMoving) const
{
    double step = AngleBetween(reference.position, ioMoving.position, true) / 2.0;
    TPolar polar(reference.position);
    polar.longitude += step;
    double moved = 500.0;
    for (int32_t count = 0; moved > kSearchSettled && count < kSearchProbes; ++count) {
        const FPoint before = ioMoving.windowPoint;
        ioMoving.position = TCartesian(polar);
        if (mBody != nullptr)
            mBody->ProjectSurfacePoint(ioMoving.position, ioMoving.windowPoint);
        ioMoving.shadowState = kUnclassified;
        ClassifySample(ioMoving);
        step /= 2.0;
        polar.longitude += ioMoving.IsShadowed() ? step : -step;
        moved = std::fabs(ioMoving.windowPoint.v - before.v) +
                std::fabs(ioMoving.windowPoint.h - before.h);
    }
    return true;
}

// ---- Segments ----

void TRingDrawer::FillQuad(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d,
                           int32_t mode, const TGLColour& colour) const
{
    if (TOpenGLDrawer* gl = OpenDrawer(mScene)) {
        gl->SetDrawMode(mode);
        gl->DisableTexturing();
        colour.Apply();
        glBegin(GL_QUADS);
        for (const FPoint* p : {&a, &b, &c, &d})
            glVertex2f(p->h, p->v);
        glEnd();
        return;
    }
    TCorvaneGDI::Instance().FillQuad(a, b, c, d, int(mode), AsFColour(colour));
}

void TRingDrawer::FillTriangle(const FPoint& a, const FPoint& b, const FPoint& c,
                               const TGLColour& colour) const
{
    if (TOpenGLDrawer* gl = OpenDrawer(mScene)) {
        gl->SetDrawMode(4);
        gl->DisableTexturing();
        colour.Apply();
        glBegin(GL_TRIANGLES);
        for (const FPoint* p : {&a, &b, &c})
            glVertex2f(p->h, p->v);
        glEnd();
        return;
    }
    TCorvaneGDI::Instance().DrawTriangle(a, b, c, 4, AsFColour(colour), false, 1.0f);
}

void TRingDrawer::DrawSegmentTexture(double angle0, double angle1, const FPoint& o0,
                                     const FPoint& i0, const FPoint& i1, const FPoint& o1,
                                     bool destinationAlpha, double opacity, bool mayJoinSeam)
{
    // A segment across the seam is drawn as two, each ending at the seam. Halves are not split
    // again (angles of exactly pi and 0 would otherwise split into themselves for ever).
    if (mayJoinSeam && std::fabs(angle1 - angle0) >= kPi) {
        double w = 0.0;
        double total = 0.0;
        if (angle0 > kPi) {
            w = kTwoPi - angle0;
            total = w + angle1;
        } else {
            w = angle0;
            total = kTwoPi - angle1 + angle0;
        }
        const double t = total != 0.0 ? w / total : 0.5;
        const FPoint mOut{float(o0.v + (o1.v - o0.v) * t), float(o0.h + (o1.h - o0.h) * t)};
        const FPoint mIn{float(i0.v + (i1.v - i0.v) * t), float(i0.h + (i1.h - i0.h) * t)};
        if (angle0 > kPi) {
            DrawSegmentTexture(angle0, kTwoPi, o0, i0, mIn, mOut, destinationAlpha, opacity,
                               false);
            DrawSegmentTexture(0.0, angle1, mOut, mIn, i1, o1, destinationAlpha, opacity, false);
        } else {
            DrawSegmentTexture(angle0, 0.0, o0, i0, mIn, mOut, destinationAlpha, opacity, false);
            DrawSegmentTexture(kTwoPi, angle1, mOut, mIn, i1, o1, destinationAlpha, opacity,
                               false);
        }
        return;
    }
    if (!mTexturesReady) {
        CloseTextureBatch();
        FillQuad(o0, i0, i1, o1, 4, mColour);
        return;
    }
    TTexture* texture = GetTexture(mRingIdentifier);
    if (texture == nullptr)
        return;
    const auto s0 = float(angle0 * kInverseTwoPi);
    const auto s1 = float(angle1 * kInverseTwoPi);
    TOpenGLDrawer* gl = OpenDrawer(mScene);
    if (gl == nullptr || texture->mTextureName == 0) {
        CloseTextureBatch();
        FillQuad(o0, i0, i1, o1, 5, mColour);
        return;
    }
    const int32_t mode = destinationAlpha ? 13 : 6;
    if (mBatchOpen && (texture->mTextureName != mBatchTexture || mode != mBatchMode ||
                       opacity != mBatchOpacity))
        CloseTextureBatch();
    if (!mBatchOpen) {
        gl->SetDrawMode(mode);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, texture->mTextureName);
        const auto k = float(opacity);
        glColor4f(k, k, k, k);
        glBegin(GL_QUADS);
        mBatchOpen = true;
        mBatchTexture = texture->mTextureName;
        mBatchMode = mode;
        mBatchOpacity = opacity;
    }
    glTexCoord2f(s0, 0.0f);
    glVertex2f(o0.h, o0.v);
    glTexCoord2f(s0, 1.0f);
    glVertex2f(i0.h, i0.v);
    glTexCoord2f(s1, 1.0f);
    glVertex2f(i1.h, i1.v);
    glTexCoord2f(s1, 0.0f);
    glVertex2f(o1.h, o1.v);
    if (!mBatching)
        CloseTextureBatch();
}

void TRingDrawer::CloseTextureBatch()
{
    if (!mBatchOpen)
        return;
    mBatchOpen = false;
    glEnd();
    if (TOpenGLDrawer* gl = OpenDrawer(mScene))
        gl->DisableTexturing();
    glDisable(GL_TEXTURE_2D);
}

void TRingDrawer::DrawSegmentShadow(float alpha, const TRingSample& o0, const TRingSample& i0,
                                    const TRingSample& i1, const TRingSample& o1) const
{
    const TGLColour shadow(0.0f, 0.0f, 0.0f, alpha);
    const bool so0 = o0.IsShadowed();
    const bool si0 = i0.IsShadowed();
    const bool si1 = i1.IsShadowed();
    const bool so1 = o1.IsShadowed();
    if (!so0 && !si0 && !si1 && !so1)
        return;
    if (so0 && si0 && si1 && so1) {
        FillQuad(o0.windowPoint, i0.windowPoint, i1.windowPoint, o1.windowPoint, 4, shadow);
        return;
    }
    TRingSample a = o0; // the copies the searches move
    TRingSample b = o1;
    if (si0 && si1 && !so0 && !so1) {
        if (SearchShadowRadius(i0, a) && SearchShadowRadius(i1, b))
            FillQuad(a.windowPoint, i0.windowPoint, i1.windowPoint, b.windowPoint, 4, shadow);
    } else if (si0 && !si1 && !so0 && !so1) {
        TRingSample along = i1;
        if (SearchShadowRadius(i0, a) && SearchShadowAngle(i0, along))
            FillTriangle(a.windowPoint, i0.windowPoint, along.windowPoint, shadow);
    } else if (si1 && !si0 && !so0 && !so1) {
        TRingSample along = i0;
        if (SearchShadowRadius(i1, b) && SearchShadowAngle(i1, along))
            FillTriangle(along.windowPoint, i1.windowPoint, b.windowPoint, shadow);
    } else if (!so0 && si0 && si1 && so1) {
        TRingSample along = o0;
        if (SearchShadowRadius(i0, a) && SearchShadowAngle(o1, along)) {
            FillTriangle(a.windowPoint, along.windowPoint, o1.windowPoint, shadow);
            FillQuad(a.windowPoint, i0.windowPoint, i1.windowPoint, o1.windowPoint, 4, shadow);
        }
    } else if (so0 && si0 && si1 && !so1) {
        TRingSample along = o1;
        if (SearchShadowRadius(i1, b) && SearchShadowAngle(o0, along)) {
            FillTriangle(o0.windowPoint, b.windowPoint, along.windowPoint, shadow);
            FillQuad(o0.windowPoint, i0.windowPoint, i1.windowPoint, b.windowPoint, 4, shadow);
        }
    }
}

// ---- The ring's shadow on the globe ----

void TRingDrawer::BuildShadowPolygon(TPolygon& polygon, const TCartesian& node) const
{
    if (mBody == nullptr)
        return;
    TCartesian v = node;
    v.SetLength(mOuterRadius);
    v.z = 0.0;
    const TMatrix turn(kShadowStep, 0); // (x, y) to (x cos a + y sin a, y cos a - x sin a)
    FPoint window;
    for (int32_t k = 0; k < kShadowEdgePoints; ++k) {
        if (mBody->GetRingShadowPoint(v, window))
            polygon.AddPoint(window);
        v.SetRotated(turn, v);
    }
    v.SetLength(mInnerRadius);
    for (int32_t k = 0; k < kShadowEdgePoints; ++k) {
        if (mBody->GetRingShadowPoint(v, window))
            polygon.AddPoint(window);
        v.SetInverseRotated(turn, v);
    }
}
