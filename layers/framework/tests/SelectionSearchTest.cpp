// Finding an object by its exact name: in one layer through its name search and then its
// fallback, and across a situation's layers in search order.

#include "layers/framework/SelectionSearch.h"

#include "layers/framework/TLHList.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/SearchScopes.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/TSearchQuery.h"
#include "layers/selection/tests/SelectionTestSupport.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

// A found object that counts its deletions.
class FoundObject : public selection_test::PlainSelection
{
public:
    explicit FoundObject(const std::string& name)
    {
        const LStr255 text(name.c_str());
        SetName(&text);
    }
    FoundObject(const FoundObject& other) = default;
    ~FoundObject() override { sDeleted.push_back(GetNameText()); }
    TSelection* Clone() const override { return new FoundObject(*this); }

    static inline std::vector<std::string> sDeleted;
};

// A layer that knows some names in its own search and others in its fallback; it appends every
// one the query accepts, upper-cased as the query compares them.
class NamedLayer : public TLayer
{
public:
    NamedLayer(LayerSituation* situation, TLayerHandler* handler, std::vector<std::string> names,
               std::vector<std::string> fallback, bool searchable)
        : TLayer(situation, handler), mNames(std::move(names)), mFallback(std::move(fallback)), mSearchable(searchable)
    {
    }
    void Draw(LayerScene*, const TRect32&, bool) override {}
    bool IsSearchable() const override { return mSearchable; }
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        ++searches;
        Search(*query, mNames, results);
    }
    void SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        ++fallbacks;
        lastMode = query->GetMatchMode();
        Search(*query, mFallback, results);
    }

    int searches = 0;
    int fallbacks = 0;
    uint8_t lastMode = 0;

private:
    static void Search(const TSearchQuery& query, const std::vector<std::string>& names, TArray<TSelection*>& results)
    {
        for (const std::string& name : names) {
            LStr255 upper(name.c_str());
            upper.MakeUpperAnsi();
            if (query.MatchesName(upper, &LString::CompareBytes, false))
                results.AddItem(new FoundObject(name));
        }
    }
    std::vector<std::string> mNames;
    std::vector<std::string> mFallback;
    bool mSearchable;
};

class SearchSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { std::abort(); }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t) const override { return nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return order; }
    LayerScene* GetSelectionScene() const override { return nullptr; }

    std::vector<TLayer*> order;
};

class SelectionSearch : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        FoundObject::sDeleted.clear();
    }

    StProgramResources resources;
    FakeSituation layers;
    TestHandler handler{5000, 5000};
};

} // namespace

TEST_F(SelectionSearch, OneLayerAnswersItsOwnSearchFirstThenItsFallbackAndKeepsTheFirstFound)
{
    struct Case {
        const char* what;
        std::vector<std::string> names, fallback;
        const char* asked;
        const char* found; // null: nothing
        int searches, fallbacks;
        std::vector<std::string> deleted;
    } const cases[] = {
        {"own search", {"Vega", "Deneb"}, {"Vega"}, "vega", "Vega", 1, 0, {}},
        {"trimmed, case-blind", {"Vega"}, {}, "  VEGA ", "Vega", 1, 0, {}},
        {"an added blank is another name", {"Vega"}, {}, "Ve ga", nullptr, 1, 1, {}},
        {"fallback when the own search finds nothing", {"Deneb"}, {"M 31", "M 31"}, "m 31", "M 31", 1, 1, {"M 31"}},
        {"nowhere", {"Deneb"}, {"Altair"}, "Vega", nullptr, 1, 1, {}},
        {"a blank name is no object's", {"Deneb"}, {"Altair"}, "  ", nullptr, 0, 0, {}},
    };
    for (const Case& c : cases) {
        FoundObject::sDeleted.clear();
        NamedLayer layer(&layers, &handler, c.names, c.fallback, true);
        TSelection* found = FindObjectInLayer(layer, LStr255(c.asked));
        EXPECT_EQ(layer.searches, c.searches) << c.what;
        EXPECT_EQ(layer.fallbacks, c.fallbacks) << c.what;
        if (c.fallbacks != 0) {
            EXPECT_EQ(layer.lastMode, kMatchEquals) << c.what;
        }
        EXPECT_EQ(FoundObject::sDeleted, c.deleted) << c.what << ": the others go with the list";
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(found->GetNameText(), c.found) << c.what;
        delete found; // the caller's alone: nothing else refers to it
    }
}

TEST_F(SelectionSearch, TheSituationsSearchOrderDecidesAndUnsearchableLayersAreSkipped)
{
    auto* hidden = new NamedLayer(&layers, &handler, {"Sirius"}, {}, false);
    auto* first = new NamedLayer(&layers, &handler, {"Deneb"}, {}, true);
    auto* second = new NamedLayer(&layers, &handler, {"Sirius", "Deneb"}, {}, true);
    layers.layers = {hidden, first, second};
    SearchSituation situation;
    situation.order = {hidden, nullptr, first, second};

    TSelection* deneb = FindObjectByName(LStr255("Deneb"), &situation);
    ASSERT_NE(deneb, nullptr);
    EXPECT_EQ(second->searches, 0) << "the first layer that knows the name answers";
    delete deneb;

    TSelection* sirius = FindObjectByName(LStr255("sirius"), &situation);
    ASSERT_NE(sirius, nullptr);
    EXPECT_EQ(hidden->searches, 0) << "a layer that is not searchable is never asked";
    EXPECT_EQ(first->searches, 2);
    EXPECT_EQ(second->searches, 1);
    delete sirius;

    EXPECT_EQ(FindObjectByName(LStr255("Altair"), &situation), nullptr);
    EXPECT_EQ(FindObjectByName(LStr255("Deneb"), nullptr), nullptr);
}

namespace {

// A handler offering the scopes the test names, with their groups.
class ScopeHandler : public TestHandler
{
public:
    ScopeHandler(int32_t id, std::vector<std::pair<std::string, int32_t>> scopes)
        : TestHandler(id, id), mScopes(std::move(scopes))
    {
    }
    void AddSearchScopes(TArray<TDatabaseMenuItem*>& scopes) override
    {
        for (const auto& [name, group] : mScopes) {
            auto* item = new TDatabaseMenuItem;
            item->name = LStr255(name.c_str());
            item->group = group;
            item->handler = this;
            scopes.AddItem(item);
        }
    }

private:
    std::vector<std::pair<std::string, int32_t>> mScopes;
};

} // namespace

TEST_F(SelectionSearch, TheScopeListHoldsEveryHandlersScopesByGroupThenNameMadeOnce)
{
    TLHList handlers;
    handlers.AddHandler(new ScopeHandler(9000, {{"Stars", 5000}, {"Double stars", 5000}}));
    handlers.AddHandler(new ScopeHandler(10000, {{"Solar system", 0}, {"Comets", INT32_MIN}, {"Zodiac", INT32_MAX}}));
    TLHList::SetProgramList(&handlers);
    TArray<TDatabaseMenuItem*>* scopes = GetSearchScopeList();
    ASSERT_NE(scopes, nullptr);
    std::vector<std::string> names;
    for (int32_t i = 1; i <= scopes->GetCount(); ++i)
        names.push_back((*scopes)[i]->name.ToStdString());
    // Groups from data files reach both ends of the range: compared, never subtracted.
    EXPECT_EQ(names, (std::vector<std::string>{"Comets", "Solar system", "Double stars", "Stars", "Zodiac"}));
    EXPECT_EQ(GetSearchScopeList(), scopes) << "made once, on first use";
    TLHList::SetProgramList(nullptr);
}
