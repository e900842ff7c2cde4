// The end record of the spatial guide lines.
#include "guides/base/TGuideSegmentEnd.h"

#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(GuideSegmentEnd, AnEndIsProjectedOnceAndOneWithoutADirectionIsNotVisible)
{
    FakeProjectorHost host;
    TFlatProjector projector(200.0f, 300.0f, 0.0, 0.0, &host);
    projector.Initialise(1.0, 0.7);
    const TCartesian origin{1.0, 2.0, 3.0};

    TGuideSegmentEnd ahead(1.0, 2.0, 3.0, nullptr);
    TCartesian gaze;
    projector.GetGazeVector(1, gaze);
    ahead.position = TCartesian{origin.x + 5.0 * gaze.x, origin.y + 5.0 * gaze.y, origin.z + 5.0 * gaze.z};
    ahead.Project(projector, origin, 1);
    EXPECT_TRUE(ahead.projected);
    EXPECT_TRUE(ahead.visible);
    EXPECT_NEAR(ahead.distance, 5.0, 1e-9);
    const FPoint first = ahead.windowPoint;
    ahead.position = TCartesian{-100.0, 0.0, 0.0};
    ahead.Project(projector, origin, 1); // already projected: unchanged
    EXPECT_EQ(ahead.windowPoint.h, first.h);
    EXPECT_EQ(ahead.windowPoint.v, first.v);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const TCartesian& position : {origin, TCartesian{nan, 0.0, 0.0}}) {
        TGuideSegmentEnd end(position.x, position.y, position.z, nullptr);
        end.Project(projector, origin, 1);
        EXPECT_TRUE(end.projected);
        EXPECT_FALSE(end.visible);
    }
}

} // namespace
