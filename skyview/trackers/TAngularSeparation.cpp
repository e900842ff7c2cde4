#include "skyview/trackers/TAngularSeparation.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/Clamps.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/text/ModifierKeys.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/product/TProduct.h"
#include "layers/selection/TSelection.h"
#include "math/FColour.h"
#include "math/WholeNumbers.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneServices.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int16_t kTexts = 10006;
constexpr int16_t kOffSkyText = 14;
constexpr int16_t kAngleSuffix = 19;
constexpr int16_t kSeparationPrefix = 20;
constexpr int16_t kDistancePrefix = 21;
constexpr double kTenArcSeconds = 4.84813681109536e-05;
constexpr double kMetresPerAU = 149597870660.0;
constexpr double kSnapPixels = 10.0;
constexpr double kPi = 3.14159265358979323846;
constexpr uint8_t kAutomaticUnit = 1;

bool HasAdvancedFeatures()
{
    const TProduct* product = GetProduct(false);
    return product != nullptr && product->HasAdvancedFeatures();
}

// The colour with its lightness (HSL, 16-bit scale) lowered, not below 0.
RGBColor Darkened(const RGBColor& colour, int32_t amount)
{
    const double r = colour.red / 65535.0, g = colour.green / 65535.0, b = colour.blue / 65535.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const double lightness = (hi + lo) / 2.0;
    const double wanted = std::max(0.0, lightness - amount / 65535.0);
    if (lightness <= 0.0)
        return colour;
    const double f = wanted / lightness;
    return RGBColor{uint16_t(std::lround(colour.red * f)), uint16_t(std::lround(colour.green * f)),
                    uint16_t(std::lround(colour.blue * f))};
}

FColour ToFColour(const RGBColor& c)
{
    return FColour{c.red / 65535.0f, c.green / 65535.0f, c.blue / 65535.0f, 1.0f};
}

} // namespace

TAngularSeparation::TAngularSeparation(const TPoint16& start, TScene* scene) : TTracker(start, scene), mScene(scene)
{
}

TAngularSeparation::~TAngularSeparation() = default;

bool TAngularSeparation::UsesOverlay() const
{
    return mScene->IsOpenGLReady();
}

void TAngularSeparation::FormatSeparationText(double radians, LString& outText)
{
    outText.AssignString(LStr255(kTexts, kSeparationPrefix));
    LStr255 angle;
    if (radians >= kTenArcSeconds)
        FormatDegreesMinutesSeconds(radians, angle, false);
    else
        FormatAngleDecimalUnit(radians, angle, 2, true);
    outText.AppendBytes(angle.Chars(), uint8_t(std::min<int>(angle.Length(), 255 - outText.Length())));
}

void TAngularSeparation::FormatPositionAngleText(double radians, LString& outText)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.1f", radians * 57.29577951308232);
    outText.AssignCString(number);
    const LStr255 suffix(kTexts, kAngleSuffix);
    outText.AppendBytes(suffix.Chars(), uint8_t(std::min<int>(suffix.Length(), 255 - outText.Length())));
}

void TAngularSeparation::FormatDistanceText(double metres, LString& outText)
{
    outText.AssignString(LStr255(kTexts, kDistancePrefix));
    LStr255 distance;
    FormatDistance(metres, 3, distance, kAutomaticUnit);
    outText.AppendBytes(distance.Chars(), uint8_t(std::min<int>(distance.Length(), 255 - outText.Length())));
}

void TAngularSeparation::SetInfoFont(int16_t)
{
    TFontFace face;
    face.UseDefaultFace();
    face.SetSize(9);
    face.Apply(1.0);
}

void TAngularSeparation::MeasureLabelBox()
{
    SetInfoFont(9);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    LStr255 a;
    LStr255 b;
    FormatSeparationText(kPi, a);
    a.AppendChar('W');
    FormatPositionAngleText(kPi, b);
    b.AppendChar('W');
    mLabelWidth = int16_t(std::max(port.TextWidth(a), port.TextWidth(b)));
    FontMetrics metrics;
    port.GetFontMetrics(metrics);
    mLineHeight = int16_t(metrics.ascent + metrics.descent + metrics.leading);
    mLabelOrigin = TPoint32{metrics.ascent, 0};
    mLabelHeight = int16_t((HasAdvancedFeatures() ? 3 : 2) * mLineHeight + 5);
}

