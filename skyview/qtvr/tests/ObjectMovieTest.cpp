// The object movie's grid of pan and tilt angles.

#include "skyview/qtvr/ObjectMovie.h"

#include <gtest/gtest.h>

namespace {

TEST(ObjectFrameAngles, EachFrameHasThePanOfItsColumnAndTheTiltOfItsRow)
{
    struct Case {
        int32_t time, duration;
        int16_t columns, rows;
        float startPan, endPan, startTilt, endTilt;
        float pan, tilt;
    };
    const Case cases[] = {
        {13, 1, 12, 3, 0, 360, 90, -90, 30, 0},     // column 1, row 1
        {35, 1, 12, 3, 0, 360, 90, -90, 330, -90},  // the last frame: one step short of the start
        {6, 1, 7, 1, 0, 180, 10, 10, 180, 10},      // a half circle reaches its end
        {5, 1, 1, 1, 20, 360, 45, -45, 20, 45},     // one column and one row
        {0, 60, 12, 3, 0, 360, 90, -90, 0, 90},     // time 0: the first frame
        {120, 60, 12, 3, 0, 360, 90, -90, 60, 90},  // the default view at time 120: frame 2
        {7, 0, 0, 0, 0, 360, 30, -30, 0, 30},       // counts and duration of 0 count as 1
    };
    for (const Case& c : cases) {
        float pan = -1;
        float tilt = -1;
        EXPECT_EQ(ObjectFrameAngles(c.time, c.duration, c.columns, c.rows, 1, c.startPan, c.endPan, c.startTilt,
                                    c.endTilt, pan, tilt),
                  0);
        EXPECT_FLOAT_EQ(pan, c.pan) << "time " << c.time;
        EXPECT_FLOAT_EQ(tilt, c.tilt) << "time " << c.time;
    }
}

} // namespace
