#pragma once
// The compass under the information column: the sphere of directions round the observer (local
// horizon frame 1: x north, y west, z zenith) seen from far in the south and 20 degrees up, in a
// square of 120 pixels: a horizon dial with north at the top (the data folder's picture, else a
// plain dial), the outline and edges of the view's region of sky, the gaze line fading with
// depth and the wedge of bearings the view spans.

#include "math/Points.h"

struct TCartesian;
class TGLColour;
class TScene;
struct TMatrix;

// The rotation by -20 degrees about the y axis (axis code 1).
const TMatrix& GetCompassTilt();

// The direction's point in the compass rectangle (radius half its height, at its centre) and
// its depth along the line of sight: positive behind the dial's middle plane.
double ProjectCompassDirection(const TCartesian& direction, const FRect& rect, FPoint& outPoint);
// The point of the dial's rim in the direction's horizontal bearing (straight up or down: the
// zenith point).
double ProjectCompassBearing(const TCartesian& direction, const FRect& rect, FPoint& outPoint);

// With an OpenGL renderer: texturing off and preset 4 (alpha blending, smooth shading).
void SetCompassDrawMode();
// The dial as a fan of bearings round the centre, filled or outlined (width 1).
void DrawCompassDisc(const FRect& rect, const TGLColour& colour, bool fill);
// The sector of the view's horizontal field of view round the view centre's bearing.
void DrawCompassViewWedge(TScene& scene, const FRect& rect, const TGLColour& colour, bool fill);
// The border of the view's frame carried onto the sphere, and the four lines from the centre to
// its corners.
void DrawCompassViewOutline(TScene& scene, const FRect& rect, const TGLColour& colour, float width);
void DrawCompassViewEdges(TScene& scene, const FRect& rect, const TGLColour& colour, float width);
// From the dial centre to the view centre's image; with OpenGL its alpha falls by 0.4 per unit
// of depth towards the far end.
void DrawCompassGazeLine(TScene& scene, const FRect& rect, const TGLColour& colour);
// The data folder's compass picture, 16 pixels larger than the rectangle on every side; false
// (nothing drawn) when it is missing (looked up once a run) or cannot be loaded now.
bool DrawCompassTexture(TScene& scene, const FRect& rect);
// The whole compass, the port's colours put back afterwards.
void DrawCompass(TScene& scene, const FRect& rect);

// Forgets the picture and its lookup, so that the next compass looks again (tests).
void ResetCompassTexture();
