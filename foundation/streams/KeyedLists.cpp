// The sorted list's shell sort and the keyed list of stream entries.

#include "foundation/streams/KeyedLists.h"

#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <new>

// ---- TSortedList ----

int32_t TSortedList::CompareAt(int32_t first, int32_t second) const
{
    return CompareItems(GetItemPtr(first + 1), GetItemPtr(second + 1));
}

void TSortedList::ShellSort()
{
    const int32_t n = GetCount();
    int32_t h = 1;
    while (h <= n)
        h = 3 * h + 1;
    while (h / 3 > 0) {
        h /= 3;
        for (int32_t i = h; i < n; ++i) {
            for (int32_t j = i - h; j >= 0; j -= h) {
                if (CompareAt(j, j + h) != 1)
                    break;
                SwapItems(j + 1, j + h + 1);
            }
        }
    }
}

// ---- Entries and groups ----

unsigned char* TKeyedListEntry::ReadData(int32_t& outSize) const
{
    const int32_t wanted = std::max(size, 0);
    unsigned char* bytes = new (std::nothrow) unsigned char[size_t(wanted) + 1];
    if (bytes == nullptr)
        ThrowError(err_NilPointer);
    int32_t count = wanted;
    if (source != nullptr && count > 0) {
        source->SetMarker(offset, streamFrom_Start);
        source->GetBytes(bytes, count);
    } else {
        count = 0;
    }
    outSize = std::max(count, 0);
    return bytes;
}

bool TKeyedListGroup::Write(LStream& stream, const UKeyedList& list) const
{
    int32_t count = 0;
    for (const TKeyedListEntry* entry = first.get(); entry != nullptr; entry = entry->next.get())
        if (!entry->removed && !list.IsSourceListed(entry->source))
            ++count;
    if (count == 0)
        return false;
    stream.WriteUInt32(key);
    stream.WriteSInt32(count);
    for (const TKeyedListEntry* entry = first.get(); entry != nullptr; entry = entry->next.get()) {
        if (entry->removed || list.IsSourceListed(entry->source))
            continue;
        int32_t size = 0;
        std::unique_ptr<unsigned char[]> bytes(entry->ReadData(size));
        stream.WriteSInt32(size);
        if (size > 0)
            stream.WriteBlock(bytes.get(), size);
    }
    return true;
}

// ---- UKeyedList ----

namespace {

int32_t AppendEntry(std::vector<TKeyedListGroup>& groups, uint32_t key, LStream* stream, int32_t offset, int32_t size)
{
    auto entry = std::make_unique<TKeyedListEntry>();
    entry->source = stream;
    entry->offset = offset;
    entry->size = size;
    auto at = std::lower_bound(groups.begin(), groups.end(), key,
                               [](const TKeyedListGroup& group, uint32_t k) { return group.key < k; });
    if (at == groups.end() || at->key != key) {
        TKeyedListGroup group;
        group.key = key;
        at = groups.insert(at, std::move(group));
    }
    int32_t count = 1;
    std::unique_ptr<TKeyedListEntry>* link = &at->first;
    while (*link) {
        link = &(*link)->next;
        ++count;
    }
    *link = std::move(entry);
    return count;
}

} // namespace

UKeyedList::UKeyedList(TArray<LStream*>* sourceList) : mSourceList(sourceList)
{
    if (mSourceList == nullptr)
        return;
    for (ArrayIndexT i = 1; i <= mSourceList->GetCount(); ++i) {
        LStream* stream = (*mSourceList)[i];
        if (stream != nullptr)
            ReadBlock(*stream, mGroups);
    }
}

UKeyedList::~UKeyedList()
{
    // Long chains are freed one by one, not by recursion.
    for (TKeyedListGroup& group : mGroups) {
        std::unique_ptr<TKeyedListEntry> entry = std::move(group.first);
        while (entry)
            entry = std::move(entry->next);
    }
}

void UKeyedList::ReadBlock(LStream& stream, std::vector<TKeyedListGroup>& ioGroups)
{
    const int64_t length = stream.GetLength();
    if (length - stream.GetMarker() < 12)
        return;
    if (stream.ReadUInt32() != kTag)
        return;
    stream.ReadUInt32(); // reserved
    const int32_t groupCount = stream.ReadSInt32();
    // What the block adds is gathered apart and taken only when the whole block reads well.
    struct Pending {
        uint32_t key;
        int32_t offset;
        int32_t size;
    };
    std::vector<Pending> pending;
    if (groupCount < 0)
        ThrowError(err_AssertFailed, "keyed list: a negative group count");
    for (int32_t g = 0; g < groupCount; ++g) {
        if (length - stream.GetMarker() < 8)
            ThrowError(err_AssertFailed, "keyed list: groups run past the end of the stream");
        const uint32_t key = stream.ReadUInt32();
        const int32_t entryCount = stream.ReadSInt32();
        if (entryCount < 0 || int64_t(entryCount) * 4 > length - stream.GetMarker())
            ThrowError(err_AssertFailed, "keyed list: an entry count runs past the end of the stream");
        for (int32_t e = 0; e < entryCount; ++e) {
            if (length - stream.GetMarker() < 4)
                ThrowError(err_AssertFailed, "keyed list: entries run past the end of the stream");
            const int32_t size = stream.ReadSInt32();
            const int32_t offset = stream.GetMarker();
            if (size < 0 || int64_t(offset) + size > length)
                ThrowError(err_AssertFailed, "keyed list: an entry's size runs past the end of the stream");
            pending.push_back({key, offset, size});
            stream.SetMarker(offset + size, streamFrom_Start);
        }
    }
    for (const Pending& entry : pending)
        AppendEntry(ioGroups, entry.key, &stream, entry.offset, entry.size);
}

