#pragma once
// The Sun: a catalogue body of a kind of its own, the centre of the solar system.

#include "bodies/planets/TStaticPlanet.h"

class TStaticSunPlanet : public TStaticPlanet {
public:
    TStaticSunPlanet() : TStaticPlanet(0, 0) {}
    explicit TStaticSunPlanet(LStream& stream) : TStaticPlanet(stream) {}
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;
};
