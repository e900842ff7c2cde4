#pragma once
// A list of pointers (an LArray of pointer items). It does not own what it points to: the
// owner deletes what it removes.

#include "platform/powerplant/LArray.h"

class LList : public LArray
{
public:
    explicit LList(LComparator* comparator = nullptr, bool keepSorted = false,
                   bool ownsComparator = false)
        : LArray(sizeof(void*), comparator, keepSorted, ownsComparator)
    {
    }

    ArrayIndexT AddItem(void* item) { return LArray::AddItem(&item); }
    bool FetchItemAt(ArrayIndexT index, void*& outItem) const
    {
        return LArray::FetchItemAt(index, &outItem);
    }
    ArrayIndexT FetchIndexOf(void* item) const { return LArray::FetchIndexOf(&item); }
    void Remove(void* item) { LArray::Remove(&item); }
    // Removes the last item and gives it back; false (outItem null) when the list is empty.
    bool RemoveLastItem(void*& outItem)
    {
        outItem = nullptr;
        if (!LArray::FetchItemAt(index_Last, &outItem))
            return false;
        RemoveItemsAt(1, GetCount());
        return true;
    }
};
