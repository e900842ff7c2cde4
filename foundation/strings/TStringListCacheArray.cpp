// The string-list cache.

#include "foundation/strings/TStringListCacheArray.h"

#include "foundation/strings/TStringListCache.h"

#include <memory>

namespace {

const TStringListCache* ListOf(const void* item)
{
    return *static_cast<TStringListCache* const*>(item);
}

int32_t Order(int32_t listId, int32_t key)
{
    return listId > key ? 1 : listId < key ? -1 : 0;
}

} // namespace

int32_t TStringListCacheComparator::Compare(const void* item1, const void* item2, uint32_t,
                                            uint32_t) const
{
    return Order(ListOf(item1)->GetListID(), ListOf(item2)->GetListID());
}

int32_t TStringListCacheComparator::CompareToKey(const void* item, uint32_t, const void* key) const
{
    return Order(ListOf(item)->GetListID(), *static_cast<const int32_t*>(key));
}

LComparator* TStringListCacheComparator::Clone() const
{
    return new TStringListCacheComparator;
}

TStringListCacheArray::TStringListCacheArray() : mLists(&mComparator, true) {}

TStringListCacheArray::~TStringListCacheArray()
{
    DeleteLists();
}

void TStringListCacheArray::DeleteLists()
{
    for (ArrayIndexT i = 1; i <= mLists.GetCount(); ++i)
        delete mLists[i];
    mLists.RemoveAllItems();
}

const TStringListCache* TStringListCacheArray::FindOrLoad(int16_t listId)
{
    const int32_t key = listId;
    const ArrayIndexT found = mLists.FetchIndexOfKey(&key);
    if (found != index_Bad)
        return mLists[found];
    auto loaded = std::make_unique<TStringListCache>(listId); // raises for a missing list
    mLists.AddItem(loaded.get());                             // to its sorted place
    return loaded.release();
}

bool TStringListCacheArray::GetString(unsigned char* destination, int16_t listId, int16_t index)
{
    destination[0] = 0;
    std::lock_guard lock(mMutex);
    return FindOrLoad(listId)->GetString(index, destination);
}

bool TStringListCacheArray::HoldsList(int16_t listId) const
{
    std::lock_guard lock(mMutex);
    const int32_t key = listId;
    return mLists.FetchIndexOfKey(&key) != index_Bad;
}

int32_t TStringListCacheArray::CountLists() const
{
    std::lock_guard lock(mMutex);
    return mLists.GetCount();
}

void TStringListCacheArray::Flush()
{
    std::lock_guard lock(mMutex);
    DeleteLists();
}

TStringListCacheArray& GetStringListCache()
{
    static TStringListCacheArray sCache;
    return sCache;
}
