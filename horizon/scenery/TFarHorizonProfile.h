#pragma once
// The far horizon of a scenery: a flat profile without points, 225 km away on a body of the
// Earth's size and scaled with the body's radius elsewhere. The drawer holds it apart from its
// element list.

#include "horizon/scenery/THorizonProfile.h"

class TFarHorizonProfile : public THorizonProfile
{
public:
    static constexpr double kEarthDistance = 225000.0; // metres
    static constexpr RGBColor kDefaultDayColour{0, 0x4444, 0};
    static constexpr RGBColor kDefaultNightColour{0, 0x1111, 0};

    TFarHorizonProfile(const RGBColor& dayColour = kDefaultDayColour, const RGBColor& nightColour = kDefaultNightColour);

    // The far-horizon line and a blank-line pair.
    void WriteText(LStream& stream) const override;
    // 225000 m times the drawer's body's radius over the Earth's; the stored distance without
    // a body.
    double GetDistance(const T3DHorizonDrawer* drawer) const override;
    // The distance for a body of that radius (AU) and size factor.
    static double DistanceForBody(double radiusAU, double sizeFactor);
};
