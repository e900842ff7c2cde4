// Orders of value-list entries by key.

#include "foundation/valuelist/ValuePairComparators.h"

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValuePair.h"

#include <cstring>

namespace {

const unsigned char* KeyOf(const void* item)
{
    const TValuePair* pair = nullptr;
    std::memcpy(&pair, item, sizeof pair);
    return pair->GetKey();
}

int32_t CompareKeyBytes(const unsigned char* a, const unsigned char* b)
{
    const uint8_t common = a[0] < b[0] ? a[0] : b[0];
    const int result = std::memcmp(a + 1, b + 1, common);
    if (result != 0)
        return result < 0 ? -1 : 1;
    return a[0] == b[0] ? 0 : (a[0] < b[0] ? -1 : 1);
}

int32_t CompareKeyLocale(const unsigned char* a, const unsigned char* b)
{
    return LString::CompareBytesLocale(a + 1, b + 1, a[0], b[0]);
}

} // namespace

int32_t TFastValuePairComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    return CompareKeyBytes(KeyOf(item1), KeyOf(item2));
}

int32_t TFastValuePairComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    return CompareKeyBytes(KeyOf(item), static_cast<const unsigned char*>(key));
}

TFastValuePairComparator* TFastValuePairComparator::GetComparator()
{
    static TFastValuePairComparator shared;
    return &shared;
}

int32_t TValuePairComparator::Compare(const void* item1, const void* item2, uint32_t, uint32_t) const
{
    return CompareKeyLocale(KeyOf(item1), KeyOf(item2));
}

int32_t TValuePairComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    return CompareKeyLocale(KeyOf(item), static_cast<const unsigned char*>(key));
}

TValuePairComparator* TValuePairComparator::GetComparator()
{
    static TValuePairComparator shared;
    return &shared;
}
