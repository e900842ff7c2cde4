#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/TFlowingTime.h"
#include "framework/shell/FrameworkEvent.h"
#include "render/projection/TProjector.h"

#include <cmath>

using namespace scene_test;

namespace {

class SceneMessagesTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

TEST_F(SceneMessagesTest, TheSituationsMessagesRedrawTellThePluginsOrDrawAtOnce)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    world.situation->GetFlowingTime()->SetFlowMode(kFlowStopped); // frames keep the time
    std::vector<int32_t> operations;
    GetSceneServices().pluginOperation = [&](TScene&, int32_t operation) {
        operations.push_back(operation);
    };
    struct Case {
        MessageT message;
        bool redraw;  // a full redraw is asked for
        int frames;   // frames drawn at once
        std::vector<int32_t> plugins;
    };
    const Case cases[] = {{9600, true, 0, {13}},    {9601, true, 0, {43}},
                          {9700, true, 0, {}},      {9701, false, 0, {34}},
                          {10004, true, 0, {}},     {10005, true, 0, {6}},
                          {10014, true, 0, {}},     {10199, true, 0, {}},
                          {13000, true, 0, {}},     {10200, false, 1, {}},
                          {10203, true, 0, {}},     {FourCC("Moon"), true, 0, {}},
                          {4711, false, 0, {}}};
    for (const Case& c : cases) {
        sky.scene->DrawNow(); // clears the full-redraw request
        ASSERT_FALSE(sky.scene->IsFullRedrawPending());
        operations.clear();
        const int32_t before = sky.scene->GetFrameNumber();
        TMessage message(c.message);
        sky.scene->ListenToMessage(message);
        EXPECT_EQ(sky.scene->IsFullRedrawPending(), c.redraw) << c.message;
        EXPECT_EQ((sky.scene->GetFrameNumber() - before) / 2, c.frames) << c.message;
        EXPECT_EQ(operations, c.plugins) << c.message;
    }
}

TEST_F(SceneMessagesTest, WithoutAPluginManagerTheRedrawsStillHappen)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    for (MessageT number : {9600, 9601, 10005}) {
        sky.scene->DrawNow();
        TMessage message(number);
        sky.scene->ListenToMessage(message);
        EXPECT_TRUE(sky.scene->IsFullRedrawPending()) << number;
    }
    sky.scene->DrawNow();
    TMessage time(9701);
    sky.scene->ListenToMessage(time);
    EXPECT_FALSE(sky.scene->IsFullRedrawPending());
}

TEST_F(SceneMessagesTest, ButtonsRunTheHomeCommandsAndTheMovieButtonsNeedTheValueOne)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    sky.scene->SetSuperCommander(world.application.get());
    for (const OSType button : {FourCC("Home"), FourCC("HomT"), FourCC("SFOV")}) {
        TMessage message{MessageT(button)};
        sky.scene->ListenToMessage(message);
    }
    // The scene carries out the home commands itself: none goes up to the application.
    EXPECT_TRUE(world.application->commands.empty());

    int finished = 0;
    bool openAfter = false;
    GetSceneServices().finishMovieRecording = [&](TScene&, bool open) {
        ++finished;
        openAfter = open;
    };
    auto send = [&](const char (&button)[5], int32_t value) {
        TMessage message(MessageT(FourCC(button)), value);
        sky.scene->ListenToMessage(message);
    };
    sky.scene->SetRecordingMovie(true);
    send("QTPa", 0);
    EXPECT_FALSE(sky.scene->IsRecordingPaused());
    send("QTPa", 1);
    EXPECT_TRUE(sky.scene->IsRecordingPaused());
    send("QTRe", 2);
    EXPECT_TRUE(sky.scene->IsRecordingPaused());
    send("QTRe", 1);
    EXPECT_FALSE(sky.scene->IsRecordingPaused());
    send("QTSt", 0);
    EXPECT_TRUE(sky.scene->IsRecordingMovie());
    send("QTSt", 1);
    EXPECT_FALSE(sky.scene->IsRecordingMovie());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(openAfter);
    send("QTSt", 1); // nothing records any more
    EXPECT_EQ(finished, 1);
}

TEST_F(SceneMessagesTest, TheAutoRefreshBoxSetsThePreferenceAndNowPostsAnUndoableTimeChange)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    std::vector<bool> refresh;
    GetSceneServices().setInfoPanelAutoRefresh = [&](bool on) { refresh.push_back(on); };
    for (int32_t value : {1, 0, 5}) {
        TMessage message(MessageT(FourCC("refA")), value);
        sky.scene->ListenToMessage(message);
    }
    EXPECT_EQ(refresh, (std::vector<bool>{true, false, true}));

    TFlowingTime* time = world.situation->GetFlowingTime();
    ASSERT_NE(time, nullptr);
    time->SetJulianDate(2400000.5);
    TMessage now(MessageT(FourCC("SysT")));
    sky.scene->ListenToMessage(now);
    EXPECT_GT(time->GetJulianDate(), 2450000.0); // the computer's clock
    EXPECT_TRUE(time->IsNow());
}

TEST_F(SceneMessagesTest, ASidePanelStepWithoutAPendingDrawDrawsNothing)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TMessage begins(msg_SidePanelSlideBegins);
    TMessage step(msg_SidePanelSlideStep);
    const int32_t start = sky.scene->GetFrameNumber();
    sky.scene->ListenToMessage(begins);
    sky.scene->ListenToMessage(step);
    EXPECT_EQ(sky.scene->GetFrameNumber(), start);
    EXPECT_TRUE(sky.scene->IsDrawingSuspended());
}

TEST_F(SceneMessagesTest, TheViewResetUnmirrorsAndLooksAtTheDefaultGaze)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    GetSceneServices().preferences.flipCommand = 5812;
    GetSceneServices().preferences.defaultAltitude = 25.0;
    GetSceneServices().preferences.defaultAzimuth = 180.0;
    sky.scene->GetProjector().SetFlipMode(5811);
    sky.scene->SetFieldOfViewNow(0.2, 0.1);
    sky.scene->ResetView();
    EXPECT_FALSE(sky.scene->GetProjector().IsFlippedHorizontally());
    EXPECT_FALSE(sky.scene->GetProjector().IsFlippedVertically());
    EXPECT_NEAR(sky.scene->GetProjector().GetLongitude(), M_PI, 1e-9);
    double width = 0.0;
    double height = 0.0;
    sky.scene->GetProjector().GetRequestedFieldOfView(width, height);
    EXPECT_LT(width, 0.0);
}

TEST_F(SceneMessagesTest, KeysGoToTheEditionProfileThenUpTheChain)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    std::vector<int32_t> seen;
    bool take = true;
    GetSceneServices().handleSceneKey = [&](TScene&, const FrameworkEvent& event) {
        seen.push_back(int32_t(event.message));
        return take;
    };
    sky.scene->SetSuperCommander(world.application.get());
    FrameworkEvent key{};
    key.message = 'd';
    EXPECT_TRUE(sky.scene->HandleKey(key));
    EXPECT_TRUE(world.application->keys.empty());
    take = false;
    sky.scene->HandleKey(key);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(world.application->keys.size(), 1u);
}

} // namespace
