#pragma once
// What the window tests share: the program's resource file, the framework's classes and window
// classes, the hidden main window, an application on duty, a queue drain, and input through
// SendInput at screen points.

#include "framework/panes/LPane.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "framework/windows/WindowManager.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

#include <vector>

namespace windowtest {

// Template and view ids of the test windows (resources/WIND, resources/PPob).
constexpr int16_t kDocument = 2000;
constexpr int16_t kPalette = 2001;
constexpr int16_t kDialog = 2002;

inline void EnsureFramework()
{
    static const bool ready = [] {
        EXPECT_EQ(OpenResourceFile(NC_PROGRAM_DIR "/Win32Data.qtr"), 0) << "build nc_resources first";
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        return true;
    }();
    (void)ready;
    static HWND main = CreateMainWindow();
    MainWindow = main;
}

inline void Drain()
{
    MSG m;
    for (int budget = 1000; budget > 0 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); --budget) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

inline void Send(std::vector<INPUT> inputs)
{
    ASSERT_EQ(SendInput(UINT(inputs.size()), inputs.data(), int(sizeof(INPUT))), UINT(inputs.size()));
    Drain();
}

inline void ClickAt(int x, int y)
{
    Send({win32::MouseInputAt(x, y, MOUSEEVENTF_LEFTDOWN), win32::MouseInputAt(x, y, MOUSEEVENTF_LEFTUP)});
}

// The application at the top of the chain, on duty; windows made under it die with it.
class TestApplication : public LApplication {
public:
    bool DoCommand(CommandT command, void* ioParam) override
    {
        commands.push_back(command);
        return LApplication::DoCommand(command, ioParam);
    }
    std::vector<CommandT> commands;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureFramework();
        application = new TestApplication;
        ASSERT_TRUE(LCommander::SwitchTarget(application));
    }
    void TearDown() override
    {
        delete application;
        application = nullptr;
        LPane::SetPaneUnderMouse(nullptr);
        Drain();
        win32::ResetKeyStates();
        SetWindowEnvironment(nullptr);
    }
    LWindow* Make(int16_t id) { return LWindow::CreateFromResource(id, application); }
    static POINT ClientPointOnScreen(LWindow* w, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(w->GetOwnHWND(), &p);
        return p;
    }

    TestApplication* application = nullptr;
};

} // namespace windowtest
