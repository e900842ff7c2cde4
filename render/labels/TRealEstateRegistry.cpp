// Reserving label areas against the ones already taken.
#include "render/labels/TRealEstateRegistry.h"

#include "render/projection/SaturatingCast.h"

#include <algorithm>
#include <cmath>

// The cells a rectangle's bounds cover; false when they are not finite or cover too many.
bool TRealEstateRegistry::CellRange(const FRect& bounds, int32_t& top, int32_t& left,
                                    int32_t& bottom, int32_t& right) const
{
    constexpr int32_t kLimit = 1 << 24;
    if (!std::isfinite(bounds.top) || !std::isfinite(bounds.left) ||
        !std::isfinite(bounds.bottom) || !std::isfinite(bounds.right))
        return false;
    top = SaturatingTrunc(std::floor(bounds.top / kCellSize), -kLimit, kLimit, 0);
    left = SaturatingTrunc(std::floor(bounds.left / kCellSize), -kLimit, kLimit, 0);
    bottom = SaturatingTrunc(std::floor(bounds.bottom / kCellSize), -kLimit, kLimit, 0);
    right = SaturatingTrunc(std::floor(bounds.right / kCellSize), -kLimit, kLimit, 0);
    if (bottom < top || right < left)
        return false;
    return (int64_t(bottom) - top + 1) * (int64_t(right) - left + 1) <= kMaxCellsPerPatch;
}

bool TRealEstateRegistry::TryReserve(TRealEstatePatch*& ioPatch, TRotatedRect& outCollider)
{
    outCollider = TRotatedRect(FRect(0, 0, 0, 0));
    if (ioPatch == nullptr)
        return false;
    TRealEstatePatch& patch = *ioPatch;
    const FRect bounds = patch.GetBounds();
    int32_t top = 0, left = 0, bottom = 0, right = 0;
    const bool indexed = CellRange(bounds, top, left, bottom, right);

    // The candidates: every patch sharing a cell, and the large ones; or all when the new
    // patch is too large for the cells.
    mNearby.clear();
    if (indexed) {
        for (int32_t row = top; row <= bottom; ++row)
            for (int32_t column = left; column <= right; ++column) {
                auto found = mCells.find(CellKey(row, column));
                if (found != mCells.end())
                    mNearby.insert(mNearby.end(), found->second.begin(), found->second.end());
            }
        mNearby.insert(mNearby.end(), mLarge.begin(), mLarge.end());
        std::sort(mNearby.begin(), mNearby.end());
        mNearby.erase(std::unique(mNearby.begin(), mNearby.end()), mNearby.end());
    } else {
        mNearby.resize(mPatches.size());
        for (uint32_t i = 0; i < mNearby.size(); ++i)
            mNearby[i] = i;
    }
    for (uint32_t index : mNearby) {
        TRealEstatePatch& other = *mPatches[index];
        if (patch.Intersects(other)) {
            outCollider = other;
            return false;
        }
    }

    const auto index = uint32_t(mPatches.size());
    mPatches.emplace_back(ioPatch);
    ioPatch = nullptr;
    if (indexed) {
        for (int32_t row = top; row <= bottom; ++row)
            for (int32_t column = left; column <= right; ++column)
                mCells[CellKey(row, column)].push_back(index);
    } else {
        mLarge.push_back(index);
    }
    return true;
}

void TRealEstateRegistry::DrawPending(TLabelPassScene& scene)
{
    for (auto& patch : mPatches)
        if (!patch->drawn)
            patch->Draw(scene);
}

void TRealEstateRegistry::MarkAllUndrawn()
{
    for (auto& patch : mPatches)
        patch->drawn = false;
}
