#pragma once
// The process-wide cache of string lists: each list is loaded on the first request for one of
// its entries and kept, sorted by list id, until the program exits.

#include "platform/powerplant/LComparator.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <mutex>

class TStringListCache;

// Orders lists (items: TStringListCache pointers) by list id, ascending; the key of
// CompareToKey points to a signed 32-bit list id.
class TStringListCacheComparator : public LComparator {
public:
    int32_t Compare(const void* item1, const void* item2, uint32_t size1, uint32_t size2) const override;
    // 1 when the list's id is greater than the key, -1 when smaller, 0 when equal.
    int32_t CompareToKey(const void* item, uint32_t size, const void* key) const override;
    LComparator* Clone() const override;
};

class TStringListCacheArray {
public:
    TStringListCacheArray();
    virtual ~TStringListCacheArray();

    TStringListCacheArray(const TStringListCacheArray&) = delete;
    TStringListCacheArray& operator=(const TStringListCacheArray&) = delete;

    // Entry index of list listId into a 256-byte length-prefixed buffer: the empty string (and
    // false) when the index is out of range. A missing list raises the resource error (or -192)
    // on every request and is not kept.
    bool GetString(unsigned char* destination, int16_t listId, int16_t index);

    // Whether the list has been loaded, and how many lists are held.
    bool HoldsList(int16_t listId) const;
    int32_t CountLists() const;
    // Drops every list (for a resource file opened anew, and for tests).
    void Flush();

private:
    const TStringListCache* FindOrLoad(int16_t listId);
    void DeleteLists();

    TStringListCacheComparator mComparator;
    TArray<TStringListCache*> mLists; // kept sorted by mComparator; the lists are owned
    mutable std::mutex mMutex; // a first load may come from a worker thread
};

// The program's one cache.
TStringListCacheArray& GetStringListCache();
