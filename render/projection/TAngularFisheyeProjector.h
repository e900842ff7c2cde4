#pragma once
// The dome and all-sky projection (command 4817): a radial law between the equidistant fisheye
// and the stereographic projection, chosen by the fisheye-blend preference, with a slight
// magnification of the inside of the current field. A point at angle t from the axis lies at
// s sin(t) F(cos t) from the centre.

#include "render/projection/TProjector.h"

constexpr int32_t cmd_AngularFisheyeProjection = 4817;

class TAngularFisheyeProjector : public TProjector {
public:
    using TProjector::TProjector;

    // F0(z) = q (p / max(1 + z, 1e-12) + 1.05 - 0.3 z); 1 on the axis.
    double PlainRadialFactor(double z) const;
    // F(z) = d(z) F0(z), d rising from 1 at the rim of the current field to 1 + e k on the axis.
    double RadialFactor(double z) const { return RadialFactorWithGap(z, 1.0 - z); }
    // The same with 1 - z given by the caller: near the axis 1 - z cancels to a few digits, and
    // a gap formed from the angle or the vector's side components keeps narrow fields smooth.
    double RadialFactorWithGap(double z, double gap) const;
    // The angle from the axis at which s sin(t) F(cos t) (F0 with plain) equals radial * s.
    double SolveAngle(double radial, bool plain) const;
    // The blend preference t in [0, 1]: p = 20 (1 - t)^3 in [0.5, 20]; keeps the field of view.
    void SetBlend(double blend);

    double GetRimDepth() const { return mRimDepth; }
    double GetBlendPower() const { return mBlendPower; }
    double GetNormaliser() const { return mNormaliser; }
    double GetCentreMagnification() const { return mCentreMagnification; }

    int32_t GetProjectionCommand() const override { return cmd_AngularFisheyeProjection; }
    double GetStandardAngle() const override;
    double GetDrawableRadius() const override;
    double AngleToPixels(int32_t kind, const TCartesian* direction, double angle) override;
    double ScaleForAngle(double spanPixels, double angle) const override;
    double AngleForScale(double spanPixels, double scale, bool cap) const override;
    void AfterFrameMatrix() override;
    bool HasDrawableDisc() const override { return true; }
    bool ProjectViewVector(const TCartesian& view, FPoint& outPoint) const override;
    void UnprojectWindowPoint(const FPoint& point, TCartesian& outView) const override;
    bool UnprojectWindowPointChecked(const FPoint& point, TCartesian& outView) const override;
    bool IsInsideDrawableArea(const FPoint& point) const override;

private:
    double mRimDepth = 1.0;            // k: cos of the half field across the smaller side
    double mRimGap = 0.0;              // 1 - k, formed from the angle
    double mInverseRimGap = 1.0;       // 1 / (1 - k)
    double mBlendPower = 0.5;          // p, in [0.5, 20]
    double mNormaliser = 1.0;          // q = 1 / (p / 2 + 0.75)
    double mCentreMagnification = 0.3; // e, in [0.03, 0.3]
};
