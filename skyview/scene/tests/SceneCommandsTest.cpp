// The sky view's menu commands and its step-by-step navigation: what each command answers to the
// menus, what it does to the view, and how steps of a kind make one undoable step.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "framework/controls/LEditText.h"
#include "layers/selection/TSpotSelection.h"
#include "platform/quicktime/MacMemory.h"
#include "platform/win32/WinJoystick.h"
#include "platform/win32/WinControls.h"
#include "platform/win32/WinGdi.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneCommandServices.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

using namespace nav_test;

namespace {

constexpr double kDegree = 0.017453292519943295;

struct Status {
    bool enabled = false;
    bool usesMark = false;
    uint16_t mark = 0;
    std::string name = "unchanged";
};

Status StatusOf(LCommander& commander, CommandT command)
{
    Status status;
    unsigned char name[256] = {9, 'u', 'n', 'c', 'h', 'a', 'n', 'g', 'e', 'd'};
    commander.GetCommandStatus(command, status.enabled, status.usesMark, status.mark, name);
    status.name.assign(reinterpret_cast<const char*>(name + 1), name[0]);
    return status;
}

// Above the scene: records what reaches it and answers everything enabled.
class ChainTop : public LCommander
{
public:
    bool DoCommand(CommandT command, void*) override
    {
        done.push_back(command);
        return true;
    }
    void GetCommandStatus(CommandT command, bool& outEnabled, bool&, uint16_t&, unsigned char*) override
    {
        asked.push_back(command);
        outEnabled = true;
    }
    std::vector<CommandT> done;
    std::vector<CommandT> asked;
};

// A side panel with titled tabs.
class FakeSidePanel : public TSceneSidePanel
{
public:
    int32_t FindTab(const std::string& title) override
    {
        auto found = tabs.find(title);
        return found != tabs.end() ? found->second : 0;
    }
    int32_t GetCurrentTab() override { return current; }
    bool IsCollapsed() override { return collapsed; }
    bool IsShown() override { return shown; }
    void SelectTab(int32_t tab) override { current = tab; }
    void Expand(bool) override { collapsed = false; }
    void Collapse(bool) override { collapsed = true; }
    void RememberState() override { ++remembered; }
    LEditText* GetShownEditField() override { return nullptr; }
    void RefreshOptionsPanel() override {}
    std::map<std::string, int32_t> tabs;
    int32_t current = 0;
    bool collapsed = true;
    bool shown = true;
    int remembered = 0;
};

class SceneCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        document.situation = world.situation.get();
        GetSituationServices().findDocument = [this](TSituation*) -> TSituationDocument* { return &document; };
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 200, 100);
        sky->scene->SetSuperCommander(&top);
        TScene::SetCurrentScene(sky->scene);
    }
    void TearDown() override
    {
        GetSceneCommandServices() = SceneCommandServices();
        sky.reset();
    }
    TScene& Scene() { return *sky->scene; }
    // A frame step: the tracking moves the gaze to what the view goes to.
    void Settle()
    {
        for (int i = 0; i < 3; ++i)
            Scene().StepTracking();
    }

    StNavigationWorld world;
    RecordingDocument document;
    ChainTop top;
    std::unique_ptr<StNavigationWindow> sky;
};

} // namespace

TEST_F(SceneCommandsTest, AHiddenPaneAnswersEverythingDisabledAndUnknownCommandsGoUp)
{
    EXPECT_TRUE(StatusOf(Scene(), 113).enabled);
    EXPECT_TRUE(StatusOf(Scene(), 9999).enabled); // the chain's answer
    EXPECT_EQ(top.asked, (std::vector<CommandT>{9999}));
    EXPECT_TRUE(Scene().DoCommand(9999, nullptr));
    EXPECT_EQ(top.done, (std::vector<CommandT>{9999}));

    top.asked.clear();
    Scene().SetVisibleState(TriState::Off);
    for (CommandT command : {113, 5811, 6100, 9999}) {
        const Status status = StatusOf(Scene(), command);
        EXPECT_FALSE(status.enabled || status.usesMark || status.mark != 0) << command;
    }
    EXPECT_TRUE(top.asked.empty());
}

