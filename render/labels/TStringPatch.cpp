// Drawing a text patch at its whole-pixel origin.
#include "render/labels/TStringPatch.h"

#include "render/projection/SaturatingCast.h"

TStringPatch::TStringPatch(const FRect& area, const LString& inText, const FPoint& inOrigin,
                           const TGLColour& inColour, const TLabelFace& inFace)
    : TRealEstatePatch(area), text(inText), origin(inOrigin), colour(inColour), face(inFace)
{
}

void TStringPatch::Draw(TLabelPassScene& scene)
{
    const double scale = scene.GetTextScale();
    scene.GetTextPort().ApplyFace(face, scale);
    // Whole pixels, rounded to the nearest.
    const FPoint whole{float(SaturatingRound(origin.v, INT16_MIN, INT16_MAX, INT16_MIN)),
                       float(SaturatingRound(origin.h, INT16_MIN, INT16_MAX, INT16_MIN))};
    scene.GetTextPort().DrawText(whole, text, face, colour, 0.0f);
}
