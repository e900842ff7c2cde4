// The situation's menu commands: the walk through its layers, its options, its own table and its
// supercommander, the answers of the table, and what the commands do.

#include "skyview/situation/tests/SituationFakes.h"

#include "astro/TLocalizer.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "foundation/files/FileTypes.h"
#include "foundation/files/tests/FilesTestSupport.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "framework/shell/LAction.h"
#include "bodies/planets/TStaticPlanet.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/agents/TAgentList.h"
#include "layers/options/LayerMenus.h"
#include "layers/options/OptionsRegistry.h"
#include "layers/options/UOptions.h"
#include "layers/tests/TestLayers.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/situation/TDefaultViewOptionsCompletion.h"
#include "skyview/situation/TSituationOptions.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace situation_test;

namespace {

struct SAnswer {
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    std::string name;
};

// A layer that answers the commands it was told to and records what it carried out.
class CommandLayer : public RecordingLayer
{
public:
    using RecordingLayer::RecordingLayer;
    void FindCommandStatus(int32_t command, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                           LStr255& outName) override
    {
        const auto found = answers.find(command);
        if (found == answers.end())
            return;
        outEnabled = found->second.enabled;
        outUsesMark = found->second.usesMark;
        outMark = found->second.mark;
        if (!found->second.name.empty())
            outName = found->second.name.c_str();
    }
    bool ObeyCommand(int32_t command) override
    {
        if (obeys.count(command) == 0)
            return false;
        carriedOut.push_back(command);
        return true;
    }
    std::map<int32_t, SAnswer> answers;
    std::map<int32_t, bool> obeys;
    std::vector<int32_t> carriedOut;
};

class CommandLH : public TStandInLH
{
public:
    CommandLH(int32_t id, const char* name) : TStandInLH(id, id, name) {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new CommandLayer(situation, this); }
};

// The application at the top of the chain: it enables everything and records what reaches it.
class TopCommander : public LCommander
{
public:
    TopCommander() : LCommander(nullptr) {}
    bool DoCommand(CommandT command, void*) override
    {
        received.push_back(command);
        return true;
    }
    void GetCommandStatus(CommandT, bool& outEnabled, bool& outUsesMark, uint16_t& outMark,
                          unsigned char*) override
    {
        outEnabled = true;
        outUsesMark = true;
        outMark = 7;
    }
    bool MayCloseSub(LCommander*) override { return mayClose; }
    std::vector<CommandT> received;
    bool mayClose = false;
};

SAnswer StatusOf(TSituation& situation, CommandT command)
{
    SAnswer answer;
    unsigned char name[256] = {0};
    answer.mark = 99; // left alone unless an answerer sets it
    situation.GetCommandStatus(command, answer.enabled, answer.usesMark, answer.mark, name);
    answer.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    return answer;
}

class SituationCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetSmoothTransitions(false);
        world.mHandlers.AddHandler(new CommandLH(20100, "Commands First"));
        world.mHandlers.AddHandler(new CommandLH(20101, "Commands Second"));
    }
    CommandLayer& Layer(TSituation& situation, int32_t id)
    {
        return *dynamic_cast<CommandLayer*>(situation.FindLayerById(id));
    }
    // A Sun with the Earth (radius 1e-4 AU) as the situation's body tree.
    TDynamicPlanet* MakeBodies(TSituation& situation)
    {
        sun = std::make_unique<TStaticPlanet>(kSunID, 0);
        earth = std::make_unique<TStaticPlanet>(kEarthID, kSunID);
        earth->SetRadius(1e-4);
        TBodySituation& bodies = situation.GetBodySituation();
        auto* root = new TDynamicPlanet(sun.get(), kSunID, 0, &bodies);
        auto* body = new TDynamicPlanet(earth.get(), kEarthID, kSunID, &bodies);
        body->SetParent(root);
        situation.SetRootBody(root);
        return body;
    }

    StSituationWorld world;
    std::unique_ptr<TStaticPlanet> sun; // outlive the situations' trees
    std::unique_ptr<TStaticPlanet> earth;
};

} // namespace

