#pragma once
// A chunk grid whose marks are one bit per row and column index (all three copies), with an
// optional cache of the window points of grid points.

#include "render/chunker/TChunkerBase.h"

#include <cstddef>
#include <vector>

class TBitMapChunker : public TChunkerBase {
public:
    ~TBitMapChunker() override;

    bool IsChunkMarked(int32_t column, int32_t row) const override;
    void MarkAllChunks() override;
    void MarkAngularRect(double latitude1, double latitude2, double longitude1,
                         double longitude2) override;
    void ClearChunks() override;
    bool UnmarkChunk(int32_t column, int32_t row) override;
    void CollapseReplicas() override;
    void PrepareWindowCache() override;
    void DisposeWindowCache() override;
    void MarkChunk(int32_t column, int32_t row) override;

    bool GetBit(int32_t column, int32_t row) const
    {
        return (mBitmap[size_t(row) * size_t(mRowBytes) + size_t(column >> 3)] &
                (0x80u >> (column & 7))) != 0;
    }
    int32_t GetRowBytes() const { return mRowBytes; }
    bool HasWindowCache() const { return !mWindowCache.empty(); }

protected:
    TBitMapChunker(int32_t frame, int32_t columnCount, int32_t rowCount, void* owner);

    // A cached window point of grid point (row, column), {0, 0} when not known.
    struct TCachedPoint {
        int16_t v;
        int16_t h;
    };
    TCachedPoint* CachedPoint(int32_t row, int32_t gridColumn)
    {
        return mWindowCache.empty()
                   ? nullptr
                   : &mWindowCache[size_t(row) * size_t(GetColumnCount() + 1) + size_t(gridColumn)];
    }

private:
    void SetBit(int32_t column, int32_t row);
    void ClearBit(int32_t column, int32_t row);

    std::vector<uint8_t> mBitmap;
    int32_t mRowBytes;
    TRect16 mBounds;
    std::vector<TCachedPoint> mWindowCache;
};
