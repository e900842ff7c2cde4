// The start-up's own costs. SetStatusPaneText on the splash (420 x 260), with its flush, should
// take at most 1 ms a text on one core; the sequence's own work, every slot but the splash,
// captions and command-line parse empty, at most 30 ms.

#include "app/ClassRegistration.h"
#include "app/TXApplication.h"
#include "app/editions/TFalconPlusProduct.h"
#include "app/startup/SplashCaptions.h"
#include "app/startup/SplashWindow.h"
#include "app/startup/StartupCommandLine.h"
#include "app/startup/StartupSteps.h"
#include "framework/dialogs/StDialogHandler.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <memory>

bool RunApplication()
{
    return false;
}

namespace {

TProduct* MakeProduct()
{
    return new TFalconPlusProduct(false);
}

TXApplication& Application()
{
    static TXApplication* const application = [] {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RegisterClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        SetProductMaker(&MakeProduct);
        GetProduct(true);
        return new TXApplication();
    }();
    return *application;
}

void StatusPaneText(benchmark::State& state)
{
    TXApplication& application = Application();
    StDialogHandler splash(SplashWindowResourceID(3010), &application);
    PrepareSplashWindow(splash.GetDialog());
    ShowSplashWindow(splash.GetDialog());
    const LStr255 texts[2] = {LStr255("Reading the data folder..."), LStr255("Making the layers...")};
    int i = 0;
    for (auto _ : state)
        application.SetStatusPaneText(texts[(i++) & 1], splash.GetDialog());
}
BENCHMARK(StatusPaneText)->Unit(benchmark::kMicrosecond);

void SequenceWithEmptySlots(benchmark::State& state)
{
    TXApplication& application = Application();
    for (auto _ : state) {
        std::unique_ptr<StDialogHandler> splash;
        SStartupSteps steps;
        steps.status = [&](int16_t item) { application.SetStatusPaneText(LStr255(int16_t(10041), item), gSplashWindow); };
        steps.showSplash = [&] {
            splash = std::make_unique<StDialogHandler>(SplashWindowResourceID(3010), &application);
            gSplashWindow = splash->GetDialog();
            PrepareSplashWindow(gSplashWindow);
            FillSplashCaptions(gSplashWindow, GetProduct(true)->GetSplashVersionText());
            ShowSplashWindow(gSplashWindow);
        };
        steps.obeyCommandLine = [] { benchmark::DoNotOptimize(ParseStartupCommandLine("\"/home/pat/a.NCF\" /p")); };
        steps.closeSplash = [&] {
            gSplashWindow = nullptr;
            splash.reset();
        };
        RunStartupSequence(steps);
    }
}
BENCHMARK(SequenceWithEmptySlots)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
