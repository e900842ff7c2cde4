// The time tool bar's run and stop buttons, the zoom buttons on their press-and-hold base, and the
// mouse-tool popup, each bound to a real sky view.
#include "timeloc/toolbar/TElevationIcon.h"
#include "timeloc/toolbar/TTimeController.h"
#include "timeloc/toolbar/TToolPopup.h"
#include "timeloc/toolbar/TZoomIcon.h"
#include "timeloc/toolbar/TimeToolbarServices.h"
#include "timeloc/toolbar/ZoomLevels.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/location/LocationServices.h"
#include "astro/location/TLocation.h"
#include "foundation/streams/LDataStream.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/valuelist/TValueList.h"
#include "framework/menus/LMenu.h"
#include "platform/win32/WinUser.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneNavigationServices.h"
#include "skyview/scene/TTools.h"
#include "skyview/trackers/SkyInputWiring.h"
#include "skyview/undo/TMultiUndoer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace nav_test;

namespace {

std::vector<int16_t>& Sounds()
{
    static std::vector<int16_t> sounds;
    return sounds;
}

uint32_t sTicks = 0;
uint32_t FakeTicks() { return sTicks; }

// A button record of the program's buttons: pane, control, kind, repeat flag, then the choice
// button's flag, picture name, label and three flags.
std::vector<uint8_t> ButtonBytes(const char (&id)[5], int16_t left, int32_t userValue = 0)
{
    panetest::StreamWriter w;
    w.PaneRecord(int32_t(FourCC(id)), 34, 22, left, 0);
    // the user value is the fifth word from the end of the pane record
    std::vector<uint8_t>& b = w.bytes();
    for (int i = 0; i < 4; ++i)
        b[b.size() - 8 + size_t(i)] = uint8_t(uint32_t(userValue) >> (24 - 8 * i));
    w.ControlRecord(7, 0, 0, 1).Put32(FourCC("push")).Put8(0).Put8(0).Put8(0).Put8(0).Put8(0).Put8(0).Put8(0);
    return w.bytes();
}

template <class T> T* Make(LView* window, const std::vector<uint8_t>& bytes)
{
    LDataStream stream(const_cast<uint8_t*>(bytes.data()), int32_t(bytes.size()));
    LView* before = LView::GetDefaultView();
    LView::SetDefaultView(window);
    auto* pane = new T(&stream);
    LView::SetDefaultView(before);
    pane->CompleteCreation();
    return pane;
}

class TimeToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panetest::UseProgramResources();
        Sounds().clear();
        GetTimeToolbarServices().playSound = [](int16_t id) { Sounds().push_back(id); };
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 300, 200);
        Time().SetFlowMode(kFlowStopped);
        Time().SetJulianDate(2460000.5);
    }
    void TearDown() override
    {
        GetTimeToolbarServices() = TimeToolbarServices();
        ZBaseButton::SetTickSource(nullptr);
        win32::SetHostInputPump(nullptr);
        win32::SetKeyDown(VK_LBUTTON, false);
        sky.reset();
    }
    TFlowingTime& Time() { return world.situation->GetCurrentTime(); }
    TTimeController* Controller(const char (&id)[5], int16_t left)
    {
        auto* button = Make<TTimeController>(sky->window, ButtonBytes(id, left));
        button->SetScene(sky->scene);
        return button;
    }
    void FieldOfView(double& width, double& height)
    {
        sky->scene->GetProjector().GetFieldOfView(width, height, false);
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
};

