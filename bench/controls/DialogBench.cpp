// Dialogs on one core: a dialog of 40 native controls (10 push buttons, 10 check boxes, 10 edit
// fields, 5 popups of 20 items, 5 static texts) built from its view resource, shown and painted
// once headless (target under 20 ms), and one modal-loop step that finds a posted message
// (target under 50 us).

#include "framework/dialogs/LDialogBox.h"
#include "framework/dialogs/StDialogHandler.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int16_t kFortyControls = 2093;
constexpr UINT kPostedMessage = WM_USER + 77;

LApplication& DialogApplication()
{
    static LApplication* application = [] {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0) {
            std::fprintf(stderr, "controls_bench: build nc_resources first\n");
            std::exit(1);
        }
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        auto* made = new LApplication;
        LCommander::SwitchTarget(made);
        return made;
    }();
    return *application;
}

void DrainQueue()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

void BM_FortyControlDialogBuiltShownAndPainted(benchmark::State& state)
{
    LApplication& application = DialogApplication();
    for (auto _ : state) {
        LWindow* dialog = LWindow::CreateFromResource(kFortyControls, &application);
        dialog->Show();
        dialog->UpdateNow();
        DrainQueue();
        state.PauseTiming();
        delete dialog;
        DrainQueue();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FortyControlDialogBuiltShownAndPainted)->Unit(benchmark::kMillisecond);

void BM_DialogStepWithAPostedMessage(benchmark::State& state)
{
    LApplication& application = DialogApplication();
    StDialogHandler handler(kFortyControls, &application);
    handler.GetDialog()->Show();
    DrainQueue();
    HWND window = handler.GetDialog()->GetOwnHWND();
    for (auto _ : state) {
        state.PauseTiming();
        PostMessageA(window, kPostedMessage, 0, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(handler.DoDialog());
    }
}
BENCHMARK(BM_DialogStepWithAPostedMessage)->Unit(benchmark::kMicrosecond);

} // namespace
