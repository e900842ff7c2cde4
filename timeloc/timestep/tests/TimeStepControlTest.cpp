// The time-step control tied to a sky view: its two fields laid out in both styles, the step
// menu by edition and unit list, rates and units chosen as one undoable change with the flow
// rule (a rate starts a stopped time, a unit stops it except in the Pavilion edition), an editing
// period that leaves one more entry, the reload on 10012, and the multiplier's digits, drag and
// text.
#include "timeloc/timestep/TTimeStepControl.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "foundation/streams/LDataStream.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/menus/LMenu.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/undo/TMultiUndoer.h"
#include "timeloc/timestep/TTimeStepFields.h"
#include "timeloc/timestep/TimeUnits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace nav_test;

namespace {

// An edition whose letter and advanced features the test chooses.
class StepEdition : public scene_test::TSceneTestEdition {
public:
    char GetEditionLetter() const override { return letter; }
    bool HasAdvancedFeatures() const override { return advanced; }
    char letter = 'l';
    bool advanced = true;
};

class TimeStepControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        gTimeUnitList.clear();
        AddBuiltInTimeUnits(gTimeUnitList);
        SortTimeUnits(gTimeUnitList);
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 400, 200);
        Time().SetFlowMode(kFlowStopped);
        Time().SetJulianDate(2460000.5);
    }
    void TearDown() override { gTimeUnitList.clear(); }

    template <class Control = TTimeStepControl>
    Control* Make(bool framed, int16_t width = 120, int16_t height = 22, bool tie = true)
    {
        panetest::StreamWriter w;
        w.PaneRecord(FourCC("TSte"), width, height).ViewRecord(width, height);
        w.Put8(framed).Put8(1).Put8(0).Put8(0);
        LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
        LView::SetDefaultView(sky->window);
        auto* control = new Control(&stream);
        LView::SetDefaultView(nullptr);
        control->CompleteCreation();
        if (tie)
            control->SetScene(sky->scene);
        return control;
    }
    static TMultiplierField* Multiplier(TTimeStepControl* control)
    {
        return dynamic_cast<TMultiplierField*>(control->FindPaneByID(int32_t(FourCC("Fact"))));
    }
    static std::vector<int32_t> Commands(LMenu& menu)
    {
        std::vector<int32_t> commands;
        for (int16_t i = 1; i <= menu.CountItems(); ++i) {
            LStr255 text;
            menu.GetItemText(i, text);
            commands.push_back(text.Length() == 0 ? 0 : menu.GetItemCommand(i));
        }
        return commands;
    }
    std::vector<int32_t> MenuOf(TTimeStepControl* control)
    {
        TUnitPopupHelper helper(control);
        helper.BuildMenu(helper.GetMenu());
        return Commands(*helper.GetMenu());
    }
    TFlowingTime& Time() { return world.situation->GetCurrentTime(); }
    int32_t UndoSteps() { return world.situation->GetUndoer()->CountActions(); }
    static std::string Name(const TTimeStep& step) { return step.mName.ToStdString(); }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    StepEdition edition;
};

TEST_F(TimeStepControlTest, TheFieldsAreLaidOutInBothStyles)
{
    const TPoint16 size = GetThemeTextSize(LStr255("999"), nullptr, 999, 1);
    for (bool framed : {true, false}) {
        TTimeStepControl* control = Make(framed, 120, 22);
        LPane* fact = control->FindPaneByID(int32_t(FourCC("Fact")));
        LPane* kind = control->FindPaneByID(int32_t(FourCC("Kind")));
        ASSERT_NE(fact, nullptr);
        ASSERT_NE(kind, nullptr);
        TRect16 f{}, k{};
        fact->GetFrameInLocal(f);
        kind->GetFrameInLocal(k);
        TRect16 frame{};
        control->GetFrameInLocal(frame);
        const int16_t top = framed ? int16_t(frame.bottom - 5 - size.v) : int16_t(frame.top + 10);
        EXPECT_EQ(f.top, top) << framed;
        EXPECT_EQ(k.top, top) << framed;
        EXPECT_EQ(f.left - frame.left, 5) << framed;
        EXPECT_EQ(f.right - f.left, size.h) << framed;
        const int16_t unitLeft = int16_t(5 + size.h + (framed ? 4 : 5));
        EXPECT_EQ(k.left - frame.left, unitLeft) << framed;
        EXPECT_EQ(k.right - k.left, 120 - unitLeft - 18 - 4) << framed;
    }
}

