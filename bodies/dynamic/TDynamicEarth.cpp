#include "bodies/dynamic/TDynamicEarth.h"

#include "bodies/dynamic/BodySituation.h"
#include "astro/TTime.h"
#include "math/AngleMath.h"

double GreenwichMeanSiderealTime(double T)
{
    const double degrees =
        280.46061837 + T * (13185000.77005374 + T * (0.000387933 - T * 2.583311805734952e-8));
    return NormalizeAngle(degrees * nc::kRadiansPerDegree);
}

double TDynamicEarth::GetRotationAngle(double time, double extra)
{
    const double deltaT = mSituation != nullptr ? mSituation->GetTime().GetDeltaT() : 0.0;
    const double T = time - deltaT / 36525.0;
    return NormalizeAngle(GreenwichMeanSiderealTime(T) + extra);
}

void TDynamicEarth::GetPoleMatrix(TMatrix& out, double time)
{
    out.SetAxisRotation(GetRotationAngle(time, 0.0), 0);
}

void TDynamicEarth::GetOrientationMatrix(double time, const TPolar& place, TMatrix& out)
{
    const TMatrix flip(-1.0, 0.0, 0.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0);
    TMatrix y;
    y.SetAxisRotation(place.latitude - nc::kHalfPi, 1);
    TMatrix z;
    z.SetAxisRotation(GetRotationAngle(time, place.longitude), 0);
    out = TMatrix(flip, TMatrix(y, z));
}

// The Earth's own material belongs to the drawing work.
void TDynamicEarth::SetMaterial(uint8_t, TGLColour&) {}
