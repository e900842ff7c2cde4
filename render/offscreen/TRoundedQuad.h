#pragma once
// A smooth closed curve inscribed in a quadrilateral (for a parallelogram an ellipse-like shape
// touching the middle of each side), made by cutting the corners off repeatedly: more passes the
// larger the figure is on the screen. Drawn as an outline, filled, or both, with OpenGL when a
// drawer is attached to the drawing port and through GDI (any port, printer pages included)
// otherwise. The object outlines of the catalogue layers and the placed images use it.

#include "math/Points.h"

#include <cstdint>

struct TRGBColour;

class TRoundedQuad {
public:
    static constexpr uint32_t kMaxPasses = 5;
    static constexpr uint32_t kMaxPoints = 4u << kMaxPasses;

    // The ring of the four corners (in order around the figure), cut by the passes its size
    // calls for. Corners that are not finite give no ring.
    void Build(const FPoint& corner0, const FPoint& corner1, const FPoint& corner2,
               const FPoint& corner3);
    // OpenGL: preset 8, the colour times the opacity, one line strip. GDI: the clipped pen in the
    // colour (the opacity unused).
    void DrawOutline(const TRGBColour& colour, double opacity) const;
    // OpenGL: preset 1, the colour times the opacity, a fan about the centre. GDI: the polygon
    // the clipped pen records, filled in the colour.
    void DrawFilled(const TRGBColour& colour, const FPoint& centre, double opacity) const;
    void Clear() { mCount = 0; mPasses = 0; }

    uint32_t GetPasses() const { return mPasses; }
    uint32_t GetCount() const { return mCount; }
    // Point i of the ring, from the first corner on.
    const FPoint& GetPoint(uint32_t index) const { return mPoints[index]; }

private:
    void CutCorners(uint32_t count);

    FPoint mPoints[kMaxPoints];
    uint32_t mCount = 0;
    uint32_t mPasses = 0;
};

// Builds the ring, fills it when `fill` is set, then draws its outline when `outline` is set.
void DrawRoundedQuad(bool outline, const TRGBColour& outlineColour, bool fill,
                     const TRGBColour& fillColour, const FPoint& corner0, const FPoint& corner1,
                     const FPoint& corner2, const FPoint& corner3, const FPoint& centre,
                     double opacity);
