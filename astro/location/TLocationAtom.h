#pragma once
// An information row whose value text is asked from a location at every refresh. The row is
// tied to the location as an association, so a row that outlives its location answers an
// empty text instead of reaching a destroyed object.

#include "astro/location/TInfoAtom.h"
#include "astro/location/TLocationAssociationMixin.h"

class TLocationAtom : public TInfoAtom, public TLocationAssociationMixin
{
public:
    TLocationAtom(int32_t code, int32_t group, const LString& label, TLocation* location);

    void GetValueText(LString& outText) override;
    bool IsLive() const override;
};
