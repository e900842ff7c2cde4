// The search query's three tests, its web search, and the orders of the find lists.

#include "layers/selection/SearchScopes.h"
#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/tests/SelectionTestSupport.h"

#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using selection_test::RankedSelection;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A selection whose rise and set the test chooses.
class RisingSelection : public RankedSelection
{
public:
    RisingSelection(int32_t status, double rise, double set) : RankedSelection(0.0, 5.0, FourCC("Sxxx"))
    {
        mTimes.status = status;
        mTimes.rise = rise;
        mTimes.set = set;
    }
    int32_t ComputeRiseTransitSet(SelectionSituation*, SRiseTransitSet& outTimes, double altitude,
                                  bool) const override
    {
        outTimes = mTimes;
        lastAltitude = altitude;
        ++computed;
        return mTimes.status;
    }
    int32_t GetConstellation(SelectionSituation*) const override
    {
        ++constellationAsked;
        return 17;
    }
    mutable int computed = 0;
    mutable int constellationAsked = 0;
    mutable double lastAltitude = 0.0;

private:
    SRiseTransitSet mTimes;
};

class NoSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { std::abort(); }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t) const override { return nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return layers; }
    LayerScene* GetSelectionScene() const override { return nullptr; }
    std::vector<TLayer*> layers;
};

class Spinner : public TSearchSpinner
{
public:
    void AdvanceSpinner() override { ++advanced; }
    void StopSpinner() override { ++stopped; }
    int advanced = 0, stopped = 0;
};

bool Match(const char* pattern, const char* name, uint8_t mode, bool ignoreBlanks)
{
    return MatchNameWithMode(LStr255(pattern), LStr255(name), mode, &LString::CompareBytes, ignoreBlanks);
}

} // namespace

