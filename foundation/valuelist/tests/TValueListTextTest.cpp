// The value-list text form: byte-exact writing against hand-written golden files, reading them
// back, grouping and the choice of form, and what the reader does with faulty or cut text.

#include "foundation/valuelist/TValueList.h"

#include "foundation/services/FrameworkServices.h"
#include "foundation/streams/StreamRecords.h"
#include "foundation/streams/TFastHandleStream.h"
#include "foundation/valuelist/TValuePair.h"
#include "foundation/valuelist/ValueListProduct.h"
#include "foundation/valuelist/ValueListKeys.h"
#include "foundation/valuelist/tests/ValueListTestSupport.h"
#include "platform/powerplant/LException.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// The golden files were written by a fixed writer, whatever edition this build is.
class TGoldenWriter : public TValueListProduct {
public:
    void GetFullName(LString& outName) const override { outName.AssignCString("Nocturo 6N601e-enL"); }
    void GetVersionCode(LString& outCode, bool) const override { outCode.AssignCString("N601e-enL"); }
};

class ValueListTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        InstallValueListProduct(&mWriter);
    }
    void TearDown() override { InstallValueListProduct(nullptr); }

    TGoldenWriter mWriter;
};

void SetBlockText(TValueList& list, const char* key, const std::string& bytes)
{
    auto* block = static_cast<char*>(AllocBlock(uint32_t(bytes.size())));
    std::memcpy(block, bytes.data(), bytes.size());
    list.SetBlock(LStr255(key), block, int32_t(bytes.size()), false);
}

// The list behind written-list.txt.
void FillGoldenList(TValueList& list)
{
    list.SetString(LStr255("A_y"), LStr255("two  words"), false);
    list.SetString(LStr255("A_x"), LStr255("1"), false);
    list.SetString(LStr255("Say \"hi\""), LStr255("a \"quoted\" text"), false);
    SetBlockText(list, "Z_notes", "line one\r\nline two\r\n</Block");
}

TEST_F(ValueListTextTest, WritesTheGoldenFileByteForByte)
{
    TValueList list;
    FillGoldenList(list);
    EXPECT_EQ(WrittenText(list, kValueListWords, 7), ReadTestFile("written-list.txt"));
}

TEST_F(ValueListTextTest, ReadsTheGoldenFileBack)
{
    const auto list = ReadText(ReadTestFile("written-list.txt"));
    EXPECT_EQ(list->mVersion, 2);
    EXPECT_EQ(StringValue(*list, "A_x"), "1");
    EXPECT_EQ(StringValue(*list, "A_y"), "two  words");
    EXPECT_EQ(StringValue(*list, "Say \"hi\""), "a \"quoted\" text");
    const TValuePair* notes = list->FindPair(LStr255("Z_notes"));
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->IsBlock());
    EXPECT_EQ(std::string(notes->ValueBytes(), size_t(notes->ValueSize())), "line one\r\nline two\r\n</Block");
    // The character set is not an entry; the product elements are kept when asked.
    EXPECT_EQ(list->FindPair(LStr255("CharacterSet")), nullptr);
    EXPECT_EQ(StringValue(*list, "WriterVersion"), "N601e-enL");

    // Written again, the product elements carry the current writer and are not repeated.
    EXPECT_EQ(WrittenText(*list, kValueListWords, 7), ReadTestFile("written-list.txt"));

    // From a stream of another kind (copied first), at any marker: the whole text is read.
    const std::string text = ReadTestFile("written-list.txt");
    TFastHandleStream other(64);
    other.WriteBlock(text.data(), int32_t(text.size()));
    TValueList dropped(other, false, nullptr, true);
    EXPECT_EQ(dropped.FindPair(LStr255("WriterVersion")), nullptr);
    EXPECT_EQ(StringValue(dropped, "A_x"), "1");
}

