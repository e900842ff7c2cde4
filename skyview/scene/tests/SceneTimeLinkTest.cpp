// The windows' linked time over real sky views: linking puts every view's situation on one shared
// time at the current view's date; unlinking gives each its own time again at the shared date.
#include "skyview/scene/TSceneTimeLink.h"

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include <gtest/gtest.h>

using namespace nav_test;

namespace {

TEST(SceneTimeLink, LinkingSharesTheCurrentViewsTimeAndUnlinkingHandsItBack)
{
    StNavigationWorld world;
    auto other = std::make_unique<TSituation>(nullptr, false);
    {
        StNavigationWindow first(world.situation.get(), 200, 100);
        StNavigationWindow second(other.get(), 200, 100);
        world.situation->GetCurrentTime().SetFlowMode(kFlowStopped);
        other->GetCurrentTime().SetFlowMode(kFlowStopped);
        world.situation->GetCurrentTime().SetJulianDate(2460000.5);
        other->GetCurrentTime().SetJulianDate(2440000.5);
        SetTimeLinkHost(&TSceneTimeLink::Get());
        TScene::SetCurrentScene(first.scene);

        SetTimesLinked(true);
        EXPECT_TRUE(AreTimesLinked());
        EXPECT_EQ(&world.situation->GetCurrentTime(), &TSituation::GetSharedTime());
        EXPECT_EQ(&other->GetCurrentTime(), &TSituation::GetSharedTime());
        EXPECT_DOUBLE_EQ(other->GetCurrentTime().GetJulianDate(), 2460000.5) << "the current view's date";

        SetTimesLinked(false);
        EXPECT_EQ(&other->GetCurrentTime(), &other->GetOwnTime());
        EXPECT_DOUBLE_EQ(other->GetCurrentTime().GetJulianDate(), 2460000.5) << "each keeps the shared date";
        TScene::SetCurrentScene(nullptr);
        SetTimeLinkHost(nullptr);
    }
}

} // namespace
