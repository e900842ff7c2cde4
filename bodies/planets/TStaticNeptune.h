#pragma once
// Neptune: a VSOP87 planet of a kind of its own, so that its per-situation body can differ.

#include "bodies/planets/TStaticVSOP87Planet.h"

class TStaticNeptune : public TStaticVSOP87Planet {
public:
    TStaticNeptune() = default;
    TStaticNeptune(LStream& stream, LFile* file) : TStaticVSOP87Planet(stream, file) {}
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;
};
