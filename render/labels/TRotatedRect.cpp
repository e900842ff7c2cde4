// Corners, bounds and the overlap test of turned label rectangles.
#include "render/labels/TRotatedRect.h"

#include <algorithm>
#include <cmath>

namespace {
enum { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
}

bool SegmentsIntersect(const FPoint& p1, const FPoint& p2, const FPoint& q1, const FPoint& q2)
{
    const double A = double(p1.v) - q1.v;
    const double B = double(p1.h) - q1.h;
    const double C = double(q2.v) - q1.v;
    const double D = double(q2.h) - q1.h;
    const double E = double(p2.h) - p1.h;
    const double F = double(p2.v) - p1.v;
    const double n1 = A * D - B * C;
    const double n2 = A * E - B * F;
    const double den = E * C - F * D;
    if (den == 0.0)
        return n1 == 0.0; // on one line: crossing, whether or not they overlap; else parallel
    const double t = n1 / den;
    const double u = n2 / den;
    return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

TRotatedRect::TRotatedRect(float inAngle, float inWidth, float inHeight, const FPoint& inCentre)
    : angle(inAngle), width(inWidth), height(inHeight), centre(inCentre), computed(false)
{
}

TRotatedRect::TRotatedRect(const FRect& rect)
    : angle(0.0f),
      width(rect.GetSpan(true)),
      height(rect.GetSpan(false)),
      centre{rect.top + height * 0.5f, rect.left + width * 0.5f},
      bounds(rect),
      computed(true)
{
    corners[kTopLeft] = {rect.top, rect.left};
    corners[kTopRight] = {rect.top, rect.right};
    corners[kBottomLeft] = {rect.bottom, rect.left};
    corners[kBottomRight] = {rect.bottom, rect.right};
}

void TRotatedRect::ComputeCorners()
{
    const double c = std::cos(double(angle));
    const double s = std::sin(double(angle));
    const double halfW = width / 2.0;
    const double halfH = height / 2.0;
    const double offsets[4][2] = {{-halfW, -halfH}, {halfW, -halfH}, {-halfW, halfH}, {halfW, halfH}};
    double minV = 0, maxV = 0, minH = 0, maxH = 0;
    for (int i = 0; i < 4; ++i) {
        const double x = offsets[i][0];
        const double y = offsets[i][1];
        const double xr = x * c - y * s;
        const double yr = x * s + y * c;
        corners[i] = {float(centre.v + yr), float(centre.h + xr)};
        if (i == 0 || yr < minV)
            minV = yr;
        if (i == 0 || yr > maxV)
            maxV = yr;
        if (i == 0 || xr < minH)
            minH = xr;
        if (i == 0 || xr > maxH)
            maxH = xr;
    }
    bounds = FRect(float(centre.v + minV), float(centre.h + minH), float(centre.v + maxV),
                   float(centre.h + maxH));
    computed = true;
}

bool TRotatedRect::Intersects(TRotatedRect& other)
{
    if (!other.computed)
        other.ComputeCorners();
    if (!computed)
        ComputeCorners();
    const FRect& a = bounds;
    const FRect& b = other.bounds;
    if (std::max(a.top, b.top) > std::min(a.bottom, b.bottom) ||
        std::max(a.left, b.left) > std::min(a.right, b.right))
        return false;
    if (angle == 0.0f && other.angle == 0.0f)
        return true;
    const FPoint* p = corners;
    const FPoint* q = other.corners;
    return SegmentsIntersect(p[kTopLeft], p[kBottomRight], q[kTopRight], q[kBottomLeft]) ||
           SegmentsIntersect(p[kBottomLeft], p[kTopRight], q[kBottomRight], q[kTopLeft]) ||
           SegmentsIntersect(p[kBottomLeft], p[kBottomRight], q[kBottomLeft], q[kBottomRight]) ||
           SegmentsIntersect(p[kTopLeft], p[kTopRight], q[kTopLeft], q[kTopRight]);
}

void TRotatedRect::PointAlongLeftEdge(float distance, FPoint& outPoint)
{
    if (!computed)
        ComputeCorners();
    if (angle == 0.0f) {
        outPoint = {bounds.top + distance, bounds.left};
        return;
    }
    const float t = height != 0.0f ? distance / height : 0.0f;
    outPoint = {corners[kTopLeft].v + t * (corners[kBottomLeft].v - corners[kTopLeft].v),
                corners[kTopLeft].h + t * (corners[kBottomLeft].h - corners[kTopLeft].h)};
}
