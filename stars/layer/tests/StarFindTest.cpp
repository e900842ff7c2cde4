// Finding bright stars of the built file by proper name, catalogue number and Greek-letter or
// number designation, as the find panel and the name look-ups ask the star layer.

#include "stars/catalogue/StarIndexFiles.h"
#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/layer/tests/BuiltStarSituation.h"
#include "stars/selection/THTSelection.h"

#include "layers/selection/TSearchQuery.h"
#include "platform/powerplant/TArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using star_test::BuiltStarSituation;

class StarFind : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseStarResources();
        ASSERT_TRUE(sky.IsReady()) << "build the bright-star file (target nc_star_file) first";
        SetStarIndexPathsForTesting("", TestProgramPath("/Data/StarNumbers.dat"));
    }
    void TearDown() override
    {
        for (TSelection* s : found)
            delete s;
        SetStarIndexPathsForTesting("", "");
    }
    // The layer's two searches in the order of the name look-up: designations first, proper
    // names when they found nothing.
    std::vector<TSelection*>& Find(const char* text, uint8_t mode = kMatchEquals, OSType type = FourCC("xxxx"),
        int32_t limit = 25)
    {
        for (TSelection* s : found)
            delete s;
        found.clear();
        TSearchQuery query(LStr255(text), mode, kAllLayersScope, limit);
        query.SetObjectType(type);
        TArray<TSelection*> results;
        sky.StarLayer().SearchNamesFallback(&query, results);
        if (results.GetCount() == 0)
            sky.StarLayer().SearchNames(&query, results);
        for (ArrayIndexT i = 1; i <= ArrayIndexT(results.GetCount()); ++i)
            found.push_back(results[i]);
        return found;
    }
    static int32_t Number(const TSelection* selection)
    {
        auto* star = dynamic_cast<const THTSelection*>(selection);
        if (star == nullptr)
            return -1;
        int32_t catalogue = 0, region = 0, inRegion = 0, component = 0;
        star->GetRecord().GetIdentifiers(star->GetAuxText(), catalogue, region, inRegion, component);
        return catalogue;
    }
    static std::string Name(const TSelection* selection)
    {
        LStr255 name;
        selection->GetName(name, nullptr);
        return name.ToStdString();
    }

    BuiltStarSituation sky;
    std::vector<TSelection*> found;
};

TEST_F(StarFind, EachDesignationOfABrightStarFindsIt)
{
    const struct {
        const char* text;
        int32_t hip;
        const char* name; // what the found star is called
    } cases[] = {
        {"HIP 32349", 32349, "HIP 32349"},
        {"Sirius", 32349, "Sirius"},
        {"Alpha Canis Majoris", 32349, "Alpha Canis Majoris"},
        {"9 CMa", 32349, "9 Canis Majoris"},
        {"HIP 91262", 91262, "HIP 91262"},
        {"Vega", 91262, "Vega"},
        {"alpha Lyr", 91262, "Alpha Lyrae"},
        {"3 Lyr", 91262, "3 Lyrae"},
        {"HIP 27989", 27989, "HIP 27989"},
        {"Alpha Orionis", 27989, "Alpha Orionis"},
        {"58 Ori", 27989, "58 Orionis"},
        {"Polaris", 11767, "Polaris"},
        {"Alpha UMi", 11767, "Alpha Ursae Minoris"},
        {"1 UMi", 11767, "1 Ursae Minoris"},
        {"Arcturus", 69673, "Arcturus"},
        {"16 Boo", 69673, "16 Bootis"},
    };
    for (const auto& c : cases) {
        auto& stars = Find(c.text);
        ASSERT_FALSE(stars.empty()) << c.text;
        EXPECT_EQ(Number(stars.front()), c.hip) << c.text;
        EXPECT_EQ(Name(stars.front()), c.name) << c.text;
    }
}

TEST_F(StarFind, MatchModesTypesAndLimits)
{
    // Begins with: the numbers from 3234 upward that begin with it, each its own star or none.
    auto& begins = Find("HIP 3234", kMatchBeginsWith);
    ASSERT_FALSE(begins.empty());
    for (const TSelection* s : begins)
        EXPECT_EQ(std::to_string(Number(s)).rfind("3234", 0), 0u) << Number(s);
    EXPECT_TRUE(Find("HIP 32349", kMatchEndsWith).empty());
    // A query for another kind of object finds no star.
    EXPECT_TRUE(Find("HIP 32349", kMatchEquals, FourCC("SMxx")).empty());
    EXPECT_TRUE(Find("Sirius", kMatchEquals, FourCC("Gxxx")).empty());
    // A bare number designation: that number in every constellation, each named by it.
    auto& nines = Find("9");
    EXPECT_GT(nines.size(), 20u);
    for (const TSelection* s : nines)
        EXPECT_EQ(Name(s).rfind("9 ", 0), 0u) << Name(s);
    // The proper-name search ends at the limit.
    TSearchQuery query(LStr255("A"), kMatchBeginsWith, kAllLayersScope, 3);
    TArray<TSelection*> named;
    sky.StarLayer().SearchNames(&query, named);
    EXPECT_EQ(named.GetCount(), 3u);
    for (ArrayIndexT i = 1; i <= ArrayIndexT(named.GetCount()); ++i)
        delete named[i];
    EXPECT_TRUE(Find("No Such Star").empty());
}

} // namespace
