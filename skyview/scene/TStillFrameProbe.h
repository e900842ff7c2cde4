#pragma once
// Whether a frame drawn now would come out as the last one drawn. When a frame is drawn the probe
// keeps the sky's directions under a few points of the view, in the stars' frame and in the
// ground's, the directions of the bodies in or near the view (and of every fast one) and the second
// of the date; as the time moves on it projects them again and measures how far they moved on the
// window. A still view at the real-time rate moves well under a pixel a frame: those frames need
// not be drawn.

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
    // How far (pixels) the farthest probe moved on the window since the record, with the
    // projector and the bodies brought to the current time by the caller's location update and
    // computed again here. Infinite when nothing is recorded or the body tree is not the one
    // recorded.
    double MeasureMotion(TProjector& projector, TDynamicPlanet* root);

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
        TCartesian direction;       // of date
    };

    std::vector<SkyProbe> mSky;
    std::vector<BodyProbe> mBodies;
    int32_t mBodyCount = 0;
    double mSecond = 0.0;
    bool mRecorded = false;
};
