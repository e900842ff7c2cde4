// The resource file: lookups by type and id, string lists, the file chain, released handles,
// and refusal of damaged files.

#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/quicktime/ResourceFileFormat.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A 'STR#' body: count, then length-prefixed strings.
std::vector<uint8_t> StringList(const std::vector<std::string>& items)
{
    std::vector<uint8_t> out{uint8_t(items.size() >> 8), uint8_t(items.size())};
    for (const std::string& item : items) {
        out.push_back(uint8_t(item.size()));
        out.insert(out.end(), item.begin(), item.end());
    }
    return out;
}

std::vector<uint8_t> BuildFile(const std::vector<ResourceFileEntry>& entries)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
    return bytes;
}

std::vector<uint8_t> SampleFile()
{
    return BuildFile({
        {FourCC("STR#"), 5000, StringList({"Nocturo", "", "Third \xB0"})},
        {FourCC("STR "), 7, Bytes("\x05Hello")},
        {FourCC("PICT"), 128, Bytes("picture-bytes")},
        {FourCC("PICT"), -1, Bytes("")},
    });
}

std::string Text(const unsigned char* pstring)
{
    return std::string(reinterpret_cast<const char*>(pstring + 1), pstring[0]);
}

void PutUInt32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (24 - 8 * i));
}

class ResourceFileTest : public ::testing::Test
{
protected:
    void TearDown() override { CloseAllResourceFiles(); }

    void OpenSample()
    {
        auto bytes = SampleFile();
        ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
    }
};

} // namespace

