#pragma once
// A label's area on the screen: a rectangle turned about its centre, with its axis-aligned bounds
// and corners computed when first needed, and the overlap test the label registry uses.

#include "math/Points.h"

// True when segment p1-p2 and segment q1-q2 cross or touch; segments on one line always count.
bool SegmentsIntersect(const FPoint& p1, const FPoint& p2, const FPoint& q1, const FPoint& q2);

class TRotatedRect {
public:
    TRotatedRect(float angle, float width, float height, const FPoint& centre);
    explicit TRotatedRect(const FRect& rect);

    // Corners and bounds from the angle, size and centre.
    void ComputeCorners();
    // The bounding boxes meet (touching counts); for turned rectangles also one of the tested
    // diagonal and edge pairs crosses.
    bool Intersects(TRotatedRect& other);
    // The point at distance d down the left edge from the top-left corner.
    void PointAlongLeftEdge(float distance, FPoint& outPoint);

    const FRect& GetBounds()
    {
        if (!computed)
            ComputeCorners();
        return bounds;
    }

    float angle;
    float width;
    float height;
    FPoint centre;
    FRect bounds;
    bool computed;
    FPoint corners[4]; // top-left, top-right, bottom-left, bottom-right (before turning)
};
