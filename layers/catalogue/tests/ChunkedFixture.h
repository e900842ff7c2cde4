#pragma once
// A small writer of meta-chunked files for the tests: a grid, its cells and caps, records of
// 8 bytes (a 32-bit id and a 16-bit magnitude, then 2 pad bytes) made by a rule from the chunk's
// column and row, the cell index and the whole-file index, all big-endian.

#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/MetaChunkedHeader.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace fixture {

constexpr int32_t kRecordSize = 8;

struct Grid {
    int16_t rowCount;
    int16_t columnCount;
    int16_t capRows;
    int16_t rowsPerCell;
    int16_t columnsPerCell;
    int32_t indexKind = chunked::kIndexKindPacked;
};

// Records of chunk (column, row): none for the pole rows' other columns, else 0 to 3 of them.
inline int32_t RecordCount(const Grid& grid, int32_t column, int32_t row)
{
    if ((row == 0 || row == grid.rowCount - 1) && column != 0)
        return 0;
    return (column * 7 + row * 3) % 4;
}
inline int32_t RecordId(int32_t column, int32_t row, int32_t i) { return (column * 1000 + row) * 10 + i; }
inline int16_t RecordMagnitude(int32_t column, int32_t row, int32_t i)
{
    return int16_t(100 + 10 * column + row + 50 * i);
}

struct ChunkRef {
    int32_t column;
    int32_t row;  // -1: outside the grid
};

struct Built {
    std::vector<uint8_t> bytes;
    MetaChunkedHeader header;
};

inline Built Build(const Grid& g)
{
    using namespace chunked;
    Built out;
    MetaChunkedHeader& h = out.header;
    h.indexKind = g.indexKind;
    h.brightestMagnitude = kEmptyChunkMagnitude;
    h.faintMagnitude = 1600;
    h.rowCount = g.rowCount;
    h.columnCount = g.columnCount;
    h.rowsPerCell = g.rowsPerCell;
    h.columnsPerCell = g.columnsPerCell;
    h.capRows = g.capRows;
    h.cellRows = int16_t((g.rowCount - 2 * g.capRows + g.rowsPerCell - 1) / g.rowsPerCell);
    h.cellColumns = int16_t((g.columnCount + g.columnsPerCell - 1) / g.columnsPerCell);
    h.SetName("Meta Data");
    int32_t cellCount = h.cellRows * h.cellColumns + 2;
    std::vector<uint8_t>& file = out.bytes;
    file.resize(kMetaHeaderSize);
    std::vector<uint8_t> cellIndex(std::size_t(cellCount) * kCellEntrySize);
    std::vector<uint8_t> wholeIndex(std::size_t(g.rowCount) * g.columnCount * kChunkEntrySize);
    for (int32_t k = 0; k < cellCount; ++k) {
        // The chunks of cell k in index order (column by column), with R rows.
        std::vector<ChunkRef> chunks;
        int32_t rows = 0;
        if (k < 2) {
            rows = g.capRows;
            int32_t first = k == 0 ? 0 : g.rowCount - g.capRows;
            for (int32_t c = 0; c < g.columnCount; ++c)
                for (int32_t r = 0; r < rows; ++r)
                    chunks.push_back({c, first + r});
        } else {
            rows = g.rowsPerCell;
            int32_t firstRow = g.capRows + ((k - 2) / h.cellColumns) * g.rowsPerCell;
            int32_t firstColumn = ((k - 2) % h.cellColumns) * g.columnsPerCell;
            for (int32_t c = 0; c < g.columnsPerCell; ++c)
                for (int32_t r = 0; r < rows; ++r) {
                    int32_t row = firstRow + r, column = firstColumn + c;
                    bool inside = row < g.rowCount - g.capRows && column < g.columnCount;
                    chunks.push_back({column, inside ? row : -1});
                }
        }
        std::size_t cellStart = file.size();
        std::size_t indexBytes = chunks.size() * kChunkEntrySize;
        file.resize(cellStart + indexBytes);
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            const ChunkRef& chunk = chunks[i];
            int32_t count = chunk.row < 0 ? 0 : RecordCount(g, chunk.column, chunk.row);
            int32_t offset = int32_t(file.size() - cellStart);
            int32_t brightest = kEmptyChunkMagnitude;
            for (int32_t n = 0; n < count; ++n) {
                uint8_t record[kRecordSize] = {};
                StoreS32(record, RecordId(chunk.column, chunk.row, n));
                int16_t magnitude = RecordMagnitude(chunk.column, chunk.row, n);
                StoreS16(record + 4, magnitude);
                brightest = std::min<int32_t>(brightest, magnitude);
                file.insert(file.end(), record, record + kRecordSize);
            }
            uint32_t length = uint32_t(count * kRecordSize);
            uint8_t* entry = file.data() + cellStart + i * kChunkEntrySize;
            StoreU32(entry, PackChunkWord(brightest, length));
            StoreS32(entry + 4, count == 0 ? 0 : offset);
            h.brightestMagnitude = int16_t(std::min<int32_t>(h.brightestMagnitude, brightest));
            if (chunk.row >= 0) {
                uint8_t* whole = wholeIndex.data() +
                                 (std::size_t(chunk.column) * g.rowCount + chunk.row) * kChunkEntrySize;
                if (g.indexKind == kIndexKindShort) {
                    StoreS16(whole, int16_t(brightest));
                    StoreS16(whole + 2, int16_t(length));
                } else {
                    StoreU32(whole, PackChunkWord(brightest, length));
                }
                StoreS32(whole + 4, count == 0 ? 0 : offset);
            }
        }
        uint8_t* cellEntry = cellIndex.data() + std::size_t(k) * kCellEntrySize;
        cellEntry[4] = 1;
        StoreS32(cellEntry + 6, int32_t(cellStart));
        StoreS32(cellEntry + 10, int32_t(file.size() - cellStart));
    }
    h.cellIndexOffset = int32_t(file.size());
    h.cellIndexSize = int32_t(cellIndex.size());
    file.insert(file.end(), cellIndex.begin(), cellIndex.end());
    h.indexOffset = int32_t(file.size());
    h.indexSize = int32_t(wholeIndex.size());
    file.insert(file.end(), wholeIndex.begin(), wholeIndex.end());
    h.WriteToBytes(file.data());
    return out;
}

} // namespace fixture
