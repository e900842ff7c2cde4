#pragma once
// Orders information rows (items are TInfoAtom pointers) by code, or by label without case.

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

// Labels upper-cased and compared byte by byte: a label that begins another comes first, and
// labels that differ only in case are equal.
class TInfoAtomTitleComparator : public LComparator
{
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t, uint32_t) const override
    {
        LStr255 a;
        LStr255 b;
        (*static_cast<const TInfoAtom* const*>(item1))->GetLabel(a);
        (*static_cast<const TInfoAtom* const*>(item2))->GetLabel(b);
        a.MakeUpper();
        b.MakeUpper();
        const int16_t order = LString::CompareBytes(a.Chars(), b.Chars(), a.Length(), b.Length());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    LComparator* Clone() const override { return new TInfoAtomTitleComparator(*this); }
};
