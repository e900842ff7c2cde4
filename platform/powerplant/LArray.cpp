// The fixed-size item array.

#include "platform/powerplant/LArray.h"

#include "platform/powerplant/LArrayIterator.h"
#include "platform/powerplant/LComparator.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr ExceptionCode kMemoryFull = -108;

LArray::SortProgressHook sSortProgress = nullptr;
void* sSortProgressContext = nullptr;

} // namespace

LArray::LArray(uint32_t itemSize, LComparator* comparator, bool keepSorted, bool ownsComparator)
    : mItemSize(itemSize),
      mComparator(comparator != nullptr ? comparator : LComparator::GetComparator()),
      mOwnsComparator(comparator != nullptr && ownsComparator), mKeepSorted(keepSorted)
{
    if (itemSize == 0)
        ThrowError(err_AssertFailed, "an array item needs at least one byte");
}

LArray::LArray(const LArray& other)
    : mItemSize(other.mItemSize), mCount(other.mCount), mItems(other.mItems),
      mComparator(other.mOwnsComparator ? other.mComparator->Clone() : other.mComparator),
      mOwnsComparator(other.mOwnsComparator), mKeepSorted(other.mKeepSorted),
      mIsSorted(other.mIsSorted)
{
}

LArray& LArray::operator=(const LArray& other)
{
    if (this == &other)
        return *this;
    LComparator* comparator =
        other.mOwnsComparator ? other.mComparator->Clone() : other.mComparator;
    RemoveAllItems(); // tells the iterators
    ReleaseComparator();
    mItemSize = other.mItemSize;
    mItems = other.mItems;
    mCount = other.mCount;
    mComparator = comparator;
    mOwnsComparator = other.mOwnsComparator;
    mKeepSorted = other.mKeepSorted;
    mIsSorted = other.mIsSorted;
    return *this;
}

LArray::~LArray()
{
    for (LArrayIterator* iterator : mIterators)
        iterator->ArrayDied();
    ReleaseComparator();
}

void LArray::ReleaseComparator()
{
    if (mOwnsComparator)
        delete mComparator;
    mComparator = LComparator::GetComparator();
    mOwnsComparator = false;
}

bool LArray::ValidIndex(ArrayIndexT& ioIndex) const
{
    if (ioIndex == index_Last)
        ioIndex = mCount;
    return ioIndex >= 1 && ioIndex <= mCount;
}

bool LArray::FetchItemAt(ArrayIndexT index, void* outItem) const
{
    if (!ValidIndex(index) || outItem == nullptr)
        return false;
    std::memcpy(outItem, ItemAt(index), mItemSize);
    return true;
}

void* LArray::GetItemPtr(ArrayIndexT index)
{
    return ValidIndex(index) ? ItemAt(index) : nullptr;
}

const void* LArray::GetItemPtr(ArrayIndexT index) const
{
    return ValidIndex(index) ? ItemAt(index) : nullptr;
}

int32_t LArray::CompareItems(const void* item1, const void* item2) const
{
    return mComparator->Compare(item1, item2, mItemSize, mItemSize);
}

ArrayIndexT LArray::FetchIndexOf(const void* item) const
{
    for (ArrayIndexT i = 1; i <= mCount; ++i)
        if (std::memcmp(ItemAt(i), item, mItemSize) == 0)
            return i;
    return index_Bad;
}

ArrayIndexT LArray::FetchIndexOfKey(const void* key) const
{
    if (!mIsSorted) {
        for (ArrayIndexT i = 1; i <= mCount; ++i)
            if (mComparator->CompareToKey(ItemAt(i), mItemSize, key) == 0)
                return i;
        return index_Bad;
    }
    const ArrayIndexT index = FetchInsertIndexOfKey(key);
    if (index <= mCount && mComparator->CompareToKey(ItemAt(index), mItemSize, key) == 0)
        return index;
    return index_Bad;
}

