// The angular fisheye's radial law, its inverse and its field-of-view conversions. The inverses
// bisect on the angle from the axis rather than on the depth: near the axis the depth changes
// with the square of the angle, and a depth bisection leaves narrow fields off by a visible part
// of a pixel.

#include "render/projection/TAngularFisheyeProjector.h"

#include "math/AngleMath.h"
#include "foundation/text/Clamps.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TProjectorHost.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSmallAngle = 3e-05;
constexpr int kBisectionSteps = 48;  // pi / 2^48: about 1e-14 rad
}  // namespace

double TAngularFisheyeProjector::PlainRadialFactor(double z) const
{
    const double onePlusZ = 1.0 + z > 1e-12 ? 1.0 + z : 1e-12;
    return mNormaliser * (mBlendPower / onePlusZ + 1.05 - 0.3 * z);
}

double TAngularFisheyeProjector::RadialFactorWithGap(double z, double gap) const
{
    double magnification = 1.0;
    if (gap <= mRimGap && mRimDepth > 0.0)
        magnification = 1.0 + mCentreMagnification * mRimDepth * (1.0 - gap * mInverseRimGap);
    return magnification * PlainRadialFactor(z);
}

namespace {
// 1 - z of a unit view vector without cancellation.
double DepthGap(const TCartesian& view)
{
    const double side = view.x * view.x + view.y * view.y;
    return view.z > 0.0 ? side / (1.0 + view.z) : 1.0 - view.z;
}
// 1 - cos(angle) without cancellation.
double AngleGap(double angle)
{
    const double half = std::sin(angle / 2.0);
    return 2.0 * half * half;
}
}  // namespace

double TAngularFisheyeProjector::SolveAngle(double radial, bool plain) const
{
    double low = 0.0, high = nc::kPi;
    for (int step = 0; step < kBisectionSteps; ++step) {
        const double angle = 0.5 * (low + high);
        const double z = std::cos(angle);
        const double factor =
            plain ? PlainRadialFactor(z) : RadialFactorWithGap(z, AngleGap(angle));
        if (std::sin(angle) * factor < radial)
            low = angle;
        else
            high = angle;
    }
    return 0.5 * (low + high);
}

void TAngularFisheyeProjector::SetBlend(double blend)
{
    ClampDouble(&blend, 0.0, 1.0);
    const double inverse = 1.0 - blend;
    double power = 20.0 * inverse * inverse * inverse;
    ClampDouble(&power, 0.5, 20.0);
    if (power == mBlendPower)
        return;
    double width = 0.0, height = 0.0;
    GetFieldOfView(width, height, false);
    mBlendPower = power;
    mNormaliser = 1.0 / (power / 2.0 + 0.75);
    mCentreMagnification = 0.27 * blend + 0.03;
    SetFieldOfView(width, height, false);
}

double TAngularFisheyeProjector::GetStandardAngle() const
{
    return kStandardProjectionAngle;
}

double TAngularFisheyeProjector::GetDrawableRadius() const
{
    return GetScale() * RadialFactor(-0.1);
}

double TAngularFisheyeProjector::AngleToPixels(int32_t kind, const TCartesian* direction,
                                               double angle)
{
    double z;
    if (!ViewDepthForAngle(kind, direction, angle, z))
        return 0.0;
    const double depth = std::max(std::min(z, std::cos(angle)), -0.5);
    return angle * GetScale() * RadialFactor(depth);
}

// (p / 2) / (sin(A / 2) F0(cos(A / 2))); the centre magnification does not enter the field.
double TAngularFisheyeProjector::ScaleForAngle(double spanPixels, double angle) const
{
    ClampDouble(&angle, 1e-12, kStandardProjectionAngle);
    if (angle <= kSmallAngle)
        return spanPixels / angle;
    const double half = angle / 2.0;
    return (spanPixels / 2.0) / (std::sin(half) * PlainRadialFactor(std::cos(half)));
}

// The inverse of ScaleForAngle; the cap flag does not apply to this law.
double TAngularFisheyeProjector::AngleForScale(double spanPixels, double scale, bool /*cap*/) const
{
    if (!(scale >= 0.01))
        scale = 0.01;
    const double ratio = spanPixels / scale;
    if (ratio <= kSmallAngle)
        return ratio;
    return 2.0 * SolveAngle(ratio / 2.0, true);
}

void TAngularFisheyeProjector::AfterFrameMatrix()
{
    const FPoint& size = GetWindowSize();
    const double angle = AngleForScale(std::min(size.v, size.h), GetScale(), false);
    const double rimDepth = mRimDepth;
    const double rimGap = mRimGap;
    mRimDepth = std::cos(angle / 2.0);
    mRimGap = AngleGap(angle / 2.0);
    if (mRimGap > 0.0)
        mInverseRimGap = 1.0 / mRimGap;
    // The gaze's tilt was measured through the old rim: a new rim (another window size) needs
    // a new tilt, or the gaze is drawn a part of a pixel off the window's middle.
    if (mRimDepth != rimDepth || mRimGap != rimGap)
        MarkMatrixDirty();
    SetBlend(Host().GetFisheyeBlend());
}

bool TAngularFisheyeProjector::ProjectViewVector(const TCartesian& view, FPoint& outPoint) const
{
    const FPoint& centre = GetProjectionCentre();
    const double factor = GetScale() * RadialFactorWithGap(view.z, DepthGap(view));
    outPoint.v = float(centre.v + view.x * factor);
    outPoint.h = float(centre.h - view.y * factor);
    return view.z >= -0.1;
}

void TAngularFisheyeProjector::UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const
{
    const FPoint& centre = GetProjectionCentre();
    const double a = (double(point.v) - centre.v) * GetInverseScale();
    const double b = (double(centre.h) - point.h) * GetInverseScale();
    const double angle = SolveAngle(std::sqrt(a * a + b * b), false);
    const double z = std::cos(angle);
    const double g = 1.0 / RadialFactorWithGap(z, AngleGap(angle));
    outView = TCartesian(a * g, b * g, z);
    outView.Normalize();
}

bool TAngularFisheyeProjector::UnprojectWindowPointChecked(const FPoint& point,
                                                           TCartesian& outView) const
{
    if (!IsInsideDrawableArea(point))
        return false;
    UnprojectWindowPoint(point, outView);
    return true;
}

bool TAngularFisheyeProjector::IsInsideDrawableArea(const FPoint& point) const
{
    const FPoint& centre = GetProjectionCentre();
    const double dv = double(point.v) - centre.v, dh = double(centre.h) - point.h;
    const double radius = GetDrawableRadius();
    return dv * dv + dh * dh <= radius * radius;
}
