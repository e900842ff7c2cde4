// The saved-views entries' records and their order.
#include "app/savedviews/GoMenuRecords.h"

TGoComparator gGoComparator;
int32_t gNextGoCommand = kFirstGoCommand;

int32_t TGoComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    const auto* a = *static_cast<const TGoMenuOrderingItem* const*>(item1);
    const auto* b = *static_cast<const TGoMenuOrderingItem* const*>(item2);
    const int32_t orderA = a != nullptr ? a->order : kDefaultGoOrder;
    const int32_t orderB = b != nullptr ? b->order : kDefaultGoOrder;
    return orderA < orderB ? -1 : (orderA > orderB ? 1 : 0);
}