TEST_F(ValueListTextTest, ReadsAnOlderHandWrittenFile)
{
    const auto list = ReadText(ReadTestFile("legacy-list.txt"));
    EXPECT_EQ(list->mVersion, 3);
    RGBColor colour{};
    EXPECT_TRUE(list->GetColor(LStr255("Colour"), colour));
    EXPECT_EQ(colour, (RGBColor{65535, 0, 32768}));
    EXPECT_EQ(StringValue(*list, "Split"), "first second");
    // Without a character-set element the values pass the inbound table: CR becomes LF.
    const TValuePair* legacy = list->FindPair(LStr255("Legacy"));
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(std::string(legacy->ValueBytes(), size_t(legacy->ValueSize())), "a\nb");
    int twice = 0;
    for (int32_t i = 1; i <= list->GetCount(); ++i)
        twice += std::memcmp(list->GetPairAt(i)->GetKey(), "\x05Twice", 6) == 0;
    EXPECT_EQ(twice, 2);
}

TEST_F(ValueListTextTest, UnsortedReadsKeepTheTextsOrder)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
                       "<Values count=\"2\">\r\n<Value key=\"b\" value=\"1\">\r\n<Value\tkey=\"a\" value=\"2\">\r\n"
                       "</NocturoValues>\r\n";
    LDataStream stream(text.data(), int32_t(text.size()));
    TValueList list(stream, true, nullptr, false);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPairAt(1)->GetKey()[1], 'b');
    EXPECT_EQ(StringValue(list, "a"), "2"); // found by a walk
    EXPECT_EQ(list.mVersion, 1);            // no format-version entry
}

TEST_F(ValueListTextTest, FormsAndGroups)
{
    TValueList list;
    list.SetString(LStr255("A_x"), LStr255("1"), false);
    list.SetString(LStr255("k10chars_0"), LStr255(std::string(200, 'v').c_str()), false);
    list.SetString(LStr255("k10chars_1"), LStr255(std::string(230, 'w').c_str()), false);
    const std::string text = WrittenText(list);
    // A new group starts with an empty line.
    EXPECT_NE(text.find("\r\n\r\n<Value key=\"A_x\" value=\"1\">\r\n"), std::string::npos);
    // 200 + 10 + 35 fits a line; 230 + 10 + 35 does not.
    EXPECT_NE(text.find("<Value key=\"k10chars_0\" value=\"" + std::string(200, 'v') + "\">\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n<Block key=\"k10chars_1\">" + std::string(230, 'w') + "</Block>\r\n\r\n"),
              std::string::npos);
    // No third header line for list 32767: two header lines, then the elements.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n<Value key=\"WriterName\"", 0), 0u);

    // Grouping by the text after the first "_".
    TValueList byTail;
    byTail.mGroupMode = 2;
    byTail.SetString(LStr255("a_same"), LStr255("1"), false);
    byTail.SetString(LStr255("b_same"), LStr255("2"), false);
    byTail.SetString(LStr255("c_other"), LStr255("3"), false);
    const std::string tail = WrittenText(byTail);
    EXPECT_NE(tail.find("value=\"1\">\r\n<Value key=\"b_same\""), std::string::npos);
    EXPECT_NE(tail.find("value=\"2\">\r\n\r\n<Value key=\"c_other\""), std::string::npos);
}

TEST_F(ValueListTextTest, EveryKindOfValueSurvivesARoundTrip)
{
    TValueList list;
    std::string allBytes;
    for (int i = 0; i < 256; ++i)
        allBytes += char(i);
    SetBlockText(list, "bytes", allBytes + "</Block>" + allBytes);
    list.SetString(LStr255("escape"), LStr255("C:\\$22 is not a quote"), false);
    list.SetString(LStr255("tabs"), LStr255("a\tb"), false);
    list.SetString(LStr255("quote\"d"), LStr255("\""), false);
    list.SetString(LStr255("gt>"), LStr255("x > y"), false);
    list.SetString(LStr255("key=value="), LStr255("value="), false);
    list.SetString(LStr255(std::string(200, 'k').c_str()), LStr255(std::string(40, '"').c_str()), false);
    const auto read = ReadText(WrittenText(list));
    for (int32_t i = 1; i <= list.GetCount(); ++i) {
        const TValuePair* original = list.GetPairAt(i);
        LStr255 key;
        original->GetKey(key);
        const TValuePair* back = read->FindPair(key);
        ASSERT_NE(back, nullptr) << Text(key);
        EXPECT_EQ(std::string(back->ValueBytes(), size_t(back->ValueSize())),
                  std::string(original->ValueBytes(), size_t(original->ValueSize())))
            << Text(key);
    }
}

