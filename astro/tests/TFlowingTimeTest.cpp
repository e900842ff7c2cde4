// The flowing time on a stepped clock: rates with the display lead, pauses, movies, calendar
// steps, flow modes, the real-time rate and the time limit.

#include "astro/TFlowingTime.h"

#include "astro/AllowedDateRange.h"
#include "astro/TimeFlowServices.h"
#include "math/Calendar.h"
#include "math/TTimer.h"
#include "astro/tests/AstroTestResources.h"
#include "platform/powerplant/LListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double sNowMicroseconds = 1e9;
double SteppedClock()
{
    return sNowMicroseconds;
}

class FakeScene : public TTimeFlowScene
{
public:
    bool IsTimeHeld() const override { return mHeld; }
    bool IsRecordingMovie() const override { return mRecording; }
    bool IsFullRedrawPending() const override { return mRedrawPending; }
    double GetLastDrawMilliseconds() const override { return mLastDrawMs; }
    int32_t GetTimeLimitKind() const override { return mLimitKind; }
    double GetTimeLimitSpanDays() const override { return mLimitSpan; }

    bool mHeld = false, mRecording = false, mRedrawPending = false;
    double mLastDrawMs = 0;
    int32_t mLimitKind = 1;
    double mLimitSpan = 0;
};

class MessageLog : public LListener
{
public:
    void ListenToMessage(TMessage& message) override { mMessages.push_back(message.GetMessage()); }
    int Count(MessageT code) const
    {
        int n = 0;
        for (MessageT m : mMessages)
            n += m == code;
        return n;
    }
    std::vector<MessageT> mMessages;
};

class FlowingTime : public testing::Test
{
protected:
    void SetUp() override
    {
        sNowMicroseconds = 1e9;
        SetMicrosecondClock(SteppedClock);
    }
    void TearDown() override { SetMicrosecondClock(nullptr); }

    static void Wait(double seconds) { sNowMicroseconds += seconds * 1e6; }

    // Forward (or backward) at a rate of 100 s per second from J2000.
    static void StartRate(TFlowingTime& time, uint8_t mode, double rate = 100)
    {
        time.SetJulianDate(2451545.0);
        time.SetRealTimeRate(rate, false);
        time.SetFlowMode(kFlowStopped);
        time.SetFlowMode(mode);
    }

    astro_test::ResourceScope mResources;
    FakeScene mScene;
};

TEST_F(FlowingTime, RateWithTheDisplayLead)
{
    struct Case
    {
        double lastDrawMs;
        double extraSeconds;
    };
    const Case cases[] = {{0, 0}, {10, 1.0 / 60}, {16, 1.0 / 60}, {25, 2.0 / 60}, {500, 2.0 / 60}};
    for (const Case& c : cases) {
        for (uint8_t mode : {kFlowForward, kFlowBackward}) {
            TFlowingTime time;
            StartRate(time, mode);
            mScene.mLastDrawMs = c.lastDrawMs;
            for (int tick = 0; tick < 40; ++tick) { // 2 s in ticks of 50 ms
                Wait(0.05);
                time.Advance(mScene);
            }
            const double sign = mode == kFlowForward ? 1 : -1;
            EXPECT_NEAR(time.GetJulianDate(), 2451545.0 + sign * 100 * (2 + c.extraSeconds) / 86400,
                        1e-9)
                << c.lastDrawMs;
        }
    }
}

TEST_F(FlowingTime, PausesRestartARateButNotSlowFrames)
{
    TFlowingTime time;
    StartRate(time, kFlowForward);
    Wait(0.6);
    time.Advance(mScene);
    EXPECT_EQ(time.GetJulianDate(), 2451545.0); // restarted, not jumped
    EXPECT_EQ(time.GetReferenceClock(), sNowMicroseconds);
    Wait(1.0 / 60);
    time.Advance(mScene);
    EXPECT_NEAR(time.GetJulianDate(), 2451545.0 + 100 / 60.0 / 86400, 1e-10);

    // A software renderer drawing each frame in 0.7 s still moves the date.
    TFlowingTime slow;
    StartRate(slow, kFlowForward);
    mScene.mLastDrawMs = 700;
    for (int tick = 0; tick < 3; ++tick) {
        Wait(0.7);
        slow.Advance(mScene);
    }
    EXPECT_NEAR(slow.GetJulianDate(), 2451545.0 + 100 * (2.1 + 2 / 60.0) / 86400, 1e-9);
}

TEST_F(FlowingTime, RealTimeCatchesUpAfterAPause)
{
    SetMicrosecondClock(nullptr); // the now flag compares with the real clock
    TFlowingTime time;
    time.SetToNow(true);
    EXPECT_TRUE(time.IsRealTimeRate());
    EXPECT_TRUE(time.IsNow());
    time.SetJulianDate(time.GetJulianDate() - 10.0 / 86400); // as if 10 s had passed unseen
    EXPECT_FALSE(time.IsNow());
    time.Resync();
    SetMicrosecondClock(SteppedClock);
    sNowMicroseconds = time.GetReferenceClock() + 10e6;
    time.Advance(mScene);
    EXPECT_NEAR((time.GetJulianDate() - time.GetReferenceJulianDate()) * 86400, 10.0, 1e-4);
    EXPECT_TRUE(time.IsNow());
}

