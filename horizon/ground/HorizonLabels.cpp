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

struct CompassPoint {
    int16_t item;
    double x, y; // in units of the radius (d for the intermediate points)
    bool cardinal;
};

// Drawn in this order: north-east, north, north-west, west, south-west, south, south-east, east.
constexpr CompassPoint kPoints[] = {
    {6, 1, -1, false}, {1, 1, 0, true},   {5, 1, 1, false},   {4, 0, 1, true},
    {7, -1, 1, false}, {2, -1, 0, true},  {8, -1, -1, false}, {3, 0, -1, true},
};

} // namespace

bool IsCompassLabelInFrame(const FRect& frame, const FPoint& point)
{
    return frame.top <= point.v && point.v < frame.bottom && frame.left <= point.h && point.h < frame.right;
}

void TurnCompassLabel(const SCompassLabel& label, bool mirroredLeftRight, bool mirroredTopBottom, FPoint& outAnchor,
                      float& outAngle)
{
    float dv = label.next.v - label.point.v;
    float dh = label.next.h - label.point.h;
    if (mirroredLeftRight)
        dh = -dh;
    if (mirroredTopBottom)
        dv = -dv;
    outAngle = float(std::atan2(double(dv), double(dh)));
    if (mirroredLeftRight != mirroredTopBottom)
        outAngle = -outAngle;
    dv /= 2.0f;
    dh /= 2.0f;
    outAnchor = FPoint{label.point.v + dv, label.point.h + dh};
}

Point PlainCompassLabelPen(const FPoint& point, int32_t textWidth)
{
    Point pen;
    pen.h = TruncateToWhole<int16_t>(double(point.h) - double(textWidth / 2));
    pen.v = TruncateToWhole<int16_t>(double(point.v + kPlainDrop));
    return pen;
}

std::vector<SCompassLabel> THorizonGround::LayOutHorizonLabels(double zenithCosine) const
{
    std::vector<SCompassLabel> labels;
    // A horizon height beyond the zenith gives no radius: no label passes the frame test.
    const double square = 1.0 - zenithCosine * zenithCosine;
    if (!(square >= 0.0))
        return labels;
    FRect frame;
    mScene.GetLocalFrameF(frame);
    TProjector& projector = mScene.GetProjector();
    const double r = std::sqrt(square);
    const double d = r * kHalfRoot;
    const TProduct* product = GetProduct(false);
    const bool ardent = product != nullptr && product->GetEditionLetter() == kArdentEdition;
    const double c = std::cos(kTurnAngle);
    const double s = std::sin(kTurnAngle);
    for (const CompassPoint& compass : kPoints) {
        const double scale = compass.cardinal ? r : d;
        const TCartesian direction(compass.x * scale, compass.y * scale, zenithCosine);
        SCompassLabel label;
        if (!projector.SkyToWindowF(kLocalFrame, direction, label.point) || !IsCompassLabelInFrame(frame, label.point))
            continue;
        // A point a little further in azimuth gives the horizon's direction in the window.
        const TCartesian turned(c * direction.x + s * direction.y, -s * direction.x + c * direction.y, direction.z);
        projector.SkyToWindowF(kLocalFrame, turned, label.next);
        label.list = compass.cardinal && ardent ? kArdentCardinalTexts : kCompassTexts;
        label.item = compass.item;
        labels.push_back(label);
    }
    return labels;
}

void THorizonGround::DrawHorizonLabels(double zenithCosine)
{
    if (mOptions == nullptr)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const TFontFace& font = mOptions->GetFontFace();
    const RGBColor& colour = mOptions->GetLabelColour();
    const double textScale = mScene.GetTextScale();
    TLabelPainter painter;
    const bool alongHorizon = mScene.FindOpenGLDrawer() != nullptr;
    if (alongHorizon) {
        painter.Begin(GetCurrentLabelScene(), mScene.IsPrinting());
        painter.SetFont(font.GetNameRef(), font.GetSize(), colour, textScale, uint8_t(font.GetStyle()));
    }
    font.Apply(textScale);
    port.SetForeColour(colour);
    const TProjector& projector = mScene.GetProjector();
    const double opacity = mOptions->GetEnabled().GetLevel() * mOptions->GetBrightness();
    for (const SCompassLabel& label : LayOutHorizonLabels(zenithCosine)) {
        if (mScene.IsInvertedDrawing())
            port.SetForeColour(RGBColor{0, 0, 0});
        const LStr255 text(label.list, label.item);
        const int32_t width = port.TextWidth(text);
        if (!alongHorizon) {
            const Point pen = PlainCompassLabelPen(label.point, width);
            port.MoveTo(pen.h, pen.v);
            port.DrawString(text);
            continue;
        }
        FPoint anchor;
        float angle = 0.0f;
        TurnCompassLabel(label, projector.IsFlippedHorizontally(), projector.IsFlippedVertically(), anchor, angle);
        FontMetrics metrics;
        port.GetFontMetrics(metrics);
        painter.DrawLabelString(text, anchor, double(angle), TruncateToWhole<int16_t>(double(width)), metrics,
                                GetCurrentLabelScene(), opacity);
    }
}
