#pragma once
// The order of selection rows by the browser's sort column and direction: names in natural
// order (numbers by value, a solar-system body before another object of the same name, planets
// and moons before other bodies), kinds, coordinates, times, magnitudes (none last), sizes and
// distances (none first), the source layer and the two check marks; any other column by its cell
// text. Group rows keep out of the sort (last ascending) except by name and altitude. A tie falls
// back to the rows' identity, so two rows never compare equal. NaN values order as missing ones.

#include "ui/databrowser/TDataBrowserItemComparator.h"

#include <cstdint>

class TSelectionItem;

class TSelectionItemComparator : public TDataBrowserItemComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    // The key is an LStr255 (at most 255 bytes).
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override { return new TSelectionItemComparator(*this); }

    uint32_t GetSortColumn() const;
    bool IsSortDescending() const;
    void SetNameOrder(bool on) { mNameOrder = on; }

    // Two rows by one column, before the identity order and the direction: -1, 0 (a tie) or 1.
    static int32_t CompareColumn(TSelectionItem& a, TSelectionItem& b, uint32_t columnId);

private:
    bool mNameOrder = false;
};
