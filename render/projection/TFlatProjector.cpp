// The stereographic law in both directions and its field-of-view conversions.

#include "render/projection/TFlatProjector.h"

#include "foundation/text/Clamps.h"

#include <cmath>

const double kStandardProjectionAngle = 2.0 * std::acos(-0.1);

namespace {
// Below this many radians a span's angle and its scale are proportional to double precision.
constexpr double kSmallAngle = 3e-05;
}  // namespace

void TFlatProjector::UnprojectOffset(double a, double b, TCartesian& outView)
{
    const double q = a * a + b * b;
    const double z = (1.0 - q) / (1.0 + q);
    outView = TCartesian(a * (1.0 + z), b * (1.0 + z), z);
}

double TFlatProjector::GetDrawableRadius() const
{
    return GetScale() * StereoFactor(-0.1);
}

double TFlatProjector::AngleToPixels(int32_t kind, const TCartesian* direction, double angle)
{
    double z;
    if (!ViewDepthForAngle(kind, direction, angle, z))
        return 0.0;
    const double depth = std::max(std::min(z, std::cos(angle)), -0.5);
    return angle * GetScale() * StereoFactor(depth);
}

// The scale at which the span covers the angle: p / (4 tan(A / 4)).
double TFlatProjector::ScaleForAngle(double spanPixels, double angle) const
{
    ClampDouble(&angle, 1e-12, kStandardProjectionAngle);
    if (angle <= kSmallAngle)
        return spanPixels / angle;
    return spanPixels / (4.0 * std::tan(angle / 4.0));
}

// The angle the span covers at the scale: 4 atan(p / 4s); the scale is at least 0.01.
double TFlatProjector::AngleForScale(double spanPixels, double scale, bool cap) const
{
    if (!(scale >= 0.01))
        scale = 0.01;
    const double ratio = spanPixels / scale;
    double angle = ratio <= kSmallAngle ? ratio : 4.0 * std::atan(ratio / 4.0);
    if (cap && angle > kStandardProjectionAngle)
        angle = kStandardProjectionAngle;
    return angle;
}

bool TFlatProjector::ProjectViewVector(const TCartesian& view, FPoint& outPoint) const
{
    const FPoint& centre = GetProjectionCentre();
    const double factor = GetScale() * StereoFactor(view.z);
    outPoint.v = float(centre.v + view.x * factor);
    outPoint.h = float(centre.h - view.y * factor);
    return view.z >= -0.1;
}

void TFlatProjector::UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const
{
    const FPoint& centre = GetProjectionCentre();
    const double half = 0.5 * GetInverseScale();
    UnprojectOffset((double(point.v) - centre.v) * half, (double(centre.h) - point.h) * half,
                    outView);
}

bool TFlatProjector::UnprojectWindowPointChecked(const FPoint& point, TCartesian& outView) const
{
    if (!IsInsideDrawableArea(point))
        return false;
    UnprojectWindowPoint(point, outView);
    return true;
}

bool TFlatProjector::IsInsideDrawableArea(const FPoint& point) const
{
    const FPoint& centre = GetProjectionCentre();
    const double dv = double(point.v) - centre.v, dh = double(centre.h) - point.h;
    const double radius = GetDrawableRadius();
    return dv * dv + dh * dh <= radius * radius;
}