TEST_F(SituationCommands, TheOwnTableAnswersEachCommand)
{
    TSituation situation(nullptr, true);
    const LStr255 showAll(int16_t(10175), int16_t(16));
    struct Row {
        CommandT command;
        bool enabled;
        bool usesMark;
        uint16_t mark;
        std::string name;
    };
    const Row rows[] = {
        {4002, true, false, 99, ""},  {4015, true, false, 99, ""},  {4020, true, false, 99, ""},
        {4024, true, false, 99, ""},  {4501, true, false, 99, ""},  {4503, true, false, 99, ""},
        {4504, true, false, 99, ""},  {4505, false, false, 99, ""}, // no menu bar
        {4506, true, false, 99, ""},  {4507, true, false, 99, ""},  {4701, true, false, 99, ""},  {4749, true, false, 99, ""},
        {4804, true, false, 99, ""},  {4805, true, true, 18, ""},   {4806, true, true, 0, ""},
        {4809, true, true, 0, ""},    {4903, true, false, 99, ""},  {5075, true, false, 99, ""},
        {5090, false, false, 99, ""}, // no body shows an orbit
        {5091, false, false, 99, ""}, // nothing selected
        {5110, true, false, 0, showAll.ToStdString()},
        {5112, true, false, 99, ""},
        // Not in the table and no supercommander: greyed and unmarked.
        {4700, false, false, 99, ""}, {4750, false, false, 99, ""}, {4810, false, false, 99, ""},
    };
    for (const Row& row : rows) {
        const SAnswer answer = StatusOf(situation, row.command);
        SCOPED_TRACE(row.command);
        EXPECT_EQ(row.enabled, answer.enabled);
        EXPECT_EQ(row.usesMark, answer.usesMark);
        EXPECT_EQ(row.mark, answer.mark);
        EXPECT_EQ(row.name, answer.name);
    }
}

TEST_F(SituationCommands, ALayerThatEnablesACommandHidesTheTableButOneThatGreysItDoesNot)
{
    TSituation situation(nullptr, true);
    // The table greys 5091 with an empty selection; the first layer enables it.
    Layer(situation, 20100).answers[5091] = {true, true, 18, "Layer Text"};
    Layer(situation, 20101).answers[5091] = {false, false, 0, "Never Asked"};
    SAnswer answer = StatusOf(situation, 5091);
    EXPECT_TRUE(answer.enabled);
    EXPECT_TRUE(answer.usesMark);
    EXPECT_EQ(18, answer.mark);
    EXPECT_EQ("Layer Text", answer.name);

    // A layer that answers with the command greyed lets the walk go on to the table.
    Layer(situation, 20100).answers[4806] = {false, false, 3, ""};
    situation.GetLocalizer().SetOrientationMode(4806);
    answer = StatusOf(situation, 4806);
    EXPECT_TRUE(answer.enabled);
    EXPECT_TRUE(answer.usesMark);
    EXPECT_EQ(18, answer.mark);
    EXPECT_EQ(0, StatusOf(situation, 4805).mark);
}

