#pragma once
// Memory handles of the media layer: relocatable blocks addressed through a master pointer.
// Growing an unlocked handle may move its bytes (the master pointer *h follows); a locked
// handle keeps its address and fails with memFullErr when it cannot grow in place.
// Every call records its result in MemError(), which is kept per thread.

#include "platform/quicktime/MacTypes.h"

// A new handle of byteCount bytes (contents undefined), or null (MemError memFullErr, or
// paramErr for a negative count).
Handle NewHandle(Size byteCount);
// As NewHandle, the bytes set to 0.
Handle NewHandleClear(Size byteCount);
// A temporary block: as NewHandle; *outResult (when given) receives the result code.
Handle TempNewHandle(Size byteCount, OSErr* outResult);

// Resizes; the first min(old, new) bytes are kept. Sets MemError: nilHandleErr for null,
// paramErr for a negative size, memFullErr when memory is short or a locked handle cannot grow.
// On failure the handle is unchanged.
void SetHandleSize(Handle h, Size newSize);
// The handle's size in bytes; 0 (MemError nilHandleErr) for null.
Size GetHandleSize(Handle h);

void HLock(Handle h);
void HUnlock(Handle h);
// The handle's state flags (bit 0x80: locked) for a later HSetState.
int8_t HGetState(Handle h);
void HSetState(Handle h, int8_t flags);
constexpr int8_t kHandleLockedFlag = int8_t(0x80);

// Frees the handle (null is allowed and does nothing). A handle the resource map handed out
// is also dropped from the map.
void DisposeHandle(Handle h);

// Replaces *ioHandle by a new handle holding a copy of its bytes; returns the result code.
OSErr HandToHand(Handle* ioHandle);
// A new handle in *outHandle holding a copy of byteCount bytes from source.
OSErr PtrToHand(const void* source, Handle* outHandle, Size byteCount);
// Copies byteCount bytes; source and destination may overlap. Counts <= 0 copy nothing.
void BlockMoveData(const void* source, void* destination, Size byteCount);
void BlockMove(const void* source, void* destination, Size byteCount);

// A plain (non-relocatable) block and its release.
Ptr NewPtr(Size byteCount);
Ptr NewPtrClear(Size byteCount);
void DisposePtr(Ptr p);

// The result of the calling thread's last memory call.
OSErr MemError();
