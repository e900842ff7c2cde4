// The options' commands, undoable toggles, menu items, panel binding and copying with fades,
// against a fake situation, menu bar and panel.

#include "layers/options/TOptions.h"

#include "layers/agents/SmoothTransitions.h"
#include "layers/framework/TLHList.h"
#include "layers/options/OptionsPanel.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace layer_test;

namespace {

int gPanelsOpened = 0;
void CountPanel(LayerSituation*, TOptions*, int16_t)
{
    ++gPanelsOpened;
}

class OptionsCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        SetSmoothTransitions(true);
        auto* handler = new TestHandler(3000, 3000, nullptr, "Grid");
        handler->SetCommands(5220, 5221, 5222);
        handlers.AddHandler(handler);
        auto* planets = new TestHandler(10000, 10000, nullptr, "Planets");
        planets->SetCommands(5300, 5301, 0);
        handlers.AddHandler(planets);
        auto* comets = new TestHandler(10001, 10001, nullptr, "Comets");
        comets->SetCommands(5310, 5311, 0);
        handlers.AddHandler(comets);
        auto* figures = new TestHandler(6000, 6000, nullptr, "Figures");
        figures->SetCommands(5400, 5401, 0);
        handlers.AddHandler(figures);
        TLHList::SetProgramList(&handlers);
        options = std::make_unique<TOptions>(1000);
        options->SetNameAndNumber(3000, LStr255("Grid"));
    }
    void TearDown() override
    {
        TLHList::SetProgramList(nullptr);
        SetOptionsPanelOpener(nullptr);
    }

    StProgramResources resources;
    StStandInClock clock;
    TLHList handlers;
    FakeSituation situation;
    std::unique_ptr<TOptions> options;
};

std::string Texts(const LStr255& pattern, const char* name)
{
    LStr255 text(pattern);
    text.ReplaceParameter(1, LStr255(name));
    return text.ToStdString();
}

} // namespace

TEST_F(OptionsCommands, NewOptionsAreOffAndTheirDefaultsOnWithOneMessage)
{
    EXPECT_FALSE(options->IsOn());
    EXPECT_EQ(options->GetEnabled().GetLevel(), 0.0);
    MessageLog log;
    options->AddListener(&log);
    options->SetDefaults();
    EXPECT_TRUE(options->IsOn());
    EXPECT_EQ(options->GetEnabled().GetLevel(), 1.0);
    EXPECT_EQ(log.Count(msg_OptionsChanged), 1);

    // A fade-out keeps the layer on until its level reaches 0.
    options->GetEnabled().Set(false, &situation, nullptr);
    EXPECT_TRUE(options->IsOn());
    AdvanceSeconds(2.5);
    situation.agents.StepAgents();
    EXPECT_FALSE(options->IsOn());
    options->RemoveListener(&log);
}

TEST_F(OptionsCommands, EqualityIsClassAndHandler)
{
    TOptions sameHandler(1000);
    sameHandler.SetNameAndNumber(3000, LStr255("Other"));
    TOptions otherHandler(1000);
    otherHandler.SetNameAndNumber(3001, LStr255("Grid"));
    TLabelOptions otherClass(1000);
    otherClass.SetNameAndNumber(3000, LStr255("Grid"));
    EXPECT_TRUE(options->IsEqual(sameHandler));
    EXPECT_FALSE(options->IsEqual(otherHandler));
    EXPECT_FALSE(options->IsEqual(otherClass));
}

TEST_F(OptionsCommands, CommandStatusOfToggleOptionsAndOtherCommands)
{
    struct Case {
        int32_t command;
        bool on;
        bool enabled;
        bool usesMark;
        uint16_t mark;
    };
    const Case cases[] = {
        {5220, true, true, true, 18}, {5220, false, true, true, 0}, {5221, true, true, false, 99}, {4711, true, false, false, 99}};
    for (const Case& c : cases) {
        options->GetEnabled().SetImmediately(c.on);
        bool enabled = true;
        bool usesMark = false;
        uint16_t mark = 99;
        LStr255 name("untouched");
        options->FindCommandStatus(&situation, c.command, enabled, usesMark, mark, name);
        EXPECT_EQ(enabled, c.enabled) << c.command;
        EXPECT_EQ(usesMark, c.usesMark) << c.command;
        EXPECT_EQ(mark, c.mark) << c.command;
        EXPECT_EQ(name.ToStdString(), "untouched");
    }
}