TEST_F(SceneCommandsTest, MirrorTogglesGoThroughTheFlipModesAndMarkThemselves)
{
    struct Case {
        int32_t flip;
        CommandT horizontal, vertical;
    } cases[] = {{5809, 5812, 5811}, {5810, 5811, 5812}, {5811, 5810, 5809}, {5812, 5809, 5810}, {4, 5812, 5812}};
    for (const Case& c : cases) {
        EXPECT_EQ(TScene::ToggledFlip(c.flip, true), c.horizontal) << c.flip;
        EXPECT_EQ(TScene::ToggledFlip(c.flip, false), c.vertical) << c.flip;
    }
    Scene().DoCommand(5811, nullptr);
    EXPECT_EQ(StatusOf(Scene(), 5814).mark, 18);
    EXPECT_EQ(StatusOf(Scene(), 5815).mark, 18);
    EXPECT_EQ(StatusOf(Scene(), 5811).mark, 18);
    EXPECT_TRUE(Scene().GetProjector().IsFlippedHorizontally() && Scene().GetProjector().IsFlippedVertically());
    Scene().DoCommand(5814, nullptr);
    EXPECT_EQ(Scene().GetFlipCommand(), 5810);
    EXPECT_FALSE(Scene().GetProjector().IsFlippedHorizontally());
    Scene().DoCommand(5812, nullptr);
    EXPECT_EQ(StatusOf(Scene(), 5814).mark, 0);
    EXPECT_EQ(StatusOf(Scene(), 5815).mark, 0);

    // A mirror the all-sky image layer refuses changes nothing; 5812 is never asked.
    int asked = 0;
    GetSceneNavigationServices().confirmAllSkyImage = [&asked](TScene&, bool forLayer, bool forMirror) {
        EXPECT_FALSE(forLayer);
        EXPECT_TRUE(forMirror);
        ++asked;
        return false;
    };
    Scene().DoCommand(5809, nullptr);
    Scene().DoCommand(5812, nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Scene().GetFlipCommand(), 5812);
}

TEST_F(SceneCommandsTest, ProjectionsAreMarkedByKindAndAChangeKeepsTheFieldOfView)
{
    EXPECT_EQ(StatusOf(Scene(), 4802).mark, 18);
    EXPECT_TRUE(StatusOf(Scene(), 4802).usesMark);
    for (CommandT never : {4801, 4803}) {
        EXPECT_TRUE(StatusOf(Scene(), never).enabled);
        EXPECT_EQ(StatusOf(Scene(), never).mark, 0);
    }
    // 4801 and 4803 name no kind the scene knows: handled, and the projection stays.
    for (CommandT unknown : {4801, 4803}) {
        EXPECT_TRUE(Scene().DoCommand(unknown, nullptr));
        EXPECT_EQ(Scene().GetProjector().GetProjectionCommand(), kFlatProjection);
    }
    EXPECT_TRUE(top.done.empty());
    double width = 0.0;
    double height = 0.0;
    Scene().GetProjector().GetFieldOfView(width, height, false);
    Scene().SetProjection(kFisheyeProjection, 0.3, 0.2, width, height);
    EXPECT_EQ(StatusOf(Scene(), 4802).mark, 0);
    EXPECT_TRUE(Scene().DoCommand(4802, nullptr));
    EXPECT_EQ(Scene().GetProjector().GetProjectionCommand(), kFlatProjection);
    double after = 0.0;
    double afterHeight = 0.0;
    Scene().GetProjector().GetFieldOfView(after, afterHeight, false);
    EXPECT_NEAR(after, width, 1e-6);
}

TEST_F(SceneCommandsTest, CentringNeedsOneObjectThatIsNotASpotAndClearingNeedsAny)
{
    auto statuses = [this] {
        return std::vector<bool>{StatusOf(Scene(), 4008).enabled, StatusOf(Scene(), 4009).enabled,
                                 StatusOf(Scene(), 4014).enabled};
    };
    EXPECT_EQ(statuses(), (std::vector<bool>{false, false, false}));
    SkyObject vega("Vega", 1.0, 0.5);
    world.situation->SetSelection(&vega);
    EXPECT_EQ(statuses(), (std::vector<bool>{true, true, true}));
    SkyObject deneb("Deneb", 1.2, 0.6);
    world.situation->AddToSelection(&deneb, false, true);
    EXPECT_EQ(statuses(), (std::vector<bool>{false, false, true}));
    TSpotSelection spot(TPolar(0.3, 0.2, 1.0), 1, -1.0, -1.0);
    world.situation->SetSelection(&spot);
    EXPECT_EQ(statuses(), (std::vector<bool>{false, false, true}));

    // Centring goes to the object without selecting anything new; clearing empties the selection.
    world.situation->SetSelection(&vega);
    ASSERT_TRUE(Scene().DoCommand(4008, nullptr));
    ASSERT_NE(Scene().GetTrackedObject(), nullptr);
    EXPECT_EQ(Scene().GetTrackedObject()->GetNameText(), "Vega");
    EXPECT_EQ(world.situation->GetSelection().GetCount(), 1);
    Scene().DoCommand(4014, nullptr);
    EXPECT_EQ(world.situation->GetSelection().GetCount(), 0);
}

