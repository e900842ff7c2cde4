// Stopwatches and the frame timer, driven by a stand-in clock.

#include "math/TTimer.h"

#include <gtest/gtest.h>

namespace {

// A frame timer whose elapsed time the test sets; Start leaves it, like a fresh frame would.
class SteppedFrameTimer : public TFrameTimer
{
public:
    double mElapsedMicroseconds = 0;
    double ElapsedMicroseconds() const override { return mElapsedMicroseconds; }
};

class SteppedTimer : public TTimer
{
public:
    double ElapsedMicroseconds() const override { return 500000; }
};

TEST(Timer, DerivedReadingsFollowTheElapsedMicroseconds)
{
    const SteppedTimer timer;
    EXPECT_DOUBLE_EQ(timer.ElapsedSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(timer.ElapsedTicks(), 30);
    EXPECT_DOUBLE_EQ(timer.ElapsedMilliseconds(), 500);
}

TEST(Timer, RealClockMovesForward)
{
    const TTimer timer;
    const double before = NowMicroseconds();
    SleepMilliseconds(2);
    EXPECT_GT(NowMicroseconds(), before);
    EXPECT_GT(timer.ElapsedMilliseconds(), 1.0);
    EXPECT_NEAR(NowSeconds(), NowMicroseconds() * 1e-6, 1e-2);
}

TEST(Timer, FrameTimeAverages)
{
    SteppedFrameTimer frames;
    frames.mElapsedMicroseconds = 20000;
    frames.Update();
    EXPECT_DOUBLE_EQ(frames.GetFrameTime(), 0.1 * 0.98 + 0.02 * 0.02);
    for (int i = 0; i < 1000; ++i)
        frames.Update();
    EXPECT_NEAR(frames.GetFrameTime(), 0.02, 1e-9);

    const double settled = frames.GetFrameTime();
    frames.mElapsedMicroseconds = 2e6; // a pause counts as 1/12 s
    frames.Update();
    EXPECT_DOUBLE_EQ(frames.GetFrameTime(), settled - settled * 0.02 + 0.02 / 12.0);

    TFrameTimer::SetMovieRecordingQuery([] { return true; });
    EXPECT_DOUBLE_EQ(frames.GetFrameTime(), 1.0 / 30.0);
    TFrameTimer::SetMovieRecordingQuery(nullptr);
    EXPECT_NE(frames.GetFrameTime(), 1.0 / 30.0);
}

} // namespace
