// The find panel's search run apart from its rows: the common-name index first, then the layers
// in search order up to the limit, the narrowing that is sound for each match mode, the status
// texts, the delayed trigger, and the look-up by stored name and identifier.

#include "selection/find/FindByNameAndId.h"
#include "selection/find/TFindResults.h"
#include "selection/find/TTrigger.h"

#include "framework/shell/FrameworkEvent.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/tests/SelectionTestSupport.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

// A found object with a name and an identifier that counts its deletions.
class FoundObject : public selection_test::PlainSelection
{
public:
    FoundObject(const std::string& name, uint32_t id) : mID(id)
    {
        const LStr255 text(name.c_str());
        SetName(&text);
    }
    FoundObject(const FoundObject& other) = default;
    ~FoundObject() override { ++sDeleted; }
    TSelection* Clone() const override { return new FoundObject(*this); }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return mID; }

    static inline int sDeleted = 0;

private:
    uint32_t mID;
};

struct Entry {
    std::string name;
    uint32_t id = 0;
};

// A layer that appends the objects the query accepts from its own names, its fallback names and
// (for an empty text) every own name, and counts what it is asked.
class NamedLayer : public TLayer
{
public:
    NamedLayer(LayerSituation* situation, TLayerHandler* handler, std::vector<Entry> names,
               std::vector<Entry> fallback = {})
        : TLayer(situation, handler), mNames(std::move(names)), mFallback(std::move(fallback))
    {
    }
    void Draw(LayerScene*, const TRect32&, bool) override {}
    bool IsSearchable() const override { return true; }
    void Search(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        ++searches;
        Append(*query, mNames, results);
    }
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        ++nameSearches;
        Append(*query, mNames, results);
    }
    void SearchNamesFallback(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        ++fallbacks;
        fallbackTexts.push_back(query->GetPattern().ToStdString());
        Append(*query, mFallback, results);
    }

    int searches = 0;
    int nameSearches = 0;
    int fallbacks = 0;
    std::vector<std::string> fallbackTexts;

private:
    static void Append(const TSearchQuery& query, const std::vector<Entry>& names, TArray<TSelection*>& results)
    {
        for (const Entry& entry : names) {
            if (int32_t(results.GetCount()) >= query.resultLimit)
                return;
            LStr255 upper(entry.name.c_str());
            upper.MakeUpperAnsi();
            if (query.MatchesName(upper, &LString::CompareBytes, false))
                results.AddItem(new FoundObject(entry.name, entry.id));
        }
    }
    std::vector<Entry> mNames;
    std::vector<Entry> mFallback;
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

std::vector<std::string> Names(const TArray<TSelection*>& list)
{
    std::vector<std::string> names;
    for (int32_t i = 1; i <= int32_t(list.GetCount()); ++i)
        names.push_back(list[i]->GetNameText());
    return names;
}

std::vector<std::string> Names(const std::vector<TSelection*>& list)
{
    std::vector<std::string> names;
    for (const TSelection* object : list)
        names.push_back(object->GetNameText());
    return names;
}

class FindSearch : public testing::Test
{
protected:
    void SetUp() override { FoundObject::sDeleted = 0; }

    NamedLayer* AddLayer(std::vector<Entry> names, std::vector<Entry> fallback = {})
    {
        auto* layer = new NamedLayer(&layers, &handler, std::move(names), std::move(fallback));
        layers.layers.push_back(layer); // deleted by the fake situation
        situation.order.push_back(layer);
        return layer;
    }
    // A results object whose common-name index answers "ANDRO..." with the Andromeda line.
    std::unique_ptr<TFindResults> MakeResults()
    {
        auto results = std::make_unique<TFindResults>();
        results->SetCommonNameLookUp([](const LString& name, LString& outTarget, LString& outKey) {
            const std::string text = name.ToStdString();
            if (std::string("ANDROMEDA GALAXY").rfind(text, 0) != 0)
                return false;
            outTarget.AssignCString("NGC 224");
            outKey.AssignCString("Andromeda Galaxy");
            return true;
        });
        return results;
    }

    StProgramResources resources;
    FakeSituation layers;
    TestHandler handler{5000, 5000};
    SearchSituation situation;
};

} // namespace

