#include "layers/agents/TFadingBoolean.h"

#include "foundation/streams/LStream.h"
#include "layers/agents/AgentSituation.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/agents/TAgentList.h"
#include "layers/agents/TFadingBooleanAgent.h"

#include <cmath>

namespace {
int32_t gNextSerialNumber = 1;
} // namespace

TFadingBoolean::TFadingBoolean() : mSerialNumber(gNextSerialNumber++) {}

void TFadingBoolean::Set(bool on, AgentSituation* situation, LListener* listener)
{
    if (on == mState)
        return;
    mState = on;
    if (GetSmoothTransitions() && mFadingEnabled && situation != nullptr) {
        situation->GetAgents().AddAgent(new TFadingBooleanAgent(situation, this, listener));
        return;
    }
    mLevel = on ? 1.0 : 0.0;
}

void TFadingBoolean::Assign(const TFadingBoolean& from, AgentSituation* situation, LListener* listener)
{
    mFadeTime = from.mFadeTime;
    mFadingEnabled = from.mFadingEnabled;
    Set(from.mState, situation, listener);
}

bool TFadingBoolean::SetImmediately(bool on)
{
    mState = on;
    mLevel = on ? 1.0 : 0.0;
    return on;
}

void TFadingBoolean::ReadStream(LStream& stream)
{
    const bool state = stream.ReadUInt8() != 0;
    (void)stream.ReadDouble(); // the level: a steady switch has the level of its state
    const bool fadingEnabled = stream.ReadUInt8() != 0;
    double fadeTime = stream.ReadDouble();
    if (std::isnan(fadeTime))
        fadeTime = kDefaultFadeTime;
    else if (fadeTime < 0.0)
        fadeTime = 0.0;
    mFadingEnabled = fadingEnabled;
    mFadeTime = fadeTime;
    SetImmediately(state);
}

void TFadingBoolean::WriteStream(LStream& stream) const
{
    stream.WriteUInt8(mState ? 1 : 0);
    stream.WriteDouble(mLevel);
    stream.WriteUInt8(mFadingEnabled ? 1 : 0);
    stream.WriteDouble(mFadeTime);
}
