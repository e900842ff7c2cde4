#pragma once
// What the per-frame walk of the body tree hands to the solar-system layer: one entry for each
// body to draw this frame, and, for picking by direction, each body near the direction with its
// separation. The planet layer's draw list and its selection list implement them; tests record.

#include <cstdint>
#include <functional>

class TDynamicPlanet;
struct FPoint;

// The window the walk draws into, as the layer makes it once per frame: the centre of the view
// rectangle, a margin in pixels, then the view rectangle itself (pixels, in the window).
struct SWindowExtent {
    int16_t centreV = 0;
    int16_t centreH = 0;
    int16_t margin = 0;
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
};

class TBodyDrawListSink {
public:
    virtual ~TBodyDrawListSink() = default;
    // The body's window point, its depth (AU from the observer; smaller is nearer, drawn later),
    // whether its paths, its body and its target marks are drawn.
    virtual void AddEntry(const FPoint& windowPoint, double depth, bool drawPaths, bool drawBody,
                          bool drawTargets, TDynamicPlanet* body) = 0;
};

// A body near a direction and the sine of its separation from it (1.0 beyond 90 degrees).
using TBodyNearCallback = std::function<void(TDynamicPlanet& body, double separation)>;
