#pragma once
// The ecliptic guides' handler (id and draw order 7000, name 10167/9).

#include "guides/base/TGuideFamilyLH.h"
#include "guides/ecliptic/TEclipticLayer.h"
#include "guides/ecliptic/TEclipticOptions.h"

class TEclipticLH : public TGuideFamilyLH<TEclipticLayer, TEclipticOptions>
{
public:
    TEclipticLH() : TGuideFamilyLH(TEclipticLayer::kID, 7000, 9) {}
};