// Reals come back as the same double: the 18 decimals where they suffice, else the shortest
// text that does, so a huge or tiny one keeps its value and a one-minute step its last digit;
// other digit counts stay as asked.
TEST_F(ValueListTextTest, RealsComeBackAsTheSameDouble)
{
    const double values[] = {1.0 / 1440.0, 3e306, -3e306, 8e-10, 8.000000000123e-10, 2451545.0,
                             0.1, -0.0, 1e-300, 5e-324, 1.7976931348623157e308, 47.5 * 0.017453292519943295};
    for (const double value : values) {
        TValueList list;
        list.SetDouble(LStr255("real"), value, 1, 18, false);
        const auto read = ReadText(WrittenText(list));
        double back = 0.0;
        ASSERT_TRUE(read->GetDouble(LStr255("real"), back)) << value;
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
        EXPECT_EQ(back, value) << StringValue(list, "real");
    }
    TValueList list;
    list.SetDouble(LStr255("whole"), 2451545.0, 1, 18, false);
    list.SetDouble(LStr255("half"), 0.5, 1, 18, false);
    list.SetDouble(LStr255("six"), 0.5, 1, 6, false);
    list.SetDouble(LStr255("minute"), 1.0 / 1440.0, 1, 18, false);
    list.SetDouble(LStr255("huge"), 3e306, 1, 18, false);
    EXPECT_EQ(StringValue(list, "whole"), "2451545.000000000000000000");
    EXPECT_EQ(StringValue(list, "half"), "0.500000000000000000");
    EXPECT_EQ(StringValue(list, "six"), "0.500000");
    EXPECT_EQ(StringValue(list, "minute"), "0.0006944444444444445");
    EXPECT_EQ(StringValue(list, "huge"), "3e+306");
}

TEST_F(ValueListTextTest, NestedListsTravelAsBlocks)
{
    // A message part holding a list that holds a list ...: no depth limit, no recursion.
    std::string inner;
    for (int depth = 0; depth < 40; ++depth) {
        TValueList level;
        level.SetLong(LStr255("depth"), depth, false);
        if (!inner.empty())
            SetBlockText(level, "inner", inner);
        inner = WrittenText(level);
    }
    for (int depth = 39; depth >= 0; --depth) {
        const auto level = ReadText(inner);
        int32_t read = -1;
        ASSERT_TRUE(level->GetLong(LStr255("depth"), read));
        EXPECT_EQ(read, depth);
        if (depth > 0) {
            const TValuePair* pair = level->FindPair(LStr255("inner"));
            ASSERT_NE(pair, nullptr);
            inner.assign(pair->ValueBytes(), size_t(pair->ValueSize()));
        }
    }
}

// Where the closing line of a text is complete.
size_t CompleteAt(const std::string& text)
{
    return text.find("</NocturoValues>") + std::strlen("</NocturoValues>");
}

TEST_F(ValueListTextTest, EveryCutOfAGoldenFileIsRefused)
{
    for (const char* name : {"written-list.txt", "legacy-list.txt"}) {
        const std::string whole = ReadTestFile(name);
        const size_t complete = CompleteAt(whole);
        const int32_t wholeCount = ReadText(whole)->GetCount();
        for (size_t cut = 1; cut <= whole.size(); ++cut) {
            std::string part = whole.substr(0, cut);
            TValueList list;
            list.SetString(LStr255("before"), LStr255("kept"), false);
            LDataStream stream(part.data(), int32_t(part.size()));
            if (cut < complete) {
                try {
                    list.Read(stream, true, true);
                    ADD_FAILURE() << name << " cut at " << cut << " was read as whole";
                } catch (const LException& error) {
                    EXPECT_EQ(error.GetErrorCode(), err_AssertFailed);
                }
                EXPECT_EQ(list.GetCount(), 1) << name << " cut at " << cut;
            } else {
                EXPECT_NO_THROW(list.Read(stream, true, true)) << name << " cut at " << cut;
                EXPECT_EQ(list.GetCount(), wholeCount + 1);
            }
        }
    }
}

