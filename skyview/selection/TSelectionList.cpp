#include "skyview/selection/TSelectionList.h"

#include "layers/selection/TSelection.h"
#include "skyview/selection/TSelectionListComparator.h"

#include <algorithm>
#include <memory>

TSelectionList::~TSelectionList()
{
    for (TSelection* object : mItems)
        delete object;
}

TSelection* TSelectionList::GetAt(int32_t position) const
{
    if (position < 1 || position > GetCount())
        return nullptr;
    return mItems[size_t(position - 1)];
}

int32_t TSelectionList::IndexOf(const TSelection* object) const
{
    auto it = std::find(mItems.begin(), mItems.end(), object);
    return it == mItems.end() ? 0 : int32_t(it - mItems.begin()) + 1;
}

void TSelectionList::InsertAt(int32_t position, TSelection* object)
{
    if (object == nullptr)
        return;
    position = std::clamp(position, 1, GetCount() + 1);
    mItems.insert(mItems.begin() + (position - 1), object);
    BroadcastMessage(msg_SelectionInserted);
}

TSelection* TSelectionList::RemoveAt(int32_t position)
{
    TSelection* object = GetAt(position);
    if (object == nullptr)
        return nullptr;
    mItems.erase(mItems.begin() + (position - 1));
    BroadcastMessage(msg_SelectionRemoved);
    return object;
}

bool TSelectionList::Remove(TSelection* object)
{
    const int32_t position = IndexOf(object);
    return position != 0 && RemoveAt(position) != nullptr;
}

TSelectionList* TSelectionList::Copy() const
{
    auto copy = std::make_unique<TSelectionList>();
    for (const TSelection* object : mItems) {
        TSelection* clone = object->Clone();
        if (clone != nullptr)
            copy->mItems.push_back(clone);
    }
    return copy.release();
}

void TSelectionList::DeleteAll(void*)
{
    while (!mItems.empty())
        delete RemoveAt(GetCount());
}

bool TSelectionList::FindEqual(const TSelection* object, TSelection*& outFound) const
{
    outFound = nullptr;
    if (object == nullptr)
        return false;
    for (TSelection* candidate : mItems) {
        if (candidate->IsEqual(*object)) {
            outFound = candidate;
            return true;
        }
    }
    return false;
}

void TSelectionList::Sort(const TSelectionListComparator& comparator)
{
    std::stable_sort(mItems.begin(), mItems.end(), [&](const TSelection* a, const TSelection* b) {
        return comparator.Compare(*a, *b) < 0;
    });
}
