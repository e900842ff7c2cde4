#pragma once
// One string list ('STR#') of the resource file, loaded whole and kept for the run.

#include <cstdint>
#include <vector>

class TStringListCache {
public:
    // Loads every entry of the list: as many as its header counts and its bytes hold (an entry
    // that would reach past the end ends the list). Raises the resource error (or -192) when
    // the list is missing; nothing is kept then.
    explicit TStringListCache(int16_t listId);
    virtual ~TStringListCache();

    TStringListCache(const TStringListCache&) = delete;
    TStringListCache& operator=(const TStringListCache&) = delete;

    int32_t GetListID() const { return mListID; }
    int32_t GetCount() const { return mCount; }

    // Entry index (1-based) into a 256-byte length-prefixed buffer; the empty string for an
    // index out of range or an entry that could not be copied. False when the list has no
    // entry of that index.
    bool GetString(int32_t index, unsigned char* destination) const;

private:
    int32_t mListID;
    std::vector<unsigned char> mItems; // the items' length-prefixed bytes, one after the other
    std::vector<int32_t> mStarts;      // where each item begins in mItems
    int32_t mCount = 0;
};
