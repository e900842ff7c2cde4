#include "skyview/window/tests/SkyWindowTestSupport.h"

#include "skyview/window/TControllerWindow.h"

#include <gtest/gtest.h>

using namespace scene_test;
using namespace window_test;

namespace {

// A window that counts the requests to close it instead of closing.
class CountingWindow : public LWindow
{
public:
    explicit CountingWindow(LCommander* super)
        : LWindow(windowtest::kDocument, kWindowRegularLayer | kWindowEnabled, super)
    {
    }
    void AttemptClose() override { ++closeRequests; }
    int closeRequests = 0;
};

// A scene made inside the window, its layout completed there.
TScene* MakeSceneIn(LWindow* window, TSituation* situation)
{
    LView* before = LView::GetDefaultView();
    LView::SetDefaultView(window);
    PaneSettings pane;
    pane.paneID = FourCC("SkyV");
    pane.width = 120;
    pane.height = 80;
    pane.visible = true;
    pane.enabled = true;
    pane.superView = -1;
    auto* scene = new TScene(pane, ViewSettings{}, situation, 0.0, 0.0, -1.0, -1.0, true);
    LView::SetDefaultView(before);
    scene->CompleteCreation();
    return scene;
}

class ControllerWindowTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

TEST_F(ControllerWindowTest, ASceneMovedOutOfItsFirstWindowAsksThatWindowToCloseWhenItGoes)
{
    EnsureSkyViewClasses();
    StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    ASSERT_NE(sky.window->GetScene(), nullptr);
    EXPECT_EQ(sky.window->GetScene()->GetWindowLink(), sky.window);

    auto* first = new CountingWindow(world.application.get());
    auto* second = new LWindow(windowtest::kDocument, kWindowRegularLayer | kWindowEnabled,
                               world.application.get());
    TScene* scene = MakeSceneIn(first, world.situation.get());
    EXPECT_EQ(scene->GetWindowLink(), first);
    scene->PutInside(second);
    delete second; // the scene goes with it
    EXPECT_EQ(first->closeRequests, 1);
    delete first;
}

TEST_F(ControllerWindowTest, AControllerWindowThatGoesFirstIsForgottenByItsScene)
{
    auto* controller = new TControllerWindow(
        windowtest::kDocument, kWindowRegularLayer | kWindowEnabled, world.application.get());
    auto* other = new LWindow(windowtest::kDocument, kWindowRegularLayer | kWindowEnabled,
                              world.application.get());
    TScene* scene = MakeSceneIn(controller, world.situation.get());
    controller->SetScene(scene);
    EXPECT_EQ(controller->GetScene(), scene);
    scene->PutInside(other);
    delete controller;
    EXPECT_EQ(scene->GetWindowLink(), nullptr);
    delete other; // the scene no longer reaches the controller or its association

    // The scene going first lets go of the controller, which is then associated with none.
    auto* kept = new TControllerWindow(windowtest::kDocument,
                                       kWindowRegularLayer | kWindowEnabled,
                                       world.application.get());
    auto* holder = new LWindow(windowtest::kDocument, kWindowRegularLayer | kWindowEnabled,
                               world.application.get());
    TScene* shown = MakeSceneIn(holder, world.situation.get());
    kept->SetScene(shown);
    delete holder;
    EXPECT_EQ(kept->GetScene(), nullptr);
    delete kept;
}

} // namespace
