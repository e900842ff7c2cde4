// Windows on one core: a menu command sent to a top-level window through its procedure, the
// window lookup and the command chain with 100 windows open (target: under 1 us a message),
// and a window made from its template and view resource and shown headless (under 2 ms).

#include "framework/panes/ViewResources.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/ShellWindowProcs.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr CommandT kHandledCommand = 4500;
constexpr int16_t kDocumentWindow = 2980;

class HandlingApplication : public LApplication {
public:
    bool DoCommand(CommandT command, void* ioParam) override
    {
        if (command == kHandledCommand) {
            ++handled;
            return true;
        }
        return LApplication::DoCommand(command, ioParam);
    }
    long handled = 0;
};

HandlingApplication& Application()
{
    static HandlingApplication* application = [] {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0) {
            std::fprintf(stderr, "windows_bench: build nc_resources first\n");
            std::exit(1);
        }
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        auto* made = new HandlingApplication;
        LCommander::SwitchTarget(made);
        return made;
    }();
    return *application;
}

void Drain()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void BM_CommandThroughTopLevelProcedure(benchmark::State& state)
{
    HandlingApplication& application = Application();
    std::vector<LWindow*> windows;
    for (int i = 0; i < 100; ++i)
        windows.push_back(new LWindow(kDocumentWindow, kWindowRegularLayer | kWindowEnabled, &application));
    LCommander::SwitchTarget(&application);
    // The last window made is the last in the list: the longest lookup.
    HWND last = windows.back()->GetOwnHWND();
    const WPARAM command = MAKEWPARAM(kHandledCommand, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(TopLevelWindowProc(last, WM_COMMAND, command, 0));
    state.SetItemsProcessed(state.iterations());
    if (application.handled < long(state.iterations()))
        state.SkipWithError("the command did not reach the target");
    for (LWindow* w : windows)
        delete w;
    Drain();
}
BENCHMARK(BM_CommandThroughTopLevelProcedure);

void BM_WindowFromTemplateAndViewResourceShown(benchmark::State& state)
{
    HandlingApplication& application = Application();
    for (auto _ : state) {
        LWindow* w = LWindow::CreateFromResource(kDocumentWindow, &application);
        benchmark::DoNotOptimize(w);
        state.PauseTiming();
        delete w;
        Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFromTemplateAndViewResourceShown)->Unit(benchmark::kMicrosecond);

} // namespace
