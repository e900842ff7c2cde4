// Locking a handle for a scope: the previous state comes back, a bad handle raises.

#include "foundation/media/StHandleLock.h"

#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacMemory.h"

#include <gtest/gtest.h>

TEST(StHandleLock, LocksForItsScopeAndRestoresTheState)
{
    Handle h = NewHandle(8);
    {
        StHandleLock lock(h);
        EXPECT_NE(HGetState(h) & kHandleLockedFlag, 0);
        SetHandleSize(h, 1 << 20); // a locked block cannot move to grow
        EXPECT_EQ(MemError(), memFullErr);
    }
    EXPECT_EQ(HGetState(h) & kHandleLockedFlag, 0);

    HLock(h);
    {
        StHandleLock lock(h);
    }
    EXPECT_NE(HGetState(h) & kHandleLockedFlag, 0); // was locked before: stays locked
    DisposeHandle(h);

    try {
        StHandleLock lock(nullptr);
        FAIL() << "a null handle must raise";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), nilHandleErr);
    }
}
