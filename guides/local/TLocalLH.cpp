#include "guides/local/TLocalLH.h"

#include "guides/local/TLocalLayer.h"
#include "guides/local/TLocalOptions.h"

TLocalLH::TLocalLH() : TLayerHandler(TLocalLayer::kID, 3000)
{
    mName.AssignResource(10167, 7);
    auto* defaults = new TLocalOptions();
    auto* saved = new TLocalOptions();
    defaults->SetDefaults();
    saved->SetDefaults();
    SetOptionsPair(defaults, saved);
}

TLayer* TLocalLH::MakeLayer(LayerSituation* situation)
{
    return new TLocalLayer(situation, this);
}
