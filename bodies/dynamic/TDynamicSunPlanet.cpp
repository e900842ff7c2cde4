#include "bodies/dynamic/TDynamicSunPlanet.h"

void TDynamicSunPlanet::UpdateForTime(double)
{
    ResetComputation(mComputeTime);
    mRelativePosition = TCartesian();
    mOrbitPlanePosition = TPolar(0.0, 0.0, 0.0);
    mOrbitAccuracy = 0.0;
    mSeriesAccuracy = 0.0;
}
