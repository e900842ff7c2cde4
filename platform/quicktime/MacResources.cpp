// The resource map: open resource files, their checked entry tables and the handles given out.

#include "platform/quicktime/MacResources.h"

#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/MemoryInternal.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

struct Entry
{
    FourCharCode type;
    int16_t id;
    uint32_t offset;
    uint32_t length;
    Handle loaded; // owned by the map while not null
};

struct ResourceFile
{
    ResourceFile() = default;
    ResourceFile(const ResourceFile&) = delete;
    ResourceFile& operator=(const ResourceFile&) = delete;
    // A file still open when the program ends gives back the resources it loaded; a file closed
    // before has given them back already.
    ~ResourceFile()
    {
        for (Entry& entry : entries)
            if (entry.loaded != nullptr)
                quicktime_internal::FreeHandleBlock(entry.loaded);
    }

    int16_t refNum;
    std::vector<uint8_t> bytes;
    std::vector<Entry> entries; // sorted by (type, id)
};

struct EntryRef
{
    ResourceFile* file;
    size_t index;
};

std::mutex sMapMutex;
std::vector<std::unique_ptr<ResourceFile>> sChain; // in opening order
size_t sCurrent = 0;                               // index into sChain when not empty
int16_t sNextRefNum = 100;
std::unordered_map<Handle, EntryRef> sLoaded;
thread_local OSErr sResError = noErr;

OSErr Record(OSErr result)
{
    sResError = result;
    return result;
}

uint32_t ReadUInt32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t ReadUInt16(const uint8_t* p)
{
    return uint16_t((p[0] << 8) | p[1]);
}

bool EntryLess(const Entry& a, const Entry& b)
{
    return a.type != b.type ? a.type < b.type : a.id < b.id;
}

// Checks the whole layout before anything is used: every offset and length against the file.
bool ParseEntries(const std::vector<uint8_t>& bytes, std::vector<Entry>& outEntries)
{
    const uint64_t fileSize = bytes.size();
    if (fileSize < kResourceFileHeaderSize || fileSize > kMaxResourceFileSize)
        return false;
    const uint8_t* p = bytes.data();
    if (ReadUInt32(p) != kResourceFileMagic || ReadUInt16(p + 4) != kResourceFileVersion)
        return false;
    const uint64_t count = ReadUInt32(p + 8);
    const uint64_t tableOffset = ReadUInt32(p + 12);
    if (tableOffset < kResourceFileHeaderSize ||
        tableOffset + count * kResourceEntrySize > fileSize)
        return false;
    std::vector<Entry> entries;
    entries.reserve(size_t(count));
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* e = p + tableOffset + i * kResourceEntrySize;
        Entry entry{ReadUInt32(e), int16_t(ReadUInt16(e + 4)), ReadUInt32(e + 8),
                    ReadUInt32(e + 12), nullptr};
        if (uint64_t(entry.offset) + entry.length > fileSize)
            return false;
        entries.push_back(entry);
    }
    std::sort(entries.begin(), entries.end(), EntryLess);
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i - 1].type == entries[i].type && entries[i - 1].id == entries[i].id)
            return false;
    outEntries = std::move(entries);
    return true;
}

OSErr AddFile(std::vector<uint8_t> bytes, int16_t* outRefNum)
{
    std::vector<Entry> entries;
    if (!ParseEntries(bytes, entries))
        return Record(resNotFound);
    auto file = std::make_unique<ResourceFile>();
    file->bytes = std::move(bytes);
    file->entries = std::move(entries);
    std::lock_guard lock(sMapMutex);
    file->refNum = sNextRefNum++;
    if (sNextRefNum < 100)
        sNextRefNum = 100;
    if (outRefNum != nullptr)
        *outRefNum = file->refNum;
    sChain.push_back(std::move(file));
    sCurrent = sChain.size() - 1;
    return Record(noErr);
}

Entry* FindEntry(ResourceFile& file, ResType type, int16_t id)
{
    Entry key{type, id, 0, 0, nullptr};
    auto it = std::lower_bound(file.entries.begin(), file.entries.end(), key, EntryLess);
    if (it == file.entries.end() || it->type != type || it->id != id)
        return nullptr;
    return &*it;
}

// Searches the current file, then (unless onlyCurrent) the files opened before it.
// Sets outFile to the file holding the entry. Caller holds the lock.
Entry* Lookup(ResType type, int16_t id, bool onlyCurrent, ResourceFile** outFile)
{
    if (sChain.empty()) {
        Record(resFNotFound);
        return nullptr;
    }
    for (size_t i = sCurrent + 1; i-- > 0;) {
        if (Entry* entry = FindEntry(*sChain[i], type, id)) {
            *outFile = sChain[i].get();
            return entry;
        }
        if (onlyCurrent)
            break;
    }
    Record(resNotFound);
    return nullptr;
}

Handle LoadResource(ResType type, int16_t id, bool onlyCurrent)
{
    std::lock_guard lock(sMapMutex);
    ResourceFile* file = nullptr;
    Entry* entry = Lookup(type, id, onlyCurrent, &file);
    if (entry == nullptr)
        return nullptr;
    if (entry->loaded != nullptr) {
        Record(noErr);
        return entry->loaded;
    }
    Handle h = NewHandle(Size(entry->length));
    if (h == nullptr) {
        Record(memFullErr);
        return nullptr;
    }
    if (entry->length > 0)
        std::memcpy(*h, file->bytes.data() + entry->offset, entry->length);
    quicktime_internal::SetResourceMark(h, true);
    entry->loaded = h;
    sLoaded[h] = EntryRef{file, size_t(entry - file->entries.data())};
    Record(noErr);
    return h;
}

