#pragma once
// The slice of a drawing-port polygon that the OpenGL primitives draw: its outline points, its
// centre and its colour. It stands in for the port's polygon class until that exists.

#include "math/Points.h"
#include "render/colour/TGLColour.h"

#include <vector>

struct TGLPolygon {
    std::vector<FPoint> points;
    FPoint centre;
    TGLColour colour;
};
