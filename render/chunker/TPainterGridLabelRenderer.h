#pragma once
// A guide layer's grid label renderer over the drawing port's label painter: measuring in the
// painter's face, and drawing each placed label through the painter (the attached OpenGL
// renderer, a turned GDI font or the off-screen image) in the scene being drawn. The painter is
// begun and given its face by the layer for each pass; before that it measures nothing, so no
// grid label is placed.

#include "render/chunker/TGridScene.h"

class TLabelPainter;

class TPainterGridLabelRenderer : public TGridLabelRenderer {
public:
    explicit TPainterGridLabelRenderer(TLabelPainter& painter) : mPainter(painter) {}

    int32_t MeasureText(const LString& text, TLabelFontMetrics& outMetrics) override;
    // The pass scene is the grid's; the painter draws into the drawing port's current label
    // scene (GetCurrentLabelScene).
    void DrawLabelString(const LString& text, const FPoint& anchor, double angle, int32_t width,
                         const TLabelFontMetrics& metrics, TLabelPassScene& scene,
                         double fade) override;

private:
    TLabelPainter& mPainter; // not owned
};
