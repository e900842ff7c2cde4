#pragma once
// An ordered array of items of one fixed size, addressed by 1-based index, optionally kept
// sorted by a comparator. Iterators attached to it (LArrayIterator) stay valid while items are
// inserted or removed.

#include <cstddef>
#include <cstdint>
#include <vector>

class LComparator;
class LArrayIterator;

using ArrayIndexT = int32_t;
constexpr ArrayIndexT index_Bad = 0;
constexpr ArrayIndexT index_First = 1;
constexpr ArrayIndexT index_Last = 0x7FFFFFFF; // the last item; for inserts, after the last

class LArray
{
public:
    // comparator null: the shared byte comparator (not owned). keepSorted: items added go to
    // their sorted place. The item size must be at least 1 ('asrt' otherwise).
    explicit LArray(uint32_t itemSize = sizeof(void*), LComparator* comparator = nullptr,
                    bool keepSorted = false, bool ownsComparator = false);
    // Copies the items, the flags and the comparator (a clone when the original owns it).
    LArray(const LArray& other);
    LArray& operator=(const LArray& other);
    virtual ~LArray();

    uint32_t GetItemSize() const { return mItemSize; }
    int32_t GetCount() const { return mCount; }
    // True when index names an item; index_Last becomes the last item's index.
    bool ValidIndex(ArrayIndexT& ioIndex) const;

    // Copies the item at index into outItem; false (outItem untouched) outside 1..count.
    bool FetchItemAt(ArrayIndexT index, void* outItem) const;
    // The address of the item at index, or null; valid until the array changes.
    void* GetItemPtr(ArrayIndexT index);
    const void* GetItemPtr(ArrayIndexT index) const;

    // The first item with the same bytes, or index_Bad.
    ArrayIndexT FetchIndexOf(const void* item) const;
    // An item comparing equal to key: a binary search when the array is sorted, else the first.
    ArrayIndexT FetchIndexOfKey(const void* key) const;
    // Where an item with this key belongs: after the end when the array is not marked sorted,
    // else the index of an item equal to it or of the first item greater than it.
    ArrayIndexT FetchInsertIndexOfKey(const void* key) const;
    // Where a new item goes in a sorted array: after any items equal to it.
    ArrayIndexT FetchInsertIndexOf(const void* item) const;

    // Inserts count copies of item at atIndex (clamped to 1..count+1), or at its sorted place
    // while the array is kept sorted. Returns the index of the first inserted item.
    // Memory shortage raises -108.
    ArrayIndexT InsertItemsAt(uint32_t count, ArrayIndexT atIndex, const void* item);
    // Appends (or places in order when kept sorted); returns the new item's index.
    ArrayIndexT AddItem(const void* item);
    // Removes up to count items from atIndex; nothing outside 1..count.
    void RemoveItemsAt(uint32_t count, ArrayIndexT atIndex);
    // Removes the first item with the same bytes.
    void Remove(const void* item);
    void RemoveAllItems();
    // Replaces count items from atIndex by copies of item (re-sorting when kept sorted);
    // returns atIndex, or index_Bad when it names no item.
    ArrayIndexT AssignItemsAt(uint32_t count, ArrayIndexT atIndex, const void* item);
    void SwapItems(ArrayIndexT index1, ArrayIndexT index2);
    void MoveItem(ArrayIndexT fromIndex, ArrayIndexT toIndex);

    // Shell sort with the gaps 1, 4, 13, 40 ... (the largest below a ninth of the count),
    // moving an item back while Compare(item, the one a gap before) is negative.
    virtual void Sort();
    bool IsSorted() const { return mIsSorted; }
    // Turning keep-sorted on sorts at once.
    void SetKeepSorted(bool keepSorted);
    bool IsKeptSorted() const { return mKeepSorted; }
    // A null comparator is ignored. An owned comparator is deleted when replaced and with the
    // array. With more than one item the array is then marked unsorted.
    void SetComparator(LComparator* comparator, bool owns = false);
    LComparator* GetComparator() const { return mComparator; }

    // A process-wide hook called after each item the sort places (a progress indicator).
    using SortProgressHook = void (*)(void* context);
    static void SetSortProgressHook(SortProgressHook hook, void* context);

protected:
    int32_t CompareItems(const void* item1, const void* item2) const;

private:
    friend class LArrayIterator;
    void AttachIterator(LArrayIterator* iterator) const;
    void DetachIterator(LArrayIterator* iterator) const;
    void ItemsInserted(uint32_t count, ArrayIndexT atIndex);
    void ItemsRemoved(uint32_t count, ArrayIndexT atIndex);
    uint8_t* ItemAt(ArrayIndexT index) { return mItems.data() + size_t(index - 1) * mItemSize; }
    const uint8_t* ItemAt(ArrayIndexT index) const
    {
        return mItems.data() + size_t(index - 1) * mItemSize;
    }
    void ReleaseComparator();

    uint32_t mItemSize;
    int32_t mCount = 0;
    std::vector<uint8_t> mItems;
    LComparator* mComparator;
    bool mOwnsComparator;
    bool mKeepSorted;
    bool mIsSorted = true;
    mutable std::vector<LArrayIterator*> mIterators;
};
