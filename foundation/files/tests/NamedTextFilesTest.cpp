// The named text files of the data folder: the five encodings by their first bytes, the long
// form, names that cannot name a file, the size limit, and the conversions to and from
// Windows-1252.

#include "foundation/files/NamedTextFiles.h"

#include "foundation/folders/tests/FoldersTestSupport.h"
#include "foundation/strings/LString.h"

#include <string>

namespace {

class NamedTextFilesTest : public nc_test::ProgramLayout {
protected:
    void SetUp() override
    {
        ProgramLayout::SetUp();
        CloseAllResourceFiles();
        nc_test::OpenStringLists({
            {DefaultEditionStringList(), {"", "Nocturo 6", "Nocturo", "Data", "Nocturo", "NOCTURO"}},
            {5000, {"Nocturo", "", "", "", "Default Prefs.txt", "", "", "", "", "", "", "", "", "", ""}},
            {5001, {"", ".txt", "", "", "", "", "Defaults", "", "", "", "", "", "", "Texts"}},
            {5019, {"SECOND", "Movies/Clips", ""}},
            {5021, {"en", "English"}},
            {5022, {"en", "English"}},
        });
        mTree.MakeFolder("program/Data");
        ASSERT_TRUE(LocateDataFolder());
    }
    void Put(const std::string& name, const std::string& bytes)
    {
        mTree.Write("program/Data/Texts/English/" + name, bytes);
    }
    std::u16string Wide(const char* name, bool preferLong = false, bool* outHasBlock = nullptr)
    {
        std::unique_ptr<char16_t[]> text;
        int32_t length = -1;
        ReadWideTextFile(LStr255(name), text, length, preferLong);
        if (outHasBlock != nullptr)
            *outHasBlock = text != nullptr;
        EXPECT_GE(length, 0);
        return text ? std::u16string(text.get(), size_t(length)) : std::u16string();
    }
    std::string Narrow(const char* name)
    {
        std::unique_ptr<char[]> text;
        int32_t length = -1;
        ReadNarrowTextFile(LStr255(name), text, length);
        EXPECT_GE(length, 0);
        return text ? std::string(text.get(), size_t(length)) : std::string();
    }
};

TEST_F(NamedTextFilesTest, TheFirstBytesTellTheEncoding)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::u16string wide;
        std::string narrow;
        bool block; // a block (perhaps empty) rather than none
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"little-endian", "\xFF\xFE" "A\0\xE9\0\x2C\x20"s, u"A\u00E9\u202C", "A\xE9?", true},
        {"big-endian", "\xFE\xFF" "\0A\0\xE9\x20\xAC"s, u"A\u00E9\u20AC", "A\xE9\x80", true},
        {"odd byte dropped", "\xFF\xFE" "A\0B"s, u"A", "A", true},
        {"odd byte dropped, swapped", "\xFE\xFF" "\0A\0"s, u"A", "A", true},
        {"big-endian with a zero unit", "\xFE\xFF\0\0" "\0A"s, u"", "", false},
        {"big-endian mark alone", "\xFE\xFF"s, u"", "", false},
        {"little-endian mark alone", "\xFF\xFE"s, u"", "", true},
        {"UTF-8 mark", "\xEF\xBB\xBF" "abc"s, u"", "", false},
        {"two zero bytes", "\0\0" "abc"s, u"", "", false},
        {"no bytes", ""s, u"", "", false},
        {"Windows-1252", "ab\xE9"s, u"ab\u00E9", "ab\xE9", true},
        {"one byte", "x"s, u"x", "x", true},
        {"one zero byte", "\0"s, u"", "", false},
        {"line ends kept", "a\r\nb"s, u"a\r\nb", "a\r\nb", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("Object.txt", c.bytes);
        bool block = false;
        EXPECT_EQ(Wide("Object", false, &block), c.wide);
        EXPECT_EQ(block, c.block);
        EXPECT_EQ(Narrow("Object"), c.narrow);
    }
}

TEST_F(NamedTextFilesTest, TheLongFormIsReadFirstWhenAsked)
{
    Put("Sun.txt", "short");
    EXPECT_EQ(Wide("Sun", true), u"short");
    Put("Sun_Long.txt", "long");
    EXPECT_EQ(Wide("Sun", true), u"long");
    EXPECT_EQ(Wide("Sun", false), u"short");
}

TEST_F(NamedTextFilesTest, ANameThatCannotNameAFileFindsNothing)
{
    // A file above the text folder that a name would reach by climbing out.
    mTree.Write("program/Data/Texts/Secret.txt", "outside");
    mTree.Write("program/Data/Secret.txt", "outside");
    Put("Plain.txt", "inside");
    for (const char* name : {"../Secret", "../../Secret", "a/b", "a\\b", ".", "..", "tab\tname", "", "bell\a"})
        EXPECT_EQ(Wide(name), u"") << name;
    LStr255 withZero;
    withZero.AppendBytes("Pl\0ain", 6);
    EXPECT_FALSE(IsSafeDataFileName(withZero));
    EXPECT_TRUE(IsSafeDataFileName(LStr255("Alpha Centauri A")));
    EXPECT_TRUE(IsSafeDataFileName(LStr255("NGC 224.1")));
    EXPECT_EQ(Wide("Plain"), u"inside");
}

TEST_F(NamedTextFilesTest, AFileAboveTheLimitIsRefused)
{
    Put("Large.txt", std::string(size_t(kNamedTextFileLimit) + 1, 'a'));
    Put("Limit.txt", std::string(size_t(kNamedTextFileLimit), 'a'));
    EXPECT_EQ(Wide("Large"), u"");
    EXPECT_EQ(Narrow("Large"), "");
    EXPECT_EQ(Narrow("Limit").size(), size_t(kNamedTextFileLimit));
}

TEST_F(NamedTextFilesTest, BytePairsSwapWithinWholeUnits)
{
    unsigned char bytes[] = {1, 2, 3, 4, 5};
    SwapBytePairs(bytes, 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 5), std::string("\2\1\4\3\5"));
    int32_t length = -1;
    EXPECT_EQ(WideToAnsi(nullptr, 3, length), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(AnsiToWide("abc", 0, length), nullptr);
}

} // namespace
