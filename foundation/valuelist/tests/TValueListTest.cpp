// The settings record: typed values and their stored texts, look-up, permissions, adding, the
// string-list and query constructors.

#include "foundation/valuelist/TValueList.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

class ValueListTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
    TValueList list;
};

TEST_F(ValueListTest, EmptyListAnswersNothingAndLeavesOutputs)
{
    EXPECT_EQ(list.GetCount(), 0);
    LStr255 text("keep");
    int32_t number = 7;
    RGBColor colour{1, 2, 3};
    double real = 1.5;
    void* block = nullptr;
    int32_t size = 9;
    EXPECT_FALSE(list.GetString(LStr255("a"), text));
    EXPECT_FALSE(list.GetLong(LStr255("a"), number));
    EXPECT_FALSE(list.GetColor(LStr255("a"), colour));
    EXPECT_FALSE(list.GetDouble(LStr255("a"), real));
    EXPECT_FALSE(list.GetBlock(LStr255("a"), &block, size));
    EXPECT_EQ(Text(text), "keep");
    EXPECT_EQ(number, 7);
    EXPECT_EQ(colour, (RGBColor{1, 2, 3}));
    EXPECT_EQ(real, 1.5);
    EXPECT_EQ(block, nullptr);
    EXPECT_EQ(size, 9);
}

TEST_F(ValueListTest, IntegersStoreTheirTextsAndReadBack)
{
    list.SetLong(LStr255("long"), -5, false);
    list.SetUnsignedLong(LStr255("ulong"), 4294967295u, false);
    list.SetShort(LStr255("short"), -1, false);
    list.SetUnsignedShort(LStr255("ushort"), 65535, false);
    list.SetChar(LStr255("char"), -128, false);
    list.SetUnsignedChar(LStr255("uchar"), 255, false);
    EXPECT_EQ(StringValue(list, "long"), "-5");
    EXPECT_EQ(StringValue(list, "ulong"), "-1");
    EXPECT_EQ(StringValue(list, "short"), "-1");
    EXPECT_EQ(StringValue(list, "ushort"), "65535");
    EXPECT_EQ(StringValue(list, "char"), "-128");
    EXPECT_EQ(StringValue(list, "uchar"), "255");

    uint32_t ulong = 0;
    EXPECT_TRUE(list.GetUnsignedLong(LStr255("ulong"), ulong));
    EXPECT_EQ(ulong, 4294967295u);
    // The narrow getters keep the low bits of what the text holds.
    list.SetString(LStr255("wide"), LStr255("70000"), false);
    int16_t narrow = 0;
    EXPECT_TRUE(list.GetShort(LStr255("wide"), narrow));
    EXPECT_EQ(narrow, 4464);
    uint8_t byte = 0;
    EXPECT_TRUE(list.GetUnsignedChar(LStr255("wide"), byte));
    EXPECT_EQ(byte, 70000 & 0xFF);
}

TEST_F(ValueListTest, BooleansColoursAndNumbers)
{
    const struct {
        const char* stored;
        bool found;
        bool value;
    } bools[] = {{"Yes", true, true}, {"yes", true, false}, {"No", true, false}, {"", false, false}};
    for (const auto& row : bools) {
        TValueList local;
        local.SetString(LStr255("b"), LStr255(row.stored), false);
        bool value = !row.value;
        EXPECT_EQ(local.GetBool(LStr255("b"), value), row.found) << row.stored;
        if (row.found) {
            EXPECT_EQ(value, row.value) << row.stored;
        }
    }
    list.SetBool(LStr255("on"), true, false);
    EXPECT_EQ(StringValue(list, "on"), "Yes");

    list.SetColor(LStr255("c"), RGBColor{65535, 0, 32768}, false);
    EXPECT_EQ(StringValue(list, "c"), "65535, 0, 32768");
    RGBColor colour{};
    EXPECT_TRUE(list.GetColor(LStr255("c"), colour));
    EXPECT_EQ(colour, (RGBColor{65535, 0, 32768}));
    // Two fields are not a colour: the output stays as it was.
    list.SetString(LStr255("c2"), LStr255("1, 2"), false);
    colour = RGBColor{9, 9, 9};
    EXPECT_FALSE(list.GetColor(LStr255("c2"), colour));
    EXPECT_EQ(colour, (RGBColor{9, 9, 9}));
    list.SetString(LStr255("c4"), LStr255(" 1 ,2, 3,4"), false);
    EXPECT_TRUE(list.GetColor(LStr255("c4"), colour));
    EXPECT_EQ(colour, (RGBColor{1, 2, 3}));

    double real = -1;
    list.SetDouble(LStr255("d"), 2.5, 1, 3, false);
    EXPECT_TRUE(list.GetDouble(LStr255("d"), real));
    EXPECT_DOUBLE_EQ(real, 2.5);
    list.SetString(LStr255("nan"), LStr255("not a number"), false);
    EXPECT_TRUE(list.GetDouble(LStr255("nan"), real));
    EXPECT_EQ(real, 0.0);
    float single = 0;
    list.SetFloat(LStr255("f"), 0.25f, 1, 4, false);
    EXPECT_TRUE(list.GetFloat(LStr255("f"), single));
    EXPECT_FLOAT_EQ(single, 0.25f);
}