TEST_F(TimeToolbarTest, TheFlowButtonsShowTheTimesModeAndNeverTheClick)
{
    Time().SetFlowMode(kFlowForward);
    TTimeController* back = Controller("Back", 0);
    TTimeController* stop = Controller("Stop", 40);
    TTimeController* forward = Controller("Forw", 80);
    TTimeController* ahead = Controller("spla", 120);
    EXPECT_EQ(forward->GetValue(), 1) << "a scene running forwards shows Forw at once";
    EXPECT_EQ(stop->GetValue(), 0);

    // A change that reaches the time any other way reselects the buttons.
    Time().SetFlowMode(kFlowBackward);
    EXPECT_EQ(back->GetValue(), 1);
    EXPECT_EQ(forward->GetValue(), 0);

    // Modes outside 1-3 leave every button as it was.
    for (uint8_t mode : {uint8_t(0), uint8_t(4), uint8_t(9)})
        for (TTimeController* button : {back, stop, forward})
            button->ShowFlowMode(mode);
    EXPECT_EQ(back->GetValue(), 1);

    const double before = Time().GetJulianDate();
    const double step = Time().GetNextJulianDate() - before;
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    ahead->OnHotSpotReleased(1);
    EXPECT_EQ(Time().GetFlowMode(), kFlowStopped);
    EXPECT_NEAR(Time().GetJulianDate(), before + step, 1e-9);
    EXPECT_EQ(stop->GetValue(), 1) << "the step stops the time, which selects Stop";
    EXPECT_EQ(ahead->GetValue(), 0) << "a step button is never shown selected";
    EXPECT_EQ(undoer.CountActions(), actions + 1);

    forward->OnHotSpotReleased(1);
    EXPECT_EQ(Time().GetFlowMode(), kFlowForward);
    EXPECT_EQ(forward->GetValue(), 1);
    EXPECT_EQ(Sounds(), (std::vector<int16_t>{9010, 9009}));
    undoer.DoUndo();
    EXPECT_EQ(Time().GetFlowMode(), kFlowStopped);
}

TEST_F(TimeToolbarTest, AButtonWithoutASceneDoesNothing)
{
    auto* stop = Make<TTimeController>(sky->window, ButtonBytes("Stop", 0));
    Time().SetFlowMode(kFlowForward);
    stop->OnHotSpotReleased(1);
    EXPECT_EQ(Time().GetFlowMode(), kFlowForward);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(stop->GetValue(), 0);
}

// A press of a scene button through the real tracking: the clock moves one tick at each poll of
// the mouse and the button is released at the poll given (0: never, the capture is lost instead).
class ZoomPress {
public:
    ZoomPress(TScenePushButton& button, int releaseAtPoll, int loseCaptureAtPoll = 0)
    {
        sRelease = releaseAtPoll;
        sLoseCapture = loseCaptureAtPoll;
        sPolls = 0;
        sSteps.clear();
        ZBaseButton::SetTickSource(&FakeTicks);
        sTicks = 1000;
        POINT inside{20, 10};
        ClientToScreen(button.GetParentHWND(), &inside);
        SetCursorPos(inside.x, inside.y);
        win32::SetKeyDown(VK_LBUTTON, true);
        win32::SetHostInputPump([] {
            ++sTicks;
            ++sPolls;
            if (sPolls == sRelease || sPolls > 5000) // never hang: 5000 polls fail the test below
                win32::SetKeyDown(VK_LBUTTON, false);
            if (sPolls == sLoseCapture)
                ReleaseCapture();
        });
        struct Steps : LListener {
            void ListenToMessage(TMessage&) override { sSteps.push_back(sTicks - 1000); }
        };
        static Steps steps;
        button.AddListener(&steps);
        MouseDownRecord record;
        record.portPoint = TPoint16{10, 20};
        record.localPoint = record.portPoint;
        button.ClickSelf(record);
        win32::SetHostInputPump(nullptr);
        win32::SetKeyDown(VK_LBUTTON, false);
        polls = sPolls;
    }
    int polls = 0;
    static inline std::vector<uint32_t> sSteps;

private:
    static inline int sRelease = 0;
    static inline int sLoseCapture = 0;
    static inline int sPolls = 0;
};

