#pragma once
// One of Jupiter's four great moons, whose positions come from their own theory.

#include "bodies/planets/TStaticPlanet.h"

class TStaticGalileanMoon : public TStaticPlanet {
public:
    TStaticGalileanMoon() : TStaticPlanet(0, 0) {}
    explicit TStaticGalileanMoon(LStream& stream) : TStaticPlanet(stream) {}
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;
};
