// Each situation's own body tree from the solar-system handler's database, the planet layer's
// list of all bodies and the location standing on its body.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "math/TMatrix.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solarsystem_test;

namespace {

TPlanetLayer* PlanetLayerOf(const TSituation& situation)
{
    return dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
}

double MatrixDistance(const TMatrix& a, const TMatrix& b)
{
    double sum = 0.0;
    for (int k = 0; k < 9; ++k)
        sum += std::fabs(a.m[k] - b.m[k]);
    return sum;
}

} // namespace

TEST(SituationBodies, ANewSituationGetsItsOwnTreeAndTheLayerItsListOfAllBodies)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded) << "build the planet data file first";
    TSituation first(nullptr, true);
    TSituation second(nullptr, true);
    TDynamicPlanet* root = first.GetRootBody();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(1, root->GetIdentifier());
    EXPECT_NE(root, second.GetRootBody());
    EXPECT_EQ(world.planets->GetBodyDatabase()->GetRoot(), root->GetStaticPlanet());

    TPlanetLayer* layer = PlanetLayerOf(first);
    ASSERT_NE(nullptr, layer);
    ASSERT_NE(nullptr, layer->GetAllBodies());
    const TArray<TDynamicPlanet*>& bodies = *layer->GetAllBodies();
    TArray<TFamilyObject*> tree;
    root->AppendDescendants(tree);
    ASSERT_EQ(tree.GetCount(), bodies.GetCount());
    EXPECT_GE(bodies.GetCount(), 30);
    EXPECT_EQ(root, bodies[1]); // the root first, then depth first
    for (int32_t index = 1; index <= bodies.GetCount(); ++index)
        EXPECT_EQ(tree[index], bodies[index]);
    EXPECT_NE(nullptr, first.FindPlanet(5));
    EXPECT_NE(nullptr, first.FindPlanet(9));
}

TEST(SituationBodies, TheLocationStandsOnTheEarthOfItsOwnTreeAndTurnsWithIt)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded);
    TSituation situation(nullptr, true);
    TLocation* location = situation.GetLocation();
    ASSERT_NE(nullptr, location);
    TSituationPlanet* earth = location->GetDynamicPlanet();
    ASSERT_NE(nullptr, earth);
    EXPECT_EQ(situation.FindPlanet(4), earth);

    situation.GetCurrentTime().SetJulianDate(2460000.5);
    location->MarkForUpdate();
    TMatrix midnight;
    situation.GetOrientationMatrix(midnight);
    situation.GetCurrentTime().SetJulianDate(2460000.75);
    location->MarkForUpdate();
    TMatrix sixHoursOn;
    situation.GetOrientationMatrix(sixHoursOn);
    EXPECT_GT(MatrixDistance(midnight, sixHoursOn), 0.5); // a quarter turn of the Earth
}

TEST(SituationBodies, ARebuildReplacesTheTreeTheListAndTheLocationsBody)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded);
    TSituation situation(nullptr, true);
    situation.RebuildBodies();
    ASSERT_NE(nullptr, situation.GetRootBody());
    ASSERT_NE(nullptr, PlanetLayerOf(situation)->GetAllBodies());
    EXPECT_EQ(situation.GetRootBody(), (*PlanetLayerOf(situation)->GetAllBodies())[1]);
    EXPECT_NE(nullptr, situation.GetLocation()->GetDynamicPlanet());
    EXPECT_EQ(situation.FindPlanet(4), situation.GetLocation()->GetDynamicPlanet());
}

TEST(SituationBodies, WithoutACatalogueASituationKeepsNoTreeAndAnswersNone)
{
    StSolarSystemWorld world(false);
    TSituation situation(nullptr, true);
    EXPECT_EQ(nullptr, situation.GetRootBody());
    EXPECT_EQ(nullptr, situation.GetAllBodies());
    EXPECT_EQ(nullptr, situation.FindPlanet(4));
    ASSERT_NE(nullptr, PlanetLayerOf(situation));
    EXPECT_EQ(nullptr, PlanetLayerOf(situation)->GetAllBodies());
    EXPECT_EQ(nullptr, situation.GetLocation()->GetDynamicPlanet());
}

TEST(SituationBodies, ACatalogueThatCannotBeReadFailsTheLoading)
{
    StSolarSystemWorld world(false);
    EXPECT_FALSE(world.planets->HasPlanetData());
    EXPECT_FALSE(world.planets->FinishLoading());
}