void FreeLoadedHandles(ResourceFile& file)
{
    for (Entry& entry : file.entries) {
        if (entry.loaded != nullptr) {
            sLoaded.erase(entry.loaded);
            quicktime_internal::FreeHandleBlock(entry.loaded);
            entry.loaded = nullptr;
        }
    }
}

int16_t Count(ResType type, bool onlyCurrent)
{
    std::lock_guard lock(sMapMutex);
    if (sChain.empty()) {
        Record(resFNotFound);
        return 0;
    }
    int count = 0;
    for (size_t i = sCurrent + 1; i-- > 0;) {
        const auto& entries = sChain[i]->entries;
        Entry key{type, INT16_MIN, 0, 0, nullptr};
        for (auto it = std::lower_bound(entries.begin(), entries.end(), key, EntryLess);
             it != entries.end() && it->type == type; ++it)
            ++count;
        if (onlyCurrent)
            break;
    }
    Record(noErr);
    return int16_t(std::min(count, int(INT16_MAX)));
}

} // namespace

namespace quicktime_internal {

void ForgetResourceHandle(Handle h)
{
    std::lock_guard lock(sMapMutex);
    auto it = sLoaded.find(h);
    if (it == sLoaded.end())
        return;
    it->second.file->entries[it->second.index].loaded = nullptr;
    sLoaded.erase(it);
}

} // namespace quicktime_internal

OSErr OpenResourceFile(const char* path, int16_t* outRefNum)
{
    if (path == nullptr || *path == '\0')
        return Record(paramErr);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return Record(fnfErr);
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return Record(fnfErr);
    if (uint64_t(size) > kMaxResourceFileSize)
        return Record(resNotFound);
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size))
        return Record(ioErr);
    return AddFile(std::move(bytes), outRefNum);
}

OSErr OpenResourceFileFromMemory(const void* bytes, size_t byteCount, int16_t* outRefNum)
{
    if (bytes == nullptr && byteCount > 0)
        return Record(paramErr);
    if (byteCount > kMaxResourceFileSize)
        return Record(resNotFound);
    const auto* first = static_cast<const uint8_t*>(bytes);
    return AddFile(std::vector<uint8_t>(first, first + byteCount), outRefNum);
}

void CloseResFile(int16_t refNum)
{
    std::lock_guard lock(sMapMutex);
    for (size_t i = 0; i < sChain.size(); ++i) {
        if (sChain[i]->refNum != refNum)
            continue;
        FreeLoadedHandles(*sChain[i]);
        sChain.erase(sChain.begin() + std::ptrdiff_t(i));
        // The current file stays current unless it was the one closed; then the newest is.
        if (sCurrent == i || sCurrent >= sChain.size())
            sCurrent = sChain.empty() ? 0 : sChain.size() - 1;
        else if (sCurrent > i)
            --sCurrent;
        Record(noErr);
        return;
    }
    Record(resFNotFound);
}

void CloseAllResourceFiles()
{
    std::lock_guard lock(sMapMutex);
    for (auto& file : sChain)
        FreeLoadedHandles(*file);
    sChain.clear();
    sCurrent = 0;
    Record(noErr);
}

int16_t CurResFile()
{
    std::lock_guard lock(sMapMutex);
    return sChain.empty() ? int16_t(-1) : sChain[sCurrent]->refNum;
}

void UseResFile(int16_t refNum)
{
    std::lock_guard lock(sMapMutex);
    for (size_t i = 0; i < sChain.size(); ++i) {
        if (sChain[i]->refNum == refNum) {
            sCurrent = i;
            Record(noErr);
            return;
        }
    }
    Record(resFNotFound);
}

Handle GetResource(ResType type, int16_t id)
{
    return LoadResource(type, id, false);
}

Handle Get1Resource(ResType type, int16_t id)
{
    return LoadResource(type, id, true);
}

void ReleaseResource(Handle resource)
{
    std::lock_guard lock(sMapMutex);
    auto it = sLoaded.find(resource);
    if (it == sLoaded.end()) {
        Record(resNotFound);
        return;
    }
    it->second.file->entries[it->second.index].loaded = nullptr;
    sLoaded.erase(it);
    quicktime_internal::FreeHandleBlock(resource);
    Record(noErr);
}

bool IsResourceHandle(Handle h)
{
    if (h == nullptr)
        return false;
    std::lock_guard lock(sMapMutex);
    return sLoaded.count(h) != 0;
}

int16_t CountResources(ResType type)
{
    return Count(type, false);
}

int16_t Count1Resources(ResType type)
{
    return Count(type, true);
}

void GetIndString(Str255 outString, int16_t listId, int16_t index)
{
    if (outString == nullptr) {
        Record(paramErr);
        return;
    }
    outString[0] = 0;
    std::lock_guard lock(sMapMutex);
    ResourceFile* file = nullptr;
    Entry* entry = Lookup(FourCC("STR#"), listId, false, &file);
    if (entry == nullptr)
        return;
    // Walk the list in the file's own bytes; every length is checked against the resource.
    const uint8_t* data = file->bytes.data() + entry->offset;
    const uint32_t length = entry->length;
    if (length < 2 || index < 1 || index > ReadUInt16(data)) {
        Record(resNotFound);
        return;
    }
    uint32_t position = 2;
    for (int i = 1; i < index; ++i) {
        if (position >= length) {
            Record(resNotFound);
            return;
        }
        position += 1u + data[position];
    }
    if (position >= length || position + 1u + data[position] > length) {
        Record(resNotFound);
        return;
    }
    std::memcpy(outString, data + position, 1u + data[position]);
    Record(noErr);
}

Handle GetString(int16_t id)
{
    return LoadResource(FourCC("STR "), id, false);
}

OSErr ResError()
{
    return sResError;
}
