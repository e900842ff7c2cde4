#pragma once
// The data item of a meta-chunked catalogue file: the checked cell index, the whole file mapped
// where that works (else cells read on demand and kept until memory is short), the cell states of
// the current frame's walks and the giving back of memory.

#include "layers/catalogue/MetaChunkedHeader.h"
#include "layers/catalogue/TChunkedDI.h"

#include <cstdint>
#include <memory>
#include <string>

class TChunkedCellIndex;
class TMappedFile;

class TMetaChunkedDI : public TChunkedDI {
public:
    // Opens the file of the stream (owned; closed when opening fails) and, when mapping is
    // allowed and path is not empty, maps the file at path. Every count, offset and size of the
    // header and the indexes is checked against the file first: a damaged file throws 'asrt'
    // with the reason. A file that cannot be mapped is read cell by cell.
    TMetaChunkedDI(std::unique_ptr<LStream> stream, const std::string& path);
    ~TMetaChunkedDI() override;

    void ForEachVisibleChunk(TChunkedLayer* layer, TChunkerBase& chunker, ChunkAction action,
        TChunkActionMixin* target) override;
    void FreeMemory(int64_t& bytes, bool everything) override;
    ChunkEntry GetChunkInfo(int32_t column, int32_t row, TChunkedLayer* layer) override;

    // Walks the visible chunks of the cells in view whose data is present; gives the bytes of the
    // cells in view that are not in memory (state 3). A null action gives 0 and changes nothing.
    virtual int64_t VisitPresentCells(TChunkedLayer* layer, TChunkerBase& chunker, ChunkAction action,
        TChunkActionMixin* target);
    // Walks the cells in view of state 2 or 3, loading them as needed.
    virtual void VisitVisibleCells(TChunkedLayer* layer, TChunkerBase& chunker, ChunkAction action,
        TChunkActionMixin* target);
    // Frees every idle loaded cell when they hold more than 1/15 of the physical memory (1/25
    // with everything set); nothing when the physical memory is not known.
    virtual void PurgeIdleCells(bool everything);

    int32_t CellOfChunk(int32_t column, int32_t row) const;
    const uint8_t* GetCellData(int32_t cell, TChunkedLayer* layer);
    // The records of one chunk (its cell loaded as needed): their first byte and outLength
    // bytes, or null with outLength 0.
    const uint8_t* GetChunkRecords(int32_t column, int32_t row, int32_t& outLength);
    // True when the lengths differ by less than 2 bytes.
    bool MatchesFileLength(int64_t length) const;
    bool MatchesFileLength(LStream& file) const;

    const MetaChunkedHeader& GetHeader() const;
    bool IsMapped() const;
    int32_t GetCellCount() const { return mCellCount; }
    int32_t GetCellEntryCount() const;
    uint16_t GetCellState(int32_t cell) const;
    bool IsCellLoaded(int32_t cell) const;
    int64_t LoadedBytes() const;

    // Program-wide: whether mapping is allowed (true unless start-up says otherwise), whether it
    // has worked for every file so far, and the physical memory size (0: not known).
    static void SetMappingAllowed(bool allowed);
    static bool IsMappingAllowed();
    static bool DoesMappingWork();
    static void ResetMappingWorks();
    static void SetPhysicalMemory(int64_t bytes);
    static int64_t GetPhysicalMemory();

private:
    struct Opened;
    explicit TMetaChunkedDI(Opened opened);
    static Opened OpenChecked(std::unique_ptr<LStream>& stream, const std::string& path);

    bool IsSingleCell() const { return mCellCount == 1; }
    bool IsCellIdleAndLoaded(int32_t cell) const;
    bool IsCellPresent(int32_t cell) const;
    bool ChunkInView(const TChunkerBase& chunker, int32_t column, int32_t row) const;
    bool VisitCell(TChunkActionMixin* target, ChunkAction action, const TChunkerBase& chunker,
        int32_t cell, TChunkedLayer* layer);
    bool IsCapCellInView(const TChunkerBase& chunker, int32_t cell) const;
    // The cap cells in view, then the ordinary ones column by column.
    template <typename Visit> void ForEachCellInView(const TChunkerBase& chunker, Visit visit) const;
    void SetAllStates(uint16_t state);

    std::unique_ptr<TMappedFile> mMapping;
    std::unique_ptr<TChunkedCellIndex> mIndex;
    int32_t mCellCount = 0;
};
