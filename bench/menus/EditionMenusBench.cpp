// The editions' menu bars, headless on one core. Falcon's MakeMenuBar (bar 130: 29 menus, about
// 200 items and separators) with the bar's destruction should run at least 500 times a second;
// a role lookup, FindMenu(MenuRoleIDs[role]) over bar 130, at least 20 million times a second
// (the options list and the Go menu look roles up on every rebuild).

#include "app/editions/EditionMenuBar.h"
#include "app/editions/TFalconProduct.h"
#include "framework/menus/LMenuBar.h"
#include "framework/menus/MenuRoleIDs.h"
#include "framework/shell/WinMain.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

bool RunApplication()
{
    return false;
}

namespace {

TFalconProduct& Falcon()
{
    static TFalconProduct* const falcon = [] {
        if (OpenResourceFile(TestProgramPath("/Win32Data.qtr")) != 0)
            std::abort();
        return new TFalconProduct(false);
    }();
    return *falcon;
}

void BM_MakeAndDestroyBar130(benchmark::State& state)
{
    TFalconProduct& falcon = Falcon();
    for (auto _ : state) {
        falcon.MakeMenuBar();
        DeleteEditionMenuBar();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_MakeAndDestroyBar130)->Unit(benchmark::kMicrosecond);

void BM_FindAMenuByRole(benchmark::State& state)
{
    Falcon().MakeMenuBar();
    LMenuBar* bar = GetEditionMenuBar();
    const MenuRole roles[] = {MenuRole::Window, MenuRole::Favourites, MenuRole::ViewStars, MenuRole::Presets};
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bar->FindMenu(MenuRoleIDs[roles[next]]));
        next = (next + 1) & 3;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    DeleteEditionMenuBar();
}
BENCHMARK(BM_FindAMenuByRole);

} // namespace

BENCHMARK_MAIN();
