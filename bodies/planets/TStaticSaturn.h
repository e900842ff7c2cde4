#pragma once
// Saturn: a VSOP87 planet of a kind of its own, so that its per-situation body can differ.

#include "bodies/planets/TStaticVSOP87Planet.h"

class TStaticSaturn : public TStaticVSOP87Planet {
public:
    TStaticSaturn() = default;
    TStaticSaturn(LStream& stream, LFile* file) : TStaticVSOP87Planet(stream, file) {}
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;
};
