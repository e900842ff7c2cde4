#pragma once
// A label drawn at an angle by a label-drawing record; drawn once per picture.

#include "render/labels/TLabelPassScene.h"
#include "render/labels/TRealEstatePatch.h"

// The label-drawing record's text operation (the drawing port's label painter answers it).
class TLabelStringDrawer {
public:
    virtual ~TLabelStringDrawer() = default;
    // The text from the anchor along the angle, w pixels wide, in the face of the metrics.
    virtual void DrawLabelString(const LString& text, const FPoint& anchor, double angle,
                                 int32_t width, const TLabelFontMetrics& metrics,
                                 TLabelPassScene& scene, double fade) = 0;
};

class TAngledStringPatch : public TRealEstatePatch {
public:
    TAngledStringPatch(const FRect& area, const LString& text, TLabelStringDrawer* drawer,
                       const FPoint& anchor, double angle, int32_t width,
                       const TLabelFontMetrics& metrics, double fade);
    void Draw(TLabelPassScene& scene) override;

    TLabelStringDrawer* drawer; // not owned; may be null
    LStr255 text;
    FPoint anchor;
    double angleValue;
    int32_t widthValue;
    TLabelFontMetrics metrics;
    double fade;
};
