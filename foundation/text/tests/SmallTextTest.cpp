// Small helpers: indents, byte copies, raw string comparison, trimming, whole words,
// hexadecimal text, round steps, spare memory and the clipboard.

#include "foundation/text/SmallText.h"

#include "foundation/streams/LDataStream.h"
#include "foundation/strings/LString.h"
#include "foundation/text/SmallTextClipboard.h"
#include "platform/quicktime/MacMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(SmallText, IndentsAreCutAt255)
{
    LStr255 text(std::string(253, 'a').c_str());
    PrependIndent(text);
    EXPECT_EQ(text.Length(), 255);
    EXPECT_EQ(text.ToStdString(), "    " + std::string(251, 'a'));
}

TEST(SmallText, MoveBytesHandlesOverlapBothWays)
{
    char bytes[] = "0123456789";
    MoveBytes(bytes, bytes + 2, 5);
    EXPECT_STREQ(bytes, "0101234789");
    char back[] = "0123456789";
    MoveBytes(back + 2, back, 5);
    EXPECT_STREQ(back, "2345656789");
    MoveBytes(back, back + 1, -4); // nothing
    EXPECT_STREQ(back, "2345656789");

    char* joined = JoinBlocks("ab", 2, "cde", 3);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(std::string(joined, 5), "abcde");
    std::free(joined);
    EXPECT_EQ(JoinBlocks("ab", -1, "c", 1), nullptr);
}

TEST(SmallText, RawStringsCaseAndTrimming)
{
    const unsigned char ab[] = "\x02" "ab";
    const unsigned char abc[] = "\x03" "abc";
    EXPECT_EQ(ComparePStringBytes(ab, ab), 0);
    EXPECT_EQ(ComparePStringBytes(ab, abc), -1);
    unsigned char copy[8];
    CopyPStringWhole(copy, abc);
    EXPECT_EQ(std::memcmp(copy, abc, 4), 0);

    EXPECT_EQ(UpperCaseASCII('q'), 'Q');
    EXPECT_EQ(UpperCaseASCII(0xE9), 0xE9);
    EXPECT_EQ(UpperCaseASCII('Q'), 'Q');

    LStr255 blanks("   ");
    EXPECT_EQ(TrimLeadingBlanks(blanks), 3);
    EXPECT_EQ(blanks.Length(), 0);
    LStr255 text(" \tx  ");
    EXPECT_EQ(TrimLeadingBlanks(text), 1);
    EXPECT_EQ(TrimTrailingBlanks(text), 2);
    EXPECT_EQ(text.ToStdString(), "\tx");
}

TEST(SmallText, WholeWords)
{
    const std::string full = std::string(251, 'z') + " ARC"; // exactly 255
    const struct {
        const char* text;
        uint8_t position;
    } cases[] = {{"ARC LIGHT", 1}, {"LIGHT ARC", 7}, {"ARCH ARC", 0}, {"XARC", 0}, {full.c_str(), 253}};
    for (const auto& row : cases)
        EXPECT_EQ(FindWholeWord(LStr255("ARC"), LStr255(row.text)), row.position) << row.text;
}

TEST(SmallText, HexadecimalText)
{
    const unsigned char bytes[] = {0x0A, 0xFF};
    LStr255 text;
    BytesToHexString(bytes, 2, text);
    EXPECT_EQ(text.ToStdString(), "0aff");

    unsigned char out[4] = {};
    int32_t count = 4;
    HexStringToBytes(LStr255("0aff"), out, &count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0xFF);
    count = 4;
    HexStringToBytes(LStr255("0AFF"), out, &count);
    EXPECT_NE(out[1], 0xFF); // capitals are not digits here
    // Never more than the capacity; a lone last digit is ignored.
    unsigned char one[1] = {};
    count = 1;
    HexStringToBytes(LStr255("aabbc"), one, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(one[0], 0xAA);

    std::string many(200, '\x11');
    BytesToHexString(many.data(), 200, text);
    EXPECT_EQ(text.Length(), 255); // 127 whole bytes and a half
}

TEST(SmallText, NiceNumbers)
{
    const struct {
        double value;
        bool down;
        double expected;
    } cases[] = {{0.034, true, 0.02}, {0.034, false, 0.05}, {-7.2, false, -10}, {1.5, false, 2},
                 {0, false, 0},       {9.99, true, 5},      {1, true, 1},       {140, false, 100}};
    for (const auto& row : cases)
        EXPECT_NEAR(RoundToNiceNumber(row.value, row.down), row.expected, 1e-12) << row.value << " " << row.down;
}

TEST(SmallText, SpareMemoryStaysWithinTheMachine)
{
    RecordTotalPhysicalMemory(uint64_t(64) << 30); // more than 32 bits can count
    const int64_t spare = GetSpareMemory();
    EXPECT_GE(spare, -int64_t((uint64_t(64) << 30) / 15));
    EXPECT_LE(spare, int64_t(uint64_t(64) << 30));
    RecordTotalPhysicalMemory(0);
    EXPECT_EQ(GetSpareMemory(), 0);
}

TEST(SmallText, ClipboardText)
{
    EmptyProcessClipboard();
    EXPECT_EQ(ReadClipboardData(kClipboardFormatText), nullptr);
    SetClipboardFormatData(kClipboardFormatText, "1 ISS\r\n", 7);
    Handle text = ReadClipboardData(kClipboardFormatText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(*text, size_t(GetHandleSize(text))), "1 ISS\r\n");
    DisposeHandle(text);
    EXPECT_EQ(ReadClipboardData(2), nullptr);
    SetClipboardHeldElsewhere(true);
    EXPECT_EQ(ReadClipboardData(kClipboardFormatText), nullptr);
    SetClipboardHeldElsewhere(false);
    EmptyProcessClipboard();
}

TEST(SmallText, StreamDoublesAreBigEndian)
{
    unsigned char buffer[8];
    LDataStream stream(buffer, 8);
    StreamWriteDouble(stream, 1.0);
    EXPECT_EQ(buffer[0], 0x3F);
    EXPECT_EQ(buffer[1], 0xF0);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(StreamReadDouble(stream), 1.0);
}

} // namespace
