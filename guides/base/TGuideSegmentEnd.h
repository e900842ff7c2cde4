#pragma once
// One end of a spatial guide line: a point in space (AU, in the line's frame), projected once as
// seen from an origin into a window point. An end at the origin, or one whose distance is not a
// finite number, has no direction and is not visible.

#include "math/Points.h"
#include "math/TCartesian.h"

#include <cstdint>

class GuideSegmentCanvas;
class LString;
class TProjector;

struct TGuideSegmentEnd {
    TGuideSegmentEnd(double x, double y, double z, const LString* text = nullptr)
        : position{x, y, z}, label(text)
    {
    }

    // Nothing when already projected.
    void Project(TProjector& projector, const TCartesian& origin, int32_t frame);
    void Project(GuideSegmentCanvas& canvas, const TCartesian& origin, int32_t frame);

    TCartesian position;
    double distance = 0.0;
    FPoint windowPoint{0.0f, 0.0f};
    bool projected = false;
    bool visible = false;
    const LString* label = nullptr; // not owned
};
