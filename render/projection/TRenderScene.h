#pragma once
// The scene as the rendering base sees it: its projector, its view rectangle, the ring fill of
// its drawing port and the observer's position. The sky view's scene implements it.

#include <cstdint>

struct FPoint;
struct FRect;
struct TCartesian;
class TGLColour;
class TProjector;

class TRenderScene {
public:
    virtual ~TRenderScene() = default;
    virtual TProjector& GetProjector() = 0;
    // The view rectangle in window pixels.
    virtual void GetViewRect(FRect& outRect) const = 0;
    // Fills the ring between the two radii around the centre.
    virtual void FillRing(const FPoint& centre, float innerRadius, float outerRadius,
                          const TGLColour& colour) = 0;
    // The observer's position in AU in the frame kind.
    virtual void GetObserverPosition(int32_t kind, TCartesian& outPosition) = 0;
};
