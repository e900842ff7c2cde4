#pragma once
// The opened form of a meta-chunked catalogue file: its header and cell index, checked against
// the file before anything is used, a native table of cells (offset, size, state, loaded copy)
// and the look-up of a chunk's records through the cells or, for index kind 1000, the whole-file
// index. Cells come from a mapped view of the file when one is given, else they are read from
// the stream on demand and kept until unloaded.

#include "layers/catalogue/MetaChunkedHeader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LStream;
class TMappedFile;

// Where a chunk's records lie inside its cell, their length in bytes and the chunk's magnitude
// in hundredths. An empty chunk, or one whose entry points outside its cell, is all zeros.
struct ChunkInfo {
    int32_t offset = 0;
    int32_t length = 0;
    int32_t magnitude = 0;
};

class TChunkedCellIndex {
public:
    // Cell states of the visiting walks: a chunk of the cell was visible (0), none was (1), not
    // walked yet (2), wanted but not in memory (3).
    enum CellState : uint16_t { kCellVisible = 0, kCellNotVisible = 1, kCellUnvisited = 2, kCellWanted = 3 };

    // Reads and checks the header, the cell index and (kind 1000) the whole-file index from the
    // stream. Every count, size and offset is checked, in 64-bit arithmetic, against the file's
    // length first; a damaged file gives null and a description in outError. The stream and the
    // mapping (which may be null or map nothing) are not owned and must outlive the result. A
    // mapping whose length differs from the stream's is not used.
    static std::unique_ptr<TChunkedCellIndex> Open(LStream& stream, const TMappedFile* mapping,
        std::string& outError);

    ~TChunkedCellIndex();

    const MetaChunkedHeader& Header() const { return mHeader; }
    int64_t FileLength() const { return mFileLength; }
    bool IsMapped() const { return mMappedBase != nullptr; }

    // Entries of the cell index: cellRows x cellColumns + 2 (the two caps always included).
    int32_t CellEntryCount() const { return int32_t(mCells.size()); }
    // The cell holding chunk (column, row), the column taken modulo columnCount; -1 for a row
    // outside the grid.
    int32_t CellOfChunk(int32_t column, int32_t row) const;
    // A cell's place in the file; a number outside the index gives 0 (and false, and no change).
    int64_t CellOffset(int32_t cell) const { return HasCell(cell) ? mCells[std::size_t(cell)].offset : 0; }
    int32_t CellSize(int32_t cell) const { return HasCell(cell) ? mCells[std::size_t(cell)].size : 0; }
    // False for a cell smaller than its own chunk index: such a cell gives no bytes.
    bool IsCellUsable(int32_t cell) const { return HasCell(cell) && mCells[std::size_t(cell)].usable; }
    bool IsCellLoaded(int32_t cell) const { return HasCell(cell) && mCells[std::size_t(cell)].copy != nullptr; }
    uint16_t CellStateOf(int32_t cell) const { return HasCell(cell) ? mCells[std::size_t(cell)].state : 0; }
    void SetCellState(int32_t cell, uint16_t state)
    {
        if (HasCell(cell))
            mCells[std::size_t(cell)].state = state;
    }

    // The address of the cell's first byte: in the mapped view, in its loaded copy (ioReused, when
    // given, grows by one) or in a copy read now. A cell number outside the index, an unusable
    // cell or a failed or short read gives null (the copy is freed, nothing of it is kept).
    const uint8_t* GetCellData(int32_t cell, int32_t* ioReused = nullptr);
    // Frees the cell's loaded copy; gives whether it had one.
    bool UnloadCell(int32_t cell);

    // The chunk's entry by the rules of the file's index kind; ioReused as for GetCellData.
    ChunkInfo GetChunkInfo(int32_t column, int32_t row, int32_t* ioReused = nullptr);
    // The chunk's records: their first byte and outLength bytes, or null with outLength 0.
    const uint8_t* ChunkRecords(int32_t column, int32_t row, int32_t& outLength,
        int32_t* ioReused = nullptr);

private:
    struct Cell {
        int64_t offset = 0;
        int32_t size = 0;
        uint16_t state = kCellUnvisited;
        bool usable = false;
        std::unique_ptr<uint8_t[]> copy;
    };

    TChunkedCellIndex(LStream& stream, const MetaChunkedHeader& header, int64_t fileLength);
    bool HasCell(int32_t cell) const { return cell >= 0 && cell < CellEntryCount(); }
    bool CheckHeader(std::string& outError) const;
    bool ReadCellIndex(std::string& outError);
    bool ReadWholeFileIndex(std::string& outError);
    bool ReadAt(int64_t offset, void* buffer, int32_t size);
    int64_t CellIndexBlockSize(int32_t cell) const;
    ChunkInfo PackedEntry(int32_t column, int32_t row, int32_t* ioReused);
    ChunkInfo ShortEntry(int32_t column, int32_t row, int32_t* ioReused);

    LStream& mStream;  // not owned
    MetaChunkedHeader mHeader;
    int64_t mFileLength;
    const uint8_t* mMappedBase = nullptr;  // not owned
    std::vector<Cell> mCells;
    std::vector<uint8_t> mWholeFileIndex;  // index kind 1000 only
};
