// Textured quadrilaterals on the sky: OpenGL while a renderer is attached, else the software
// raster into the scene's off-screen pixels.
#include "render/texture/SkyImageQuads.h"

#include "framework/draw/TCorvaneGDI.h"
#include "math/TSkyRectangle.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/offscreen/SoftwareRaster.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/projection/TProjector.h"
#include "render/projection/TQTVRProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/texture/TTexture.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kKeyedDrawMode = 9;
// Beyond this distance from a parallelogram (|d.v| + |d.h|, pixels) a quad is drawn as two
// triangles.
constexpr float kParallelogramTolerance = 2.5f;

bool sFineSkyImages = false;

bool IsFinite(const FPoint& p) { return std::isfinite(p.v) && std::isfinite(p.h); }

int16_t TruncateToShort(float value)
{
    if (!(value > -32768.0f))
        return -32768;
    if (!(value < 32767.0f))
        return 32767;
    return int16_t(value);
}

// The OpenGL quad: corner 1 with entry 1, corner 2 with entry 3, corner 3 with entry 4, corner 4
// with entry 2; vertices at (h, v), texture coordinates (s, t) = (h, v) of the entry.
void DrawWithRenderer(TOpenGLDrawer& drawer, TTexture& texture, int32_t drawMode, double brightness,
                      const FPoint corners[4], const SQuadTexCoords& texCoords, const TGLColour* tint,
                      double opacity)
{
    if (texture.mTextureName == 0)
        texture.Reload(nullptr, true, 0);
    // No image, no quad: a white box would stand where the picture failed.
    if (texture.mTextureName == 0)
        return;
    drawer.SetDrawMode(drawMode);
    drawer.BindTexture(texture.mTextureName, false);
    TGLColour colour = tint != nullptr ? *tint : TGLColour(1.0f, 1.0f, 1.0f, 1.0f);
    colour.ScaleRGB(float(brightness * opacity));
    colour.alpha = float(opacity);
    colour.Apply();
    static constexpr int kEntryOfCorner[4] = {0, 2, 3, 1};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const FPoint& t = texCoords.entry[kEntryOfCorner[i]];
        glTexCoord2f(t.h, t.v);
        glVertex2f(corners[i].h, corners[i].v);
    }
    glEnd();
}

void DrawIntoPixels(TTexture& texture, int32_t drawMode, double brightness, const FPoint corners[4],
                    TScreenEnvironment& environment, const SQuadTexCoords& texCoords, double opacity)
{
    PixMapHandle destination = environment.GetPixMap();
    Ptr destinationBase = environment.GetPixelBase();
    if (destination == nullptr || destinationBase == nullptr)
        return;
    if (!texture.IsLoaded() || texture.GetPixMap() == nullptr) {
        // The image is read into pixels like the scene's (the raster maps equal pixel sizes).
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        GrafPtr world = nullptr;
        void* device = nullptr;
        port.GetQuickTimeGWorld(&world, &device);
        texture.Reload(destination, true, 0);
        port.SetQuickTimeGWorld(world, device);
    }
    PixMapHandle source = texture.GetPixMap();
    if (source == nullptr || *source == nullptr)
        return;
    uint8_t* const* rows = texture.GetOffscreenWorld();
    Ptr sourceBase = texture.GetOffscreen().GetPixelBase();
    if (rows == nullptr || sourceBase == nullptr)
        return;
    const Rect& sourceBounds = (*source)->bounds;
    const float width = float(sourceBounds.right - sourceBounds.left);
    const float height = float(sourceBounds.bottom - sourceBounds.top);
    if (!(width > 0.0f) || !(height > 0.0f))
        return;

    // 1.-2. Truncated corners; an upright rectangle at full brightness and full opacity is a
    // stretched copy of the whole image (the copy cannot dim, so a see-through image is mapped).
    TPoint16 c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = TPoint16{TruncateToShort(corners[i].v), TruncateToShort(corners[i].h)};
    if (c[2].v >= c[0].v && c[2].h >= c[0].h && c[1].h == c[0].h && c[3].v == c[0].v && brightness == 1.0 &&
        opacity >= 1.0) {
        const TRect16 to{c[0].v, c[0].h, c[2].v, c[2].h};
        TRect16 from{sourceBounds.top, sourceBounds.left, sourceBounds.bottom, sourceBounds.right};
        StretchPixMapRectKeyed(destination, destinationBase, to, source, sourceBase, from, 0,
                               drawMode == kKeyedDrawMode ? 0 : 100);
        return;
    }

    // 3. The raster: source points from the texture coordinates (entries 1, 4, 2, 3 hold corners
    // 1, 2, 3, 4 in the order corner 1, corner 4, corner 2, corner 3).
    auto sourcePoint = [&](const FPoint& t) { return FPoint{t.v * height, t.h * width}; };
    const FPoint s1 = sourcePoint(texCoords.entry[0]);
    const FPoint s4 = sourcePoint(texCoords.entry[1]);
    const FPoint s2 = sourcePoint(texCoords.entry[2]);
    const FPoint s3 = sourcePoint(texCoords.entry[3]);
    const FPoint& p1 = corners[0];
    const FPoint& p2 = corners[1];
    const FPoint& p3 = corners[2];
    const FPoint& p4 = corners[3];
    const int32_t kind = drawMode == kKeyedDrawMode ? kRasterKeyedCopy : kRasterAdd;
    const double level = std::clamp(brightness * opacity, 0.0, 1.0);
    const auto intensity = uint32_t(level * 65536.0);
    const float dv = (p2.v - p1.v) + p4.v - p3.v;
    const float dh = (p2.h - p1.h) + p4.h - p3.h;
    if (std::fabs(dv) + std::fabs(dh) > kParallelogramTolerance) {
        DrawImageParallelogram(destination, destinationBase, p1, p4, p2, source, sourceBase, s1, s4, s2,
                               rows, 0, kind, intensity, 0, 0, true);
        DrawImageParallelogram(destination, destinationBase, p4, p3, p2, source, sourceBase, s4, s3, s2,
                               rows, 0, kind, intensity, 0, 0, true);
    } else {
        DrawImageParallelogram(destination, destinationBase, p1, p4, p2, source, sourceBase, s1, s4, s2,
                               rows, 0, kind, intensity, 0, 0, false);
    }
}

