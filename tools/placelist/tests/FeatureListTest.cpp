// The feature list converter: headings give the types, west longitudes turn east, commented
// markers and broken lines are left out.

#include "tools/placelist/FeatureList.h"

#include <gtest/gtest.h>

using namespace placelist;

TEST(FeatureList, HeadingsGiveTypesAndWestLongitudesTurnEast)
{
    const std::string markers = "# Contributed by someone\n"
                                "\n"
                                "#Mountains (all 18)\n"
                                " 18.4  133.1\t\"Olympus Mons\"\t\tcolor=Gray\n"
                                "#terra (land mass)\n"
                                "-16.2, 21.3\t\"MARGARITIFER TERRA\"\tcolor=DarkOrange # align=above\n"
                                "# 25.0 330.0 \t\"Arabia Terra\"\t\tcolor=DarkOrange\n"
                                "#Landing Sites \n"
                                " 22.27  47.97 \"Viking 1\"\n"
                                " 10.0  190.0 \"Far west\"\n"
                                " 0  0 \"\"\n"
                                " 95  0 \"Off\"\n"
                                "north east \"Words\"\n"
                                "-90.00    0.00 \"South Pole\"     color=LightBlue # South Pole\n";
    size_t count = 0;
    size_t skipped = 0;
    EXPECT_EQ(FeatureLines(markers, true, "Feature", count, skipped),
              "Olympus Mons\tMons\t18.400\t-133.100\t\r\n"
              "MARGARITIFER TERRA\tTerra\t-16.200\t-21.300\t\r\n"
              "Viking 1\tLanding site\t22.270\t-47.970\t\r\n"
              "Far west\tLanding site\t10.000\t170.000\t\r\n"
              "South Pole\tPole\t-90.000\t0.000\t\r\n");
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(skipped, 3u);
}

TEST(FeatureList, EastLongitudesStayAndTheDefaultTypeComesFirst)
{
    size_t count = 0;
    size_t skipped = 0;
    EXPECT_EQ(FeatureLines(" 0.647  23.505  \"Apollo 11\"\n-3.036 -23.418  \"Apollo 12\"\n", false, "Landing site",
                           count, skipped),
              "Apollo 11\tLanding site\t0.647\t23.505\t\r\n"
              "Apollo 12\tLanding site\t-3.036\t-23.418\t\r\n");
    EXPECT_EQ(FeatureTypeOfHeading("plateau or high plain (11 largest -1 dropped)"), "Planum");
    EXPECT_EQ(FeatureTypeOfHeading("planitia, low plain"), "Planitia");
    EXPECT_EQ(FeatureTypeOfHeading("Contributed by"), "");
}
