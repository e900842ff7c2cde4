#pragma once
// The process-wide cache of string lists: each list is loaded on the first request for one of
// its entries and kept, sorted by list id, until the program exits.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

class TStringListCache;

// Orders lists by list id, ascending.
class TStringListCacheComparator {
public:
    virtual ~TStringListCacheComparator() = default;
    virtual int32_t Compare(const TStringListCache* a, const TStringListCache* b) const;
    // 1 when the list's id is greater than the key, -1 when smaller, 0 when equal.
    virtual int32_t CompareToKey(const TStringListCache* list, int32_t listId) const;
};

class TStringListCacheArray {
public:
    TStringListCacheArray();
    virtual ~TStringListCacheArray();

    // Entry index of list listId into a 256-byte length-prefixed buffer: the empty string when
    // the index is out of range. A missing list raises the resource error (or -192) on every
    // request and is not kept.
    void GetString(unsigned char* destination, int16_t listId, int16_t index);

    // Whether the list has been loaded, and how many lists are held.
    bool HoldsList(int16_t listId) const;
    int32_t CountLists() const;
    // Drops every list (for a resource file opened anew, and for tests).
    void Flush();

private:
    const TStringListCache* FindOrLoad(int16_t listId);

    TStringListCacheComparator mComparator;
    std::vector<std::unique_ptr<TStringListCache>> mLists; // sorted by mComparator, owned
    mutable std::mutex mMutex; // a first load may come from a worker thread
};

// The program's one cache.
TStringListCacheArray& GetStringListCache();
