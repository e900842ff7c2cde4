// The shared series level tables and the lookup of catalogue bodies by identifier.

#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(SeriesLevels, TablesHoldTheTruncatedValues)
{
    InitSeriesLevelTables();
    EXPECT_EQ(std::vector<int32_t>(SeriesPrecisionThresholds, SeriesPrecisionThresholds + 5),
              (std::vector<int32_t>{4600, 1012, 222, 48, 0}));
    EXPECT_EQ(std::vector<int32_t>(SeriesTimeSpans, SeriesTimeSpans + 3),
              (std::vector<int32_t>{148, 1185, 4000}));
}

// Amplitudes whose error estimates 2 sqrt(n + 1) A (span in millennia)^power, in arcseconds,
// are the given ones, for span 0 (148 years) and the power.
std::vector<double> AmplitudesFor(std::vector<double> estimates, int32_t power)
{
    const double arcsecondsPerRadian = 180.0 * 3600.0 / 3.141592653589793;
    for (size_t n = 0; n < estimates.size(); ++n)
        estimates[n] /= 2.0 * std::sqrt(double(n) + 1.0) * std::pow(0.148, power) *
                        arcsecondsPerRadian;
    return estimates;
}

TEST(SeriesLevels, CountsAreTheFirstTermsBelowEachThreshold)
{
    InitSeriesLevelTables();
    const struct {
        std::vector<double> estimates;
        int32_t power;
        std::vector<int32_t> counts;
    } cases[] = {
        {{5000, 1000, 100, 10}, 0, {1, 1, 2, 3, 4}},
        {{5000, 1000, 100, 10}, 2, {1, 1, 2, 3, 4}},
        {{}, 0, {0, 0, 0, 0, 0}},
        {{9000, 8000, 7000, 900, 800}, 1, {3, 3, 5, 5, 5}},   // levels 0 and 1 both 3
        {{40, 30}, 3, {0, 0, 0, 0, 2}},
        {{100000, 90000}, 0, {2, 2, 2, 2, 2}},                 // never passed: full count
        {{100, 5000, 40}, 0, {0, 0, 0, 2, 3}},                 // never below the level before
    };
    for (const auto& c : cases) {
        const std::vector<double> amplitudes = AmplitudesFor(c.estimates, c.power);
        int32_t counts[5] = {-1, -1, -1, -1, -1};
        CountSeriesLevels(amplitudes.data(), int32_t(amplitudes.size()), 0, c.power, counts);
        EXPECT_EQ(std::vector<int32_t>(counts, counts + 5), c.counts) << c.estimates.size();
    }
}

TEST(SeriesLevels, SpanAndLevelChoice)
{
    InitSeriesLevelTables();
    const struct {
        int32_t value;
        int32_t span;
        int32_t level;
    } cases[] = {
        {0, 0, 4},       {47, 0, 4},   {48, 0, 3},   {148, 0, 3},   {149, 1, 3},
        {-149, 1, 4},    {222, 1, 2},  {1185, 1, 1}, {1186, 2, 1},  {4600, 2, 0},
        {-100000, 2, 4}, {5000, 2, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseSeriesSpan(c.value), c.span) << c.value;
        EXPECT_EQ(ChooseSeriesLevel(c.value), c.level) << c.value;
    }
}

TEST(SeriesLevels, FindStaticPlanetSearchesTheCatalogue)
{
    UseProgramResources();
    EXPECT_EQ(FindStaticPlanet(1), nullptr); // no catalogue yet
    auto* sun = new TStaticPlanet(kSunIdentifier, 0);
    auto* earth = new TStaticPlanet(kEarthIdentifier, kSunIdentifier);
    auto* moon = new TStaticPlanet(301, kEarthIdentifier);
    earth->SetParent(sun);
    moon->SetParent(earth);
    TStaticPlanet::SetCatalogueRoot(sun);
    EXPECT_EQ(FindStaticPlanet(kSunIdentifier), sun);
    EXPECT_EQ(FindStaticPlanet(301), moon);
    EXPECT_EQ(FindStaticPlanet(302), nullptr);
    delete sun;
    EXPECT_EQ(FindStaticPlanet(kEarthIdentifier), nullptr);
}

} // namespace
