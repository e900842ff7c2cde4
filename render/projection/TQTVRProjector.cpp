// The cube-face perspective law.

#include "render/projection/TQTVRProjector.h"

#include "math/AngleMath.h"

#include <algorithm>

namespace {
// Half a window side, never below half a pixel (a window without area still unprojects).
double HalfSide(float side)
{
    return std::max(double(side) / 2.0, 0.5);
}
}  // namespace

double TQTVRProjector::GetStandardAngle() const
{
    return nc::kHalfPi;
}

double TQTVRProjector::GetDrawableRadius() const
{
    return double(GetWindowSize().h) * 1e9;
}

double TQTVRProjector::AngleToPixels(int32_t kind, const TCartesian* direction, double angle)
{
    double z;
    if (!ViewDepthForAngle(kind, direction, angle, z))
        return 0.0;
    return (double(GetWindowSize().h) / nc::kHalfPi) * angle * DepthFactor(z);
}

double TQTVRProjector::ScaleForAngle(double /*spanPixels*/, double /*angle*/) const
{
    return 201.0;
}

double TQTVRProjector::AngleForScale(double /*spanPixels*/, double /*scale*/, bool /*cap*/) const
{
    return nc::kHalfPi;
}

bool TQTVRProjector::ClampAltitude(int32_t /*kind*/, double /*minimum*/, double& /*ioLatitude*/)
{
    return false;
}

void TQTVRProjector::ConstrainLatitude(double& /*ioLatitude*/) {}

void TQTVRProjector::GetMatrixAngles(double& outLatitude, double& outLongitude)
{
    outLatitude = GetLatitude();
    outLongitude = GetLongitude();
}

void TQTVRProjector::SetSizeAndCentre(const FPoint& size, double latitude)
{
    TProjector::SetSizeAndCentre(size, latitude);
    SetCentrePoint(FPoint{size.v / 2.0f, size.h / 2.0f});
}

void TQTVRProjector::GetCentre(FPoint& outCentre) const
{
    const FPoint& size = GetWindowSize();
    outCentre = FPoint{size.v / 2.0f, size.h / 2.0f};
}

bool TQTVRProjector::ProjectViewVector(const TCartesian& view, FPoint& outPoint) const
{
    const FPoint& size = GetWindowSize();
    const double k = DepthFactor(view.z);
    outPoint.v = float(size.v / 2.0 * (1.0 + k * view.x));
    outPoint.h = float(size.h / 2.0 * (1.0 - k * view.y));
    return view.z >= 1e-9;
}

void TQTVRProjector::UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const
{
    const FPoint& size = GetWindowSize();
    const double halfHeight = HalfSide(size.v), halfWidth = HalfSide(size.h);
    outView = TCartesian((point.v - size.v / 2.0) / halfHeight,
                         (size.h / 2.0 - point.h) / halfWidth, 1.0);
    outView.Normalize();
}

bool TQTVRProjector::UnprojectWindowPointChecked(const FPoint& point, TCartesian& outView) const
{
    UnprojectWindowPoint(point, outView);
    return true;
}

bool TQTVRProjector::IsInsideDrawableArea(const FPoint& /*point*/) const
{
    return true;
}
