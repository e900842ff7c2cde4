#pragma once
// The projection of panoramic-movie faces (command 4812): a perspective projection onto the
// plane one unit in front of the viewer, the window spanning exactly +-1 on both axes, so every
// picture covers 90 by 90 degrees. The horizon rules of the base are off.

#include "render/projection/TProjector.h"

constexpr int32_t cmd_QTVRProjection = 4812;

class TQTVRProjector : public TProjector {
public:
    using TProjector::TProjector;

    int32_t GetProjectionCommand() const override { return cmd_QTVRProjection; }
    double GetStandardAngle() const override;
    double GetDrawableRadius() const override;
    double AngleToPixels(int32_t kind, const TCartesian* direction, double angle) override;
    double ScaleForAngle(double spanPixels, double angle) const override;
    double AngleForScale(double spanPixels, double scale, bool cap) const override;
    bool ClampAltitude(int32_t kind, double minimum, double& ioLatitude) override;
    void ConstrainLatitude(double& ioLatitude) override;
    // The gaze's own angles: a cube face is never tilted, not even in dome mode.
    void GetMatrixAngles(double& outLatitude, double& outLongitude) override;
    void SetSizeAndCentre(const FPoint& size, double latitude) override;
    void GetCentre(FPoint& outCentre) const override;
    bool ProjectViewVector(const TCartesian& view, FPoint& outPoint) const override;
    void UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const override;
    bool UnprojectWindowPointChecked(const FPoint& point, TCartesian& outView) const override;
    bool IsInsideDrawableArea(const FPoint& point) const override;

    // 1 / z in front, 999999999.9999999 on and behind the viewer's plane.
    static double DepthFactor(double z) { return z > 1e-9 ? 1.0 / z : 999999999.9999999; }
};
