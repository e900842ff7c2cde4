#include "foundation/strings/CharTranslation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCache.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/strings/tests/MissingStringItems.h"
#include "platform/powerplant/LException.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>
#include <vector>

// Every allocation through operator new in this test program is counted.
std::atomic<int64_t> gAllocations{0};

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// GCC takes these for a mismatched pair; they are the matching pair of the replacements above.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::vector<uint8_t> StringList(const std::vector<std::string>& entries, int count = -1)
{
    const int n = count < 0 ? int(entries.size()) : count;
    std::vector<uint8_t> data = {uint8_t(n >> 8), uint8_t(n)};
    for (const auto& e : entries) {
        data.push_back(uint8_t(e.size()));
        data.insert(data.end(), e.begin(), e.end());
    }
    return data;
}

std::vector<uint8_t> PString(const std::string& text)
{
    std::vector<uint8_t> data = {uint8_t(text.size())};
    data.insert(data.end(), text.begin(), text.end());
    return data;
}

// A resource file in memory with a few lists, strings and translation tables.
class StringLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint8_t> outbound(256), inbound(256);
        for (int i = 0; i < 256; ++i)
            outbound[size_t(i)] = inbound[size_t(i)] = uint8_t(i);
        inbound['{'] = 0xE9;  // the file's '{' is the program's é
        outbound[0xE9] = '{';
        const std::vector<ResourceFileEntry> entries = {
            {FourCC("STR#"), 1000, StringList({"first", "12\xBA north", "@10 and @1", ""})},
            {FourCC("STR "), 1000, PString("single \xBA")},
            {FourCC("STR#"), 1001, StringList({"only"}, 3)}, // claims more entries than it holds
            {FourCC("STR#"), 1002, {0x00}},                  // too short to hold a count
            {FourCC("STR "), 1003, {0x40, 'a', 'b'}},        // length byte past the data
            {FourCC("TrAn"), 128, outbound},
            {FourCC("TrAn"), 129, inbound},
        };
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
        GetStringListCache().Flush();
    }
    void TearDown() override
    {
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }
};

std::string Text(const LString& s) { return s.ToStdString(); }

} // namespace

TEST_F(StringLists, EntriesAndSingleStrings)
{
    EXPECT_EQ(Text(LStr255(1000, 1)), "first");
    EXPECT_EQ(Text(LStr255(1000, 2)), "12\xB0 north"); // 0xBA becomes the degree sign 0xB0
    EXPECT_EQ(Text(LStr255(1000, 4)), "");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Text(LStr255(1000, 5)), ""), "string list 1000 has no item 5"); // past the count
    EXPECT_EQ(Text(LStr255(1000, 0)), "single \xB0");     // index 0 or less: the single string
    EXPECT_EQ(Text(LStr255(1000, -5)), "single \xB0");
    EXPECT_EQ(Text(LStr255(1002, 0)), "");                // no single string of that id
    EXPECT_EQ(Text(LStr255(1003, 0)), "ab");              // cut to the resource's bytes
    EXPECT_EQ(Text(LStr255(1001, 1)), "only");
    // The count is believed only as far as the bytes go; a list too short for a count is empty.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Text(LStr255(1001, 3)), ""), "string list 1001 has no item 3");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Text(LStr255(1002, 1)), ""), "string list 1002 has no item 1");

    unsigned char small[6] = {};
    LString fiveChars(6, small);
    EXPECT_EQ(Text(fiveChars.AssignResource(1000, 2)), "12\xB0 n");
}

TEST_F(StringLists, EachListIsLoadedOnceAndKept)
{
    auto& cache = GetStringListCache();
    EXPECT_EQ(cache.CountLists(), 0);
    LStr255 first(1001, 1);
    LStr255 a(1000, 1), b(1000, 3);
    EXPECT_NONFATAL_FAILURE(LStr255(1000, 9), "has no item 9");
    EXPECT_EQ(cache.CountLists(), 2);
    EXPECT_NONFATAL_FAILURE(LStr255(1002, 1), "string list 1002 has no item 1");
    LStr255(1000, 0); // single strings are not cached
    EXPECT_EQ(cache.CountLists(), 3);
    for (int16_t id : {1000, 1001, 1002})
        EXPECT_TRUE(cache.HoldsList(id)) << id; // found by key whatever the loading order
    EXPECT_FALSE(cache.HoldsList(999));

    // The cached copy survives the resource file's closing.
    CloseAllResourceFiles();
    EXPECT_EQ(Text(LStr255(1000, 1)), "first");
}

