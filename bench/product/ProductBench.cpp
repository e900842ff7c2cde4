// The edition profile's hot paths. GetProduct(true) with one constant answer should reach at
// least 200 million calls a second on one core and keep that rate per thread with four threads
// (no lock, no shared writes); SubstituteProductName on a 255-character alert text holding both
// markers at least 2 million a second.

#include "app/editions/TFalconPlusProduct.h"
#include "foundation/strings/LString.h"
#include "framework/product/TProduct.h"
#include "framework/shell/WinMain.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <string>

// The program's entry may be linked in; this program has no application to run.
bool RunApplication()
{
    return false;
}

namespace {

TProduct* Profile()
{
    static TProduct* const profile = [] {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        return static_cast<TProduct*>(new TFalconPlusProduct(false));
    }();
    return profile;
}

void BM_GetProductConstantQuery(benchmark::State& state)
{
    Profile();
    int32_t sum = 0;
    for (auto _ : state) {
        sum += GetProduct(true)->GetMaxOpenDocuments();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetProductConstantQuery)->Threads(1)->Threads(4)->UseRealTime();

void BM_SubstituteProductName(benchmark::State& state)
{
    const TProduct* profile = Profile();
    std::string text = "@NC could not read the file. " + std::string(200, 'x') + " Please reinstall @V.";
    text.resize(255, '.');
    const LStr255 alert(text.c_str());
    for (auto _ : state) {
        LStr255 shown(alert);
        profile->SubstituteProductName(shown);
        benchmark::DoNotOptimize(shown.TextPtr());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SubstituteProductName);

} // namespace