TEST_F(TimeToolbarTest, AClickZoomsOnceAndAHoldZoomsOnAsOneUndoStep)
{
    auto* zoomIn = Make<TZoomIcon>(sky->window, ButtonBytes("ZoIn", 10, 1));
    zoomIn->SetScene(sky->scene);
    ASSERT_TRUE(zoomIn->ZoomsIn());
    sky->scene->SetFieldOfViewNow(1.0, 0.75);
    double width0 = 0, height0 = 0;
    FieldOfView(width0, height0);
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();

    ZoomPress click(*zoomIn, 5);
    double width1 = 0, height1 = 0;
    FieldOfView(width1, height1);
    EXPECT_LT(width1, width0);
    EXPECT_EQ(zoomIn->GetActionCount(), 0) << "no held step: the one step after the release";
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    EXPECT_EQ(Sounds(), (std::vector<int16_t>{9014}));

    // Held for a second (60 ticks): the first step at 15 ticks, then one every 2 at most.
    ZoomPress hold(*zoomIn, 60);
    EXPECT_GE(hold.polls, 60) << "the press lasts until the release";
    double width2 = 0, height2 = 0;
    FieldOfView(width2, height2);
    EXPECT_LT(width2, width1);
    ASSERT_FALSE(ZoomPress::sSteps.empty());
    EXPECT_GE(ZoomPress::sSteps.front(), 15u) << "the first held step a quarter second after the press";
    EXPECT_LE(zoomIn->GetActionCount(), 23);
    EXPECT_GE(zoomIn->GetActionCount(), 2);
    ASSERT_GE(ZoomPress::sSteps.size(), size_t(zoomIn->GetActionCount()));
    for (size_t i = 1; i < size_t(zoomIn->GetActionCount()); ++i)
        EXPECT_GE(ZoomPress::sSteps[i] - ZoomPress::sSteps[i - 1], 2u) << "held steps come 2 ticks apart at least";
    EXPECT_EQ(undoer.CountActions(), actions + 2) << "each press is one undo step";
    EXPECT_EQ(sky->scene->GetPortUpdateMode(), 1);
    undoer.DoUndo();
    double width3 = 0, height3 = 0;
    FieldOfView(width3, height3);
    EXPECT_NEAR(width3, width1, 1e-9) << "one undo brings back the field of the press";
    undoer.DoUndo();
    FieldOfView(width3, height3);
    EXPECT_NEAR(width3, width0, 1e-9);
}

TEST_F(TimeToolbarTest, AHeldStepZoomsByTheZoomRateOverTwoTicksWhateverTheFrameTime)
{
    // The scene's step is its speed x the average frame time x the amount; the button's amount
    // makes it the zoom rate (10070/50) over 2 ticks, so 30 held steps zoom by (1 + 16 rate /
    // 30)^30 a second however slowly frames come (a slow frame once made a held second x245).
    SNavigationPreferences& preferences = GetSceneNavigationServices().preferences;
    const SNavigationPreferences saved = preferences;
    preferences.zoomRate = 0.12;
    const double frame = sky->scene->GetFrameSeconds();
    ASSERT_GT(frame, 0.0);
    for (double speed : {1.0, 3.0}) {
        preferences.zoomSpeed = speed;
        // Below a radian, where the step is not damped for wide fields.
        sky->scene->SetFieldOfViewNow(0.3, 0.225);
        double width0 = 0, height0 = 0, width1 = 0, height1 = 0;
        FieldOfView(width0, height0);
        sky->scene->ZoomByFactor(true, TZoomIcon::StepAmount(frame), false);
        FieldOfView(width1, height1);
        EXPECT_NEAR(width0 / width1, 1.0 + 0.12 * 16.0 / 30.0, 1e-3) << speed;
    }
    preferences.zoomSpeed = 1.0;
    EXPECT_NEAR(TZoomIcon::StepAmount(0.25) * 0.25, 0.12 / 30.0, 1e-12);
    EXPECT_EQ(TZoomIcon::StepAmount(0.0), 1.0);
    EXPECT_EQ(TZoomIcon::StepAmount(std::nan("")), 1.0);
    preferences = saved;
}

