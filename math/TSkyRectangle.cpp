// Sky rectangles and the geometric tests drawing code shares.

#include "math/TSkyRectangle.h"

#include "math/AngleMath.h"
#include "math/TMatrix.h"
#include "math/TPolar.h"

#include <cmath>
#include <utility>

TSkyRectangle::TSkyRectangle(const TCartesian& inCentre, double inWidth, double inHeight,
                             double inRotation)
{
    Set(inCentre, inWidth, inHeight, inRotation);
}

TSkyRectangle::TSkyRectangle(const TCartesian& inCentre, const TCartesian& c0, const TCartesian& c1,
                             const TCartesian& c2, const TCartesian& c3)
{
    SetFromCorners(inCentre, c0, c1, c2, c3);
}

void TSkyRectangle::Set(const TCartesian& inCentre, double inWidth, double inHeight,
                        double inRotation)
{
    if (inWidth > nc::kHalfPi) {
        inHeight = inHeight * nc::kHalfPi / inWidth;
        inWidth = nc::kHalfPi;
    }
    if (inHeight > nc::kHalfPi) {
        inWidth = inWidth * nc::kHalfPi / inHeight;
        inHeight = nc::kHalfPi;
    }
    centre = inCentre;
    width = inWidth;
    height = inHeight;
    rotation = inRotation;

    TCartesian c = inCentre;
    c.Normalize();
    double sw = width > 0.05 ? std::sin(width / 2.0) : width / 2.0;
    double sh = height > 0.05 ? std::sin(height / 2.0) : height / 2.0;
    double k = 1.0 - sw * sw - sh * sh;
    if (k < 0.0) {
        const double scale = 1.0 / std::sqrt(sw * sw + sh * sh);
        sw *= scale;
        sh *= scale;
        k = 0.0;
    }
    const double cz = std::sqrt(k);
    corners[0] = {cz, sw, sh};
    corners[1] = {cz, -sw, sh};
    corners[2] = {cz, sw, -sh};
    corners[3] = {cz, -sw, -sh};

    const TPolar polar(c);
    const TMatrix toLongitude(-polar.longitude, uint8_t(0));
    TCartesian east{-c.y, c.x, 0.0};
    if (east.x == 0.0 && east.y == 0.0)
        east = {0.0, 1.0, 0.0}; // centre on the pole: longitude 0 gives east along +y
    east.Normalize();
    const TMatrix toLatitude(east, polar.latitude);
    for (TCartesian& corner : corners) {
        corner.SetRotated(toLongitude, corner);
        corner.SetRotated(toLatitude, corner);
    }
    if (rotation != 0.0) {
        const TMatrix turn(c, rotation);
        for (TCartesian& corner : corners)
            corner.SetRotated(turn, corner);
    }
}

void TSkyRectangle::SetFromCorners(const TCartesian& inCentre, const TCartesian& c0,
                                   const TCartesian& c1, const TCartesian& c2, const TCartesian& c3)
{
    corners[0] = c0;
    corners[1] = c1;
    corners[2] = c2;
    corners[3] = c3;
    centre = inCentre;
    TCartesian d;
    width = (SubtractVectors(d, c1, c0).Length() + SubtractVectors(d, c3, c2).Length()) / 2.0;
    height = (SubtractVectors(d, c0, c2).Length() + SubtractVectors(d, c1, c3).Length()) / 2.0;
    TCartesian topMiddle;
    topMiddle.SetNormalizedSum(c0, c1);
    rotation = ComputePositionAngle(inCentre, topMiddle);
}

void TSkyRectangle::SetOrientation(uint8_t wanted)
{
    if (wanted == 0)
        return;
    if (TriangleOrientation(centre, corners[0], corners[1]) != wanted) {
        std::swap(corners[0], corners[1]);
        std::swap(corners[2], corners[3]);
    }
}

void TSkyRectangle::MatchOrientation(const TCartesian& a, const TCartesian& b, const TCartesian& c)
{
    SetOrientation(TriangleOrientation(a, b, c));
}

void TSkyRectangle::GetPoint(double u, double v, TCartesian& out) const
{
    TCartesian top, bottom;
    top.SetSlerp(u, corners[0], corners[1]);
    bottom.SetSlerp(u, corners[2], corners[3]);
    out.SetSlerp(v, top, bottom);
}

uint8_t TriangleOrientation(const TCartesian& a, const TCartesian& b, const TCartesian& c)
{
    TCartesian ab, ac, n;
    SubtractVectors(ab, a, b);
    SubtractVectors(ac, a, c);
    n.SetCross(ab, ac);
    return n.Dot(a) > 0.0 ? 1 : 2;
}

void GetTangentAxes(const TCartesian& direction, double rotation, TCartesian& outUp,
                    TCartesian& outSide)
{
    const TSkyRectangle rect(direction, 1e-5, 2e-6, rotation);
    TCartesian top, bottom, left, right;
    top.SetNormalizedSum(rect.corners[0], rect.corners[1]);
    bottom.SetNormalizedSum(rect.corners[2], rect.corners[3]);
    right.SetNormalizedSum(rect.corners[1], rect.corners[3]);
    left.SetNormalizedSum(rect.corners[0], rect.corners[2]);
    SubtractVectors(outUp, top, bottom);
    outUp.Normalize();
    SubtractVectors(outSide, right, left);
    outSide.Normalize();
}

bool IntersectRaySphere(const TCartesian& origin, const TCartesian& direction, double radius,
                        const TCartesian& centre, TCartesian& out, bool far)
{
    TCartesian start = origin;
    TCartesian m;
    SubtractVectors(m, centre, start);
    double b = m.Dot(direction);
    if (b > 100.0 * radius) {
        // Move the origin close to the sphere to keep the discriminant precise.
        const double step = b - 4.0 * radius;
        start = {start.x + step * direction.x, start.y + step * direction.y,
                 start.z + step * direction.z};
        SubtractVectors(m, centre, start);
        b = m.Dot(direction);
    }
    const double discriminant = radius * radius - (m.Dot(m) - b * b);
    bool hit = true;
    double s = 0.0;
    if (discriminant < 0.0)
        hit = false;
    else
        s = std::sqrt(discriminant);
    const double t = far ? b + s : b - s;
    if (t < 0.0)
        hit = false;
    out = {t * direction.x - m.x, t * direction.y - m.y, t * direction.z - m.z};
    return hit;
}
