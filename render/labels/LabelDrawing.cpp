// Labels beside objects.
#include "render/labels/LabelDrawing.h"

#include "render/projection/SaturatingCast.h"

#include <cmath>

void DrawLabelBesideObject(TLabelTextPort& port, const FPoint& point, const LString& text,
                           uint8_t /*placement*/, const TLabelFace& face, const TGLColour& colour,
                           double scale, float angle)
{
    if (text.Length() == 0)
        return;
    port.ApplyFace(face, scale);
    port.DrawText(point, text, face, colour, angle);
}

void DrawSymbolPrefixedLabel(TLabelTextPort& port, const FPoint& point, const LString& text,
                             uint8_t placement, const TLabelFace& face, const TGLColour& colour,
                             double scale, float angle)
{
    if (text.Length() == 0)
        return;
    const TLabelFace symbol("Symbol", face.size, face.style);
    LStr255 first(text.Chars(), 1);
    port.ApplyFace(symbol, scale);
    const float advance = port.TextWidth(first);
    port.DrawText(point, first, symbol, colour, angle);
    if (text.Length() == 1)
        return;
    LStr255 rest(text.Chars() + 1, uint8_t(text.Length() - 1));
    const FPoint after{point.v + advance * std::sin(-angle), point.h + advance * std::cos(-angle)};
    DrawLabelBesideObject(port, after, rest, placement, face, colour, scale, angle);
}

int16_t GetLabelMarkerSize(int32_t markerStyle, double scale)
{
    if (markerStyle == 0)
        return 0;
    return int16_t(SaturatingRound(8.0 * scale, 2, 256, 8));
}