TEST_F(TimeToolbarTest, AHeldZoomWhoseReleaseNeverArrivesEndsWhenTheCaptureIsLost)
{
    auto* zoomOut = Make<TZoomIcon>(sky->window, ButtonBytes("ZoOu", 10, 0));
    zoomOut->SetScene(sky->scene);
    ZoomPress press(*zoomOut, 0, 40);
    EXPECT_LT(press.polls, 100) << "the loop ended with the capture";
    EXPECT_EQ(Sounds(), (std::vector<int16_t>{9015}));
}

TEST_F(TimeToolbarTest, TheLimitMessagesDisableOnlyTheirOwnButton)
{
    auto* zoomIn = Make<TZoomIcon>(sky->window, ButtonBytes("ZoIn", 10, 1));
    auto* zoomOut = Make<TZoomIcon>(sky->window, ButtonBytes("ZoOu", 50, 0));
    TMessage inLimit(msg_ZoomInLimitReached), outLimit(msg_ZoomOutLimitReached);
    zoomIn->ListenToMessage(inLimit);
    zoomOut->ListenToMessage(inLimit);
    EXPECT_FALSE(zoomIn->IsEnabled());
    EXPECT_TRUE(zoomOut->IsEnabled());
    zoomIn->ListenToMessage(outLimit);
    zoomOut->ListenToMessage(outLimit);
    EXPECT_FALSE(zoomOut->IsEnabled());
    TMessage inBack(msg_ZoomInLimitLeft), outBack(msg_ZoomOutLimitLeft);
    zoomIn->ListenToMessage(inBack);
    zoomOut->ListenToMessage(outBack);
    EXPECT_TRUE(zoomIn->IsEnabled());
    EXPECT_TRUE(zoomOut->IsEnabled());
}

TEST(ToolPopup, TheMenuChecksTheToolInForceAndAChoiceSetsIt)
{
    panetest::UseProgramResources();
    TTools& tools = TTools::GetTools();
    tools.SetTool(2);
    TToolPopupPopupHelper helper;
    LMenu* menu = helper.GetMenu();
    ASSERT_NE(menu, nullptr);
    helper.BuildMenu(menu);
    ASSERT_EQ(menu->CountItems(), 9);
    const int32_t commands[] = {1000, 0, 1005, 1001, 1003, 1002, 1009, 1004, 1006};
    for (int16_t i = 1; i <= 9; ++i) {
        if (commands[i - 1] != 0) {
            EXPECT_EQ(menu->GetItemCommand(i), commands[i - 1]) << i;
        }
    }
    EXPECT_FALSE(menu->IsItemPlain(menu->IndexOfCommand(1002))) << "the grab tool is checked";
    EXPECT_TRUE(menu->IsItemPlain(menu->IndexOfCommand(1000)));
    LStr255 text;
    menu->GetItemText(menu->IndexOfCommand(1000), text);
    EXPECT_EQ(text.ToStdString(), "Automatic");
    EXPECT_TRUE(helper.HandleChoice(1006));
    EXPECT_EQ(tools.GetTool(), 4);
    EXPECT_TRUE(helper.HandleChoice(1007)) << "a command outside the menu is handled";
    EXPECT_EQ(tools.GetTool(), 4);
    tools.SetTool(9);
}

TEST(ToolPopup, ThePictureFollowsTheEffectiveTool)
{
    struct Case {
        uint8_t effective, inForce;
        int16_t cell;
    };
    for (const Case& c : {Case{0, 0, 4}, Case{0, 9, 4}, Case{1, 1, 2}, Case{2, 9, 0}, Case{2, 2, 1}, Case{3, 3, 3},
                          Case{4, 4, 6}, Case{5, 5, 5}, Case{10, 10, 7}, Case{9, 9, 1}, Case{11, 9, 1}, Case{6, 6, 1}})
        EXPECT_EQ(TToolPopup::CellOfTool(c.effective, c.inForce), c.cell) << int(c.effective) << " " << int(c.inForce);
}

