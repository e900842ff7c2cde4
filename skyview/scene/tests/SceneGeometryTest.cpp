#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/TFlowingTime.h"
#include "foundation/valuelist/TValueList.h"
#include "render/projection/TProjector.h"

#include <cmath>

using namespace scene_test;

namespace {

class SceneGeometryTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

// Counts the timer restarts of a scene.
class TimerCountingScene : public TScene
{
public:
    using TScene::TScene;
    void SetFrameTimer(double seconds) override
    {
        ++timerSets;
        TScene::SetFrameTimer(seconds);
    }
    int timerSets = 0;
};

TEST_F(SceneGeometryTest, TheFrameRateFollowsThePreferencesTheTimeAndTheEdition)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TSceneTestEdition edition;
    TFlowingTime& time = world.situation->GetCurrentTime();
    SScenePreferences& preferences = GetSceneServices().preferences;
    struct Case {
        double preference;
        bool stopped, realTime, openGL, skips, dome;
        double rate;
    };
    const Case cases[] = {
        {30.0, true, false, true, false, false, 0.001},
        {30.0, true, false, true, false, true, 2.0},
        {100.0, false, false, true, true, false, 1000.0},
        {90.0, false, false, true, true, false, 90.0},
        {10.0, false, true, false, false, false, 2.5},
        {5000.0, false, false, true, false, false, 2000.0},
    };
    for (const Case& c : cases) {
        preferences.frameRate = c.preference;
        preferences.useOpenGL = c.openGL;
        edition.skipsReductions = c.skips;
        edition.dome = c.dome;
        if (c.stopped)
            time.SetFlowMode(2);
        else
            time.SetRealTimeRate(c.realTime ? 1.0 : 60.0, true);
        sky.scene->UpdateFrameRate();
        EXPECT_NEAR(sky.scene->GetFrameRate(), c.rate, 1e-12) << c.preference;
        EXPECT_NEAR(sky.scene->GetInterval(), 1.0 / c.rate, 1e-9) << c.preference;
    }
    // The application's preference, when it gives one, stands for the services' value.
    preferences.useOpenGL = true;
    edition.skipsReductions = false;
    edition.dome = false;
    time.SetRealTimeRate(60.0, true);
    GetSceneServices().frameRatePreference = [] { return 12.0; };
    sky.scene->UpdateFrameRate();
    EXPECT_NEAR(sky.scene->GetFrameRate(), 12.0, 1e-12);
    GetSceneServices().frameRatePreference = nullptr;
}

TEST_F(SceneGeometryTest, TheTimerIsRestartedOnlyWhenTheRateChanges)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    LView::SetDefaultView(sky.window);
    PaneSettings pane;
    pane.width = 50;
    pane.height = 50;
    pane.visible = true;
    pane.superView = -1;
    auto* scene = new TimerCountingScene(pane, ViewSettings{}, world.situation.get(), 0, 0, -1, -1, true);
    LView::SetDefaultView(nullptr);
    scene->OnSuperShown();
    world.situation->GetCurrentTime().SetRealTimeRate(60.0, true);
    GetSceneServices().preferences.frameRate = 40.0;
    scene->UpdateFrameRate();
    EXPECT_EQ(scene->timerSets, 1);
    scene->UpdateFrameRate();
    scene->UpdateFrameRate();
    EXPECT_EQ(scene->timerSets, 1);
    GetSceneServices().preferences.frameRate = 20.0;
    scene->UpdateFrameRate();
    EXPECT_EQ(scene->timerSets, 2);
    // Messages 10011 and 10012 re-time the periodical.
    world.situation->GetCurrentTime().SetFlowMode(2);
    TMessage flow(10011);
    scene->ListenToMessage(flow);
    EXPECT_DOUBLE_EQ(scene->GetFrameRate(), 0.001);
}

TEST_F(SceneGeometryTest, AResizeKeepsTheAnglesAndAnnouncesItselfOnceAndAnEmptyPaneNothing)
{
    StSceneWindow sky(world.situation.get(), 800, 600);
    MessageCounter resized(msg_SceneResized);
    sky.scene->AddListener(&resized);
    TProjector& projector = sky.scene->GetProjector();
    double width = 0.0;
    double height = 0.0;
    projector.GetFieldOfView(width, height, false);
    sky.scene->ResizeBy(224, 168, false);
    int16_t w = 0;
    int16_t h = 0;
    sky.scene->GetViewSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(resized.count, 1);
    double newWidth = 0.0;
    double newHeight = 0.0;
    projector.GetFieldOfView(newWidth, newHeight, false);
    EXPECT_NEAR(newWidth, width, 1e-9);
    EXPECT_NEAR(newHeight, height, 1e-9);
    const FPoint size = projector.GetWindowSize();
    EXPECT_EQ(size.h, 1024.0f);
    sky.scene->ResizeBy(-1024, -768, false);
    EXPECT_EQ(resized.count, 1);
    EXPECT_EQ(projector.GetWindowSize().h, 1024.0f);
}

