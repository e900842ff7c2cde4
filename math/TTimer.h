#pragma once
// Real time on the high-resolution counter: the counter readings, a stopwatch and the smoothed
// frame duration each scene keeps.

#include <cstdint>

// The counter in microseconds and in seconds (monotonic; any thread).
double NowMicroseconds();
double NowSeconds();
// Puts a stand-in clock (microseconds) under NowMicroseconds, for tests that step time by hand;
// null restores the counter.
using MicrosecondClock = double (*)();
void SetMicrosecondClock(MicrosecondClock clock);
// Suspends the calling thread.
void SleepMilliseconds(int32_t milliseconds);

// A stopwatch, running from construction. Every derived reading goes through the virtual
// ElapsedMicroseconds, so a test double that overrides it changes them all.
class TTimer
{
public:
    TTimer() { mStartMicroseconds = NowMicroseconds(); }
    virtual ~TTimer() = default;

    virtual void Start();
    virtual double ElapsedSeconds() const;
    virtual double ElapsedTicks() const; // sixtieths of a second
    virtual double ElapsedMilliseconds() const;
    virtual double ElapsedMicroseconds() const;

protected:
    double mStartMicroseconds = 0.0;
};

// A stopwatch restarted every frame, with an exponential average of the frame duration (weight
// 0.98 on the old value; a single frame counts as at most 1/12 s).
class TFrameTimer : public TTimer
{
public:
    TFrameTimer() = default;

    void Update();
    // The average, or 1/30 s while the current scene records a movie.
    double GetFrameTime() const;
    static double GetFixedFrameTime() { return 1.0 / 30.0; }

    // The sky view tells whether the current scene is recording a movie (none: never).
    using MovieRecordingQuery = bool (*)();
    static void SetMovieRecordingQuery(MovieRecordingQuery query);

private:
    double mAverageSeconds = 0.1;
};