// A window point becomes a spot the view follows to the centre; a point outside the projection
// changes nothing.
TEST_F(SceneCommandsTest, CentringOnAWindowPointFollowsTheSkyUnderIt)
{
    const FPoint point{30.0f, 150.0f};
    const int32_t frame = world.situation->GetLocalizer().GetOrientationFrame();
    TCartesian under;
    ASSERT_TRUE(Scene().GetProjector().WindowToSky(frame, point, under));
    Scene().CentreOnWindowPoint(point);
    auto* spot = dynamic_cast<TSpotSelection*>(Scene().GetTrackedObject());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetFrame(), frame);
    TPolar position;
    ASSERT_TRUE(spot->GetPosition(world.situation.get(), frame, position));
    EXPECT_LT(AngleBetween(TCartesian(position), under, false), 1e-9);
    auto gaze = [&] {
        TCartesian v;
        Scene().GetProjector().GetGazeVector(frame, v);
        return v;
    };
    for (int i = 0; i < 200 && AngleBetween(gaze(), under, false) > 1e-6; ++i)
        Scene().StepTracking();
    EXPECT_LT(AngleBetween(gaze(), under, false), 1e-6);

    Scene().SetTrackedObject(nullptr);
    Scene().CentreOnWindowPoint(FPoint{1e7f, 1e7f});
    EXPECT_EQ(Scene().GetTrackedObject(), nullptr);
}

TEST_F(SceneCommandsTest, PanelTabsToggleByTitleAndAreMissingWithoutASidePanel)
{
    // Without a side panel: 4500 disabled with its "show" text, 4046 enabled with its text untouched.
    const Status noPanel = StatusOf(Scene(), 4500);
    EXPECT_FALSE(noPanel.enabled);
    EXPECT_EQ(noPanel.name, LStr255(10175, 8).ToStdString());
    EXPECT_TRUE(StatusOf(Scene(), 4046).enabled);
    EXPECT_EQ(StatusOf(Scene(), 4046).name, "unchanged");
    EXPECT_TRUE(Scene().DoCommand(4500, nullptr)); // handled, nothing to do

    FakeSidePanel panel;
    panel.tabs = {{LStr255(10132, 1).ToStdString(), 1}, {LStr255(10132, 3).ToStdString(), 3},
                  {LStr255(10132, 12).ToStdString(), 12}};
    GetSceneCommandServices().sidePanel = [&panel](TScene&) { return &panel; };
    Scene().DoCommand(4500, nullptr);
    EXPECT_EQ(panel.current, 1);
    EXPECT_FALSE(panel.collapsed);
    const Status shown = StatusOf(Scene(), 4500);
    EXPECT_TRUE(shown.enabled);
    EXPECT_EQ(shown.mark, 18);
    EXPECT_EQ(shown.name, LStr255(10175, 7).ToStdString());
    Scene().DoCommand(7913, nullptr); // another tab: switches only
    EXPECT_EQ(panel.current, 12);
    EXPECT_FALSE(panel.collapsed);
    Scene().DoCommand(7913, nullptr); // the same tab again: the panel area closes
    EXPECT_TRUE(panel.collapsed);
    EXPECT_EQ(StatusOf(Scene(), 7913).mark, 0);

    // Find is refused in a spaceship only; a hidden side panel is shown first through 4491.
    EXPECT_TRUE(StatusOf(Scene(), 4004).enabled);
    panel.shown = false;
    Scene().DoCommand(4004, nullptr);
    EXPECT_EQ(top.done, (std::vector<CommandT>{4491}));
    EXPECT_EQ(panel.current, 3);
    EXPECT_EQ(panel.remembered, 1);
}

