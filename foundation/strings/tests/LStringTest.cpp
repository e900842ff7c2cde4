#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

std::string Text(const LString& s) { return s.ToStdString(); }

LStr255 Filled(int count, char c = 'x')
{
    LStr255 s;
    for (int i = 0; i < count; ++i)
        s.AppendChar(c);
    return s;
}

// A string over a caller's small buffer, for the capacity rules.
struct SmallString {
    unsigned char buffer[8] = {};
    LString s{8, buffer};
};

} // namespace

TEST(LString, EveryAssignmentAndAppendCutsAt255)
{
    const std::string long300(300, 'a');
    EXPECT_EQ(LStr255(long300.c_str()).Length(), 255);
    EXPECT_EQ(LStr255(long300.data(), 255).Length(), 255);
    EXPECT_EQ(LStr255(1e300, 1, 10).Length(), 255); // %.10f of a huge value
    LStr255 s;
    EXPECT_EQ(s.AssignCString(long300.c_str()).Length(), 255);

    LStr255 base = Filled(250);
    EXPECT_EQ(LStr255(base).AppendBytes("0123456789", 10).Length(), 255);
    EXPECT_EQ(Text(LStr255(base).AppendBytes("0123456789", 10)).substr(250), "01234");
    EXPECT_EQ(LStr255(base).AppendCString("0123456789").Length(), 255);
    EXPECT_EQ(LStr255(base).AppendInteger(-1234567890).Length(), 255);
    EXPECT_EQ((base + LStr255("0123456789")).Length(), 255);
    EXPECT_EQ(Text(Filled(255).AppendChar('y')), std::string(255, 'x'));

    LStr255 almost = Filled(254);
    almost.AppendCRLF();
    EXPECT_EQ(almost.Length(), 255);
    EXPECT_EQ(almost[255], '\r');

    // Insert cuts the inserted bytes, never the old text.
    LStr255 inserted = Filled(250);
    inserted.Insert("0123456789", 10, 1);
    EXPECT_EQ(Text(inserted), "01234" + std::string(250, 'x'));

    // A marker value that does not fit keeps the rest of the text whole.
    LStr255 message = Filled(250);
    message.Insert("@1", 2, 100);
    EXPECT_TRUE(message.ReplaceParameter(1, LStr255("ABCDEFGHIJ")));
    EXPECT_EQ(Text(message), std::string(99, 'x') + "ABCDE" + std::string(151, 'x'));
}

TEST(LString, SmallCapacityBuffers)
{
    SmallString small; // room for 7 characters
    small.s.AssignCString("0123456789");
    EXPECT_EQ(Text(small.s), "0123456");
    small.s.AssignFourCharCode(FourCC("TEXT"));
    EXPECT_EQ(Text(small.s), "TEXT");

    unsigned char five[5] = {2, 'a', 'b'};
    LString exact(5, five); // room for exactly 4 characters: a code does not fit
    exact.AssignFourCharCode(FourCC("TEXT"));
    EXPECT_EQ(Text(exact), "ab");
}

