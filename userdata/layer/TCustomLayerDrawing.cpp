// How the user data layer draws one object: star-like discs for the star types, the ellipse of
// the extent of an object large enough, else one of the eight symbols in its style's colour.
#include "userdata/layer/TCustomLayer.h"

#include "userdata/data/TCustomDI.h"
#include "userdata/data/TObjectOutlines.h"
#include "userdata/layer/TCustomOptions.h"

#include "stars/layer/StarCanvas.h"
#include "stars/layer/StarDrawing.h"

#include "layers/catalogue/CustomRecordView.h"
#include "layers/selection/ObjectTypes.h"
#include "math/TSkyRectangle.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TGLColour.h"
#include "render/colour/TRGBColour.h"
#include "render/projection/InscribedEllipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t kEllipsePoints = 48;

bool Inside(const FRect& rect, float v, float h)
{
    return v >= rect.top && v < rect.bottom && h >= rect.left && h < rect.right;
}

} // namespace

void TCustomLayer::DrawObject(float v, float h, const uint8_t* record, int16_t magnitude, double fade)
{
    const CustomRecordView view(record);
    const OSType code = view.GetObjectType(*mDataItem);
    TCustomOptions& options = GetCustomOptions();
    const double layerLevel = options.GetEnabled().GetLevel() * options.GetBrightness();
    const double objectLevel = fade * layerLevel;
    if (code == FourCC("Sxxx") || code == FourCC("S2xx") || code == FourCC("SxxV")) {
        const float radius = DrawStarLike(v, h, magnitude, layerLevel);
        if (code == FourCC("S2xx") && radius > 0.0f && mCanvas != nullptr)
            DrawDoubleStarMark(*mCanvas, FPoint{v, h}, float(3.0 * mPrintScale), radius,
                mDataItem->GetStyleColour(view.GetStyle()), false, layerLevel);
        return;
    }
    const TFadingBoolean& markers = options.Markers();
    const TFadingBoolean& pictures = options.Pictures();
    float first = 0.0f, second = 0.0f, angle = 0.0f;
    if (mExtentsPossible &&
        view.GetExtent(float(mDataItem->GetDefaultSize()), mMinExtentAngle, first, second, angle)) {
        // No picture caches yet: an object's picture never replaces its ellipse, so the ellipse
        // is only dimmed by the pictures switch while it fades.
        const bool picturesRan = !mPrinting && pictures.IsOnOrFading();
        if (markers.IsOnOrFading()) {
            double level = objectLevel * markers.GetLevel();
            if (picturesRan)
                level *= pictures.GetLevel();
            if (!(mDataItem->GetOutlines() != nullptr && options.Outlines().IsOnOrFading() && DrawOutline(record, level)))
                DrawExtent(record, first, second, angle, level);
        }
        return;
    }
    if (!markers.IsOnOrFading())
        return;
    const double level = objectLevel * markers.GetLevel();
    if (view.GetStyle() < 8)
        DrawSymbol(v, h, view.GetStyle(), level);
    else
        DrawStarLike(v, h, magnitude, level);
}

float TCustomLayer::DrawStarLike(float v, float h, int16_t magnitude, double level)
{
    if (!Inside(mViewRect, v, h) || mCanvas == nullptr)
        return 0.0f;
    const float radius = float(GetMagnitudeDiscRadius(mScene, magnitude));
    DrawStarDisc(*mCanvas, FPoint{v, h}, radius, nullptr, false, false, level);
    return radius;
}

void TCustomLayer::DrawExtent(const uint8_t* record, float first, float second, float angle, double level)
{
    if (mCanvas == nullptr)
        return;
    const CustomRecordView view(record);
    const TSkyRectangle rectangle(view.GetDirection(), second, first, angle);
    FPoint corners[4];
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i)
        if (!Project(rectangle.corners[order[i]], corners[i]))
            return;
    const double intensity = std::min(0.6 * GetCustomOptions().GetObjectBrightness() / 65536.0, 1.0);
    RGBColor colour = mDataItem->GetStyleColour(view.GetStyle());
    colour.red = uint16_t(colour.red * intensity);
    colour.green = uint16_t(colour.green * intensity);
    colour.blue = uint16_t(colour.blue * intensity);
    if (mPrinting) {
        InvertRGBColour(colour);
        MakeGreyRGBColour(colour);
    }
    TGLColour line(colour);
    line.alpha = float(level);
    std::vector<FPoint> points;
    if (!InscribedEllipsePoints(corners, kEllipsePoints, points))
        return;
    for (std::size_t i = 0; i < points.size(); ++i)
        mCanvas->DrawLine(points[i], points[(i + 1) % points.size()], line);
}

