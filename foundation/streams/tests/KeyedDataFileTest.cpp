// The keyed data file: the bytes of new and rewritten files, replaced records, damaged files.

#include "foundation/streams/KeyedDataFile.h"

#include "foundation/files/FileSpecs.h"
#include "foundation/streams/TFastHandleStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class KeyedDataFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nc-keyed-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        ASSERT_EQ(PathToFSSpecAllowMissing((mFolder + "/prefs.dat").c_str(), mSpec), 0);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    std::string Bytes() const
    {
        std::ifstream in(mFolder + "/prefs.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const std::string& bytes) const
    {
        std::ofstream(mFolder + "/prefs.dat", std::ios::binary) << bytes;
    }
    static void Put(TFastHandleStream* stream, const std::string& bytes)
    {
        ASSERT_NE(stream, nullptr);
        stream->WriteBlock(bytes.data(), int32_t(bytes.size()));
    }
    static std::string Record(TKeyedDataFile& file, OSType type, int32_t id)
    {
        int32_t offset = 0;
        int32_t length = 0;
        LStream* source = file.FindRecord(type, id, offset, length);
        if (source == nullptr)
            return "<none>";
        if (length == kKeyedLengthInStream)
            length = source->GetLength();
        std::string bytes(size_t(length), '\0');
        source->SetMarker(offset, streamFrom_Start);
        source->ReadData(bytes.data(), length);
        return bytes;
    }

    std::string mFolder;
    FSSpec mSpec{};
};

std::string Be32(uint32_t value)
{
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

TEST_F(KeyedDataFileTest, AMissingFileIsCreatedEmpty)
{
    {
        TKeyedDataFile file(mSpec);
        EXPECT_EQ(file.GetRecordCount(), 0);
        int32_t offset = 5;
        int32_t length = 5;
        EXPECT_EQ(file.FindRecord(FourCC("gPRF"), 134, offset, length), nullptr);
        EXPECT_EQ(offset, 0);
        EXPECT_EQ(length, 0);
    }
    EXPECT_EQ(Bytes(), std::string("\x0B\xD1\x6A\x6D\0\0\0\x01", 8) + std::string(12, '\0'));
}

TEST_F(KeyedDataFileTest, RecordsAreWrittenAfterTheIndexInOrder)
{
    {
        TKeyedDataFile file(mSpec);
        Put(file.NewRecord(FourCC("gPRF"), 134), "WN32abcd");
        Put(file.NewRecord(FourCC("othr"), -2), "xyz");
        EXPECT_EQ(Record(file, FourCC("gPRF"), 134), "WN32abcd");
        EXPECT_EQ(file.Close(), 0);
    }
    const std::string expected = std::string("\x0B\xD1\x6A\x6D\0\0\0\x01", 8) + std::string(8, '\0') + Be32(2)
        + "gPRF" + Be32(134) + Be32(76) + Be32(8) + std::string(12, '\0')
        + "othr" + Be32(uint32_t(-2)) + Be32(84) + Be32(3) + std::string(12, '\0') + "WN32abcdxyz";
    EXPECT_EQ(Bytes(), expected);

    // Read back in place, then one record replaced: one entry, the second content.
    {
        TKeyedDataFile file(mSpec);
        EXPECT_EQ(file.GetRecordCount(), 2);
        EXPECT_EQ(Record(file, FourCC("othr"), -2), "xyz");
        Put(file.NewRecord(FourCC("gPRF"), 134), "first");
        Put(file.NewRecord(FourCC("gPRF"), 134), "second!");
        EXPECT_EQ(file.GetRecordCount(), 2);
    }
    TKeyedDataFile file(mSpec);
    EXPECT_EQ(Record(file, FourCC("gPRF"), 134), "second!");
    EXPECT_EQ(Record(file, FourCC("othr"), -2), "xyz");
}

TEST_F(KeyedDataFileTest, HeadersOfVersion0AndForeignFiles)
{
    // Version 0: signature, version, reserved, count (16 bytes).
    WriteBytes(Be32(kKeyedDataFileSignature) + Be32(0) + Be32(0) + Be32(1) + "abcd" + Be32(7) + Be32(44)
               + Be32(2) + std::string(12, '\0') + "hi");
    {
        TKeyedDataFile file(mSpec);
        EXPECT_EQ(file.GetVersion(), 0);
        EXPECT_EQ(Record(file, FourCC("abcd"), 7), "hi");
    }
    // Not a keyed file: no records; adding one leaves a well-formed file with just that one.
    WriteBytes("plain text, not a keyed file");
    {
        TKeyedDataFile file(mSpec);
        EXPECT_EQ(file.GetRecordCount(), 0);
        Put(file.NewRecord(FourCC("gPRF"), 1), "z");
    }
    TKeyedDataFile file(mSpec);
    EXPECT_EQ(file.GetRecordCount(), 1);
    EXPECT_EQ(Record(file, FourCC("gPRF"), 1), "z");
}

TEST_F(KeyedDataFileTest, EntriesPointingOutsideTheFileAreLeftOut)
{
    const std::string header = Be32(kKeyedDataFileSignature) + Be32(1) + Be32(0) + Be32(0);
    const std::string good = "good" + Be32(1) + Be32(20 + 3 * 28) + Be32(2) + std::string(12, '\0');
    const std::string past = "past" + Be32(1) + Be32(20 + 3 * 28) + Be32(0x7FFFFFF0) + std::string(12, '\0');
    const std::string negative = "negv" + Be32(1) + Be32(uint32_t(-8)) + Be32(2) + std::string(12, '\0');
    // The count claims a billion entries: only the three the file holds are read.
    WriteBytes(header + Be32(1000000000) + good + past + negative + "ok");
    TKeyedDataFile file(mSpec);
    EXPECT_EQ(file.GetRecordCount(), 1);
    EXPECT_EQ(Record(file, FourCC("good"), 1), "ok");
    EXPECT_EQ(Record(file, FourCC("past"), 1), "<none>");
    EXPECT_GT(file.GetDroppedEntryCount(), 2);
}

} // namespace