TEST(LString, AssignStringAndSubString)
{
    const LStr255 source("Hello world");
    LStr255 s;
    struct Case {
        uint8_t start, count;
        const char* expected;
    } cases[] = {{1, 255, "Hello world"}, {7, 5, "world"}, {7, 100, "world"}, {0, 5, "Hello"},
                 {11, 1, "d"},            {12, 1, ""},     {3, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(Text(s.AssignString(source, c.start, c.count)), c.expected)
            << int(c.start) << "," << int(c.count);
    }
    EXPECT_EQ(Text(source.SubString(0, 3)), "Hel");
    EXPECT_EQ(Text(source.SubString(7)), "world");
    EXPECT_EQ(Text(source.SubString(12, 3)), "");
    s = "self";
    s.AssignString(s, 2, 2);
    EXPECT_EQ(Text(s), "el");
}

TEST(LString, ScalarAssignments)
{
    EXPECT_EQ(Text(LStr255(int32_t(-2147483647 - 1))), "-2147483648");
    EXPECT_EQ(Text(LStr255(int16_t(-32768))), "-32768");
    EXPECT_EQ(Text(LStr255('q')), "q");
    EXPECT_EQ(Text(LStr255(FourCC("ok  "))), "ok  ");
    LStr255 s;
    EXPECT_EQ(Text(s.AssignBool(true)), "Yes");
    EXPECT_EQ(Text(s.AssignBool(false)), "No");
    EXPECT_EQ(Text(s.AssignPString(nullptr)), "");

    struct Case {
        double value;
        int8_t style;
        int16_t digits;
        const char* expected;
    } floats[] = {{3.14159, 1, 3, "3.142"}, {1234.5, 0, 2, "1.23e+03"}, {2.5, 1, -4, "2"},
                  {1234.5, 0, -1, "1e+03"}, {-0.5, 7, 1, "-0.5"},       {NAN, 1, 2, "nan"}};
    for (const auto& f : floats)
        EXPECT_EQ(Text(s.AssignFloat(f.value, f.style, f.digits)), f.expected) << f.value;

    const char16_t wide[] = u"caf\u00E9 \u20AC\u03A9";
    EXPECT_EQ(Text(s.AssignWide(wide, 7)), "caf\xE9 \x80?");
    EXPECT_EQ(Text(s.AssignWide(nullptr, 3)), "");
    EXPECT_EQ(Text(s.AssignWide(u"zero-terminated", -1)), "zero-terminated");
    EXPECT_EQ(Text(s.AssignWide(u"", 0)), "");
    const std::u16string longWide(300, u'w');
    EXPECT_EQ(s.AssignWide(longWide.c_str(), 300).Length(), 255);
}

TEST(LString, SearchOperations)
{
    const LStr255 s("abcabc");
    EXPECT_EQ(s.Find("bc", 2, 1), 2);
    EXPECT_EQ(s.Find("bc", 2, 3), 5);
    EXPECT_EQ(s.Find("bc", 2, 6), 0);
    EXPECT_EQ(s.Find("", 0, 4), 4);          // an empty pattern matches where the search starts
    EXPECT_EQ(s.Find("abcabcd", 7, 1), 0);
    EXPECT_EQ(s.ReverseFind("bc", 2, 255), 5);
    EXPECT_EQ(s.ReverseFind("bc", 2, 4), 2);
    EXPECT_EQ(s.ReverseFind("abcabcabc", 9, 255), 0); // longer than the text
    EXPECT_TRUE(s.BeginsWith("abc", 3));
    EXPECT_FALSE(s.BeginsWith("abcabcx", 7));
    EXPECT_TRUE(s.EndsWith("cabc", 4));
    EXPECT_FALSE(s.EndsWith("ab", 2));

    const char buffer[] = "xxabcabcxx";
    EXPECT_EQ(s.FindInBuffer(buffer, 10, 1), 3u);
    EXPECT_EQ(s.FindInBuffer(buffer, 10, 4), 0u);
    EXPECT_EQ(s.FindInBuffer(buffer, 10, 0), 0u);
    EXPECT_EQ(s.FindInBuffer(buffer, 5, 1), 0u);

    // A case-insensitive search by swapping the compare function.
    LStr255 title("Hello World");
    EXPECT_EQ(title.Find("WORLD", 5, 1), 0);
    title.mCompareFunc = &LString::CompareBytesNoCase;
    EXPECT_EQ(title.Find("WORLD", 5, 1), 7);
    EXPECT_TRUE(title == "hello world");
}

TEST(LString, EditingOperations)
{
    LStr255 s("abcdef");
    EXPECT_EQ(Text(LStr255(s).Insert("XY", 2, 0)), "XYabcdef");
    EXPECT_EQ(Text(LStr255(s).Insert("XY", 2, 200)), "abcdefXY");
    EXPECT_EQ(Text(LStr255(s).Insert("XY", 2, 3)), "abXYcdef");
    EXPECT_EQ(Text(LStr255(s).Remove(0, 2)), "cdef");
    EXPECT_EQ(Text(LStr255(s).Remove(5, 100)), "abcd");
    EXPECT_EQ(Text(LStr255(s).Remove(7, 1)), "abcdef");
    EXPECT_EQ(Text(LStr255(s).Replace(2, 3, "123", 3)), "a123ef");
    LStr255 own("abcdef");
    own.Replace(1, 2, own.Chars() + 3, 2); // the replacement lies inside the string
    EXPECT_EQ(Text(own), "decdef");
    EXPECT_EQ(Text(LStr255("a.b.c").RemoveChar('.')), "abc");

    const unsigned char dash[] = {2, '-', '-'};
    EXPECT_EQ(Text(LStr255("a b c").ReplaceChar(' ', dash)), "a--b--c");
    EXPECT_EQ(Text(LStr255("C:\\x/y:z").ReplacePathSeparators()), "C--x-y-z");
    const unsigned char pattern[] = {2, 'a', 'b'};
    const unsigned char replacement[] = {3, 'a', 'b', 'a'};
    EXPECT_EQ(Text(LStr255("abxab").ReplaceAll(pattern, replacement)), "abaxaba");
    const unsigned char empty[] = {0};
    EXPECT_EQ(Text(LStr255("abc").ReplaceAll(empty, replacement)), "abc");

    // Occurrences at position 255 - r or later stay.
    LStr255 full = Filled(253);
    full.AppendCString("  ");
    full.ReplaceCharWithCString(' ', "%20");
    EXPECT_EQ(full.Length(), 255);
    EXPECT_EQ(Text(full).substr(252), "x  ");
}

TEST(LString, CaseAndBlanks)
{
    EXPECT_EQ(Text(LStr255("abc \xE9\xFF").MakeUpperAnsi()), "ABC \xC9\x9F");
    EXPECT_EQ(Text(LStr255("abc \xE9").MakeUpper()), "ABC \xE9");
    EXPECT_EQ(Text(LStr255("ABC \xC9").MakeLower()), "abc \xC9");
    struct Case {
        const char* text;
        const char* leading;
        const char* trailing;
        const char* collapsed;
    } cases[] = {
        {"  a  b  ", "a  b  ", "  a  b", "a b"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"a", "a", "a", "a"},
        {"\ta ", "\ta ", "\ta", "\ta"}, // only character 32 is a blank
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(LStr255(c.text).TrimLeadingSpaces()), c.leading) << c.text;
        EXPECT_EQ(Text(LStr255(c.text).TrimTrailingSpaces()), c.trailing) << c.text;
        EXPECT_EQ(Text(LStr255(c.text).CollapseSpaces()), c.collapsed) << c.text;
    }
    EXPECT_EQ(Text(LStr255("ab\0\0", 4).TrimTrailingNuls()), "ab");
}

