// Opening, walking and freeing the cells of a meta-chunked catalogue file.

#include "layers/catalogue/TMetaChunkedDI.h"

#include "foundation/streams/LStream.h"
#include "layers/catalogue/ChunkedFormat.h"
#include "layers/catalogue/TChunkedCellIndex.h"
#include "layers/catalogue/TChunkedLayer.h"
#include "layers/catalogue/TMappedFile.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <vector>

using namespace chunked;

namespace {

bool gMappingAllowed = true;
bool gMappingWorks = true;
int64_t gPhysicalMemory = 0;

int32_t* ReusedCounter(TChunkedLayer* layer)
{
    return layer != nullptr ? layer->ReusedCellsCounter() : nullptr;
}

} // namespace

struct TMetaChunkedDI::Opened {
    std::unique_ptr<LStream> stream;
    std::unique_ptr<TMappedFile> mapping;
    std::unique_ptr<TChunkedCellIndex> index;
};

void TMetaChunkedDI::SetMappingAllowed(bool allowed) { gMappingAllowed = allowed; }
bool TMetaChunkedDI::IsMappingAllowed() { return gMappingAllowed; }
bool TMetaChunkedDI::DoesMappingWork() { return gMappingWorks; }
void TMetaChunkedDI::ResetMappingWorks() { gMappingWorks = true; }
void TMetaChunkedDI::SetPhysicalMemory(int64_t bytes) { gPhysicalMemory = bytes > 0 ? bytes : 0; }
int64_t TMetaChunkedDI::GetPhysicalMemory() { return gPhysicalMemory; }

TMetaChunkedDI::Opened TMetaChunkedDI::OpenChecked(std::unique_ptr<LStream>& stream, const std::string& path)
{
    if (stream == nullptr)
        ThrowError(err_NilPointer, "no catalogue file");
    Opened opened;
    opened.stream = std::move(stream);
    if (gMappingAllowed && !path.empty()) {
        opened.mapping = std::make_unique<TMappedFile>(path);
        if (!opened.mapping->IsMapped())
            gMappingWorks = false;
    }
    std::string error;
    opened.index = TChunkedCellIndex::Open(*opened.stream, opened.mapping.get(), error);
    if (opened.index == nullptr)
        ThrowError(err_AssertFailed, error.c_str());
    return opened;
}

TMetaChunkedDI::TMetaChunkedDI(std::unique_ptr<LStream> stream, const std::string& path)
    : TMetaChunkedDI(OpenChecked(stream, path))
{
}

// The cell index has read the whole-file index of kind 1000 itself.
TMetaChunkedDI::TMetaChunkedDI(Opened opened)
    : TChunkedDI(std::move(opened.stream), opened.index->Header(), false), mMapping(std::move(opened.mapping)),
      mIndex(std::move(opened.index))
{
    const MetaChunkedHeader& h = mIndex->Header();
    mCellCount = h.cellRows * h.cellColumns + (h.capRows > 0 ? 2 : 0);
    if (!mIndex->IsMapped())
        mMapping.reset();
}

TMetaChunkedDI::~TMetaChunkedDI() = default;

const MetaChunkedHeader& TMetaChunkedDI::GetHeader() const { return mIndex->Header(); }
bool TMetaChunkedDI::IsMapped() const { return mIndex->IsMapped(); }
int32_t TMetaChunkedDI::GetCellEntryCount() const { return mIndex->CellEntryCount(); }
uint16_t TMetaChunkedDI::GetCellState(int32_t cell) const { return mIndex->CellStateOf(cell); }
bool TMetaChunkedDI::IsCellLoaded(int32_t cell) const { return mIndex->IsCellLoaded(cell); }

int64_t TMetaChunkedDI::LoadedBytes() const
{
    int64_t sum = 0;
    for (int32_t k = 0; k < mIndex->CellEntryCount(); ++k)
        if (mIndex->IsCellLoaded(k))
            sum += mIndex->CellSize(k);
    return sum;
}

int32_t TMetaChunkedDI::CellOfChunk(int32_t column, int32_t row) const
{
    return mIndex->CellOfChunk(column, row);
}

const uint8_t* TMetaChunkedDI::GetCellData(int32_t cell, TChunkedLayer* layer)
{
    return mIndex->GetCellData(cell, ReusedCounter(layer));
}

const uint8_t* TMetaChunkedDI::GetChunkRecords(int32_t column, int32_t row, int32_t& outLength)
{
    return mIndex->ChunkRecords(column, row, outLength);
}

bool TMetaChunkedDI::MatchesFileLength(int64_t length) const
{
    int64_t difference = length - mIndex->FileLength();
    return difference > -2 && difference < 2;
}