std::string LevelNames()
{
    std::string out;
    for (const auto& level : gZoomLevels)
        out += (out.empty() ? "" : ",") + level->mName.ToStdString();
    return out;
}

TEST(ZoomLevels, AFirstStartGivesElevenLevelsAndTheStoredOnesReplaceThem)
{
    panetest::UseProgramResources();
    gZoomLevels.clear();
    const TValueList none;
    LoadZoomLevels(none);
    std::string expected;
    for (double degrees : {0.25, 0.5, 1.0, 3.0, 5.0, 7.0, 10.0, 15.0, 30.0, 60.0, 90.0}) {
        LStr255 name;
        FormatAngleLargestUnit(degrees * std::numbers::pi / 180.0, name, true);
        expected += (expected.empty() ? "" : ",") + name.ToStdString();
    }
    EXPECT_EQ(LevelNames(), expected);
    EXPECT_EQ(LevelNames().substr(0, 2), "15") << "the smallest in arc-minutes";
    EXPECT_TRUE(gShowEquipmentInFieldMenu);

    // Saved and loaded into an empty list: the same levels, names and order.
    TValueList saved;
    gShowEquipmentInFieldMenu = false;
    SaveZoomLevels(saved);
    const std::string before = LevelNames();
    gZoomLevels.clear();
    gShowEquipmentInFieldMenu = true;
    LoadZoomLevels(saved);
    EXPECT_EQ(LevelNames(), before);
    EXPECT_FALSE(gShowEquipmentInFieldMenu);
    LoadZoomLevels(saved);
    EXPECT_EQ(gZoomLevels.size(), 11u) << "applying the list again adds nothing";

    // Count 3, one level without its name, one of no angle a view can have: one level, no defaults.
    TValueList stored;
    const LStr255 prefix(10090, 9);
    TUnit level;
    level.mValue = 0.1;
    level.mName = LStr255("Finder");
    level.WriteToValueList(stored, prefix, LStr255("3"));
    level.mValue = 7.0; // beyond a full turn
    level.WriteToValueList(stored, prefix, LStr255("2"));
    stored.SetDouble(TUnit::MakeKey(prefix, kUnitValueKeyWord, LStr255("1")), 0.2, 1, 18, false);
    stored.SetLongRes(10090, 10, 3, false);
    LoadZoomLevels(stored);
    EXPECT_EQ(LevelNames(), "Finder");
    EXPECT_FALSE(gShowEquipmentInFieldMenu) << "a list without the switch leaves it";
    gZoomLevels.clear();
    gShowEquipmentInFieldMenu = true;
}

} // namespace

