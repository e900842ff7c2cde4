// The spot's menu on empty sky: centring on the spot first, then the display switches that the
// situation's options answer, with texts for the way they will go; switches without options are
// left out.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "layers/selection/TMenuBuilderMixin.h"
#include "layers/selection/TSpotSelection.h"
#include "selection/SelectionMenus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace solarsystem_test;

namespace {

std::vector<std::string> Texts(const std::vector<TContextualMenuItem>& items)
{
    std::vector<std::string> texts;
    for (const TContextualMenuItem& item : items)
        texts.push_back(std::to_string(item.command) + " " + item.text.ToStdString());
    return texts;
}

TEST(SpotMenu, WithoutASituationTheSpotOffersItsCentringAlone)
{
    layer_test::StProgramResources resources;
    TSpotSelection spot(TPolar(1.0, 0.5, 1.0), 4, -1.0, -1.0);
    std::vector<TContextualMenuItem> items;
    AddSpotMenuItemsFor(spot, nullptr, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(Texts(items)[0], "1003 Centre"); // the unnamed spot's "*" goes with its blank
    EXPECT_EQ(items[0].order, 3000);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_EQ(items[0].mark, 0);
}

TEST(SpotMenu, TheSwitchesOfTheSituationsOptionsSayWhichWayTheyGo)
{
    StSolarSystemWorld world;
    if (!world.loaded)
        GTEST_SKIP() << "the planet data file has not been built";
    TSituation situation(nullptr, true);
    TSpotSelection spot(TPolar(1.0, 0.5, 1.0), 4, -1.0, -1.0);
    std::vector<TContextualMenuItem> items;
    AddSpotMenuItemsFor(spot, &situation, items);
    const std::vector<std::string> texts = Texts(items);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "1003 Centre");
    // The solar-system layer is on: its entry switches it off.
    bool solarSystem = false;
    for (const TContextualMenuItem& item : items) {
        if (item.command == 5204) {
            solarSystem = true;
            EXPECT_EQ(item.text.ToStdString(), "Hide the Solar System");
            EXPECT_EQ(item.order, 6100);
            EXPECT_EQ(item.mark, 0);
        }
        // The stand-in star and background layers have no options: no such entries.
        EXPECT_NE(item.command, 5201);
        EXPECT_NE(item.command, 5002);
    }
    EXPECT_TRUE(solarSystem);
}

} // namespace