TEST_F(SceneCommandsTest, HomeAndResetCarryTheHomeNameAndResetIsOneUndoableStep)
{
    const Status home = StatusOf(Scene(), 6130);
    EXPECT_TRUE(home.enabled && home.usesMark);
    EXPECT_EQ(home.name.find("@1"), std::string::npos);
    const Status reset = StatusOf(Scene(), 6131);
    EXPECT_TRUE(reset.enabled);
    EXPECT_FALSE(reset.usesMark);
    EXPECT_EQ(reset.mark, home.mark);

    int tools = 0;
    GetSceneCommandServices().restoreDefaultTool = [&tools](TScene&) { ++tools; };
    const int32_t before = world.situation->GetUndoer()->CountActions();
    Scene().DoCommand(6131, nullptr);
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), before + 1);
    EXPECT_EQ(tools, 1);
}

TEST_F(SceneCommandsTest, TheCopyGoesToTheClipboardAsABitmapAndSavingRestoresTheFlow)
{
    Scene().DoCommand(113, nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_NE(GetClipboardData(CF_BITMAP), nullptr);
    EmptyClipboard();
    CloseClipboard();

    TFlowingTime& time = *world.situation->GetFlowingTime();
    time.SetFlowMode(kFlowForward);
    std::vector<int> flowsSeen;
    GetSceneCommandServices().exportPicture = [&](void* picture) {
        flowsSeen.push_back(time.GetFlowMode());
        DisposeHandle(static_cast<Handle>(picture));
        throw std::runtime_error("the export failed");
    };
    EXPECT_THROW(Scene().DoCommand(8009, nullptr), std::runtime_error);
    EXPECT_EQ(flowsSeen, (std::vector<int>{kFlowStopped}));
    EXPECT_EQ(time.GetFlowMode(), kFlowForward);
}

TEST_F(SceneCommandsTest, FiveZoomStepsAreOneUndoAndAScrollBetweenStartsAnother)
{
    double width = 0.0;
    double height = 0.0;
    FieldOfView(Scene(), width, height);
    for (int i = 0; i < 5; ++i)
        Scene().DoCommand(6100, nullptr);
    double zoomed = 0.0;
    FieldOfView(Scene(), zoomed, height);
    EXPECT_LT(zoomed, width * 0.99);
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    EXPECT_EQ(undoer.CountActions(), 1);
    undoer.DoUndo();
    double undone = 0.0;
    FieldOfView(Scene(), undone, height);
    EXPECT_NEAR(undone, width, 1e-12);

    // Zoom, scroll, zoom: three steps. An undo ends a run too.
    Scene().DoCommand(6100, nullptr);
    Scene().DoCommand(6110, nullptr);
    Scene().DoCommand(6100, nullptr);
    EXPECT_EQ(undoer.CountActions(), 3);
    undoer.DoUndo();
    Scene().DoCommand(6100, nullptr);
    EXPECT_EQ(undoer.CountActions(), 3);
    EXPECT_EQ(undoer.GetCurrent(), 3);
    // A command with a parameter zooms by nothing.
    FieldOfView(Scene(), zoomed, height);
    int parameter = 0;
    Scene().DoCommand(6100, &parameter);
    FieldOfView(Scene(), undone, height);
    EXPECT_NEAR(undone, zoomed, 1e-12);
}

TEST_F(SceneCommandsTest, AScrollMovesByItsFractionClampedAndNothingForNaNOrNegative)
{
    double width = 0.0;
    double height = 0.0;
    FieldOfView(Scene(), width, height);
    struct Case {
        int32_t command;
        double percent;
        double longitude, latitude; // in fields of view
    } cases[] = {
        {6110, 10.0, 0.1, 0.0},  {6109, 10.0, -0.1, 0.0},  {6107, 20.0, 0.0, 0.2}, {6108, 20.0, 0.0, -0.2},
        {6110, 500.0, 2.0, 0.0}, {6110, -30.0, 0.0, 0.0}, {6110, std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0},
    };
    for (const Case& c : cases) {
        Scene().SetTrackedObject(new TSpotSelection(TPolar(1.0, 0.1, 1.0), 1, -1.0, -1.0));
        Settle();
        const TPolar before = Gaze(Scene());
        Scene().ScrollByFraction(c.command, c.percent);
        const TPolar after = Gaze(Scene());
        EXPECT_NEAR(std::remainder(after.longitude - before.longitude - c.longitude * width, 2 * M_PI), 0.0, 1e-6)
            << c.command << " " << c.percent;
        EXPECT_NEAR(after.latitude - before.latitude, c.latitude * height, 1e-6) << c.command << " " << c.percent;
    }
}

TEST_F(SceneCommandsTest, TheLooksGoTwentyFiveDegreesUpAndTheZenithKeepsTheAzimuth)
{
    struct Case {
        int32_t command;
        double longitude; // of the horizon frame
    } cases[] = {{6111, 0.0}, {6112, M_PI}, {6113, 1.5 * M_PI}, {6114, 0.5 * M_PI}};
    auto aim = [this] {
        TPolar polar;
        EXPECT_NE(Scene().GetTrackedObject(), nullptr);
        if (Scene().GetTrackedObject() != nullptr)
            Scene().GetTrackedObject()->GetPosition(Scene().GetSelectionSituation(), 1, polar);
        return polar;
    };
    for (const Case& c : cases) {
        Scene().DoCommand(c.command, nullptr);
        const TPolar polar = aim();
        EXPECT_NEAR(std::remainder(polar.longitude - c.longitude, 2 * M_PI), 0.0, 1e-6) << c.command;
        EXPECT_NEAR(polar.latitude, 25.0 * kDegree, 1e-6) << c.command;
    }
    // The zenith look keeps the azimuth the view has.
    Scene().SetTrackedObject(nullptr);
    Scene().GetProjector().SetGazePolar(1, TPolar(0.5 * M_PI, 0.3, 1.0), true);
    Scene().DoCommand(6124, nullptr);
    const TPolar zenith = aim();
    EXPECT_NEAR(zenith.latitude, M_PI / 2 - 1e-5, 1e-9);
    EXPECT_NEAR(std::remainder(zenith.longitude - 0.5 * M_PI, 2 * M_PI), 0.0, 1e-6);
    // Each look is an undoable step.
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 5);
}

