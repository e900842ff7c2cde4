// The sparse chunk grid: list, whole-grid and rectangle modes.

#include "render/chunker/TSparseChunker.h"

#include "math/AngleMath.h"
#include "platform/powerplant/LException.h"

#include <algorithm>

TSparseChunker::TSparseChunker(int32_t frame, int32_t columnCount, int32_t rowCount, void* owner)
    : TChunkerBase(frame, columnCount, rowCount, owner)
{
    mChunks.reserve(200);
}

TSparseChunker::~TSparseChunker() = default;

bool TSparseChunker::IsChunkMarked(int32_t column, int32_t row) const
{
    if (mWholeGrid)
        return true;
    if (mRectangleMode)
        return IsInVisibleRange(column, row);
    if (!IsInVisibleRange(column, row))
        return false;
    if (row == 0)
        return IsNorthCapChunk(column);
    if (row == GetRowCount() - 1)
        return IsSouthCapChunk(column);
    return mCounts.count(Key(column, row)) != 0;
}

void TSparseChunker::MarkChunk(int32_t column, int32_t row)
{
    if (mWholeGrid || mRectangleMode)
        ClearChunks();
    NoteMarked(column, row);
    if (mChunks.size() > kMaximumEntries)
        ThrowError(err_AssertFailed, "sparse chunk grid is full");
    mChunks.push_back({column, row});
    ++mCounts[Key(column, row)];
    mSorted = false;
}

bool TSparseChunker::UnmarkChunk(int32_t column, int32_t row)
{
    if (mWholeGrid)
        return true;
    if (mRectangleMode)
        return IsInVisibleRange(column, row);
    if (row == 0 || row == GetRowCount() - 1) {
        const bool north = row == 0;
        const bool flag = north ? IsNorthCapVisible() : IsSouthCapVisible();
        if (GridColumn(column) != 0 || !flag)
            return false;
        if (north)
            SetCapFlags(false, IsSouthCapVisible());
        else
            SetCapFlags(IsNorthCapVisible(), false);
        return true;
    }
    auto count = mCounts.find(Key(column, row));
    if (count == mCounts.end())
        return false;
    const TSetChunk wanted{column, row};
    auto entry = mChunks.end();
    if (mSorted) {
        entry = std::lower_bound(mChunks.begin(), mChunks.end(), wanted, TSetPointComparator());
    } else {
        entry = std::find_if(mChunks.begin(), mChunks.end(), [&](const TSetChunk& chunk) {
            return chunk.column == column && chunk.row == row;
        });
    }
    if (entry != mChunks.end())
        mChunks.erase(entry);
    if (--count->second == 0)
        mCounts.erase(count);
    return true;
}

void TSparseChunker::MarkAllChunks()
{
    ClearChunks();
    SetVisibleRange(TRect32(0, 0, GetRowCount(), GetColumnCount()));
    mWholeGrid = true;
    SetCapFlags(true, true);
}

void TSparseChunker::ClearChunks()
{
    SetCapFlags(false, false);
    mWholeGrid = false;
    mRectangleMode = false;
    mChunks.clear();
    mChunks.reserve(200);
    mCounts.clear();
    mSorted = true;
    SetVisibleRange(kEmptyChunkRange);
}

void TSparseChunker::MarkAngularRect(double latitude1, double latitude2, double longitude1,
                                     double longitude2)
{
    ClearChunks();
    const bool wholeRing = longitude2 - longitude1 >= nc::kTwoPi;
    int32_t first[2], last[2];
    AngleToChunk(NormalizeAngle(longitude1), latitude1, first);
    AngleToChunk(NormalizeAngle(longitude2), latitude2, last);
    first[1] = GridColumn(first[1]);
    last[1] = GridColumn(last[1]);
    if (wholeRing)
        last[1] = first[1] + GetColumnCount() - 1;
    else if (first[1] > last[1])
        last[1] += GetColumnCount();
    SetVisibleRange(TRect32(first[0], first[1], last[0] + 1, last[1] + 1));
    mRectangleMode = true;
}

void TSparseChunker::SortChunks()
{
    std::sort(mChunks.begin(), mChunks.end(), TSetPointComparator());
    mSorted = true;
}

void TSparseChunker::CollapseReplicas()
{
    if (mWholeGrid || mRectangleMode)
        return;
    SortChunks();
    TChunkerBase::CollapseReplicas();
    SortChunks();
}

bool TSparseChunker::GridPointToWindow(int32_t column, int32_t row, FPoint& outPoint)
{
    const int32_t gridPoint[2] = {row, column};
    TCartesian direction;
    GridPointToDirection(gridPoint, direction);
    return DirectionToWindow(direction, outPoint);
}

bool TSparseChunker::WindowToChunk(const FPoint& point, int32_t outCell[2])
{
    return ProjectorWindowToChunk(point, outCell);
}

bool TSparseChunker::DirectionToWindow(const TCartesian& direction, FPoint& outPoint)
{
    return ProjectorDirectionToWindow(direction, outPoint);
}

bool TSparseChunker::FindSeedChunk(TRect32& ioRect, int32_t outCell[2])
{
    return ProjectorFindSeedChunk(ioRect, outCell);
}