TEST_F(SceneGeometryTest, TheSquareViewFillsTheShorterSideCentred)
{
    TSceneTestEdition edition;
    edition.squareView = true;
    struct Case {
        int16_t superWidth, superHeight;
        int16_t side;
        int32_t h, v;
    };
    const Case cases[] = {{1000, 700, 700, 150, 0}, {600, 900, 600, 0, 150}, {1001, 700, 700, 150, 0}};
    for (const Case& c : cases) {
        StSceneWindow sky(world.situation.get(), 100, 100);
        sky.window->ResizeContentTo(c.superWidth, c.superHeight);
        sky.window->SetFrameSize(c.superWidth, c.superHeight, false);
        sky.scene->ResizeBy(0, 0, false);
        int16_t w = 0;
        int16_t h = 0;
        sky.scene->GetViewSize(w, h);
        EXPECT_EQ(w, c.side) << c.superWidth;
        EXPECT_EQ(h, c.side) << c.superWidth;
        int32_t left = 0;
        int32_t top = 0;
        sky.scene->GetFrameLocation(left, top);
        EXPECT_EQ(left, c.h) << c.superWidth;
        EXPECT_EQ(top, c.v) << c.superWidth;
    }
}

TEST_F(SceneGeometryTest, TheSameProjectionAgainChangesNothing)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    MessageCounter replaced(msg_SceneProjectionReplaced);
    sky.scene->AddListener(&replaced);
    TProjector* before = sky.scene->GetProjectorPointer();
    TProjector* home = sky.scene->GetHomeProjector();
    sky.scene->SetProjection(kFlatProjection, 0.1, 0.2, -1, -1);
    EXPECT_EQ(replaced.count, 0);
    EXPECT_EQ(sky.scene->GetProjectorPointer(), before);
    sky.scene->SetProjection(kFisheyeProjection, 0.1, 0.2, -1, -1);
    EXPECT_EQ(replaced.count, 1);
    EXPECT_EQ(sky.scene->GetProjector().GetProjectionCommand(), kFisheyeProjection);
    EXPECT_EQ(sky.scene->GetHomeProjector()->GetProjectionCommand(), kFisheyeProjection);
    EXPECT_NE(sky.scene->GetHomeProjector(), home);
}

TEST_F(SceneGeometryTest, ANewProjectionKeepsTheScenesMirror)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TValueList state(true, 2);
    state.SetLongRes(10086, 1, 5809, false); // mirrored left to right
    sky.scene->ReadState(state);
    ASSERT_TRUE(sky.scene->GetProjector().IsFlippedHorizontally());
    for (const int32_t kind : {kFisheyeProjection, kFlatProjection}) {
        sky.scene->SetProjection(kind, 0.1, 0.2, -1, -1);
        EXPECT_TRUE(sky.scene->GetProjector().IsFlippedHorizontally()) << kind;
        EXPECT_FALSE(sky.scene->GetProjector().IsFlippedVertically()) << kind;
    }
}

TEST_F(SceneGeometryTest, VisibilityTestsMeetThePaneFrame)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    EXPECT_TRUE(sky.scene->IsSquareVisible(FPoint{50.0f, 100.0f}, 1.0f));
    EXPECT_TRUE(sky.scene->IsSquareVisible(FPoint{-4.0f, -4.0f}, 5.0f));
    EXPECT_FALSE(sky.scene->IsSquareVisible(FPoint{-5.0f, 50.0f}, 5.0f));
    EXPECT_FALSE(sky.scene->IsSquareVisible(FPoint{50.0f, 205.0f}, 5.0f));
    EXPECT_TRUE(sky.scene->IsQuadVisible(FPoint{-10, -10}, FPoint{-10, 300}, FPoint{-5, 300},
                                         FPoint{200, -10}));
    EXPECT_FALSE(sky.scene->IsQuadVisible(FPoint{101, 0}, FPoint{101, 10}, FPoint{120, 10},
                                          FPoint{120, 0}));
}

TEST_F(SceneGeometryTest, TheCurrentSceneIsNeverOfKind4AndGoesWithItsScene)
{
    auto* a = new StSceneWindow(world.situation.get(), 100, 100);
    StSceneWindow b(world.situation.get(), 100, 100);
    EXPECT_EQ(TScene::GetSceneList().size(), 2u);
    TScene::SetCurrentScene(a->scene);
    EXPECT_EQ(TScene::GetCurrentScene(), a->scene);
    b.scene->SetSceneKind(4);
    TScene::SetCurrentScene(b.scene);
    EXPECT_EQ(TScene::GetCurrentScene(), a->scene);
    delete a;
    EXPECT_EQ(TScene::GetCurrentScene(), nullptr);
    EXPECT_EQ(TScene::GetSceneList().size(), 1u);
}

TEST_F(SceneGeometryTest, ACopyLooksFlatWhereTheSourceLookedWithTimeStandingStill)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    sky.scene->SetProjection(kFisheyeProjection, 0.3, 1.2, 1.0, 1.0);
    TSituation copySituation(nullptr, true);
    TScene copy(*sky.scene, &copySituation);
    EXPECT_EQ(copy.GetProjector().GetProjectionCommand(), kFlatProjection);
    TPolar source;
    TPolar copied;
    sky.scene->GetProjector().GetGazeDirection(source);
    copy.GetProjector().GetGazeDirection(copied);
    EXPECT_NEAR(copied.latitude, source.latitude, 1e-9);
    EXPECT_NEAR(copied.longitude, source.longitude, 1e-9);
    double width = 0;
    double height = 0;
    copy.GetProjector().GetRequestedFieldOfView(width, height);
    EXPECT_LT(width, 0.0);
    EXPECT_EQ(copySituation.GetCurrentTime().GetFlowMode(), 2);
    EXPECT_FALSE(copy.CanBeCurrent());
    EXPECT_FALSE(copy.IsTimerRunning());
    EXPECT_EQ(copy.GetSuperView(), nullptr);
}

} // namespace