TEST_F(SituationCommands, CommandsGoToTheLayersFirstThenTheTableThenTheSupercommander)
{
    TopCommander top;
    TSituation situation(&top, true);
    RecordSelection a("A");
    situation.SetSelection(&a);

    // A layer that carries 5091 out ends the walk: the selection stays.
    Layer(situation, 20101).obeys[5091] = true;
    EXPECT_TRUE(situation.DoCommand(5091, nullptr));
    EXPECT_EQ(std::vector<int32_t>{5091}, Layer(situation, 20101).carriedOut);
    EXPECT_EQ(1, situation.GetSelection().GetCount());

    // Passed on by the table, or unknown: the supercommander gets them and answers the status.
    for (CommandT command : {4020, 4504, 4804, 4903, 5112, 7777})
        EXPECT_TRUE(situation.DoCommand(command, nullptr));
    EXPECT_EQ((std::vector<CommandT>{4020, 4504, 4804, 4903, 5112, 7777}), top.received);
    const SAnswer passed = StatusOf(situation, 7777);
    EXPECT_TRUE(passed.enabled);
    EXPECT_EQ(7, passed.mark);
    // Table commands never reach it, whatever their outcome.
    EXPECT_TRUE(situation.DoCommand(4505, nullptr));
    EXPECT_TRUE(situation.DoCommand(4002, nullptr)); // no dialog in this program: nothing opens
    EXPECT_TRUE(situation.DoCommand(4015, nullptr));
    EXPECT_TRUE(situation.DoCommand(4506, nullptr)); // no options manager: nothing loads
    EXPECT_EQ(6u, top.received.size());
    EXPECT_FALSE(TSituation(nullptr, true).DoCommand(7777, nullptr));
}

TEST_F(SituationCommands, MayCloseSubIsTheSupercommandersAnswer)
{
    TopCommander top;
    TSituation situation(&top, true);
    EXPECT_FALSE(situation.MayCloseSub(nullptr));
    top.mayClose = true;
    EXPECT_TRUE(situation.MayCloseSub(nullptr));
    EXPECT_TRUE(TSituation(nullptr, true).MayCloseSub(nullptr));
}

TEST_F(SituationCommands, OrientationCommandsOnlyBroadcastAndTheLocalizerPostsTheChange)
{
    TSituation situation(nullptr, false);
    SituationLog log;
    situation.AddListener(&log);
    EXPECT_TRUE(situation.DoCommand(4807, nullptr));
    EXPECT_NE(log.codes.end(), std::find(log.codes.begin(), log.codes.end(), MessageT(4807)));
    EXPECT_EQ(4807, situation.GetLocalizer().GetOrientationMode());
    EXPECT_EQ(18, StatusOf(situation, 4807).mark);
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(4805, situation.GetLocalizer().GetOrientationMode());
    int marked = 0;
    for (CommandT command = 4805; command <= 4809; ++command)
        marked += StatusOf(situation, command).mark == 18 ? 1 : 0;
    EXPECT_EQ(1, marked);
    situation.RemoveListener(&log);
}

TEST_F(SituationCommands, TheBodyCentrePutsTheObserverOneMetreFromTheCentreAndGreysItself)
{
    TSituation situation(nullptr, true);
    MakeBodies(situation);
    situation.SetLocation(new TPlanetLocation(kEarthID), false, false);
    auto* location = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, location);
    EXPECT_TRUE(StatusOf(situation, 4024).enabled);
    const int32_t counter = situation.GetChangeCounter();
    EXPECT_TRUE(situation.DoCommand(4024, nullptr));
    EXPECT_DOUBLE_EQ(1.0 - 1e-4 * kMetresPerAU, location->GetElevation());
    EXPECT_GT(situation.GetChangeCounter(), counter); // the elevation message was relayed
    EXPECT_FALSE(StatusOf(situation, 4024).enabled);
}

TEST_F(SituationCommands, HidingOrbitsAndPathsIsOneWholeDocumentUndoStep)
{
    TSituation situation(nullptr, false);
    world.document = std::make_unique<FakeDocument>(situation);
    TDynamicPlanet* earthBody = MakeBodies(situation);
    EXPECT_FALSE(StatusOf(situation, 5090).enabled);
    earthBody->SetOrbitShown(true, false, 2147483646);
    earthBody->SetLocalPathShown(true, false, 2147483646);
    EXPECT_TRUE(StatusOf(situation, 5090).enabled);

    EXPECT_TRUE(situation.DoCommand(5090, nullptr));
    EXPECT_FALSE(situation.IsAnyOrbitOrPathShown());
    EXPECT_FALSE(StatusOf(situation, 5090).enabled);
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_TRUE(earthBody->IsAnyOrbitShown());
    EXPECT_TRUE(earthBody->IsLocalPathShown(false));
    EXPECT_TRUE(StatusOf(situation, 5090).enabled);
}

