#pragma once
// One point of an orbit drawer's ring: a place on the orbit at an anomaly, projected into the
// window when it is made, with its distance, visibility and colour; and the three orbit marks
// (ascending node, descending node, pericentre) that draw a small symbol at their point.

#include "math/Points.h"
#include "render/colour/TGLColour.h"

#include <cstdint>

class TOrbitDrawer;

// Arc flags of the two split points: where the near arc begins, where the far arc begins.
constexpr int32_t kNearArcStart = 1;
constexpr int32_t kFarArcStart = 2;

class TOrbitPoint {
public:
    // Places the point at the anomaly (eccentric on a closed orbit, true on an open one,
    // reduced to [0, 2 pi)) with the drawer's orbit and projection.
    TOrbitPoint(const TOrbitDrawer& drawer, double anomaly, int32_t arcFlags);
    virtual ~TOrbitPoint() = default;
    TOrbitPoint(const TOrbitPoint&) = delete;
    TOrbitPoint& operator=(const TOrbitPoint&) = delete;

    // A plain point draws no mark.
    virtual void DrawMark(const TOrbitDrawer&) {}

    double anomaly = 0.0;
    double cosine = 1.0;
    double distance = 0.0;      // from the observer, AU
    int32_t windowDistance = 0; // approximate pixels from the drawer's view centre
    FPoint windowPoint;
    TOrbitPoint* next = nullptr;
    TOrbitPoint* refinedBefore = nullptr; // the pair last found fine around this point
    TOrbitPoint* refinedAfter = nullptr;
    int32_t arcFlags = 0;
    bool visibleSide = false;
    bool shown = false;
    TGLColour colour{1.0f, 1.0f, 1.0f, 1.0f};

protected:
    // The mark's symbol at the window point along the direction of motion: a half arrowhead
    // (filled or outlined) for a node, a tick at right angles for the pericentre.
    void DrawSymbol(const TOrbitDrawer& drawer, int32_t size, bool node, bool filled);
    // Shown, marks on and inside the drawer's clip rectangle.
    bool MayDrawMark(const TOrbitDrawer& drawer) const;
};

class TAscendingNodeOrbitPoint : public TOrbitPoint {
public:
    TAscendingNodeOrbitPoint(const TOrbitDrawer& drawer, double anomaly)
        : TOrbitPoint(drawer, anomaly, 0)
    {
    }
    void DrawMark(const TOrbitDrawer& drawer) override;
};

class TDescendingNodeOrbitPoint : public TOrbitPoint {
public:
    TDescendingNodeOrbitPoint(const TOrbitDrawer& drawer, double anomaly)
        : TOrbitPoint(drawer, anomaly, 0)
    {
    }
    void DrawMark(const TOrbitDrawer& drawer) override;
};

class TPericentreOrbitPoint : public TOrbitPoint {
public:
    explicit TPericentreOrbitPoint(const TOrbitDrawer& drawer) : TOrbitPoint(drawer, 0.0, 0) {}
    void DrawMark(const TOrbitDrawer& drawer) override;
};