TEST(LString, NumberConversions)
{
    struct IntCase {
        const char* text;
        int32_t expected;
    } ints[] = {{"", 0},          {"42", 42},    {"  -17xyz", -17},           {"+8", 8},
                {"\n\t 5", 5},    {"abc", 0},    {"2147483647", 2147483647},  {"-2147483648", -2147483647 - 1},
                {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"1.9", 1}};
    for (const auto& c : ints)
        EXPECT_EQ(LStr255(c.text).ToInteger(), c.expected) << c.text;

    struct DoubleCase {
        const char* text;
        double expected;
    } doubles[] = {{"", 0},           {"1.5", 1.5},        {"  -2.25e2abc", -225},
                   {"+.5", 0.5},      {"1e400", INFINITY}, {"-1e400", -INFINITY},
                   {"1e-400", 0},     {"0x10", 16},        {"inf", INFINITY},
                   {"7.", 7}};
    for (const auto& c : doubles)
        EXPECT_EQ(LStr255(c.text).ToDouble(), c.expected) << c.text;
    for (const char* text : {"abc", "-", "+-1", " ", "."}) {
        const double value = LStr255(text).ToDouble();
        EXPECT_TRUE(std::isnan(value)) << text;
        float narrowed = float(value);
        uint32_t bits;
        std::memcpy(&bits, &narrowed, 4);
        EXPECT_EQ(bits, 0x7FFFFFFFu) << text;
    }

    EXPECT_TRUE(LStr255("0123456789").IsAllDigits());
    EXPECT_FALSE(LStr255("").IsAllDigits());
    EXPECT_FALSE(LStr255("12a").IsAllDigits());
    EXPECT_FALSE(LStr255("-1").IsAllDigits());
}

