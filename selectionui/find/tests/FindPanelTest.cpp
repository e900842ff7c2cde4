// The find panel made from its view resource in a window, over a scene whose situation has
// layers of the test's own: wiring, the search of the typed text into rows (objects of one name
// under the first), the narrowing while typing, the match-mode popup, the status texts and the
// two preference boxes.

#include "selectionui/find/TFindPanel.h"

#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/tests/SelectionTestSupport.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"
#include "selection/NameLookUps.h"
#include "selection/find/TTrigger.h"
#include "selectionui/ClassRegistration.h"
#include "selectionui/browser/TSelectionBrowser.h"
#include "selectionui/browser/TSelectionItem.h"
#include "selectionui/find/TFindEditText.h"
#include "ui/ClassRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

class Named : public selection_test::PlainSelection
{
public:
    explicit Named(const std::string& name)
    {
        const LStr255 text(name.c_str());
        SetName(&text);
    }
    Named(const Named& other) = default;
    ~Named() override { ++sDeleted; }
    TSelection* Clone() const override { return new Named(*this); }
    static inline int sDeleted = 0;
};

class NamesLayer : public TLayer
{
public:
    NamesLayer(LayerSituation* situation, TLayerHandler* handler, std::vector<std::string> names)
        : TLayer(situation, handler), mNames(std::move(names))
    {
    }
    void Draw(LayerScene*, const TRect32&, bool) override {}
    bool IsSearchable() const override { return true; }
    void SearchNames(TSearchQuery* query, TArray<TSelection*>& results) override
    {
        ++nameSearches;
        for (const std::string& name : mNames) {
            LStr255 upper(name.c_str());
            upper.MakeUpperAnsi();
            if (query->MatchesName(upper, &LString::CompareBytes, false))
                results.AddItem(new Named(name));
        }
    }
    int nameSearches = 0;

private:
    std::vector<std::string> mNames;
};

class FindSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { std::abort(); }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t) const override { return nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return order; }
    LayerScene* GetSelectionScene() const override { return nullptr; }
    std::vector<TLayer*> order;
};

class FindScene : public FakeScene
{
public:
    SelectionSituation* GetSelectionSituation() const override { return situation; }
    SelectionSituation* situation = nullptr;
};

std::vector<std::string> TopRowNames(const TSelectionBrowser& browser)
{
    std::vector<std::string> names;
    const TDataBrowserRows& rows = browser.GetRows();
    for (int32_t i = 1; i <= int32_t(rows.GetCount()); ++i) {
        LStr255 name;
        if (auto* row = dynamic_cast<TSelectionItem*>(rows[i]))
            row->GetName(name);
        names.push_back(name.ToStdString() + (rows[i]->IsContainer() ? "+" : ""));
    }
    return names;
}

class FindPanel : public testing::Test
{
protected:
    void SetUp() override
    {
        windowtest::EnsureFramework();
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        static const bool registered = [] {
            RegisterFrameworkControlClasses();
            RegisterUIClasses();
            RegisterSelectionUIClasses();
            return true;
        }();
        (void)registered;
        Named::sDeleted = 0;
        SetCentringLockPreference(true);
        SetFindZoomPreference(true);
        auto* layer = new NamesLayer(&layers, &handler,
                                     {"Orion", "Orion Nebula", "Orion", "Oriana", "Vega", "Corona Borealis"});
        layers.layers.push_back(layer);
        situation.order.push_back(layer);
        names = layer;
        scene.situation = &situation;
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        ASSERT_NE(window, nullptr);
        panel = dynamic_cast<TFindPanel*>(CreatePanesFromResource(903, window, nullptr));
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->GetBrowser(), nullptr);
        ASSERT_NE(panel->GetField(), nullptr);
        panel->SetScene(&scene);
    }
    void TearDown() override
    {
        delete window;
        SetCentringLockPreference(true);
        SetFindZoomPreference(true);
    }
    void Type(const char* text)
    {
        panel->GetField()->SetText(LStr255(text));
        windowtest::Drain();
        panel->UpdateSearch(); // what the trigger does once the typing pauses
    }
    std::string Status() const
    {
        LStr255 text;
        panel->FindPaneByID(find_panel::kStatus)->GetText(text);
        return text.ToStdString();
    }

    StProgramResources resources;
    FakeSituation layers;
    TestHandler handler{5000, 5000};
    FindSituation situation;
    FindScene scene;
    NamesLayer* names = nullptr;
    LWindow* window = nullptr;
    TFindPanel* panel = nullptr;
};

} // namespace