// With smooth transitions a switched orbit or path fades: its level leaves 0 as the situation's
// agents step and reaches the state when they finish; the fading agent then leaves the list.
TEST_F(SituationCommands, SwitchedOrbitsAndPathsFadeThroughTheSituationsAgents)
{
    TSituation situation(nullptr, false);
    TDynamicPlanet* earthBody = MakeBodies(situation);
    SetSmoothTransitions(true);
    earthBody->ToggleOrbit(true);
    earthBody->TogglePath(true);
    EXPECT_TRUE(earthBody->GetOrbitSwitch().IsOn());
    EXPECT_EQ(earthBody->GetOrbitSwitch().GetLevel(), 0.0);
    ASSERT_EQ(situation.GetAgents().CountAgents(), 1) << "one agent fades every switch";
    situation.GetAgents().StepAgents();
    EXPECT_GE(earthBody->GetOrbitSwitch().GetLevel(), 0.0);
    situation.GetAgents().FinishAllAgents();
    EXPECT_EQ(earthBody->GetOrbitSwitch().GetLevel(), 1.0);
    EXPECT_EQ(earthBody->GetSkyPathSwitch().GetLevel(), 1.0);
    EXPECT_EQ(situation.GetAgents().CountAgents(), 0);

    // Off fades out the same way; a tree gone meanwhile ends the fade.
    earthBody->ToggleOrbit(false);
    EXPECT_EQ(earthBody->GetOrbitSwitch().GetLevel(), 1.0);
    EXPECT_TRUE(earthBody->IsOrbitVisible());
    situation.GetAgents().FinishAllAgents();
    EXPECT_FALSE(earthBody->IsOrbitVisible());
    earthBody->ToggleOrbit(true);
    ASSERT_EQ(situation.GetAgents().CountAgents(), 1);
    situation.SetRootBody(nullptr);
    situation.GetAgents().StepAgents();
    EXPECT_EQ(situation.GetAgents().CountAgents(), 0);
    SetSmoothTransitions(false);
}

TEST_F(SituationCommands, ClearingTheSelectionIsUndoneWhole)
{
    TSituation situation(nullptr, false);
    world.document = std::make_unique<FakeDocument>(situation);
    RecordSelection a("A");
    RecordSelection b("B");
    situation.SetSelection(&a);
    situation.AddToSelection(&b, false, false);
    EXPECT_TRUE(StatusOf(situation, 5091).enabled);
    EXPECT_TRUE(situation.DoCommand(5091, nullptr));
    EXPECT_EQ(0, situation.GetSelection().GetCount());
    EXPECT_FALSE(StatusOf(situation, 5091).enabled);
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    ASSERT_EQ(2, situation.GetSelection().GetCount());
    EXPECT_EQ("A", situation.GetSelection().GetAt(1)->GetNameText());
    EXPECT_EQ("B", situation.GetSelection().GetAt(2)->GetNameText());
}

TEST_F(SituationCommands, TheLabelsTextFollowsTheStarLabelsMarkAndNeverShowsAMark)
{
    TSituation situation(nullptr, false);
    const std::string hide = LStr255(int16_t(10175), int16_t(15)).ToStdString();
    const std::string show = LStr255(int16_t(10175), int16_t(16)).ToStdString();
    CommandLayer& stars = Layer(situation, 20100);
    stars.answers[5121] = {true, true, 18, ""};
    SAnswer answer = StatusOf(situation, 5110);
    EXPECT_EQ(hide, answer.name);
    EXPECT_FALSE(answer.usesMark);
    stars.answers[5121] = {true, true, 0, ""};
    answer = StatusOf(situation, 5110);
    EXPECT_EQ(show, answer.name);
    EXPECT_FALSE(answer.usesMark);

    // Carrying it out is one undoable change.
    EXPECT_TRUE(situation.DoCommand(5110, nullptr));
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    EXPECT_EQ(LStr255(int16_t(11000), int16_t(55)).ToStdString(),
              situation.GetUndoer()->GetActionAt(1)->GetUndoText().ToStdString());
}

