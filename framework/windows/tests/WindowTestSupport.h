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
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace windowtest {

// Template and view ids of the test windows (resources/WIND, resources/PPob).
constexpr int16_t kDocument = 2980;
constexpr int16_t kPalette = 2981;
constexpr int16_t kDialog = 2982;

// The resource file is opened again whenever none is open: a fixture of another suite in the same
// program may have closed them all.
inline void EnsureFramework()
{
    if (CurResFile() == -1) {
        EXPECT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0) << "build nc_resources first";
    }
    static const bool ready = [] {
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
    bool HandleKey(const FrameworkEvent& event) override
    {
        keys.push_back(event.message);
        return true;
    }
    std::vector<CommandT> commands;
    std::vector<int32_t> keys;
};

// A pane that records what reaches it.
class RecordingPane : public LPane {
public:
    explicit RecordingPane(const PaneSettings& settings) : LPane(settings) {}
    void ClickSelf(MouseDownRecord&) override { ++clicks; }
    void MouseEnter(const TPoint16& where, const FrameworkEvent&) override { log.push_back("enter " + Name(where)); }
    void MouseLeave() override { log.push_back("leave"); }
    void MouseWithin(const TPoint16& where, const FrameworkEvent&) override { log.push_back("within " + Name(where)); }
    static std::string Name(const TPoint16& p) { return std::to_string(p.h) + "," + std::to_string(p.v); }
    int clicks = 0;
    std::vector<std::string> log;
};

inline PaneSettings PaneAt(int32_t id, int16_t width, int16_t height, int32_t left, int32_t top)
{
    PaneSettings s;
    s.paneID = id;
    s.width = width;
    s.height = height;
    s.visible = true;
    s.enabled = true;
    s.left = left;
    s.top = top;
    s.superView = 0;
    return s;
}

// A recording pane put into a window.
inline RecordingPane* AddPane(LWindow* w, int32_t id, int16_t width, int16_t height, int32_t left, int32_t top)
{
    auto* pane = new RecordingPane(PaneAt(id, width, height, left, top));
    pane->PutInside(w);
    if (w->IsVisible())
        pane->OnSuperShown();
    if (w->IsActive())
        pane->OnSuperActivated();
    return pane;
}

// Snapping on with a distance of 10.
class SnappingEnvironment : public WindowEnvironment {
public:
    bool IsSnappingOn() const override { return true; }
    int16_t GetSnappingDistance() const override { return 10; }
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