TEST_F(ValueListTextTest, EveryCorruptedByteIsReadOrRefusedCleanly)
{
    // Any one byte of a golden file changed to a character that matters to the form: the read
    // either succeeds or throws the reader's error; it never fails in any other way.
    const char replacements[] = {'\0', '"', '>', '\r', '\n', '<', '9', '\xFF'};
    for (const char* name : {"written-list.txt", "legacy-list.txt"}) {
        const std::string whole = ReadTestFile(name);
        for (size_t at = 0; at < whole.size(); ++at) {
            for (char replacement : replacements) {
                std::string text = whole;
                text[at] = replacement;
                LDataStream stream(text.data(), int32_t(text.size()));
                TValueList list;
                try {
                    list.Read(stream, true, true);
                } catch (const LException& error) {
                    EXPECT_EQ(error.GetErrorCode(), err_AssertFailed);
                    EXPECT_EQ(list.GetCount(), 0);
                }
            }
        }
    }
}

TEST_F(ValueListTextTest, FaultyTextsAreRefusedWithTheirLine)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
    const std::string tail = "</NocturoValues>\r\n";
    const struct {
        const char* fault;
        std::string body;
        const char* line;
    } cases[] = {
        {"element not closed", "<Value key=\"a\" value=\"1\"\r\n\r\n", "line 3"},
        {"element over three lines", "<Value key=\"a\" value=\"1\r\n2\r\n3\">\r\n", "line 3"},
        {"no key attribute", "<Value name=\"a\" value=\"1\">\r\n", "line 3"},
        {"empty key", "<Value key=\"\" value=\"1\">\r\n", "line 3"},
        {"no value attribute", "<Value key=\"a\">\r\n", "line 3"},
        {"key not quoted", "<Value key=a value=\"1\">\r\n", "line 3"},
        {"NUL in a value", std::string("<Value key=\"a\" value=\"x\0y\">\r\n", 30), "line 3"},
        {"over-long line", "<Value key=\"a\" value=\"" + std::string(300, 'x') + "\">\r\n", "line 3"},
        {"block without end word", "\r\n<Block key=\"b\">abc\r\n", "line 4"},
        {"block end word mismatched", "\r\n<Block key=\"b\" size=\"3\">abc</Blok>\r\n\r\n", "line 4"},
        {"block size past the end", "\r\n<Block key=\"b\" size=\"999999999\">abc</Block>\r\n\r\n", "line 4"},
        {"block size absurd", "\r\n<Block key=\"b\" size=\"99999999999999\">abc</Block>\r\n\r\n", "line 4"},
        {"block size not a number", "\r\n<Block key=\"b\" size=\"-3\">abc</Block>\r\n\r\n", "line 4"},
        {"block with another attribute", "\r\n<Block key=\"b\" kind=\"x\">abc</Block>\r\n\r\n", "line 4"},
        {"text after a block", "\r\n<Block key=\"b\" size=\"3\">abc</Block>junk\r\n\r\n", "line 4"},
    };
    for (const auto& row : cases) {
        std::string text = head + row.body + tail;
        TValueList list;
        list.SetString(LStr255("before"), LStr255("kept"), false);
        LDataStream stream(text.data(), int32_t(text.size()));
        try {
            list.Read(stream, true, true);
            ADD_FAILURE() << row.fault << " was accepted";
        } catch (const LException& error) {
            EXPECT_EQ(error.GetErrorCode(), err_AssertFailed) << row.fault;
            EXPECT_NE(error.GetErrorMessage().find(row.line), std::string::npos)
                << row.fault << ": " << error.GetErrorMessage();
        }
        EXPECT_EQ(list.GetCount(), 1) << row.fault;
    }

    // Text that is no value list at all, binary bytes included.
    for (const std::string& text : {std::string("hello\r\n"), std::string("\x01\x02\xFF\0\x7F", 5),
                                    head + "<Value key=\"a\" value=\"1\">\r\n"}) {
        EXPECT_THROW(ReadText(text), LException);
    }
    // Nothing but white space is an empty list.
    EXPECT_EQ(ReadText(" \r\n\t\r\n")->GetCount(), 0);
}

