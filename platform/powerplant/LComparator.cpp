// The byte and the 32-bit number comparators.

#include "platform/powerplant/LComparator.h"

#include <algorithm>
#include <cstring>

LComparator::~LComparator() = default;

int32_t LComparator::Compare(const void* item1, const void* item2, uint32_t size1,
                             uint32_t size2) const
{
    const int result = std::memcmp(item1, item2, std::min(size1, size2));
    if (result != 0)
        return result < 0 ? -1 : 1;
    return size1 == size2 ? 0 : (size1 < size2 ? -1 : 1);
}

bool LComparator::IsEqualTo(const void* item1, const void* item2, uint32_t size1,
                            uint32_t size2) const
{
    return Compare(item1, item2, size1, size2) == 0;
}

int32_t LComparator::CompareToKey(const void*, uint32_t, const void*) const
{
    return 1;
}

bool LComparator::IsEqualToKey(const void* item, uint32_t size, const void* key) const
{
    return CompareToKey(item, size, key) == 0;
}

LComparator* LComparator::Clone() const
{
    return new LComparator;
}

LComparator* LComparator::GetComparator()
{
    static LComparator shared;
    return &shared;
}

namespace {

int32_t LoadLong(const void* p, uint32_t size)
{
    int32_t value = 0;
    std::memcpy(&value, p, std::min<uint32_t>(size, sizeof value));
    return value;
}

int32_t Order(int32_t a, int32_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int32_t LLongComparator::Compare(const void* item1, const void* item2, uint32_t size1,
                                 uint32_t size2) const
{
    return Order(LoadLong(item1, size1), LoadLong(item2, size2));
}

int32_t LLongComparator::CompareToKey(const void* item, uint32_t size, const void* key) const
{
    return Order(LoadLong(item, size), LoadLong(key, sizeof(int32_t)));
}

LComparator* LLongComparator::Clone() const
{
    return new LLongComparator;
}

LLongComparator* LLongComparator::GetComparator()
{
    static LLongComparator shared;
    return &shared;
}
