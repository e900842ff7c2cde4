#pragma once
// Fades a layer options' brightness toward a target; a newer brightness agent for the same
// options takes its place.

#include "layers/agents/TFadingDoubleAgent.h"

class TOptions;

class TLayerBrightnessAgent : public TFadingDoubleAgent
{
public:
    // The options must outlive the agent.
    TLayerBrightnessAgent(AgentSituation* situation, TOptions* options, double targetBrightness,
                          double durationSeconds);

    bool AppliesTo(const TAgent* other) const override;
    const TOptions* GetOptions() const { return mOptions; }

private:
    TOptions* mOptions; // not owned
};
