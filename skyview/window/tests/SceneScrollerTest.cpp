#include "skyview/window/tests/SkyWindowTestSupport.h"

#include "framework/controls/LScrollBar.h"
#include "framework/shell/ShellWindowProcs.h"
#include "render/projection/TProjector.h"
#include "skyview/scene/SceneActions.h"
#include "skyview/selection/tests/TestSelection.h"

#include <cmath>

using namespace scene_test;
using namespace window_test;

namespace {

constexpr double kDegree = M_PI / 180.0;

// Catches the actions the scene submits.
class ActionCatcher : public LCommander
{
public:
    ActionCatcher() : LCommander(nullptr) {}
    void SubmitAction(LAction* action) override { actions.emplace_back(action); }
    std::vector<std::unique_ptr<LAction>> actions;
};

class SceneScrollerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sky = std::make_unique<StSkyWindow>(world.situation.get());
        ASSERT_NE(sky->window, nullptr);
        scroller = sky->window->GetScroller();
        scene = sky->window->GetScene();
        ASSERT_NE(scroller, nullptr);
        ASSERT_NE(scene, nullptr);
    }
    void TearDown() override { GetSkyWindowServices() = SkyWindowServices(); }
    void Look(double latitudeDegrees, double longitudeDegrees)
    {
        scene->GetProjector().SetDirection(
            TPolar(longitudeDegrees * kDegree, latitudeDegrees * kDegree, 1.0), true);
    }

    StSceneWorld world;
    std::unique_ptr<StSkyWindow> sky;
    TSceneScroller* scroller = nullptr;
    TScene* scene = nullptr;
};

TEST_F(SceneScrollerTest, TheBarsShowMinusTheLatitudeAnd360LessTheLongitude)
{
    struct Case {
        double latitude, longitude;
        int32_t vertical, horizontal;
    };
    for (const Case& c : {Case{30.7, 45.2, -30, 315}, Case{-0.4, 45.2, 0, 315}, Case{10.0, 0.0, -10, 360}}) {
        Look(c.latitude, c.longitude);
        EXPECT_EQ(scroller->GetVScrollBar()->GetValue(), c.vertical) << c.latitude;
        EXPECT_EQ(scroller->GetHScrollBar()->GetValue(), c.horizontal) << c.longitude;
    }
}

TEST_F(SceneScrollerTest, ArrowsTurnByAFifteenthOfTheViewPagesByAllOfItAndTheThumbSetsIt)
{
    Look(0.0, 100.0);
    scene->SetFieldOfViewNow(-1.0, 30.0 * kDegree);
    double width = 0.0;
    double height = 0.0;
    scene->GetProjector().GetFieldOfView(width, height, false);
    const double before = scene->GetProjector().GetLatitude();
    scroller->VertScroll(kScrollPartLineUp);
    EXPECT_NEAR(scene->GetProjector().GetLatitude() - before, height / 15.0, 1e-9);
    scroller->VertScroll(kScrollPartPageDown);
    EXPECT_NEAR(scene->GetProjector().GetLatitude() - before, height / 15.0 - height, 1e-9);
    scroller->ThumbScroll(scroller->GetHScrollBar(), 90);
    double longitude = std::fmod(scene->GetProjector().GetLongitude(), 2.0 * M_PI);
    EXPECT_NEAR(longitude, 270.0 * kDegree, 1e-9); // -90 degrees
    EXPECT_EQ(scroller->GetHScrollBar()->GetValue(), 90);
}

TEST_F(SceneScrollerTest, ADragOfManyNotificationsIsOneUndoableScroll)
{
    ActionCatcher catcher;
    scene->SetSuperCommander(&catcher);
    Look(20.0, 30.0);
    scene->SetTrackedObject(new TestSelection("Vega"));
    LScrollBar* bar = scroller->GetHScrollBar();
    for (int i = 0; i < 5; ++i)
        bar->HandleScrollRequest(SB_LINEDOWN, 0);
    EXPECT_EQ(scene->GetTrackedObject(), nullptr);
    bar->HandleScrollRequest(SB_ENDSCROLL, 0);
    ASSERT_EQ(catcher.actions.size(), 1u);
    EXPECT_FALSE(scroller->IsGestureRunning());
    EXPECT_GT(std::fabs(scene->GetProjector().GetLongitude() - 30.0 * kDegree), 1e-6);
    // The object followed before the drag comes back, and its place decides the view.
    catcher.actions[0]->Undo();
    ASSERT_NE(scene->GetTrackedObject(), nullptr);
    EXPECT_EQ(scene->GetTrackedObject()->GetNameText(), "Vega");
    scene->SetSuperCommander(nullptr);
}

TEST_F(SceneScrollerTest, HidingAndShowingTheBarsStepsTwoPixelsAtATime)
{
    int16_t width = 0;
    int16_t height = 0;
    scroller->GetFrameSize(width, height);
    ASSERT_TRUE(scroller->DoCommand(cmd_ToggleScrollBars, nullptr));
    EXPECT_FALSE(scroller->AreBarsShown());
    EXPECT_FALSE(GetSkyWindowServices().scrollBarsShown);
    EXPECT_FALSE(scroller->GetVScrollBar()->IsVisible());
    int16_t grownWidth = 0;
    int16_t grownHeight = 0;
    scroller->GetFrameSize(grownWidth, grownHeight);
    EXPECT_EQ(grownWidth, width + scroller->GetBarThickness());
    EXPECT_EQ(grownHeight, height + scroller->GetBarThickness());
    // A 16-pixel bar: seven steps of 2 and a last one of 2 (15 would end with 1).
    EXPECT_EQ(scroller->GetLastResizeSteps(), (std::vector<int16_t>{2, 2, 2, 2, 2, 2, 2, 2}));
    scroller->DoCommand(cmd_ToggleScrollBars, nullptr);
    EXPECT_TRUE(scroller->AreBarsShown());
    EXPECT_TRUE(scroller->GetVScrollBar()->IsVisible());
    scroller->GetFrameSize(grownWidth, grownHeight);
    EXPECT_EQ(grownWidth, width);
}

} // namespace
