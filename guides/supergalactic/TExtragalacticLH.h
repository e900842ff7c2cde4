#pragma once
// The supergalactic guides' handler (id 5600, drawn at order 5500 beside the galactic guides,
// name 10167/11).

#include "guides/base/TGuideFamilyLH.h"
#include "guides/supergalactic/TExtragalacticLayer.h"
#include "guides/supergalactic/TExtragalacticOptions.h"

class TExtragalacticLH : public TGuideFamilyLH<TExtragalacticLayer, TExtragalacticOptions>
{
public:
    TExtragalacticLH() : TGuideFamilyLH(TExtragalacticLayer::kID, 5500, 11) {}
};
