// Keys of numbered value-list groups.

#include "bodies/planets/NumberedKeys.h"

#include "foundation/strings/LString.h"

LStr255& MakeNumberedKey(int16_t listId, int16_t prefixIndex, int16_t suffixIndex,
                         LStr255& outKey, int32_t number, int32_t subNumber)
{
    outKey = LStr255(listId, prefixIndex);
    outKey.AppendInteger(number);
    outKey.AppendString(LStr255(listId, suffixIndex));
    if (subNumber != 0)
        outKey.AppendChar('_').AppendInteger(subNumber);
    return outKey;
}