TEST_F(SituationCommands, TheSettingsFileMenuIsEnabledOnlyWithFilesInIt)
{
    TSituation situation(nullptr, true);
    layer_test::StLayerMenus menus;
    EXPECT_FALSE(StatusOf(situation, 4505).enabled); // the menu holds no item
    menus.Menu(gOptionsFileMenuID).AppendItem(LStr255("Default"), 4501);
    EXPECT_FALSE(StatusOf(situation, 4505).enabled);
    menus.Menu(gOptionsFileMenuID).AppendItem(LStr255("Mine"), 4701);
    EXPECT_TRUE(StatusOf(situation, 4505).enabled);
    menus.bar.menus.erase(gOptionsFileMenuID);
    EXPECT_FALSE(StatusOf(situation, 4505).enabled);
}

TEST_F(SituationCommands, ADialogWhoseViewCannotBeMadeOpensNothingAndRaisesNothing)
{
    TSituation situation(nullptr, true);
    int adopted = 0;
    GetSituationServices().locationDialogID = [] { return int16_t(2999); }; // no such view
    GetSituationServices().adoptDialog = [&](LWindow*, int16_t, TSituation*) -> LListener* {
        ++adopted;
        return nullptr;
    };
    EXPECT_NO_THROW(EXPECT_TRUE(situation.DoCommand(4002, nullptr)));
    EXPECT_EQ(0, adopted);
}

namespace {

constexpr FourCharCode kTestLabelsKind = FourCC("TLSo");
constexpr int32_t kLabelsHandler = 9100;

using TestLabelOptions = layer_test::KindOptions<TLabelOptions>;

TOptions* MakeTestLabelOptions(int32_t handlerID)
{
    return new TestLabelOptions(kTestLabelsKind, handlerID, 3000, "Test Labels");
}

// The program's real options manager over the situation's handlers (one of them with label
// options) in a private folder layout, with the file dialogs answered by the test.
class SettingsCommands : public SituationCommands
{
protected:
    void SetUp() override
    {
        SituationCommands::SetUp();
        setenv("HOME", tree.Path("home").c_str(), 1);
        setenv("XDG_DATA_HOME", tree.Path("home/.local/share").c_str(), 1);
        tree.MakeFolder("home");
        tree.MakeFolder("program/Data");
        tree.MakeFolder("program/Options");
        RecordProgramFolderPath(tree.Path("program/nocturo").c_str());
        ASSERT_TRUE(world.resources.IsOpen()) << "build the resource file (target nc_resources) first";
        ResetProgramFoldersForTesting();
        ASSERT_TRUE(LocateDataFolder());
        LoadFileTypeExtensions();

        TestLabelOptions::Register<kTestLabelsKind>();
        RegisterOptionsClass(TSituationOptions::kClassID,
                             [](LStream* stream) -> TOptions* { return new TSituationOptions(stream); });
        TSituation::CreateDefaultOptions();
        world.mHandlers.AddHandler(
            new layer_test::TestHandler(kLabelsHandler, kLabelsHandler, &MakeTestLabelOptions, "Test Labels"));

        UOptions::Hooks hooks;
        hooks.askOpenFile = [this](const FSSpec&, FSSpec& outFile) {
            ++dialogs;
            outFile = chosen;
            return hasChosen;
        };
        hooks.askSaveFile = [this](const LStr255&, const LStr255&, const FSSpec&, FSSpec& outFile) {
            ++dialogs;
            outFile = chosen;
            return hasChosen;
        };
        UOptions::SetHooks(hooks);
        manager = std::make_unique<UOptions>(world.mHandlers);
        UOptions::SetProgramOptions(manager.get());

        // A settings file that sets the labels' brightness, and one cut short.
        TValueList values;
        values.SetString(HandlerDefaults().MakeKey(10091, 5), LStr255("0.75"), false);
        ASSERT_EQ(0, values.WriteFile(tree.Spec("program/Options/Bright.nco")));
        tree.Write("program/Options/Broken.nco", "<Value key=\"x");
    }
    void TearDown() override
    {
        UOptions::SetProgramOptions(nullptr);
        manager.reset();
        UOptions::SetHooks(UOptions::Hooks{});
        SetSituationOptionsPair(nullptr, nullptr);
        ResetProgramFoldersForTesting();
        UnregisterOptionsClass(kTestLabelsKind);
        UnregisterOptionsClass(TSituationOptions::kClassID);
    }
    TOptions& HandlerDefaults() { return *world.mHandlers.GetHandler(kLabelsHandler)->GetDefaultOptions(); }
    static TOptions& LayerOptions(TSituation& situation)
    {
        return *situation.FindLayerById(kLabelsHandler)->GetOptions();
    }
    static std::string UndoText(TSituation& situation)
    {
        return situation.GetUndoer()->GetActionAt(1)->GetUndoText().ToStdString();
    }

