// The grid-spacing items, tables and counts.
#include "guides/base/TGridSpaceInfo.h"
#include "guides/base/TGuidesLayerBase.h"
#include "guides/equatorial/TEquatorialLayer.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/local/TLocalLayer.h"

#include "foundation/strings/LString.h"
#include "layers/tests/LayerFakes.h"
#include "render/chunker/TChunkerBase.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace layer_test;

namespace {

constexpr double kDegree = M_PI / 180.0;

class GridSpaceInfoTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    StProgramResources resources;
};

TEST_F(GridSpaceInfoTest, ItemsGiveTheirCountsAndUnreadableOnesAreSkipped)
{
    const struct {
        const char* text;
        bool read;
        int32_t count;
        double threshold;
    } cases[] = {
        {"0deg, 20deg", true, 18, 0.0},
        {"20\xB0, 15\xB0", true, 24, 20.0},
        {"1\xB0, 7\xB0", true, 51, 1.0},
        {"0\xB0, 0\xB0 7' 30\"", true, 2880, 0.0},
        {"5, 0", false, 18, 0.0},          // no spacing: the count would be infinite
        {"5, -10", false, 18, 0.0},
        {"5, ", false, 18, 0.0},
        {"0\xB0, 0\xB0 0' 0.001\"", true, TChunkerBase::kMaximumCount, 0.0},
    };
    for (const auto& c : cases) {
        TGridSpaceInfo info;
        EXPECT_EQ(info.Parse(LStr255(c.text)), c.read) << c.text;
        EXPECT_EQ(info.lineCount, c.count) << c.text;
        EXPECT_NEAR(info.fieldOfView, c.threshold * kDegree, 1e-12) << c.text;
    }
    // A turn count just below a whole number takes it (0.2 is added before truncation).
    TGridSpaceInfo almost;
    ASSERT_TRUE(almost.Parse(LStr255("0, 20.0001")));
    EXPECT_EQ(almost.lineCount, 18);
}

TEST(GridSpaceLookUp, TheLookUpTakesTheFirstThresholdStrictlyBelowTheSpan)
{
    const TGridSpaceTable table{{10.0 * kDegree, 12}, {1.0 * kDegree, 36}, {0.0, 360}};
    EXPECT_EQ(LookupLineCount(table, 20.0 * kDegree), 12);
    EXPECT_EQ(LookupLineCount(table, 10.0 * kDegree), 36); // equal does not take it
    EXPECT_EQ(LookupLineCount(table, 0.5 * kDegree), 360);
    EXPECT_EQ(LookupLineCount(table, 0.0), 36);           // none below: 36
    EXPECT_EQ(LookupLineCount(TGridSpaceTable{}, 1.0), 36);
}

class GuideTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(resources.IsOpen()); }
    StProgramResources resources;
    FakeSituation situation;
};

TEST_F(GuideTablesTest, EveryConstructionRebuildsTheTablesAndAMissingListGivesTwentyDegrees)
{
    TGuidesLayerBase::ReleaseGridSpaceTables();
    EXPECT_EQ(TGuidesLayerBase::GetLongitudeSpacings(), nullptr);
    TEquatorialLayer layer(&situation, nullptr);
    ASSERT_NE(TGuidesLayerBase::GetHourLongitudeSpacings(), nullptr);
    const TGridSpaceTable& hours = *TGuidesLayerBase::GetHourLongitudeSpacings();
    ASSERT_EQ(hours.size(), 9u);
    EXPECT_EQ(hours.front().lineCount, 12);  // 2 h
    EXPECT_EQ(hours.back().lineCount, 2880); // 30 s
    EXPECT_EQ(TGuidesLayerBase::GetLatitudeSpacings()->back().lineCount, 2160);

    // A list without items, or without one that reads, gives 20 degrees.
    for (const std::vector<LStr255>& items : {std::vector<LStr255>{}, std::vector<LStr255>{LStr255("x, 0")}}) {
        TGridSpaceTable table;
        TGuidesLayerBase::FillGridSpaceTable(table, items);
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table[0].lineCount, 18);
        EXPECT_EQ(table[0].fieldOfView, 0.0);
    }
    std::unique_ptr<TGridSpaceTable> built = std::make_unique<TGridSpaceTable>();
    TGuidesLayerBase::BuildGridSpaceTable(built, 10075); // a built table stays
    EXPECT_TRUE(built->empty());
}

