// Bitmap marks of a chunk grid and its window-point cache.

#include "render/chunker/TBitMapChunker.h"

#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"

#include <algorithm>
#include <cmath>
#include <new>

TBitMapChunker::TBitMapChunker(int32_t frame, int32_t columnCount, int32_t rowCount, void* owner)
    : TChunkerBase(frame, columnCount, rowCount, owner),
      mRowBytes(2 * ((3 * columnCount - 1) / 16 + 1)),
      mBounds{0, 0, int16_t(rowCount), int16_t(3 * columnCount)}
{
    try {
        mBitmap.assign(size_t(rowCount) * size_t(mRowBytes), 0);
    } catch (const std::bad_alloc&) {
        ThrowError(err_NilPointer, "no memory for a chunk bitmap");
    }
}

TBitMapChunker::~TBitMapChunker()
{
    TBitMapChunker::DisposeWindowCache();
}

void TBitMapChunker::SetBit(int32_t column, int32_t row)
{
    mBitmap[size_t(row) * size_t(mRowBytes) + size_t(column >> 3)] |= uint8_t(0x80u >> (column & 7));
}

void TBitMapChunker::ClearBit(int32_t column, int32_t row)
{
    mBitmap[size_t(row) * size_t(mRowBytes) + size_t(column >> 3)] &=
        uint8_t(~(0x80u >> (column & 7)));
}

bool TBitMapChunker::IsChunkMarked(int32_t column, int32_t row) const
{
    if (row == 0)
        return IsNorthCapChunk(column);
    if (row == GetRowCount() - 1)
        return IsSouthCapChunk(column);
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnLimit())
        return false;
    return GetBit(column, row);
}

void TBitMapChunker::MarkChunk(int32_t column, int32_t row)
{
    NoteMarked(column, row);
    if (row < 0 || row >= GetRowCount())
        return;
    const int32_t base = GridColumn(column);
    for (int32_t copy = 0; copy < 3; ++copy)
        SetBit(base + copy * GetColumnCount(), row);
}

bool TBitMapChunker::UnmarkChunk(int32_t column, int32_t row)
{
    bool wasSet = false;
    if (row >= 0 && row < GetRowCount()) {
        const int32_t base = GridColumn(column);
        for (int32_t copy = 0; copy < 3; ++copy) {
            const int32_t index = base + copy * GetColumnCount();
            wasSet = wasSet || GetBit(index, row);
            ClearBit(index, row);
        }
    }
    if (row == 0) {
        const bool cap = IsNorthCapChunk(column);
        if (cap)
            SetCapFlags(false, IsSouthCapVisible());
        return cap;
    }
    if (row == GetRowCount() - 1) {
        const bool cap = IsSouthCapChunk(column);
        if (cap)
            SetCapFlags(IsNorthCapVisible(), false);
        return cap;
    }
    return wasSet;
}

void TBitMapChunker::MarkAllChunks()
{
    SetVisibleRange(TRect32(0, 0, GetRowCount(), GetColumnCount()));
    std::fill(mBitmap.begin(), mBitmap.end(), uint8_t(0xFF));
    SetCapFlags(true, true);
}

void TBitMapChunker::ClearChunks()
{
    SetCapFlags(false, false);
    SetVisibleRange(kEmptyChunkRange);
    std::fill(mBitmap.begin(), mBitmap.end(), uint8_t(0));
}

void TBitMapChunker::MarkAngularRect(double latitude1, double latitude2, double longitude1,
                                     double longitude2)
{
    ClearChunks();
    // Longitudes of several turns would reach past the three copies: reduce them, keeping a
    // request of a whole turn or more as the whole ring.
    const bool wholeRing = longitude2 - longitude1 >= nc::kTwoPi;
    longitude1 = NormalizeAngle(longitude1);
    longitude2 = NormalizeAngle(longitude2);
    int32_t first[2], last[2];
    AngleToChunk(longitude1, latitude1, first);
    AngleToChunk(longitude2, latitude2, last);
    first[1] = GridColumn(first[1]);
    last[1] = GridColumn(last[1]);
    if (wholeRing)
        last[1] = first[1] + GetColumnCount() - 1;
    else if (first[1] > last[1])
        last[1] += GetColumnCount();
    SetVisibleRange(TRect32(first[0], first[1], last[0] + 1, last[1] + 1));
    for (int32_t row = first[0]; row <= last[0]; ++row)
        for (int32_t column = first[1]; column <= last[1]; ++column)
            SetBit(column, row);
}

void TBitMapChunker::CollapseReplicas()
{
    const TRect32 range = GetVisibleRange();
    if (range.IsEmpty())
        return;
    int32_t minimum = 100000, maximum = 0;
    bool any = false;
    for (int32_t row = range.top; row < range.bottom; ++row) {
        for (int32_t column = range.left; column < range.right; ++column) {
            if (!GetBit(column, row))
                continue;
            any = true;
            maximum = std::max(maximum, column);
            minimum = std::min(minimum, column);
            const int32_t base = GridColumn(column);
            for (int32_t copy = 0; copy < 3; ++copy) {
                const int32_t other = base + copy * GetColumnCount();
                if (other != column)
                    ClearBit(other, row);
            }
        }
    }
    if (!any)
        return;
    TRect32 collapsed = range;
    collapsed.left = minimum;
    collapsed.right = maximum + 1;
    SetVisibleRange(collapsed);
}

void TBitMapChunker::PrepareWindowCache()
{
    try {
        mWindowCache.assign(size_t(GetRowCount() + 1) * size_t(GetColumnCount() + 1),
                            TCachedPoint{0, 0});
    } catch (const std::bad_alloc&) {
        ThrowError(err_NilPointer, "no memory for a chunk window cache");
    }
}

void TBitMapChunker::DisposeWindowCache()
{
    mWindowCache.clear();
    mWindowCache.shrink_to_fit();
}
