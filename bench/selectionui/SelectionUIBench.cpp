// The selection rows' hot paths on one core, over rows of the real bright-star situation (the
// first 300 objects that the find's searches for A, B, C ... give) in the browser of the test view 2989:
// - SortByName: 300 rows by `Name`; target at most 5 ms.
// - SortByAltitude: 300 rows by `AltA` with fresh caches; target at most 3 ms.
// - FrameFlushWhileTimeRuns: the frame flush of the twelve time-dependent columns over 50
//   visible rows while time runs, after a time step; target at most 2 ms.
// - HasCellChangedUnchanged: the change test over 300 rows of an unchanged situation; target at
//   least 1 million calls a second.
// - CommandToObjectType: GetObjectTypeForMenuCommand; target at least 50 million a second.

#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "framework/controls/FrameworkControlClasses.h"
#include "framework/panes/ViewResources.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/tests/WindowTestSupport.h"
#include "layers/selection/ObjectTypeMenu.h"
#include "layers/selection/TSelection.h"
#include "selection/find/TFindResults.h"
#include "selectionui/ClassRegistration.h"
#include "selectionui/browser/TSelectionBrowser.h"
#include "selectionui/browser/TSelectionItem.h"
#include "stars/catalogue/tests/StarTestRecords.h"
#include "stars/layer/tests/BuiltStarSituation.h"
#include "ui/ClassRegistration.h"
#include "ui/databrowser/TColumnInfo.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

using namespace selection_columns;

constexpr uint32_t kTimeColumns[] = {kAltitude, kAzimuth, kIllumination, kConstellation, kRise, kTransit,
                                     kSet,      kSize,    kRightAscension, kDeclination,  kMagnitude, kDistance};

// The sky, a shown window with the browser, and the rows.
struct Bench {
    Bench()
    {
        UseStarResources();
        sky = new star_test::BuiltStarSituation();
        if (!sky->IsReady())
            return;
        windowtest::EnsureFramework();
        RegisterFrameworkControlClasses();
        RegisterUIClasses();
        RegisterSelectionUIClasses();
        window = LWindow::CreateFromResource(windowtest::kDocument, nullptr);
        if (window == nullptr || CreatePanesFromResource(2989, window, nullptr) == nullptr) {
            std::fprintf(stderr, "no test view 2989\n");
            return;
        }
        browser = dynamic_cast<TSelectionBrowser*>(window->FindPaneByID(FourCC("DatB")));
        if (browser == nullptr)
            return;
        window->Show();
        windowtest::Drain();
        // 50 rows of 20 pixels in view.
        browser->ResizeBy(0, 680, false);
        browser->SetSituation(sky->situation.get());
        auto column = [this](uint32_t id) {
            browser->AddColumn(new TColumnInfo(id, LStr255("C"), LStr255("C"), 10, 300, 30, true, 0, false, false, true),
                               false);
        };
        column(kName);
        for (uint32_t id : kTimeColumns)
            column(id);
        // The objects the find's searches for each letter give, until there are 300.
        for (char letter = 'A'; letter <= 'Z' && rows.size() < 300; ++letter) {
            TFindResults results;
            results.SetCommonNameLookUp(nullptr);
            const char text[2] = {letter, 0};
            results.RunListSearch(sky->situation.get(), LStr255(text));
            for (const TArray<TSelection*>* list : {&results.GetPrimary(), &results.GetSecondary()})
                for (int32_t i = 1; i <= int32_t(list->GetCount()) && rows.size() < 300; ++i) {
                    auto* row = new TSelectionItem((*list)[i]->Clone(), true, true);
                    browser->AddRow(row, nullptr);
                    rows.push_back(row);
                }
        }
    }
    bool Ready() const { return browser != nullptr && rows.size() >= 300; }
    void StepTime()
    {
        TFlowingTime& time = sky->situation->GetCurrentTime();
        time.SetJulianDate(time.GetJulianDate() + 1.0 / 1440.0);
        TMessage changing(msg_TimeChanging);
        sky->situation->ListenToMessage(changing);
    }

    star_test::BuiltStarSituation* sky = nullptr;
    LWindow* window = nullptr;
    TSelectionBrowser* browser = nullptr;
    std::vector<TSelectionItem*> rows;
};

Bench& TheBench()
{
    static Bench* bench = new Bench();
    return *bench;
}

void SortBy(benchmark::State& state, uint32_t column)
{
    Bench& bench = TheBench();
    if (!bench.Ready()) {
        state.SkipWithError("build the bright-star file and the resources first");
        return;
    }
    state.counters["rows"] = double(bench.rows.size());
    bench.browser->SetSortColumn(column);
    bool descending = false;
    for (auto _ : state) {
        descending = !descending;
        bench.browser->SetSortDescending(descending); // re-sorts the 300 rows
    }
    state.counters["rows"] = double(bench.rows.size());
}

void SortByName(benchmark::State& state) { SortBy(state, kName); }
BENCHMARK(SortByName)->Unit(benchmark::kMillisecond);

void SortByAltitude(benchmark::State& state) { SortBy(state, kAltitude); }
BENCHMARK(SortByAltitude)->Unit(benchmark::kMillisecond);

void FrameFlushWhileTimeRuns(benchmark::State& state)
{
    Bench& bench = TheBench();
    if (!bench.Ready()) {
        state.SkipWithError("build the bright-star file and the resources first");
        return;
    }
    bench.sky->situation->GetCurrentTime().SetFlowMode(3);
    bench.browser->SetSortColumn(kName);
    TMessage refresh(TSelectionBrowser::kRefreshControl);
    for (auto _ : state) {
        state.PauseTiming();
        bench.StepTime();
        bench.browser->ListenToMessage(refresh); // the columns are pending
        state.ResumeTiming();
        bench.browser->FlushColumns();
    }
}
BENCHMARK(FrameFlushWhileTimeRuns)->Unit(benchmark::kMillisecond);

void HasCellChangedUnchanged(benchmark::State& state)
{
    Bench& bench = TheBench();
    if (!bench.Ready()) {
        state.SkipWithError("build the bright-star file and the resources first");
        return;
    }
    for (TSelectionItem* row : bench.rows)
        row->HasCellChanged(kAltitude);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.rows[i++ % bench.rows.size()]->HasCellChanged(kAltitude));
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(HasCellChangedUnchanged);

void CommandToObjectType(benchmark::State& state)
{
    GetObjectTypeMenuItems();
    int32_t command = 8500;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetObjectTypeForMenuCommand(command));
        command = command == 8565 ? 8500 : command + 1;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(CommandToObjectType);

} // namespace
