// The flowing time: advancing by rate or by calendar step, flow modes, the real-time rate and
// the time limit.

#include "astro/TFlowingTime.h"

#include "astro/AllowedDateRange.h"
#include "astro/DateTexts.h"
#include "astro/TimeFlowServices.h"
#include "math/Calendar.h"
#include "math/TTimer.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kDaysPerSecond = 1.1574074074074073e-05;
constexpr double kMicrosecondsPerTick = 16666.666666666668;
// A pause of at least this long (plus twice the last draw, so that slow frames are no pause)
// restarts a rate from the current date instead of letting it jump.
constexpr double kPauseSeconds = 0.5;

std::unique_ptr<STimePreferences> sTimePreferences;
bool sPreferencesInstalled = false;
} // namespace

const STimePreferences& GetTimePreferences()
{
    if (!sTimePreferences) {
        sTimePreferences = std::make_unique<STimePreferences>();
        TTimeStep& step = sTimePreferences->defaultStep;
        step.mMultiplier = 3.0;
        step.mValue = 1.0 / 1440.0;
    }
    // The default step's name comes from the resource file, which may open after the first call.
    if (!sPreferencesInstalled && sTimePreferences->defaultStep.mName.Length() == 0)
        sTimePreferences->defaultStep.mName = LStr255(kDateWordsListId, 7);
    return *sTimePreferences;
}

void SetTimePreferences(const STimePreferences& preferences)
{
    sTimePreferences = std::make_unique<STimePreferences>(preferences);
    sPreferencesInstalled = true;
}

TFlowingTime::TFlowingTime()
{
    const STimePreferences& preferences = GetTimePreferences();
    SetTimeStep(preferences.defaultStep);
    SetFlowMode(preferences.defaultFlowMode);
}

TFlowingTime::~TFlowingTime() = default;

void TFlowingTime::RestartFlow()
{
    Resync();
    mFlowStartDate = mJulianDate;
}

void TFlowingTime::SetToNow(bool withRealTimeRate)
{
    TTime::SetToNow(withRealTimeRate);
    if (withRealTimeRate)
        SetRealTimeRate(1.0, true);
    if (IsRealTimeRate())
        mIsNow = true;
}

void TFlowingTime::DateChanged()
{
    mIsNow = IsRealTimeRate() && std::fabs(GetUTCClockJulian() - mJulianDate) * 86400.0 <= 3.1;
    if (!mAdvancing)
        mFlowStartDate = mJulianDate;
}

void TFlowingTime::SetFlowMode(uint8_t mode)
{
    if (mode == mFlowMode || mode < kFlowBackward || mode > kFlowForward)
        return;
    mFlowMode = mode;
    if (mTimeStep.mIsRate)
        RestartFlow();
    else
        mIsNow = false;
    mFlowStartDate = mJulianDate;
    BroadcastMessage(msg_FlowModeChanged);
}

void TFlowingTime::GetTimeStep(double& outMultiplier, LString& outUnitName,
                               double& outUnitValue) const
{
    outMultiplier = mTimeStep.mMultiplier;
    outUnitName = mTimeStep.mName;
    outUnitValue = mTimeStep.mValue;
}

void TFlowingTime::SetTimeStep(const TTimeStep& step)
{
    mTimeStep = step;
    RestartFlow();
    BroadcastMessage(msg_TimeStepChanged);
}

void TFlowingTime::SetRealTimeRate(double secondsPerSecond, bool start)
{
    mTimeStep.SetScaledMultiplier(secondsPerSecond);
    RestartFlow();
    if (start)
        SetFlowMode(kFlowForward);
    BroadcastMessage(msg_TimeStepChanged);
}

double TFlowingTime::GetStepInDays() const
{
    const double step = mTimeStep.mMultiplier * mTimeStep.mValue;
    return mTimeStep.mIsRate ? step * kDaysPerSecond : step;
}

bool TFlowingTime::IsRealTimeRate() const
{
    return mFlowMode == kFlowForward && mTimeStep.mIsRate && mTimeStep.mMultiplier == 1.0 &&
           mTimeStep.mValue < 1.1;
}

void TFlowingTime::SetJulianDateClamped(double julianDate)
{
    double limited;
    ClampToDataRange(julianDate, limited);
    // A step that lands on the date already shown (no time passed, or held at the end of the
    // data's range) changes nothing, so nothing is told and nothing is redrawn in full.
    if (limited == mJulianDate)
        return;
    SetJulianDateAndNotify(limited, false);
}

void TFlowingTime::Advance(const TTimeFlowScene& scene)
{
    if (scene.IsTimeHeld())
        return;
    struct AdvancingScope
    {
        bool& flag;
        explicit AdvancingScope(bool& f) : flag(f) { flag = true; }
        ~AdvancingScope() { flag = false; }
    } advancing(mAdvancing);

    const double now = NowMicroseconds();
    const double multiplier = mTimeStep.mMultiplier;
    const double unitValue = mTimeStep.mValue;
    const double leadSeconds = scene.GetLastDrawMilliseconds() / 1000.0;

    if (mFlowMode != kFlowStopped && mTimeStep.mIsRate) {
        const double sinceChange = (now - mChangeClock) / 1000000.0;
        if (sinceChange >= 0.0) { // also false for NaN
            if (sinceChange > kPauseSeconds + 2.0 * leadSeconds && !IsRealTimeRate()) {
                Resync();
                mChangeClock = now;
            } else if (scene.IsRecordingMovie()) {
                const double d =
                    TFrameTimer::GetFixedFrameTime() * multiplier * unitValue * kDaysPerSecond;
                SetJulianDateClamped(mFlowMode == kFlowForward ? mJulianDate + d : mJulianDate - d);
            } else {
                double t = (now - mReferenceClock) / 1000000.0;
                double refreshRate = 60.0;
                double phase = GetDisplayRefresh(refreshRate);
                if (phase < leadSeconds)
                    phase += 1.0 / refreshRate;
                if (phase < leadSeconds)
                    phase += 1.0 / refreshRate;
                t += phase;
                if (mFlowMode == kFlowBackward)
                    t = -t;
                SetJulianDateClamped(((t * unitValue) * multiplier * kDaysPerSecond) +
                                     mReferenceJulianDate);
            }
        }
    } else if (mFlowMode != kFlowStopped && !scene.IsFullRedrawPending()) {
        const double interval = GetTimePreferences().stepIntervalTicks * kMicrosecondsPerTick;
        if (now - mChangeClock >= interval) {
            const double step = multiplier * unitValue;
            SetJulianDateClamped(mFlowMode == kFlowForward ? mJulianDate + step
                                                           : mJulianDate - step);
        }
    }

    if (mFlowMode != kFlowStopped && scene.GetTimeLimitKind() == 3 &&
        std::fabs(mJulianDate - mFlowStartDate) > scene.GetTimeLimitSpanDays()) {
        SetFlowMode(kFlowStopped);
        BroadcastMessage(msg_TimeLimitReached);
    }
}
