// Walking the visible chunks of meta-chunked files, mapped and cell by cell, the cell states of a
// frame and giving memory back.

#include "layers/catalogue/TMetaChunkedDI.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/tests/ChunkedFixture.h"
#include "layers/catalogue/tests/TempFolder.h"
#include "platform/powerplant/LException.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using chunked::LoadS32;

namespace {

// A chunker whose marks and cap flags the test sets.
class MarkedChunker : public TChunker {
public:
    MarkedChunker(const TChunkedDI& item, const TChunkGridTables& tables)
        : TChunker(0, item.GetColumnCount(), item.GetRowCount(), tables, nullptr)
    {
    }
    // Marks rows [top, bottom) and column indexes [left, right) of the three copies.
    void Mark(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        ClearChunks();
        for (int32_t row = top; row < bottom; ++row)
            for (int32_t column = left; column < right; ++column)
                MarkChunk(column, row);
        SetCapFlags(top == 0, bottom == GetRowCount());
    }
};

// Collects the ids of the records handed to it, and counts calls.
class Collector : public TChunkActionMixin {
public:
    void Take(const uint8_t* records, int32_t length, TChunkedLayer*)
    {
        ++calls;
        EXPECT_EQ(length % fixture::kRecordSize, 0);
        for (int32_t at = 0; at + fixture::kRecordSize <= length; at += fixture::kRecordSize)
            ids.push_back(LoadS32(records + at));
    }
    static ChunkAction Action() { return static_cast<ChunkAction>(&Collector::Take); }
    std::vector<int32_t> ids;
    int32_t calls = 0;
};

// The ids of the records of the chunks (column, row) in the given set of grid columns and rows.
std::multiset<int32_t> ExpectedIds(const fixture::Grid& g, int32_t top, int32_t bottom,
    const std::set<int32_t>& columns)
{
    std::multiset<int32_t> ids;
    for (int32_t row = top; row < bottom; ++row)
        for (int32_t column : columns) {
            if ((row == 0 || row == g.rowCount - 1) && column != 0)
                continue;
            for (int32_t n = 0; n < fixture::RecordCount(g, column, row); ++n)
                ids.insert(fixture::RecordId(column, row, n));
        }
    return ids;
}

std::set<int32_t> AllColumns(const fixture::Grid& g)
{
    std::set<int32_t> columns;
    for (int32_t c = 0; c < g.columnCount; ++c)
        columns.insert(c);
    return columns;
}

// An opened fixture file, cell by cell or mapped.
struct OpenedItem {
    OpenedItem(const fixture::Grid& grid, bool mapped) : built(fixture::Build(grid))
    {
        std::string path = mapped ? folder.Write("catalogue.ncd", built.bytes) : std::string();
        item = std::make_unique<TMetaChunkedDI>(
            std::make_unique<LDataStream>(built.bytes.data(), int32_t(built.bytes.size())), path);
        item->GetGridTables(tables);
        chunker = std::make_unique<MarkedChunker>(*item, tables);
    }
    fixture::TempFolder folder;
    fixture::Built built;
    std::unique_ptr<TMetaChunkedDI> item;
    TChunkGridTables tables;
    std::unique_ptr<MarkedChunker> chunker;
};

const fixture::Grid kCapped{20, 20, 4, 4, 10};
const fixture::Grid kNoCaps{20, 20, 0, 4, 10};
const fixture::Grid kRagged{13, 7, 2, 4, 3};
const fixture::Grid kShortKind{20, 20, 4, 4, 10, chunked::kIndexKindShort};

class WalkTest : public ::testing::TestWithParam<std::pair<fixture::Grid, bool>> {};

TEST_P(WalkTest, EveryChunkIsWalkedOnceWithTheRecordsPutIn)
{
    auto [grid, mapped] = GetParam();
    OpenedItem opened(grid, mapped);
    ASSERT_EQ(opened.item->IsMapped(), mapped);
    opened.chunker->Mark(0, 0, grid.rowCount, grid.columnCount);
    Collector collector;
    opened.item->ForEachVisibleChunk(nullptr, *opened.chunker, Collector::Action(), &collector);
    std::multiset<int32_t> got(collector.ids.begin(), collector.ids.end());
    EXPECT_EQ(got, ExpectedIds(grid, 0, grid.rowCount, AllColumns(grid)));
    // Every ordinary chunk once, and each pole's single chunk once.
    EXPECT_EQ(collector.calls, (grid.rowCount - 2) * grid.columnCount + 2);
    for (int32_t cell = 0; cell < opened.item->GetCellEntryCount(); ++cell)
        if (grid.capRows > 0 || cell >= 2) {
            EXPECT_EQ(opened.item->GetCellState(cell), 0) << cell;
        }
}

TEST_P(WalkTest, ARangeAcrossTheLastColumnReachesTheFirstCellsOnce)
{
    auto [grid, mapped] = GetParam();
    OpenedItem opened(grid, mapped);
    int32_t n = grid.columnCount;
    // Columns n - 2 .. n + 2 of the copies: grid columns n - 2, n - 1, 0, 1, 2; rows 5 to 8.
    opened.chunker->Mark(5, n - 2, 9, n + 3);
    Collector collector;
    opened.item->ForEachVisibleChunk(nullptr, *opened.chunker, Collector::Action(), &collector);
    std::multiset<int32_t> got(collector.ids.begin(), collector.ids.end());
    EXPECT_EQ(got, ExpectedIds(grid, 5, 9, {n - 2, n - 1, 0, 1, 2}));
    EXPECT_EQ(collector.calls, 4 * 5);
    EXPECT_EQ(opened.item->GetCellState(opened.item->CellOfChunk(0, 5)), 0);
}

INSTANTIATE_TEST_SUITE_P(Grids, WalkTest,
    ::testing::Values(std::pair{kCapped, false}, std::pair{kCapped, true}, std::pair{kNoCaps, false},
        std::pair{kNoCaps, true}, std::pair{kRagged, false}, std::pair{kRagged, true},
        std::pair{kShortKind, false}));

TEST(TMetaChunkedDITest, KindThousandHasNoMagnitudeRange)
{
    OpenedItem opened(kShortKind, false);
    EXPECT_EQ(opened.item->GetBrightestMagnitude(), -9999);
    EXPECT_EQ(opened.item->GetFaintMagnitude(), 32767);
    OpenedItem packed(kCapped, false);
    EXPECT_EQ(packed.item->GetBrightestMagnitude(), packed.built.header.brightestMagnitude);
}

TEST(TMetaChunkedDITest, PresentCellsAreDrawnAndMissingOnesWanted)
{
    OpenedItem opened(kCapped, false);
    MarkedChunker& chunker = *opened.chunker;
    chunker.Mark(5, 0, 9, 5);  // rows 5-8 of columns 0-4: cells 2 and 4
    Collector collector;
    // A null action neither counts nor changes a state.
    EXPECT_EQ(opened.item->VisitPresentCells(nullptr, chunker, nullptr, &collector), 0);
    EXPECT_EQ(opened.item->GetCellState(2), 2);

    // Nothing in memory: both cells are wanted, with their sizes.
    int64_t wanted = opened.item->VisitPresentCells(nullptr, chunker, Collector::Action(), &collector);
    int32_t cellA = opened.item->CellOfChunk(0, 5), cellB = opened.item->CellOfChunk(0, 8);
    EXPECT_EQ(cellA, 2);
    EXPECT_EQ(cellB, 4);
    EXPECT_EQ(wanted, int64_t(chunked::LoadS32(opened.built.bytes.data() + opened.built.header.cellIndexOffset + 2 * 16 + 10)) +
                          chunked::LoadS32(opened.built.bytes.data() + opened.built.header.cellIndexOffset + 4 * 16 + 10));
    EXPECT_EQ(opened.item->GetCellState(cellA), 3);
    EXPECT_EQ(opened.item->GetCellState(cellB), 3);
    EXPECT_EQ(collector.calls, 0);

    // The second pass loads and draws them.
    opened.item->VisitVisibleCells(nullptr, chunker, Collector::Action(), &collector);
    EXPECT_EQ(collector.calls, 20);
    EXPECT_TRUE(opened.item->IsCellLoaded(cellA));
    EXPECT_EQ(opened.item->GetCellState(cellA), 0);

    // Next frame they are present: drawn at once, nothing wanted.
    collector = Collector();
    EXPECT_EQ(opened.item->VisitPresentCells(nullptr, chunker, Collector::Action(), &collector), 0);
    EXPECT_EQ(collector.calls, 20);
}

TEST(TMetaChunkedDITest, FreeingByBudgetEverythingAndThePurge)
{
    OpenedItem opened(kCapped, false);
    opened.chunker->Mark(0, 0, 20, 20);
    Collector collector;
    opened.item->ForEachVisibleChunk(nullptr, *opened.chunker, Collector::Action(), &collector);
    int64_t all = opened.item->LoadedBytes();
    ASSERT_GT(all, 0);
    TMetaChunkedDI::SetPhysicalMemory(0);

    // Cells seen this frame are not idle: a budget frees nothing of them.
    int64_t budget = 1000;
    opened.item->FreeMemory(budget, false);
    EXPECT_EQ(opened.item->LoadedBytes(), all);
    EXPECT_EQ(budget, 1000);

    // A frame that sees only cell 2 leaves the others idle (state 1 or 2).
    opened.chunker->Mark(5, 0, 9, 5);
    opened.item->ForEachVisibleChunk(nullptr, *opened.chunker, Collector::Action(), &collector);
    budget = 1;
    opened.item->FreeMemory(budget, false);
    EXPECT_LT(budget, 0);
    EXPECT_LT(opened.item->LoadedBytes(), all);
    EXPECT_TRUE(opened.item->IsCellLoaded(2));

    // The purge: idle cells above a fifteenth of the physical memory go.
    TMetaChunkedDI::SetPhysicalMemory(15 * 8);
    budget = 0;
    opened.item->FreeMemory(budget, false);
    for (int32_t cell = 0; cell < opened.item->GetCellEntryCount(); ++cell)
        if (opened.item->GetCellState(cell) != 0) {
            EXPECT_FALSE(opened.item->IsCellLoaded(cell)) << cell;
        }
    EXPECT_TRUE(opened.item->IsCellLoaded(2));

    // Everything frees what is loaded, seen or not.
    TMetaChunkedDI::SetPhysicalMemory(0);
    budget = 1 << 30;
    opened.item->FreeMemory(budget, true);
    EXPECT_EQ(opened.item->LoadedBytes(), 0);
}

TEST(TMetaChunkedDITest, AMappedFileFreesNothingAndAnswersMinusOne)
{
    OpenedItem opened(kCapped, true);
    ASSERT_TRUE(opened.item->IsMapped());
    int64_t budget = 5000;
    opened.item->FreeMemory(budget, true);
    EXPECT_EQ(budget, -1);
    EXPECT_TRUE(TMetaChunkedDI::DoesMappingWork());
}

TEST(TMetaChunkedDITest, AFileThatCannotBeMappedIsReadCellByCell)
{
    fixture::Built built = fixture::Build(kCapped);
    TMetaChunkedDI::ResetMappingWorks();
    TMetaChunkedDI item(std::make_unique<LDataStream>(built.bytes.data(), int32_t(built.bytes.size())),
        "/nonexistent/folder/catalogue.ncd");
    EXPECT_FALSE(item.IsMapped());
    EXPECT_FALSE(TMetaChunkedDI::DoesMappingWork());
    TMetaChunkedDI::ResetMappingWorks();
}

TEST(TMetaChunkedDITest, MatchingLengthsAndDamagedFiles)
{
    OpenedItem opened(kCapped, false);
    int64_t length = int64_t(opened.built.bytes.size());
    EXPECT_TRUE(opened.item->MatchesFileLength(length));
    EXPECT_TRUE(opened.item->MatchesFileLength(length + 1));
    EXPECT_TRUE(opened.item->MatchesFileLength(length - 1));
    EXPECT_FALSE(opened.item->MatchesFileLength(length + 2));

    // A damaged file throws at opening, with the stream closed.
    std::vector<uint8_t> cut(opened.built.bytes.begin(), opened.built.bytes.end() - 1);
    EXPECT_THROW(TMetaChunkedDI(std::make_unique<LDataStream>(cut.data(), int32_t(cut.size())), ""),
        LException);
    EXPECT_THROW(TMetaChunkedDI(nullptr, ""), LException);
}

TEST(TMetaChunkedDITest, GridTablesHoldTheEdgesOfRowsAndColumns)
{
    OpenedItem opened(kCapped, false);
    TChunkGridTables tables;
    opened.item->GetGridTables(tables);
    EXPECT_DOUBLE_EQ(tables.cosLongitude[0], 1.0);
    EXPECT_NEAR(tables.cosLongitude[5], 0.0, 1e-15);    // a quarter turn
    EXPECT_NEAR(tables.sinLongitude[20], 0.0, 1e-15);   // a full turn
    EXPECT_NEAR(tables.cosLatitude[10], 1.0, 1e-15);    // the equator: sin of a quarter turn
    EXPECT_DOUBLE_EQ(tables.sinLatitude[0], 1.0);       // the north pole
    EXPECT_NEAR(tables.sinLatitude[20], -1.0, 1e-15);
}

} // namespace
