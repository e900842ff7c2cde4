// The floating time window over the program's resources: its time controls take the window's
// scene, its shared-time box shows and switches the windows' shared time (every open time
// window's box follows), its Julian-date button opens a dialog only while it has a scene, and
// 10201 ties it to the current sky view.
#include "timeloc/timewindows/TTimeWindow.h"

#include "framework/panes/tests/PaneTestSupport.h"
#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/LControl.h"
#include "framework/panes/ViewResources.h"
#include "platform/powerplant/TMessage.h"
#include "skyview/scene/TScene.h"
#include "skyview/scene/TSceneTimeLink.h"
#include "timeloc/ClassRegistration.h"
#include "timeloc/timestep/TTimeStepControl.h"
#include "timeloc/timewindows/TJulianDialog.h"
#include "ui/ClassRegistration.h"

#include <gtest/gtest.h>

using namespace nav_test;

namespace {

class TimeWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFrameworkClasses();
        RegisterFrameworkControlClasses();
        RegisterUIClasses();
        RegisterTimeLocClasses();
    }
    void SetUp() override
    {
        panetest::UseProgramResources();
        SetTimeLinkHost(&TSceneTimeLink::Get());
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 200, 100);
    }
    void TearDown() override
    {
        SetTimesLinked(false);
        SetTimeLinkHost(nullptr);
    }
    static TTimeWindow* Open()
    {
        auto* window = dynamic_cast<TTimeWindow*>(LWindow::CreateFromResource(3075, nullptr));
        if (window != nullptr)
            LinkListenerToBroadcasters(window, window, 3075);
        return window;
    }
    static LControl* Box(TTimeWindow& window)
    {
        return dynamic_cast<LControl*>(window.FindPaneByID(int32_t(FourCC("Sync"))));
    }
    static int CountJulianDialogs()
    {
        int count = 0;
        for (LWindow* window : LWindow::GetWindowList())
            count += dynamic_cast<TJulianDialog*>(window) != nullptr;
        return count;
    }
    static void Send(TTimeWindow& window, MessageT code)
    {
        TMessage message(code);
        window.ListenToMessage(message);
        windowtest::Drain();
    }

    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
};

TEST_F(TimeWindowTest, TheBoxesOfEveryTimeWindowFollowTheSharedTime)
{
    TTimeWindow* first = Open();
    TTimeWindow* second = Open();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(Box(*first), nullptr);
    EXPECT_EQ(Box(*first)->GetValue(), 0);
    Box(*first)->SetValue(1);
    EXPECT_TRUE(AreTimesLinked());
    EXPECT_EQ(Box(*second)->GetValue(), 1) << "the other window's box follows";
    // Switched elsewhere (the time menu), both boxes clear; a window made now opens ticked.
    SetTimesLinked(false);
    EXPECT_EQ(Box(*first)->GetValue(), 0);
    EXPECT_EQ(Box(*second)->GetValue(), 0);
    SetTimesLinked(true);
    TTimeWindow* third = Open();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Box(*third)->GetValue(), 1);
    delete first;
    delete second;
    delete third;
}

TEST_F(TimeWindowTest, TheControlsTakeTheWindowsSceneAndTheJulianButtonNeedsOne)
{
    TTimeWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* step = dynamic_cast<TTimeStepControl*>(window->FindPaneByID(int32_t(FourCC("TSte"))));
    ASSERT_NE(step, nullptr);
    const int dialogs = CountJulianDialogs();
    Send(*window, FourCC("SetJ"));
    EXPECT_EQ(CountJulianDialogs(), dialogs) << "no scene: no dialog";

    window->SetScene(sky->scene);
    EXPECT_EQ(step->GetScene(), sky->scene);
    Send(*window, FourCC("SetJ"));
    Send(*window, FourCC("SetJ"));
    EXPECT_EQ(CountJulianDialogs(), dialogs + 2) << "one dialog a press";

    // 10201 with no current sky view leaves the window and its controls without a scene.
    TScene::SetCurrentScene(nullptr);
    Send(*window, 10201);
    EXPECT_EQ(window->GetScene(), nullptr);
    EXPECT_EQ(step->GetScene(), nullptr);
    TScene::SetCurrentScene(sky->scene);
    Send(*window, 10201);
    EXPECT_EQ(step->GetScene(), sky->scene);
    delete window;
}

} // namespace
