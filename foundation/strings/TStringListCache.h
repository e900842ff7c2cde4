#pragma once
// One string list ('STR#') of the resource file, loaded whole and kept for the run.

#include <cstdint>

class TStringListCache {
public:
    // Loads every entry of the list. Raises the resource error (or -192) when the list is
    // missing; nothing is kept then.
    explicit TStringListCache(int16_t listId);
    virtual ~TStringListCache();

    TStringListCache(const TStringListCache&) = delete;
    TStringListCache& operator=(const TStringListCache&) = delete;

    int32_t GetListID() const { return mListID; }
    int32_t GetCount() const { return mCount; }

    // Entry index (1-based) into a 256-byte length-prefixed buffer; the empty string for an
    // index out of range or an entry that could not be copied.
    void GetString(int32_t index, unsigned char* destination) const;

private:
    int32_t mListID;
    unsigned char** mEntries = nullptr; // count blocks from NewPStringCopy, owned
    int32_t mCount = 0;
};
