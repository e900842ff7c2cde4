#pragma once
// The screen areas taken during one picture, in registration order. A spatial index of square
// cells finds the patches near a new one; the first overlapping patch in registration order is
// still the one reported.

#include "render/labels/TRealEstatePatch.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class TRealEstateRegistry {
public:
    TRealEstateRegistry() = default;
    virtual ~TRealEstateRegistry() = default;
    TRealEstateRegistry(const TRealEstateRegistry&) = delete;
    TRealEstateRegistry& operator=(const TRealEstateRegistry&) = delete;

    // Takes the patch when it overlaps no registered one (the registry owns it and the pointer
    // becomes null); else writes the first overlapping patch's rectangle to the collider and
    // leaves the patch with the caller. A null patch is refused.
    bool TryReserve(TRealEstatePatch*& ioPatch, TRotatedRect& outCollider);
    // Draws every patch not yet drawn, in registration order.
    void DrawPending(TLabelPassScene& scene);
    void MarkAllUndrawn();
    size_t GetPatchCount() const { return mPatches.size(); }

private:
    static constexpr float kCellSize = 64.0f;
    // Patches covering more cells than this are kept in one list that every query visits.
    static constexpr int64_t kMaxCellsPerPatch = 256;

    bool CellRange(const FRect& bounds, int32_t& top, int32_t& left, int32_t& bottom,
                   int32_t& right) const;
    static int64_t CellKey(int32_t row, int32_t column)
    {
        return (int64_t(row) << 32) ^ int64_t(uint32_t(column));
    }

    std::vector<std::unique_ptr<TRealEstatePatch>> mPatches;
    std::unordered_map<int64_t, std::vector<uint32_t>> mCells;
    std::vector<uint32_t> mLarge;
    std::vector<uint32_t> mNearby; // scratch of one query
};
