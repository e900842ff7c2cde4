#include "stars/catalogue/StarRecordKeys.h"

LStr255 StarRecordKey(int16_t item, int32_t record)
{
    LStr255 key(kStoredRecordKeys, item);
    key += LStr255(record);
    return key;
}