TEST(LString, CompareFunctions)
{
    auto bytes = [](const char* a, const char* b) {
        return LString::CompareBytes(a, b, uint8_t(std::strlen(a)), uint8_t(std::strlen(b)));
    };
    EXPECT_EQ(bytes("abc", "abc"), 0);
    EXPECT_EQ(bytes("abc", "abd"), -1);
    EXPECT_EQ(bytes("abc", "ab"), 1);
    EXPECT_EQ(bytes("\xE9", "z"), 1); // unsigned bytes
    EXPECT_EQ(LString::CompareBytes("abX", "abY", 2, 2), 0); // never past the lengths

    EXPECT_EQ(LString::CompareBytesNoCase("h\xE9llo", "H\xC9LLO", 5, 5), 0);
    EXPECT_EQ(LString::CompareBytesNoCase("abc", "ABD", 3, 3), -1);
    EXPECT_EQ(LString::CompareBytesLocale("a", "B", 1, 1), -1);
    EXPECT_EQ(LString::CompareBytesLocale("a", "a", 1, 1), 0);
    EXPECT_EQ(LString::CompareBytes("a", "B", 1, 1), 1);

    auto natural = [](const char* a, const char* b) {
        return LString::CompareBytesNatural(a, b, uint8_t(std::strlen(a)), uint8_t(std::strlen(b)));
    };
    struct Case {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {{"M 9", "M 10", -1}, {"M 10", "M 100", -1}, {"A", "9", -1},  {"12a", "12b", 0},
                 {"M 2", "M 10", -1}, {"abc", "abd", -1},    {"ab", "abc", -1}, {"", "", 0},
                 {"x1.5", "x1.25", 1}, {"007", "7", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(natural(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(natural(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(LString, EscapesAndHash)
{
    EXPECT_EQ(Text(LStr255("%25 %20").EscapeURL(true)), "%25%20%2520");
    EXPECT_EQ(Text(LStr255("%25 %20").EscapeURL(false)), "%25%20%20");
    EXPECT_EQ(Text(LStr255("a<b>#{}|\\^~[]`").EscapeURL(false)),
              "a%3Cb%3E%23%7B%7D%7C%5C%5E%7E%5B%5D%60");
    EXPECT_EQ(Text(LStr255("a;b/c?d:e@f=g&h").EscapeURLReserved()),
              "a%3Bb%2Fc%3Fd%3Ae%40f%3Dg%26h");
    EXPECT_EQ(Text(LStr255("x%20y%41%4").UnescapeURL()), "x yA%4");
    EXPECT_EQ(Text(LStr255("ab%00cd").UnescapeURL()), "ab"); // a decoded 0 ends the text

    EXPECT_EQ(LStr255("").Hash(), 87654321u);
    // h = 87654321 + 1*1*1*97*97 + 2*2*2*98*98
    EXPECT_EQ(LStr255("ab").Hash(), 87654321u + 9409u + 76832u);
    // Wraps in 32 bits for long texts.
    EXPECT_EQ(Filled(255, '\xFF').Hash(), [] {
        uint32_t h = 87654321u;
        for (uint32_t i = 1; i <= 255; ++i)
            h += i * i * i * 255u * 255u;
        return h;
    }());
}

TEST(LString, CopiesOutOfTheString)
{
    const LStr255 s("text");
    char out[8];
    EXPECT_STREQ(s.CopyToCString(out), "text");
    EXPECT_EQ(s.CopyToCString(nullptr), nullptr);
    LStr255 copy = s;
    EXPECT_NE(copy.ConstTextPtr(), s.ConstTextPtr()); // a copy never shares the buffer
    copy.AppendChar('!');
    EXPECT_EQ(Text(s), "text");
    EXPECT_EQ(&copy.Self(), &copy);
}

TEST(LStringMembers, TrimBlanksAndFindWholeWords)
{
    const struct {
        const char* text;
        const char* trimmed;
        int16_t leading;
        uint8_t length;
    } trims[] = {{"", "", 0, 0}, {"   ", "", 3, 0}, {" \tx  ", "\tx", 1, 2}, {"a b", "a b", 0, 3}};
    for (const auto& row : trims) {
        LStr255 text(row.text);
        EXPECT_EQ(text.TrimLeadingBlanks(), row.leading) << row.text;
        EXPECT_EQ(text.TrimTrailingBlanks(), row.length) << row.text;
        EXPECT_EQ(text.ToStdString(), row.trimmed) << row.text;
    }

    const std::string full = std::string(251, 'z') + " ARC"; // exactly 255
    const struct {
        const char* text;
        uint8_t position;
    } words[] = {{"ARC LIGHT", 1}, {"LIGHT ARC", 7}, {"ARCH ARC", 0}, {"XARC", 0}, {"", 0}, {full.c_str(), 253}};
    for (const auto& row : words)
        EXPECT_EQ(LStr255(row.text).FindWholeWord(LStr255("ARC")), row.position) << row.text;
    EXPECT_EQ(LStr255("ARC").FindWholeWord(LStr255("")), 0);
}
