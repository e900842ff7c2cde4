#pragma once
// Saturn in a situation: a VSOP87 planet with rings A, B and C, drawn around its globe (the far
// part before it, the rings' shadow on the globe and the near part after it;
// bodies/rings/SaturnRings.cpp).

#include "bodies/dynamic/TDynamicVSOP87Planet.h"

class TRingDrawer;

class TDynamicSaturn : public TDynamicVSOP87Planet
{
public:
    using TDynamicVSOP87Planet::TDynamicVSOP87Planet;

    void SetMaterial(uint8_t kind, TGLColour& out) override;
    // Always with OpenGL; through the drawing port not against a sky brighter than 25000 (the
    // sum of its 16-bit components).
    bool CanDrawRings() override;
    bool DrawBackRings(const TCartesian& ringView) override;
    void DrawFrontRings(const TCartesian& ringView) override;
    void DrawRingShadow(TRingDrawer& drawer) override;

    // Textures while the globe is 2 to 800000 pixels across and the scene is not printing.
    bool UseRingTextures();
    // One pass of rings A, B and C over the drawer's arc, centred on the far side (back) or the
    // near side (front).
    void DrawRingPass(TRingDrawer& drawer, const TCartesian& ringView, bool front);
    // Whether a ring point (body frame, AU) lies in the globe's shadow.
    bool IsInGlobeShadow(const TCartesian& ringPoint);
    // Where a ring point's shadow falls on the visible globe; false when it does not.
    bool GetRingShadowPoint(const TCartesian& ringPoint, FPoint& outPoint);
    // The opacity of the rings' shadow: 1 - 2 |S . C| for the sunlight S and the pole C, in
    // [0, 1]; and the node direction (body frame) the shadow outline starts from.
    double GetRingShadowOpacity(TCartesian* outNode = nullptr);
};
