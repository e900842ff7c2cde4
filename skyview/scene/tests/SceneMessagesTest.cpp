#include "skyview/scene/tests/SceneTestSupport.h"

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

TEST_F(SceneMessagesTest, TheSituationsMessagesRedrawRetimeOrDrawAtOnce)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    struct Case {
        MessageT message;
        bool redraw;  // a full redraw is asked for
        int frames;   // frames drawn at once
    };
    const Case cases[] = {{9600, true, 0},  {9601, true, 0},  {9700, true, 0},  {9701, false, 0},
                          {10004, true, 0}, {10005, true, 0}, {10014, true, 0}, {10199, true, 0},
                          {13000, true, 0}, {10200, false, 1}, {10203, true, 0}, {4711, false, 0}};
    for (const Case& c : cases) {
        sky.scene->DrawNow(); // clears the full-redraw request
        ASSERT_FALSE(sky.scene->IsFullRedrawPending());
        const int32_t before = sky.scene->GetFrameNumber();
        TMessage message(c.message);
        sky.scene->ListenToMessage(message);
        EXPECT_EQ(sky.scene->IsFullRedrawPending(), c.redraw) << c.message;
        EXPECT_EQ((sky.scene->GetFrameNumber() - before) / 2, c.frames) << c.message;
    }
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