    nc_test::TempFolder tree;
    std::unique_ptr<UOptions> manager;
    FSSpec chosen{};
    bool hasChosen = false;
    int dialogs = 0;
};

} // namespace

TEST_F(SettingsCommands, DefaultSettingsHideThePathsAndAreUndoneAndRedoneWhole)
{
    TSituation situation(nullptr, false);
    TDynamicPlanet* earthBody = MakeBodies(situation);
    earthBody->SetOrbitShown(true, false, 2147483646);
    earthBody->SetPathShown(true, false, 2147483646);
    LayerOptions(situation).SetBrightness(0.3);

    EXPECT_TRUE(situation.DoCommand(4501, nullptr));
    EXPECT_EQ(1.0, LayerOptions(situation).GetBrightness());
    EXPECT_FALSE(situation.IsAnyOrbitOrPathShown());
    EXPECT_TRUE(situation.IsModified());
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    EXPECT_EQ(LStr255(int16_t(11000), int16_t(49)).ToStdString(), UndoText(situation));

    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(0.3, LayerOptions(situation).GetBrightness());
    situation.GetUndoer()->DoRedo();
    EXPECT_EQ(1.0, LayerOptions(situation).GetBrightness());
}

TEST_F(SettingsCommands, SavedSettingsComeBackThroughTheirMenuItem)
{
    layer_test::StLayerMenus menus;
    TSituation situation(nullptr, false);
    LayerOptions(situation).SetBrightness(0.3);
    hasChosen = true;
    chosen = tree.Spec("program/Options/Mine.nco");
    EXPECT_TRUE(situation.DoCommand(4503, nullptr));
    EXPECT_TRUE(std::filesystem::exists(tree.Path("program/Options/Mine.nco")));
    EXPECT_EQ(0, situation.GetUndoer()->CountActions());
    EXPECT_EQ(0.3, HandlerDefaults().GetBrightness()) << "the handlers keep the situation's settings";

    // Cancelling the save dialog writes nothing and still ends the command here.
    hasChosen = false;
    EXPECT_TRUE(situation.DoCommand(4503, nullptr));
    EXPECT_EQ(2, dialogs);

    menus.Menu(gOptionsFileMenuID).AppendItem(LStr255("Mine"), 4701);
    LayerOptions(situation).SetBrightness(0.9);
    EXPECT_TRUE(situation.DoCommand(4701, nullptr));
    EXPECT_EQ(0.3, LayerOptions(situation).GetBrightness());
    ASSERT_EQ(1, situation.GetUndoer()->CountActions());
    situation.GetUndoer()->DoUndo();
    EXPECT_EQ(0.9, LayerOptions(situation).GetBrightness());
}

