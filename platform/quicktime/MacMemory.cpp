// Memory handles: a block header whose first field is the master pointer, so that the handle
// (the master pointer's address) stays the same while the bytes move.

#include "platform/quicktime/MacMemory.h"

#include "platform/quicktime/MemoryInternal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace {

constexpr uint32_t kLiveBlockTag = 0x48646C21; // "Hdl!"
constexpr uint32_t kDeadBlockTag = 0x64656164; // "dead"
constexpr Size kGrowthThreshold = 4096;

struct HandleBlock
{
    char* master; // must stay the first member: a Handle is &master
    Size size;
    Size capacity;
    uint32_t tag;
    bool locked;
    bool isResource;
};

thread_local OSErr sMemError = noErr;

OSErr Record(OSErr result)
{
    sMemError = result;
    return result;
}

// The block of a handle, or null (MemError set) for null or a pointer that is not ours.
HandleBlock* BlockOf(Handle h)
{
    if (h == nullptr) {
        Record(nilHandleErr);
        return nullptr;
    }
    auto* block = reinterpret_cast<HandleBlock*>(h);
    if (block->tag != kLiveBlockTag) {
        Record(memWZErr);
        return nullptr;
    }
    return block;
}

char* AllocateBytes(Size byteCount)
{
    return static_cast<char*>(std::malloc(size_t(byteCount > 0 ? byteCount : 1)));
}

Handle MakeHandle(Size byteCount, bool clear)
{
    if (byteCount < 0) {
        Record(paramErr);
        return nullptr;
    }
    auto* block = new (std::nothrow) HandleBlock{};
    char* bytes = block ? AllocateBytes(byteCount) : nullptr;
    if (bytes == nullptr) {
        delete block;
        Record(memFullErr);
        return nullptr;
    }
    if (clear && byteCount > 0)
        std::memset(bytes, 0, size_t(byteCount));
    block->master = bytes;
    block->size = byteCount;
    block->capacity = byteCount;
    block->tag = kLiveBlockTag;
    Record(noErr);
    return &block->master;
}

} // namespace

namespace quicktime_internal {

void SetResourceMark(Handle h, bool isResource)
{
    if (HandleBlock* block = BlockOf(h))
        block->isResource = isResource;
}

bool HasResourceMark(Handle h)
{
    HandleBlock* block = BlockOf(h);
    return block != nullptr && block->isResource;
}

void FreeHandleBlock(Handle h)
{
    HandleBlock* block = BlockOf(h);
    if (block == nullptr)
        return;
    std::free(block->master);
    block->master = nullptr;
    block->tag = kDeadBlockTag;
    delete block;
    Record(noErr);
}

} // namespace quicktime_internal

Handle NewHandle(Size byteCount)
{
    return MakeHandle(byteCount, false);
}

Handle NewHandleClear(Size byteCount)
{
    return MakeHandle(byteCount, true);
}

Handle TempNewHandle(Size byteCount, OSErr* outResult)
{
    Handle h = MakeHandle(byteCount, false);
    if (outResult != nullptr)
        *outResult = sMemError;
    return h;
}

void SetHandleSize(Handle h, Size newSize)
{
    HandleBlock* block = BlockOf(h);
    if (block == nullptr)
        return;
    if (newSize < 0) {
        Record(paramErr);
        return;
    }
    if (newSize <= block->capacity) {
        block->size = newSize;
        Record(noErr);
        return;
    }
    if (block->locked) {
        // A locked block keeps its address, so it cannot grow past what it holds.
        Record(memFullErr);
        return;
    }
    // A handle that grows a little at a time (a stream written record by record) would copy
    // all its bytes on every step: past a few kilobytes it takes half as much again as it
    // needs, and only what it needs when that much is not to be had.
    Size wanted = newSize;
    if (newSize >= kGrowthThreshold) {
        const Size room = std::numeric_limits<Size>::max() - block->capacity;
        const Size ample = block->capacity + std::min(block->capacity / 2, room);
        if (ample > newSize)
            wanted = ample;
    }
    // realloc may move the bytes; the master pointer follows them.
    auto* bytes = static_cast<char*>(std::realloc(block->master, size_t(wanted)));
    if (bytes == nullptr && wanted != newSize) {
        wanted = newSize;
        bytes = static_cast<char*>(std::realloc(block->master, size_t(wanted)));
    }
    if (bytes == nullptr) {
        Record(memFullErr);
        return;
    }
    block->master = bytes;
    block->size = newSize;
    block->capacity = wanted;
    Record(noErr);
}

Size GetHandleSize(Handle h)
{
    HandleBlock* block = BlockOf(h);
    if (block == nullptr)
        return 0;
    Record(noErr);
    return block->size;
}

void HLock(Handle h)
{
    if (HandleBlock* block = BlockOf(h)) {
        block->locked = true;
        Record(noErr);
    }
}

void HUnlock(Handle h)
{
    if (HandleBlock* block = BlockOf(h)) {
        block->locked = false;
        Record(noErr);
    }
}

int8_t HGetState(Handle h)
{
    HandleBlock* block = BlockOf(h);
    if (block == nullptr)
        return 0;
    Record(noErr);
    return block->locked ? kHandleLockedFlag : int8_t(0);
}

void HSetState(Handle h, int8_t flags)
{
    if (HandleBlock* block = BlockOf(h)) {
        block->locked = (flags & kHandleLockedFlag) != 0;
        Record(noErr);
    }
}

void DisposeHandle(Handle h)
{
    if (h == nullptr) {
        Record(noErr);
        return;
    }
    HandleBlock* block = BlockOf(h);
    if (block == nullptr)
        return;
    if (block->isResource)
        quicktime_internal::ForgetResourceHandle(h);
    quicktime_internal::FreeHandleBlock(h);
}

OSErr HandToHand(Handle* ioHandle)
{
    if (ioHandle == nullptr)
        return Record(paramErr);
    HandleBlock* block = BlockOf(*ioHandle);
    if (block == nullptr)
        return sMemError;
    Handle copy = MakeHandle(block->size, false);
    if (copy == nullptr)
        return sMemError;
    if (block->size > 0)
        std::memcpy(*copy, block->master, size_t(block->size));
    *ioHandle = copy;
    return Record(noErr);
}

OSErr PtrToHand(const void* source, Handle* outHandle, Size byteCount)
{
    if (outHandle == nullptr || (source == nullptr && byteCount > 0))
        return Record(paramErr);
    Handle h = MakeHandle(byteCount, false);
    if (h == nullptr)
        return sMemError;
    if (byteCount > 0)
        std::memcpy(*h, source, size_t(byteCount));
    *outHandle = h;
    return Record(noErr);
}

void BlockMoveData(const void* source, void* destination, Size byteCount)
{
    if (byteCount > 0 && source != nullptr && destination != nullptr)
        std::memmove(destination, source, size_t(byteCount));
}

void BlockMove(const void* source, void* destination, Size byteCount)
{
    BlockMoveData(source, destination, byteCount);
}

Ptr NewPtr(Size byteCount)
{
    if (byteCount < 0) {
        Record(paramErr);
        return nullptr;
    }
    Ptr p = AllocateBytes(byteCount);
    Record(p ? noErr : memFullErr);
    return p;
}

Ptr NewPtrClear(Size byteCount)
{
    Ptr p = NewPtr(byteCount);
    if (p != nullptr && byteCount > 0)
        std::memset(p, 0, size_t(byteCount));
    return p;
}

void DisposePtr(Ptr p)
{
    std::free(p);
    Record(noErr);
}

OSErr MemError()
{
    return sMemError;
}