// The projector as the arc measure wants it (its projection does not change the projector).
struct MeasuringProjector {
    TProjector& projector;
    bool SkyToWindowF(int frame, const TCartesian& direction, FPoint& out) const
    {
        return projector.SkyToWindowF(frame, direction, out);
    }
};

FPoint Average(const FPoint& a, const FPoint& b) { return FPoint{(a.v + b.v) * 0.5f, (a.h + b.h) * 0.5f}; }

} // namespace

void DrawTexturedQuad(TTexture& texture, int32_t drawMode, double brightness, const FPoint corners[4],
                      TScreenEnvironment* environment, const SQuadTexCoords& texCoords,
                      const TGLColour* tint, double opacity)
{
    for (int i = 0; i < 4; ++i)
        if (!IsFinite(corners[i]))
            return;
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        DrawWithRenderer(*drawer, texture, drawMode, brightness, corners, texCoords, tint, opacity);
        return;
    }
    if (environment != nullptr && environment->HasOffscreen())
        DrawIntoPixels(texture, drawMode, brightness, corners, *environment, texCoords, opacity);
}

int32_t ChooseSkyQuadLevel(double sagSum, double chordSum, bool fineImages, bool renderer, bool panoramicMovie)
{
    int32_t level = sagSum > 20.0 ? 0 : sagSum > 10.0 ? 1 : sagSum > 1.0 ? 2 : 3;
    if (fineImages) {
        if (sagSum > 0.1)
            --level;
        if (sagSum > 5.0 && level > 0)
            --level;
    }
    if (chordSum > 200.0 && level > 2)
        level = 2;
    if (!renderer)
        level = std::max(level, int32_t(2));
    if (panoramicMovie)
        level -= 2;
    return level;
}

void SetFineSkyImages(bool fine) { sFineSkyImages = fine; }
bool WantsFineSkyImages() { return sFineSkyImages; }

bool QuadOverlapsView(TRenderScene& scene, const FPoint corners[4])
{
    FRect view;
    scene.GetViewRect(view);
    float top = corners[0].v, bottom = corners[0].v, left = corners[0].h, right = corners[0].h;
    for (int i = 1; i < 4; ++i) {
        top = std::min(top, corners[i].v);
        bottom = std::max(bottom, corners[i].v);
        left = std::min(left, corners[i].h);
        right = std::max(right, corners[i].h);
    }
    return bottom >= view.top && top <= view.bottom && right >= view.left && left <= view.right;
}

void DrawSkyImageQuad(TTexture& texture, int32_t drawMode, double brightness, const TCartesian corners[4],
                      int32_t kind, const SQuadTexCoords& texCoords, TScreenEnvironment* environment,
                      TRenderScene& scene, double opacity)
{
    TProjector& projector = scene.GetProjector();
    const MeasuringProjector measure{projector};
    double chords = 0.0;
    const double sag = ProjectedArcDeviation(measure, kind, corners[1], corners[2], chords) +
                       ProjectedArcDeviation(measure, kind, corners[0], corners[2], chords);
    const int32_t level = ChooseSkyQuadLevel(sag, chords, WantsFineSkyImages(), GetOpenGLRenderer() != nullptr,
                                             projector.GetProjectionCommand() == cmd_QTVRProjection);
    DrawSkyQuadLevel(level, texture, drawMode, brightness, corners, kind, texCoords, environment, scene, opacity);
}