void TAngularSeparation::BeginTracking()
{
    TProjector& projector = mScene->GetProjector();
    if (!IsCommandKeyDown())
        mStartObject.reset(mScene->FindObjectAt(anchor));
    if (mStartObject != nullptr) {
        mStartObject->GetNativePosition(mScene->GetSituation(), mStartDirection);
        mStartDirection.SetLength(1.0);
        FPoint at{};
        mStartValid = projector.SkyToWindowF(4, mStartDirection, at);
        if (mStartValid)
            anchor = at;
    } else {
        mStartValid = projector.WindowToSky(4, anchor, mStartDirection);
    }
    MeasureLabelBox();
    if (UsesOverlay())
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(mScene);
    SetInfoFont(9);
    SetInfoColour(mScene);
    mLabelStore = std::make_unique<TBlitter>();
    mLabelStore->SetSize(port.GetDC(), mLabelWidth, mLabelHeight);
}

void TAngularSeparation::ConstrainPoint(const TPoint16&, TPoint16& ioPoint)
{
    if (IsControlKeyDown())
        return;
    const FPoint point{float(ioPoint.v), float(ioPoint.h)};
    std::unique_ptr<TSelection> object(mScene->FindObjectAt(point));
    if (object == nullptr)
        return;
    TCartesian position;
    object->GetNativePosition(mScene->GetSituation(), position);
    FPoint at{};
    if (mScene->GetProjector().SkyToWindowF(4, position, at) && FPointDistance(point, at) <= kSnapPixels)
        ioPoint = at.ToPoint16();
}

void TAngularSeparation::ContinueTracking(const TPoint16&, TPoint16& ioPoint, bool moved)
{
    mEndPoint = FPoint{float(ioPoint.v), float(ioPoint.h)};
    if (!UsesOverlay())
        return;
    if (!(moved || mScene->IsFullRedrawPending() || GetSceneServices().preferences.dragRedraw))
        return;
    DrawWithOverlay(*mScene);
}

FPoint TAngularSeparation::LabelOrigin(const FPoint& a, const FPoint& e, bool integerPath) const
{
    double dv = 0.0;
    double dh = 0.0;
    if (integerPath) {
        dv = double((TruncateToWhole<int32_t>(e.v) - TruncateToWhole<int32_t>(a.v)) / 2);
        dh = double((TruncateToWhole<int32_t>(e.h) - TruncateToWhole<int32_t>(a.h)) / 2 + 3);
    } else {
        dv = (double(e.v) - a.v) / 2.0;
        dh = (double(e.h) - a.h) / 2.0 + 3.0;
    }
    if (e.h < a.h) {
        if (e.v > a.v)
            dv += 13.0;
        else
            dv -= 2.0 * mLineHeight + 4.0;
    } else {
        if (e.v <= a.v)
            dv += 13.0;
        else
            dv -= 2.0 * mLineHeight + 3.0;
    }
    return FPoint{float(a.v + dv), float(a.h + dh)};
}

TAngularSeparation::SMeasure TAngularSeparation::Measure(const FPoint& end, bool integerPath)
{
    SMeasure m;
    TProjector& projector = mScene->GetProjector();
    SelectionSituation* situation = mScene->GetSituation();
    std::unique_ptr<TSelection> endObject;
    if (!IsControlKeyDown())
        endObject.reset(mScene->FindObjectAt(end));
    TCartesian endDirection;
    if (endObject != nullptr) {
        endObject->GetNativePosition(situation, endDirection);
        endDirection.SetLength(1.0);
        FPoint at{};
        m.endValid = projector.SkyToWindowF(4, endDirection, at);
        double distance = FPointDistance(end, at);
        if (integerPath)
            distance = std::trunc(distance);
        m.snapped = m.endValid && distance <= kSnapPixels;
    }
    if (!m.snapped)
        m.endValid = projector.WindowToSky(4, end, endDirection);
    m.drawn = std::fabs(double(anchor.h) - end.h) > 4.0 || std::fabs(double(anchor.v) - end.v) > 4.0;
    m.showAngle = m.drawn && m.endValid && HasAdvancedFeatures();
    TCartesian startSpace;
    TCartesian endSpace;
    m.showDistance = endObject != nullptr && mStartObject != nullptr &&
                     mStartObject->Get3DPosition(startSpace, situation) && endObject->Get3DPosition(endSpace, situation);
    m.separation = AngleBetween(mStartDirection, endDirection, false);
    m.positionAngle = ComputePositionAngle(mStartDirection, endDirection);
    if (m.showDistance) {
        const TCartesian d(endSpace.x - startSpace.x, endSpace.y - startSpace.y, endSpace.z - startSpace.z);
        m.metres = d.Length() * kMetresPerAU;
    }
    m.labelAt = LabelOrigin(anchor, end, integerPath);
    return m;
}