ArrayIndexT LArray::FetchInsertIndexOfKey(const void* key) const
{
    if (!mIsSorted)
        return mCount + 1;
    ArrayIndexT low = 1;
    ArrayIndexT high = mCount;
    while (low <= high) {
        const ArrayIndexT middle = low + (high - low) / 2;
        const int32_t order = mComparator->CompareToKey(ItemAt(middle), mItemSize, key);
        if (order == 0)
            return middle;
        if (order > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low;
}

ArrayIndexT LArray::FetchInsertIndexOf(const void* item) const
{
    // The first item greater than the new one, so equal items keep their order of arrival.
    ArrayIndexT low = 1;
    ArrayIndexT high = mCount;
    while (low <= high) {
        const ArrayIndexT middle = low + (high - low) / 2;
        if (CompareItems(ItemAt(middle), item) > 0)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return low;
}

ArrayIndexT LArray::InsertItemsAt(uint32_t count, ArrayIndexT atIndex, const void* item)
{
    if (count == 0)
        return index_Bad;
    if (uint64_t(mCount) + count > uint64_t(index_Last - 1))
        ThrowError(kMemoryFull, "too many array items");
    if (mKeepSorted) {
        if (!mIsSorted)
            Sort();
        atIndex = FetchInsertIndexOf(item);
    } else
        atIndex = std::clamp<ArrayIndexT>(atIndex, 1, mCount + 1);
    try {
        const size_t at = size_t(atIndex - 1) * mItemSize;
        mItems.insert(mItems.begin() + std::ptrdiff_t(at), size_t(count) * mItemSize, uint8_t(0));
        for (uint32_t i = 0; i < count; ++i)
            std::memcpy(mItems.data() + at + size_t(i) * mItemSize, item, mItemSize);
    } catch (const std::bad_alloc&) {
        ThrowError(kMemoryFull);
    } catch (const std::length_error&) {
        ThrowError(kMemoryFull);
    }
    mCount += int32_t(count);
    if (!mKeepSorted && mCount > 1)
        mIsSorted = false;
    ItemsInserted(count, atIndex);
    return atIndex;
}

ArrayIndexT LArray::AddItem(const void* item)
{
    return InsertItemsAt(1, index_Last, item);
}

void LArray::RemoveItemsAt(uint32_t count, ArrayIndexT atIndex)
{
    if (count == 0 || !ValidIndex(atIndex))
        return;
    count = uint32_t(std::min<int64_t>(count, int64_t(mCount) - atIndex + 1));
    const size_t at = size_t(atIndex - 1) * mItemSize;
    mItems.erase(mItems.begin() + std::ptrdiff_t(at),
                 mItems.begin() + std::ptrdiff_t(at + size_t(count) * mItemSize));
    mCount -= int32_t(count);
    if (mCount <= 1)
        mIsSorted = true;
    ItemsRemoved(count, atIndex);
}

void LArray::Remove(const void* item)
{
    const ArrayIndexT index = FetchIndexOf(item);
    if (index != index_Bad)
        RemoveItemsAt(1, index);
}

void LArray::RemoveAllItems()
{
    RemoveItemsAt(uint32_t(mCount), 1);
}

ArrayIndexT LArray::AssignItemsAt(uint32_t count, ArrayIndexT atIndex, const void* item)
{
    if (!ValidIndex(atIndex))
        return index_Bad;
    count = uint32_t(std::min<int64_t>(count, int64_t(mCount) - atIndex + 1));
    for (uint32_t i = 0; i < count; ++i)
        std::memcpy(ItemAt(atIndex + ArrayIndexT(i)), item, mItemSize);
    if (mCount > 1) {
        mIsSorted = false;
        if (mKeepSorted)
            Sort();
    }
    return atIndex;
}

void LArray::SwapItems(ArrayIndexT index1, ArrayIndexT index2)
{
    if (!ValidIndex(index1) || !ValidIndex(index2) || index1 == index2)
        return;
    std::swap_ranges(ItemAt(index1), ItemAt(index1) + mItemSize, ItemAt(index2));
    mIsSorted = false;
}

void LArray::MoveItem(ArrayIndexT fromIndex, ArrayIndexT toIndex)
{
    if (!ValidIndex(fromIndex) || !ValidIndex(toIndex) || fromIndex == toIndex)
        return;
    uint8_t* from = ItemAt(fromIndex);
    uint8_t* to = ItemAt(toIndex);
    if (fromIndex < toIndex)
        std::rotate(from, from + mItemSize, to + mItemSize);
    else
        std::rotate(to, from, from + mItemSize);
    mIsSorted = false;
}

void LArray::Sort()
{
    if (mCount > 1) {
        // The largest gap of 1, 4, 13, 40 ... below a ninth of the count (at least 1).
        ArrayIndexT gap = 1;
        while (int64_t(3 * gap + 1) * 9 < mCount)
            gap = 3 * gap + 1;
        std::vector<uint8_t> held(mItemSize);
        for (; gap > 0; gap /= 3) {
            for (ArrayIndexT i = gap + 1; i <= mCount; ++i) {
                std::memcpy(held.data(), ItemAt(i), mItemSize);
                ArrayIndexT j = i;
                while (j > gap && CompareItems(held.data(), ItemAt(j - gap)) < 0) {
                    std::memcpy(ItemAt(j), ItemAt(j - gap), mItemSize);
                    j -= gap;
                }
                std::memcpy(ItemAt(j), held.data(), mItemSize);
                if (sSortProgress != nullptr)
                    sSortProgress(sSortProgressContext);
            }
        }
    }
    mIsSorted = true;
}

void LArray::SetKeepSorted(bool keepSorted)
{
    mKeepSorted = keepSorted;
    if (keepSorted && !mIsSorted)
        Sort();
}

void LArray::SetComparator(LComparator* comparator, bool owns)
{
    if (comparator == nullptr)
        return;
    if (comparator != mComparator) {
        ReleaseComparator();
        mComparator = comparator;
    }
    mOwnsComparator = owns;
    if (mCount > 1)
        mIsSorted = false;
    if (mKeepSorted)
        Sort();
}

void LArray::SetSortProgressHook(SortProgressHook hook, void* context)
{
    sSortProgress = hook;
    sSortProgressContext = context;
}

void LArray::AttachIterator(LArrayIterator* iterator) const
{
    mIterators.push_back(iterator);
}

void LArray::DetachIterator(LArrayIterator* iterator) const
{
    auto it = std::find(mIterators.begin(), mIterators.end(), iterator);
    if (it != mIterators.end())
        mIterators.erase(it);
}

void LArray::ItemsInserted(uint32_t count, ArrayIndexT atIndex)
{
    for (LArrayIterator* iterator : mIterators)
        iterator->ItemsInserted(count, atIndex);
}

void LArray::ItemsRemoved(uint32_t count, ArrayIndexT atIndex)
{
    for (LArrayIterator* iterator : mIterators)
        iterator->ItemsRemoved(count, atIndex);
}
