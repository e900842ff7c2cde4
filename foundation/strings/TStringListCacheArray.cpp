// The string-list cache.

#include "foundation/strings/TStringListCacheArray.h"

#include "foundation/strings/TStringListCache.h"

#include <algorithm>

int32_t TStringListCacheComparator::Compare(const TStringListCache* a,
                                            const TStringListCache* b) const
{
    return CompareToKey(a, b->GetListID());
}

int32_t TStringListCacheComparator::CompareToKey(const TStringListCache* list, int32_t listId) const
{
    if (list->GetListID() > listId)
        return 1;
    if (list->GetListID() < listId)
        return -1;
    return 0;
}

TStringListCacheArray::TStringListCacheArray() = default;
TStringListCacheArray::~TStringListCacheArray() = default;

const TStringListCache* TStringListCacheArray::FindOrLoad(int16_t listId)
{
    const auto place = std::lower_bound(
        mLists.begin(), mLists.end(), listId,
        [this](const auto& list, int32_t key) { return mComparator.CompareToKey(list.get(), key) < 0; });
    if (place != mLists.end() && mComparator.CompareToKey(place->get(), listId) == 0)
        return place->get();
    auto loaded = std::make_unique<TStringListCache>(listId); // raises for a missing list
    return mLists.insert(place, std::move(loaded))->get();
}

void TStringListCacheArray::GetString(unsigned char* destination, int16_t listId, int16_t index)
{
    destination[0] = 0;
    std::lock_guard lock(mMutex);
    FindOrLoad(listId)->GetString(index, destination);
}

bool TStringListCacheArray::HoldsList(int16_t listId) const
{
    std::lock_guard lock(mMutex);
    return std::any_of(mLists.begin(), mLists.end(),
                       [listId](const auto& list) { return list->GetListID() == listId; });
}

int32_t TStringListCacheArray::CountLists() const
{
    std::lock_guard lock(mMutex);
    return int32_t(mLists.size());
}

void TStringListCacheArray::Flush()
{
    std::lock_guard lock(mMutex);
    mLists.clear();
}

TStringListCacheArray& GetStringListCache()
{
    static TStringListCacheArray sCache;
    return sCache;
}
