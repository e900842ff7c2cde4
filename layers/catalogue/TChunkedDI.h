#pragma once
// The base of every data item of a chunked catalogue: the chunk grid of the file, the sines and
// cosines of the grid lines for the chunkers, the catalogue's magnitude range, the file's stream
// (owned) and the means to hand one chunk's records to a chunk action.

#include "layers/catalogue/ChunkedHeader.h"

#include "math/Points.h"
#include "render/chunker/TChunker.h"

#include <cstdint>
#include <memory>
#include <vector>

class LStream;
class TChunkedLayer;
class TRenderScene;

// The empty base of every object whose member functions serve as chunk actions.
class TChunkActionMixin {};

// A chunk action: the chunk's first record, the length of its records in bytes (whole records
// only) and the layer the item works for (may be null).
using ChunkAction = void (TChunkActionMixin::*)(const uint8_t* records, int32_t length,
    TChunkedLayer* layer);

// Where a chunk's records lie (from the start of its cell), their length in bytes and the chunk's
// magnitude in hundredths; all zero for a chunk that has none.
struct ChunkEntry {
    int32_t offset = 0;
    int32_t length = 0;
    int32_t magnitude = 0;
};

class TChunkedDI : public TChunkActionMixin {
public:
    // The magnitude range of a catalogue with index kind 1000.
    static constexpr int16_t kNoBrightestMagnitude = -9999;
    static constexpr int16_t kNoFaintMagnitude = 32767;

    // Takes the grid, magnitudes and kind from the header and owns the stream (may be null). For
    // index kind 1000 the whole-file index is read when readWholeIndex is set; a short read or an
    // index outside the file throws. Grid counts outside 1..10922 throw 'asrt'.
    TChunkedDI(std::unique_ptr<LStream> stream, const ChunkedHeader& header, bool readWholeIndex = true);
    virtual ~TChunkedDI();
    TChunkedDI(const TChunkedDI&) = delete;
    TChunkedDI& operator=(const TChunkedDI&) = delete;

    virtual void ForEachVisibleChunk(TChunkedLayer* layer, TChunkerBase& chunker, ChunkAction action,
        TChunkActionMixin* target) = 0;
    // bytes: what is still to be freed (a mapped file sets it to -1).
    virtual void FreeMemory(int64_t& bytes, bool everything);
    virtual void BeginDrawing() {}
    virtual void EndDrawing() {}
    // Grows the rectangle by the scene's pixels per radian x 2 pi / columnCount x 0.1 on each side.
    virtual void ExpandViewRect(TRenderScene* scene, TRect32& ioRect) const;
    virtual ChunkAction GetChunkAction1() const { return nullptr; }
    virtual ChunkAction GetChunkAction2() const { return nullptr; }
    virtual ChunkAction GetChunkAction3() const { return nullptr; }
    virtual ChunkAction GetChunkAction4() const { return nullptr; }
    // A block of size bytes from offset on; null when there is no memory. A short read or a
    // failed positioning frees the block and throws.
    virtual std::unique_ptr<uint8_t[]> ReadBlock(LStream& stream, int32_t size, int32_t offset);
    virtual ChunkEntry GetChunkInfo(int32_t column, int32_t row, TChunkedLayer* layer);

    // Calls the action with the chunk's records at base + offset (nothing without a base or an
    // action; an empty chunk reaches the action with length 0).
    void DoChunkAction(TChunkActionMixin* target, ChunkAction action, int32_t column, int32_t row,
        const uint8_t* base, TChunkedLayer* layer);

    // The grid tables for the chunkers, valid while the item lives.
    void GetGridTables(TChunkGridTables& outTables) const;

    int16_t GetBrightestMagnitude() const { return mBrightestMagnitude; }
    int16_t GetFaintMagnitude() const { return mFaintMagnitude; }
    int32_t GetIndexKind() const { return mIndexKind; }
    int32_t GetRowCount() const { return mRowCount; }
    int32_t GetColumnCount() const { return mColumnCount; }
    LStream* GetStream() const { return mStream.get(); }
    // The catalogue's record size (0: unknown); chunk actions get whole records only.
    int32_t GetRecordSize() const { return mRecordSize; }

protected:
    void SetRecordSize(int32_t size) { mRecordSize = size > 0 ? size : 0; }

    int32_t GridColumn(int32_t column) const
    {
        int32_t c = column % mColumnCount;
        return c < 0 ? c + mColumnCount : c;
    }

    std::vector<double> mColumnCosines, mColumnSines, mRowSines, mRowCosines;
    int16_t mBrightestMagnitude = 0;
    int16_t mFaintMagnitude = 0;
    std::unique_ptr<uint8_t[]> mWholeFileIndex;  // index kind 1000 only
    std::unique_ptr<LStream> mStream;
    int32_t mIndexKind = 0;
    int32_t mRowCount = 0;
    int32_t mColumnCount = 0;
    int32_t mRecordSize = 0;
};
