// The star drawing learns from the scene whether it draws dark on light.
#include "skyview/scene/tests/SceneTestSupport.h"

#include "render/texture/StarTextures.h"
#include "skyview/situation/TSituationOptions.h"

using namespace scene_test;

namespace {

class SceneStarQueryTest : public ::testing::Test {
protected:
    StSceneWorld world;
};

TEST_F(SceneStarQueryTest, TheStarDrawingAsksTheSceneWhetherItDrawsInverted)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    EXPECT_FALSE(IsStarSceneInverted(sky.scene));
    world.situation->GetOptions().SetInvertedPicture(true);
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    ASSERT_TRUE(sky.scene->IsInvertedDrawing());
    EXPECT_TRUE(IsStarSceneInverted(sky.scene));
    world.situation->GetOptions().SetInvertedPicture(false);
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    EXPECT_FALSE(IsStarSceneInverted(sky.scene));
}

} // namespace
