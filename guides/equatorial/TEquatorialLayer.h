#pragma once
// The equatorial guides of one situation (frame 5, the equator and equinox of the date): the
// base's celestial equator, meridian, RA/Dec grid and celestial poles, plus 144 right-ascension
// ticks across the equator with the 24 hour labels, and the telescope's declination slew limits.
// Shown only to an observer on a body's surface.

#include "guides/base/TGuidesLayerBase.h"

class TEquatorialLayer : public TGuidesLayerBase
{
public:
    static constexpr int32_t kID = 5000;
    static constexpr RGBColor kLimitColour{0x9088, 0x9088, 0x9088};

    TEquatorialLayer(LayerSituation* situation, TLayerHandler* handler);

    bool IsVisible(bool printing) const override;
    void DrawSpecialGuides(TScene& scene, const TRect32& area) override;
    void DrawDeclinationLimits(TScene& scene, const TRect32& area);
    // Ticks every 10 minutes of right ascension (long each hour, medium each half hour) and the
    // whole hours' labels 8 pixels north of the equator.
    void DrawRightAscensionTicks(TScene& scene, double opacity);

    // The half-length in pixels of tick i (0-143).
    static double TickHalfPixels(int i) { return i % 6 == 0 ? 5.0 : i % 3 == 0 ? 3.5 : 2.5; }
    static bool AreDeclinationLimitsShown();
};
