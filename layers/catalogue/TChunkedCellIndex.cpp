// Opening a meta-chunked file with every check made before use, and finding chunks' records.

#include "layers/catalogue/TChunkedCellIndex.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/TMappedFile.h"

#include <new>

using namespace chunked;

namespace {

int64_t CeilDiv(int64_t a, int64_t b)
{
    return (a + b - 1) / b;
}

int32_t Modulo(int32_t value, int32_t count)
{
    int32_t m = value % count;
    return m < 0 ? m + count : m;
}

bool Fail(std::string& outError, const std::string& text)
{
    outError = text;
    return false;
}

} // namespace

std::unique_ptr<TChunkedCellIndex> TChunkedCellIndex::Open(LStream& stream,
    const TMappedFile* mapping, std::string& outError)
{
    int64_t fileLength = 0;
    uint8_t bytes[kMetaHeaderSize];
    try {
        fileLength = stream.GetLength();
        if (fileLength < kMetaHeaderSize) {
            outError = "the file (" + std::to_string(fileLength) +
                       " bytes) is shorter than a catalogue header (104 bytes)";
            return nullptr;
        }
        stream.SetMarker(0, streamFrom_Start);
        if (stream.ReadData(bytes, kMetaHeaderSize) != kMetaHeaderSize) {
            outError = "the catalogue header could not be read";
            return nullptr;
        }
    } catch (...) {
        outError = "the catalogue header could not be read";
        return nullptr;
    }
    MetaChunkedHeader header;
    header.ReadFromBytes(bytes);
    std::unique_ptr<TChunkedCellIndex> index(new TChunkedCellIndex(stream, header, fileLength));
    if (!index->CheckHeader(outError) || !index->ReadCellIndex(outError) ||
        !index->ReadWholeFileIndex(outError))
        return nullptr;
    if (mapping != nullptr && mapping->IsMapped() && mapping->Length() == fileLength)
        index->mMappedBase = mapping->Base();
    return index;
}

TChunkedCellIndex::TChunkedCellIndex(LStream& stream, const MetaChunkedHeader& header,
    int64_t fileLength)
    : mStream(stream), mHeader(header), mFileLength(fileLength)
{
}

TChunkedCellIndex::~TChunkedCellIndex() = default;

bool TChunkedCellIndex::CheckHeader(std::string& outError) const
{
    const MetaChunkedHeader& h = mHeader;
    if (h.rowCount < 1 || h.rowCount > kMaxGridCount || h.columnCount < 1 ||
        h.columnCount > kMaxGridCount)
        return Fail(outError, "the chunk grid of " + std::to_string(h.rowCount) + " rows and " +
                                  std::to_string(h.columnCount) + " columns is not 1 to 10922 each way");
    if (h.rowsPerCell < 1 || h.columnsPerCell < 1)
        return Fail(outError, "a cell of " + std::to_string(h.rowsPerCell) + " by " +
                                  std::to_string(h.columnsPerCell) + " chunks is empty");
    if (h.capRows < 0 || 2 * int32_t(h.capRows) > h.rowCount)
        return Fail(outError, "the polar caps of " + std::to_string(h.capRows) +
                                  " rows do not fit the grid's " + std::to_string(h.rowCount) + " rows");
    int64_t cellRows = CeilDiv(int64_t(h.rowCount) - 2 * int64_t(h.capRows), h.rowsPerCell);
    int64_t cellColumns = CeilDiv(h.columnCount, h.columnsPerCell);
    if (h.cellRows != cellRows || h.cellColumns != cellColumns)
        return Fail(outError, "the header's " + std::to_string(h.cellRows) + " x " +
                                  std::to_string(h.cellColumns) + " cells do not cover the grid (" +
                                  std::to_string(cellRows) + " x " + std::to_string(cellColumns) + ")");
    int64_t indexSize = (cellRows * cellColumns + 2) * kCellEntrySize;
    if (h.cellIndexSize != indexSize)
        return Fail(outError, "the cell index size " + std::to_string(h.cellIndexSize) +
                                  " is not the grid's " + std::to_string(indexSize));
    if (h.cellIndexOffset < 0 || int64_t(h.cellIndexOffset) + indexSize > mFileLength)
        return Fail(outError, "the cell index at " + std::to_string(h.cellIndexOffset) +
                                  " lies outside the file");
    // The whole-file index is read only for kind 1000, but the converters write it for both
    // kinds: a file without it is cut short.
    if (h.indexKind == kIndexKindShort || h.indexKind == kIndexKindPacked) {
        int64_t wholeSize = int64_t(h.rowCount) * h.columnCount * kChunkEntrySize;
        if (h.indexSize != wholeSize)
            return Fail(outError, "the chunk index size " + std::to_string(h.indexSize) +
                                      " is not the grid's " + std::to_string(wholeSize));
        if (h.indexOffset < 0 || int64_t(h.indexOffset) + wholeSize > mFileLength)
            return Fail(outError, "the chunk index at " + std::to_string(h.indexOffset) +
                                      " lies outside the file");
    }
    return true;
}

