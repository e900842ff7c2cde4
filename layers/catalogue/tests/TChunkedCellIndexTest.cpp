// Opening meta-chunked files (checked before use, damaged ones refused cleanly), cell look-up and
// chunk records read back, mapped and read cell by cell.

#include "layers/catalogue/TChunkedCellIndex.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/TMappedFile.h"
#include "layers/catalogue/tests/ChunkedFixture.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using chunked::LoadS16;
using chunked::LoadS32;
using chunked::StoreS16;
using chunked::StoreS32;

namespace {

const fixture::Grid kCapped{20, 20, 4, 4, 10};
const fixture::Grid kNoCaps{20, 20, 0, 4, 10};
const fixture::Grid kPolesOnly{2, 6, 1, 1, 3};
const fixture::Grid kRagged{13, 7, 2, 4, 3};  // cells reaching past the grid's last row and column
const fixture::Grid kShortKind{20, 20, 4, 4, 10, chunked::kIndexKindShort};

// A stream over a copy of the bytes, so that the sanitizer sees any read past the file.
struct OpenedBytes {
    explicit OpenedBytes(std::vector<uint8_t> bytes) : data(std::move(bytes)), stream(data.data(), int32_t(data.size())) {}
    std::vector<uint8_t> data;
    LDataStream stream;
};

std::unique_ptr<TChunkedCellIndex> OpenBytes(OpenedBytes& file, std::string& outError)
{
    return TChunkedCellIndex::Open(file.stream, nullptr, outError);
}

class TempFolder {
public:
    TempFolder()
    {
        char pattern[] = "/tmp/nc-chunked-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            mRoot = pattern;
    }
    ~TempFolder()
    {
        if (!mRoot.empty())
            fs::remove_all(mRoot);
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::string path = mRoot + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
    bool Ok() const { return !mRoot.empty(); }

private:
    std::string mRoot;
};

// Every chunk of the grid, asked by three copies of each column, gives the records put in.
void ExpectRecordsAsWritten(TChunkedCellIndex& index, const fixture::Grid& g)
{
    for (int32_t copy = 0; copy < 3; ++copy)
        for (int32_t row = 0; row < g.rowCount; ++row)
            for (int32_t column = 0; column < g.columnCount; ++column) {
                int32_t asked = column + copy * g.columnCount;
                bool pole = row == 0 || row == g.rowCount - 1;
                // The pole rows are single chunks: any column there reaches column 0.
                int32_t stored = (pole && g.indexKind == chunked::kIndexKindPacked) ? 0 : column;
                int32_t count = fixture::RecordCount(g, stored, row);
                int32_t length = -1;
                const uint8_t* records = index.ChunkRecords(asked, row, length);
                ChunkInfo info = index.GetChunkInfo(asked, row);
                ASSERT_EQ(length, count * fixture::kRecordSize) << "column " << asked << " row " << row;
                if (count == 0) {
                    EXPECT_EQ(records, nullptr);
                    EXPECT_EQ(info.length, 0);
                    if (g.indexKind == chunked::kIndexKindPacked) {
                        EXPECT_EQ(info.magnitude, 3692);
                    }
                    continue;
                }
                // Packed entries keep the magnitude in steps of 0.04, truncated.
                int32_t brightest = fixture::RecordMagnitude(stored, row, 0);
                if (g.indexKind == chunked::kIndexKindPacked)
                    brightest = chunked::MagnitudeOfCode(chunked::MagnitudeCode(brightest));
                EXPECT_EQ(info.magnitude, brightest);
                for (int32_t n = 0; n < count; ++n) {
                    EXPECT_EQ(LoadS32(records + n * fixture::kRecordSize), fixture::RecordId(stored, row, n));
                    EXPECT_EQ(LoadS16(records + n * fixture::kRecordSize + 4),
                        fixture::RecordMagnitude(stored, row, n));
                }
            }
}

TEST(TChunkedCellIndexTest, CellsOfChunksFollowTheGrid)
{
    OpenedBytes capped(fixture::Build(kCapped).bytes);
    std::string error;
    auto index = OpenBytes(capped, error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_EQ(index->Header().cellRows, 3);
    EXPECT_EQ(index->Header().cellColumns, 2);
    EXPECT_EQ(index->Header().cellIndexSize, 128);
    EXPECT_EQ(index->CellEntryCount(), 8);
    struct Case {
        int32_t column, row, cell;
    };
    for (Case c : {Case{0, 0, 0}, Case{19, 3, 0}, Case{5, 16, 1}, Case{5, 19, 1}, Case{13, 9, 5},
             Case{23, 9, 4}, Case{-7, 9, 5}, Case{0, 4, 2}, Case{10, 4, 3}, Case{9, 15, 6},
             Case{0, 20, -1}, Case{0, -1, -1}})
        EXPECT_EQ(index->CellOfChunk(c.column, c.row), c.cell) << c.column << "," << c.row;
    // The south cap holds its 4 x 20 entries, then the records of three full rows and the pole.
    int32_t southRecords = fixture::RecordCount(kCapped, 0, 19);
    for (int32_t row = 16; row < 19; ++row)
        for (int32_t column = 0; column < 20; ++column)
            southRecords += fixture::RecordCount(kCapped, column, row);
    EXPECT_EQ(index->CellSize(1), 4 * 20 * 8 + southRecords * fixture::kRecordSize);

    // Without caps the two cap entries are still there and ordinary cells start at 2.
    OpenedBytes noCaps(fixture::Build(kNoCaps).bytes);
    auto flat = OpenBytes(noCaps, error);
    ASSERT_NE(flat, nullptr) << error;
    EXPECT_EQ(flat->CellEntryCount(), 5 * 2 + 2);
    EXPECT_EQ(flat->CellOfChunk(0, 0), 2);
    EXPECT_EQ(flat->CellOfChunk(19, 19), 11);
}

TEST(TChunkedCellIndexTest, ChunksReadBackAsWrittenMappedAndCellByCell)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    for (const fixture::Grid& g : {kCapped, kNoCaps, kPolesOnly, kRagged, kShortKind}) {
        SCOPED_TRACE(testing::Message() << g.rowCount << "x" << g.columnCount << " caps " << g.capRows
                                        << " kind " << g.indexKind);
        fixture::Built built = fixture::Build(g);
        OpenedBytes unmapped(built.bytes);
        std::string error;
        auto byCell = OpenBytes(unmapped, error);
        ASSERT_NE(byCell, nullptr) << error;
        EXPECT_FALSE(byCell->IsMapped());
        ExpectRecordsAsWritten(*byCell, g);

        TMappedFile mapping(folder.Write("catalogue.dat", built.bytes));
        ASSERT_TRUE(mapping.IsMapped());
        OpenedBytes sameBytes(built.bytes);
        auto mapped = TChunkedCellIndex::Open(sameBytes.stream, &mapping, error);
        ASSERT_NE(mapped, nullptr) << error;
        EXPECT_TRUE(mapped->IsMapped());
        ExpectRecordsAsWritten(*mapped, g);
        EXPECT_FALSE(mapped->IsCellLoaded(1));  // a mapped file keeps no copies
    }
}

TEST(TChunkedCellIndexTest, LoadedCellsAreReusedUntilUnloaded)
{
    OpenedBytes file(fixture::Build(kCapped).bytes);
    std::string error;
    auto index = OpenBytes(file, error);
    ASSERT_NE(index, nullptr) << error;
    int32_t reused = 0;
    EXPECT_FALSE(index->IsCellLoaded(5));
    const uint8_t* first = index->GetCellData(5, &reused);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reused, 0);
    EXPECT_TRUE(index->IsCellLoaded(5));
    EXPECT_EQ(index->GetCellData(5, &reused), first);
    EXPECT_EQ(reused, 1);
    index->GetChunkInfo(13, 9, &reused);
    EXPECT_EQ(reused, 2);
    EXPECT_TRUE(index->UnloadCell(5));
    EXPECT_FALSE(index->UnloadCell(5));
    EXPECT_FALSE(index->IsCellLoaded(5));
    EXPECT_EQ(index->GetCellData(8), nullptr);
    EXPECT_EQ(index->GetCellData(-1), nullptr);
    EXPECT_EQ(index->CellSize(8), 0);
    EXPECT_FALSE(index->IsCellLoaded(8));
}

TEST(TChunkedCellIndexTest, AMappingOfAnotherLengthIsNotUsed)
{
    TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    fixture::Built built = fixture::Build(kCapped);
    std::vector<uint8_t> longer = built.bytes;
    longer.push_back(0);
    TMappedFile mapping(folder.Write("other.dat", longer));
    ASSERT_TRUE(mapping.IsMapped());
    OpenedBytes file(built.bytes);
    std::string error;
    auto index = TChunkedCellIndex::Open(file.stream, &mapping, error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_FALSE(index->IsMapped());
    ExpectRecordsAsWritten(*index, kCapped);

    TMappedFile empty(folder.Write("empty.dat", {}));
    EXPECT_FALSE(empty.IsMapped());
    TMappedFile missing(folder.Write("x", {}) + "-missing");
    EXPECT_FALSE(missing.IsMapped());
}

TEST(TChunkedCellIndexTest, EveryPrefixOfAFileIsRefused)
{
    for (const fixture::Grid& g : {kCapped, kShortKind}) {
        std::vector<uint8_t> whole = fixture::Build(g).bytes;
        for (std::size_t length = 0; length < whole.size(); ++length) {
            OpenedBytes cut(std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
            std::string error;
            EXPECT_EQ(OpenBytes(cut, error), nullptr) << "length " << length;
            EXPECT_FALSE(error.empty()) << "length " << length;
        }
    }
}

TEST(TChunkedCellIndexTest, HeadersThatLieAreRefused)
{
    const fixture::Built built = fixture::Build(kCapped);
    const int32_t cellIndex = built.header.cellIndexOffset;
    const int32_t fileLength = int32_t(built.bytes.size());
    struct Case {
        const char* what;
        int32_t offset;  // of the field
        int32_t width;   // 2 or 4 bytes
        int32_t value;
    };
    const Case cases[] = {
        {"no rows", 10, 2, 0},
        {"negative columns", 12, 2, -20},
        {"rows past the grid limit", 10, 2, 10923},
        {"no rows per cell", 86, 2, 0},
        {"no columns per cell", 88, 2, 0},
        {"negative caps", 90, 2, -1},
        {"caps larger than the grid", 90, 2, 11},
        {"too many cell rows", 92, 2, 4},
        {"too few cell columns", 94, 2, 1},
        {"cell index size", 100, 4, 144},
        {"cell index past the end", 96, 4, fileLength - 100},
        {"negative cell index offset", 96, 4, -16},
        {"cell index offset wrapping", 96, 4, 0x7FFFFFF0},
        {"cell offset past the end", cellIndex + 2 * 16 + 6, 4, fileLength},
        {"negative cell offset", cellIndex + 16 + 6, 4, -1},
        {"negative cell size", cellIndex + 3 * 16 + 10, 4, -8},
        {"cell size past the end", cellIndex + 7 * 16 + 10, 4, 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = built.bytes;
        if (c.width == 2)
            StoreS16(bytes.data() + c.offset, int16_t(c.value));
        else
            StoreS32(bytes.data() + c.offset, c.value);
        OpenedBytes file(bytes);
        std::string error;
        EXPECT_EQ(OpenBytes(file, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }

    // Index kind 1000 reads its whole-file index, so that index is checked too.
    const fixture::Built shortKind = fixture::Build(kShortKind);
    for (Case c : {Case{"chunk index size", 18, 4, 3208}, Case{"chunk index past the end", 14, 4, int32_t(shortKind.bytes.size()) - 8},
             Case{"negative chunk index offset", 14, 4, -8}}) {
        std::vector<uint8_t> bytes = shortKind.bytes;
        StoreS32(bytes.data() + c.offset, c.value);
        OpenedBytes file(bytes);
        std::string error;
        EXPECT_EQ(OpenBytes(file, error), nullptr) << c.what;
    }
}

TEST(TChunkedCellIndexTest, EntriesPointingOutsideTheirCellGiveEmptyChunks)
{
    const fixture::Built built = fixture::Build(kCapped);
    // Chunk (13, 9) is in cell 5 at inside column 3, inside row 1: entry 3 x 4 + 1.
    std::string error;
    OpenedBytes probe(built.bytes);
    auto original = OpenBytes(probe, error);
    ASSERT_NE(original, nullptr) << error;
    const int64_t cell5 = original->CellOffset(5);
    const int32_t cell5Size = original->CellSize(5);
    const int64_t entry = cell5 + (3 * 4 + 1) * 8;
    ASSERT_GT(original->GetChunkInfo(13, 9).length, 0);

    struct Case {
        const char* what;
        uint32_t word;
        int32_t offset;
    };
    for (Case c : {Case{"offset past the cell", chunked::PackChunkWord(100, 8), cell5Size - 4},
             Case{"negative offset", chunked::PackChunkWord(100, 8), -8},
             Case{"length past the cell", chunked::PackChunkWord(100, 4194303), 80},
             Case{"offset wrapping", chunked::PackChunkWord(100, 4194303), 0x7FFFFFFF}}) {
        std::vector<uint8_t> bytes = built.bytes;
        chunked::StoreU32(bytes.data() + entry, c.word);
        StoreS32(bytes.data() + entry + 4, c.offset);
        OpenedBytes file(bytes);
        auto index = OpenBytes(file, error);
        ASSERT_NE(index, nullptr) << c.what;
        int32_t length = -1;
        EXPECT_EQ(index->ChunkRecords(13, 9, length), nullptr) << c.what;
        EXPECT_EQ(length, 0) << c.what;
        EXPECT_EQ(index->GetChunkInfo(13, 9).length, 0) << c.what;
        // The other chunks of the cell are untouched.
        EXPECT_EQ(index->GetChunkInfo(12, 9).length, original->GetChunkInfo(12, 9).length);
    }

    // A kind-1000 entry with a negative length is empty.
    const fixture::Built shortKind = fixture::Build(kShortKind);
    std::vector<uint8_t> bytes = shortKind.bytes;
    StoreS16(bytes.data() + shortKind.header.indexOffset + (13 * 20 + 9) * 8 + 2, -8);
    OpenedBytes file(bytes);
    auto index = OpenBytes(file, error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_EQ(index->GetChunkInfo(13, 9).length, 0);
}

TEST(TChunkedCellIndexTest, CellsSmallerThanTheirIndexAndUnknownKindsGiveNoChunks)
{
    const fixture::Built built = fixture::Build(kCapped);
    std::vector<uint8_t> bytes = built.bytes;
    // Cell 5 claims 16 bytes: less than its own 40-entry index.
    StoreS32(bytes.data() + built.header.cellIndexOffset + 5 * 16 + 10, 16);
    std::string error;
    {
        OpenedBytes file(bytes);
        auto index = OpenBytes(file, error);
        ASSERT_NE(index, nullptr) << error;
        EXPECT_FALSE(index->IsCellUsable(5));
        EXPECT_EQ(index->GetCellData(5), nullptr);
        EXPECT_EQ(index->GetChunkInfo(13, 9).length, 0);
        EXPECT_TRUE(index->IsCellUsable(4));
    }
    // An index kind of neither form opens with every chunk empty.
    bytes = built.bytes;
    StoreS32(bytes.data() + 2, 3000);
    OpenedBytes file(bytes);
    auto index = OpenBytes(file, error);
    ASSERT_NE(index, nullptr) << error;
    for (int32_t row = 0; row < 20; ++row)
        for (int32_t column = 0; column < 20; ++column)
            EXPECT_EQ(index->GetChunkInfo(column, row).length, 0);
}

std::vector<uint8_t> ReadFixture(const std::string& name)
{
    std::ifstream in(std::string(TestDataPath()) + "/catalogue/" + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(TChunkedCellIndexTest, HandWrittenFilesOpenOrAreRefused)
{
    std::vector<uint8_t> valid = ReadFixture("tiny-valid.dat");
    ASSERT_EQ(valid.size(), 168u);
    OpenedBytes file(valid);
    TMappedFile mapping(std::string(TestDataPath()) + "/catalogue/tiny-valid.dat");
    ASSERT_TRUE(mapping.IsMapped());
    std::string error;
    auto index = TChunkedCellIndex::Open(file.stream, &mapping, error);
    ASSERT_NE(index, nullptr) << error;
    EXPECT_TRUE(index->IsMapped());
    EXPECT_EQ(index->Header().NameText(), "Tiny");
    // Two rows: both are pole rows, and every column reaches the single chunk of its cap.
    for (int32_t column : {0, 1, 5, -3}) {
        EXPECT_EQ(index->CellOfChunk(column, 0), 0);
        EXPECT_EQ(index->CellOfChunk(column, 1), 1);
        ChunkInfo info = index->GetChunkInfo(column, 1);
        EXPECT_EQ(info.length, 0);
        EXPECT_EQ(info.magnitude, 3692);
    }

    for (const char* name : {"tiny-short-header.dat", "tiny-no-columns.dat", "tiny-cell-past-end.dat",
             "tiny-index-past-end.dat"}) {
        std::vector<uint8_t> bytes = ReadFixture(name);
        ASSERT_FALSE(bytes.empty()) << name;
        OpenedBytes damaged(bytes);
        error.clear();
        EXPECT_EQ(OpenBytes(damaged, error), nullptr) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

} // namespace
