#pragma once
// Whether a frame drawn now would come out as the last one drawn. When a frame is drawn the probe
// keeps the sky's directions under a few points of the view, in the stars' frame and in the
// ground's, the bodies in or near the view and the second of the date; as the time moves on it
// projects them again and measures how far they moved on the window. A still view at the
// real-time rate moves well under a pixel a frame: those frames need not be drawn.
//
// The frame computed each body only as finely as it needed it (one pixel in the view, coarser
// outside), so the bodies' directions are compared with the probe's own first computation after
// the frame, at one accuracy, and the motion found is scaled up to the time since the frame.

#include "math/Points.h"
#include "math/TCartesian.h"

#include <cstdint>
#include <vector>

class TDynamicPlanet;
class TProjector;

class TStillFrameProbe
{
public:
    // The least motion on the window that a drawn frame shows (pixels).
    static constexpr double kLeastVisiblePixels = 0.25;

    // The frame just drawn: the projector as it drew, the view's rectangle, the root of the body
    // tree (null: none), the bodies' change stamp of the frame and the Julian date it showed.
    void Record(TProjector& projector, const FRect& view, TDynamicPlanet* root, int32_t stamp,
                double julianDate);
    void Forget() { mRecorded = false; }
    bool IsRecorded() const { return mRecorded; }
    // Whether a date falls in the same whole second as the recorded frame's: every text of a time
    // shown changes no faster.
    bool IsSameSecond(double julianDate) const;
    // How far (pixels) the farthest probe moved on the window since the record, at the Julian
    // date now shown, with the projector brought to it by the caller's location update and the
    // bodies computed again here. Infinite when nothing is recorded, the body tree is not the one
    // recorded, or an Earth satellite or a spacecraft is in or near the view.
    double MeasureMotion(TProjector& projector, TDynamicPlanet* root, double julianDate);

private:
    struct SkyProbe
    {
        int32_t frame;
        TCartesian direction;
        FPoint point;
    };
    struct BodyProbe
    {
        const TDynamicPlanet* body; // compared, never followed: the tree walk finds it again
        TCartesian direction;       // of date, at the probe's first computation after the frame
    };

    std::vector<SkyProbe> mSky;
    std::vector<BodyProbe> mBodies;
    int32_t mBodyCount = 0;
    double mFrameDate = 0.0;
    double mBaselineDate = 0.0; // of the bodies' first computation after the frame
    double mSecond = 0.0;
    bool mHasBaseline = false;
    bool mFastBodyNear = false;
    bool mRecorded = false;
};