int32_t DrawSkyQuadLevel(int32_t level, TTexture& texture, int32_t drawMode, double brightness,
                         const TCartesian corners[4], int32_t kind, const SQuadTexCoords& texCoords,
                         TScreenEnvironment* environment, TRenderScene& scene, double opacity)
{
    TProjector& projector = scene.GetProjector();
    FPoint window[4];
    bool anyVisible = false;
    for (int i = 0; i < 4; ++i)
        anyVisible = projector.SkyToWindowF(kind, corners[i], window[i]) || anyVisible;
    if (!anyVisible || !QuadOverlapsView(scene, window))
        return 0;
    if (level >= 3) {
        DrawTexturedQuad(texture, drawMode, brightness, window, environment, texCoords, nullptr, opacity);
        return 1;
    }
    // The quarters: corners 1 to 4 with the edge midpoints 12, 23, 34, 41 and the centre (the
    // diagonal 1-3's midpoint); texture entries are stored 1, 4, 2, 3.
    TCartesian m12, m23, m34, m41, centre;
    m12.SetNormalizedSum(corners[0], corners[1]);
    m23.SetNormalizedSum(corners[1], corners[2]);
    m34.SetNormalizedSum(corners[2], corners[3]);
    m41.SetNormalizedSum(corners[3], corners[0]);
    centre.SetNormalizedSum(corners[0], corners[2]);
    const FPoint& t1 = texCoords.entry[0];
    const FPoint& t4 = texCoords.entry[1];
    const FPoint& t2 = texCoords.entry[2];
    const FPoint& t3 = texCoords.entry[3];
    const FPoint u12 = Average(t1, t2), u23 = Average(t2, t3), u34 = Average(t3, t4), u41 = Average(t4, t1);
    const FPoint uc = Average(t1, t3);
    struct Quarter {
        TCartesian c[4];
        SQuadTexCoords t;
    };
    const Quarter quarters[4] = {
        {{corners[0], m12, centre, m41}, {{t1, u41, u12, uc}}},
        {{m12, corners[1], m23, centre}, {{u12, uc, t2, u23}}},
        {{centre, m23, corners[2], m34}, {{uc, u34, u23, t3}}},
        {{m41, centre, m34, corners[3]}, {{u41, t4, uc, u34}}},
    };
    int32_t drawn = 0;
    for (const Quarter& q : quarters)
        drawn += DrawSkyQuadLevel(level + 1, texture, drawMode, brightness, q.c, kind, q.t, environment, scene,
                                  opacity);
    return drawn;
}

int32_t SkyTextureGridSteps(double scale, double cell)
{
    if (!(cell > 0.0) || !std::isfinite(scale))
        return 1;
    const double steps = scale * (scale / cell) / 13.0;
    // A grid finer than the window has pixels gains nothing; the count stays bounded.
    return int32_t(std::clamp(steps, 0.0, 4096.0)) + 1;
}

void DrawSkyTextureGrid(TRenderScene& scene, TTexture& texture, const FRect& texRect, int32_t drawMode,
                        double brightness, double opacity, const FPoint& cell, const TCartesian view[5])
{
    TOpenGLDrawer* drawer = GetOpenGLRenderer();
    if (drawer == nullptr)
        return;
    if (texture.mTextureName == 0)
        texture.Reload(nullptr, true, 0);
    if (texture.mTextureName == 0)
        return;
    drawer->BindTexture(texture.mTextureName, false);
    drawer->SetDrawMode(drawMode);
    TGLColour colour(1.0f, 1.0f, 1.0f, 1.0f);
    colour.ScaleRGB(float(brightness * opacity));
    colour.alpha = float(opacity);
    colour.Apply();
    // The rectangle's corners 0 top left, 1 top right, 2 bottom left, 3 bottom right are this
    // grid's corners 1, 4, 2 and 3.
    const TSkyRectangle rectangle(view[4], view[0], view[3], view[1], view[2]);
    TProjector& projector = scene.GetProjector();
    const double scale = projector.GetScale();
    const int32_t columns = SkyTextureGridSteps(scale, cell.h);
    const int32_t rows = SkyTextureGridSteps(scale, cell.v);
    const double width = texRect.right - texRect.left;
    const double height = texRect.bottom - texRect.top;
    TCartesian topLeft, topRight;
    rectangle.GetPoint(0.0, 0.0, topLeft);
    rectangle.GetPoint(1.0, 0.0, topRight);
    for (int32_t i = 0; i < rows; ++i) {
        TCartesian bottomLeft, bottomRight;
        rectangle.GetPoint(0.0, double(i + 1) / rows, bottomLeft);
        rectangle.GetPoint(1.0, double(i + 1) / rows, bottomRight);
        const auto t0 = float(texRect.top + height * i / rows);
        const auto t1 = float(texRect.top + height * (i + 1) / rows);
        glBegin(GL_QUAD_STRIP);
        for (int32_t j = 0; j <= columns; ++j) {
            const double f = double(j) / columns;
            const auto s = float(texRect.left + width * f);
            TCartesian top, bottom;
            top.SetSlerp(f, topLeft, topRight);
            bottom.SetSlerp(f, bottomLeft, bottomRight);
            FPoint a, b;
            projector.ViewVectorToWindow(top, a);
            projector.ViewVectorToWindow(bottom, b);
            glTexCoord2f(s, t0);
            glVertex2f(a.h, a.v);
            glTexCoord2f(s, t1);
            glVertex2f(b.h, b.v);
        }
        glEnd();
        topLeft = bottomLeft;
        topRight = bottomRight;
    }
}