bool TChunkedCellIndex::ReadAt(int64_t offset, void* buffer, int32_t size)
{
    try {
        mStream.SetMarker(int32_t(offset), streamFrom_Start);
        return mStream.ReadData(buffer, size) == size;
    } catch (...) {
        return false;
    }
}

int64_t TChunkedCellIndex::CellIndexBlockSize(int32_t cell) const
{
    if (cell < 2)
        return int64_t(mHeader.capRows) * mHeader.columnCount * kChunkEntrySize;
    return int64_t(mHeader.rowsPerCell) * mHeader.columnsPerCell * kChunkEntrySize;
}

bool TChunkedCellIndex::ReadCellIndex(std::string& outError)
{
    int32_t count = mHeader.cellIndexSize / kCellEntrySize;
    std::vector<uint8_t> block(std::size_t(mHeader.cellIndexSize));
    if (!ReadAt(mHeader.cellIndexOffset, block.data(), mHeader.cellIndexSize))
        return Fail(outError, "the cell index could not be read");
    mCells.resize(std::size_t(count));
    for (int32_t k = 0; k < count; ++k) {
        const uint8_t* entry = block.data() + std::size_t(k) * kCellEntrySize;
        int32_t offset = LoadS32(entry + 6);
        int32_t size = LoadS32(entry + 10);
        if (offset < 0 || size < 0 || int64_t(offset) + size > mFileLength)
            return Fail(outError, "cell " + std::to_string(k) + " (" + std::to_string(size) +
                                      " bytes at " + std::to_string(offset) + ") lies outside the file");
        Cell& cell = mCells[std::size_t(k)];
        cell.offset = offset;
        cell.size = size;
        cell.state = kCellUnvisited;
        cell.usable = mHeader.indexKind != kIndexKindPacked || size >= CellIndexBlockSize(k);
    }
    return true;
}

bool TChunkedCellIndex::ReadWholeFileIndex(std::string& outError)
{
    if (mHeader.indexKind != kIndexKindShort)
        return true;
    mWholeFileIndex.resize(std::size_t(mHeader.indexSize));
    if (!ReadAt(mHeader.indexOffset, mWholeFileIndex.data(), mHeader.indexSize))
        return Fail(outError, "the chunk index could not be read");
    return true;
}

int32_t TChunkedCellIndex::CellOfChunk(int32_t column, int32_t row) const
{
    if (row < 0 || row >= mHeader.rowCount)
        return -1;
    if (row < mHeader.capRows)
        return 0;
    if (row >= mHeader.rowCount - mHeader.capRows)
        return 1;
    int32_t c = Modulo(column, mHeader.columnCount);
    return 2 + ((row - mHeader.capRows) / mHeader.rowsPerCell) * mHeader.cellColumns +
           c / mHeader.columnsPerCell;
}

