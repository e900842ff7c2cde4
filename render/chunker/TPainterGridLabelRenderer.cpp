// Grid labels through the drawing port's label painter.
#include "render/chunker/TPainterGridLabelRenderer.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/TLabelScene.h"
#include "math/WholeNumbers.h"

int32_t TPainterGridLabelRenderer::MeasureText(const LString& text, TLabelFontMetrics& outMetrics)
{
    FontMetrics metrics;
    const int32_t width = mPainter.MeasureText(text, metrics);
    outMetrics.ascent = float(metrics.ascent);
    outMetrics.descent = float(metrics.descent);
    outMetrics.widest = float(metrics.widMax);
    outMetrics.leading = float(metrics.leading);
    return width;
}

void TPainterGridLabelRenderer::DrawLabelString(const LString& text, const FPoint& anchor,
                                                double angle, int32_t width,
                                                const TLabelFontMetrics& metrics,
                                                TLabelPassScene& /*scene*/, double fade)
{
    const FontMetrics portMetrics{TruncateToWhole<int16_t>(metrics.ascent),
                                  TruncateToWhole<int16_t>(metrics.descent),
                                  TruncateToWhole<int16_t>(metrics.widest),
                                  TruncateToWhole<int16_t>(metrics.leading)};
    mPainter.DrawLabelString(text, anchor, angle, TruncateToWhole<int16_t>(double(width)),
                             portMetrics, GetCurrentLabelScene(), fade);
}