TEST_F(ValueListTextTest, OnlyABlockHoldingTheEndWordSaysItsSize)
{
    TValueList list;
    SetBlockText(list, "plain", "no end word here");
    SetBlockText(list, "holds", "a</Block>b");
    const std::string text = WrittenText(list);
    EXPECT_NE(text.find("\r\n<Block key=\"plain\">no end word here</Block>\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n<Block key=\"holds\" size=\"10\">a</Block>b</Block>\r\n"), std::string::npos);
    const auto read = ReadText(text);
    const TValuePair* holds = read->FindPair(LStr255("holds"));
    ASSERT_NE(holds, nullptr);
    EXPECT_EQ(std::string(holds->ValueBytes(), size_t(holds->ValueSize())), "a</Block>b");
}

// Every key length, set and read, plain and block: a key is either refused with a clear error
// or written and read back whole; nothing is left out in silence.
TEST_F(ValueListTextTest, EveryKeyLengthRoundTripsOrIsRefused)
{
    const std::string head = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
    const std::string tail = "</NocturoValues>\r\n";
    for (int length = 1; length <= 300; ++length) {
        for (const bool asBlock : {false, true}) {
            // Quotes make the written key four times longer: every third character is one.
            for (const bool withQuotes : {false, true}) {
                std::string key;
                for (int i = 0; i < length; ++i)
                    key += withQuotes && i % 3 == 1 ? '"' : 'k';
                const bool fits = WrittenKeyLength(key) <= kLongestValueListKey;
                const std::string what = std::to_string(length) + (asBlock ? " block" : " plain")
                    + (withQuotes ? " quoted" : "");

                if (length <= 255) {
                    TValueList list;
                    LStr255 keyText;
                    keyText.AssignBytes(key.data(), uint8_t(length));
                    try {
                        if (asBlock) {
                            void* block = AllocBlock(1);
                            *static_cast<char*>(block) = 'v';
                            list.SetBlock(keyText, block, 1, false);
                        } else {
                            list.SetString(keyText, LStr255("v"), false);
                        }
                        EXPECT_TRUE(fits) << what << " was accepted";
                    } catch (const LException& error) {
                        EXPECT_FALSE(fits) << what << ": " << error.GetErrorMessage();
                        EXPECT_EQ(error.GetErrorCode(), err_AssertFailed);
                        EXPECT_NE(error.GetErrorMessage().find("longer than 222"), std::string::npos);
                        EXPECT_EQ(list.GetCount(), 0);
                    }
                    if (fits) {
                        char buffer[4096];
                        LDataStream stream(buffer, sizeof buffer);
                        EXPECT_TRUE(list.Write(stream, kNoThirdHeaderLine, 0)) << what;
                        const auto read = ReadText(std::string(buffer, size_t(stream.GetMarker())));
                        const TValuePair* back = read->FindPair(keyText);
                        ASSERT_NE(back, nullptr) << what;
                        if (asBlock) {
                            EXPECT_TRUE(back->IsBlock()) << what; // a long plain one may become a block
                        }
                        EXPECT_EQ(std::string(back->ValueBytes(), size_t(back->ValueSize())), "v") << what;
                    }
                }

                // The same key in a text: read when a list could hold it, else refused.
                std::string escaped;
                for (char c : key)
                    escaped += c == '"' ? std::string("\\$22") : std::string(1, c);
                const std::string element = asBlock ? "\r\n<Block key=\"" + escaped + "\">v</Block>\r\n\r\n"
                                                    : "<Value key=\"" + escaped + "\" value=\"v\">\r\n";
                try {
                    const auto read = ReadText(head + element + tail);
                    EXPECT_TRUE(fits) << what << " was read";
                    EXPECT_EQ(read->GetCount(), 1) << what;
                } catch (const LException& error) {
                    EXPECT_FALSE(fits) << what << ": " << error.GetErrorMessage();
                    EXPECT_NE(error.GetErrorMessage().find(asBlock ? "line 4" : "line 3"), std::string::npos)
                        << error.GetErrorMessage();
                }
            }
        }
    }
}

