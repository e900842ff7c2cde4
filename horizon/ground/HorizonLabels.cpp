// The eight compass labels on the horizon circle: turned along the horizon through OpenGL,
// centred 30 pixels below their point on the plain path.
#include "horizon/ground/THorizonGround.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/TLabelScene.h"
#include "framework/product/TProduct.h"
#include "horizon/options/THorizonOptions.h"
#include "math/TCartesian.h"
#include "math/WholeNumbers.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/TScene.h"

#include <cmath>

namespace {

constexpr int16_t kCompassTexts = 10113;
constexpr int16_t kArdentCardinalTexts = 10126;
constexpr char kArdentEdition = 'k';
constexpr int32_t kLocalFrame = 1;
constexpr double kHalfRoot = 0.707106781187;
constexpr double kTurnAngle = 0.0001; // radians, towards increasing azimuth
constexpr float kPlainDrop = 30.0f;   // pixels below the point

struct CompassLabel {
    int16_t item;
    double x, y; // in units of the radius (d for the intermediate points)
    bool cardinal;
};

// Drawn in this order: north-east, north, north-west, west, south-west, south, south-east, east.
constexpr CompassLabel kLabels[] = {
    {6, 1, -1, false}, {1, 1, 0, true},   {5, 1, 1, false},   {4, 0, 1, true},
    {7, -1, 1, false}, {2, -1, 0, true},  {8, -1, -1, false}, {3, 0, -1, true},
};

bool InsideHalfOpen(const FRect& frame, const FPoint& point)
{
    return frame.top <= point.v && point.v < frame.bottom && frame.left <= point.h && point.h < frame.right;
}

void DrawOneLabel(TScene& scene, int16_t item, const TCartesian& direction, const FRect& frame,
                  TLabelPainter* painter, bool alternate, double opacity)
{
    TProjector& projector = scene.GetProjector();
    FPoint point;
    if (!projector.SkyToWindowF(kLocalFrame, direction, point) || !InsideHalfOpen(frame, point))
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (scene.IsInvertedDrawing())
        port.SetForeColour(RGBColor{0, 0, 0});
    const LStr255 text(alternate ? kArdentCardinalTexts : kCompassTexts, item);
    if (painter == nullptr) {
        const int32_t width = port.TextWidth(text);
        port.MoveTo(TruncateToWhole<int>(double(point.h) - double(width / 2)),
                    TruncateToWhole<int>(double(point.v + kPlainDrop)));
        port.DrawString(text);
        return;
    }
    // Along the horizon: a point a little further in azimuth gives the line's direction.
    const double c = std::cos(kTurnAngle);
    const double s = std::sin(kTurnAngle);
    const TCartesian turned(c * direction.x + s * direction.y, -s * direction.x + c * direction.y, direction.z);
    FPoint next;
    projector.SkyToWindowF(kLocalFrame, turned, next);
    float dv = next.v - point.v;
    float dh = next.h - point.h;
    const bool mirrorH = projector.IsFlippedHorizontally();
    const bool mirrorV = projector.IsFlippedVertically();
    if (mirrorH)
        dh = -dh;
    if (mirrorV)
        dv = -dv;
    float angle = float(std::atan2(double(dv), double(dh)));
    if (mirrorH != mirrorV)
        angle = -angle;
    dv /= 2.0f;
    dh /= 2.0f;
    const FPoint anchor{point.v + dv, point.h + dh};
    const int32_t width = port.TextWidth(text);
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    painter->DrawLabelString(text, anchor, double(angle), TruncateToWhole<int16_t>(double(width)), metrics,
                             GetCurrentLabelScene(), opacity);
}

} // namespace

void THorizonGround::DrawHorizonLabels(double zenithCosine)
{
    if (mOptions == nullptr)
        return;
    FRect frame;
    mScene.GetLocalFrameF(frame);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const TFontFace& font = mOptions->GetFontFace();
    const RGBColor& colour = mOptions->GetLabelColour();
    const double textScale = mScene.GetTextScale();
    TLabelPainter painter;
    TLabelPainter* record = nullptr;
    if (mScene.FindOpenGLDrawer() != nullptr) {
        painter.Begin(GetCurrentLabelScene(), mScene.IsPrinting());
        painter.SetFont(font.GetNameRef(), font.GetSize(), colour, textScale, uint8_t(font.GetStyle()));
        record = &painter;
    }
    font.Apply(textScale);
    port.SetForeColour(colour);
    // A horizon height beyond the zenith gives no radius: no label passes the frame test.
    const double square = 1.0 - zenithCosine * zenithCosine;
    if (!(square >= 0.0))
        return;
    const double r = std::sqrt(square);
    const double d = r * kHalfRoot;
    const TProduct* product = GetProduct(false);
    const bool ardent = product != nullptr && product->GetEditionLetter() == kArdentEdition;
    const double opacity = mOptions->GetEnabled().GetLevel() * mOptions->GetBrightness();
    for (const CompassLabel& label : kLabels) {
        const double scale = label.cardinal ? r : d;
        const TCartesian direction(label.x * scale, label.y * scale, zenithCosine);
        DrawOneLabel(mScene, label.item, direction, frame, record, label.cardinal && ardent, opacity);
    }
}