TEST(SearchQuery, NamesMatchByModeWithBlanksKeptWhenEqualityIsAsked)
{
    const struct {
        const char* pattern;
        const char* name;
        uint8_t mode;
        bool ignoreBlanks, matches;
    } cases[] = {
        {"", "ANYTHING", 1, false, true}, {"", "X", 2, false, true}, {"", "X", 7, false, true},
        {"NGC224", "NGC 224", 2, true, false}, {"NGC224", "NGC 224", 3, true, true},
        {"NGC224", "NGC 224", 3, false, false}, {"NGC 224", "NGC 224", 2, true, true},
        {"AND", "ANDROMEDA", 1, false, true}, {"MEDA", "ANDROMEDA", 4, false, true},
        {"ROM", "ANDROMEDA", 3, false, true}, {"ROM", "ANDROMEDA", 1, false, false},
        {"ANDROMEDAS", "ANDROMEDA", 1, false, false}, {"ANDROMEDAS", "ANDROMEDA", 3, false, false},
        {"ANDROMEDAS", "ANDROMEDA", 4, false, false}, {"ROM", "ANDROMEDA", 9, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Match(c.pattern, c.name, c.mode, c.ignoreBlanks), c.matches)
            << c.pattern << " / " << c.name << " mode " << int(c.mode);
}

TEST(SearchQuery, TheTextIsTrimmedAndUpperCasedAndTheDefaultsHold)
{
    TSearchQuery query;
    EXPECT_EQ(query.GetScope(), 1000);
    EXPECT_EQ(query.GetMatchMode(), 3);
    EXPECT_EQ(query.resultLimit, 50);
    EXPECT_EQ(query.constellation, 200);
    EXPECT_EQ(query.GetObjectType(), FourCC("xxxx"));
    EXPECT_EQ(query.horizonAltitude, -999999.9);
    query.SetText(LStr255("  sirius "));
    EXPECT_EQ(query.GetPattern().ToStdString(), "SIRIUS");
    query.SetText(LStr255("    "));
    EXPECT_EQ(query.GetPattern().Length(), 0);
    TSearchQuery lookUp(LStr255(" vega"), 2, 1000, 25);
    EXPECT_TRUE(lookUp.MatchesName(LStr255("VEGA"), &LString::CompareBytes, false));
    EXPECT_FALSE(lookUp.MatchesName(LStr255("VEGAS"), &LString::CompareBytes, false));
    lookUp.SetObjectType(FourCC("SxxV"));
    EXPECT_TRUE(lookUp.MatchesObjectType(FourCC("S2xx")));
    EXPECT_FALSE(lookUp.MatchesObjectType(FourCC("Gxxx")));
}

TEST(SearchQuery, FiltersAskOnlyWhatTheyNeedAndWindowsFollowTheRiseAndSet)
{
    NoSituation search;
    SetSearchSituationMaker([&search]() -> SelectionSituation* { return &search; });
    NoSituation here;

    TSearchQuery query;
    RisingSelection up(2, 0, 0);
    EXPECT_TRUE(query.MatchesSelection(&up, &here, 0));
    EXPECT_EQ(up.constellationAsked, 0);
    EXPECT_EQ(up.computed, 0) << "no window, no rise and set";

    query.magnitudeFilterOn = true;
    query.minimumMagnitude = 5.0;
    query.maximumMagnitude = 6.0;
    EXPECT_TRUE(query.MatchesSelection(&up, &here, 0)) << "a bound is inside";
    query.maximumMagnitude = 4.9;
    EXPECT_FALSE(query.MatchesSelection(&up, &here, 0));
    query.magnitudeFilterOn = false;
    query.constellation = 16;
    EXPECT_FALSE(query.MatchesSelection(&up, &here, 0));
    query.constellation = 17;
    EXPECT_TRUE(query.MatchesSelection(&up, &here, 0));
    query.constellation = 200;

    // Window 1 is [10, 20]; window 2, off, holds bounds that would let everything pass.
    query.window1On = true;
    query.window1Start = 10;
    query.window1End = 20;
    query.window2Start = -1e9;
    query.window2End = 1e9;
    const struct {
        int32_t status;
        double rise, set;
        bool passes;
    } cases[] = {
        {0, 12, 30, true}, {0, 5, 15, true},  {0, 5, 25, true},  {0, 21, 30, false}, {0, 5, 9, false},
        {0, kNaN, kNaN, false}, {2, 0, 0, true}, {3, 0, 0, false}, {1, 0, 0, false},
        {4, 20, 0, true}, {4, 20.5, 0, false}, {5, 0, 10, true}, {5, 0, 9.5, false}, {9, 12, 15, false},
    };
    for (const auto& c : cases) {
        RisingSelection s(c.status, c.rise, c.set);
        EXPECT_EQ(query.MatchesSelection(&s, &here, 0), c.passes) << c.status << " " << c.rise << " " << c.set;
        EXPECT_EQ(s.lastAltitude, -999999.9);
    }
    // The second window lets pass what the first refuses; an altitude switched on is handed over.
    query.window2On = true;
    query.window2Start = 21;
    query.window2End = 40;
    query.horizonAltitudeSet = true;
    query.horizonAltitude = 0.1;
    RisingSelection late(0, 21, 30);
    EXPECT_TRUE(query.MatchesSelection(&late, &here, 0));
    EXPECT_EQ(late.lastAltitude, 0.1);

    // Without a search situation a window lets nothing pass.
    SetSearchSituationMaker(nullptr);
    EXPECT_FALSE(query.MatchesSelection(&late, &here, 0));
}

TEST(SearchQuery, SpinnersTurnWhileSetAndStopWithTheQuery)
{
    Spinner field, arrows;
    {
        TSearchQuery query;
        query.searchField = &field;
        query.arrowsPane = &arrows;
        query.AdvanceSpinners();
        query.AdvanceSpinners();
        EXPECT_EQ(field.advanced, 2);
        EXPECT_EQ(arrows.advanced, 2);
    }
    EXPECT_EQ(field.stopped, 1);
    EXPECT_EQ(arrows.stopped, 1);
}

TEST(SearchQuery, TheWebSearchEncodesThePatternAndOpensOnlyWebAddresses)
{
    layer_test::StProgramResources resources;
    ASSERT_TRUE(resources.IsOpen());
    std::vector<std::string> opened;
    TSearchQuery query;
    query.SetText(LStr255("m 31 & x=1"));
    EXPECT_FALSE(query.OpenWebSearch()) << "no opener, nothing opens";
    SetWebAddressOpener([&opened](const LString& address) {
        opened.push_back(address.ToStdString());
        return true;
    });
    EXPECT_TRUE(query.OpenWebSearch());
    ASSERT_EQ(opened.size(), 1u);
    const std::string address = opened[0];
    EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
    EXPECT_NE(address.find("M%2031%20%26%20X%3D1"), std::string::npos) << address;
    EXPECT_EQ(address.find(' '), std::string::npos);
    SetWebAddressOpener(nullptr);
}

TEST(FindLists, ScopesSortByGroupThenNameAndLinesByTheirFirstField)
{
    auto scope = [](const char* name, int32_t group) {
        TDatabaseMenuItem item;
        item.name = name;
        item.group = group;
        return item;
    };
    const TFindMenuItemComparator order;
    auto compare = [&order](const TDatabaseMenuItem& a, const TDatabaseMenuItem& b) {
        const TDatabaseMenuItem* pa = &a;
        const TDatabaseMenuItem* pb = &b;
        return order.Compare(&pa, &pb, 0, 0);
    };
    EXPECT_LT(compare(scope("Zeta", 0), scope("Alpha", 5000)), 0);
    EXPECT_EQ(compare(scope("stars", 0), scope("STARS", 0)), 0);
    EXPECT_LT(compare(scope("Star", 0), scope("Stars", 0)), 0);
    // Groups from data files: compared, never subtracted.
    EXPECT_LT(compare(scope("a", -2147483647 - 1), scope("a", 2147483647)), 0);
    EXPECT_GT(compare(scope("a", 2147483647), scope("a", -5)), 0);

    const TDelimitedStringComparator lines(';');
    const LStr255 a("M 31;x"), b("m31;y"), c("M32"), d("M 32;z");
    EXPECT_EQ(lines.Compare(a.ConstTextPtr(), b.ConstTextPtr(), 0, 0), 0);
    EXPECT_EQ(lines.Compare(c.ConstTextPtr(), d.ConstTextPtr(), 0, 0), 0);
    EXPECT_LT(lines.Compare(a.ConstTextPtr(), c.ConstTextPtr(), 0, 0), 0);
    const int32_t first = TakeSearchScopeID();
    EXPECT_GE(first, 2000);
    EXPECT_EQ(TakeSearchScopeID(), first + 1);
}
