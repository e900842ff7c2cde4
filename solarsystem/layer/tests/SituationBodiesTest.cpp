// Each situation's own body tree from the solar-system handler's database, the planet layer's
// list of all bodies and the location standing on its body.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/location/TLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "bodies/planets/TStaticPlanet.h"
#include "math/TMatrix.h"
#include "bodies/planets/BodyServices.h"
#include "solarsystem/layer/SolarSystemServices.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <gtest/gtest.h>

#include "bodies/catalogue/TPlanetDI.h"
#include "bodies/elements/TSingleStageElements.h"
#include "foundation/streams/LHandleStream.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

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

namespace {

// A catalogue file of the given bodies (identifier, parent, name), each on a one-AU orbit.
std::string CatalogueOf(const std::vector<std::tuple<int32_t, int32_t, const char*>>& bodies)
{
    const auto int32 = [](std::string& bytes, int32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(char(uint8_t(uint32_t(value) >> shift)));
    };
    std::string bytes(1, char(kBodyDataFileKind));
    int32(bytes, kCatalogueFileRole);
    int32(bytes, 3);
    bytes += "BBB";
    int32(bytes, int32_t(bodies.size()));
    for (const auto& [identifier, parent, name] : bodies) {
        TStaticPlanet body(identifier, parent);
        TSingleStageCoefficients coefficients;
        coefficients.a0 = 1.0;
        coefficients.L1 = 1.0;
        body.AdoptElements(new TSingleStageElements(0.0, 0, coefficients));
        body.SetKind(kBodyPlanet);
        body.SetName(LStr255(name).ConstTextPtr());
        LHandleStream record;
        TPlanetDI::WriteBodyRecord(record, body);
        std::string recordBytes(size_t(record.GetLength()), '\0');
        record.SetMarker(0, streamFrom_Start);
        record.ReadBlock(recordBytes.data(), int32_t(recordBytes.size()));
        bytes += recordBytes;
    }
    return bytes;
}

} // namespace

TEST(SituationBodies, ACatalogueWithoutTheEarthFailsTheLoading)
{
    // The scan then ends the start with the alert of a missing catalogue: no sky is drawn from
    // a location without its body.
    nc_test::TempFolder folder;
    const struct {
        const char* what;
        std::vector<std::tuple<int32_t, int32_t, const char*>> bodies;
        bool loads;
    } rows[] = {
        {"the Sun and Mars", {{1, 0, "Sun"}, {5, 1, "Mars"}}, false},
        {"the Sun, the Earth and Mars", {{1, 0, "Sun"}, {4, 1, "Earth"}, {5, 1, "Mars"}}, true},
    };
    for (const auto& row : rows) {
        StSolarSystemWorld world(false);
        folder.Write("Planets.ncd", CatalogueOf(row.bodies));
        const FSSpec spec = folder.Spec("Planets.ncd");
        auto file = std::make_unique<LFileStream>(spec);
        file->OpenDataFork(fsRdPerm);
        world.planets->AddDataFile(std::move(file));
        ASSERT_TRUE(world.planets->HasPlanetData()) << row.what;
        EXPECT_EQ(row.loads, world.planets->FinishLoading()) << row.what;
    }
}

TEST(SituationBodies, ABodyAddedToTheCatalogueJoinsEveryOpenSituationAndItsLayersList)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded);
    InstallSolarSystemServices();
    TSituation first(nullptr, true);
    TSituation second(nullptr, true);
    const int32_t before = PlanetLayerOf(first)->GetAllBodies()->GetCount();
    TStaticPlanet* root = world.planets->GetBodyDatabase()->GetRoot();
    auto* comet = new TStaticPlanet(70001, 1);
    comet->SetName(LStr255("New Comet").ConstTextPtr());
    comet->SetParent(root); // the catalogue owns it from here on
    comet->AddToAllSituations(1);
    for (TSituation* situation : {&first, &second}) {
        TDynamicPlanet* body = situation->GetRootBody()->FindDynamicByID(70001);
        ASSERT_NE(nullptr, body);
        EXPECT_EQ(situation->GetRootBody(), body->GetParentBody());
        EXPECT_EQ(&situation->GetBodySituation(), body->GetSituation());
        EXPECT_EQ(before + 1, PlanetLayerOf(*situation)->GetAllBodies()->GetCount());
    }
    // A parent no situation has: nothing joins, nothing is kept.
    auto* orphan = new TStaticPlanet(70002, 99999);
    orphan->SetParent(root);
    orphan->AddToAllSituations(99999);
    EXPECT_EQ(nullptr, first.GetRootBody()->FindDynamicByID(70002));
    EXPECT_EQ(before + 1, PlanetLayerOf(first)->GetAllBodies()->GetCount());
    RemoveSolarSystemServices();
    EXPECT_EQ(nullptr, GetBodyServices().situations);
}

TEST(SituationBodies, TheAltitudeStepIsTheHandlersSetting)
{
    StSolarSystemWorld world(false);
    InstallSolarSystemServices();
    world.planets->InitDefaults();
    ASSERT_TRUE(GetSituationServices().leaveSurfaceKilometres);
    EXPECT_DOUBLE_EQ(250.0, GetSituationServices().leaveSurfaceKilometres());
    world.planets->GetSettings().altitudeStepKilometres = 40.0;
    EXPECT_DOUBLE_EQ(40.0, GetSituationServices().leaveSurfaceKilometres());
    RemoveSolarSystemServices();
}

// The observer's daylit sky on the real Earth of a situation's tree: at noon on the equator at
// the equinox the Sun stands high and the sky is the full day blue; at midnight it is black.
TEST(SituationBodies, TheEarthsSkyIsBlueAtNoonAndBlackAtMidnight)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded);
    TSituation situation(nullptr, true);
    auto* location = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, location);
    location->SetLatitude(0.0, true, true);
    location->SetLongitude(0.0, false, true, true);
    const struct
    {
        double julianDate;
        RGBColor sky;
        int16_t magnitude;
    } cases[] = {
        {2460755.0, {39321, 52428, 65535}, -300}, // 2025-03-20 12:00 UT
        {2460755.5, {0, 0, 0}, 32767},            // 2025-03-21 00:00 UT
    };
    for (const auto& c : cases) {
        situation.GetCurrentTime().SetJulianDate(c.julianDate);
        location->MarkForUpdate();
        RGBColor sky{1, 1, 1}, glow{1, 1, 1};
        int16_t magnitude = 0;
        location->ComputeDaylightSky(&sky, &glow, &magnitude, nullptr, nullptr);
        EXPECT_EQ(sky.red, c.sky.red) << c.julianDate;
        EXPECT_EQ(sky.green, c.sky.green) << c.julianDate;
        EXPECT_EQ(sky.blue, c.sky.blue) << c.julianDate;
        EXPECT_EQ(magnitude, c.magnitude) << c.julianDate;
    }
}
