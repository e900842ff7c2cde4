#include "skyview/situation/TNearbySearch.h"

#include "skyview/selection/TSelectionList.h"
#include "skyview/selection/tests/TestSelection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct Star {
    const char* name;
};

TSelection* MakeNamed(const void* record)
{
    return new TestSelection(static_cast<const Star*>(record)->name);
}

std::vector<std::string> Names(const TNearbySearch& search)
{
    std::vector<std::string> names;
    if (search.GetList() != nullptr)
        for (const TSelection* object : search.GetList()->Items())
            names.push_back(object->GetNameText());
    return names;
}

// A search whose centre lies at the given distance (AU) along x from an observer at the origin.
void BeginAt(TNearbySearch& search, double distance, int32_t limit = 3)
{
    const TCartesian centre{distance, 0.0, 0.0};
    search.Begin(centre, centre, TCartesian{}, limit);
}

} // namespace

TEST(NearbySearch, TheCentresDistanceChoosesWhatIsLookedFor)
{
    struct Case {
        double distance;
        bool bodies, stars, galaxies, list;
    };
    const Case cases[] = {
        {500.0, true, false, false, true},
        {1000.0, false, true, false, true},
        {TNearbySearch::kStarDistance, false, false, true, true},
        {3e13, false, false, false, false},
        {std::numeric_limits<double>::quiet_NaN(), false, false, false, false},
    };
    for (const Case& c : cases) {
        TNearbySearch search;
        BeginAt(search, c.distance);
        EXPECT_EQ(c.bodies, search.IsLookingForBodies()) << c.distance;
        EXPECT_EQ(c.stars, search.IsLookingForStars()) << c.distance;
        EXPECT_EQ(c.galaxies, search.IsLookingForGalaxies()) << c.distance;
        EXPECT_EQ(c.list, search.GetList() != nullptr) << c.distance;
    }
}

TEST(NearbySearch, TheFaintestStarsLeaveAFullList)
{
    TNearbySearch search;
    const double d = 1e6; // AU
    BeginAt(search, d);
    // Stars at the centre's distance but off to the side, inside the shell.
    const TCartesian at{d / TNearbySearch::kAUPerParsec, 0.3 * d / TNearbySearch::kAUPerParsec, 0.0};
    Star a{"a"}, b{"b"}, c{"c"}, e{"e"}, f{"f"}, g{"g"};
    search.ConsiderStar(200, at, &MakeNamed, &a);
    search.ConsiderStar(300, at, &MakeNamed, &b);
    search.ConsiderStar(300, at, &MakeNamed, &c);
    search.ConsiderStar(100, at, &MakeNamed, &e);
    EXPECT_EQ((std::vector<std::string>{"a", "e"}), Names(search));
    EXPECT_EQ(200, search.GetStarLimit());
    search.ConsiderStar(201, at, &MakeNamed, &f);
    EXPECT_EQ(2u, Names(search).size());
    search.ConsiderStar(200, at, &MakeNamed, &g);
    EXPECT_EQ(3u, Names(search).size());

    TNearbySearch equal;
    BeginAt(equal, d);
    for (Star* s : {&a, &b, &c, &e})
        equal.ConsiderStar(250, at, &MakeNamed, s);
    EXPECT_TRUE(Names(equal).empty());
    EXPECT_EQ(-32768, equal.GetStarLimit());
    equal.ConsiderStar(-100, at, &MakeNamed, &f);
    EXPECT_TRUE(Names(equal).empty()) << "nothing more is accepted in that search";
}

TEST(NearbySearch, TheShellIsStrict)
{
    TNearbySearch search;
    BeginAt(search, 100.0);
    Star inner{"inner"}, outer{"outer"}, inside{"inside"}, moon{"moon"};
    search.ConsiderBody(6, 5.0, &MakeNamed, &inner);  // exactly 0.05 d
    search.ConsiderBody(9, 70.0, &MakeNamed, &outer); // exactly 0.7 d
    search.ConsiderBody(17, 30.0, &MakeNamed, &inside);
    search.ConsiderBody(5, 30.0, &MakeNamed, &moon); // not a principal planet
    EXPECT_EQ(std::vector<std::string>{"inside"}, Names(search));
}

TEST(NearbySearch, GalaxiesOnlyInAGalaxySearchAndNeverNonFinite)
{
    Star g{"galaxy"}, h{"nan"}, i{"far"};
    TNearbySearch stars;
    BeginAt(stars, 1e6);
    stars.ConsiderGalaxy(1.0f, 0.0f, 0.0f, 5.0f, &MakeNamed, &g);
    EXPECT_TRUE(Names(stars).empty());

    TNearbySearch galaxies;
    const double d = 1e9;
    BeginAt(galaxies, d);
    const float x = float(d / TNearbySearch::kAUPerLightYear);
    const float y = float(0.3 * d / TNearbySearch::kAUPerLightYear);
    galaxies.ConsiderGalaxy(x, y, 0.0f, 12.0f, &MakeNamed, &g);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int k = 0; k < 10; ++k) {
        galaxies.ConsiderGalaxy(x, y, 0.0f, nan, &MakeNamed, &h);
        galaxies.ConsiderGalaxy(nan, y, 0.0f, 10.0f, &MakeNamed, &h);
        galaxies.ConsiderGalaxy(x, std::numeric_limits<float>::infinity(), 0.0f, 10.0f, &MakeNamed, &i);
    }
    EXPECT_EQ(std::vector<std::string>{"galaxy"}, Names(galaxies));
    galaxies.ConsiderGalaxy(x, y, 0.0f, 12.0f, nullptr, nullptr);
    EXPECT_EQ(1u, Names(galaxies).size());
}
