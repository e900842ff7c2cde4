#pragma once
// The program-wide list of loaded textures and their memory budget in megabytes. When the
// counted total passes the budget, the least recently used textures are purged; they load their
// image again when next drawn. The list never owns or deletes a texture.

#include <cstdint>

class TTextureBase;

// The nearest usual card memory size (8, 12, 16, 24, ... 3072, 4096 MB; a tie goes to the
// larger) for sizes whose whole part lies in 8..4096; otherwise the larger of the size and 8.
double RoundToCardMemorySize(double sizeMB);

class TTextureList {
public:
    static constexpr int32_t kMaxTextures = 4000;

    constexpr TTextureList() = default;

    // Counts the texture's bytes in, purges when over budget, lists it once; true when newly
    // listed. Null or a full list: false, nothing counted.
    bool Add(TTextureBase* texture);
    // Takes the texture out (the later ones move down); nothing when it is not listed.
    void Remove(TTextureBase* texture);
    // Purges from the least recently used end until the total is 2 MB under the budget; the
    // number purged.
    int32_t PurgeLeastRecent();
    // Most recently used first.
    void SortByLastUse();
    // Budget and video memory figure from the machine's physical memory (at least 42 MB).
    void SetBudgetFromPhysicalMemory(double physicalMB);
    // The card's measured memory; the budget becomes 90 % of it.
    void SetVideoMemory(double videoMB);

    int32_t GetCount() const { return mCount; }
    TTextureBase* GetAt(int32_t index) const { return mSlots[index]; }
    bool Contains(const TTextureBase* texture) const;
    double GetInUseMB() const { return mInUseMB; }
    double GetBudgetMB() const { return mBudgetMB; }
    double GetVideoMemoryMB() const { return mVideoMemoryMB; }
    // Tests only: an empty list with the starting budget.
    void ResetForTesting();

private:
    TTextureBase* mSlots[kMaxTextures] = {};
    int32_t mCount = 0;
    double mInUseMB = 0.0;
    double mBudgetMB = 30.0;
    double mVideoMemoryMB = 0.0;
};

extern TTextureList gTextureList;
