#pragma once
// Orders of value-list entries by key: byte-wise (every list's) and by the system's locale.
// Items are TValuePair pointers; search keys are length-prefixed strings.

#include "platform/powerplant/LComparator.h"

class TFastValuePairComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override { return new TFastValuePairComparator; }
    // The shared instance, alive for the whole run.
    static TFastValuePairComparator* GetComparator();
};

class TValuePairComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override { return new TValuePairComparator; }
    static TValuePairComparator* GetComparator();
};
