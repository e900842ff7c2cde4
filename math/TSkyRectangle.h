#pragma once
// A rectangle laid on the celestial sphere (a photograph on the sky, a field-of-view frame):
// centre, angular width and height and a rotation, with the unit vectors of its corners.
// Corners: 0 top left, 1 top right, 2 bottom left, 3 bottom right, seen from the sphere's
// centre with the top towards the frame's pole; corner 0 lies towards increasing longitude.

#include "math/TCartesian.h"

#include <cstdint>

struct TSkyRectangle
{
    TCartesian corners[4];
    TCartesian centre;     // as given, not normalised
    double width = 0.0;    // radians, at most pi/2
    double height = 0.0;   // radians, at most pi/2
    double rotation = 0.0; // position angle of the top edge's midpoint seen from the centre

    TSkyRectangle() = default;
    TSkyRectangle(const TCartesian& inCentre, double inWidth, double inHeight, double inRotation);
    TSkyRectangle(const TCartesian& inCentre, const TCartesian& c0, const TCartesian& c1,
                  const TCartesian& c2, const TCartesian& c3);

    // Stores the values (a side above pi/2 shrinks both sides in proportion) and builds corners.
    void Set(const TCartesian& inCentre, double inWidth, double inHeight, double inRotation);
    // Keeps the corners and derives width, height (mean chords) and rotation.
    void SetFromCorners(const TCartesian& inCentre, const TCartesian& c0, const TCartesian& c1,
                        const TCartesian& c2, const TCartesian& c3);
    // Mirrors left to right when the orientation (1 or 2) differs from wanted; 0 changes nothing.
    void SetOrientation(uint8_t wanted);
    void MatchOrientation(const TCartesian& a, const TCartesian& b, const TCartesian& c);
    // The unit direction at the fractions u (left to right) and v (top to bottom), clamped.
    void GetPoint(double u, double v, TCartesian& out) const;
};

// 1 when (a - b) x (a - c) points the way of a, else 2 (a degenerate triangle too).
uint8_t TriangleOrientation(const TCartesian& a, const TCartesian& b, const TCartesian& c);

// Two unit vectors tangent to the sphere at direction: up towards the top of a rectangle with
// that rotation, side towards its right.
void GetTangentAxes(const TCartesian& direction, double rotation, TCartesian& outUp,
                    TCartesian& outSide);

// True when the ray from origin along the unit direction meets the sphere in front of the origin;
// out receives the near (or, with far, the far) meeting point relative to the sphere's centre,
// written also when there is no hit.
bool IntersectRaySphere(const TCartesian& origin, const TCartesian& direction, double radius,
                        const TCartesian& centre, TCartesian& out, bool far);

#include "math/Points.h"

#include <cmath>

// How far, in window units, the projected midpoint of the arc a-b lies from the straight line
// between the projected end points; adds that line's length to ioChordSum. The projector is
// any object with bool SkyToWindowF(int frame, const TCartesian&, FPoint&) (the sky view's).
template <class Projector>
double ProjectedArcDeviation(const Projector& projector, int frame, const TCartesian& a,
                             const TCartesian& b, double& ioChordSum)
{
    TCartesian mid;
    mid.SetNormalizedSum(a, b);
    FPoint pa, pb, pm;
    projector.SkyToWindowF(frame, a, pa);
    projector.SkyToWindowF(frame, b, pb);
    projector.SkyToWindowF(frame, mid, pm);
    FPoint u, w;
    FPoint::Subtract(pb, pa, u);
    FPoint::Subtract(pm, pa, w);
    const double lengthSquared = double(u.v) * u.v + double(u.h) * u.h;
    ioChordSum += std::sqrt(lengthSquared);
    if (lengthSquared <= 1e-9)
        return 0.0;
    const double k = (double(u.v) * w.v + double(u.h) * w.h) / lengthSquared;
    const double dv = w.v - k * u.v;
    const double dh = w.h - k * u.h;
    return std::sqrt(dv * dv + dh * dh);
}
