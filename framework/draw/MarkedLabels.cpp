// Marked labels, bevelled boxes, etched lines and colour lightness.
#include "framework/draw/MarkedLabels.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/TLabelScene.h"
#include "framework/draw/TPortRenderer.h"
#include "framework/shell/ColourConversion.h"

#include <cmath>

namespace {

TCorvaneGDI& Port() { return TCorvaneGDI::Instance(); }

void Line(float v1, float h1, float v2, float h2, uint16_t grey)
{
    const float level = grey / 65535.0f;
    Port().DrawLine(FPoint{v1, h1}, FPoint{v2, h2}, FColour{level, level, level, 1.0f}, 1.0f, 0);
}

} // namespace

void DrawMarkedLabel(float v, float h, const FColour& colour, const LString& text)
{
    if (TPortRenderer* renderer = Port().GetOpenGLRenderer()) {
        renderer->SetDrawMode(1);
        renderer->DisableTexturing();
    }
    Port().DrawLine(FPoint{v, h - 4}, FPoint{v, h + 4}, colour, 2.0f, 0);
    Port().DrawLine(FPoint{v - 4, h}, FPoint{v + 4, h}, colour, 2.0f, 0);
    const RGBColor rgb = FColourToRGBColor(colour);
    Port().SetForeColour(rgb);
    TFontFace font;
    font.SetSize(18);
    double scale = 1.0;
    double angle = 0.0;
    TLabelScene* scene = GetCurrentLabelScene();
    if (scene != nullptr) {
        scale = scene->GetLabelScale();
        if (scene->LabelsTurnWithView())
            angle = GetAngleFromViewCentre(scene, FPoint{v, h});
    }
    const FPoint anchor{float(v + 4.0 * std::sin(angle)), float(h + 4.0 * std::cos(angle))};
    if (scene != nullptr && text.Length() != 0)
        scene->DrawLabelBesideObject(text, anchor, 0, font, rgb, scale, angle);
    Port().SetPenSize(FPoint{1.0f, 1.0f});
}

void DrawBevelBox(const TRect16& rect)
{
    const float t = rect.top, l = rect.left, b = rect.bottom, r = rect.right;
    Port().ResetPen();
    Port().SetForeColour(RGBColor{0x4444, 0x4444, 0x4444});
    Port().PaintRect(FRect(rect));
    Line(b, l, t, l, 0x2222);
    Line(t, l, t, r - 1, 0x2222);
    Line(t + 1, r - 1, b - 1, r - 1, 0x1111);
    Line(b - 1, r - 1, b - 1, l + 1, 0x1111);
    Line(b - 2, l + 1, t + 1, l + 1, 0x5555);
    Line(t + 1, l + 1, t + 1, r - 2, 0x5555);
}

void DrawEtchedLineTo(int16_t h, int16_t v)
{
    TPenState pen;
    Port().GetPenState(pen);
    const int16_t ph = pen.locationH;
    const int16_t pv = pen.locationV;
    Port().SetForeColour(RGBColor{0x9088, 0x9088, 0x9088});
    Port().MoveTo(ph, pv);
    Port().LineTo(h, v);
    Port().SetForeColour(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    Port().MoveTo(ph, pv + 1);
    Port().LineTo(h, v + 1);
}

void LightenColor(RGBColor& ioColour, uint16_t amount)
{
    HSLColor hsl;
    RGBToHSL(ioColour, hsl);
    hsl.lightness = 65535 - hsl.lightness < amount ? 65535 : uint16_t(hsl.lightness + amount);
    HSLToRGB(hsl, ioColour);
}

void DarkenColor(RGBColor& ioColour, uint16_t amount)
{
    HSLColor hsl;
    RGBToHSL(ioColour, hsl);
    hsl.lightness = hsl.lightness < amount ? 0 : uint16_t(hsl.lightness - amount);
    HSLToRGB(hsl, ioColour);
}

void InvertColorLightness(RGBColor& ioColour)
{
    HSLColor hsl;
    RGBToHSL(ioColour, hsl);
    hsl.lightness = uint16_t(65535 - hsl.lightness);
    HSLToRGB(hsl, ioColour);
}
