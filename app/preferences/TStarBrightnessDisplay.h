#pragma once
// The star-brightness preview of the preferences dialog (pane 'Demo' of the stars panel): a
// grid of sample stars on black, five rows for the colour indices -0.5, 0.1, 0.7, 1.3 and 1.9 and
// eleven columns for the magnitudes 0 (left) to 10 (right), each sized, coloured and drawn by the
// sky's own star routines against the current scene's limiting magnitude. Without a current
// scene it draws nothing.

#include "framework/panes/LOffscreenView.h"

class StarCanvas;
class TStarAppearance;

class TStarBrightnessDisplay : public LOffscreenView {
public:
    static constexpr OSType kClassID = FourCC("StBr");

    explicit TStarBrightnessDisplay(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // The whole view is drawn every time, so the samples keep their places in the buffer.
    void Draw(RgnHandle updateRegion, bool withSubPanes = true, bool withSelf = true) override;
    void DrawSelf() override;
};

// The samples of a frame of that width drawn on the canvas against the limiting magnitude (in
// magnitudes): centre of row r, column i at (20 + step * i, 20 * (r + 1)) with step
// (width - 40) / 10 truncated toward zero.
void DrawStarBrightnessSamples(StarCanvas& canvas, const TStarAppearance& appearance, int32_t frameWidth,
                               double limitingMagnitude);
