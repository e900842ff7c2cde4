#pragma once
// The normal projection of a sky view: stereographic about the view axis (command 4802).
// Circles on the sky stay circles; the field can open to about 191.5 degrees.

#include "render/projection/TProjector.h"

constexpr int32_t cmd_FlatProjection = 4802;

// The field across which the view reaches depth -0.1 on both sides: 2 acos(-0.1), 191.478 deg.
extern const double kStandardProjectionAngle;

class TFlatProjector : public TProjector {
public:
    using TProjector::TProjector;

    // 2 / max(1 + z, 1e-9): the stereographic factor at depth z.
    static double StereoFactor(double z) { return 2.0 / (1.0 + z > 1e-9 ? 1.0 + z : 1e-9); }
    // The unit view vector at the offset (a, b) = ((v - cv) / 2s, (ch - h) / 2s), in double.
    static void UnprojectOffset(double a, double b, TCartesian& outView);

    int32_t GetProjectionCommand() const override { return cmd_FlatProjection; }
    double GetStandardAngle() const override { return kStandardProjectionAngle; }
    double GetDrawableRadius() const override;
    double AngleToPixels(int32_t kind, const TCartesian* direction, double angle) override;
    double ScaleForAngle(double spanPixels, double angle) const override;
    double AngleForScale(double spanPixels, double scale, bool cap) const override;
    bool HasDrawableDisc() const override { return true; }
    bool ProjectViewVector(const TCartesian& view, FPoint& outPoint) const override;
    void UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const override;
    bool UnprojectWindowPointChecked(const FPoint& point, TCartesian& outView) const override;
    bool IsInsideDrawableArea(const FPoint& point) const override;
};
