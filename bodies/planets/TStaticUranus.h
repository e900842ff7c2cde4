#pragma once
// Uranus: a VSOP87 planet of a kind of its own, so that its per-situation body can differ.

#include "bodies/planets/TStaticVSOP87Planet.h"

class TStaticUranus : public TStaticVSOP87Planet {
public:
    TStaticUranus() = default;
    TStaticUranus(LStream& stream, LFile* file) : TStaticVSOP87Planet(stream, file) {}
    TDynamicPlanet* NewDynamicPlanet(TBodySituation* situation) override;
};
