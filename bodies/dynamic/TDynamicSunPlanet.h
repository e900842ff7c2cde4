#pragma once
// The Sun in a situation: the root of the body tree, always at the origin, fully lit, never
// eclipsed by a parent; it keeps the solar-eclipse state seen from the Earth.

#include "bodies/dynamic/TDynamicPlanet.h"

class TDynamicSunPlanet : public TDynamicPlanet
{
public:
    using TDynamicPlanet::TDynamicPlanet;

    bool IsEclipsed() override { return false; }
    bool IsEclipsedWithDepth(bool& outDeep) override
    {
        outDeep = false;
        return false;
    }
    bool ComputeParentShadow() override { return false; }
    // The solar-eclipse state in the low byte.
    uint8_t GetEclipseState() override;
    int16_t ComputeMagnitude(uint8_t& eclipseState) override;
    double GetIlluminatedPercent() override { return 100.0; }
    void DrawDisc(TBodyScene& scene) override;
    void DrawAsPoint(int32_t magnitudeOffset) override;
    void SetDrawMode(TOpenGLDrawer* drawer, bool lit) override;
    // The glow about the Sun (the horizon reddening, the lens flare) and, with the disc, its
    // disc; the sky background's glare draws it forced, without the lit-sky stop or the disc.
    void DrawGlow(bool withDisc, bool forced = false);
    void DrawGlare(bool forced) { DrawGlow(false, forced); }
    double GetElongationFromParent() override { return 0.0; }
    bool IsInFrontOfParent() override { return false; }
    bool IsEclipsingSun() override { return false; }
    bool IsBehindParent() override { return false; }
    void UpdateForTime(double accuracy) override;

    // 0 none, 2 partial somewhere on the Earth, 3 total, 4 annular; centralPoint receives the
    // point of the Earth under the shadow axis.
    virtual int16_t ComputeSolarEclipse(TPolar& centralPoint);
};
