#pragma once
// The order of a dataset's family files: entries carry the number written before the first "_"
// of their file name ("2_Stars" before "10_Galaxies"), and names without "_" come last.

#include "platform/powerplant/LComparator.h"

#include <cstdint>

class LString;

// One listed file. Its maker fills it; the two names are owned length-prefixed texts or null.
class TOrderedFileEntry {
public:
    static constexpr int32_t kUnordered = 2147483647; // a name without "_"

    TOrderedFileEntry() = default;
    ~TOrderedFileEntry();
    TOrderedFileEntry(const TOrderedFileEntry&) = delete;
    TOrderedFileEntry& operator=(const TOrderedFileEntry&) = delete;

    // Fills the entry from a file name: the order before the first "_", the name without it and
    // without a "(remark)", which becomes the second name.
    void SetFromFileName(const LString& fileName);

    unsigned char* mDisplayName = nullptr;
    unsigned char* mSecondName = nullptr;
    int32_t mOrder = kUnordered;
};

// Compares the entries whose pointers the array holds, by order number, three ways (orders at
// both ends of the 32-bit range compare without overflow). Equal orders compare equal.
class TGoComparator2 : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    LComparator* Clone() const override { return new TGoComparator2; }
};

// The program's one instance (arrays are given it without ownership).
TGoComparator2& GetGoComparator2();
