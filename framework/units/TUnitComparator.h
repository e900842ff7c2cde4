#pragma once
// The order of unit lists: ascending values. The items are TUnit pointers.

#include "platform/powerplant/LComparator.h"

class TUnitComparator : public LComparator {
public:
    // -1, 1 or 0 by the sign of the difference of the values (0 also when it is not a number).
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;

    // The program's one comparator of unit lists (made on first use, lives for the run).
    static TUnitComparator& Instance();
    LComparator* Clone() const override { return new TUnitComparator; }
};
