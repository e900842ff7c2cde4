#pragma once
// Typed arrays over LArray: TArray<T> holds items of one trivially copyable type (pointers,
// numbers, small records) by 1-based index; TArrayIterator<T> walks one in either direction.

#include "platform/powerplant/LArray.h"
#include "platform/powerplant/LArrayIterator.h"
#include "platform/powerplant/LException.h"

#include <type_traits>

template <typename T> class TArray : public LArray
{
    static_assert(std::is_trivially_copyable_v<T>, "TArray items are copied as bytes");

public:
    explicit TArray(LComparator* comparator = nullptr, bool keepSorted = false,
                    bool ownsComparator = false)
        : LArray(sizeof(T), comparator, keepSorted, ownsComparator)
    {
    }

    bool FetchItemAt(ArrayIndexT index, T& outItem) const
    {
        return LArray::FetchItemAt(index, &outItem);
    }
    ArrayIndexT FetchIndexOf(const T& item) const { return LArray::FetchIndexOf(&item); }
    ArrayIndexT AddItem(const T& item) { return LArray::AddItem(&item); }
    ArrayIndexT InsertItemsAt(uint32_t count, ArrayIndexT atIndex, const T& item)
    {
        return LArray::InsertItemsAt(count, atIndex, &item);
    }
    ArrayIndexT AssignItemsAt(uint32_t count, ArrayIndexT atIndex, const T& item)
    {
        return LArray::AssignItemsAt(count, atIndex, &item);
    }
    void Remove(const T& item) { LArray::Remove(&item); }
    bool ContainsItem(const T& item) const { return FetchIndexOf(item) != index_Bad; }

    // The item at a 1-based index (index_Last for the last); raises 'asrt' outside 1..count.
    T& operator[](ArrayIndexT index)
    {
        void* item = GetItemPtr(index);
        if (item == nullptr)
            ThrowError(err_AssertFailed, "array index out of range");
        return *static_cast<T*>(item);
    }
    const T& operator[](ArrayIndexT index) const
    {
        const void* item = GetItemPtr(index);
        if (item == nullptr)
            ThrowError(err_AssertFailed, "array index out of range");
        return *static_cast<const T*>(item);
    }
};

template <typename T> class TArrayIterator : public LArrayIterator
{
public:
    explicit TArrayIterator(const TArray<T>& array, int from = from_Start)
        : LArrayIterator(array, from)
    {
    }

    bool Next(T& outItem) { return LArrayIterator::Next(&outItem); }
    bool Previous(T& outItem) { return LArrayIterator::Previous(&outItem); }
};
