#pragma once
// The selections of solar-system bodies as the planet layer makes them: through the situations'
// maker (the planet selection installs it; without it no body can be selected), and what a
// selection that can name a point on its body's surface offers.

#include <cstdint>

class LayerScene;
class TDynamicPlanet;
class TSelection;
struct TPolar;

// A new selection of the body, the caller's; null without a maker.
TSelection* MakeBodySelection(TDynamicPlanet* body);

// A body selection that can stand for a point of its body's surface.
class TSurfacePointSelection {
public:
    virtual ~TSurfacePointSelection() = default;
    // The surface point (latitude, longitude) under the window point; false while the body is
    // not drawn large enough to tell.
    virtual bool GetSurfacePointAt(LayerScene* scene, float v, float h, TPolar& outPoint) = 0;
    // From now on the selection names that point, the height above the surface in metres.
    virtual void SetSurfacePoint(const TPolar& point, double heightMetres) = 0;
};
