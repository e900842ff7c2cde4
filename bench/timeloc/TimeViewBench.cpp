// The date and time views' hot paths, headless on one core: a tool bar's date and time view
// hearing the time change at every step while the time flows, and a date view's value round trip.

#include "astro/TFlowingTime.h"
#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "cmake/TestPaths.h"
#include "foundation/streams/LDataStream.h"
#include "framework/panes/ViewResources.h"
#include "framework/panes/tests/PaneTestSupport.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "math/Calendar.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timeview/TEditTimeView.h"
#include "ui/dateview/TEditDateView.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace panetest;

namespace {

void OpenResources()
{
    static const OSErr opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    (void)opened;
}

struct Sky {
    TLHList handlers;
    std::unique_ptr<TSituation> situation;
    LWindow* window = nullptr;
    TScene* scene = nullptr;
    Sky()
    {
        OpenResources();
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        MainWindow = CreateMainWindow();
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
        window = LWindow::CreateFromResource(2980, nullptr);
        LView::SetDefaultView(window);
        PaneSettings pane;
        pane.width = 200;
        pane.height = 100;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        scene = new TScene(pane, ViewSettings{}, situation.get(), 0, 0, -1, -1, true);
        LView::SetDefaultView(nullptr);
    }
};

// Each step moves the time one second on, as a flowing time does: the view reloads its record,
// finds the changed texts and draws the view again (its fields draw digit pictures).
void TimeViewHearsTheTime(benchmark::State& state)
{
    static Sky* sky = new Sky;
    TestRootView root(400, 40);
    StreamWriter w;
    w.PaneRecord(FourCC("EdTi"), 360, 30).ViewRecord(360, 30);
    w.Put8(0).Put8(1).Put8(1).Put8(1).Put8(1).Put8(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LView::SetDefaultView(&root);
    auto* view = new TEditTimeView(&stream);
    view->CompleteCreation();
    LView::SetDefaultView(nullptr);
    view->SetScene(sky->scene);
    TFlowingTime& time = sky->situation->GetCurrentTime();
    double date = DateToJulian(SDateRec{2024, 6, 1, 12, 0, 0, 1});
    for (auto _ : state) {
        date += 1.0 / 86400.0;
        time.SetJulianDate(date);
    }
    state.SetItemsProcessed(state.iterations());
    view->SetScene(nullptr);
}
BENCHMARK(TimeViewHearsTheTime);

void DateViewRoundTrip(benchmark::State& state)
{
    OpenResources();
    TestRootView root(400, 40);
    StreamWriter w;
    w.PaneRecord(FourCC("EdDt"), 300, 28).ViewRecord(300, 28);
    w.Put16(0x7FFF).Put8(1).Put8(0).Put8(0).Put8(1).Put8(1).Put8(0).Put8(1).Put8(0);
    LDataStream stream(w.bytes().data(), int32_t(w.bytes().size()));
    LView::SetDefaultView(&root);
    auto* view = new TEditDateView(&stream);
    view->CompleteCreation();
    LView::SetDefaultView(nullptr);
    SDateRec in{2024, 2, 29, 13, 5, 9, 5};
    SDateRec out;
    for (auto _ : state) {
        in.minute = int16_t((in.minute + 1) % 60);
        view->SetDate(in);
        view->GetDate(out);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DateViewRoundTrip);

} // namespace

