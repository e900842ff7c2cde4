#include "platform/win32/WinText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int Compare(const char* a, const char* b, DWORD flags = 0)
{
    return CompareStringA(LOCALE_SYSTEM_DEFAULT, flags, a, -1, b, -1);
}

} // namespace

TEST(WinText, CompareStringOrdersLikeWordSort)
{
    struct Case {
        const char* a;
        const char* b;
        DWORD flags;
        int expected;
    } cases[] = {
        {"abc", "abc", 0, CSTR_EQUAL},
        {"abc", "abd", 0, CSTR_LESS_THAN},
        {"ab", "abc", 0, CSTR_LESS_THAN},
        {"", "a", 0, CSTR_LESS_THAN},
        {"a", "A", 0, CSTR_LESS_THAN},              // case only after everything else
        {"A", "b", 0, CSTR_LESS_THAN},              // letters alphabetical whatever the case
        {"a", "A", NORM_IGNORECASE, CSTR_EQUAL},
        {"e", "\xE9", 0, CSTR_LESS_THAN},           // e before é
        {"\xE9t\xE9", "etz", 0, CSTR_LESS_THAN},    // the accent counts only after the letters
        {"e", "\xE9", NORM_IGNORENONSPACE, CSTR_EQUAL},
        {"\xC9", "\xE9", NORM_IGNORECASE, CSTR_EQUAL},
        {"!", "1", 0, CSTR_LESS_THAN},              // symbols, then digits, then letters
        {"9", "a", 0, CSTR_LESS_THAN},
        {"coop", "co-op", 0, CSTR_LESS_THAN},       // the hyphen decides only a tie
        {"co-op", "cop", 0, CSTR_LESS_THAN},
        {"co-op", "cop", SORT_STRINGSORT, CSTR_LESS_THAN},
        {"a!b", "ab", NORM_IGNORESYMBOLS, CSTR_EQUAL},
        {"stra\xDF" "e", "strasse", NORM_IGNORECASE, CSTR_EQUAL}, // ß expands to ss
        {"\x8A", "T", 0, CSTR_LESS_THAN},           // Š sorts with S
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Compare(c.a, c.b, c.flags), c.expected) << c.a << " vs " << c.b;
        const int reversed = c.expected == CSTR_EQUAL ? CSTR_EQUAL : 4 - c.expected;
        EXPECT_EQ(Compare(c.b, c.a, c.flags), reversed) << c.b << " vs " << c.a;
    }
    // Explicit counts stop where they say; bad arguments fail.
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, "abX", 2, "abY", 2), CSTR_EQUAL);
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0, nullptr, 0, "a", 1), 0);
    EXPECT_EQ(CompareStringA(LOCALE_SYSTEM_DEFAULT, 0x40000000, "a", 1, "a", 1), 0);
}

TEST(WinText, CaseMappingFollowsWindows1252)
{
    std::string text = "abz\xE0\xE9\xFE\xF7\xDF\x9A\x9C\x9E\xFF\xB5" "1!";
    CharUpperBuffA(text.data(), DWORD(text.size()));
    EXPECT_EQ(text, "ABZ\xC0\xC9\xDE\xF7\xDF\x8A\x8C\x8E\x9F\xB5" "1!"); // ÷ ß µ stay
    CharLowerBuffA(text.data(), DWORD(text.size()));
    EXPECT_EQ(text, "abz\xE0\xE9\xFE\xF7\xDF\x9A\x9C\x9E\xFF\xB5" "1!");
    std::string partial = "abc";
    EXPECT_EQ(CharUpperBuffA(partial.data(), 2), 2u);
    EXPECT_EQ(partial, "ABc");
}

TEST(WinText, AnsiRoundTripsEveryByte)
{
    char bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    char16_t wide[256];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes, 256, nullptr, 0), 256);
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, bytes, 256, wide, 256), 256);
    EXPECT_EQ(wide[0x80], u'\u20AC');
    EXPECT_EQ(wide[0x9F], u'\u0178');
    EXPECT_EQ(wide[0xE9], u'\u00E9');
    char back[256];
    BOOL usedDefault = TRUE;
    ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide, 256, back, 256, nullptr, &usedDefault), 256);
    EXPECT_FALSE(usedDefault);
    EXPECT_EQ(std::string(back, 256), std::string(bytes, 256));
}

TEST(WinText, WideToAnsiReplacesWhatTheCodePageLacks)
{
    const char16_t text[] = u"a\u03A9\U0001F600b"; // omega and an emoji (a surrogate pair)
    char out[16] = {};
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr), 5);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 16, nullptr, &usedDefault), 5);
    EXPECT_STREQ(out, "a??b");
    EXPECT_TRUE(usedDefault);
    // Too small a buffer fails and writes nothing useful.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, text, -1, out, 2, nullptr, nullptr), 0);
}

TEST(WinText, Utf8BothWays)
{
    const char16_t text[] = u"\u00E9\u20AC\U0001F600";
    char utf8[16] = {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, 4, utf8, 16, nullptr, nullptr);
    EXPECT_EQ(std::string(utf8, size_t(n)), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    char16_t back[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, utf8, n, back, 8), 4);
    EXPECT_EQ(std::u16string(back, 4), std::u16string(text, 4));

    // Invalid and truncated sequences become U+FFFD, or fail when asked to.
    const char bad[] = "a\xC3(\xE2\x82";
    char16_t wide[8] = {};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, bad, 5, wide, 8), 5);
    EXPECT_EQ(std::u16string(wide, 5), u"a\uFFFD(\uFFFD\uFFFD");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bad, 5, wide, 8), 0);
    const char overlong[] = "\xC0\xAF";
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, overlong, 2, wide, 8), 0);
    // A lone surrogate encodes as U+FFFD; an unknown code page fails.
    const char16_t lone[] = {0xD800, u'x'};
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 2, utf8, 16, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(utf8, 4), "\xEF\xBF\xBDx");
    EXPECT_EQ(MultiByteToWideChar(437, 0, "a", 1, wide, 8), 0);
}
