#pragma once
// Orders information rows (items are TInfoAtom pointers) by code.

#include "astro/location/TInfoAtom.h"
#include "platform/powerplant/LComparator.h"

class TInfoAtomComparator : public LComparator
{
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t, uint32_t) const override
    {
        const TInfoAtom* a = *static_cast<const TInfoAtom* const*>(item1);
        const TInfoAtom* b = *static_cast<const TInfoAtom* const*>(item2);
        // Codes are small row numbers; compare without overflow all the same.
        return a->GetCode() < b->GetCode() ? -1 : (a->GetCode() > b->GetCode() ? 1 : 0);
    }
    LComparator* Clone() const override { return new TInfoAtomComparator(*this); }
};
