// The flare images' records and lists: fields read with their defaults, ranges and the middle of
// a range for a word, lists ending at their first gap or at their cap, and the centre fade.

#include "solarsystem/flare/TFlareImage.h"
#include "solarsystem/flare/TSunFlarer.h"

#include "foundation/files/tests/FilesTestSupport.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteList(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<NocturoValues>\r\n";
    for (const auto& [key, value] : entries)
        out << "<Value key=\"" << key << "\" value=\"" << value << "\">\r\n";
    out << "</NocturoValues>\r\n";
}

} // namespace

TEST(FlareRecords, FieldsTakeTheirDefaultsRangesAndTheMiddleOfARangeForAWord)
{
    struct Case {
        const char* record;
        const char* name;
        double position, opacity, intensity;
        bool skyTint;
        float scale, visibleLength;
        bool fadeToEnd, centreFade;
        float red, green, blue;
    };
    const Case cases[] = {
        // Three characters or fewer: every default, no name.
        {"abc", "", 0.0, 1.0, 1.0, true, 1.0f, 1.0f, true, true, 1.0f, 1.0f, 1.0f},
        {"", "", 0.0, 1.0, 1.0, true, 1.0f, 1.0f, true, true, 1.0f, 1.0f, 1.0f},
        // Empty fields keep their defaults; 5 and 9 are clamped.
        {",5,,,,9", "", 3.0, 1.0, 1.0, true, 2.0f, 1.0f, true, true, 1.0f, 1.0f, 1.0f},
        // Words: the middle of each range; a word as a switch is off.
        {"Disc, far, much, more, yes, big, half, no, no, red, green, blue", "Disc", 1.0, 0.5, 0.5, false, 1.1f, 0.5f,
         false, false, 0.5f, 0.5f, 0.5f},
        {" Flare Ring , 0.8 , 0.9, 0.2, 0, 0.6, 0.5, 1, 0, 0.5, 1.0, 0.6", "Flare Ring", 0.8, 0.9, 0.2, false, 0.6f,
         0.5f, true, false, 0.5f, 1.0f, 0.6f},
        // Out of range on both sides.
        {"x,-5,-1,7,2,0.01,3,1,1,-1,2,9", "x", -1.0, 0.0, 1.0, true, 0.2f, 1.0f, true, true, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const TFlareImage image(c.record);
        EXPECT_EQ(c.name, image.mFileName) << c.record;
        EXPECT_DOUBLE_EQ(c.position, image.mPosition) << c.record;
        EXPECT_DOUBLE_EQ(c.opacity, image.mOpacity) << c.record;
        EXPECT_DOUBLE_EQ(c.intensity, image.mIntensity) << c.record;
        EXPECT_EQ(c.skyTint, image.mSkyTint) << c.record;
        EXPECT_FLOAT_EQ(c.scale, image.mScale) << c.record;
        EXPECT_FLOAT_EQ(c.visibleLength, image.mVisibleLength) << c.record;
        EXPECT_EQ(c.fadeToEnd, image.mFadeToEnd) << c.record;
        EXPECT_EQ(c.centreFade, image.mCentreFade) << c.record;
        EXPECT_FLOAT_EQ(c.red, image.mRed) << c.record;
        EXPECT_FLOAT_EQ(c.green, image.mGreen) << c.record;
        EXPECT_FLOAT_EQ(c.blue, image.mBlue) << c.record;
    }
}

TEST(FlareRecords, TheCentreFadeVanishesAtTheCentreAndAQuarterOfTheViewOut)
{
    // An 800 x 600 view: the fade reaches its most, 0.75, at 87.5 pixels and ends at 350.
    const struct {
        double distance, fade;
    } cases[] = {{0.0, 0.0}, {87.5, 0.75}, {175.0, 0.5}, {350.0, 0.0}, {1000.0, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(c.fade, CentreFade(c.distance, 800.0, 600.0), 1e-12) << c.distance;
    EXPECT_EQ(0.0, CentreFade(10.0, 0.0, 0.0));
}

TEST(FlareLists, AListEndsAtItsFirstGapOrItsCapAndAMissingListIsEmptyAndNotMade)
{
    layer_test::StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen());
    nc_test::TempFolder folder;
    WriteList(folder.Path("Flare List.txt"),
              {{"Flare0", "Flare Disc,0.3"}, {"Flare1", "Flare Ring,1.5"}, {"Flare3", "Flare Disc,2"}});
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 100; ++i)
        many.emplace_back("Flare" + std::to_string(i), "Flare Disc," + std::to_string(i % 3));
    WriteList(folder.Path("Many.txt"), many);

    std::vector<std::unique_ptr<TFlareImage>> images;
    ReadFlareList(folder.Path("Flare List.txt"), images);
    ASSERT_EQ(2u, images.size()) << "the gap at 2 ends the list";
    EXPECT_EQ("Flare Ring", images[1]->mFileName);
    EXPECT_DOUBLE_EQ(1.5, images[1]->mPosition);
    ReadFlareList(folder.Path("Many.txt"), images);
    EXPECT_EQ(size_t(TSunFlarer::kMaxImages), images.size());

    TSunFlarer flarer;
    flarer.LoadImages(folder.Path(""));
    EXPECT_EQ(2u, flarer.GetFlareImages().size());
    EXPECT_TRUE(flarer.GetGlowImages().empty());
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Glow List.txt"))) << "reading a missing list made it";
}
