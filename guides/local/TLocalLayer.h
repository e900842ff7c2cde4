#pragma once
// The local guides of one situation (frame 1: +z the zenith, latitude the altitude): the base's
// horizon line, meridian, alt-az grid and zenith/nadir texts, plus an altitude scale along the
// meridian and the telescope's altitude slew limits in yellow. Shown only to an observer on a
// body's surface.

#include "guides/base/TGuidesLayerBase.h"

class TLocalOptions;

class TLocalLayer : public TGuidesLayerBase
{
public:
    static constexpr int32_t kID = 3000;

    TLocalLayer(LayerSituation* situation, TLayerHandler* handler);

    bool IsVisible(bool printing) const override;
    void DrawSpecialGuides(TScene& scene, const TRect32& area) override;
    // The altitude slew limits when the preferences show them and the limits apply.
    void DrawSlewLimits(TScene& scene, const TRect32& area);
    // Ticks every degree along the meridian (3, 7 and 10 pixels), labels every 10 degrees.
    void DrawAltitudeScale(TScene& scene, double opacity);

    // The altitude a label at the meridian's latitude phi (radians, 0 .. 2 pi) reads.
    static double AltitudeOfScalePoint(double phi);
    // Both the show-limits and the altitude-limits preferences are set.
    static bool AreSlewLimitsShown();
};
