// The default intersection-label drawing and the grid labels' texts.
#include "render/chunker/TGridScene.h"

#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TFontFace.h"

void TGridScene::UseIntersectionLabelFont(double textScale)
{
    TFontFace face;
    face.UseDefaultFace();
    face.SetSize(9);
    face.Apply(textScale);
}

void TGridScene::DrawIntersectionLabel(int32_t h, int32_t v, const LString& text,
                                       const RGBColor& colour)
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetForeColour(colour);
    port.MoveTo(h, v);
    port.DrawString(text);
}

void FormatCoordinateByStyle(int32_t style, double value, LString& ioText, bool trim)
{
    if (style < 0)
        return;
    FormatCoordinateByKind(uint32_t(style), value, ioText, trim);
}
