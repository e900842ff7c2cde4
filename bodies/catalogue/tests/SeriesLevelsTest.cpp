// The shared series level tables and the lookup of catalogue bodies by identifier.

#include "bodies/catalogue/SeriesLevels.h"
#include "bodies/planets/TStaticPlanet.h"
#include "bodies/tests/BodiesTestSupport.h"

#include <gtest/gtest.h>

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
