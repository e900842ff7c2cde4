#include "foundation/strings/PStrings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string P(const unsigned char* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

} // namespace

TEST(PStrings, CopiesAndAppendsRespectTheirSizes)
{
    const unsigned char source[] = "\x0C" "Hello world!";
    unsigned char destination[16];
    EXPECT_EQ(P(CopyPString(source, destination, 10)), "Hello wor"); // size 10 keeps 9
    EXPECT_EQ(P(CopyPString(source, destination, 16)), "Hello world!");
    EXPECT_EQ(P(CopyPString(nullptr, destination, 16)), "");
    destination[0] = 7;
    CopyPString(source, destination, 0); // no room at all: nothing written
    EXPECT_EQ(destination[0], 7);
    CopyPString(source, destination, -3);
    EXPECT_EQ(destination[0], 7);

    unsigned char buffer[10] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(P(AppendPString(buffer, source, 10)), "abcHello ");
    EXPECT_EQ(P(AppendPString(buffer, source, 10)), "abcHello ");

    EXPECT_EQ(CStringLength(nullptr), 0);
    EXPECT_EQ(CStringLength(std::string(300, 'x').c_str()), 255);

    unsigned char str63[64];
    CopyCStringToStr63(str63, std::string(100, 'y').c_str());
    EXPECT_EQ(P(str63), std::string(63, 'y'));
    CopyCStringToStr63(str63, nullptr);
    EXPECT_EQ(str63[0], 0);
}

TEST(PStrings, NewBlocks)
{
    const unsigned char source[] = "\x03" "abc";
    char* c = PStringToNewCString(source);
    EXPECT_STREQ(c, "abc");
    std::free(c);
    c = PStringToNewCString(nullptr);
    EXPECT_STREQ(c, "");
    std::free(c);

    unsigned char* copy = NewPStringCopy(source);
    EXPECT_EQ(P(copy), "abc");
    std::free(copy);
    copy = NewPStringCopy(nullptr);
    EXPECT_EQ(copy[0], 0);
    std::free(copy);

    char* block = nullptr;
    uint32_t count = 99;
    PStringToNewBlock(source, &block, &count);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(std::string(block, 3), "abc");
    std::free(block);
    PStringToNewBlock(nullptr, &block, &count);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(block, nullptr); // a count of 0 still gives a block
    std::free(block);
}

TEST(PStrings, NumbersAndCodes)
{
    unsigned char digits[13];
    EXPECT_EQ(P(IntegerToPString(-2147483647 - 1, digits)), "-2147483648");
    EXPECT_EQ(digits[12], 0); // the terminator after the 11 characters

    unsigned char code[5];
    EXPECT_EQ(P(FourCharCodeToPString(FourCC("PICT"), code)), "PICT");
    FourCharCode read = 0;
    PStringToFourCharCode(code, &read);
    EXPECT_EQ(read, FourCC("PICT"));
    const unsigned char shortCode[] = "\x02" "ok";
    PStringToFourCharCode(shortCode, &read);
    EXPECT_EQ(read, FourCC("ok  "));
}

TEST(PStrings, PercentEscapes)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"%41", "A"},       {"a%4", "a%4"},     {"a%", "a%"},      {"%zz1", "%zz1"},
        {"%4a%4B", "JK"},   {"%C3", "C"},       {"x%2541", "x%41"}, {"", ""},
    };
    for (const auto& c : cases) {
        char text[32];
        std::strcpy(text, c.in);
        EXPECT_STREQ(DecodePercentEscapes(text), c.out) << c.in;
    }
    EXPECT_EQ(HexDigitValue('7'), 7);
    EXPECT_EQ(HexDigitValue('f'), 15);
    EXPECT_EQ(HexDigitValue('G'), 16);
    EXPECT_EQ(HexDigitValue('-'), 0);

    char path[] = "a\\b\\c";
    ReplaceCharInCString(path, '\\', '/');
    EXPECT_STREQ(path, "a/b/c");
    char lines[] = "a\rb\r\n";
    ConvertCRToLF(lines, 5);
    EXPECT_STREQ(lines, "a\nb\n\n");
}

TEST(PStrings, NameHash)
{
    EXPECT_EQ(HashName("ab"), kUnhashableNameHash);
    EXPECT_EQ(HashName("a-b"), 1146482227u);
    EXPECT_EQ(HashName(nullptr), kUnhashableNameHash);
    EXPECT_EQ(HashName("\xE9\xE9\xE9" "a"), kUnhashableNameHash); // bytes above 127 never count

    char buffer[31];
    ASSERT_TRUE(NormalizeNameForHash("Io 1", buffer, 30));
    EXPECT_STREQ(buffer, "Io1Io1Io1Io1Io1Io1Io1Io1Io1Io1");
    // The hash of that buffer, the first character adding nothing.
    uint32_t h = 123456789u;
    for (uint32_t i = 0; i < 30; ++i)
        h += i * i * i * uint32_t(uint8_t(buffer[i])) * uint32_t(uint8_t(buffer[i]));
    EXPECT_EQ(HashName("Io 1"), h);
    EXPECT_EQ(HashName("I-o-1"), h); // only letters and digits count
    EXPECT_NE(HashName("Europa"), HashName("Europe"));
}
