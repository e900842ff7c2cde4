#pragma once
// The virtual trackball of the location tool: a drag from one window point to another lifts both
// onto a sphere as large as the view's diagonal and turns the observer by the rotation between
// them, in the location's own drag frame, never beyond 87 degrees from the frame's pole (the
// location's frame in the local orientation mode, the view's orientation frame otherwise).

#include "math/TMatrix.h"
#include "math/Points.h"

class TScene;

// The rotation for a drag from one window point to another (left as it was without a scene). It
// grows with the solar-system layer's drag speed; with Control it is slow and fine, and close to
// a body's surface it slows down in proportion to the height.
void ComputeDragRotation(TScene* scene, const FPoint& from, const FPoint& to, TMatrix& ioRotation);
// Moves the situation's observer by the rotation; nothing without a scene or a rotation.
void ApplyDragRotation(TScene* scene, const TMatrix* rotation);
