#pragma once
// The equatorial guides' handler (id and draw order 5000, name 10167/8): two TEquatorialOptions
// sets and one TEquatorialLayer per situation.

#include "guides/base/TGuideFamilyLH.h"
#include "guides/equatorial/TEquatorialLayer.h"
#include "guides/equatorial/TEquatorialOptions.h"

class TEquatorialLH : public TGuideFamilyLH<TEquatorialLayer, TEquatorialOptions>
{
public:
    TEquatorialLH() : TGuideFamilyLH(TEquatorialLayer::kID, 5000, 8) {}
};