TEST_F(ValueListTest, FileSpecificationsKeepAbsolutePathsAndPlaceNamesInTheProgramFolder)
{
    FSSpec spec{};
    spec.volume = -3;
    spec.parentFolderId = 77;
    LStr255 path("/tmp/some folder/file.txt");
    std::memcpy(spec.name, path.ConstTextPtr(), path.Length() + 1);
    list.SetFSSpec(LStr255("abs"), spec, false);
    EXPECT_EQ(StringValue(list, "abs"), "-3, 77, /tmp/some folder/file.txt");
    FSSpec read{};
    EXPECT_TRUE(list.GetFSSpec(LStr255("abs"), read));
    EXPECT_EQ(read.volume, -3);
    EXPECT_EQ(read.parentFolderId, 77);
    EXPECT_EQ(FSSpecPath(read), "/tmp/some folder/file.txt");

    list.SetString(LStr255("rel"), LStr255("5, 6, notes.txt"), false);
    EXPECT_TRUE(list.GetFSSpec(LStr255("rel"), read));
    EXPECT_EQ(FSSpecPath(read), std::string(ProgramFolderPath()) + "notes.txt");

    list.SetString(LStr255("short"), LStr255("5"), false);
    read.volume = 99;
    EXPECT_FALSE(list.GetFSSpec(LStr255("short"), read));
    EXPECT_EQ(read.volume, 99);
}

TEST_F(ValueListTest, BlocksReadWholeAndAsTheirFirst255Bytes)
{
    auto* bytes = static_cast<char*>(AllocBlock(300));
    for (int i = 0; i < 300; ++i)
        bytes[i] = char('a' + i % 26);
    EXPECT_FALSE(list.SetBlock(LStr255("big"), bytes, 300, false));
    LStr255 text;
    EXPECT_TRUE(list.GetString(LStr255("big"), text));
    EXPECT_EQ(text.Length(), 255);
    void* copy = AllocBlock(4); // a block the caller held is released
    int32_t size = 0;
    EXPECT_TRUE(list.GetBlock(LStr255("big"), &copy, size));
    ASSERT_EQ(size, 300);
    EXPECT_EQ(std::memcmp(copy, list.FindPair(LStr255("big"))->ValueBytes(), 300), 0);
    // The value data is a copy too: asking twice with the same pointer is safe.
    EXPECT_TRUE(list.GetValueData(LStr255("big"), &copy, size));
    EXPECT_TRUE(list.GetValueData(LStr255("big"), &copy, size));
    EXPECT_NE(copy, static_cast<const void*>(list.FindPair(LStr255("big"))->ValueBytes()));
    std::free(copy);
}

TEST_F(ValueListTest, SettersReplaceFoundKeysAndAddTrimmedNewOnes)
{
    EXPECT_FALSE(list.SetString(LStr255("k"), LStr255("1"), false)); // added
    EXPECT_TRUE(list.SetString(LStr255("k"), LStr255("2"), false));  // replaced
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(StringValue(list, "k"), "2");
    // A key given with a blank in front is not the stored key: a second, trimmed entry appears.
    EXPECT_FALSE(list.SetString(LStr255(" k"), LStr255("3"), false));
    EXPECT_EQ(list.GetCount(), 2);

    // An empty text is stored but reads as absent.
    list.SetString(LStr255("empty"), LStr255(""), false);
    LStr255 out("x");
    EXPECT_FALSE(list.GetString(LStr255("empty"), out));
    EXPECT_EQ(Text(out), "x");

    // Entries stay in ascending byte order.
    list.SetString(LStr255("B"), LStr255("v"), false);
    list.SetString(LStr255("a"), LStr255("v"), false);
    list.SetString(LStr255("\xE9"), LStr255("v"), false);
    for (int32_t i = 2; i <= list.GetCount(); ++i) {
        const unsigned char* previous = list.GetPairAt(i - 1)->GetKey();
        const unsigned char* current = list.GetPairAt(i)->GetKey();
        EXPECT_LE(std::memcmp(previous + 1, current + 1, std::min(previous[0], current[0])), 0);
    }
}

