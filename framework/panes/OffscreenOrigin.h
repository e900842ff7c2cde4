#pragma once
// While an off-screen view draws into its world, the world's top-left pixel stands at a point of
// the window's port, not at the port's own top-left: every view focused into the world's device
// context moves its origin by that point, so that its local coordinates land on the world's
// pixels and the blit puts them back where the view is.

#include "math/Points.h"
#include "platform/win32/WinTypes.h"

// The world's device context and the port point of its top-left pixel; a null context ends it.
void SetOffscreenDrawingOrigin(HDC world, TPoint16 portPointOfFirstPixel);
// The shift for a view focused into the device context `dc`: the point while `dc` is the world's,
// else (0, 0).
TPoint16 GetOffscreenDrawingShift(HDC dc);
