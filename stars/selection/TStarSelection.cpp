#include "stars/selection/TStarSelection.h"

#include "stars/layer/TStarLayer.h"

#include "layers/scene/LayerScene.h"
#include "layers/selection/SelectionSituation.h"

#include <cmath>

TStarSelection::TStarSelection(int16_t kindCode, int32_t layerID, int32_t drawOrder)
    : TSelection(kindCode, layerID, drawOrder)
{
}

TStarSelection::TStarSelection(const TStarSelection& other) : TSelection(other) {}

TStarSelection::TStarSelection(LStream* stream) : TSelection(stream) {}

int16_t TStarSelection::MagnitudeHundredths(double magnitude)
{
    if (!(magnitude == magnitude))
        return 32767;
    double hundredths = magnitude * 100.0;
    // A magnitude kept as a double in magnitudes lands a rounding step off its hundredth.
    hundredths += hundredths < 0.0 ? -1e-7 : 1e-7;
    hundredths = std::trunc(hundredths);
    if (hundredths > 32767.0)
        return 32767;
    if (hundredths < -32768.0)
        return -32768;
    return int16_t(hundredths);
}

TStarLayer* TStarSelection::FindStarLayer(LayerScene* scene) const
{
    SelectionSituation* situation = scene != nullptr ? scene->GetSelectionSituation() : nullptr;
    return situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayerById(GetLayerID())) : nullptr;
}

bool TStarSelection::GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const
{
    const bool inView = TSelection::GetScreenPosition(scene, outPoint, outSize);
    if (TStarLayer* layer = FindStarLayer(scene))
        outSize = layer->GetStarDiscSize(MagnitudeHundredths(GetMagnitude(scene->GetSelectionSituation())));
    return inView;
}
