#include "horizon/scenery/THorizonElement.h"

#include "math/WholeNumbers.h"

#include <functional>

int32_t SaturatedDifference(double difference)
{
    return TruncateToWhole<int32_t>(difference, 0);
}

int32_t CompareHorizonElements(const THorizonElement* a, const THorizonElement* b)
{
    const int32_t order = SaturatedDifference(b->GetStoredDistance() - a->GetStoredDistance());
    if (order != 0)
        return order;
    if (std::less<const THorizonElement*>()(a, b))
        return -1;
    return a == b ? 0 : 1;
}
