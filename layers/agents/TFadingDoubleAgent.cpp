#include "layers/agents/TFadingDoubleAgent.h"

#include <cmath>

TFadingDoubleAgent::TFadingDoubleAgent(AgentSituation* situation, double* value, double targetValue,
                                       double durationSeconds)
    : TAgent(situation),
      mValue(value),
      mTargetValue(targetValue),
      mRising(value != nullptr && targetValue > *value),
      mStartValue(value != nullptr ? *value : 0.0),
      mDuration(durationSeconds)
{
    // NaN fails both comparisons, so a NaN duration becomes the longest.
    if (!(mDuration >= kShortestDuration))
        mDuration = std::isnan(mDuration) ? kLongestDuration : kShortestDuration;
    if (mDuration > kLongestDuration)
        mDuration = kLongestDuration;
    mStopwatch.Start();
}

void TFadingDoubleAgent::Step()
{
    const double fraction = mStopwatch.ElapsedSeconds() / mDuration;
    const double value = mRising ? mStartValue + fraction : mStartValue - fraction;
    if (mRising ? value >= mTargetValue : value <= mTargetValue) {
        Finish();
        return;
    }
    if (mValue != nullptr && !std::isnan(value))
        *mValue = value;
}

void TFadingDoubleAgent::Finish()
{
    if (mValue != nullptr)
        *mValue = mTargetValue;
    RemoveSelf();
}
