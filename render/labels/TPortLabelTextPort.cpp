// The label pass's text port over the drawing port.
#include "render/labels/TPortLabelTextPort.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;

TFontFace FontFaceFor(const TLabelFace& face)
{
    TFontFace font;
    font.SetName(LStr255(face.name));
    font.SetSize(face.size);
    font.SetStyle(face.style);
    return font;
}
} // namespace

void TPortLabelTextPort::ApplyFace(const TLabelFace& face, double scale)
{
    FontFaceFor(face).Apply(scale);
    // A size that truncates to 0 (or a scale that is not finite) would give the port's
    // default size instead of the smallest one.
    if (GetTextSize() < 1)
        SetTextSize(1);
}

int16_t TPortLabelTextPort::GetTextSize() const
{
    const GrafPtr port = GetCurrentQuickTimePort();
    return port != nullptr ? port->txSize : int16_t(0);
}

void TPortLabelTextPort::SetTextSize(int16_t size) { TCorvaneGDI::Instance().SetTextSize(size); }

void TPortLabelTextPort::GetFontMetrics(TLabelFontMetrics& outMetrics) const
{
    FontMetrics metrics;
    TCorvaneGDI::Instance().GetFontMetrics(metrics);
    outMetrics.ascent = float(metrics.ascent);
    outMetrics.descent = float(metrics.descent);
    outMetrics.widest = float(metrics.widMax);
    outMetrics.leading = float(metrics.leading);
}

float TPortLabelTextPort::TextWidth(const LString& text) const
{
    return float(TCorvaneGDI::Instance().TextWidth(text));
}

void TPortLabelTextPort::DrawText(const FPoint& origin, const LString& text,
                                  const TLabelFace& /*face*/, const TGLColour& colour, float angle)
{
    if (text.Length() == 0 || !std::isfinite(origin.h) || !std::isfinite(origin.v))
        return;
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(FColourToRGBColor(colour));
    if (angle == 0.0f || !std::isfinite(angle)) {
        port.MoveToF(origin);
        port.DrawString(text);
    } else {
        port.DrawStringAngled(origin, text, double(angle) * kDegreesPerRadian);
    }
}

void TPortLabelTextPort::DrawMarkerTriangle(const FPoint corners[3], const TGLColour& colour, double scale)
{
    // The port reads the flag as "outline" with a renderer and as "fill" through GDI, which gives
    // a filled marker on screen up to scale 2 and an outlined one through GDI.
    const bool large = scale > 2.0;
    const bool outline = GetOpenGLRenderer() != nullptr ? large : !large;
    const FColour c{colour.red, colour.green, colour.blue, colour.alpha};
    if (TOpenGLDrawer* drawer = GetOpenGLRenderer()) {
        // The marker's box becomes opaque first, so that a read-back with alpha keeps it.
        const float top = std::min({corners[0].v, corners[1].v, corners[2].v});
        const float left = std::min({corners[0].h, corners[1].h, corners[2].h});
        const float bottom = std::max({corners[0].v, corners[1].v, corners[2].v});
        const float right = std::max({corners[0].h, corners[1].h, corners[2].h});
        drawer->FillAlphaOpaque(FRect(top, left, bottom, right));
    }
    TCorvaneGDI::Instance().DrawTriangle(corners[0], corners[1], corners[2], 3, c, outline, float(scale * 0.5));
}