TEST_F(ValueListTextTest, KeysTheTextCannotCarryAreRefusedWhenSet)
{
    // The header words are refused too: the writer puts the product's name and version there
    // and would leave such an entry out.
    const std::string faults[] = {std::string("line\nbreak"), std::string("cr\rhere"), std::string("nul\0in", 6),
                                  std::string("C:\\$22"), std::string("   "), std::string("WriterName"),
                                  std::string(" WriterVersion ")};
    for (const std::string& key : faults) {
        TValueList list;
        LStr255 keyText;
        keyText.AssignBytes(key.data(), uint8_t(key.size()));
        EXPECT_THROW(list.SetString(keyText, LStr255("1"), false), LException) << key;
        void* block = AllocBlock(4); // freed by the refusal
        EXPECT_THROW(list.SetBlock(keyText, block, 4, false), LException) << key;
        EXPECT_EQ(list.GetCount(), 0) << key;
    }
    // Blanks around a key are trimmed, not refused.
    TValueList list;
    list.SetString(LStr255("  padded "), LStr255("1"), false);
    EXPECT_EQ(StringValue(list, "padded"), "1");
}

TEST_F(ValueListTextTest, WriteReportsAnEntryItLeavesOut)
{
    // Only a key changed behind the setters' back can be unwritable.
    TValueList list;
    list.SetString(LStr255("fine"), LStr255("1"), false);
    list.SetString(LStr255("broken"), LStr255("2"), false);
    const_cast<TValuePair*>(list.GetPairAt(1))->MutableKey()[3] = '\n'; // "br\nken"
    char buffer[4096];
    LDataStream stream(buffer, sizeof buffer);
    EXPECT_FALSE(list.Write(stream, kNoThirdHeaderLine, 0));
    const auto read = ReadText(std::string(buffer, size_t(stream.GetMarker())));
    EXPECT_EQ(StringValue(*read, "fine"), "1");

    // Saving it leaves the file as it was.
    TempFolder folder;
    folder.Write("settings.txt", "old");
    EXPECT_EQ(list.WriteFile(folder.Spec("settings.txt")), -50);
    EXPECT_EQ(folder.Read("settings.txt"), "old");
}

TEST_F(ValueListTextTest, KeysAndValuesThatLookLikeTheFormRoundTrip)
{
    TValueList list;
    list.SetString(LStr255("k"), LStr255("> note"), false);
    list.SetString(LStr255(">key"), LStr255("v"), false);
    list.SetString(LStr255(">"), LStr255(">"), false);
    SetBlockText(list, ">block", ">bytes");
    // Entries named like the header words are entries: they neither vanish nor switch the
    // character set (which would turn the CR below into a LF).
    list.SetString(LStr255("CharacterSet "), LStr255("file"), false);
    list.SetString(LStr255("WriterName_x"), LStr255("mine"), false);
    SetBlockText(list, "cr", "a\rb");
    const auto read = ReadText(WrittenText(list));
    EXPECT_EQ(StringValue(*read, "k"), "> note");
    EXPECT_EQ(StringValue(*read, ">key"), "v");
    EXPECT_EQ(StringValue(*read, ">"), ">");
    EXPECT_EQ(StringValue(*read, ">block"), ">bytes");
    EXPECT_EQ(StringValue(*read, "CharacterSet"), "file");
    EXPECT_EQ(StringValue(*read, "WriterName_x"), "mine");
    EXPECT_EQ(StringValue(*read, "cr"), "a\rb");

    // A header word with blanks around it in a text is still the header word.
    const std::string text = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n"
                             "<Value key=\" CharacterSet \" value=\"native\">\r\n"
                             "\r\n<Block key=\"cr\">a\rb</Block>\r\n\r\n</NocturoValues>\r\n";
    const auto header = ReadText(text);
    EXPECT_EQ(header->GetCount(), 1);
    EXPECT_EQ(StringValue(*header, "cr"), "a\rb");
}

