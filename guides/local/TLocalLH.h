#pragma once
// The local guides' handler (id and draw order 3000, name 10167/7): two TLocalOptions sets and
// one TLocalLayer per situation.

#include "layers/framework/TLayerHandler.h"

class TLocalLH : public TLayerHandler
{
public:
    TLocalLH();
    TLayer* MakeLayer(LayerSituation* situation) override;
};