TEST_F(FlowingTime, MovieFramesAreFixed)
{
    TFlowingTime time;
    StartRate(time, kFlowBackward, 30);
    mScene.mRecording = true;
    Wait(0.01);
    time.Advance(mScene);
    Wait(0.3);
    time.Advance(mScene);
    EXPECT_NEAR(time.GetJulianDate(), 2451545.0 - 2 * (1.0 / 30) * 30 / 86400, 1e-9);
}

TEST_F(FlowingTime, CalendarSteps)
{
    TFlowingTime time; // the preferences' 3 minutes, forward
    EXPECT_EQ(time.GetFlowMode(), kFlowForward);
    EXPECT_NEAR(time.GetStepInDays(), 3.0 / 1440, 1e-15);
    time.SetJulianDate(2451545.0);
    mScene.mRedrawPending = true;
    Wait(0.1);
    time.Advance(mScene);
    EXPECT_EQ(time.GetJulianDate(), 2451545.0); // waits for the redraw
    mScene.mRedrawPending = false;
    time.Advance(mScene);
    time.Advance(mScene);
    EXPECT_NEAR(time.GetJulianDate(), 2451545.0 + 6.0 / 1440, 1e-9);

    STimePreferences preferences = GetTimePreferences();
    preferences.stepIntervalTicks = 30; // half a second
    SetTimePreferences(preferences);
    const double before = time.GetJulianDate();
    for (int tick = 0; tick < 10; ++tick) { // 1.1 s in ticks of 0.11 s
        Wait(0.11);
        time.Advance(mScene);
    }
    EXPECT_NEAR(time.GetJulianDate(), before + 2 * 3.0 / 1440, 1e-9);
    preferences.stepIntervalTicks = 0;
    SetTimePreferences(preferences);

    time.SetFlowMode(kFlowBackward);
    time.Advance(mScene);
    EXPECT_NEAR(time.GetJulianDate(), before + 3.0 / 1440, 1e-9);
    mScene.mHeld = true;
    time.Advance(mScene);
    EXPECT_NEAR(time.GetJulianDate(), before + 3.0 / 1440, 1e-9);
}

TEST_F(FlowingTime, FlowModeMessagesAndTheNowFlag)
{
    TFlowingTime time;
    MessageLog log;
    time.AddListener(&log);
    time.SetFlowMode(kFlowForward); // already in force
    EXPECT_TRUE(log.mMessages.empty());
    time.SetFlowMode(kFlowStopped);
    time.SetFlowMode(7);
    EXPECT_EQ(log.mMessages, (std::vector<MessageT>{msg_FlowModeChanged}));
    EXPECT_EQ(time.GetFlowMode(), kFlowStopped);

    SetMicrosecondClock(nullptr);
    time.SetToNow(true);
    EXPECT_TRUE(time.IsNow());
    TTimeStep calendar;
    calendar.mValue = 1;
    time.SetTimeStep(calendar);
    EXPECT_EQ(log.Count(msg_TimeStepChanged), 2);
    time.SetFlowMode(kFlowBackward);
    EXPECT_FALSE(time.IsNow());
}

TEST_F(FlowingTime, TimeLimitStopsOnce)
{
    TFlowingTime time;
    MessageLog log;
    time.AddListener(&log);
    StartRate(time, kFlowForward, 86400); // a day per second
    mScene.mLimitKind = 3;
    mScene.mLimitSpan = 1;
    Wait(0.4);
    time.Advance(mScene);
    EXPECT_EQ(time.GetFlowMode(), kFlowForward);
    Wait(0.4);
    time.Advance(mScene);
    Wait(0.4);
    time.Advance(mScene);
    EXPECT_EQ(time.GetFlowMode(), kFlowStopped);
    EXPECT_EQ(log.Count(msg_TimeLimitReached), 1);
    Wait(0.4);
    time.Advance(mScene);
    EXPECT_EQ(log.Count(msg_TimeLimitReached), 1);

    // A pause restarts the rate but the limit still counts from where the flow began.
    TFlowingTime paused;
    StartRate(paused, kFlowForward, 86400);
    Wait(0.4);
    paused.Advance(mScene);
    Wait(5.0);
    paused.Advance(mScene); // restarted here
    Wait(0.4);
    paused.Advance(mScene);
    Wait(0.4);
    paused.Advance(mScene);
    EXPECT_EQ(paused.GetFlowMode(), kFlowStopped);
}

class EndOfRange : public TDateRangeSource
{
public:
    double GetFirstAllowedDate() const override { return 0; }
    double GetLastAllowedDate() const override { return 2451545.5; }
};

TEST_F(FlowingTime, RestsAtTheLastAllowedDate)
{
    const EndOfRange range;
    SetDateRangeSource(&range);
    TFlowingTime time;
    StartRate(time, kFlowForward, 86400);
    for (int tick = 0; tick < 5; ++tick) {
        Wait(0.4);
        time.Advance(mScene);
        EXPECT_LE(time.GetJulianDate(), 2451545.5);
    }
    EXPECT_EQ(time.GetJulianDate(), 2451545.5);
    EXPECT_EQ(time.GetFlowMode(), kFlowForward);
    SetDateRangeSource(nullptr);
}

} // namespace