// Random keys and values from the characters that matter to the form: whatever the setters
// accept is read back as the same bytes, and a second write gives the same text.
TEST_F(ValueListTextTest, RandomKeysAndValuesSurviveReadWriteRead)
{
    const char alphabet[] = {'"', '>', '<', ' ', '=', '\\', '$', '2', '/', '\r', '\n', '\0', '\t', 'a', 'Z', '\xE9', '\xFF'};
    std::mt19937 random(37);
    auto pick = [&](int longest, bool forKey) {
        std::string text;
        const int length = int(random() % uint32_t(longest + 1));
        for (int i = 0; i < length; ++i) {
            char c = alphabet[random() % sizeof alphabet];
            if (forKey && (c == '\r' || c == '\n' || c == '\0'))
                c = 'k';
            text += c;
        }
        return text;
    };
    for (int round = 0; round < 50; ++round) {
        TValueList list;
        for (int entry = 0; entry < 20; ++entry) {
            const std::string key = pick(60, true);
            const std::string value = pick(entry % 4 == 0 ? 600 : 120, false);
            LStr255 keyText;
            keyText.AssignBytes(key.data(), uint8_t(key.size()));
            try {
                if (entry % 3 == 0 || value.size() > 255) {
                    void* block = AllocBlock(uint32_t(value.size() + 1));
                    std::memcpy(block, value.data(), value.size());
                    list.SetBlock(keyText, block, int32_t(value.size()), false);
                } else {
                    LStr255 valueText;
                    valueText.AssignBytes(value.data(), uint8_t(value.size()));
                    list.SetString(keyText, valueText, false);
                }
            } catch (const LException&) {
                // A key the text form cannot carry (empty, or holding the escape) is refused.
            }
        }
        const std::string first = WrittenText(list);
        const auto read = ReadText(first);
        for (int32_t i = 1; i <= list.GetCount(); ++i) {
            const TValuePair* original = list.GetPairAt(i);
            LStr255 key;
            original->GetKey(key);
            const TValuePair* back = read->FindPair(key);
            ASSERT_NE(back, nullptr) << "round " << round << " key " << Text(key);
            EXPECT_EQ(std::string(back->ValueBytes(), size_t(back->ValueSize())),
                      std::string(original->ValueBytes(), size_t(original->ValueSize())))
                << "round " << round << " key " << Text(key);
        }
        EXPECT_EQ(WrittenText(*read), first) << "round " << round;
    }
}

TEST_F(ValueListTextTest, FilesAreReadCreatedAndReplacedWhole)
{
    TempFolder folder;
    // A missing file reads as an empty list of version 1 and is left behind empty.
    std::unique_ptr<TValueList> missing(TValueList::NewFromFile(folder.Spec("new.txt"), true));
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->GetCount(), 0);
    EXPECT_EQ(missing->mVersion, 1);
    EXPECT_EQ(folder.Read("new.txt"), "");

    TValueList list;
    FillGoldenList(list);
    EXPECT_EQ(list.WriteFile(folder.Spec("settings.txt")), 0);
    EXPECT_EQ(folder.Read("settings.txt"), ReadTestFile("written-list.txt"));
    std::unique_ptr<TValueList> back(TValueList::NewFromFile(folder.Spec("settings.txt"), true));
    EXPECT_EQ(StringValue(*back, "A_y"), "two  words");

    // A file cut short is refused and stays as it was.
    const std::string cut = ReadTestFile("written-list.txt").substr(0, 200);
    folder.Write("cut.txt", cut);
    EXPECT_THROW(TValueList::NewFromFile(folder.Spec("cut.txt"), true), LException);
    EXPECT_EQ(folder.Read("cut.txt"), cut);
}

TEST_F(ValueListTextTest, RecognisesValueListStreams)
{
    std::string text = ReadTestFile("written-list.txt");
    LDataStream stream(text.data(), int32_t(text.size()));
    EXPECT_TRUE(TValueList::IsValueListStream(&stream));
    EXPECT_EQ(stream.GetMarker(), 0);
    EXPECT_FALSE(TValueList::IsValueListStream(nullptr));
    std::string late = std::string(2000, ' ') + text;
    LDataStream lateStream(late.data(), int32_t(late.size()));
    EXPECT_FALSE(TValueList::IsValueListStream(&lateStream));
}

} // namespace

TEST_F(ValueListTextTest, ListsReadFromTextAreMarkedAsFromAFileAndCopiesKeepTheOrigin)
{
    TValueList made;
    EXPECT_EQ(ValueListOrigin::Local, made.mOrigin);
    made.SetCString("A", "1");
    std::unique_ptr<TValueList> read = ReadText(WrittenText(made));
    EXPECT_EQ(ValueListOrigin::File, read->mOrigin);
    read->mOrigin = ValueListOrigin::Remote;
    TValueList copy(*read);
    EXPECT_EQ(ValueListOrigin::Remote, copy.mOrigin);
}
