#include "bodies/dynamic/TDynamicSunPlanet.h"

void TDynamicSunPlanet::UpdateForTime(double)
{
    ResetComputation(mComputeTime);
    mRelativePosition = TCartesian();
    mOrbitPlanePosition = TPolar(0.0, 0.0, 0.0);
    mOrbitAccuracy = 0.0;
    mSeriesAccuracy = 0.0;
}

// The Sun's own drawing belongs to the drawing work.
void TDynamicSunPlanet::DrawDisc(TBodyScene&) {}
void TDynamicSunPlanet::DrawAsPoint(int32_t) {}
void TDynamicSunPlanet::SetDrawMode(TOpenGLDrawer*, bool) {}
