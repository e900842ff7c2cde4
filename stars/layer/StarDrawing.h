#pragma once
// One star disc and its marks on a star canvas: the disc, the proper-motion vector, the ring of
// dots of a variable star and the bar of a double star.

#include "math/Points.h"

#include <cstdint>

class StarCanvas;
class TGLColour;
struct RGBColor;
struct TCartesian;

// size is the disc's diameter in pixels.
void DrawStarDisc(StarCanvas& canvas, const FPoint& point, float size, const TGLColour* colour, bool bright,
    bool immediate, double fade);
// pmA, pmB in record units; scale is the vector length factor of the options; minimum is the
// shortest vector drawn (negative: no minimum).
void DrawProperMotionVector(StarCanvas& canvas, float x, float y, const TCartesian& direction, int32_t pmA,
    int32_t pmB, float size, const RGBColor& colour, bool invert, double fade, double scale, double minimum);
// The number of dots of the ring of a variable star of that size and kind (0: no ring).
int32_t VariableMarkDots(float size, int32_t kind);
void DrawVariableMark(StarCanvas& canvas, const FPoint& point, float size, const TGLColour* colour, int32_t kind,
    bool bright, double fade);
void DrawDoubleStarMark(StarCanvas& canvas, const FPoint& point, float length, float size, const RGBColor& colour,
    bool invert, double fade);
