// The converter's strict reader on small modules made by hand, and its two outputs.

#include "tools/vsop87conv/Vsop87Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A module whose L holds the given text for its powers; B and R one term at power 0.
std::string Module(const std::string& powersOfL, const std::string& name = "venus")
{
    return "const m = {\n  L: {\n" + powersOfL +
           "\n  },\n  B: {\n    \"0\": [\n      [1e-3, 0, 0]\n    ]\n  },\n"
           "  R: {\n    \"0\": [[0.72, 0, 0]]\n  },\n  name: \"" + name +
           "\",\n  type: \"D\"\n};\nexport default m;\n";
}

TEST(Vsop87Text, NaNRowClosesAPowerAndTheRowsAfterItBelongToTheNext)
{
    const vsop87::PlanetSeries series = vsop87::ParsePlanetModule(
        Module("\"0\": [[1, 2, 3]], \"3\": [[4, 5, 6], [7, 8, 9], [NaN, NaN, NaN], [1.5e-8, 0.5, "
               "-2], [NaN, NaN, NaN], [3, 2, 1]]"),
        "venus");
    const auto& l = series.series[0];
    const size_t counts[6] = {l[0].size(), l[1].size(), l[2].size(),
                              l[3].size(), l[4].size(), l[5].size()};
    EXPECT_EQ(std::vector<size_t>(counts, counts + 6), (std::vector<size_t>{1, 0, 0, 2, 1, 1}));
    EXPECT_EQ(l[4][0], (vsop87::Term{1.5e-8, 0.5, -2}));
    EXPECT_EQ(l[5][0], (vsop87::Term{3, 2, 1}));
    EXPECT_EQ(series.series[2][0][0], (vsop87::Term{0.72, 0, 0}));
}

TEST(Vsop87Text, MalformedModulesAreRefused)
{
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"a row of two numbers", Module("\"0\": [[1, 2]]")},
        {"a row of four numbers", Module("\"0\": [[1, 2, 3, 4]]")},
        {"a missing bracket", Module("\"0\": [[1, 2, 3]")},
        {"a missing row bracket", Module("\"0\": [[1, 2, 3], 4, 5, 6]]")},
        {"a stray token", Module("\"0\": [[1, 2, 3] x]")},
        {"a stray character", Module("\"0\": [[1, 2, 3]] #")},
        {"a word for a number", Module("\"0\": [[1, two, 3]]")},
        {"infinity", Module("\"0\": [[1, Infinity, 3]]")},
        {"an overflowing number", Module("\"0\": [[1e999, 2, 3]]")},
        {"NaN beside numbers", Module("\"0\": [[1, NaN, 3]]")},
        {"NaN row first", Module("\"0\": [[NaN, NaN, NaN], [1, 2, 3]]")},
        {"NaN row last", Module("\"0\": [[1, 2, 3], [NaN, NaN, NaN]]")},
        {"two NaN rows", Module("\"0\": [[1, 2, 3], [NaN, NaN, NaN], [NaN, NaN, NaN], [1, 2, 3]]")},
        {"NaN row past power 5", Module("\"5\": [[1, 2, 3], [NaN, NaN, NaN], [1, 2, 3]]")},
        {"power 6", Module("\"6\": [[1, 2, 3]]")},
        {"powers out of order", Module("\"1\": [[1, 2, 3]], \"0\": [[1, 2, 3]]")},
        {"a merged power met again",
         Module("\"0\": [[1, 2, 3], [NaN, NaN, NaN], [1, 2, 3]], \"1\": [[1, 2, 3]]")},
        {"another planet's module", Module("\"0\": [[1, 2, 3]]", "mars")},
        {"text after the end", Module("\"0\": [[1, 2, 3]]") + "m;"},
        {"an empty text", ""},
    };
    for (const auto& c : cases)
        EXPECT_THROW(vsop87::ParsePlanetModule(c.text, "venus"), vsop87::FormatError) << c.what;
}

TEST(Vsop87Text, CountsMustMatchTheFullSeries)
{
    vsop87::PlanetSeries venus;
    for (int v = 0; v < 3; ++v)
        for (int p = 0; p < 6; ++p)
            venus.series[size_t(v)][size_t(p)].resize(size_t(vsop87::kSeriesCounts[1][v][p]));
    EXPECT_NO_THROW(vsop87::CheckSeriesCounts(venus, 1));
    EXPECT_THROW(vsop87::CheckSeriesCounts(venus, 2), vsop87::FormatError);
    for (int delta : {-1, 1}) {
        vsop87::PlanetSeries off = venus;
        off.series[2][5].resize(size_t(2 + delta));
        EXPECT_THROW(vsop87::CheckSeriesCounts(off, 1), vsop87::FormatError) << delta;
    }
    int32_t total = 0;
    for (const auto& planet : vsop87::kSeriesCounts)
        for (const auto& variable : planet)
            for (int32_t count : variable)
                total += count;
    EXPECT_EQ(total, 31577);
}

TEST(Vsop87Text, IndexAndTermFileLayout)
{
    std::array<vsop87::PlanetSeries, 8> planets;
    planets[0].series[0][0] = {{1.0, 2.0, 3.0}, {4.0, 5.0, 6.0}};
    planets[0].series[2][1] = {{-0.5, 0.0, 0.0}};
    planets[1].series[1][0] = {{7.0, 8.0, 9.0}};
    const std::vector<uint8_t> index = vsop87::MakeSeriesIndex(planets);
    ASSERT_EQ(index.size(), 648u);
    EXPECT_EQ(std::vector<uint8_t>(index.begin(), index.begin() + 72), std::vector<uint8_t>(72));
    auto pair = [&](int slot, int series) {
        const uint8_t* p = index.data() + 72 * slot + 4 * series;
        return std::vector<int>{p[0] | p[1] << 8, p[2] | p[3] << 8};
    };
    EXPECT_EQ(pair(1, 0), (std::vector<int>{0, 2}));
    EXPECT_EQ(pair(1, 1), (std::vector<int>{2, 0}));   // empty: running number, count 0
    EXPECT_EQ(pair(1, 13), (std::vector<int>{2, 1}));  // R1
    EXPECT_EQ(pair(1, 17), (std::vector<int>{3, 0}));
    EXPECT_EQ(pair(2, 0), (std::vector<int>{3, 0}));
    EXPECT_EQ(pair(2, 6), (std::vector<int>{3, 1}));   // B0
    EXPECT_EQ(pair(8, 17), (std::vector<int>{4, 0}));

    const std::vector<uint8_t> terms = vsop87::MakeTermFile(planets);
    ASSERT_EQ(terms.size(), 4u * 24u);
    EXPECT_EQ(std::vector<uint8_t>(terms.begin(), terms.begin() + 8),
              (std::vector<uint8_t>{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(terms.begin() + 48, terms.begin() + 56),
              (std::vector<uint8_t>{0xBF, 0xE0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