bool TMetaChunkedDI::MatchesFileLength(LStream& file) const
{
    return MatchesFileLength(int64_t(file.GetLength()));
}

ChunkEntry TMetaChunkedDI::GetChunkInfo(int32_t column, int32_t row, TChunkedLayer* layer)
{
    ChunkInfo info = mIndex->GetChunkInfo(column, row, ReusedCounter(layer));
    return {info.offset, info.length, info.magnitude};
}

bool TMetaChunkedDI::IsCellIdleAndLoaded(int32_t cell) const
{
    uint16_t state = mIndex->CellStateOf(cell);
    return (state == TChunkedCellIndex::kCellNotVisible || state == TChunkedCellIndex::kCellUnvisited) &&
           mIndex->IsCellLoaded(cell);
}

bool TMetaChunkedDI::IsCellPresent(int32_t cell) const
{
    return mIndex->IsMapped() || mIndex->IsCellLoaded(cell);
}

void TMetaChunkedDI::SetAllStates(uint16_t state)
{
    for (int32_t k = 0; k < mIndex->CellEntryCount(); ++k)
        mIndex->SetCellState(k, state);
}

// Pole rows answer for column 0 only, so their one chunk is visited once; other rows answer for
// any of the chunker's three column copies.
bool TMetaChunkedDI::ChunkInView(const TChunkerBase& chunker, int32_t column, int32_t row) const
{
    if (row == 0)
        return column == 0 && chunker.IsNorthCapVisible();
    if (row == mRowCount - 1)
        return column == 0 && chunker.IsSouthCapVisible();
    for (int32_t copy = 0; copy < 3; ++copy)
        if (chunker.IsChunkMarked(column + copy * mColumnCount, row))
            return true;
    return false;
}

bool TMetaChunkedDI::VisitCell(TChunkActionMixin* target, ChunkAction action,
    const TChunkerBase& chunker, int32_t cell, TChunkedLayer* layer)
{
    const MetaChunkedHeader& h = mIndex->Header();
    int32_t firstRow = 0, endRow = 0, firstColumn = 0, endColumn = mColumnCount;
    if (cell == 0) {
        endRow = h.capRows;
    } else if (cell == 1) {
        firstRow = mRowCount - h.capRows;
        endRow = mRowCount;
    } else {
        firstRow = h.capRows + ((cell - 2) / h.cellColumns) * h.rowsPerCell;
        endRow = std::min<int32_t>(firstRow + h.rowsPerCell, mRowCount - h.capRows);
        firstColumn = ((cell - 2) % h.cellColumns) * h.columnsPerCell;
        endColumn = std::min<int32_t>(firstColumn + h.columnsPerCell, mColumnCount);
    }
    bool touched = false;
    const uint8_t* bytes = nullptr;
    for (int32_t column = firstColumn; column < endColumn; ++column) {
        for (int32_t row = firstRow; row < endRow; ++row) {
            if (!ChunkInView(chunker, column, row))
                continue;
            touched = true;
            if (bytes == nullptr)
                bytes = GetCellData(cell, layer);
            if (bytes != nullptr)
                DoChunkAction(target, action, column, row, bytes, layer);
        }
    }
    return touched;
}

bool TMetaChunkedDI::IsCapCellInView(const TChunkerBase& chunker, int32_t cell) const
{
    const MetaChunkedHeader& h = mIndex->Header();
    const TRect32& range = chunker.GetVisibleRange();
    int32_t firstRow = cell == 0 ? 0 : mRowCount - h.capRows;
    int32_t endRow = cell == 0 ? h.capRows : mRowCount;
    if (std::max(firstRow, range.top) > std::min(endRow, range.bottom))
        return false;
    for (int32_t copy = 0; copy < 3; ++copy) {
        int32_t first = copy * mColumnCount, end = first + mColumnCount;
        if (std::max(first, range.left) <= std::min(end, range.right))
            return true;
    }
    return false;
}