namespace {

// A joystick of two axes (X and Y) held where the test puts them.
class HeldStick : public TJoystickSource
{
public:
    bool Open(UINT device, uint8_t& outAxisCount, uint8_t outAxisMap[64]) override
    {
        if (device != 0)
            return false;
        outAxisCount = 2;
        outAxisMap[0] = 0; // X
        outAxisMap[1] = 1; // Y
        return true;
    }
    int ReadEvents(UINT, SJoystickEvent* events, int maxEvents) override
    {
        int n = 0;
        for (; n < maxEvents && !pending.empty(); ++n) {
            events[n] = pending.front();
            pending.erase(pending.begin());
        }
        return n;
    }
    void Close(UINT) override {}
    void Hold(uint8_t index, int16_t value) { pending.push_back(SJoystickEvent{0, value, 2, index}); }
    std::vector<SJoystickEvent> pending;
};

class PavilionEdition : public scene_test::TSceneTestEdition
{
public:
    char GetEditionLetter() const override { return letter; }
    char letter = 'i';
};

} // namespace

TEST_F(SceneCommandsTest, OnlyThePavilionEditionSteersByJoystickAndOnlyTheSignOfEachAxisCounts)
{
    HeldStick stick;
    SetJoystickSource(&stick);
    PavilionEdition edition;
    TScene& scene = Scene();
    scene.CompleteCreation(); // as a view resource finishes it, now in the Pavilion edition
    ASSERT_TRUE(scene.GetJoystick().IsAvailable()) << "opened when the view was made";
    double width = 0.0;
    double height = 0.0;
    FieldOfView(scene, width, height);
    const struct {
        int16_t x, y;
        double longitude, latitude; // in fields of view
    } cases[] = {
        {0, -30000, 0.0, -0.0125}, {0, -12000, 0.0, -0.0125}, {25000, 0, -0.0125, 0.0},
        {-25000, 30000, 0.0125, 0.0125}, {0, 0, 0.0, 0.0}, {2000, -2000, 0.0, 0.0}, // inside the dead zone
    };
    for (const auto& c : cases) {
        stick.Hold(0, c.x);
        stick.Hold(1, c.y);
        const TPolar before = Gaze(scene);
        EXPECT_TRUE(scene.SteerByJoystick());
        const TPolar after = Gaze(scene);
        EXPECT_NEAR(std::remainder(after.longitude - before.longitude - c.longitude * width, 2 * M_PI), 0.0, 1e-6)
            << c.x << " " << c.y;
        EXPECT_NEAR(after.latitude - before.latitude, c.latitude * height, 1e-6) << c.x << " " << c.y;
    }
    // Another edition never reads the joystick.
    edition.letter = 'l';
    stick.Hold(1, -30000);
    const TPolar before = Gaze(scene);
    EXPECT_FALSE(scene.SteerByJoystick());
    EXPECT_DOUBLE_EQ(Gaze(scene).latitude, before.latitude);
    SetJoystickSource(nullptr);
}

