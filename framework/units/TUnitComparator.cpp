// Comparing two units by value.

#include "framework/units/TUnitComparator.h"

#include "framework/units/TUnit.h"

#include <cstring>

int32_t TUnitComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const TUnit* first = nullptr;
    const TUnit* second = nullptr;
    std::memcpy(&first, item1, sizeof first);
    std::memcpy(&second, item2, sizeof second);
    if (first == nullptr || second == nullptr)
        return 0;
    const double difference = first->mValue - second->mValue;
    if (difference < 0)
        return -1;
    if (difference > 0)
        return 1;
    return 0;
}

TUnitComparator& TUnitComparator::Instance()
{
    static TUnitComparator comparator;
    return comparator;
}
