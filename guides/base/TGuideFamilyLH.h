#pragma once
// A guide family's handler: its id and draw order, its name (an item of string list 10167), two
// sets of the family's options with their defaults, and one layer of the family per situation.

#include "layers/framework/TLayerHandler.h"

template <typename Layer, typename Options>
class TGuideFamilyLH : public TLayerHandler
{
public:
    TGuideFamilyLH(int32_t id, int32_t drawOrder, int16_t nameItem) : TLayerHandler(id, drawOrder)
    {
        mName.AssignResource(10167, nameItem);
        auto* defaults = new Options();
        auto* saved = new Options();
        defaults->SetDefaults();
        saved->SetDefaults();
        SetOptionsPair(defaults, saved);
    }
    TLayer* MakeLayer(LayerSituation* situation) override { return new Layer(situation, this); }
};
