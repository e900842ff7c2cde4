// The place-list converter: line layout, the code page, the zone rule and the checks of bad
// input.

#include "tools/placelist/PlaceList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace placelist;

TEST(PlaceList, LineLayoutAndZoneRule)
{
    struct Case
    {
        SCity city;
        const char* line;
    };
    const Case cases[] = {
        // Nepal's quarter hour survives with two decimals.
        {{"Kathmandu", "Bagmati Province", "Nepal", "Asia/Kathmandu", 1442271, 27.70169, 85.3206},
         "Kathmandu\tNepal\t27.70169\t85.32060\t5.75\tBagmati Province\tCity over 1 million\t1442271\t\r\n"},
        // Negative daylight saving: the winter offset (0) is the standard one.
        {{"Dublin", "Leinster", "Ireland", "Europe/Dublin", 1024027, 53.33306, -6.24889},
         "Dublin\tIreland\t53.33306\t-6.24889\t0.00\tLeinster\tCity over 1 million\t1024027\t\r\n"},
        // Southern summer: the smaller offset is July's.
        {{"Adelaide", "South Australia", "Australia", "Australia/Adelaide", 1074159, -34.92866,
          138.59863},
         "Adelaide\tAustralia\t-34.92866\t138.59863\t9.50\tSouth Australia\tCity over 1 million\t1074159\t\r\n"},
        {{"São Paulo", "São Paulo", "Brazil", "America/Sao_Paulo", 10021295, -23.5475, -46.63611},
         "S\xE3o Paulo\tBrazil\t-23.54750\t-46.63611\t-3.00\tS\xE3o Paulo\tCity over 1 million\t10021295\t\r\n"},
    };
    for (const Case& c : cases) {
        std::string line, error;
        ASSERT_TRUE(FormatPlaceLine(c.city, line, error)) << error;
        EXPECT_EQ(line, c.line);
    }
}

TEST(PlaceList, CodePage)
{
    struct Case
    {
        const char* utf8;
        const char* cp1252;
    };
    const Case cases[] = {
        {"Köln", "K\xF6ln"},
        {"Łódź", "?\xF3" "dz"}, // Ł has no decomposition; ó is in the page; ź becomes z
        {"Œuvre €", "\x8Cuvre \x80"},
        {"東京", "??"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(*ToWindows1252(c.utf8), c.cp1252) << c.utf8;
    }
    EXPECT_FALSE(ToWindows1252("\xC3\x28").has_value());
}

TEST(PlaceList, BadEntriesAreRefused)
{
    const SCity good{"Lisbon", "Lisbon", "Portugal", "Europe/Lisbon", 517802, 38.71667, -9.13333};
    struct Case
    {
        const char* what;
        SCity city;
    };
    SCity tab = good, breakLine = good, north = good, east = good, nan = good, zone = good,
          longName = good, empty = good;
    tab.name = "Lis\tbon";
    breakLine.region = "Lis\r\nbon";
    north.latitude = 90.5;
    east.longitude = -181.0;
    nan.latitude = std::numeric_limits<double>::quiet_NaN();
    zone.zone = "Europe/Atlantis";
    longName.name = std::string(250, 'x');
    empty.name.clear();
    const Case cases[] = {{"tab", tab},           {"line break", breakLine},
                          {"latitude", north},    {"longitude", east},
                          {"not a number", nan},  {"unknown zone", zone},
                          {"long line", longName}, {"no name", empty}};
    for (const Case& c : cases) {
        std::string line, error;
        EXPECT_FALSE(FormatPlaceLine(c.city, line, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string line, error;
    EXPECT_TRUE(FormatPlaceLine(good, line, error)) << error;
}

TEST(PlaceList, LargestPopulationFirstStable)
{
    std::vector<SCity> cities = {{"a", "", "", "UTC", 10, 0, 0},
                                 {"b", "", "", "UTC", 30, 0, 0},
                                 {"c", "", "", "UTC", 10, 0, 0}};
    SortByPopulation(cities);
    EXPECT_EQ(cities[0].name, "b");
    EXPECT_EQ(cities[1].name, "a");
    EXPECT_EQ(cities[2].name, "c");
}

TEST(PlaceList, TheTypeIsThePopulationsSizeClass)
{
    const struct {
        uint32_t population;
        const char* type;
    } cases[] = {{0, "Town"},          {99999, "Town"},          {100000, "City over 100,000"},
                 {999999, "City over 100,000"}, {1000000, "City over 1 million"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(SizeClass(c.population), c.type) << c.population;
        std::string line;
        std::string error;
        ASSERT_TRUE(FormatPlaceLine({"A", "", "B", "UTC", c.population, 1, 2}, line, error)) << error;
        EXPECT_EQ(line, std::string("A\tB\t1.00000\t2.00000\t0.00\t\t") + c.type + "\t" +
                            std::to_string(c.population) + "\t\r\n");
    }
}
