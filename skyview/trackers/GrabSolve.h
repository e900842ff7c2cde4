#pragma once
// Turning a sky view so that a sky direction lies under a window point: the grab tool's solve
// and the zoom about the pointer's.

#include "math/Points.h"

class TScene;
struct TCartesian;

// Turns the scene's view so that the direction (a unit vector of the view's orientation frame)
// projects as near as it can to the target (local coordinates): at most 18 rounds, stopping at
// an error of 1 pixel or less; the view ends on the best round. Nothing without a scene.
void GrabSolve(const TPoint16& target, const TCartesian& direction, TScene* scene);

// The orientation frame of the scene's view (the local horizon without a situation).
int32_t OrientationFrameOf(TScene& scene);
// The sky direction under the local point in the view's orientation frame; false outside the
// projection's drawable area.
bool WindowToOrientationFrame(TScene& scene, const FPoint& point, TCartesian& outDirection);