// A settings file from the open dialog (4506) or from its menu item (4701 to 4749): applied as one
// undoable step when it loads; otherwise the situation keeps its settings and nothing is posted.
TEST_F(SettingsCommands, LoadingASettingsFileIsOneUndoableStepOnlyWhenItLoads)
{
    struct Row {
        const char* what;
        CommandT command;
        const char* file; // chosen in the dialog, or named by the menu item; null: cancelled
        bool loads;
    };
    const Row rows[] = {
        {"chosen", 4506, "Bright.nco", true},
        {"dialog cancelled", 4506, nullptr, false},
        {"chosen but unreadable", 4506, "Broken.nco", false},
        {"menu item", 4701, "Bright", true},
        {"last menu item", 4749, "Bright.nco", true},
        {"menu item of an unreadable file", 4725, "Broken", false},
        {"menu item of a missing file", 4702, "Missing", false},
        {"menu item outside the folder", 4703, "../Options/Bright", false},
        {"no menu item", 4748, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        layer_test::StLayerMenus menus;
        const bool fromDialog = row.command == 4506;
        hasChosen = fromDialog && row.file != nullptr;
        if (hasChosen)
            chosen = tree.Spec(std::string("program/Options/") + row.file);
        if (!fromDialog && row.file != nullptr)
            menus.Menu(gOptionsFileMenuID).AppendItem(LStr255(row.file), row.command);
        dialogs = 0;

        TSituation situation(nullptr, false);
        LayerOptions(situation).SetBrightness(0.3);
        EXPECT_TRUE(situation.DoCommand(row.command, nullptr));
        EXPECT_EQ(fromDialog ? 1 : 0, dialogs);
        if (!row.loads) {
            EXPECT_EQ(0.3, LayerOptions(situation).GetBrightness());
            EXPECT_EQ(0, situation.GetUndoer()->CountActions());
            EXPECT_FALSE(situation.IsModified());
            continue;
        }
        EXPECT_EQ(0.75, LayerOptions(situation).GetBrightness());
        EXPECT_TRUE(situation.IsModified());
        ASSERT_EQ(1, situation.GetUndoer()->CountActions());
        EXPECT_EQ(LStr255(int16_t(11000), int16_t(49)).ToStdString(), UndoText(situation));
        situation.GetUndoer()->DoUndo();
        EXPECT_EQ(0.3, LayerOptions(situation).GetBrightness());
        situation.GetUndoer()->DoRedo();
        EXPECT_EQ(0.75, LayerOptions(situation).GetBrightness());
    }
}

namespace {

std::string gAskedMessage;
// An edition that shows no alerts: every question is answered OK unseen.
bool AnswerOKUnseen(LStr255& message, LStr255&)
{
    gAskedMessage = message.ToStdString();
    return false;
}

} // namespace

TEST_F(SituationCommands, TheDefaultViewQuestionHandsTheSituationOverOnlyOnOK)
{
    TSituation situation(nullptr, true);
    std::vector<TSituation*> stored;
    GetSituationServices().storeDefaultView = [&](TSituation& s) { stored.push_back(&s); };
    SetAlertTextFilter(&AnswerOKUnseen);
    situation.DoCommand(4507, nullptr);
    SetAlertTextFilter(nullptr);
    EXPECT_EQ(LStr255(int16_t(10030), int16_t(19)).ToStdString(), gAskedMessage);
    ASSERT_EQ(1u, stored.size());
    EXPECT_EQ(&situation, stored[0]);

    // Cancel and the hidden third button store nothing; a command that is no answer is left
    // alone and keeps the question open.
    for (OSType answer : {FourCC("not!"), FourCC("othr")}) {
        auto* completion = new TDefaultViewOptionsCompletion(&situation, nullptr);
        EXPECT_FALSE(completion->DoCommand(CommandT(answer), nullptr)); // and deleted itself
    }
    TDefaultViewOptionsCompletion open(&situation, nullptr);
    EXPECT_FALSE(open.DoCommand(4507, nullptr));
    EXPECT_EQ(1u, stored.size());
    GetSituationServices().storeDefaultView = nullptr;
}
