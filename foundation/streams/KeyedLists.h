#pragma once
// Two small containers: TSortedList, an array sorted in place by a shell sort over a comparison
// its subclass gives; and UKeyedList, an index of variable-length byte entries grouped by a
// 32-bit key whose bytes stay in their source streams until needed, stored as a 'KeyL' block.

#include "platform/powerplant/LArray.h"
#include "platform/powerplant/TArray.h"

#include <cstdint>
#include <memory>
#include <vector>

class LStream;

class TSortedList : public LArray {
public:
    explicit TSortedList(uint32_t itemSize) : LArray(itemSize) {}
    void Sort() override { ShellSort(); }
    // 1 when the first item belongs after the second; anything else keeps their order.
    virtual int32_t CompareItems(const void* first, const void* second) const = 0;
    // CompareItems of the items at two 0-based positions.
    int32_t CompareAt(int32_t first, int32_t second) const;
    // Gaps 1, 4, 13, 40 ... not above the count, largest first; in place, not stable.
    void ShellSort();
};

class TKeyedListEntry {
public:
    // A new array (delete[]) of the entry's bytes read from its source; outSize is what was
    // read. Throws nilP when memory is short.
    unsigned char* ReadData(int32_t& outSize) const;

    std::unique_ptr<TKeyedListEntry> next; // the key's following entry
    bool removed = false;
    int32_t size = 0;
    LStream* source = nullptr; // not owned
    int32_t offset = 0;
};

class UKeyedList;

class TKeyedListGroup {
public:
    // Writes the key and the entries worth saving (not removed, source not on the list's
    // source list); false, writing nothing, when there are none.
    bool Write(LStream& stream, const UKeyedList& list) const;

    uint32_t key = 0;
    std::unique_ptr<TKeyedListEntry> first;
};

class UKeyedList {
public:
    static constexpr uint32_t kTag = 0x4B65794C; // 'KeyL'

    // Reads one 'KeyL' block from each stream of the list at its marker (a stream that holds no
    // such block adds nothing). The source list is kept, not owned. A damaged block (a count or
    // size that runs past its stream) throws 'asrt' and nothing of it is taken.
    explicit UKeyedList(TArray<LStream*>* sourceList);
    virtual ~UKeyedList();
    UKeyedList(const UKeyedList&) = delete;
    UKeyedList& operator=(const UKeyedList&) = delete;

    bool IsSourceListed(const LStream* stream) const;
    void SetSourceListed(LStream* stream, bool listed);

    // Appends an entry to the key's group (made in its sorted place when new); gives the key's
    // count of entries, removed ones included.
    int32_t AddEntry(uint32_t key, LStream* stream, int32_t offset, int32_t size);
    int32_t FindKey(uint32_t key) const;
    bool HasKey(uint32_t key) const;
    uint32_t GetKeyAt(int32_t index, bool& outValid) const;
    int32_t CountEntries(uint32_t key, bool includeRemoved) const;
    // The n-th entry of the key (from 1; n <= 0 gives the first) and the one before it (the
    // first itself for the first); null when there is none.
    TKeyedListEntry* FindEntry(uint32_t key, int32_t n, TKeyedListEntry** outPrevious) const;
    unsigned char* ReadEntry(uint32_t key, int32_t n, int32_t& outSize, bool& outListed, bool& outRemoved) const;
    bool MarkRemoved(uint32_t key, int32_t n);
    bool ReplaceEntry(uint32_t key, int32_t n, LStream* stream, int32_t offset, int32_t size);

    void Write(LStream& stream) const;
    static void WriteEmpty(LStream& stream);

    int32_t GetGroupCount() const { return int32_t(mGroups.size()); }

private:
    void ReadBlock(LStream& stream, std::vector<TKeyedListGroup>& ioGroups);

    TArray<LStream*>* mSourceList; // the caller's
    std::vector<TKeyedListGroup> mGroups; // ascending keys, unsigned
};
