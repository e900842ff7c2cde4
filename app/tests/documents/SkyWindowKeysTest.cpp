// Keys over a sky window as the program installs its windows: a document window gets no dialog
// handling, so the arrows, Escape and Return reach the target inside it and the menu shortcuts
// reach the menu bar's translator.

#include "app/TProgramWindows.h"
#include "framework/dialogs/DialogAlerts.h"
#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LApplication.h"
#include "framework/windows/WindowEnvironment.h"
#include "framework/windows/WindowManager.h"
#include "skyview/window/tests/SkyWindowTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace scene_test;

namespace {

// A target inside the sky window that records the characters of the keys it is offered.
class KeySpy : public LCommander {
public:
    explicit KeySpy(LCommander* super) : LCommander(super) {}
    bool HandleKey(const FrameworkEvent& event) override
    {
        if (event.kind == kEventKeyDown)
            keys.push_back(event.message & 0xFF);
        return true;
    }
    std::vector<int32_t> keys;
};

class SkyWindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallProgramWindows();
        InstallWindowManager();
        InstallDialogs();
    }
    void TearDown() override
    {
        LApplication::SetDialogMessageHandler(nullptr);
        SetWindowEnvironment(nullptr);
        windowtest::Drain();
    }
    StSceneWorld world;
};

} // namespace

TEST_F(SkyWindowKeysTest, ASkyWindowInFrontGetsNoDialogHandlingAndItsTargetSeesEveryKey)
{
    window_test::StSkyWindow sky(world.situation.get());
    ASSERT_NE(sky.window, nullptr);
    sky.window->Select();
    windowtest::Drain();
    ASSERT_EQ(GetFrontRegularWindow(), sky.window);
    EXPECT_TRUE(GetWindowEnvironment().IsSkyWindow(sky.window));
    EXPECT_EQ(FindDialogWindow(), nullptr);

    LApplication application;
    KeySpy spy(sky.window);
    ASSERT_TRUE(LCommander::SwitchTarget(&spy));
    SetFocus(sky.window->GetOwnHWND());
    std::vector<INPUT> keys;
    for (int vk : {VK_LEFT, VK_UP, VK_ESCAPE, VK_RETURN}) {
        keys.push_back(win32::KeyInput(vk));
        keys.push_back(win32::KeyInput(vk, true));
    }
    windowtest::Drain(); // nothing waiting before the keys
    ASSERT_EQ(SendInput(UINT(keys.size()), keys.data(), int(sizeof(INPUT))), UINT(keys.size()));
    MSG waiting;
    for (int budget = 200; budget > 0 && PeekMessageA(&waiting, nullptr, 0, 0, PM_NOREMOVE); --budget)
        application.ProcessNextEvent();
    // Left (28), Up (30), Escape and Return, none turned into a dialog's button.
    EXPECT_EQ(spy.keys, (std::vector<int32_t>{28, 30, 0x1B, 0x0D}));
    LCommander::SwitchTarget(sky.window);
}
