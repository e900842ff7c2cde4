#pragma once
// Saturn in a situation: a VSOP87 planet with rings.

#include "bodies/dynamic/TDynamicVSOP87Planet.h"

class TDynamicSaturn : public TDynamicVSOP87Planet
{
public:
    using TDynamicVSOP87Planet::TDynamicVSOP87Planet;

    void SetMaterial(uint8_t kind, TGLColour& out) override;
    bool CanDrawRings() override;
    bool DrawBackRings() override;
    void DrawFrontRings() override;
    void DrawRingShadow(TBodyScene& scene) override;
};