void TAngularSeparation::DrawLabel(const SMeasure& m, bool gdi)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const RGBColor highlight = GetSceneServices().preferences.highlightColour;
    const bool drawing = mScene->IsDrawing();
    LStr255 text;
    if (m.endValid)
        FormatSeparationText(m.separation, text);
    else
        text.AssignString(LStr255(kTexts, kOffSkyText));
    port.SetForeColour(gdi && drawing ? RGBColor{0, 0, 0} : highlight);
    port.MoveToF(m.labelAt);
    port.DrawString(text);
    int32_t line = 1;
    if (m.showAngle) {
        FormatPositionAngleText(m.positionAngle, text);
        port.SetForeColour(gdi && drawing ? RGBColor{0, 0, 0} : Darkened(highlight, 0x2222));
        port.MoveTo(TruncateToWhole<int32_t>(m.labelAt.h), TruncateToWhole<int32_t>(m.labelAt.v) + line * mLineHeight);
        port.DrawString(text);
        ++line;
    }
    if (m.showDistance) {
        FormatDistanceText(m.metres, text);
        RGBColor colour = GetSceneServices().preferences.hoverTextColour;
        if (gdi && drawing)
            colour = RGBColor{uint16_t(65535 - colour.red), uint16_t(65535 - colour.green),
                              uint16_t(65535 - colour.blue)};
        port.SetForeColour(colour);
        port.MoveTo(TruncateToWhole<int32_t>(m.labelAt.h), TruncateToWhole<int32_t>(m.labelAt.v) + line * mLineHeight);
        port.DrawString(text);
    }
}

void TAngularSeparation::DrawOverlay(TScene* scene)
{
    if (scene != mScene)
        return;
    const SMeasure m = Measure(mEndPoint, false);
    if (!m.drawn)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    if (mScene->IsOpenGLReady())
        mScene->GetOpenGLDrawer().SetDrawMode(1);
    port.DrawLine(anchor, mEndPoint, ToFColour(GetSceneServices().preferences.highlightColour), 1.5f, 0xFFFF);
    SetInfoColour(mScene);
    SetInfoFont(9);
    DrawLabel(m, false);
}

void TAngularSeparation::DrawFeedback(const TPoint16& anchorPoint, const TPoint16& point)
{
    if (std::abs(anchorPoint.h - point.h) <= 4 && std::abs(anchorPoint.v - point.v) <= 4)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.MoveTo(anchorPoint.h, anchorPoint.v);
    port.LineTo(point.h, point.v);
}

void TAngularSeparation::DrawInfo(const TPoint16&, const TPoint16& point)
{
    if (mLabelStore == nullptr)
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(mScene);
    HDC dc = port.GetDC();
    mLabelStore->RestoreBackground(dc);
    const SMeasure m = Measure(FPoint{float(point.v), float(point.h)}, true);
    if (!m.drawn)
        return;
    TPoint16 corner{TruncateToWhole<int16_t>(double(m.labelAt.v) - mLabelOrigin.v),
                    TruncateToWhole<int16_t>(double(m.labelAt.h) - mLabelOrigin.h)};
    mScene->LocalToPortPoint(corner);
    mLabelStore->SaveBackground(dc, corner.h, corner.v);
    SetInfoColour(mScene);
    SetInfoFont(9);
    DrawLabel(m, true);
}

void TAngularSeparation::EndTracking()
{
    if (mLabelStore != nullptr) {
        mLabelStore->RestoreBackground(TCorvaneGDI::Instance().GetDC());
        mLabelStore.reset();
    }
}
