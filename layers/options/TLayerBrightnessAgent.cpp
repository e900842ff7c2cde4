#include "layers/options/TLayerBrightnessAgent.h"

#include "layers/options/TOptions.h"

TLayerBrightnessAgent::TLayerBrightnessAgent(AgentSituation* situation, TOptions* options,
                                             double targetBrightness, double durationSeconds)
    : TFadingDoubleAgent(situation, options != nullptr ? options->BrightnessValue() : nullptr,
                         targetBrightness, durationSeconds),
      mOptions(options)
{
}

bool TLayerBrightnessAgent::AppliesTo(const TAgent* other) const
{
    const auto* otherAgent = dynamic_cast<const TLayerBrightnessAgent*>(other);
    return otherAgent != nullptr && otherAgent->mOptions == mOptions;
}
