// The cell walk of meta-chunked files.

#include "layers/catalogue/TMetaChunkedConverter.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "platform/powerplant/LException.h"

#include <vector>

using namespace chunked;

TMetaChunkedConverter::TMetaChunkedConverter(std::unique_ptr<LStream> source)
    : TChunkedConverter(std::move(source))
{
}

void TMetaChunkedConverter::SetCellGrid(int32_t capRows, int16_t columnsPerCell, int16_t rowsPerCell)
{
    mCapRows = capRows;
    mColumnsPerCell = columnsPerCell;
    mRowsPerCell = rowsPerCell;
    int32_t inner = mRowCount - 2 * capRows;
    mGridTiles = capRows >= 0 && columnsPerCell > 0 && rowsPerCell > 0 && inner >= 0 &&
                 mColumnCount % columnsPerCell == 0 && inner % rowsPerCell == 0;
    mCellColumns = mGridTiles ? int16_t(mColumnCount / columnsPerCell) : 0;
    mCellRows = mGridTiles ? int16_t(inner / rowsPerCell) : 0;
    mCellCount = int32_t(mCellRows) * mCellColumns + 2;
}

void TMetaChunkedConverter::ChunkToCell(int32_t row, int32_t column, int32_t& outCellRow,
    int32_t& outCellColumn) const
{
    if (row < mCapRows || row >= mRowCount - mCapRows) {
        outCellRow = outCellColumn = 0;
        return;
    }
    int32_t c = column % mColumnCount;
    if (c < 0)
        c += mColumnCount;
    outCellRow = (row - mCapRows) / mRowsPerCell;
    outCellColumn = c / mColumnsPerCell;
}

void TMetaChunkedConverter::CellToChunk(int32_t cellRow, int32_t cellColumn, int32_t& outRow,
    int32_t& outColumn) const
{
    outRow = cellRow * mRowsPerCell + mCapRows;
    outColumn = cellColumn * mColumnsPerCell;
}

int32_t TMetaChunkedConverter::CellIndexOf(int32_t row, int32_t column) const
{
    if (row < mCapRows)
        return 0;
    if (row >= mRowCount - mCapRows)
        return 1;
    int32_t cellRow = 0, cellColumn = 0;
    ChunkToCell(row, column, cellRow, cellColumn);
    return mCellColumns * cellRow + cellColumn + 2;
}

void TMetaChunkedConverter::SetUp(const std::string& target)
{
    if (!mGridTiles)
        ThrowError(kSetUpFailed, "the cells do not tile the chunk grid");
    TChunkedConverter::SetUp(target);
    WriteSouthCap();
    mCellRow = mCellRows - 1;
    mCellColumn = 0;
    if (mCellRows > 0)
        OpenCell();
}

void TMetaChunkedConverter::OpenCell()
{
    Output().SetMarker(0, streamFrom_End);
    mCellStart = OutputPosition();
    int64_t block = int64_t(mRowsPerCell) * mColumnsPerCell * kChunkEntrySize;
    CheckOutputRoom(block);
    std::vector<uint8_t> zeros(std::size_t(block), 0);
    Output().WriteBlock(zeros.data(), int32_t(zeros.size()));
    CellToChunk(mCellRow, mCellColumn, mFirstRow, mFirstColumn);
    mLastColumn = mFirstColumn + mColumnsPerCell - 1;
    mLastRow = mFirstRow + mRowsPerCell - 1;
    mCellNumber = CellIndexOf(mFirstRow, mFirstColumn);
    mRow = mLastRow;
    mColumn = mFirstColumn;
}

void TMetaChunkedConverter::FinishCell()
{
    Output().SetMarker(0, streamFrom_End);
    int64_t end = OutputPosition();
    Output().SetMarker(int32_t(mCellStart), streamFrom_Start);
    WriteCellIndexBlock(mFirstRow, mFirstColumn, mRowsPerCell, mColumnsPerCell);
    Output().SetMarker(int32_t(end), streamFrom_Start);
    SetCellEntry(mCellNumber, mCellStart, end - mCellStart);
}

bool TMetaChunkedConverter::ChunkNext()
{
    if (mCellRows == 0) {
        WriteNorthCap();
        return true;
    }
    WriteChunk(mRow, mColumn, mCellStart);
    if (++mColumn <= mLastColumn)
        return false;
    Progress("Chunking", mColumnsPerCell);
    mColumn = mFirstColumn;
    if (--mRow >= mFirstRow)
        return false;
    FinishCell();
    if (++mCellColumn >= mCellColumns) {
        mCellColumn = 0;
        if (--mCellRow < 0) {
            WriteNorthCap();
            return true;
        }
    }
    OpenCell();
    return false;
}