TEST_F(TimeStepControlTest, TheMenuListsTheRatesTheUnitsAndTheDialogByEdition)
{
    TTimeStepControl* control = Make(true);
    std::vector<int32_t> expected = {1003, 1004, 1005, 1006, 1007, 1008, 0, 1010};
    for (size_t i = 1; i <= gTimeUnitList.size(); ++i)
        expected.push_back(int32_t(2000 + i));
    expected.insert(expected.end(), {0, 1000});
    EXPECT_EQ(MenuOf(control), expected);
    TUnitPopupHelper helper(control);
    helper.BuildMenu(helper.GetMenu());
    EXPECT_FALSE(helper.GetMenu()->IsItemPlain(1)) << "the rates' heading is greyed";
    EXPECT_FALSE(helper.GetMenu()->IsItemPlain(helper.GetMenu()->IndexOfCommand(1010)));
    LStr255 text;
    helper.GetMenu()->GetItemText(2, text);
    EXPECT_EQ(text.ToStdString().substr(0, 4), "    ") << "rates are indented";

    // Without units, and in an edition without the dialog.
    gTimeUnitList.clear();
    edition.advanced = false;
    EXPECT_EQ(MenuOf(control), (std::vector<int32_t>{1003, 1004, 1005, 1006, 1007, 1008}));
    edition.advanced = true;
    edition.letter = 'i';
    EXPECT_EQ(MenuOf(control), (std::vector<int32_t>{1003, 1004, 1005, 1006, 1007, 1008}));
}

TEST_F(TimeStepControlTest, ARateIsOneUndoableChangeThatStartsAStoppedTime)
{
    TTimeStepControl* control = Make(true);
    struct Case {
        int32_t command;
        double unit, multiplier;
        const char* name;
    };
    for (const Case& c : {Case{1004, 1, 1, "seconds per second"}, Case{1005, 1, 30, "seconds per second"},
                          Case{1006, 1, 300, "seconds per second"}, Case{1007, 1000, 3, "thousand seconds per second"},
                          Case{1008, 1000, 30, "thousand seconds per second"}}) {
        Time().SetFlowMode(kFlowStopped);
        const int32_t before = UndoSteps();
        EXPECT_TRUE(control->ObeyStepCommand(c.command));
        windowtest::Drain();
        const TTimeStep& step = Time().GetTimeStep();
        EXPECT_TRUE(step.mIsRate) << c.command;
        EXPECT_EQ(step.mValue, c.unit) << c.command;
        EXPECT_NEAR(step.mMultiplier, c.multiplier, 1e-9) << c.command;
        EXPECT_EQ(Name(step), c.name) << c.command;
        EXPECT_EQ(Time().GetFlowMode(), kFlowForward) << c.command;
        EXPECT_EQ(UndoSteps(), before + 1) << c.command;
        EXPECT_EQ(Name(control->GetShownStep()), c.name) << "the control follows 10012";
    }
    // A time running backwards keeps its direction.
    Time().SetFlowMode(kFlowBackward);
    control->ObeyStepCommand(1006);
    windowtest::Drain();
    EXPECT_EQ(Time().GetFlowMode(), kFlowBackward);

    // Undo brings back the state before the choice: time, step and flow mode.
    Time().SetFlowMode(kFlowStopped);
    Time().SetJulianDate(2460000.5);
    const TTimeStep stepBefore = Time().GetTimeStep();
    control->ObeyStepCommand(1008);
    windowtest::Drain();
    world.situation->GetUndoer()->DoUndo();
    windowtest::Drain();
    EXPECT_EQ(Time().GetFlowMode(), kFlowStopped);
    EXPECT_TRUE(Time().GetTimeStep() == stepBefore);
}

