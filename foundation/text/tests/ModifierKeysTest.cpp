// Key states and the modifier cache: at most one reading of the three modifier keys per 0.02 s,
// the first of them at the first query.

#include "foundation/text/ModifierKeys.h"

#include "math/TTimer.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<int32_t, int16_t> sHeldKeys;
int sReads = 0;

int16_t FakeKeyState(int32_t virtualKey)
{
    ++sReads;
    auto found = sHeldKeys.find(virtualKey);
    return found == sHeldKeys.end() ? int16_t(0) : found->second;
}

class ModifierKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sHeldKeys.clear();
        sReads = 0;
        mPrevious = SetKeyStateReader(FakeKeyState);
        ResetModifierKeyCache();
    }
    void TearDown() override
    {
        SetKeyStateReader(mPrevious);
        ResetModifierKeyCache();
    }

    KeyStateReader mPrevious = nullptr;
};

constexpr int16_t kHeld = int16_t(0x8000);

TEST_F(ModifierKeysTest, KeyStateBits)
{
    sHeldKeys[65] = kHeld;
    sHeldKeys[66] = 0x0001;  // pressed since the last query, no longer held
    EXPECT_TRUE(IsKeyDown(65));
    EXPECT_TRUE(WasKeyPressed(65));
    EXPECT_FALSE(IsKeyDown(66));
    EXPECT_TRUE(WasKeyPressed(66));
    EXPECT_FALSE(IsKeyDown(67));
    EXPECT_FALSE(WasKeyPressed(67));
    EXPECT_FALSE(IsSpaceKeyDown());
    sHeldKeys[32] = kHeld;
    EXPECT_TRUE(IsSpaceKeyDown());
}

TEST_F(ModifierKeysTest, AbortKeysStopOrFinishAndAreAllRead)
{
    constexpr int16_t kPressed = 0x0001;
    const int32_t period = VkKeyScanA('.') & 0xFF;
    struct Case {
        std::map<int32_t, int16_t> keys;
        uint8_t result;
    };
    const Case cases[] = {
        {{}, 0},
        {{{period, kPressed}}, 1},
        {{{27, kHeld}}, 1},
        {{{32, kPressed}}, 2},
        {{{32, kPressed}, {27, kPressed}}, 1}, // stopping wins over finishing
        {{{65, kPressed}}, 0},
    };
    for (const Case& c : cases) {
        sHeldKeys = c.keys;
        sReads = 0;
        uint8_t result = 99;
        EXPECT_EQ(CheckAbortKeys(result), c.result != 0);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(sReads, 3) << "every key is read, so none keeps its press";
    }
}

TEST_F(ModifierKeysTest, CacheReadsAtFirstAndThenAtMostEveryTwentiethOfASecond)
{
    // The cache's stopwatch runs on a clock stepped by hand.
    static double sNow = 1e9;
    SetMicrosecondClock([] { return sNow; });
    sHeldKeys[16] = kHeld;  // Shift
    sHeldKeys[17] = kHeld;  // Control
    // Keys held before the first query (at the program's start) are seen by it.
    EXPECT_TRUE(IsShiftKeyDown());
    EXPECT_TRUE(IsCommandKeyDown());
    EXPECT_EQ(sReads, 3);  // Alt, Shift and Control, once
    sHeldKeys.erase(16);
    EXPECT_TRUE(IsShiftKeyDown());  // within 0.02 s the cache answers
    EXPECT_EQ(sReads, 3);
    sHeldKeys[16] = kHeld;

    sNow += 30000;
    EXPECT_TRUE(IsShiftKeyDown());
    EXPECT_EQ(sReads, 6);
    EXPECT_TRUE(IsControlKeyDown());
    EXPECT_TRUE(IsCommandKeyDown());  // the command modifier is Control
    EXPECT_FALSE(IsOptionKeyDown());

    // A burst of queries over 0.1 s, one every millisecond, reads the keys once per 0.02 s.
    for (int ms = 0; ms < 100; ++ms) {
        sNow += 1000;
        IsShiftKeyDown();
        IsOptionKeyDown();
    }
    EXPECT_GE(sReads, 6 + 3 * 4);
    EXPECT_LE(sReads, 6 + 3 * 5);

    sHeldKeys.clear();
    sNow += 30000;
    EXPECT_FALSE(IsShiftKeyDown());
    EXPECT_FALSE(IsCommandKeyDown());
    SetMicrosecondClock(nullptr);
}

TEST(ModifierKeysLayerTest, ReadsTheLayersKeyTable)
{
    win32::ResetKeyStates();
    EXPECT_FALSE(IsSpaceKeyDown());
    win32::SetKeyDown(32, true);
    EXPECT_TRUE(IsSpaceKeyDown());
    win32::SetKeyDown(32, false);
    EXPECT_FALSE(IsSpaceKeyDown());
    win32::ResetKeyStates();
}

}  // namespace