TEST_F(GuideTablesTest, CountsFollowTheCodesTablesAndDensity)
{
    TEquatorialLayer layer(&situation, nullptr);
    TGuideOptionsBase& options = layer.GetGuideOptions();
    options.SetDefaults();
    int32_t columns = 0, rows = 0;
    // A 60-degree span: right ascension every 2 h over the whole turn, declination 15 degrees.
    layer.ComputeGridCounts(60.0 * kDegree, 2.0 * M_PI, columns, rows);
    EXPECT_EQ(columns, 12);
    EXPECT_EQ(rows, 12);
    const struct {
        uint8_t density;
        int32_t columns;
    } densities[] = {{1, 12}, {2, 36}, {3, 36}, {4, 12}, {5, 6}, {6, 36}, {7, 6}, {200, 12}};
    for (const auto& d : densities) {
        options.mGridDensity = d.density;
        layer.ComputeGridCounts(60.0 * kDegree, 2.0 * M_PI, columns, rows);
        EXPECT_EQ(columns, d.columns) << int(d.density);
    }
    EXPECT_EQ(TGuidesLayerBase::ApplyDensity(7, 5), 3);
    EXPECT_EQ(TGuidesLayerBase::ApplyDensity(1, 5), 1);
    EXPECT_EQ(TGuidesLayerBase::ApplyDensity(TChunkerBase::kMaximumCount, 3), TChunkerBase::kMaximumCount);

    // Other codes take the degree tables.
    options.mGridDensity = 4;
    options.mLongitudeLabelCode = 4;
    layer.ComputeGridCounts(3.0 * kDegree, 3.0 * kDegree, columns, rows);
    EXPECT_EQ(columns, 360); // 1 degree
    EXPECT_EQ(rows, 180);
}

TEST_F(GuideTablesTest, LabelCodesAreZeroWhileLabelsAreHidden)
{
    TEquatorialLayer layer(&situation, nullptr);
    TGuideOptionsBase& options = layer.GetGuideOptions();
    options.SetDefaults();
    int32_t codes[4];
    layer.GetLabelCodes(codes);
    EXPECT_EQ(std::vector<int32_t>(codes, codes + 4), (std::vector<int32_t>{1, 2, 6, 5}));
    options.mMeridianNameCode = -3; // counts as no label
    layer.GetLabelCodes(codes);
    EXPECT_EQ(codes[2], 0);
    options.SetLabelsShown(false);
    options.GetLabelsSwitch().SetLevel(0.0);
    layer.GetLabelCodes(codes);
    EXPECT_EQ(std::vector<int32_t>(codes, codes + 4), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(GuideTablesTest, TheAltitudeScaleReadsUpToTheZenithAndDownToTheNadir)
{
    const struct {
        int tenDegrees;
        double altitude;
    } cases[] = {{0, 0}, {9, 90}, {10, 80}, {18, 0}, {19, -10}, {27, -90}, {35, -10}};
    for (const auto& c : cases)
        EXPECT_NEAR(TLocalLayer::AltitudeOfScalePoint(c.tenDegrees * 10.0 * kDegree) / kDegree, c.altitude, 1e-9)
            << c.tenDegrees;
    EXPECT_EQ(TEquatorialLayer::TickHalfPixels(0), 5.0);
    EXPECT_EQ(TEquatorialLayer::TickHalfPixels(1), 2.5);
    EXPECT_EQ(TEquatorialLayer::TickHalfPixels(2), 2.5);
    EXPECT_EQ(TEquatorialLayer::TickHalfPixels(3), 3.5);
    EXPECT_EQ(TEquatorialLayer::TickHalfPixels(6), 5.0);
}

} // namespace
