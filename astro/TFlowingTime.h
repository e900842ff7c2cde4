#pragma once
// The clock of one situation: a time object that moves by itself, backward, forward or not at
// all, by calendar steps or continuously at a rate measured on the high-resolution counter.

#include "astro/TTime.h"
#include "astro/TTimeStep.h"

#include <cstdint>
#include <vector>

class LStream;
class TTimeFlowScene;
class TTimeSituation;
class TValueList;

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
constexpr MessageT msg_TimesLinkChanged = 10115;

class TFlowingTime : public TTime
{
public:
    static constexpr OSType kClassID = FourCC("FlTi");

    // Stopped, with the preferences' default step and then their default flow mode.
    TFlowingTime();
    // The date (after the class id its owner has read), then the flowing part in the form of
    // the stream version being read (gStreamVersion).
    explicit TFlowingTime(LStream& stream);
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

    // The value-list form: the date (or the now word) under 10090/1, the flow mode 10090/2
    // (4: forward at the real-time rate), the resume mode 10090/14 and the step under the
    // prefix 10090/7.
    void ReadValueList(TValueList& list) override;
    void WriteValueList(TValueList& list) const override;
    virtual void WriteFlowValues(TValueList& list) const;
    virtual void WriteDateValue(TValueList& list, bool allowNowWord) const;
    // The stream form: class id, date, multiplier, unit value, unit name, flow mode and, from
    // version 30, the resume mode. Versions before 21 are read in their old units.
    void ReadStream(LStream& stream, int32_t version) override;
    void WriteStream(LStream& stream, int32_t version) const override;
    void ReadStreamData(LStream& stream, int32_t version);

    // Posts the undoable change to now (the now word; with the real-time rate the step becomes
    // one second per second; with the preference, 10086/21 from the situation).
    virtual void PostGoToNowAction(TTimeSituation* situation, bool withRealTimeRate,
                                   bool withPreference);
    // Restarts the flow from the current date at the current clock reading.
    void RestartFlow();

protected:
    bool mIsNow = false;
    uint8_t mResumeMode = kFlowStopped;
    uint8_t mFlowMode = kFlowStopped;
    TTimeStep mTimeStep;

private:
    void ReadOldStreamData(LStream& stream);

    double mFlowStartDate = kJulianDateJ2000;
    bool mAdvancing = false; // the date change comes from Advance
};

// Posts the undoable change of the situation's flow mode (and date, when given). Without a
// situation the preferences' default flow mode is taken instead and nothing is posted.
void PostTimeFlowAction(TTimeSituation* situation, uint8_t mode, const double* julianDate);

// What linking the windows' times needs of the sky view: the shared time, the time in use by
// the current scene's situation, and switching every scene's situation to the shared time (or
// back to its own, whose times it answers). The sky view installs it.
class TTimeLinkHost
{
public:
    virtual ~TTimeLinkHost() = default;
    virtual TFlowingTime& GetSharedFlowingTime() = 0;
    // Null when there is no current scene.
    virtual TFlowingTime* GetCurrentSceneTime() = 0;
    // Every scene's situation takes the shared time (linked) or its own time; answers the own
    // times of those situations.
    virtual std::vector<TFlowingTime*> SwitchSceneTimes(bool linked) = 0;
};
void SetTimeLinkHost(TTimeLinkHost* host);
// The program-wide shared time (null while no host is installed).
TFlowingTime* FindSharedFlowingTime();
bool AreTimesLinked();
// Links or unlinks the times of all windows (nothing when already so).
void SetTimesLinked(bool linked);
