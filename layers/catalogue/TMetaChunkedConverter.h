#pragma once
// The chunk step of every file the program writes: the south cap cell, the ordinary cells from
// the southernmost cell row up (each row of cells from column 0), then the north cap cell; each
// cell its index block followed by its chunks, rows from south to north. Then the cell index.

#include "layers/catalogue/MetaChunkedHeader.h"
#include "layers/catalogue/TChunkedConverter.h"

class TMetaChunkedConverter : public TChunkedConverter {
public:
    explicit TMetaChunkedConverter(std::unique_ptr<LStream> source);

    // The cells of the grid set by SetChunkGrid. A grid that does not tile exactly (columns a
    // whole number of cell columns, the rows between the caps a whole number of cell rows) makes
    // the build fail with 521.
    virtual void SetCellGrid(int32_t capRows, int16_t columnsPerCell, int16_t rowsPerCell);

    // A cap row gives cell row and column 0; else (row - capRows) / rowsPerCell and the column
    // (modulo the grid) / columnsPerCell.
    void ChunkToCell(int32_t row, int32_t column, int32_t& outCellRow, int32_t& outCellColumn) const;
    void CellToChunk(int32_t cellRow, int32_t cellColumn, int32_t& outRow, int32_t& outColumn) const;
    int32_t CellIndexOf(int32_t row, int32_t column) const;
    int32_t GetCellCount() const { return mCellCount; }

protected:
    void SetUp(const std::string& target) override;
    bool ChunkNext() override;
    void AllocateIndex() override;
    void WriteIndex() override;
    std::unique_ptr<ChunkedHeader> MakeHeader() override;
    void FillHeader() override;

    void SetCellEntry(int32_t cell, int64_t offset, int64_t length);
    void WriteSouthCap();
    void WriteNorthCap();
    MetaChunkedHeader& MetaHeader() { return static_cast<MetaChunkedHeader&>(*mHeader); }

    int32_t mCapRows = 0;
    int16_t mRowsPerCell = 0;
    int16_t mColumnsPerCell = 0;
    int16_t mCellRows = 0;
    int16_t mCellColumns = 0;
    int32_t mCellCount = 0;
    bool mGridTiles = false;

private:
    void OpenCell();
    void FinishCell();

    int32_t mCellRow = 0;
    int32_t mCellColumn = 0;
    int64_t mCellStart = 0;
    int32_t mFirstRow = 0, mFirstColumn = 0, mLastRow = 0, mLastColumn = 0;
    int32_t mRow = 0, mColumn = 0;
    int32_t mCellNumber = 0;
    int32_t mCellIndexOffset = 0;
    std::vector<uint8_t> mCellIndex;
};