TEST_F(FindSearch, TheCommonNameIndexComesFirstAndItsObjectsTakeTheKeyOfItsLine)
{
    NamedLayer* planets = AddLayer({{"Andromeda", 1}});
    NamedLayer* deepSky = AddLayer({{"Andromeda I", 2}}, {{"NGC 224", 31}, {"NGC 2240", 32}});
    auto results = MakeResults();
    results->RunListSearch(&situation, LStr255(" andro "));
    // The index's target through every layer's fallback, named by the key; then the ordinary
    // searches into the primary list and their fallbacks into the secondary.
    EXPECT_EQ(Names(results->GetPrimary()),
              (std::vector<std::string>{"Andromeda Galaxy", "Andromeda Galaxy", "Andromeda", "Andromeda I"}));
    EXPECT_EQ(deepSky->fallbackTexts, (std::vector<std::string>{"NGC 224", "ANDRO"}));
    EXPECT_EQ(planets->fallbackTexts.front(), "NGC 224");
    EXPECT_EQ(results->GetQuery().GetPattern().ToStdString(), "ANDRO"); // given back its text
    EXPECT_TRUE(results->GetQuery().includeHiddenLayers);
    EXPECT_EQ(results->GetQuery().resultLimit, kFindResultLimit);

    // An index key the query does not accept (mode ends with) is not used.
    results->GetQuery().SetMatchMode(kMatchEndsWith);
    results->RunListSearch(&situation, LStr255("ANDRO"));
    EXPECT_TRUE(Names(results->GetPrimary()).empty());
    EXPECT_EQ(FoundObject::sDeleted, 4) << "a new search deletes the last one's objects";
}

TEST_F(FindSearch, TheLayersAreAskedInOrderUntilTheTwoListsHoldTheLimitAndAnEmptyTextListsAll)
{
    std::vector<Entry> many;
    for (int i = 0; i < 200; ++i)
        many.push_back({"Star " + std::to_string(i), uint32_t(i)});
    NamedLayer* first = AddLayer(many, many);
    NamedLayer* second = AddLayer({{"Star X", 1}});
    auto results = MakeResults();
    results->RunListSearch(&situation, LStr255("st"));
    EXPECT_EQ(results->GetPrimary().GetCount() + results->GetSecondary().GetCount(), 400u);
    EXPECT_EQ(second->nameSearches, 0) << "the lists are full: later layers are not asked";

    results->RunListSearch(&situation, LStr255("  "));
    EXPECT_EQ(first->searches, 1) << "an empty text lists every object through Search";
    EXPECT_EQ(second->searches, 1);
    EXPECT_EQ(results->GetPrimary().GetCount(), 201u);
    EXPECT_EQ(results->GetSecondary().GetCount(), 0u);

    results->RunListSearch(nullptr, LStr255("st"));
    EXPECT_EQ(results->GetPrimary().GetCount(), 0u) << "without a situation nothing is searched";
}

TEST_F(FindSearch, NarrowingIsSoundOnlyWhereEveryLongerMatchMatchedTheShorterText)
{
    struct Case {
        const char* before;
        const char* after;
        uint8_t mode;
        bool narrows;
    } const cases[] = {
        {"OR", "ORI", kMatchBeginsWith, true},
        {"OR", "XOR", kMatchBeginsWith, false}, // would filter "OR..." for "XOR..." and find none
        {"OR", "XOR", kMatchContains, true},
        {"OR", "ORX", kMatchEndsWith, false},
        {"OR", "XOR", kMatchEndsWith, true},
        {"OR", "ORI", kMatchEquals, false},
        {"", "A", kMatchContains, false},
        {"ABC", "AB", kMatchBeginsWith, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.narrows, NarrowingIsSound(LStr255(c.before), LStr255(c.after), c.mode))
            << c.before << " -> " << c.after << " mode " << int(c.mode);
}

TEST_F(FindSearch, ANarrowingFiltersTheLastFullSearchAndReplacesOnlyTheFallbackResults)
{
    NamedLayer* layer = AddLayer({{"Orion", 1}, {"Orion Nebula", 2}, {"Ori A", 3}}, {{"Orion Fallback", 9}});
    auto results = MakeResults();
    results->RunListSearch(&situation, LStr255("or"));
    ASSERT_TRUE(results->CanNarrowTo(LStr255("ORIO")));
    const int nameSearches = layer->nameSearches;
    std::vector<TSelection*> kept;
    results->Narrow(&situation, LStr255("orio"), kept);
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"Orion", "Orion Nebula"}));
    EXPECT_EQ(Names(results->GetSecondary()), std::vector<std::string>{"Orion Fallback"});
    EXPECT_EQ(layer->nameSearches, nameSearches) << "no main name search runs";
    EXPECT_EQ(layer->fallbackTexts.back(), "ORIO");
    EXPECT_EQ(results->GetQuery().GetPattern().ToStdString(), "OR") << "the next narrowing starts again";
    EXPECT_EQ(results->GetPrimary().GetCount(), 3u) << "the primary list is kept whole";

    EXPECT_FALSE(results->CanNarrowTo(LStr255("XOR")));
    results->GetQuery().SetMatchMode(kMatchEquals);
    EXPECT_FALSE(results->CanNarrowTo(LStr255("ORI")));
    results->GetQuery().SetMatchMode(kMatchBeginsWith);
    EXPECT_FALSE(results->CanNarrowTo(LStr255()));

    // A full search cut off at the limit is searched again, not narrowed.
    std::vector<Entry> many(kFindResultLimit, Entry{"Orion", 1});
    AddLayer(many);
    results->RunListSearch(&situation, LStr255("or"));
    EXPECT_GE(results->GetPrimary().GetCount(), uint32_t(kFindResultLimit));
    EXPECT_FALSE(results->CanNarrowTo(LStr255("ORI")));
}