TEST_F(TimeStepControlTest, AUnitTakesItsStepAndStopsTheTimeExceptInThePavilionEdition)
{
    TTimeStepControl* control = Make(true);
    const TTimeStep& hour = *gTimeUnitList[2];
    Time().SetFlowMode(kFlowForward);
    EXPECT_TRUE(control->ObeyStepCommand(2003));
    windowtest::Drain();
    EXPECT_TRUE(Time().GetTimeStep() == hour);
    EXPECT_EQ(Time().GetFlowMode(), kFlowStopped);

    edition.letter = 'i';
    Time().SetFlowMode(kFlowForward);
    EXPECT_TRUE(control->ObeyStepCommand(2001));
    windowtest::Drain();
    EXPECT_TRUE(Time().GetTimeStep() == *gTimeUnitList[0]);
    EXPECT_EQ(Time().GetFlowMode(), kFlowForward);

    // Positions outside the list, the headings and other commands change nothing.
    const int32_t before = UndoSteps();
    for (int32_t command : {2000, int32_t(2001 + gTimeUnitList.size()), 1003, 1010, 1009, 0, -5})
        EXPECT_FALSE(control->ObeyStepCommand(command)) << command;
    windowtest::Drain();
    EXPECT_EQ(UndoSteps(), before);
    // Without a situation nothing happens at all.
    TTimeStepControl* loose = Make(true, 120, 22, false);
    EXPECT_FALSE(loose->ObeyStepCommand(1004));
}

TEST_F(TimeStepControlTest, AnEditingPeriodThatChangedTheStepLeavesOneMoreEntry)
{
    TTimeStepControl* control = Make(true);
    TMultiplierField* multiplier = Multiplier(control);
    ASSERT_NE(multiplier, nullptr);
    control->ObeyStepCommand(2002); // minutes
    windowtest::Drain();
    LCommander::SwitchTarget(multiplier);
    const int32_t before = UndoSteps();
    multiplier->IncrementValue();
    control->ApplyFieldValues(true);
    windowtest::Drain();
    EXPECT_EQ(Time().GetTimeStep().mMultiplier, 2.0);
    LCommander::SwitchTarget(sky->window);
    windowtest::Drain();
    EXPECT_EQ(UndoSteps(), before + 2) << "the edit and the period's entry";

    // A period without a change leaves none.
    LCommander::SwitchTarget(multiplier);
    LCommander::SwitchTarget(sky->window);
    windowtest::Drain();
    EXPECT_EQ(UndoSteps(), before + 2);
}

TEST_F(TimeStepControlTest, AStepChangeOfTheSharedTimeReloadsFromTheOwnSituation)
{
    TTimeStepControl* control = Make(true);
    control->ObeyStepCommand(2003);
    windowtest::Drain();
    control->GetShownStep().mMultiplier = 77;
    TSituation::GetSharedTime().BroadcastMessage(msg_TimeStepChanged, 1, nullptr);
    EXPECT_EQ(control->GetShownStep().mMultiplier, 1.0);
    EXPECT_TRUE(control->GetShownStep() == *gTimeUnitList[2]);
}

TEST_F(TimeStepControlTest, TheDiscreetControlOffersTheUnitsOnlyAndStartsOnTheShortest)
{
    auto* control = Make<TDiscreetOnlyTimeStepControl>(true, 120, 22, false);
    EXPECT_TRUE(control->GetShownStep() == *gTimeUnitList.front());
    std::vector<int32_t> expected;
    for (size_t i = 1; i <= gTimeUnitList.size(); ++i)
        expected.push_back(int32_t(2000 + i));
    EXPECT_EQ(MenuOf(control), expected);
    control->SetSituation(world.situation.get());
    Time().SetFlowMode(kFlowForward);
    EXPECT_TRUE(control->ObeyStepCommand(2004));
    windowtest::Drain();
    EXPECT_TRUE(Time().GetTimeStep() == *gTimeUnitList[3]);
    EXPECT_EQ(Time().GetFlowMode(), kFlowStopped);

    gTimeUnitList.clear();
    auto* empty = Make<TDiscreetOnlyTimeStepControl>(true, 120, 22, false);
    EXPECT_EQ(empty->GetShownStep().mValue, 0.0);
    EXPECT_TRUE(MenuOf(empty).empty());
}