bool UKeyedList::IsSourceListed(const LStream* stream) const
{
    if (mSourceList == nullptr || stream == nullptr)
        return false;
    LStream* key = const_cast<LStream*>(stream);
    return mSourceList->FetchIndexOf(key) != index_Bad;
}

void UKeyedList::SetSourceListed(LStream* stream, bool listed)
{
    if (mSourceList == nullptr)
        return;
    if (listed && !IsSourceListed(stream))
        mSourceList->AddItem(stream);
    else if (!listed)
        mSourceList->Remove(stream);
}

int32_t UKeyedList::AddEntry(uint32_t key, LStream* stream, int32_t offset, int32_t size)
{
    try {
        return AppendEntry(mGroups, key, stream, offset, size);
    } catch (const std::bad_alloc&) {
        ThrowError(err_NilPointer);
    }
}

int32_t UKeyedList::FindKey(uint32_t key) const
{
    if (mGroups.empty())
        return -1;
    int32_t low = 0;
    int32_t high = int32_t(mGroups.size());
    while (high - low > 1) {
        const int32_t middle = (low + high) / 2;
        if (key < mGroups[size_t(middle)].key)
            high = middle;
        else
            low = middle;
    }
    return mGroups[size_t(low)].key == key ? low : -1;
}

bool UKeyedList::HasKey(uint32_t key) const
{
    const int32_t index = FindKey(key);
    return index >= 0 && mGroups[size_t(index)].first != nullptr;
}

uint32_t UKeyedList::GetKeyAt(int32_t index, bool& outValid) const
{
    outValid = index >= 0 && index < int32_t(mGroups.size());
    return outValid ? mGroups[size_t(index)].key : 0;
}

int32_t UKeyedList::CountEntries(uint32_t key, bool includeRemoved) const
{
    const int32_t index = FindKey(key);
    if (index < 0)
        return 0;
    int32_t count = 0;
    for (const TKeyedListEntry* entry = mGroups[size_t(index)].first.get(); entry; entry = entry->next.get())
        if (includeRemoved || !entry->removed)
            ++count;
    return count;
}

TKeyedListEntry* UKeyedList::FindEntry(uint32_t key, int32_t n, TKeyedListEntry** outPrevious) const
{
    const int32_t index = FindKey(key);
    if (index < 0)
        return nullptr;
    TKeyedListEntry* entry = mGroups[size_t(index)].first.get();
    TKeyedListEntry* previous = entry;
    for (int32_t i = 1; i < n && entry != nullptr; ++i) {
        previous = entry;
        entry = entry->next.get();
    }
    if (entry != nullptr && outPrevious != nullptr)
        *outPrevious = previous;
    return entry;
}

unsigned char* UKeyedList::ReadEntry(uint32_t key, int32_t n, int32_t& outSize, bool& outListed, bool& outRemoved) const
{
    const TKeyedListEntry* entry = FindEntry(key, n, nullptr);
    if (entry == nullptr)
        return nullptr;
    outListed = IsSourceListed(entry->source);
    outRemoved = entry->removed;
    return entry->ReadData(outSize);
}

bool UKeyedList::MarkRemoved(uint32_t key, int32_t n)
{
    TKeyedListEntry* entry = FindEntry(key, n, nullptr);
    if (entry == nullptr)
        return false;
    entry->removed = true;
    return true;
}

bool UKeyedList::ReplaceEntry(uint32_t key, int32_t n, LStream* stream, int32_t offset, int32_t size)
{
    TKeyedListEntry* entry = FindEntry(key, n, nullptr);
    if (entry == nullptr)
        return false;
    // In place: the chain keeps its order and the old entry's bytes are simply forgotten.
    entry->removed = false;
    entry->source = stream;
    entry->offset = offset;
    entry->size = size;
    return true;
}

void UKeyedList::Write(LStream& stream) const
{
    stream.WriteUInt32(kTag);
    stream.WriteUInt32(0);
    const int32_t countAt = stream.GetMarker();
    stream.WriteSInt32(int32_t(mGroups.size()));
    int32_t written = 0;
    for (const TKeyedListGroup& group : mGroups)
        if (group.Write(stream, *this))
            ++written;
    const int32_t end = stream.GetMarker();
    stream.SetMarker(countAt, streamFrom_Start);
    stream.WriteSInt32(written);
    stream.SetMarker(end, streamFrom_Start);
}

void UKeyedList::WriteEmpty(LStream& stream)
{
    stream.WriteUInt32(kTag);
    stream.WriteUInt32(0);
    stream.WriteSInt32(0);
    stream.SetMarker(0, streamFrom_Start);
}