void TMetaChunkedConverter::WriteSouthCap()
{
    Output().SetMarker(0, streamFrom_End);
    int64_t start = OutputPosition();
    std::vector<uint8_t> zeros(std::size_t(mColumnCount) * std::size_t(mCapRows) * kChunkEntrySize, 0);
    CheckOutputRoom(int64_t(zeros.size()));
    Output().WriteBlock(zeros.data(), int32_t(zeros.size()));
    if (mCapRows != 0) {
        Progress("South Cap", 0);
        WriteChunk(mRowCount - 1, 0, start);
        Progress(nullptr, 1);
        for (int32_t row = mRowCount - 2; row >= mRowCount - mCapRows; --row) {
            for (int32_t column = 0; column < mColumnCount; ++column)
                WriteChunk(row, column, start);
            Progress(nullptr, mColumnCount);
        }
    }
    Output().SetMarker(0, streamFrom_End);
    int64_t end = OutputPosition();
    Output().SetMarker(int32_t(start), streamFrom_Start);
    WriteCellIndexBlock(mRowCount - mCapRows, 0, mCapRows, mColumnCount);
    Output().SetMarker(int32_t(end), streamFrom_Start);
    SetCellEntry(1, start, end - start);
}

void TMetaChunkedConverter::WriteNorthCap()
{
    Output().SetMarker(0, streamFrom_End);
    int64_t start = OutputPosition();
    std::vector<uint8_t> zeros(std::size_t(mColumnCount) * std::size_t(mCapRows) * kChunkEntrySize, 0);
    CheckOutputRoom(int64_t(zeros.size()));
    Output().WriteBlock(zeros.data(), int32_t(zeros.size()));
    if (mCapRows != 0) {
        Progress("North Cap", 0);
        for (int32_t row = mCapRows - 1; row >= 1; --row) {
            for (int32_t column = 0; column < mColumnCount; ++column)
                WriteChunk(row, column, start);
            Progress(nullptr, mColumnCount);
        }
        WriteChunk(0, 0, start);
        Progress(nullptr, 1);
    }
    Output().SetMarker(0, streamFrom_End);
    int64_t end = OutputPosition();
    Output().SetMarker(int32_t(start), streamFrom_Start);
    WriteCellIndexBlock(0, 0, mCapRows, mColumnCount);
    Output().SetMarker(int32_t(end), streamFrom_Start);
    SetCellEntry(0, start, end - start);
}

void TMetaChunkedConverter::AllocateIndex()
{
    TChunkedConverter::AllocateIndex();
    mCellIndex.assign(std::size_t(mCellCount) * kCellEntrySize, 0);
}

void TMetaChunkedConverter::SetCellEntry(int32_t cell, int64_t offset, int64_t length)
{
    if (cell < 0 || cell >= mCellCount)
        return;
    uint8_t* entry = mCellIndex.data() + std::size_t(cell) * kCellEntrySize;
    std::fill(entry, entry + kCellEntrySize, uint8_t(0));
    entry[4] = 1;
    StoreS32(entry + 6, int32_t(offset));
    StoreS32(entry + 10, int32_t(length));
}

void TMetaChunkedConverter::WriteIndex()
{
    TChunkedConverter::WriteIndex();
    CheckOutputRoom(int64_t(mCellIndex.size()));
    mCellIndexOffset = int32_t(OutputPosition());
    Output().WriteBlock(mCellIndex.data(), int32_t(mCellIndex.size()));
}

std::unique_ptr<ChunkedHeader> TMetaChunkedConverter::MakeHeader()
{
    return std::make_unique<MetaChunkedHeader>();
}

void TMetaChunkedConverter::FillHeader()
{
    TChunkedConverter::FillHeader();
    MetaChunkedHeader& h = MetaHeader();
    h.SetName("Meta Data");
    h.rowsPerCell = mRowsPerCell;
    h.columnsPerCell = mColumnsPerCell;
    h.capRows = int16_t(mCapRows);
    h.cellRows = mCellRows;
    h.cellColumns = mCellColumns;
    h.cellIndexOffset = mCellIndexOffset;
    h.cellIndexSize = int32_t(mCellIndex.size());
}
