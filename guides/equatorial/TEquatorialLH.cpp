#include "guides/equatorial/TEquatorialLH.h"

#include "guides/equatorial/TEquatorialLayer.h"
#include "guides/equatorial/TEquatorialOptions.h"

TEquatorialLH::TEquatorialLH() : TLayerHandler(TEquatorialLayer::kID, 5000)
{
    mName.AssignResource(10167, 8);
    auto* defaults = new TEquatorialOptions();
    auto* saved = new TEquatorialOptions();
    defaults->SetDefaults();
    saved->SetDefaults();
    SetOptionsPair(defaults, saved);
}

TLayer* TEquatorialLH::MakeLayer(LayerSituation* situation)
{
    return new TEquatorialLayer(situation, this);
}