namespace {

double Elevation(TSituation& situation) { return situation.GetLocation()->GetElevation(); }

TEST_F(TimeToolbarTest, TheElevationButtonsStepTheObserverAndLeaveOneUndoStepAPress)
{
    auto* up = Make<TElevationIcon>(sky->window, ButtonBytes("UpUp", 10, 1));
    auto* down = Make<TElevationIcon>(sky->window, ButtonBytes("Down", 50, 2));
    up->SetScene(sky->scene);
    down->SetScene(sky->scene);
    ASSERT_TRUE(up->Raises());
    ASSERT_FALSE(down->Raises()) << "any user value but 1 lowers";
    EXPECT_GT(up->GetHighestElevation(), 0.0);
    TSituation& situation = *world.situation;
    ASSERT_NE(situation.GetLocation(), nullptr);
    situation.GetLocation()->SetElevation(1000.0, true);
    TMultiUndoer& undoer = *situation.GetUndoer();
    const int32_t actions = undoer.CountActions();
    struct Ended : LListener {
        void ListenToMessage(TMessage& message) override { heard += message.GetMessage() == msg_ElevationChangeEnded; }
        int heard = 0;
    } ended;
    situation.AddListener(&ended);

    // A click: one step of twice the elevation a second over the frame (0.05 s).
    ZoomPress click(*up, 5);
    EXPECT_NEAR(Elevation(situation), 1100.0, 1e-6);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    EXPECT_EQ(ended.heard, 1);
    EXPECT_EQ(Sounds(), (std::vector<int16_t>{9018}));

    // Held: each step multiplies by 1 + 2t; one undo step brings back the press's elevation.
    ZoomPress hold(*up, 60);
    const int16_t steps = up->GetActionCount();
    ASSERT_GE(steps, 2);
    EXPECT_NEAR(Elevation(situation) / 1100.0, std::pow(1.1, steps), 1e-6 * std::pow(1.1, steps));
    EXPECT_EQ(undoer.CountActions(), actions + 2);
    LStr255 heldName;
    situation.GetLocation()->GetName(heldName, true);
    struct Heard : LListener {
        void ListenToMessage(TMessage& message) override { codes.push_back(int32_t(message.GetMessage())); }
        std::vector<int32_t> codes;
    } heard;
    situation.AddListener(&heard);
    undoer.DoUndo();
    situation.RemoveListener(&heard);
    EXPECT_NEAR(Elevation(situation), 1100.0, 1e-6);
    LStr255 undoneName;
    situation.GetLocation()->GetName(undoneName, true);
    EXPECT_NE(undoneName.ToStdString(), heldName.ToStdString()) << "the place's name follows the undo";
    std::string codes;
    for (int32_t c : heard.codes) codes += std::to_string(c) + " ";
    EXPECT_TRUE(std::find(heard.codes.begin(), heard.codes.end(), 9602) != heard.codes.end()) << codes;
    undoer.DoRedo();
    EXPECT_NEAR(Elevation(situation) / 1100.0, std::pow(1.1, steps), 1e-6 * std::pow(1.1, steps));
    undoer.DoUndo();

    // Lowering multiplies by 1 - 2ft (f the descent factor, 0.5 in the program) and never goes
    // below the location's lowest elevation.
    const double descent = location_services::GetDescentFactor();
    ZoomPress lower(*down, 5);
    EXPECT_NEAR(Elevation(situation), 1100.0 * (1.0 - 0.1 * descent), 1e-6);
    EXPECT_EQ(Sounds().back(), 9019);
    situation.GetLocation()->SetElevation(0.001, true);
    const double lowest = Elevation(situation);
    ZoomPress bottom(*down, 5);
    EXPECT_EQ(Elevation(situation), lowest);
    situation.RemoveListener(&ended);
    EXPECT_EQ(TElevationIcon::PressSound(true, true), 9017);
    EXPECT_EQ(TElevationIcon::PressSound(false, true), 9020);
}

TEST_F(TimeToolbarTest, TheSkyViewsRaiseAndLowerCommandsTakeTheSameStep)
{
    InstallSkyViewInput();
    TSituation& situation = *world.situation;
    situation.GetLocation()->SetElevation(1000.0, true);
    sky->scene->DoCommand(6104, nullptr);
    EXPECT_NEAR(Elevation(situation), 1100.0, 1e-6);
    sky->scene->DoCommand(6103, nullptr);
    EXPECT_NEAR(Elevation(situation), 1100.0 * (1.0 - 0.1 * location_services::GetDescentFactor()), 1e-6);
    // The edition's highest elevation holds the climb.
    situation.GetLocation()->SetElevation(1e40, true);
    const double top = Elevation(situation);
    sky->scene->DoCommand(6104, nullptr);
    EXPECT_LE(Elevation(situation), std::max(top, 4.730264840843531e19));
    RemoveSkyViewInput();
}

} // namespace
