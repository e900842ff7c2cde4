#pragma once
// The closed curve inscribed in a projected quadrilateral (the image of the circle inscribed in a
// square under the plane projective map that takes the square to the quadrilateral): it touches
// each side once, so a sky rectangle's projected corners give the projected ellipse of its
// extent. Used for the extents of catalogue objects.

#include "math/Points.h"

#include <cstdint>
#include <vector>

// corners in order round the quadrilateral (either sense); count points of the curve, evenly in
// the square's angle, into outPoints (cleared). False, and no points, for a quadrilateral that
// is degenerate or not convex, or a corner that is not finite.
bool InscribedEllipsePoints(const FPoint corners[4], int32_t count, std::vector<FPoint>& outPoints);
