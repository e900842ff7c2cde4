#include "render/texture/TTextureList.h"

#include "render/texture/TTextureBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// A texture whose purge records itself and drops its bytes.
class TCountingTexture : public TTextureBase {
public:
    TCountingTexture(double megabytes, double lastUse)
    {
        mByteSize = megabytes * 1048576.0;
        mLastUse = lastUse;
    }
    void OnPurge() override {}
    void Purge() override
    {
        ++mPurges;
        mByteSize = 0;
        mState = kTexturePurged;
    }
    int mPurges = 0;
};

class TextureList : public ::testing::Test {
protected:
    void SetUp() override { gTextureList.ResetForTesting(); }
    void TearDown() override { gTextureList.ResetForTesting(); }
};

} // namespace

TEST_F(TextureList, TheFourthOfFourEightMegabyteTexturesPurgesTheLeastRecentlyUsed)
{
    TCountingTexture a(8, 3), b(8, 1), c(8, 2), d(8, 10);
    EXPECT_TRUE(gTextureList.Add(&a));
    EXPECT_TRUE(gTextureList.Add(&b));
    EXPECT_TRUE(gTextureList.Add(&c));
    EXPECT_DOUBLE_EQ(gTextureList.GetInUseMB(), 24.0);
    EXPECT_TRUE(gTextureList.Add(&d));
    EXPECT_EQ(b.mPurges, 1);
    EXPECT_EQ(a.mPurges + c.mPurges + d.mPurges, 0);
    EXPECT_DOUBLE_EQ(gTextureList.GetInUseMB(), 16.0);
    EXPECT_EQ(gTextureList.GetCount(), 3);
    EXPECT_FALSE(gTextureList.Contains(&b));
    EXPECT_TRUE(gTextureList.Contains(&d));
}

TEST_F(TextureList, ADoubleAddCountsTwiceListsOnceAndRemoveKeepsTheOrder)
{
    TCountingTexture a(1, 1), b(1, 2), c(1, 3);
    EXPECT_TRUE(gTextureList.Add(&a));
    EXPECT_FALSE(gTextureList.Add(&a));
    EXPECT_DOUBLE_EQ(gTextureList.GetInUseMB(), 2.0);
    EXPECT_EQ(gTextureList.GetCount(), 1);
    gTextureList.Add(&b);
    gTextureList.Add(&c);
    gTextureList.Remove(&a);
    gTextureList.Remove(&a); // not listed: nothing
    ASSERT_EQ(gTextureList.GetCount(), 2);
    EXPECT_EQ(gTextureList.GetAt(0), &b);
    EXPECT_EQ(gTextureList.GetAt(1), &c);
    EXPECT_DOUBLE_EQ(gTextureList.GetInUseMB(), 4.0); // Remove subtracts nothing
    EXPECT_FALSE(gTextureList.Add(nullptr));
}

TEST_F(TextureList, AFullListNeitherCountsNorLists)
{
    std::vector<std::unique_ptr<TCountingTexture>> textures;
    for (int i = 0; i < TTextureList::kMaxTextures; ++i) {
        textures.push_back(std::make_unique<TCountingTexture>(0, i));
        ASSERT_TRUE(gTextureList.Add(textures.back().get()));
    }
    TCountingTexture extra(100, 0);
    EXPECT_FALSE(gTextureList.Add(&extra));
    EXPECT_EQ(gTextureList.GetCount(), TTextureList::kMaxTextures);
    EXPECT_DOUBLE_EQ(gTextureList.GetInUseMB(), 0.0);
}

TEST_F(TextureList, APurgeTakesTheLeastRecentlyUsedFirstAndSortsMostRecentFirst)
{
    std::vector<std::unique_ptr<TCountingTexture>> textures;
    const double uses[] = {5, 9, 1, 7, 3, 8, 2, 6, 4, 0};
    for (double use : uses) {
        textures.push_back(std::make_unique<TCountingTexture>(1, use));
        gTextureList.Add(textures.back().get());
    }
    gTextureList.SortByLastUse();
    for (int i = 1; i < gTextureList.GetCount(); ++i)
        EXPECT_GE(gTextureList.GetAt(i - 1)->mLastUse, gTextureList.GetAt(i)->mLastUse);
    gTextureList.SetVideoMemory(10.0); // budget 9: excess 10 + 2 - 9 = 3
    EXPECT_EQ(gTextureList.PurgeLeastRecent(), 3);
    for (const auto& texture : textures)
        EXPECT_EQ(texture->mPurges, texture->mLastUse < 3 ? 1 : 0) << texture->mLastUse;
    EXPECT_DOUBLE_EQ(gTextureList.GetInUseMB(), 7.0);
}

TEST_F(TextureList, BudgetFromPhysicalAndVideoMemory)
{
    const std::pair<double, double> physical[] = {
        {64, 42}, {128, 42}, {200, 42}, {256, 64}, {512, 192}, {2048, 960}};
    for (const auto& [mb, budget] : physical) {
        gTextureList.SetBudgetFromPhysicalMemory(mb);
        EXPECT_DOUBLE_EQ(gTextureList.GetBudgetMB(), budget) << mb;
        EXPECT_DOUBLE_EQ(gTextureList.GetVideoMemoryMB(), budget) << mb;
    }
    gTextureList.SetVideoMemory(256);
    EXPECT_DOUBLE_EQ(gTextureList.GetBudgetMB(), 230.4);
    EXPECT_DOUBLE_EQ(gTextureList.GetVideoMemoryMB(), 256);
}

TEST(RoundToCardMemorySize, RoundsToTheNearestUsualSize)
{
    const std::pair<double, double> cases[] = {
        {61.3, 64}, {40, 48}, {100, 96}, {5, 8}, {5000, 5000}, {4096.7, 4096},
        {7.9, 8},   {8, 8},   {12.5, 12}, {3600, 4096}, {3500, 3072}, {5000.5, 5000.5}};
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ(RoundToCardMemorySize(in), out) << in;
}

TEST(TextureBase, StartsNotLoadedAndTakesDDSNamesByTheirLastLetters)
{
    struct Probe : TTextureBase {
        void OnPurge() override {}
        void Purge() override {}
    } probe;
    EXPECT_EQ(probe.mState, kTextureNotLoaded);
    EXPECT_FALSE(probe.IsLoaded());
    const std::pair<const char*, bool> names[] = {
        {"/tmp/map.dds", true}, {"/tmp/MAP.DdS", true}, {"/tmp/xdds", true},
        {"/tmp/map.dds.jpg", false}, {"/tmp/dd", false}};
    for (const auto& [path, dds] : names) {
        FSSpec spec{};
        const size_t length = std::strlen(path);
        spec.name[0] = uint8_t(length);
        std::memcpy(spec.name + 1, path, length);
        EXPECT_EQ(TTextureBase::IsDDSFile(spec), dds) << path;
    }
}
