#pragma once
// The clock of one situation: a time object that moves by itself, backward, forward or not at
// all, by calendar steps or continuously at a rate measured on the high-resolution counter.

#include "astro/TTime.h"
#include "astro/TTimeStep.h"

#include <cstdint>

class TTimeFlowScene;

enum : uint8_t
{
    kFlowBackward = 1,
    kFlowStopped = 2,
    kFlowForward = 3,
    kFlowForwardRealTime = 4, // only in stored value lists
};

constexpr MessageT msg_FlowModeChanged = 10011;
constexpr MessageT msg_TimeStepChanged = 10012;
constexpr MessageT msg_TimeLimitReached = 10510;

class TFlowingTime : public TTime
{
public:
    static constexpr OSType kClassID = FourCC("FlTi");

    // Stopped, with the preferences' default step and then their default flow mode.
    TFlowingTime();
    ~TFlowingTime() override;

    OSType GetClassID() const override { return kClassID; }
    // The present; with the flag, also the real-time rate, flowing forward.
    void SetToNow(bool withRealTimeRate) override;
    // Keeps the now flag: set while the date follows the clock at the real-time rate.
    void DateChanged() override;

    uint8_t GetFlowMode() const { return mFlowMode; }
    // Modes 1 to 3; the mode in force and other values change nothing.
    void SetFlowMode(uint8_t mode);
    const TTimeStep& GetTimeStep() const { return mTimeStep; }
    void GetTimeStep(double& outMultiplier, LString& outUnitName, double& outUnitValue) const;
    void SetTimeStep(const TTimeStep& step);
    void SetRealTimeRate(double secondsPerSecond, bool start);

    double GetStepInDays() const;
    double GetNextJulianDate() const { return mJulianDate + GetStepInDays(); }
    double GetPreviousJulianDate() const { return mJulianDate - GetStepInDays(); }
    // Forward at exactly one second per second.
    bool IsRealTimeRate() const;
    bool IsNow() const { return mIsNow; }
    uint8_t GetResumeMode() const { return mResumeMode; }
    void SetResumeMode(uint8_t mode) { mResumeMode = mode; }
    // The date from which the time limit counts: where the flow last started or was set.
    double GetFlowStartDate() const { return mFlowStartDate; }

    // Limits the date to the allowed range and stores it without resynchronising.
    void SetJulianDateClamped(double julianDate);
    // One tick of the scene's periodical.
    void Advance(const TTimeFlowScene& scene);

protected:
    bool mIsNow = false;
    uint8_t mResumeMode = kFlowStopped;
    uint8_t mFlowMode = kFlowStopped;
    TTimeStep mTimeStep;

private:
    void RestartFlow();

    double mFlowStartDate = kJulianDateJ2000;
    bool mAdvancing = false; // the date change comes from Advance
};