TEST_F(StringLists, MissingListRaisesEveryTimeButReadsEmptyAsText)
{
    auto& cache = GetStringListCache();
    unsigned char buffer[256];
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            cache.GetString(buffer, 4242, 1);
            FAIL() << "no exception";
        } catch (const LException& e) {
            EXPECT_EQ(e.GetErrorCode(), resNotFound);
        }
        EXPECT_EQ(buffer[0], 0);
    }
    EXPECT_FALSE(cache.HoldsList(4242));
    // The program reads the empty text; the test build fails the test that reads it.
    LStr255 text("old");
    EXPECT_NONFATAL_FAILURE(text.AssignResource(4242, 1), "string list 4242 has no item 1");
    EXPECT_EQ(Text(text), "");
}

TEST_F(StringLists, MarkerReplacement)
{
    // "@1" also matches the start of "@10": replaced first it leaves the 0 behind.
    LStr255 early(1000, 3);
    EXPECT_TRUE(early.ReplaceParameter(1, LStr255("X")));
    EXPECT_EQ(Text(early), "X0 and @1");

    LStr255 ordered(1000, 3);
    EXPECT_TRUE(ordered.ReplaceParameter(10, LStr255("ten")));
    EXPECT_TRUE(ordered.ReplaceParameter(1, LStr255("one")));
    EXPECT_EQ(Text(ordered), "ten and one");

    // Only the first occurrence; a missing marker changes nothing.
    LStr255 twice("@2 @2");
    EXPECT_TRUE(twice.ReplaceParameter(2, LStr255("b")));
    EXPECT_EQ(Text(twice), "b @2");
    EXPECT_FALSE(twice.ReplaceParameter(3, LStr255("c")));
    EXPECT_EQ(Text(twice), "b @2");
}

TEST_F(StringLists, TranslationTables)
{
    LStr255 text("caf{");
    // Until the tables are loaded every byte maps to itself.
    EXPECT_EQ(Text(LStr255(text).TranslateFromFile()), "caf{");
    LoadCharTranslationTables();
    EXPECT_EQ(Text(text.TranslateFromFile()), "caf\xE9");
    EXPECT_EQ(Text(text.TranslateToFile()), "caf{");
    char bytes[] = "{x{";
    TranslateBufferFromFile(bytes, 2);
    EXPECT_STREQ(bytes, "\xE9x{");

    // A file without the tables leaves the loaded ones as they are.
    CloseAllResourceFiles();
    LoadCharTranslationTables();
    EXPECT_EQ(InboundCharTable()[uint8_t('{')], 0xE9);
}

// The test build fails any test that reads an item the resource file lacks, naming the list and
// the index; a read of an item that exists records nothing.
TEST_F(StringLists, ReadingAMissingItemFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(LStr255(4343, 2), "string list 4343 has no item 2");
    EXPECT_NONFATAL_FAILURE(LStr255(1000, 77), "string list 1000 has no item 77");
    EXPECT_TRUE(MissingStringItemsRead([] { LStr255(1000, 4); }).empty()); // an empty item exists
    // From another thread too.
    const auto fromWorker = MissingStringItemsRead([] {
        testing::TestPartResultArray results;
        testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS,
                                                           &results);
        std::thread([] { LStr255(1000, 6); }).join();
        ASSERT_EQ(results.size(), 1);
        EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("string list 1000 has no item 6"),
                  std::string::npos);
    });
    EXPECT_TRUE(fromWorker.empty());
}

// A count in the header that the bytes cannot hold makes no more allocations than the bytes
// allow: "23 27 00 00" claims 8,999 items in four bytes.
TEST(StringListCount, IsCappedByTheResourcesLength)
{
    const std::vector<ResourceFileEntry> entries = {
        {FourCC("STR#"), 2000, {0x23, 0x27, 0x00, 0x00}},
        {FourCC("STR#"), 2001, {0x7F, 0xFF, 0x03, 'a', 'b'}}, // an item reaching past the end
    };
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
    ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
    for (const auto& [id, items] : {std::pair<int16_t, int32_t>{2000, 2}, {2001, 0}}) {
        const int64_t before = gAllocations.load();
        TStringListCache list(id);
        EXPECT_LT(gAllocations.load() - before, 8) << id; // a few blocks, whatever the count claims
        EXPECT_EQ(list.GetCount(), items) << id;
        unsigned char text[256];
        EXPECT_EQ(list.GetString(items, text), items > 0) << id;
        EXPECT_FALSE(list.GetString(items + 1, text)) << id;
    }
    CloseAllResourceFiles();
}
