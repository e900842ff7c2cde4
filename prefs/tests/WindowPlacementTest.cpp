// Window placements: the unset word, partial texts, clipping to the screen and the stream form.

#include "foundation/streams/LDataStream.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "prefs/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

constexpr int16_t kList = 10088;

WindowPlacement Placement(int16_t top, int16_t left, int16_t bottom, int16_t right)
{
    WindowPlacement placement;
    placement.mTop = top;
    placement.mLeft = left;
    placement.mBottom = bottom;
    placement.mRight = right;
    return placement;
}

class WindowPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        WindowPlacement::SetScreenSize(1920, 1050, 30);
    }
    bool Read(WindowPlacement& placement, const char* text)
    {
        TValueList list;
        list.SetStringRes(kList, 1, LStr255(text), false);
        return placement.ReadValue(list, kList, 1);
    }
};

TEST_F(WindowPlacementTest, TextsReadAsTheyShould)
{
    struct Case {
        const char* text;
        bool result;
        WindowPlacement expected;
        bool flag1, flag2;
    };
    const WindowPlacement old = Placement(1, 2, 3, 4);
    const Case cases[] = {
        {"Yes, No, 100, 100, 400, 500", true, Placement(100, 100, 400, 500), true, false},
        {"No, Yes, -50, -50, 100, 100", true, Placement(0, 0, 100, 100), false, true},
        {"Yes, Yes, 900, 1800, 2000, 2500", true, Placement(900, 1800, 1080, 1920), true, true},
        {"Yes, No, 5000, 5000, 5100, 5100", true, old, true, false},
        {"Yes, No, 1", false, old, true, false},
        {"Yes, No, 10, 10, 20, x", false, old, true, false},
        {"Yes, No, 10, 10, 20, 70000", false, old, true, false},
    };
    for (const Case& c : cases) {
        WindowPlacement placement = old;
        EXPECT_EQ(Read(placement, c.text), c.result) << c.text;
        WindowPlacement expected = c.expected;
        expected.mFlag1 = c.flag1;
        expected.mFlag2 = c.flag2;
        EXPECT_EQ(placement, expected) << c.text;
    }
    WindowPlacement placement = old;
    EXPECT_TRUE(Read(placement, Text(LStr255(10093, 9)).c_str()));
    EXPECT_EQ(placement, WindowPlacement());
    TValueList empty;
    EXPECT_FALSE(placement.ReadValue(empty, kList, 1));
}

TEST_F(WindowPlacementTest, AnUnsetPlacementIsWrittenAsTheUnsetWord)
{
    WindowPlacement placement;
    placement.mFlag1 = true;
    placement.mBottom = 50;
    TValueList list;
    placement.WriteValue(list, kList, 1);
    EXPECT_EQ(StringValue(list, Text(LStr255(kList, 1)).c_str()), Text(LStr255(10093, 9)));
    placement = Placement(10, 20, 30, 40);
    placement.mFlag2 = true;
    placement.WriteValue(list, kList, 1);
    EXPECT_EQ(StringValue(list, Text(LStr255(kList, 1)).c_str()), "No, Yes, 10, 20, 30, 40");
}

TEST_F(WindowPlacementTest, TheStreamFormIsTenBigEndianBytes)
{
    WindowPlacement placement = Placement(-2, 258, 1000, 32767);
    placement.mFlag1 = true;
    uint8_t bytes[16] = {};
    LDataStream stream(bytes, sizeof bytes);
    placement.WriteStream(stream);
    EXPECT_EQ(stream.GetMarker(), kWindowPlacementStreamSize);
    const uint8_t expected[10] = {0xFF, 0xFE, 0x01, 0x02, 0x03, 0xE8, 0x7F, 0xFF, 1, 0};
    EXPECT_TRUE(std::equal(expected, expected + 10, bytes));
    bytes[9] = 7; // any non-zero byte is true
    stream.SetMarker(0, streamFrom_Start);
    WindowPlacement read;
    read.ReadStream(stream);
    placement.mFlag2 = true;
    EXPECT_EQ(read, placement);
}

} // namespace