TEST_F(FindPanel, ItStartsInBeginsWithModeShowsItsPreferencesAndTheEmptySearchText)
{
    EXPECT_EQ(panel->GetResults().GetQuery().GetMatchMode(), kMatchBeginsWith);
    EXPECT_EQ(panel->FindPaneByID(find_panel::kMatchMode)->GetValue(), 1);
    EXPECT_EQ(panel->FindPaneByID(find_panel::kLock)->GetValue(), 1);
    EXPECT_EQ(panel->FindPaneByID(find_panel::kZoom)->GetValue(), 1);
    EXPECT_EQ(Status(), LStr255(find_texts::kList, find_texts::kEmptySolarSystem).ToStdString());
    EXPECT_EQ(panel->GetCommander(), static_cast<LCommander*>(panel->GetField()));
}

TEST_F(FindPanel, TypingListsTheMatchesWithObjectsOfOneNameUnderTheFirstAndNarrowsTheLongerText)
{
    Type("or");
    EXPECT_EQ(TopRowNames(*panel->GetBrowser()), (std::vector<std::string>{"Oriana", "Orion+", "Orion Nebula"}));
    LStr255 expected(find_texts::kList, find_texts::kFound);
    expected.ReplaceParameter(1, LStr255(int32_t(3)));
    EXPECT_EQ(Status(), expected.ToStdString()) << "the top-level rows (the children are folded)";

    const int searches = names->nameSearches;
    Type("ORIO");
    EXPECT_EQ(names->nameSearches, searches) << "a longer text in begins-with mode narrows";
    EXPECT_EQ(TopRowNames(*panel->GetBrowser()), (std::vector<std::string>{"Orion+", "Orion Nebula"}));
    Type("  ORIO  ");
    EXPECT_EQ(names->nameSearches, searches) << "blanks at either end change nothing";

    Type("RION");
    EXPECT_GT(names->nameSearches, searches) << "not a longer begins-with text: the full search";
    EXPECT_TRUE(TopRowNames(*panel->GetBrowser()).empty());
    EXPECT_EQ(Status(), LStr255(find_texts::kList, find_texts::kNothingFound).ToStdString());

    // Contains: the popup searches at once.
    TMessage contains(find_panel::kMatchMode, kMatchContains);
    panel->ListenToMessage(contains);
    EXPECT_EQ(TopRowNames(*panel->GetBrowser()), (std::vector<std::string>{"Orion+", "Orion Nebula"}));
    TMessage outside(find_panel::kMatchMode, 9);
    panel->ListenToMessage(outside);
    EXPECT_EQ(panel->GetResults().GetQuery().GetMatchMode(), kMatchContains);
}

TEST_F(FindPanel, EveryTextChangeArmsTheTriggerAndControlCharactersNeverReachTheSearch)
{
    panel->GetField()->SetText(LStr255("Ve"));
    windowtest::Drain();
    ASSERT_NE(panel->GetTrigger(), nullptr);
    EXPECT_TRUE(panel->GetTrigger()->IsArmed());
    panel->GetField()->SetText(LStr255("V\x01" "e\tga"));
    panel->UpdateSearch();
    EXPECT_EQ(panel->GetResults().GetQuery().GetPattern().ToStdString(), "VEGA");
    EXPECT_EQ(TopRowNames(*panel->GetBrowser()), std::vector<std::string>{"Vega"});
    EXPECT_EQ(panel->GetFirstResult()->GetNameText(), "Vega");
}

TEST_F(FindPanel, TheBoxesSetThePreferencesAndTheRowsOwnTheirCopies)
{
    TMessage lockOff(find_panel::kLock, 0);
    panel->ListenToMessage(lockOff);
    EXPECT_FALSE(GetCentringLockPreference());
    TMessage zoomOff(find_panel::kZoom, 2);
    panel->ListenToMessage(zoomOff);
    EXPECT_FALSE(GetFindZoomPreference());

    Type("or");
    const int before = Named::sDeleted;
    delete window; // the panel, its rows and both lists go
    window = nullptr;
    EXPECT_EQ(Named::sDeleted - before, 8) << "four copies in the rows and four found objects";
}
