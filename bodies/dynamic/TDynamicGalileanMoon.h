#pragma once
// One of Jupiter's four great moons in a situation, placed by its own short theory in a frame
// tied to Jupiter's equator; its element set carries that into the equator of date.

#include "bodies/dynamic/TDynamicPlanet.h"

class TDynamicGalileanMoon : public TDynamicPlanet
{
public:
    using TDynamicPlanet::TDynamicPlanet;

    void ComputeOrbitPosition() override;
};

// The theory: identifiers 10-13 are Io, Europa, Ganymede and Callisto; t in Julian centuries
// TT. out = (longitude counted from Jupiter's node psi, latitude, radius in AU). Any other
// identifier gives radius 0, latitude 0 and longitude -psi.
void GalileanMoonPosition(int32_t identifier, double t, TPolar& out);
