#pragma once
// The label pass's text port over the program's drawing port: faces become font faces applied to
// the port, measuring and metrics are the port's, and text is drawn with the port's pen (through
// the attached OpenGL renderer while a frame is open). Turned text goes through the port's
// turned GDI font; angles are radians, positive turning clockwise on screen.

#include "render/labels/TLabelPassScene.h"

class TPortLabelTextPort : public TLabelTextPort {
public:
    // The face's size times the scale, truncated and at least 1.
    void ApplyFace(const TLabelFace& face, double scale) override;
    int16_t GetTextSize() const override;
    void SetTextSize(int16_t size) override;
    void GetFontMetrics(TLabelFontMetrics& outMetrics) const override;
    float TextWidth(const LString& text) const override;
    void DrawText(const FPoint& origin, const LString& text, const TLabelFace& face,
                  const TGLColour& colour, float angle) override;
    void DrawMarkerTriangle(const FPoint corners[3], const TGLColour& colour, double scale) override;
};
