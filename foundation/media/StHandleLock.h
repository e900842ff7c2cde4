#pragma once
// A stack object that keeps a memory handle locked (its bytes unmoved) for its scope.

#include "platform/quicktime/MacTypes.h"

class StHandleLock
{
public:
    // Locks the handle; raises the media layer's memory error when that fails (nilHandleErr
    // for null).
    explicit StHandleLock(Handle handle);
    // Unlocks the handle when it was unlocked before.
    ~StHandleLock();

    StHandleLock(const StHandleLock&) = delete;
    StHandleLock& operator=(const StHandleLock&) = delete;

private:
    Handle mHandle;
    bool mWasLocked = false;
};