bool TCustomLayer::DrawOutline(const uint8_t* record, double level)
{
    TObjectOutlinesCache* outlines = mDataItem->GetOutlines();
    if (outlines == nullptr || mCanvas == nullptr)
        return false;
    TObjectOutline* outline = outlines->FindOutline(record, *mDataItem);
    if (outline == nullptr)
        return false;
    double intensity = GetCustomOptions().GetObjectBrightness() / 65536.0;
    if (!(intensity <= 1.0))
        intensity = 1.0;
    RGBColor colour = GetCustomOptions().GetOutlineColour();
    colour.red = uint16_t(colour.red * intensity);
    colour.green = uint16_t(colour.green * intensity);
    colour.blue = uint16_t(colour.blue * intensity);
    if (mPrinting) {
        InvertRGBColour(colour);
        MakeGreyRGBColour(colour);
    }
    TGLColour line(colour);
    line.red *= float(level);
    line.green *= float(level);
    line.blue *= float(level);
    line.alpha = float(level);
    const std::vector<TCartesian>& points = outline->GetPoints();
    std::vector<FPoint> window(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        Project(points[i], window[i]);
    for (std::size_t i = 0; i < window.size(); ++i)
        mCanvas->DrawLine(window[i], window[(i + 1) % window.size()], line);
    return true;
}

void TCustomLayer::DrawDot(float h, float v, float size, const TGLColour& colour, bool ring)
{
    if (mCanvas == nullptr)
        return;
    if (ring) {
        const float radius = size / 2.0f;
        constexpr int kSides = 16;
        for (int i = 0; i < kSides; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kSides, b = 2.0 * std::numbers::pi * (i + 1) / kSides;
            mCanvas->DrawLine(FPoint{float(v + radius * std::sin(a)), float(h + radius * std::cos(a))},
                FPoint{float(v + radius * std::sin(b)), float(h + radius * std::cos(b))}, colour);
        }
        return;
    }
    if (mCanvas->GetPath() == StarCanvas::Path::Port) {
        mCanvas->PaintOval(FRect(v - size / 2.0f, h - size / 2.0f, v + size / 2.0f, h + size / 2.0f));
        return;
    }
    mCanvas->DrawSprite(FPoint{v, h}, size, &colour, false, false);
}

void TCustomLayer::DrawSymbol(float v, float h, int32_t style, double level)
{
    TGLColour colour(mDataItem->GetStyleColour(style));
    if (mCanvas != nullptr && mCanvas->IsNightVision())
        colour = TGLColour(1.0f, 0.0f, 0.0f, 1.0f);
    if (mPrinting) {
        const RGBColor grey{20000, 20000, 20000};
        colour = TGLColour(grey);
    }
    float s = float(1.3 * mPrintScale);
    colour.red *= float(level);
    colour.green *= float(level);
    colour.blue *= float(level);
    colour.alpha = float(level);
    s *= float(level);
    auto dot = [&](float dh, float dv, float size, bool ring = false) { DrawDot(h + dh, v + dv, size, colour, ring); };
    auto line = [&](float h1, float v1, float h2, float v2) {
        if (mCanvas != nullptr)
            mCanvas->DrawLine(FPoint{v + v1, h + h1}, FPoint{v + v2, h + h2}, colour);
    };
    switch (style % 8) {
    case 0:
        dot(0, 0, s);
        dot(0, 0, s);
        dot(2 * s, 2 * s, s), dot(-2 * s, 2 * s, s), dot(2 * s, -2 * s, s), dot(-2 * s, -2 * s, s);
        break;
    case 1:
        dot(0, -3 * s, s), dot(2 * s, -2 * s, s), dot(3 * s, 0, s), dot(2 * s, 2 * s, s);
        dot(0, 3 * s, s), dot(-2 * s, 2 * s, s), dot(-3 * s, 0, s), dot(-2 * s, -2 * s, s);
        break;
    case 2:
        dot(0, 0, 2 * s);
        dot(0, 0, 4 * s, true);
        break;
    case 3:
        line(-1.75f * s, 0, 1.75f * s, 0);
        line(0, -1.75f * s, 0, 1.75f * s);
        break;
    case 4:
        dot(0, 0, 3 * s, true);
        line(-4.3f * s, 0, -2.5f * s, 0), line(2.5f * s, 0, 4.3f * s, 0);
        line(0, -4.3f * s, 0, -2.5f * s), line(0, 2.5f * s, 0, 4.3f * s);
        break;
    case 5: {
        const float hx[6] = {-2 * s, -s, s, 2 * s, s, -s};
        const float vx[6] = {0, -s, -s, 0, s, s};
        for (int i = 0; i < 6; ++i)
            line(hx[i], vx[i], hx[(i + 1) % 6], vx[(i + 1) % 6]);
        break;
    }
    case 6:
        line(-2.5f * s, 0, 2.5f * s, 0);
        line(0, -2.5f * s, 0, 2.5f * s);
        break;
    default:
        dot(0, 0, s);
        break;
    }
}
