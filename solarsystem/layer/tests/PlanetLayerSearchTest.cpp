// The planet layer's name search: its two scopes and the result limit, the Moon's plain name,
// deleted bodies and the query's own conditions.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "layers/agents/SmoothTransitions.h"
#include "layers/selection/TSearchQuery.h"
#include "solarsystem/layer/TPlanetLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace solarsystem_test;

namespace {

class PlanetLayerSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.loaded);
        SetSmoothTransitions(false);
        InstallBodySelections();
        situation = std::make_unique<TSituation>(nullptr, true);
        layer = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
        ASSERT_NE(nullptr, layer);
        ASSERT_NE(nullptr, layer->GetAllBodies());
    }
    void TearDown() override
    {
        Clear();
        if (layer != nullptr)
            layer->SetAllBodies(nullptr);
        rocks.clear(); // the bodies go before their situation
        situation.reset();
    }
    // The names found for the text in the scope, starting from `already` results.
    std::vector<std::string> Find(const char* text, int32_t scope, int32_t limit = 50, uint8_t mode = kMatchEquals)
    {
        TSearchQuery query(LStr255(text), mode, scope, limit);
        layer->SearchNames(&query, results);
        std::vector<std::string> names;
        for (int32_t index = 1; index <= results.GetCount(); ++index)
            names.push_back(results[index]->GetNameText());
        return names;
    }
    void Clear()
    {
        for (int32_t index = 1; index <= results.GetCount(); ++index)
            delete results[index];
        results.RemoveAllItems();
    }
    TDynamicPlanet* Named(const std::string& name) const
    {
        const TArray<TDynamicPlanet*>& bodies = *layer->GetAllBodies();
        for (int32_t index = 1; index <= bodies.GetCount(); ++index)
            if (BodySelection::NameOf(bodies[index]) == name)
                return bodies[index];
        return nullptr;
    }
    // A flat list of `count` bodies named "Rock 1" ... under the Sun, which the layer takes.
    void UseRocks(int32_t count)
    {
        auto* list = new TArray<TDynamicPlanet*>;
        for (int32_t index = 1; index <= count; ++index) {
            auto description = std::make_unique<TStaticPlanet>(5000 + index, 1);
            description->SetName(LStr255(("Rock " + std::to_string(index)).c_str()).ConstTextPtr());
            rocks.push_back(std::make_unique<TDynamicPlanet>(description.get(), 5000 + index, 1,
                                                             &situation->GetBodySituation()));
            list->AddItem(rocks.back().get());
            descriptions.push_back(std::move(description));
        }
        layer->SetAllBodies(list);
    }

    StSolarSystemWorld world;
    std::unique_ptr<TSituation> situation;
    TPlanetLayer* layer = nullptr;
    TArray<TSelection*> results;
    std::vector<std::unique_ptr<TStaticPlanet>> descriptions;
    std::vector<std::unique_ptr<TDynamicPlanet>> rocks;
};

} // namespace

TEST_F(PlanetLayerSearch, BothScopesFindABodyAndOtherScopesNothing)
{
    EXPECT_EQ(std::vector<std::string>{"Jupiter"}, Find("JUPITER", TPlanetLH::kSearchScope));
    EXPECT_EQ((std::vector<std::string>{"Jupiter", "Jupiter"}), Find("jupiter", kAllLayersScope));
    EXPECT_EQ(2, results.GetCount());
    Find("MARS", 5000);
    EXPECT_EQ(2, results.GetCount());
    // Results already at the limit: nothing more, in either scope.
    Find("MARS", kAllLayersScope, 2);
    Find("MARS", TPlanetLH::kSearchScope, 2);
    EXPECT_EQ(2, results.GetCount());
}

TEST_F(PlanetLayerSearch, TheMoonIsFoundOnceByItsPlainNameUnderATranslation)
{
    TDynamicPlanet* moon = situation->GetRootBody()->FindDynamicByID(5);
    ASSERT_NE(nullptr, moon);
    TStaticPlanet* description = moon->GetStaticPlanet();
    description->SetTranslatedName(LStr255("Luna").ConstTextPtr());
    EXPECT_EQ(std::vector<std::string>{"Moon"}, Find("MOON", TPlanetLH::kSearchScope));
    // Both names match: one selection, named with the plain name.
    description->SetTranslatedName(LStr255("Moon of Earth").ConstTextPtr());
    EXPECT_EQ((std::vector<std::string>{"Moon", "Moon"}), Find("MOON", TPlanetLH::kSearchScope, 50, kMatchBeginsWith));
    description->SetTranslatedName(nullptr);
}

TEST_F(PlanetLayerSearch, ADeletedBodyANonMatchingOneAndNoListFindNothing)
{
    TDynamicPlanet* mars = Named("Mars");
    ASSERT_NE(nullptr, mars);
    mars->GetStaticPlanet()->SetDeleted(true);
    EXPECT_TRUE(Find("MARS", TPlanetLH::kSearchScope).empty());
    mars->GetStaticPlanet()->SetDeleted(false);

    // A match the query's magnitude condition refuses is not added.
    TSearchQuery bright(LStr255("MARS"), kMatchEquals, TPlanetLH::kSearchScope, 50);
    bright.magnitudeFilterOn = true;
    bright.minimumMagnitude = -30.0;
    bright.maximumMagnitude = 1.0; // the fake selections are of magnitude 5
    layer->SearchNames(&bright, results);
    EXPECT_EQ(0, results.GetCount());

    layer->SetAllBodies(nullptr);
    EXPECT_TRUE(Find("MARS", TPlanetLH::kSearchScope).empty());
}

TEST_F(PlanetLayerSearch, TheAllLayersScopeStopsAtTheLimitAndTheSolarSystemScopeDoesNot)
{
    UseRocks(80);
    EXPECT_EQ(50u, Find("ROCK", kAllLayersScope, 50, kMatchBeginsWith).size());
    Clear();
    EXPECT_EQ(80u, Find("ROCK", TPlanetLH::kSearchScope, 50, kMatchBeginsWith).size());
    // A body without a name never takes the name of the body before it.
    Clear();
    descriptions[40]->SetName(nullptr);
    EXPECT_EQ(79u, Find("ROCK", TPlanetLH::kSearchScope, 50, kMatchBeginsWith).size());
    layer->SetAllBodies(nullptr);
}
