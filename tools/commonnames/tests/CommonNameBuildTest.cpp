// The common-name index builder: proper names of stars to "HIP n", deep-sky lines as they come,
// Windows-1252 bytes, thin spaces made plain, and names the code page lacks left out.

#include "tools/commonnames/CommonNameBuild.h"

#include <gtest/gtest.h>

TEST(CommonNameBuild, StarNamesAndDeepSkyLinesBecomeWindows1252LinesAndUnwritableNamesAreCounted)
{
    const std::string stars = R"({"3821":{"name":"Achird","bayer":"η","c":"Cas"},)"
                              R"("63":{"name":"","bayer":"","c":"And"},)"
                              R"("11767":{"name":"Polaris","c":"UMi"},)"
                              "\"17448\":{\"name\":\"Atik\xE2\x80\x89" "A\",\"c\":\"Per\"},"
                              R"("95947":{"name":"Bibhā","c":"Cyg"}})";
    const std::string deepSky = "Pleiades\tM 45\r\nLagoon Nebula\tM 8\n\nNo target\r\nCaf\xC3\xA9 Nebula\tNGC 1\r\n";
    std::string text;
    std::string error;
    commonnames::Counts counts;
    ASSERT_TRUE(commonnames::WriteIndexLines(stars, deepSky, text, counts, error)) << error;
    EXPECT_EQ(text, "Achird\tHIP 3821\r\n"
                    "Polaris\tHIP 11767\r\n"
                    "Atik A\tHIP 17448\r\n"
                    "Pleiades\tM 45\r\n"
                    "Lagoon Nebula\tM 8\r\n"
                    "Caf\xE9 Nebula\tNGC 1\r\n");
    EXPECT_EQ(counts.stars, 3);
    EXPECT_EQ(counts.deepSky, 3);
    EXPECT_EQ(counts.leftOut.size(), 2u); // "Bibhā" (no ā in the code page) and the line without target

    EXPECT_FALSE(commonnames::WriteIndexLines("not json", "", text, counts, error));
}