TEST_F(TimeStepControlTest, TypedDigitsMakeANumberOfAtMostThreeDigits)
{
    TTimeStepControl* control = Make(true);
    TMultiplierField* field = Multiplier(control);
    ASSERT_NE(field, nullptr);
    TTimeStep& step = control->GetShownStep();
    struct Run {
        const char* digits;
        std::vector<double> shown;
    };
    for (const Run& run : {Run{"1234", {1, 12, 123, 234}}, Run{"5000", {5, 50, 500, 1}}, Run{"0", {1}}}) {
        bool first = true;
        size_t i = 0;
        for (const char* c = run.digits; *c != 0; ++c, ++i) {
            EXPECT_TRUE(field->AcceptCharacter(*c, first));
            first = false;
            EXPECT_EQ(step.mMultiplier, run.shown[i]) << run.digits << " " << i;
        }
    }
    for (char c : {'a', '-', ' ', '.'})
        EXPECT_FALSE(field->AcceptCharacter(c, false)) << c;
}

TEST_F(TimeStepControlTest, ADragStepsFromThePressStateAndTheWheelStepsOnce)
{
    TTimeStepControl* control = Make(true);
    TMultiplierField* field = Multiplier(control);
    ASSERT_NE(field, nullptr);
    control->ObeyStepCommand(2002); // minutes, multiplier 1
    windowtest::Drain();
    field->RememberPressState();
    TTimeTracker tracker(TPoint16{5, 5}, field, world.situation.get(), field, 15);
    // The distance past the 15-pixel band: 34 px none, 35-44 one step, 45-54 two, back to 40 one.
    struct Case {
        int16_t distance;
        double multiplier;
    };
    for (const Case& c : {Case{19, 1}, Case{20, 2}, Case{29, 2}, Case{30, 3}, Case{39, 3}, Case{25, 2},
                          Case{0, 1}, Case{-30, 1}}) {
        field->OnTrackerMoved(tracker, c.distance);
        windowtest::Drain();
        EXPECT_EQ(Time().GetTimeStep().mMultiplier, c.multiplier) << c.distance;
    }
    // A wheel event of three notches is one step.
    field->MouseWheelSelf(TPoint16{}, 0, 0, 3);
    windowtest::Drain();
    EXPECT_EQ(Time().GetTimeStep().mMultiplier, 2.0);
    field->MouseWheelSelf(TPoint16{}, 0, 0, -1);
    windowtest::Drain();
    EXPECT_EQ(Time().GetTimeStep().mMultiplier, 1.0);
}

TEST_F(TimeStepControlTest, ADragOfARateKeepsTheNameOfThePowerInForce)
{
    TTimeStepControl* control = Make(true);
    TMultiplierField* field = Multiplier(control);
    control->ObeyStepCommand(1006); // 300 seconds per second
    windowtest::Drain();
    field->RememberPressState();
    TTimeTracker tracker(TPoint16{5, 5}, field, world.situation.get(), field, 15);
    // Far enough to cross into thousands, then back to the press state.
    field->OnTrackerMoved(tracker, 200);
    windowtest::Drain();
    EXPECT_EQ(Time().GetTimeStep().mValue, 1000.0);
    EXPECT_EQ(Name(Time().GetTimeStep()), "thousand seconds per second");
    field->OnTrackerMoved(tracker, 5);
    windowtest::Drain();
    EXPECT_EQ(Time().GetTimeStep().mValue, 1.0);
    EXPECT_EQ(Name(Time().GetTimeStep()), "seconds per second");
}

TEST(TimeStepFields, TheMultipliersText)
{
    for (const auto& [value, text] : {std::pair{12.7, "12"}, std::pair{2.5, "2.5"}, std::pair{3.0, "3"},
                                      std::pair{9.96, "10"}, std::pair{999.0, "999"}, std::pair{1.04, "1"}}) {
        LStr255 shown;
        TMultiplierField::FormatMultiplier(value, shown);
        EXPECT_EQ(shown.ToStdString(), text) << value;
    }
}

} // namespace
