#pragma once
// The layer of a stand-in handler: it draws nothing.

#include "layers/framework/TLayer.h"

class TStandInLayer : public TLayer {
public:
    TStandInLayer(LayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}
    void Draw(LayerScene*, const TRect32&, bool) override {}
};
