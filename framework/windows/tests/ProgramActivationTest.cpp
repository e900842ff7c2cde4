// The main window's share of the windows: the program going to the background suspends every
// window and coming back resumes them and rebuilds the options-file menu; a wake-up without a
// command line gives the modal window its focus back before the new document.

#include "framework/windows/tests/WindowTestSupport.h"

#include "framework/shell/ShellWindowProcs.h"

using namespace windowtest;

namespace {

int gRebuilds = 0;

} // namespace

class ProgramActivation : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        application->SetState(LApplication::kRunning);
        gRebuilds = 0;
        SetOptionsFileMenuRebuilder([] { ++gRebuilds; });
    }
    void TearDown() override
    {
        SetOptionsFileMenuRebuilder(nullptr);
        WindowFixture::TearDown();
    }
};

TEST_F(ProgramActivation, BackgroundSuspendsAndFrontResumesTheWindows)
{
    LWindow* document = Make(kDocument);
    LWindow* tool = Make(kDocument);
    tool->SetAttributes(tool->GetAttributes() | kWindowHideOnSuspend);
    ASSERT_TRUE(tool->IsActive());
    gRebuilds = 0; // the first window's activation made the program active

    SendMessageA(MainWindow, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(tool->IsActive());
    EXPECT_FALSE(document->IsActive());
    EXPECT_FALSE(IsWindowVisible(tool->GetOwnHWND())) << "hidden while in the background";
    EXPECT_EQ(LCommander::GetTarget(), nullptr);

    SendMessageA(MainWindow, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_TRUE(IsWindowVisible(tool->GetOwnHWND()));
    EXPECT_TRUE(tool->IsVisible());
    EXPECT_EQ(gRebuilds, 1);
    EXPECT_NE(LCommander::GetTarget(), nullptr) << "the target is back";
    EXPECT_NE(GetFrontRegularWindow(), nullptr);
    EXPECT_TRUE(GetFrontRegularWindow()->IsActive());
}

TEST_F(ProgramActivation, WakeUpWithoutACommandLineRestoresTheModalFocusFirst)
{
    WakeupMessageId = RegisterWindowMessageA(kWakeupMessageName);
    LWindow* document = Make(kDocument);
    LWindow* dialog = Make(kDialog);
    dialog->Show();
    DisableWindowsForModal(nullptr); // a system dialog was up
    ASSERT_FALSE(IsWindowEnabled(dialog->GetOwnHWND()));

    SendMessageA(MainWindow, WakeupMessageId, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(dialog->GetOwnHWND()));
    EXPECT_EQ(GetActiveWindow(), dialog->GetOwnHWND());
    EXPECT_FALSE(IsWindowEnabled(document->GetOwnHWND()));
    ASSERT_FALSE(application->commands.empty());
    EXPECT_EQ(application->commands.back(), cmd_New);
}