TEST_F(OptionsCommands, TheToggleIsOneUndoableChangeNamedFromTheCurrentState)
{
    options->SetOn(true);
    EXPECT_TRUE(options->ObeyCommand(&situation, 5220));
    ASSERT_EQ(situation.applications, 1);
    EXPECT_EQ(situation.undo, Texts(LStr255(int16_t(11000), int16_t(29)), "Grid"));
    EXPECT_EQ(situation.redo, Texts(LStr255(int16_t(11001), int16_t(29)), "Grid"));
    EXPECT_NE(situation.undo.find("Grid"), std::string::npos);
    EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 1)), "No");
    EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 3)), "Yes");

    options->SetOn(false);
    options->ObeyCommand(&situation, 5220);
    EXPECT_EQ(situation.undo, Texts(LStr255(int16_t(11000), int16_t(28)), "Grid"));
    EXPECT_EQ(situation.AppliedText(options->MakeKey(10091, 1)), "Yes");

    // Asking for the state it has already: the text still follows the current state.
    options->SetOn(true);
    options->SetOnUndoable(&situation, true);
    EXPECT_EQ(situation.undo, Texts(LStr255(int16_t(11000), int16_t(29)), "Grid"));

    // Without a situation the command is consumed and nothing happens.
    EXPECT_TRUE(options->ObeyCommand(nullptr, 5220));
    EXPECT_EQ(situation.applications, 3);
    EXPECT_FALSE(options->ObeyCommand(&situation, 4711));
}

TEST_F(OptionsCommands, TheOptionsCommandOpensNothingWithoutAPanel)
{
    gPanelsOpened = 0;
    SetOptionsPanelOpener(CountPanel);
    EXPECT_TRUE(options->ObeyCommand(&situation, 5221));
    options->OpenPanel(&situation, TOptions::kNoPanel);
    EXPECT_EQ(gPanelsOpened, 0);
}

TEST_F(OptionsCommands, MenuItemsGoToTheirGroupsMenus)
{
    StLayerMenus menus;
    TOptions planets(2000);
    planets.SetNameAndNumber(10000, LStr255("Planets"));
    TOptions comets(2000);
    comets.SetNameAndNumber(10001, LStr255("Comets"));
    TOptions figures(5000);
    figures.SetNameAndNumber(6000, LStr255("Figures"));

    EXPECT_TRUE(planets.AddMenuItem(2000));
    EXPECT_TRUE(comets.AddMenuItem(2000));
    EXPECT_TRUE(figures.AddMenuItem(5000));
    EXPECT_FALSE(figures.AddMenuItem(4000));
    TOptions noCommands(1000);
    noCommands.SetNameAndNumber(77, LStr255("None"));
    EXPECT_FALSE(noCommands.AddMenuItem(1000));

    EXPECT_EQ(menus.Menu(gViewSolarSystemMenuID).Texts(), (std::vector<std::string>{"Planets", "Comets"}));
    EXPECT_EQ(menus.Menu(gOptionsSolarSystemMenuID).Texts(), (std::vector<std::string>{"Comets...", "Planets..."}));
    EXPECT_EQ(menus.Menu(gViewConstellationsMenuID).Texts(), std::vector<std::string>{"Figures"});
    EXPECT_EQ(menus.Menu(gOptionsOtherMenuID).Texts(), std::vector<std::string>{"Figures..."});
    EXPECT_EQ(menus.Menu(gOptionsSolarSystemMenuID).items[0].command, 5311);

    // A menu the bar lacks is skipped; the item still counts as added.
    gViewOtherMenuID = 999;
    EXPECT_TRUE(options->AddMenuItem(1000));
}

