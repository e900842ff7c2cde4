#pragma once
// Walks an LArray forwards or backwards. The iterator stays on the right item when items are
// inserted or removed while it walks (removing the current item leaves it between its
// neighbours), and it ends when the array is destroyed.

#include "platform/powerplant/LArray.h"

class LArrayIterator
{
public:
    enum
    {
        from_Start = 0,
        from_End = 1
    };

    // from_Start: Next gives the first item; from_End: Previous gives the last.
    explicit LArrayIterator(const LArray& array, int from = from_Start);
    LArrayIterator(const LArrayIterator&) = delete;
    LArrayIterator& operator=(const LArrayIterator&) = delete;
    virtual ~LArrayIterator();

    void ResetTo(int from);
    // Copies the next (previous) item into outItem (when not null) and makes it current;
    // false past the end (before the start).
    bool Next(void* outItem);
    bool Previous(void* outItem);
    // The index of the current item; index_Bad when there is none (at either end, or the
    // current item was removed).
    ArrayIndexT GetCurrentIndex() const { return mOnItem ? mPosition : index_Bad; }
    const LArray* GetArray() const { return mArray; }

private:
    friend class LArray;
    void ItemsInserted(uint32_t count, ArrayIndexT atIndex);
    void ItemsRemoved(uint32_t count, ArrayIndexT atIndex);
    void ArrayDied() { mArray = nullptr; }

    const LArray* mArray;
    // On an item (mOnItem), or in the gap just before the item at mPosition.
    ArrayIndexT mPosition = 1;
    bool mOnItem = false;
};
