#include "layers/agents/TFadingBooleanAgent.h"

#include "layers/agents/TFadingBoolean.h"

#include <cmath>

TFadingBooleanAgent::TFadingBooleanAgent(AgentSituation* situation, TFadingBoolean* fadingSwitch,
                                         LListener* listener)
    : TAgent(situation),
      mSwitch(fadingSwitch),
      mTargetState(fadingSwitch != nullptr && fadingSwitch->GetState()),
      mStartLevel(fadingSwitch != nullptr ? fadingSwitch->GetLevel() : 0.0),
      mFadeTime(fadingSwitch != nullptr ? fadingSwitch->GetFadeTime() : 0.0)
{
    if (listener != nullptr)
        AddListener(listener);
    mStopwatch.Start();
}

bool TFadingBooleanAgent::AppliesTo(const TAgent* other) const
{
    const auto* otherAgent = dynamic_cast<const TFadingBooleanAgent*>(other);
    if (otherAgent == nullptr || otherAgent->mSwitch == nullptr || mSwitch == nullptr)
        return false;
    return otherAgent->mSwitch->GetSerialNumber() == mSwitch->GetSerialNumber();
}

void TFadingBooleanAgent::BroadcastStep()
{
    BroadcastMessage(13001, 0, nullptr);
}

void TFadingBooleanAgent::Step()
{
    if (mSwitch != nullptr && mSwitch->GetState() != mTargetState) {
        RemoveSelf();
        return;
    }
    const double elapsed = mStopwatch.ElapsedSeconds();
    if (elapsed > mFadeTime || !(mFadeTime > 0.0)) {
        Finish();
        return;
    }
    const double fraction = elapsed / mFadeTime;
    const double level = mTargetState ? mStartLevel + fraction : mStartLevel - fraction;
    if (std::isnan(level) || (mTargetState && level >= 1.0) || (!mTargetState && level <= 0.0)) {
        Finish();
        return;
    }
    if (mSwitch != nullptr)
        mSwitch->SetLevel(level);
    BroadcastStep();
}

void TFadingBooleanAgent::Finish()
{
    if (mSwitch != nullptr) {
        if (mSwitch->GetState() != mTargetState) {
            RemoveSelf();
            return;
        }
        mSwitch->SetLevel(mTargetState ? 1.0 : 0.0);
    }
    BroadcastStep();
    RemoveSelf();
}
