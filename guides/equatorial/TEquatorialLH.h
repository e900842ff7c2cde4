#pragma once
// The equatorial guides' handler (id and draw order 5000, name 10167/8): two TEquatorialOptions
// sets and one TEquatorialLayer per situation.

#include "layers/framework/TLayerHandler.h"

class TEquatorialLH : public TLayerHandler
{
public:
    TEquatorialLH();
    TLayer* MakeLayer(LayerSituation* situation) override;
};
