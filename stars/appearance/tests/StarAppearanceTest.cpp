// Star colours from B-V and disc radii from magnitudes.

#include "stars/appearance/TStarAppearance.h"

#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void UseResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0);
}

TEST(StarAppearance, RadiusFollowsTheEasedRampAtFactorySettings)
{
    TStarAppearance appearance;
    const struct {
        double above, radius;
    } cases[] = {{0, 0.1}, {-3, 0.1}, {4, 1.6575}, {8, 4.55}, {16, 9.0}, {20, 9.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(appearance.GetStarRadius(false, 1.0, nullptr, 6.0 - c.above, 6.0, false), c.radius, 1e-12)
            << c.above;
    EXPECT_NEAR(appearance.GetStarRadius(true, 300.0 / 72.0, nullptr, 2.0, 6.0, false), 1.6575 * 2 * 300.0 / 72.0,
        1e-12);
}

TEST(StarAppearance, DimColoursGrowSmallDotsUpToTwoPixels)
{
    TStarAppearance appearance;
    TGLColour grey(0.7f, 0.7f, 0.6f, 1.0f); // sums to 2.0
    TGLColour white(1.0f, 1.0f, 1.0f, 1.0f);
    TGLColour dim(0.4f, 0.3f, 0.3f, 1.0f); // sums to 1.0
    EXPECT_DOUBLE_EQ(appearance.GetStarRadius(false, 1, &grey, 2.0, 6.0, false), 2.0);
    EXPECT_NEAR(appearance.GetStarRadius(false, 1, &white, 2.0, 6.0, false), 1.6575, 1e-12);
    EXPECT_NEAR(appearance.GetStarRadius(false, 1, &dim, 6.0, 6.0, false), 0.2, 1e-6);
    EXPECT_NEAR(appearance.GetStarRadius(false, 1, &dim, -10.0, 6.0, false), 9.0, 1e-12);
}

TEST(StarAppearance, ColourIndexPicksItsTableEntry)
{
    TStarAppearance appearance;
    const struct {
        int32_t index, entry;
    } cases[] = {{650, 46}, {-500, 0}, {-476, 0}, {-524, 0}, {-526, 0}, {2000, 100}, {2024, 100}, {2500, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(appearance.GetStarColour(c.index, false), &appearance.GetEntry(c.entry)) << c.index;
    EXPECT_EQ(appearance.GetStarColour(0, true), &appearance.GetEntry(101));
    EXPECT_FLOAT_EQ(appearance.GetEntry(101).green, 1.0f);
    appearance.mColoursOff = true;
    EXPECT_EQ(appearance.GetStarColour(650, true), nullptr);
}

TEST(StarAppearance, TableColoursAreFullAndSaturationMixesTowardWhite)
{
    TStarAppearance appearance;
    for (int i = 0; i <= 100; ++i) {
        const TGLColour& c = appearance.GetEntry(i);
        EXPECT_NEAR(std::max({c.red, c.green, c.blue}), 1.0f, 1e-4) << i;
    }
    // Cool stars are red, hot stars blue.
    EXPECT_GT(appearance.GetEntry(100).red, appearance.GetEntry(100).blue);
    EXPECT_GT(appearance.GetEntry(0).blue, appearance.GetEntry(0).red);
    appearance.mSaturation = 0.0;
    appearance.BuildColourTable();
    for (int i = 0; i <= 100; i += 25)
        EXPECT_FLOAT_EQ(appearance.GetEntry(i).blue + appearance.GetEntry(i).red, 2.0f) << i;
}

TEST(StarAppearance, TemperatureOfColourIndex)
{
    const struct {
        double bv, kelvin, tolerance;
    } cases[] = {{0.65, 5934, 1}, {2.0, 2552, 1}, {3.0, 1366, 1}, {-0.9, 88058, 2}, {-0.375, 88058, 2}, {-2.0, 88058, 2}};
    for (const auto& c : cases)
        EXPECT_NEAR(ColourIndexToTemperature(c.bv), c.kelvin, c.tolerance) << c.bv;
}

TEST(StarAppearance, PreferencesRoundTripAndTheEaseIsHeld)
{
    UseResources();
    TStarAppearance appearance;
    appearance.mSmallestRadius = 0.25;
    appearance.mColoursOff = true;
    TValueList preferences;
    appearance.WritePreferences(preferences);
    TStarAppearance back;
    back.ReadPreferences(preferences);
    EXPECT_EQ(back.mSmallestRadius, 0.25);
    EXPECT_TRUE(back.mColoursOff);
    preferences.SetDoubleRes(10070, 75, 1.5, 1, 6, false);
    back.ReadPreferences(preferences);
    EXPECT_EQ(back.mEaseBlend, 1.0);
}

} // namespace
