// The catalogue sky grid: grid points from tables, cached window points.

#include "render/chunker/TChunker.h"

#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"

#include <cmath>

TOwnedChunkGridTables::TOwnedChunkGridTables(int32_t columnCount, int32_t rowCount)
{
    for (int32_t c = 0; c <= columnCount; ++c) {
        mCosLongitude.push_back(std::cos(c * nc::kTwoPi / columnCount));
        mSinLongitude.push_back(std::sin(c * nc::kTwoPi / columnCount));
    }
    for (int32_t r = 0; r <= rowCount; ++r) {
        mCosLatitude.push_back(std::sin(r * nc::kPi / rowCount));
        mSinLatitude.push_back(std::cos(r * nc::kPi / rowCount));
    }
    mTables = {mCosLongitude.data(), mSinLongitude.data(), mCosLatitude.data(),
               mSinLatitude.data()};
}

TChunker::TChunker(int32_t frame, int32_t columnCount, int32_t rowCount,
                   const TChunkGridTables& tables, void* owner)
    : TBitMapChunker(frame, columnCount, rowCount, owner), mTables(tables)
{
    ThrowIfNil(tables.cosLongitude);
    ThrowIfNil(tables.sinLongitude);
    ThrowIfNil(tables.cosLatitude);
    ThrowIfNil(tables.sinLatitude);
}

bool TChunker::GridPointToWindow(int32_t column, int32_t row, FPoint& outPoint)
{
    if (row < 0 || row > GetRowCount())
        return false;
    const int32_t c = GridColumn(column);
    TCachedPoint* cached = CachedPoint(row, c);
    if (cached != nullptr && (cached->v != 0 || cached->h != 0)) {
        outPoint = FPoint{float(cached->v), float(cached->h)};
        return true;
    }
    const TCartesian direction(mTables.cosLatitude[row] * mTables.cosLongitude[c],
                               mTables.cosLatitude[row] * mTables.sinLongitude[c],
                               mTables.sinLatitude[row]);
    const bool inFront = DirectionToWindow(direction, outPoint);
    // Points on the far side are never cached; nor are points beyond 16 bits (or NaN).
    if (inFront && cached != nullptr && std::fabs(outPoint.h) < 32767.0f &&
        std::fabs(outPoint.v) < 32767.0f)
        *cached = TCachedPoint{int16_t(outPoint.v), int16_t(outPoint.h)};
    return inFront;
}

bool TChunker::WindowToChunk(const FPoint& point, int32_t outCell[2])
{
    return ProjectorWindowToChunk(point, outCell);
}

bool TChunker::DirectionToWindow(const TCartesian& direction, FPoint& outPoint)
{
    return ProjectorDirectionToWindow(direction, outPoint);
}

bool TChunker::FindSeedChunk(TRect32& ioRect, int32_t outCell[2])
{
    return ProjectorFindSeedChunk(ioRect, outCell);
}
