// Locking a handle for a scope.

#include "foundation/media/StHandleLock.h"

#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

StHandleLock::StHandleLock(Handle handle) : mHandle(handle)
{
    const int8_t state = HGetState(handle);
    if (MemError() != noErr)
        ThrowError(MemError());
    mWasLocked = (state & kHandleLockedFlag) != 0;
    HLock(handle);
    if (MemError() != noErr)
        ThrowError(MemError());
}

StHandleLock::~StHandleLock()
{
    if (!mWasLocked)
        HUnlock(mHandle);
}
