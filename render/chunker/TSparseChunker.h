#pragma once
// A chunk grid whose marks are a set of chunks (the coordinate guides make one per drawing), or
// that stands for the whole sphere or for a latitude-longitude rectangle without storing any.

#include "render/chunker/TChunkerBase.h"

#include <unordered_map>
#include <vector>

struct TSetChunk {
    int32_t column;
    int32_t row;
};

// Orders by column, then by row.
struct TSetPointComparator {
    int32_t Compare(const TSetChunk& a, const TSetChunk& b) const
    {
        return a.column != b.column ? (a.column < b.column ? -1 : 1)
                                    : (a.row < b.row ? -1 : (a.row > b.row ? 1 : 0));
    }
    bool operator()(const TSetChunk& a, const TSetChunk& b) const { return Compare(a, b) < 0; }
};

class TSparseChunker : public TChunkerBase {
public:
    // The set refuses to grow past this many entries (MarkChunk raises asrt).
    static constexpr size_t kMaximumEntries = 10000;

    TSparseChunker(int32_t frame, int32_t columnCount, int32_t rowCount, void* owner);
    ~TSparseChunker() override;

    bool IsChunkMarked(int32_t column, int32_t row) const override;
    void MarkAllChunks() override;
    void MarkAngularRect(double latitude1, double latitude2, double longitude1,
                         double longitude2) override;
    void ClearChunks() override;
    bool UnmarkChunk(int32_t column, int32_t row) override;
    void CollapseReplicas() override;
    bool GridPointToWindow(int32_t column, int32_t row, FPoint& outPoint) override;
    bool WindowToChunk(const FPoint& point, int32_t outCell[2]) override;
    bool DirectionToWindow(const TCartesian& direction, FPoint& outPoint) override;
    bool FindSeedChunk(TRect32& ioRect, int32_t outCell[2]) override;
    void MarkChunk(int32_t column, int32_t row) override;

    bool IsWholeGrid() const { return mWholeGrid; }
    bool IsRectangleMode() const { return mRectangleMode; }
    size_t GetEntryCount() const { return mChunks.size(); }
    bool IsSorted() const { return mSorted; }

private:
    static uint64_t Key(int32_t column, int32_t row)
    {
        return (uint64_t(uint32_t(column)) << 32) | uint32_t(row);
    }
    void SortChunks();

    // The entries in the order they were appended (sorted after a search), duplicates included,
    // and how many times each chunk is held, for lookups in constant time.
    std::vector<TSetChunk> mChunks;
    std::unordered_map<uint64_t, int32_t> mCounts;
    bool mSorted = true;
    bool mWholeGrid = false;
    bool mRectangleMode = false;
};
