// The high-resolution counter, stopwatches and the frame timer.

#include "math/TTimer.h"
#include "math/FilledSlots.h"

#include "platform/win32/WinTime.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<TFrameTimer::MovieRecordingQuery> sMovieRecordingQuery{nullptr};
std::atomic<MicrosecondClock> sMicrosecondClock{nullptr};
} // namespace

void SetMicrosecondClock(MicrosecondClock clock)
{
    sMicrosecondClock.store(clock);
}

double NowMicroseconds()
{
    if (const MicrosecondClock clock = sMicrosecondClock.load())
        return clock();
    LARGE_INTEGER frequency{};
    LARGE_INTEGER counter{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    if (frequency.QuadPart == 0)
        return 0.0;
    return double(counter.QuadPart) / double(frequency.QuadPart) * 1000000.0;
}

double NowSeconds()
{
    return NowMicroseconds() * 1e-6;
}

void SleepMilliseconds(int32_t milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void TTimer::Start()
{
    mStartMicroseconds = NowMicroseconds();
}

double TTimer::ElapsedSeconds() const
{
    return ElapsedMicroseconds() * 1e-6;
}

double TTimer::ElapsedTicks() const
{
    return ElapsedSeconds() * 60.0;
}

double TTimer::ElapsedMilliseconds() const
{
    return ElapsedMicroseconds() * 0.001;
}

double TTimer::ElapsedMicroseconds() const
{
    return NowMicroseconds() - mStartMicroseconds;
}

void TFrameTimer::Update()
{
    double elapsed = ElapsedSeconds();
    Start();
    if (elapsed > 1.0 / 12.0)
        elapsed = 1.0 / 12.0;
    mAverageSeconds = mAverageSeconds - mAverageSeconds * 0.02;
    mAverageSeconds = mAverageSeconds + elapsed * 0.02;
}

double TFrameTimer::GetFrameTime() const
{
    const MovieRecordingQuery query = sMovieRecordingQuery.load();
    if (query != nullptr && query())
        return GetFixedFrameTime();
    return mAverageSeconds;
}

void TFrameTimer::SetMovieRecordingQuery(MovieRecordingQuery query)
{
    sMovieRecordingQuery.store(query);
}
bool IsMovieRecordingQueryFilled() { return sMovieRecordingQuery.load() != nullptr; }

