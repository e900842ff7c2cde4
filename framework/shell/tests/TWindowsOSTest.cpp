// The operating-system services: modifiers of event records, the primary button and drag-loop
// steps, row bytes, the quit request and null events.

#include "framework/shell/TWindowsOS.h"

#include "foundation/text/ModifierKeys.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/ShellGlobals.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::set<int32_t> gHeld;
int16_t ReadHeld(int32_t key)
{
    return gHeld.count(key) ? int16_t(0x8000) : 0;
}

class OSServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        gHeld.clear();
        SetKeyStateReader(ReadHeld);
    }
    void TearDown() override { SetKeyStateReader(nullptr); }
};

TEST_F(OSServices, EventModifiersAreTheKeysHeldNow)
{
    const struct {
        std::set<int32_t> keys;
        uint16_t mask;
    } cases[] = {
        {{VK_CONTROL}, 0x1800},
        {{VK_MENU}, 0x0100},
        {{VK_SHIFT, VK_MENU}, 0x0300},
        {{VK_CAPITAL, VK_LBUTTON}, 0x0000}, // no button or caps bits in event records
        {{}, 0},
    };
    for (const auto& c : cases) {
        gHeld = c.keys;
        EXPECT_EQ(TWindowsOS::GetCurrentModifiers(), c.mask);
    }
    gHeld = {VK_SHIFT};
    MSG message{};
    message.pt = POINT{10, 20};
    FrameworkEvent event;
    event.kind = kEventKeyDown;
    event.message = 0x41;
    MakeNullEvent(message, event);
    EXPECT_EQ(event.kind, kEventNone);
    EXPECT_EQ(event.message, 0);
    EXPECT_EQ(event.where, (TPoint16{20, 10}));
    EXPECT_EQ(event.modifiers, kModifierShift);
}

TEST_F(OSServices, ADragLoopEndsOnceThePrimaryButtonIsUp)
{
    TPoint16 where;
    uint16_t result = 0;
    EXPECT_EQ(gOS.PollMouse(nullptr, where, result), 0);
    EXPECT_EQ(result, kMouseReleased) << "a button already up ends the loop at its first step";
    gHeld = {VK_LBUTTON};
    gOS.PollMouse(nullptr, where, result);
    EXPECT_EQ(result, kMouseStillDown);
    gHeld = {VK_RBUTTON};
    EXPECT_FALSE(gOS.IsPrimaryButtonDown()) << "the buttons are not swapped here";
}

TEST_F(OSServices, RowBytesAreTheWholeStrideWithoutFlagBits)
{
    PixMap map;
    PixMap* pointer = &map;
    const struct {
        uint32_t field;
        int32_t rowBytes;
    } cases[] = {{0x80000000u | 320, 320}, {0xC0000000u | 80000, 80000}, {320, 320}};
    for (const auto& c : cases) {
        map.rowBytes = c.field;
        EXPECT_EQ(gOS.GetRowBytes(&pointer), c.rowBytes);
    }
    EXPECT_EQ(gOS.GetRowBytes(nullptr), 0);
}

TEST_F(OSServices, AQuitRequestEndsTheLoopWithoutAsking)
{
    LApplication application;
    application.SetState(LApplication::kRunning);
    LCommander::SetMenusNeedUpdate(true);
    gOS.RequestQuit();
    EXPECT_EQ(application.GetState(), LApplication::kQuitting);
    EXPECT_FALSE(LCommander::GetMenusNeedUpdate());
}

TEST_F(OSServices, AlphaBlendingNeedsAnNTFamilySystem)
{
    const bool saved = IsNTPlatform;
    IsNTPlatform = false;
    TWindowsOS os;
    EXPECT_FALSE(os.HasAlphaBlend());
    BLENDFUNCTION blend{};
    EXPECT_FALSE(os.AlphaBlend(nullptr, 0, 0, 1, 1, nullptr, 0, 0, 1, 1, blend)) << "answers false without drawing";
    CheckSystemVersion();
    EXPECT_TRUE(IsNTPlatform) << "the host answers an NT-family system";
    IsNTPlatform = saved;
}

} // namespace

TEST(LongDates, TheThreeConversionsCopyTheirShareOfTheRecord)
{
    SLongDateRec longDate;
    longDate.year = -44;
    longDate.month = 3;
    longDate.day = 15;
    longDate.hour = 11;
    longDate.minute = 30;
    longDate.second = 5;
    longDate.weekday = 6;

    SDateRec all;
    SetDateRecordFromLongDate(all, longDate);
    EXPECT_EQ(all, (SDateRec{-44, 3, 15, 11, 30, 5, 6}));

    SDateRec time{2024, 2, 29, 1, 2, 3, 5};
    SetDateRecordTimeFromLongDate(time, longDate);
    EXPECT_EQ(time, (SDateRec{0, 0, 0, 11, 30, 5, 0}));

    SDateRec date{2024, 2, 29, 1, 2, 3, 5};
    SetDateRecordDateFromLongDate(date, longDate);
    EXPECT_EQ(date, (SDateRec{-44, 3, 15, 1, 2, 3, 5}));
}