TEST_F(ValueListTest, PermissionsAndAddingSwitches)
{
    list.mAllowPlainWrites = false;
    EXPECT_FALSE(list.SetBool(LStr255("b"), true, false));
    EXPECT_EQ(list.GetCount(), 0);
    list.SetBool(LStr255("b"), true, true);
    EXPECT_EQ(StringValue(list, "b"), "Yes");
    list.mAllowPlainWrites = true;

    list.mAllowMarkedWrites = false;
    auto* refused = static_cast<char*>(AllocBlock(2));
    EXPECT_FALSE(list.SetBlock(LStr255("blk"), refused, 2, true));
    EXPECT_EQ(list.FindPair(LStr255("blk")), nullptr);
    std::free(refused); // still the caller's
    list.mAllowMarkedWrites = true;

    list.mAllowAdd = false;
    EXPECT_FALSE(list.SetString(LStr255("new"), LStr255("v"), false));
    EXPECT_EQ(list.FindPair(LStr255("new")), nullptr);
    auto* kept = static_cast<char*>(AllocBlock(2));
    std::memcpy(kept, "hi", 2);
    list.SetBlock(LStr255("blk"), kept, 2, false); // blocks are added all the same
    EXPECT_EQ(StringValue(list, "blk"), "hi");
}

TEST_F(ValueListTest, CopiesTakeEntriesAndFlags)
{
    TValueList source(true, 7);
    source.mAllowPlainWrites = false;
    source.SetString(LStr255("a"), LStr255("1"), true);
    auto* bytes = static_cast<char*>(AllocBlock(3));
    std::memcpy(bytes, "xyz", 3);
    source.SetBlock(LStr255("b"), bytes, 3, true);
    source.mAllowAdd = false;
    TValueList copy(source);
    EXPECT_EQ(copy.mVersion, 7);
    EXPECT_TRUE(copy.mState);
    EXPECT_FALSE(copy.mAllowPlainWrites);
    EXPECT_TRUE(copy.mAllowAdd);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(StringValue(copy, "a"), "1");
    EXPECT_TRUE(copy.FindPair(LStr255("b"))->IsBlock());
    EXPECT_FALSE(copy.FindPair(LStr255("a"))->IsBlock());
}

TEST_F(ValueListTest, StringListTableNumbersItsItems)
{
    // List 10093 holds the text form's words: item i becomes the key of the value i.
    TValueList table(kValueListWords, nullptr);
    EXPECT_GT(table.GetCount(), 3);
    EXPECT_EQ(StringValue(table, "<Value"), "1");
    EXPECT_EQ(StringValue(table, "key="), "5");
    EXPECT_FALSE(table.mState);
    // Items 8 to 12 are empty: the table stops at the first empty item.
    EXPECT_EQ(table.FindPair(LStr255("WriterName")), nullptr);
}

TEST_F(ValueListTest, QueryStringsDecodeValuesOnly)
{
    char query[] = "a=1&b=x%20y+z&c%41=q&tail";
    list.ReadQueryString(query);
    EXPECT_EQ(StringValue(list, "a"), "1");
    EXPECT_EQ(StringValue(list, "b"), "x y z");
    EXPECT_EQ(StringValue(list, "c%41"), "q");
    EXPECT_EQ(list.GetCount(), 3);

    std::string longQuery = std::string(200, 'n') + "=" + std::string(300, 'v');
    TValueList other;
    other.ReadQueryString(longQuery.data());
    ASSERT_EQ(other.GetCount(), 1);
    EXPECT_EQ(other.GetPairAt(1)->GetKey()[0], 127);
    EXPECT_EQ(other.GetPairAt(1)->ValueSize(), 255);
}

} // namespace
