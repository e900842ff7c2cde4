// The container's byte forms: headers byte for byte, magnitude codes and packed entry words.

#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/MetaChunkedHeader.h"

#include "foundation/streams/LDataStream.h"
#include "math/TTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

MetaChunkedHeader SampleHeader()
{
    MetaChunkedHeader h;
    h.version = 11;
    h.indexKind = 2000;
    h.brightestMagnitude = -146;
    h.faintMagnitude = 1650;
    h.rowCount = 20;
    h.columnCount = 20;
    h.indexOffset = 0x01020304;
    h.indexSize = 3200;
    h.SetName("Sample");
    h.rowsPerCell = 4;
    h.columnsPerCell = 10;
    h.capRows = 4;
    h.cellRows = 3;
    h.cellColumns = 2;
    h.cellIndexOffset = 1234;
    h.cellIndexSize = 128;
    return h;
}

TEST(ChunkedFormatTest, HeadersAreWrittenBigEndianAndReadBackByteForByte)
{
    MetaChunkedHeader h = SampleHeader();
    std::vector<uint8_t> bytes(chunked::kMetaHeaderSize + 4, 0xEE);
    LDataStream out(bytes.data(), int32_t(bytes.size()));
    h.WriteToStream(out);
    EXPECT_EQ(out.GetMarker(), 104);
    EXPECT_EQ(bytes[104], 0xEE);
    // Field positions of the file: version, pad, kind, magnitudes, grid, index, name, cells.
    EXPECT_EQ(bytes[0], 11);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 8),
        (std::vector<uint8_t>{0x00, 0x00, 0x07, 0xD0, 0xFF, 0x6E}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 14, bytes.begin() + 18),
        (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(bytes[22], 6);
    EXPECT_EQ(std::string(bytes.begin() + 23, bytes.begin() + 29), "Sample");
    EXPECT_EQ(bytes[86 + 1], 4);
    EXPECT_EQ(bytes[90 + 1], 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 96, bytes.begin() + 104),
        (std::vector<uint8_t>{0x00, 0x00, 0x04, 0xD2, 0x00, 0x00, 0x00, 0x80}));

    LDataStream in(bytes.data(), int32_t(bytes.size()));
    MetaChunkedHeader back(in);
    EXPECT_EQ(in.GetMarker(), 104);
    std::vector<uint8_t> again(chunked::kMetaHeaderSize);
    back.WriteToBytes(again.data());
    EXPECT_TRUE(std::equal(again.begin(), again.end(), bytes.begin()));
    EXPECT_EQ(back.NameText(), "Sample");

    // The base header alone is 86 bytes.
    std::vector<uint8_t> base(90, 0xEE);
    LDataStream baseOut(base.data(), int32_t(base.size()));
    static_cast<const ChunkedHeader&>(h).ChunkedHeader::WriteToStream(baseOut);
    EXPECT_EQ(baseOut.GetMarker(), 86);
    EXPECT_EQ(base[86], 0xEE);
}

TEST(ChunkedFormatTest, NamesAreCutTo63Characters)
{
    ChunkedHeader h;
    h.SetName(std::string(70, 'x'));
    EXPECT_EQ(h.name[0], 63);
    EXPECT_EQ(h.NameText(), std::string(63, 'x'));
    // A length byte that lies never reads past the 64-byte block.
    h.name[0] = 255;
    EXPECT_EQ(h.NameText().size(), 63u);
}

TEST(ChunkedFormatTest, MagnitudeCodesAndPackedWords)
{
    struct Case {
        int32_t magnitude;
        uint32_t code;
    };
    for (Case c : {Case{-400, 0}, Case{-9999, 0}, Case{-401, 0}, Case{-396, 1}, Case{3692, 1023},
             Case{3700, 1023}, Case{32767, 1023}, Case{0, 100}, Case{1, 100}})
        EXPECT_EQ(chunked::MagnitudeCode(c.magnitude), c.code) << c.magnitude;
    EXPECT_EQ(chunked::MagnitudeOfCode(0), -400);
    EXPECT_EQ(chunked::MagnitudeOfCode(1023), 3692);
    EXPECT_EQ(chunked::PackChunkWord(32767, 16000), 0xFFC03E80u);
    uint32_t word = chunked::PackChunkWord(-400, chunked::kMaxChunkLength);
    EXPECT_EQ(word & chunked::kMaxChunkLength, 4194303u);
    EXPECT_EQ(word >> 22, 0u);
}

TEST(ChunkedFormatTest, LoadsAndStoresAreBigEndianAtAnyAlignment)
{
    uint8_t bytes[7] = {};
    chunked::StoreS32(bytes + 1, -2);
    chunked::StoreS16(bytes + 5, -300);
    EXPECT_EQ(bytes[1], 0xFF);
    EXPECT_EQ(bytes[4], 0xFE);
    EXPECT_EQ(chunked::LoadS32(bytes + 1), -2);
    EXPECT_EQ(chunked::LoadS16(bytes + 5), -300);
    EXPECT_EQ(chunked::LoadU16(bytes + 5), 0xFED4);
}

TEST(ChunkedFormatTest, UniqueStampsTakeTheMicrosecondCounterAsTheirHighHalf)
{
    SetMicrosecondClock([] { return 305419896.75; });  // 0x12345678 and a fraction
    uint32_t stamp = MakeUniqueStamp();
    SetMicrosecondClock(nullptr);
    EXPECT_EQ(stamp >> 16, 0x5678u);
}

} // namespace
