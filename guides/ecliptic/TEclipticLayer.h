#pragma once
// The ecliptic guides of one situation (frame 3): the base's ecliptic, meridian, grid and poles,
// plus 48 month ticks across the ecliptic from longitude 280.34 (long at each month's start) with
// the twelve month names along the line, and the marks of the equinox and solstice points.

#include "guides/base/TGuidesLayerBase.h"

#include <cmath>

class TEclipticLayer : public TGuidesLayerBase
{
public:
    static constexpr int32_t kID = 7000;
    // Ecliptic longitude of the start of January, radians (280.34 degrees).
    static constexpr double kJanuaryStart = 4.892856025040903;

    TEclipticLayer(LayerSituation* situation, TLayerHandler* handler);

    // The month ticks and names, while the ecliptic and the labels are both visible.
    void DrawSpecialGuides(TScene& scene, const TRect32& area) override;
    // The poles (with their switch), then the equinox and solstice marks in full red.
    void DrawPoleLabels(TScene& scene, const FRect& bounds) override;

    static double TickLongitude(int i) { return i * M_PI / 24.0 + kJanuaryStart; }
    static double MonthNameLongitude(int month) { return month * M_PI / 6.0 + M_PI / 12.0 + kJanuaryStart; }
    static bool IsLongTick(int i) { return i % 4 == 0; }
};