TEST_F(ResourceFileTest, ResourcesByTypeAndId)
{
    OpenSample();
    Handle picture = GetResource(FourCC("PICT"), 128);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(ResError(), noErr);
    EXPECT_EQ(std::string(*picture, size_t(GetHandleSize(picture))), "picture-bytes");
    EXPECT_TRUE(IsResourceHandle(picture));
    EXPECT_EQ(GetResource(FourCC("PICT"), 128), picture); // the same handle while loaded

    Handle empty = GetResource(FourCC("PICT"), -1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GetHandleSize(empty), 0);

    EXPECT_EQ(GetResource(FourCC("PICT"), 129), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(GetResource(FourCC("pict"), 128), nullptr);
    EXPECT_EQ(CountResources(FourCC("PICT")), 2);
    EXPECT_EQ(CountResources(FourCC("TrAn")), 0);

    ReleaseResource(picture);
    EXPECT_EQ(ResError(), noErr);
    Handle plain = NewHandle(4);
    EXPECT_FALSE(IsResourceHandle(plain));
    ReleaseResource(plain); // not a resource: left alone
    EXPECT_EQ(ResError(), resNotFound);
    DisposeHandle(plain);
}

TEST_F(ResourceFileTest, DisposingAResourceHandleDropsItFromTheMap)
{
    OpenSample();
    Handle picture = GetResource(FourCC("PICT"), 128);
    DisposeHandle(picture);
    Handle again = GetResource(FourCC("PICT"), 128);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(IsResourceHandle(again));
    EXPECT_EQ(GetHandleSize(again), 13);
}

TEST_F(ResourceFileTest, IndexedStringsAndSingleStrings)
{
    OpenSample();
    struct Case
    {
        int16_t list, index;
        const char* text;
        OSErr error;
    };
    const Case cases[] = {
        {5000, 1, "Nocturo", noErr}, {5000, 2, "", noErr},       {5000, 3, "Third \xB0", noErr},
        {5000, 4, "", resNotFound},  {5000, 0, "", resNotFound}, {5000, -3, "", resNotFound},
        {4999, 1, "", resNotFound},
    };
    for (const Case& c : cases) {
        Str255 out;
        out[0] = 99;
        GetIndString(out, c.list, c.index);
        EXPECT_EQ(Text(out), c.text) << c.list << "," << c.index;
        EXPECT_EQ(ResError(), c.error) << c.list << "," << c.index;
    }

    Handle single = GetString(7);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(Text(reinterpret_cast<unsigned char*>(*single)), "Hello");
    ReleaseResource(single);
    EXPECT_EQ(GetString(8), nullptr);
}

TEST_F(ResourceFileTest, ChainSearchesNewestFirstAndGet1OnlyTheCurrent)
{
    auto older =
        BuildFile({{FourCC("TrAn"), 128, Bytes("old")}, {FourCC("TrAn"), 129, Bytes("in")}});
    auto newer = BuildFile({{FourCC("TrAn"), 128, Bytes("new")}});
    int16_t olderRef = 0, newerRef = 0;
    ASSERT_EQ(OpenResourceFileFromMemory(older.data(), older.size(), &olderRef), noErr);
    ASSERT_EQ(OpenResourceFileFromMemory(newer.data(), newer.size(), &newerRef), noErr);
    EXPECT_EQ(CurResFile(), newerRef);

    Handle outbound = GetResource(FourCC("TrAn"), 128);
    ASSERT_NE(outbound, nullptr);
    EXPECT_EQ(std::string(*outbound, 3), "new");
    EXPECT_NE(GetResource(FourCC("TrAn"), 129), nullptr);
    EXPECT_EQ(Get1Resource(FourCC("TrAn"), 129), nullptr);
    EXPECT_EQ(ResError(), resNotFound);
    EXPECT_EQ(CountResources(FourCC("TrAn")), 3);
    EXPECT_EQ(Count1Resources(FourCC("TrAn")), 1);

    CloseResFile(newerRef); // frees its handles; the older file becomes current
    EXPECT_EQ(CurResFile(), olderRef);
    EXPECT_FALSE(IsResourceHandle(outbound));
    Handle old = Get1Resource(FourCC("TrAn"), 128);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(std::string(*old, 3), "old");

    CloseAllResourceFiles();
    EXPECT_EQ(CurResFile(), -1);
    EXPECT_EQ(GetResource(FourCC("TrAn"), 128), nullptr);
    EXPECT_EQ(ResError(), resFNotFound);
}

TEST_F(ResourceFileTest, OpensFromAFileAndReportsAMissingOne)
{
    auto bytes = SampleFile();
    const auto path = std::filesystem::temp_directory_path() /
                      ("nc-resources-" + std::to_string(getpid()) + ".qtr");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    EXPECT_EQ(OpenResourceFile(path.c_str()), noErr);
    EXPECT_NE(GetResource(FourCC("STR#"), 5000), nullptr);
    std::filesystem::resize_file(path, uint64_t(kMaxResourceFileSize) + 1); // sparse
    EXPECT_EQ(OpenResourceFile(path.c_str()), resNotFound);
    std::filesystem::remove(path);
    EXPECT_EQ(OpenResourceFile(path.c_str()), fnfErr);
    EXPECT_EQ(OpenResourceFile(""), paramErr);
}

TEST_F(ResourceFileTest, DamagedFilesAreRefused)
{
    const auto good = SampleFile();
    const size_t firstEntry = kResourceFileHeaderSize;
    auto with = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"shorter than the header", std::vector<uint8_t>(good.begin(), good.begin() + 10)},
        {"cut inside the table", std::vector<uint8_t>(good.begin(), good.begin() + 40)},
        {"cut inside the data", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"another magic", with([](auto& b) { b[0] = 'X'; })},
        {"another version", with([](auto& b) { b[5] = 2; })},
        {"huge entry count", with([](auto& b) { PutUInt32(b, 8, 0xFFFFFFFF); })},
        {"table offset past the end", with([](auto& b) { PutUInt32(b, 12, 0xFFFFFFF0); })},
        {"table inside the header", with([](auto& b) { PutUInt32(b, 12, 4); })},
        {"data offset past the end",
         with([&](auto& b) { PutUInt32(b, firstEntry + 8, 0xFFFFFFFF); })},
        {"data length past the end",
         with([&](auto& b) { PutUInt32(b, firstEntry + 12, 0xFFFFFFF0); })},
        {"duplicate type and id", with([&](auto& b) {
             std::copy(b.begin() + firstEntry + 16, b.begin() + firstEntry + 22,
                       b.begin() + firstEntry);
         })},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenResourceFileFromMemory(c.bytes.data(), c.bytes.size()), resNotFound)
            << c.what;
        EXPECT_EQ(CurResFile(), -1) << c.what;
    }
    // Oversized: refused from its size alone, before a byte is read (ASan would see a read
    // past the small buffer).
    EXPECT_EQ(OpenResourceFileFromMemory(good.data(), size_t(kMaxResourceFileSize) + 1),
              resNotFound);
}

TEST_F(ResourceFileTest, MalformedStringListsReadAsEmpty)
{
    std::vector<uint8_t> claimsMore{0x00, 0x03, 0x02, 'o', 'k', 0x09, 'c', 'u', 't'};
    auto bytes = BuildFile({{FourCC("STR#"), 1, claimsMore}, {FourCC("STR#"), 2, {0x00}}});
    ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size()), noErr);
    Str255 out;
    GetIndString(out, 1, 1);
    EXPECT_EQ(Text(out), "ok");
    for (int16_t index : {2, 3}) {
        GetIndString(out, 1, index);
        EXPECT_EQ(out[0], 0);
        EXPECT_EQ(ResError(), resNotFound);
    }
    GetIndString(out, 2, 1);
    EXPECT_EQ(out[0], 0);
}

TEST(ResourceFileFormat, BuilderRefusesDuplicates)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(
        BuildResourceFile({{FourCC("STR#"), 3, {}}, {FourCC("STR#"), 3, {}}}, bytes, error));
    EXPECT_NE(error.find("'STR#' 3"), std::string::npos) << error;
}
