#pragma once
// Moves a fading switch's level linearly in real time toward 1.0 (target on) or 0.0 (off),
// from the level it had when the agent was made, in the switch's fade time for a full swing.
// Its listeners hear message 13001 after every step and at the end. When the switch's state no
// longer equals the agent's target (an immediate change happened meanwhile), the agent removes
// itself without touching the level.

#include "layers/agents/TAgent.h"
#include "math/TTimer.h"
#include "platform/powerplant/LBroadcaster.h"

class LListener;
class TFadingBoolean;

class TFadingBooleanAgent : public TAgent, public LBroadcaster
{
public:
    // The switch must outlive the agent (the situation deletes its agents before its layers).
    TFadingBooleanAgent(AgentSituation* situation, TFadingBoolean* fadingSwitch, LListener* listener);

    // True for another fading-switch agent on a switch of the same serial number.
    bool AppliesTo(const TAgent* other) const override;
    void Step() override;
    void Finish() override;

    const TFadingBoolean* GetSwitch() const { return mSwitch; }
    bool GetTargetState() const { return mTargetState; }

private:
    void BroadcastStep();

    TFadingBoolean* mSwitch; // not owned
    bool mTargetState;
    double mStartLevel;
    double mFadeTime;
    TTimer mStopwatch;
};
