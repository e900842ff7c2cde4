#pragma once
// The sky grid of the catalogue data items: grid points are formed from precomputed sines and
// cosines that the grid's data item supplies, and their window points can be cached.

#include "render/chunker/TBitMapChunker.h"

#include <vector>

// Filled by whoever builds a grid; not owned by the grid, which reads longitude entries
// 0..ncols - 1 and latitude entries 0..nrows.
struct TChunkGridTables {
    const double* cosLongitude = nullptr;  // cos(c 2 pi / ncols), c = 0..ncols
    const double* sinLongitude = nullptr;
    const double* cosLatitude = nullptr;   // sin(r pi / nrows), r = 0..nrows
    const double* sinLatitude = nullptr;   // cos(r pi / nrows)
};

// Tables of a grid of the given counts held in their own storage.
class TOwnedChunkGridTables {
public:
    TOwnedChunkGridTables(int32_t columnCount, int32_t rowCount);
    const TChunkGridTables& GetTables() const { return mTables; }

private:
    std::vector<double> mCosLongitude, mSinLongitude, mCosLatitude, mSinLatitude;
    TChunkGridTables mTables;
};

class TChunker : public TBitMapChunker {
public:
    // The four tables must be given (nilP otherwise) and outlive the grid.
    TChunker(int32_t frame, int32_t columnCount, int32_t rowCount, const TChunkGridTables& tables,
             void* owner);

    bool GridPointToWindow(int32_t column, int32_t row, FPoint& outPoint) override;
    bool WindowToChunk(const FPoint& point, int32_t outCell[2]) override;
    bool DirectionToWindow(const TCartesian& direction, FPoint& outPoint) override;
    bool FindSeedChunk(TRect32& ioRect, int32_t outCell[2]) override;

private:
    TChunkGridTables mTables;
};
