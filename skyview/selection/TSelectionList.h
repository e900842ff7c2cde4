#pragma once
// An ordered list of selectable objects that owns them and tells its listeners of every change:
// 'SeIn' after each insertion and 'SeRe' after each removal (plain messages, data 0 and 0). An
// object handed to the list belongs to it; an object taken out belongs to whoever took it out.
// Callers that keep their own object put a copy in (TSelection::Clone). Positions count from 1.

#include "platform/powerplant/FourCharCode.h"
#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>
#include <vector>

class TSelection;
class TSelectionListComparator;

constexpr MessageT msg_SelectionInserted = FourCC("SeIn");
constexpr MessageT msg_SelectionRemoved = FourCC("SeRe");

class TSelectionList : public LBroadcaster
{
public:
    TSelectionList() = default;
    TSelectionList(const TSelectionList&) = delete;
    TSelectionList& operator=(const TSelectionList&) = delete;
    // Deletes the objects, first to last; broadcasts nothing.
    ~TSelectionList() override;

    int32_t GetCount() const { return int32_t(mItems.size()); }
    // The object at the position, or null outside 1..count.
    TSelection* GetAt(int32_t position) const;
    // The position of the object (the same pointer), or 0.
    int32_t IndexOf(const TSelection* object) const;

    // Takes the object over (a null object is refused). A position below 1 inserts at the
    // front, above the count appends.
    void InsertAt(int32_t position, TSelection* object);
    void Append(TSelection* object) { InsertAt(GetCount() + 1, object); }
    // Takes the object out and hands it to the caller; null outside 1..count.
    TSelection* RemoveAt(int32_t position);
    // Takes the object (the same pointer) out without deleting it; false when absent.
    bool Remove(TSelection* object);

    // A new list of copies in the same order; objects whose copy cannot be made are skipped.
    TSelectionList* Copy() const;
    // Takes the objects out from the end, deleting each (one 'SeRe' each).
    void DeleteAll(void* context = nullptr);
    // The first object, from the front, that names the same sky object.
    bool FindEqual(const TSelection* object, TSelection*& outFound) const;
    // Sorts by the comparator's name order (a stable sort); nothing is broadcast.
    void Sort(const TSelectionListComparator& comparator);

    const std::vector<TSelection*>& Items() const { return mItems; }

private:
    std::vector<TSelection*> mItems; // owned
};
