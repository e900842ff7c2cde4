#pragma once
// Comparators of array items: the sort order and key search of LArray.

#include <cstdint>

// Compares the items' bytes (the shorter first when one is a prefix of the other). Subclasses
// give the orders of their item kinds. Results: negative when the first goes before the second,
// 0 when equal, positive after.
class LComparator
{
public:
    LComparator() = default;
    virtual ~LComparator();

    virtual int32_t Compare(const void* item1, const void* item2, uint32_t size1,
                            uint32_t size2) const;
    virtual bool IsEqualTo(const void* item1, const void* item2, uint32_t size1,
                           uint32_t size2) const;
    // An item against a search key. The base has no notion of keys and answers 1 (the item is
    // greater than any key).
    virtual int32_t CompareToKey(const void* item, uint32_t size, const void* key) const;
    virtual bool IsEqualToKey(const void* item, uint32_t size, const void* key) const;
    // A new comparator of the same kind, for an array copied with an owned comparator.
    virtual LComparator* Clone() const;

    // The shared byte comparator (never deleted; arrays do not own it).
    static LComparator* GetComparator();
};

// Compares items as signed 32-bit numbers in the machine's byte order; CompareToKey takes the
// key as a pointer to such a number.
class LLongComparator : public LComparator
{
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1,
                    uint32_t size2) const override;
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override;

    static LLongComparator* GetComparator();
};