TEST_F(OptionsCommands, ThePanelsOnOffControlDrivesTheSwitchAndIsNotEchoed)
{
    FakeScene scene;
    options->SetScene(&scene);
    options->SetOnOffControlID(20001);
    FakePanel panel;
    FakeControl& control = panel.Add(20001, PanelControl::Kind::Control);
    options->AttachToPanel(panel);
    MessageLog log;
    options->AddListener(&log);

    options->SetOn(true);
    log.messages.clear();
    options->UpdatePanel(panel);
    EXPECT_EQ(control.value, 1);
    EXPECT_TRUE(log.messages.empty()) << "setting the control must not come back";
    EXPECT_TRUE(options->IsListening());

    control.value = 0;
    control.Broadcast();
    EXPECT_FALSE(options->GetEnabled().GetState());
    EXPECT_EQ(log.Count(msg_OptionsChanged), 1);
    EXPECT_GE(scene.redraws, 1);
    options->RemoveListener(&log);
}

TEST_F(OptionsCommands, CopyingIsImmediateWithoutASituationAndFadesWithOne)
{
    TOptions source(1000);
    source.SetNameAndNumber(3000, LStr255("Grid"));
    source.SetDefaults();
    source.SetBrightness(0.5);
    source.SetBrightnessFadeTime(1.0);

    options->CopyFrom(nullptr, source);
    EXPECT_EQ(options->GetBrightness(), 0.5);
    EXPECT_EQ(options->GetEnabled().GetLevel(), 1.0);
    EXPECT_EQ(options->GetBrightnessFadeTime(), 1.0);

    TOptions faded(1000);
    faded.SetNameAndNumber(3000, LStr255("Grid"));
    MessageLog log;
    faded.AddListener(&log);
    FakeScene scene;
    faded.SetScene(&scene);
    faded.CopyFrom(&situation, source);
    EXPECT_EQ(situation.agents.CountAgents(), 2);
    EXPECT_EQ(faded.GetBrightness(), 1.0);
    AdvanceSeconds(0.25);
    situation.agents.StepAgents();
    EXPECT_NEAR(faded.GetBrightness(), 0.75, 1e-9);
    EXPECT_NEAR(faded.GetEnabled().GetLevel(), 0.125, 1e-9);
    AdvanceSeconds(2.0);
    situation.agents.StepAgents();
    EXPECT_EQ(faded.GetBrightness(), 0.5);
    EXPECT_EQ(faded.GetEnabled().GetLevel(), 1.0);
    // Every fade step became an options change and a redraw.
    EXPECT_EQ(log.Count(msg_OptionsChanged), 2);
    EXPECT_EQ(scene.redraws, 2);
    faded.RemoveListener(&log);
}

namespace {

class FakeBrowser : public OptionsBrowser
{
public:
    LListener* AddOptionRow(int32_t rowID, LayerSituation*, TOptions* options, int32_t sortOrder, void* parent) override
    {
        lastRowID = rowID;
        lastSortOrder = sortOrder;
        lastParent = parent;
        lastOptions = options;
        ++rows;
        return &row;
    }
    MessageLog row;
    int rows = 0;
    int32_t lastRowID = 0;
    int32_t lastSortOrder = 0;
    void* lastParent = nullptr;
    TOptions* lastOptions = nullptr;
};

} // namespace

TEST_F(OptionsCommands, BrowserRowsOnlyForTheOptionsGroupAndTheRowListens)
{
    FakeBrowser browser;
    int parent = 0;
    options->AddBrowserRows(&situation, browser, 500, nullptr);
    EXPECT_EQ(browser.rows, 0);
    options->AddBrowserRows(&situation, browser, 1000, &parent);
    ASSERT_EQ(browser.rows, 1);
    EXPECT_EQ(browser.lastRowID, 1000);
    EXPECT_EQ(browser.lastSortOrder, 8000);
    EXPECT_EQ(browser.lastParent, &parent);
    EXPECT_EQ(browser.lastOptions, options.get());
    options->SetOn(true);
    EXPECT_EQ(browser.row.Count(msg_OptionsChanged), 1);
    options->RemoveListener(&browser.row);
}
