#pragma once
// The galactic guides' handler (id and draw order 5500, name 10167/10).

#include "guides/base/TGuideFamilyLH.h"
#include "guides/galactic/TGalacticLayer.h"
#include "guides/galactic/TGalacticOptions.h"

class TGalacticLH : public TGuideFamilyLH<TGalacticLayer, TGalacticOptions>
{
public:
    TGalacticLH() : TGuideFamilyLH(TGalacticLayer::kID, 5500, 10) {}
};
