// Memory handles: sizes, moving and locked blocks, copies and the per-thread memory error.

#include "platform/quicktime/MacMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

TEST(MacMemory, NewHandleSizesAndClears)
{
    Handle h = NewHandleClear(16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ((*h)[i], 0);
    DisposeHandle(h);

    Handle empty = NewHandle(0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);
    DisposeHandle(empty);

    EXPECT_EQ(NewHandle(-1), nullptr);
    EXPECT_EQ(MemError(), paramErr);
}

TEST(MacMemory, GrowingKeepsBytesAndMasterPointerFollows)
{
    Handle h = NewHandle(4);
    std::memcpy(*h, "abcd", 4);
    SetHandleSize(h, 1 << 20);
    ASSERT_EQ(MemError(), noErr);
    EXPECT_EQ(GetHandleSize(h), 1 << 20);
    EXPECT_EQ(std::memcmp(*h, "abcd", 4), 0);
    (*h)[(1 << 20) - 1] = 'z'; // the whole new size is usable
    SetHandleSize(h, 2);
    EXPECT_EQ(GetHandleSize(h), 2);
    EXPECT_EQ(std::memcmp(*h, "ab", 2), 0);
    DisposeHandle(h);
}

TEST(MacMemory, AHandleGrowingStepByStepTakesRoomAheadPastAFewKilobytes)
{
    // Written record by record, a big handle must not move on every step. The room it takes
    // ahead shows through a lock: a locked block still grows within it, and no further.
    Handle h = NewHandle(8192);
    (*h)[8191] = 'x';
    SetHandleSize(h, 8193); // half as much again as the 8192 it held
    ASSERT_EQ(MemError(), noErr);
    HLock(h);
    char* const bytes = *h;
    SetHandleSize(h, 12288);
    EXPECT_EQ(MemError(), noErr);
    EXPECT_EQ(*h, bytes);
    EXPECT_EQ((*h)[8191], 'x');
    SetHandleSize(h, 12289);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(h), 12288);
    HUnlock(h);
    DisposeHandle(h);

    Handle small = NewHandle(100); // small handles grow to what they are asked for
    SetHandleSize(small, 101);
    HLock(small);
    SetHandleSize(small, 102);
    EXPECT_EQ(MemError(), memFullErr);
    HUnlock(small);
    DisposeHandle(small);
}

TEST(MacMemory, LockedHandleKeepsItsAddress)
{
    Handle h = NewHandle(8);
    HLock(h);
    EXPECT_EQ(HGetState(h) & kHandleLockedFlag, kHandleLockedFlag);
    char* before = *h;
    SetHandleSize(h, 4); // shrinking works in place
    EXPECT_EQ(MemError(), noErr);
    SetHandleSize(h, 8); // and growing back within the block
    EXPECT_EQ(MemError(), noErr);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), memFullErr);
    EXPECT_EQ(GetHandleSize(h), 8);
    EXPECT_EQ(*h, before);
    HUnlock(h);
    SetHandleSize(h, 1 << 20);
    EXPECT_EQ(MemError(), noErr);
    DisposeHandle(h);
}

TEST(MacMemory, CopiesAreIndependent)
{
    Handle original = nullptr;
    ASSERT_EQ(PtrToHand("hello", &original, 5), noErr);
    Handle copy = original;
    ASSERT_EQ(HandToHand(&copy), noErr);
    ASSERT_NE(copy, original);
    (*original)[0] = 'j';
    EXPECT_EQ(std::memcmp(*copy, "hello", 5), 0);
    EXPECT_EQ(GetHandleSize(copy), 5);
    DisposeHandle(original);
    DisposeHandle(copy);

    Handle none = nullptr;
    EXPECT_EQ(HandToHand(&none), nilHandleErr);
    EXPECT_EQ(PtrToHand(nullptr, &none, 3), paramErr);
}

TEST(MacMemory, NullHandlesReportWithoutCrashing)
{
    SetHandleSize(nullptr, 10);
    EXPECT_EQ(MemError(), nilHandleErr);
    EXPECT_EQ(GetHandleSize(nullptr), 0);
    EXPECT_EQ(MemError(), nilHandleErr);
    DisposeHandle(nullptr);
    EXPECT_EQ(MemError(), noErr);
}

TEST(MacMemory, MemErrorIsPerThread)
{
    EXPECT_EQ(NewHandle(-5), nullptr);
    ASSERT_EQ(MemError(), paramErr);
    OSErr other = 1;
    std::thread([&] {
        Handle h = NewHandle(1);
        other = MemError();
        DisposeHandle(h);
    }).join();
    EXPECT_EQ(other, noErr);
    EXPECT_EQ(MemError(), paramErr);
}

TEST(MacMemory, BlockMoveHandlesOverlap)
{
    char text[] = "abcdef";
    BlockMoveData(text, text + 2, 4);
    EXPECT_STREQ(text, "ababcd");
    BlockMoveData(text, text, 0);
    BlockMoveData(text, text, -3);
    EXPECT_STREQ(text, "ababcd");
}
