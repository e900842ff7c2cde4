#include "stars/layer/StarDrawing.h"

#include "stars/catalogue/HTStarRecord.h"
#include "stars/layer/StarCanvas.h"

#include "math/TCartesian.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TGLColour.h"
#include "render/projection/SaturatingCast.h"

#include <cmath>
#include <cstdlib>

namespace {

TGLColour MarkColour(const StarCanvas& canvas, const RGBColor& rgb, bool invert, double fade)
{
    TGLColour c(float(rgb.red / 65535.0), float(rgb.green / 65535.0), float(rgb.blue / 65535.0), 1.0f);
    if (invert) {
        c.red = 1.0f - c.red;
        c.green = 1.0f - c.green;
        c.blue = 1.0f - c.blue;
    }
    if (canvas.IsNightVision())
        c = TGLColour(1.0f, 1.0f, 1.0f, 1.0f);
    if (canvas.GetPath() == StarCanvas::Path::OpenGL) {
        c.red = float(c.red * fade);
        c.green = float(c.green * fade);
        c.blue = float(c.blue * fade);
        c.alpha = float(fade);
    }
    return c;
}

FRect OvalRect(float x, float y, float size)
{
    float half = size / 2.0f;
    if (half < 0.51f)
        half = 0.51f;
    return FRect(y - half, x - half, y - half + size, x - half + size);
}

} // namespace

void DrawStarDisc(StarCanvas& canvas, const FPoint& point, float size, const TGLColour* colour, bool bright,
    bool immediate, double fade)
{
    switch (canvas.GetPath()) {
    case StarCanvas::Path::OpenGL:
        canvas.DrawSprite(point, float(size * fade), colour, bright, immediate);
        return;
    case StarCanvas::Path::None:
        return;
    case StarCanvas::Path::Offscreen: {
        // Points far outside the buffer saturate instead of overflowing.
        int32_t x = SaturatingTrunc(double(point.h) * 256.0, -2147483647, 2147483647, 0);
        int32_t y = SaturatingTrunc(double(point.v) * 256.0, -2147483647, 2147483647, 0);
        int32_t s = SaturatingTrunc(double(size) * 256.0, 0, 2147483647, 0);
        if (s > 5120 && !bright) {
            int32_t radius = s / 100;
            if (radius < 7)
                radius = 7;
            canvas.PaintStarDisc(x >> 8, y >> 8, radius, colour);
        } else {
            canvas.PlotStar(s, x, y, s < 512 ? nullptr : colour);
        }
        return;
    }
    case StarCanvas::Path::Port:
        canvas.PaintOval(OvalRect(point.h, point.v, size));
        return;
    }
}

void DrawProperMotionVector(StarCanvas& canvas, float x, float y, const TCartesian& direction, int32_t pmA,
    int32_t pmB, float size, const RGBColor& colour, bool invert, double fade, double scale, double minimum)
{
    if (pmA == 0 && pmB == 0)
        return;
    double m = (std::abs(pmA) + std::abs(pmB)) * scale * 0.4;
    if (m < 2.0 || (minimum >= 0.0 && m < minimum))
        return;
    TCartesian offset;
    ProperMotionOffset(direction, pmA, pmB, offset);
    double f = canvas.RadiansPerPixel() * scale;
    TCartesian end(direction.x + offset.x * f, direction.y + offset.y * f, direction.z + offset.z * f);
    end.Normalize();
    FPoint to;
    if (!canvas.SkyToWindow(end, to))
        return;
    double dx = to.h - x, dy = to.v - y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (!(d > 1.0))
        return;
    if (size > 1.0f) {
        to.h = float(to.h + dx * size / d);
        to.v = float(to.v + dy * size / d);
    }
    canvas.DrawLine(FPoint{y, x}, to, MarkColour(canvas, colour, invert, fade));
}

int32_t VariableMarkDots(float size, int32_t kind)
{
    if (kind == 1 || kind == 5)
        return 0;
    if (size < 1.1f)
        kind = 2;
    else if (size < 2.5f && kind == 4)
        kind = 3;
    switch (kind) {
    case 2:
    case 7:
        return 8;
    case 3:
    case 6:
        return 12;
    case 4:
        return 24;
    default:
        return 0;
    }
}

void DrawVariableMark(StarCanvas& canvas, const FPoint& point, float size, const TGLColour* colour, int32_t kind,
    bool bright, double fade)
{
    int32_t dots = VariableMarkDots(size, kind);
    if (dots == 0)
        return;
    bool portMode = canvas.GetPath() == StarCanvas::Path::Port || canvas.GetPath() == StarCanvas::Path::None;
    double dot = size * 0.25;
    double ring = size < 3.0f ? 3.0 : size;
    if (dot < 0.4)
        dot = 0.4;
    if (!portMode && dot > 1.3)
        dot = 1.3;
    double step = 2.0 * 3.14159265358979323846 / dots;
    double c = std::cos(step), s = std::sin(step);
    double ox = 0.0, oy = ring;
    for (int32_t i = 0; i < dots; ++i) {
        FPoint centre{float(point.v + oy), float(point.h + ox)};
        if (portMode)
            canvas.PaintOval(FRect(float(centre.v - dot / 2), float(centre.h - dot / 2), float(centre.v + dot / 2),
                float(centre.h + dot / 2)));
        else
            DrawStarDisc(canvas, centre, float(dot), colour, bright, false, fade);
        double nx = ox * c + oy * s;
        double ny = oy * c - ox * s;
        ox = nx;
        oy = ny;
    }
}

void DrawDoubleStarMark(StarCanvas& canvas, const FPoint& point, float length, float size, const RGBColor& colour,
    bool invert, double fade)
{
    float half = (size * 1.8f + length) * 0.5f;
    canvas.DrawLine(FPoint{point.v - half, point.h}, FPoint{point.v + half, point.h},
        MarkColour(canvas, colour, invert, fade));
}