const uint8_t* TChunkedCellIndex::GetCellData(int32_t cell, int32_t* ioReused)
{
    if (cell < 0 || cell >= CellEntryCount())
        return nullptr;
    Cell& entry = mCells[std::size_t(cell)];
    if (!entry.usable)
        return nullptr;
    if (mMappedBase != nullptr)
        return mMappedBase + entry.offset;
    if (entry.copy != nullptr) {
        if (ioReused != nullptr)
            ++*ioReused;
        return entry.copy.get();
    }
    std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[std::size_t(entry.size) + 1]);
    if (copy == nullptr || !ReadAt(entry.offset, copy.get(), entry.size))
        return nullptr;
    entry.copy = std::move(copy);
    return entry.copy.get();
}

bool TChunkedCellIndex::UnloadCell(int32_t cell)
{
    if (cell < 0 || cell >= CellEntryCount() || mCells[std::size_t(cell)].copy == nullptr)
        return false;
    mCells[std::size_t(cell)].copy.reset();
    return true;
}

ChunkInfo TChunkedCellIndex::GetChunkInfo(int32_t column, int32_t row, int32_t* ioReused)
{
    if (row < 0 || row >= mHeader.rowCount)
        return {};
    if (mHeader.indexKind == kIndexKindPacked)
        return PackedEntry(column, row, ioReused);
    if (mHeader.indexKind == kIndexKindShort)
        return ShortEntry(column, row, ioReused);
    return {};
}

ChunkInfo TChunkedCellIndex::PackedEntry(int32_t column, int32_t row, int32_t* ioReused)
{
    const MetaChunkedHeader& h = mHeader;
    int32_t c = Modulo(column, h.columnCount);
    if (row == 0 || row == h.rowCount - 1)
        c = 0;
    int32_t cell = CellOfChunk(c, row);
    int32_t insideRow = 0;
    int32_t insideColumn = c;
    int32_t rowsInIndex = h.capRows;
    if (cell == 0) {
        insideRow = row;
    } else if (cell == 1) {
        insideRow = row - h.rowCount + h.capRows;
    } else {
        insideRow = (row - h.capRows) % h.rowsPerCell;
        insideColumn = c % h.columnsPerCell;
        rowsInIndex = h.rowsPerCell;
    }
    const uint8_t* bytes = GetCellData(cell, ioReused);
    if (bytes == nullptr)
        return {};
    // The cell is at least as large as its index (checked when its entry was read).
    int64_t position = (int64_t(insideColumn) * rowsInIndex + insideRow) * kChunkEntrySize;
    uint32_t word = LoadU32(bytes + position);
    int32_t offset = LoadS32(bytes + position + 4);
    int32_t length = int32_t(word & kMaxChunkLength);
    if (offset < 0 || int64_t(offset) + length > mCells[std::size_t(cell)].size)
        return {};
    return {offset, length, MagnitudeOfCode(word >> 22)};
}

ChunkInfo TChunkedCellIndex::ShortEntry(int32_t column, int32_t row, int32_t* ioReused)
{
    int32_t c = Modulo(column, mHeader.columnCount);
    const uint8_t* entry =
        mWholeFileIndex.data() + (int64_t(c) * mHeader.rowCount + row) * kChunkEntrySize;
    int32_t magnitude = LoadS16(entry);
    int32_t length = LoadS16(entry + 2);
    int32_t offset = LoadS32(entry + 4);
    int32_t cell = CellOfChunk(c, row);
    if (length < 0 || offset < 0 || GetCellData(cell, ioReused) == nullptr ||
        int64_t(offset) + length > mCells[std::size_t(cell)].size)
        return {};
    return {offset, length, magnitude};
}

const uint8_t* TChunkedCellIndex::ChunkRecords(int32_t column, int32_t row, int32_t& outLength,
    int32_t* ioReused)
{
    outLength = 0;
    ChunkInfo info = GetChunkInfo(column, row, ioReused);
    if (info.length == 0)
        return nullptr;
    int32_t c = Modulo(column, mHeader.columnCount);
    if (mHeader.indexKind == kIndexKindPacked && (row == 0 || row == mHeader.rowCount - 1))
        c = 0;
    const uint8_t* cell = GetCellData(CellOfChunk(c, row));
    if (cell == nullptr)
        return nullptr;
    outLength = info.length;
    return cell + info.offset;
}