TEST_F(FindSearch, TheStatusTextFollowsTheTextTheScopeAndTheRowCount)
{
    using namespace find_texts;
    struct Case {
        const char* text;
        int32_t scope;
        int32_t rows;
        int16_t item;
    } const cases[] = {
        {"", 1000, 0, kEmptySolarSystem},
        {"", 1009, 5, kEmptySolarSystem},
        {"", 1008, 5, kEmptyInScope},
        {"VEGA", 1000, 300, kLimitReached},
        {"VEGA", 1000, 3, kFound},
        {"12345", 1000, 0, kNothingFoundByNumber},
        {"12A45", 1000, 0, kNothingFound},
        {"VEGA", 1008, 0, kNothingFoundByNumber},
        {"VEGA", 2000, 0, kNothingFound},
        {"VEGA", 2001, 0, kNothingFoundByNumber},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item, ChooseStatusItem(LStr255(c.text), c.scope, c.rows, kFindResultLimit))
            << '"' << c.text << "\" scope " << c.scope << " rows " << c.rows;
}

namespace {

uint32_t sTicks = 0;
uint32_t ReadTicks() { return sTicks; }

} // namespace

TEST(FindTrigger, ItFiresOnceAWholeDelayAfterTheLastArmingEvenAcrossTheWrapAndAtDeadlineZero)
{
    windowtest::EnsureFramework(); // the trigger's timer runs on the main window
    int searches = 0;
    FrameworkEvent tick{};
    for (uint32_t start : {1000u, 0xFFFFFFF0u, 0xFFFFFFFFu - 14u}) { // the last arms a deadline of 0
        sTicks = start;
        searches = 0;
        TTrigger trigger([&searches] { ++searches; }, 15, &ReadTicks);
        for (int i = 0; i < 10; ++i) { // ten keystrokes 50 ms (3 ticks) apart
            trigger.Arm();
            trigger.SpendTime(tick);
            sTicks += 3;
        }
        sTicks -= 3;
        const uint32_t deadline = sTicks + 15;
        EXPECT_EQ(trigger.GetDeadline(), deadline);
        sTicks = deadline - 1;
        trigger.SpendTime(tick);
        EXPECT_EQ(searches, 0) << start;
        sTicks = deadline;
        trigger.SpendTime(tick);
        EXPECT_EQ(searches, 1) << start;
        EXPECT_FALSE(trigger.IsArmed());
        sTicks += 100;
        trigger.SpendTime(tick);
        EXPECT_EQ(searches, 1) << "a disarmed trigger does nothing: " << start;
    }

    TTrigger trigger([&searches] { ++searches; }, 0, &ReadTicks);
    searches = 0;
    trigger.Disarm(); // nothing on a new trigger
    trigger.Arm();
    trigger.Disarm();
    trigger.SpendTime(tick);
    EXPECT_EQ(searches, 0) << "disarmed before its deadline";
    EXPECT_FALSE(trigger.IsTimerRunning());
    trigger.Arm();
    trigger.SpendTime(tick);
    EXPECT_EQ(searches, 1) << "a delay of 0 fires at the first tick";
}

TEST_F(FindSearch, AStoredNameAndIdentifierFindTheirObjectLayerByLayerPassByPass)
{
    AddLayer({{"Mars", 4}, {"Marsyas", 7}}, {{"Mars Fallback", 8}});
    AddLayer({{"Mars", 4}, {"Mars Again", 5}, {"Mars Again", 5}}, {{"Mars Late", 8}});
    struct Case {
        const char* name;
        int32_t id;
        const char* found; // null: none
    } const cases[] = {
        {" mars ", 4, "Mars"},       // the first layer wins over the later one
        {"MARS", 7, "Marsyas"},      // a stored prefix of the present name
        {"Mars", 8, "Mars Fallback"}, // the first layer's second pass before the next layer
        {"Mars", 5, "Mars Again"},   // the last appended of two
        {"Mars", 99, nullptr},
        {"", 7, "Marsyas"},          // an empty name: every object a candidate
    };
    for (const Case& c : cases) {
        FoundObject::sDeleted = 0;
        std::unique_ptr<TSelection> found(FindSelectionByNameAndId(&situation, LStr255(c.name), c.id));
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr) << c.name << " " << c.id;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.name << " " << c.id;
        EXPECT_EQ(found->GetNameText(), c.found);
        const int deletedBefore = FoundObject::sDeleted;
        found.reset();
        EXPECT_EQ(FoundObject::sDeleted, deletedBefore + 1) << "the answer is a copy of its own";
    }
    EXPECT_EQ(FindSelectionByNameAndId(nullptr, LStr255("Mars"), 4), nullptr);
}
