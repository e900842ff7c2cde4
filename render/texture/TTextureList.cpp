// The texture list, its budget and the card memory rounding.
#include "render/texture/TTextureList.h"

#include "render/texture/TTextureBase.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {
constexpr double kBytesToMB = 1.0 / 1048576.0;
} // namespace

constinit TTextureList gTextureList;

double RoundToCardMemorySize(double sizeMB)
{
    const double whole = std::trunc(sizeMB);
    if (!(whole >= 8.0 && whole <= 4096.0))
        return std::isnan(sizeMB) ? sizeMB : std::max(sizeMB, 8.0);
    // The usual sizes in rising order: each power of two and one and a half times it.
    double lower = 8.0;
    for (double power = 8.0; power <= 4096.0; power *= 2.0) {
        for (double upper : {power, power * 1.5}) {
            if (upper > 4096.0 || upper < whole) {
                if (upper <= 4096.0)
                    lower = upper;
                continue;
            }
            return whole - lower < upper - whole ? lower : upper;
        }
    }
    return 4096.0;
}

bool TTextureList::Contains(const TTextureBase* texture) const
{
    return std::find(mSlots, mSlots + mCount, texture) != mSlots + mCount;
}

bool TTextureList::Add(TTextureBase* texture)
{
    if (texture == nullptr || mCount >= kMaxTextures)
        return false;
    mInUseMB += texture->mByteSize * kBytesToMB;
    if (mInUseMB > mBudgetMB)
        PurgeLeastRecent();
    if (Contains(texture))
        return false;
    mSlots[mCount++] = texture;
    return true;
}

void TTextureList::Remove(TTextureBase* texture)
{
    TTextureBase** end = mSlots + mCount;
    TTextureBase** found = std::find(mSlots, end, texture);
    if (texture == nullptr || found == end)
        return;
    std::move(found + 1, end, found);
    --mCount;
    mSlots[mCount] = nullptr;
}

int32_t TTextureList::PurgeLeastRecent()
{
    SortByLastUse();
    double excess = mInUseMB + 2.0 - mBudgetMB;
    double kept = 0.0;
    int32_t purged = 0;
    for (int32_t i = mCount - 1; i >= 0; --i) {
        TTextureBase* texture = mSlots[i];
        const double size = texture->mByteSize * kBytesToMB;
        if (excess > 0.0) {
            mSlots[i] = nullptr;
            ++purged;
            excess -= size;
            texture->Purge();
        } else {
            kept += size;
        }
    }
    mCount -= purged;
    mInUseMB = kept;
    return purged;
}

void TTextureList::SortByLastUse()
{
    int32_t gap = 1;
    while (gap * 3 + 1 <= mCount)
        gap = gap * 3 + 1;
    for (; gap >= 1; gap /= 3) {
        for (int32_t i = gap; i < mCount; ++i) {
            TTextureBase* entry = mSlots[i];
            int32_t j = i;
            while (j >= gap && mSlots[j - gap]->mLastUse < entry->mLastUse) {
                mSlots[j] = mSlots[j - gap];
                j -= gap;
            }
            mSlots[j] = entry;
        }
    }
}

void TTextureList::SetBudgetFromPhysicalMemory(double physicalMB)
{
    double value = std::clamp(physicalMB - 128.0, 0.0, 1.5e9) * 0.5;
    if (!(value >= 42.0))
        value = 42.0;
    mBudgetMB = value;
    mVideoMemoryMB = value;
}

void TTextureList::SetVideoMemory(double videoMB)
{
    mVideoMemoryMB = videoMB;
    mBudgetMB = videoMB * 0.9;
}

void TTextureList::ResetForTesting()
{
    std::fill(std::begin(mSlots), std::end(mSlots), nullptr);
    mCount = 0;
    mInUseMB = 0.0;
    mBudgetMB = 30.0;
    mVideoMemoryMB = 0.0;
}
