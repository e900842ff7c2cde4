#pragma once
// The part of a sky view that keeps a tracked object in the centre: it locks the gaze on the
// object frame after frame, glides to a newly tracked object (zooming out first when it lies far
// away, then slewing with limited acceleration and a braking phase) and, with zoom to fit, changes
// the field of view step by step toward the object's size.

#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "math/TTimer.h"

#include <cstdint>

class TScene;
class TSelection;

class TTrackingController
{
public:
    TTrackingController() = default;
    ~TTrackingController();
    TTrackingController(const TTrackingController&) = delete;
    TTrackingController& operator=(const TTrackingController&) = delete;

    // True when the view rests on the tracked object (and, with zoom to fit, on its size).
    bool IsSettled(const TScene* scene) const;
    // Ends the transit when nothing is tracked or the tracked object is the target.
    void CheckTarget(const TScene& scene);
    // The object's direction in the frame, for the view: a pole keeps the current longitude.
    void GetTargetDirection(const TScene& scene, const TSelection* object, TPolar& ioDirection,
                            int32_t frame) const;
    // One zoom step toward the target angles (radians); true while the zoom still runs.
    bool ZoomToward(const TScene& scene, double& ioWidth, double widthTarget, double& ioHeight,
                    double heightTarget) const;
    void SetTarget(const TSelection* object);
    void ClearTarget() { SetTarget(nullptr); }
    // The tracked object while the view travels to it; null when settled.
    TSelection* GetTargetInTransit(const TScene& scene) const;
    void Follow(TScene& scene, TPolar& ioGaze, int32_t frame, double& ioWidth, double& ioHeight);
    void Slew(TScene& scene, const TPolar& target, const TPolar& difference, double distance,
              TPolar& ioGaze);

    void SetZoomToFit() { mZoomToFit = true; }
    void ClearZoomToFit() { mZoomToFit = false; }
    bool IsZoomToFit() const { return mZoomToFit; }
    void SetSmooth() { mSmooth = true; }
    void ClearSmooth() { mSmooth = false; }
    bool IsSmooth() const { return mSmooth; }
    bool IsInTransit() const { return mInTransit; }
    bool IsBraking() const { return mBraking; }
    const TCartesian& GetVelocity() const { return mVelocity; }
    const TSelection* GetTarget() const { return mTarget; }

    // a - b as (longitude, latitude, 0), the longitude difference taken into (-pi, pi].
    static void PolarDifference(const TPolar& a, const TPolar& b, TPolar& out);

    // Seconds after which any slew ends at its target.
    static constexpr double kSlewTimeout = 30.0;

private:
    void Arrive(TScene& scene, const TPolar& target, TPolar& ioGaze);

    TCartesian mVelocity;       // pixels per second: x along longitude, y along latitude
    double mLastDistance = 0.0; // radians
    TTimer mSlewClock;
    bool mBraking = false;
    double mBrakingTime = 1.0;
    bool mZoomToFit = false;
    bool mSmooth = true;
    TSelection* mTarget = nullptr; // owned clone
    bool mInTransit = false;
};
