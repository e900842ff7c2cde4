#pragma once
// What the menu tests share: the program's resource file (bar 130 and the strings), a
// top-level window that records the menu messages it gets, and a fresh bar 130 numbered from a
// fresh menu-id counter.

#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace menutest {

// Opened again whenever no resource file is open: a fixture of another suite in the same program
// may have closed them all.
inline void UseProgramResources()
{
    if (CurResFile() != -1)
        return;
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0)
        << "build the resource file (target nc_resources) first";
}

struct Heard {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

inline std::vector<Heard>& HeardMessages()
{
    static std::vector<Heard> heard;
    return heard;
}

// Runs once at the next WM_TIMER of a recording window (inside a menu loop, say).
inline std::function<void(HWND)>& OnNextTimer()
{
    static std::function<void(HWND)> step;
    return step;
}

inline int& TimerTicks()
{
    static int ticks = 0;
    return ticks;
}

inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_INITMENU:
    case WM_LBUTTONDOWN:
        HeardMessages().push_back({hwnd, message, wParam, lParam});
        return 0;
    case WM_DESTROY:
        // As the shell's procedures do: the shared bar is taken off before the window goes.
        SetMenu(hwnd, nullptr);
        return 0;
    case WM_TIMER:
        ++TimerTicks();
        if (OnNextTimer()) {
            auto step = OnNextTimer();
            OnNextTimer() = nullptr;
            step(hwnd);
        }
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

inline HWND MakeWindow(const char* title, HMENU bar = nullptr)
{
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "MenuTestWindow";
        registered = RegisterClassA(&wc) != 0;
    }
    return CreateWindowExA(0, "MenuTestWindow", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 400, 300,
                           nullptr, bar, nullptr, nullptr);
}

inline void DrainQueue()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&m);
}

// Bar 130 as the program makes it first thing at start-up: menus numbered from 0.
class Bar130 : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources();
        LMenu::ResetMenuIDCounterForTesting();
        mBar = std::make_unique<LMenuBar>(130);
        MenuRoleIDs[MenuRole::Window] = 26;
        MenuRoleIDs[MenuRole::Presets] = 19;
        HeardMessages().clear();
        TimerTicks() = 0;
        OnNextTimer() = nullptr;
    }
    void TearDown() override
    {
        mBar.reset();
        MenuRoleIDs.Clear();
        win32::ResetKeyStates();
        DrainQueue();
    }
    std::unique_ptr<LMenuBar> mBar;
};

} // namespace menutest
