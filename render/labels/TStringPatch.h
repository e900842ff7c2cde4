#pragma once
// A horizontal text label that holds its area; drawn again at each drawing of pending patches.

#include "render/labels/TLabelPassScene.h"
#include "render/labels/TRealEstatePatch.h"

class TStringPatch : public TRealEstatePatch {
public:
    TStringPatch(const FRect& area, const LString& text, const FPoint& origin,
                 const TGLColour& colour, const TLabelFace& face);
    void Draw(TLabelPassScene& scene) override;

    LStr255 text;
    FPoint origin;
    TGLColour colour;
    TLabelFace face;
};
