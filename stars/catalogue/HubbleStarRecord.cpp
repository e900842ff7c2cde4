#include "stars/catalogue/HubbleStarRecord.h"

#include "stars/catalogue/StarRecordKeys.h"

#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "math/TFixedVector.h"

#include <cmath>

void HubbleStarRecord::GetDirection(TCartesian& out) const
{
    out.x = double(int32_t(LoadBE32(head))) / 2147483647.0;
    out.y = double(int32_t(LoadBE32(head + 4))) / 2147483647.0;
    out.z = double(int32_t(LoadBE32(head + 8))) / 2147483647.0;
}

void HubbleStarRecord::GetFixedDirection(TFixedVector& out) const
{
    out.x = int32_t(LoadBE32(head));
    out.y = int32_t(LoadBE32(head + 4));
    out.z = int32_t(LoadBE32(head + 8));
}

void HubbleStarRecord::WriteValueList(TValueList& list, int32_t record) const
{
    TFixedVector fixed;
    GetFixedDirection(fixed);
    fixed.WriteValue(list, MakeIndexedKey(kStoredRecordKeys, kDirectionKeyItem, record));
    list.SetUnsignedLong(MakeIndexedKey(kStoredRecordKeys, kFlagsKeyItem, record), GetFlagsWord(), false);
}

void HubbleStarRecord::ReadValueList(const TValueList& list, int32_t record)
{
    TFixedVector fixed;
    GetFixedDirection(fixed);
    fixed.ReadValue(list, MakeIndexedKey(kStoredRecordKeys, kDirectionKeyItem, record));
    StoreBE32(head, uint32_t(fixed.x));
    StoreBE32(head + 4, uint32_t(fixed.y));
    StoreBE32(head + 8, uint32_t(fixed.z));
    uint32_t flags = GetFlagsWord();
    list.GetUnsignedLong(MakeIndexedKey(kStoredRecordKeys, kFlagsKeyItem, record), flags);
    StoreBE32(head + 12, flags);
}

bool HubbleStarRecord::RepairByteOrder()
{
    if (LoadBE32(head) == 0 && LoadBE32(head + 4) == 0 && LoadBE32(head + 8) == 0)
        return false;
    TCartesian v;
    GetDirection(v);
    if (!(std::fabs(v.Length() - 1.0) > 0.06))
        return false;
    for (int word = 0; word < 4; ++word) {
        uint8_t* p = head + 4 * word;
        StoreBE32(p, uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
    }
    return true;
}