template <typename Visit> void TMetaChunkedDI::ForEachCellInView(const TChunkerBase& chunker, Visit visit) const
{
    const MetaChunkedHeader& h = mIndex->Header();
    const TRect32& range = chunker.GetVisibleRange();
    if (range.top >= range.bottom || range.left >= range.right)
        return;
    if (h.capRows > 0) {
        for (int32_t cap = 0; cap < 2; ++cap)
            if (IsCapCellInView(chunker, cap))
                visit(cap);
    }
    int32_t top = std::max<int32_t>(range.top, h.capRows) - h.capRows;
    int32_t bottom = std::min<int32_t>(range.bottom, mRowCount - h.capRows) - h.capRows;
    int32_t left = std::max<int32_t>(range.left, 0);
    int32_t right = std::min<int32_t>(range.right, 3 * mColumnCount);
    if (top >= bottom || left >= right)
        return;
    int32_t firstCellRow = top / h.rowsPerCell;
    int32_t endCellRow = (bottom + h.rowsPerCell - 1) / h.rowsPerCell;
    // Cell columns are taken from each column's place in the grid, so a range that runs across
    // the last column reaches the cells at the start of the grid.
    int32_t lastCellColumn = -1;
    for (int32_t column = left; column < right; ++column) {
        int32_t cellColumn = GridColumn(column) / h.columnsPerCell;
        if (cellColumn == lastCellColumn)
            continue;
        lastCellColumn = cellColumn;
        for (int32_t cellRow = firstCellRow; cellRow < endCellRow; ++cellRow)
            visit(2 + cellRow * h.cellColumns + cellColumn);
    }
}

void TMetaChunkedDI::ForEachVisibleChunk(TChunkedLayer* layer, TChunkerBase& chunker,
    ChunkAction action, TChunkActionMixin* target)
{
    SetAllStates(TChunkedCellIndex::kCellUnvisited);
    VisitVisibleCells(layer, chunker, action, target);
}

void TMetaChunkedDI::VisitVisibleCells(TChunkedLayer* layer, TChunkerBase& chunker,
    ChunkAction action, TChunkActionMixin* target)
{
    if (IsSingleCell()) {
        if (ChunkInView(chunker, 0, 0)) {
            const uint8_t* bytes = GetCellData(2, layer);
            DoChunkAction(target, action, 0, 0, bytes, layer);
        }
        return;
    }
    ForEachCellInView(chunker, [&](int32_t cell) {
        uint16_t state = mIndex->CellStateOf(cell);
        if (state != TChunkedCellIndex::kCellUnvisited && state != TChunkedCellIndex::kCellWanted)
            return;
        bool visible = VisitCell(target, action, chunker, cell, layer);
        mIndex->SetCellState(cell, visible ? TChunkedCellIndex::kCellVisible : TChunkedCellIndex::kCellNotVisible);
    });
}

int64_t TMetaChunkedDI::VisitPresentCells(TChunkedLayer* layer, TChunkerBase& chunker,
    ChunkAction action, TChunkActionMixin* target)
{
    if (action == nullptr)
        return 0;
    if (IsSingleCell()) {
        if (ChunkInView(chunker, 0, 0))
            DoChunkAction(target, action, 0, 0, GetCellData(2, layer), layer);
        return 0;
    }
    SetAllStates(TChunkedCellIndex::kCellUnvisited);
    int64_t wanted = 0;
    ForEachCellInView(chunker, [&](int32_t cell) {
        if (mIndex->CellStateOf(cell) != TChunkedCellIndex::kCellUnvisited)
            return;
        if (IsCellPresent(cell)) {
            bool visible = VisitCell(target, action, chunker, cell, layer);
            mIndex->SetCellState(cell, visible ? TChunkedCellIndex::kCellVisible : TChunkedCellIndex::kCellNotVisible);
        } else {
            wanted += mIndex->CellSize(cell);
            mIndex->SetCellState(cell, TChunkedCellIndex::kCellWanted);
        }
    });
    return wanted;
}

void TMetaChunkedDI::FreeMemory(int64_t& bytes, bool everything)
{
    if (mIndex->IsMapped()) {
        bytes = -1;
        return;
    }
    if (bytes > 0 && !IsSingleCell()) {
        for (int32_t k = 0; k < mIndex->CellEntryCount() && bytes >= 0; ++k) {
            if (!everything && !IsCellIdleAndLoaded(k))
                continue;
            if (mIndex->UnloadCell(k))
                bytes -= mIndex->CellSize(k);
        }
    }
    PurgeIdleCells(everything);
}

void TMetaChunkedDI::PurgeIdleCells(bool everything)
{
    if (gPhysicalMemory <= 0 || IsSingleCell() || mIndex->IsMapped())
        return;
    int64_t idle = 0;
    for (int32_t k = 0; k < mIndex->CellEntryCount(); ++k)
        if (IsCellIdleAndLoaded(k))
            idle += mIndex->CellSize(k);
    if ((everything && idle > gPhysicalMemory / 25) || idle > gPhysicalMemory / 15)
        for (int32_t k = 0; k < mIndex->CellEntryCount(); ++k)
            if (IsCellIdleAndLoaded(k))
                mIndex->UnloadCell(k);
}
