#pragma once
// The local guides' handler (id and draw order 3000, name 10167/7): two TLocalOptions sets and
// one TLocalLayer per situation.

#include "guides/base/TGuideFamilyLH.h"
#include "guides/local/TLocalLayer.h"
#include "guides/local/TLocalOptions.h"

class TLocalLH : public TGuideFamilyLH<TLocalLayer, TLocalOptions>
{
public:
    TLocalLH() : TGuideFamilyLH(TLocalLayer::kID, 3000, 7) {}
};
