#pragma once
// The Earth in a situation: a VSOP87 planet that turns by Greenwich mean sidereal time about
// the pole of the equator of date.

#include "bodies/dynamic/TDynamicVSOP87Planet.h"

class TDynamicEarth : public TDynamicVSOP87Planet
{
public:
    using TDynamicVSOP87Planet::TDynamicVSOP87Planet;

    double GetRotationAngle(double time, double extra) override;
    void GetPoleMatrix(TMatrix& out, double time) override;
    void GetOrientationMatrix(double time, const TPolar& place, TMatrix& out) override;
    void SetMaterial(uint8_t kind, TGLColour& out) override;
};

// Greenwich mean sidereal time (radians, [0, 2 pi)) for Julian centuries of UT from J2000.0.
double GreenwichMeanSiderealTime(double centuriesUT);
