#pragma once
// Moves a double that lives in another object toward a target at one unit per duration seconds
// of real time, whatever the distance; the duration is clamped to 0.02 .. 100 s. At the end it
// stores exactly the target and removes itself.

#include "layers/agents/TAgent.h"
#include "math/TTimer.h"

class TFadingDoubleAgent : public TAgent
{
public:
    static constexpr double kShortestDuration = 0.02;
    static constexpr double kLongestDuration = 100.0;

    // The value must outlive the agent; null stores nothing.
    TFadingDoubleAgent(AgentSituation* situation, double* value, double targetValue, double durationSeconds);

    void Step() override;
    void Finish() override;

    double GetDuration() const { return mDuration; }
    double GetTargetValue() const { return mTargetValue; }

protected:
    double* mValue; // not owned

private:
    double mTargetValue;
    bool mRising;
    double mStartValue;
    double mDuration;
    TTimer mStopwatch;
};
