// Throughput of the angle and distance formatters and the angle reader. Each call builds its
// texts in local strings and reads its marks from the cached string lists: no heap traffic.

#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/text/TextParsing.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

namespace {

void OpenResources()
{
    static const bool opened = OpenResourceFile(TestProgramPath("/Win32Data.qtr")) == 0;
    (void)opened;
}

void BM_FormatDegreesMinutes(benchmark::State& state)
{
    OpenResources();
    LStr255 out;
    double angle = -1.2345;
    for (auto _ : state) {
        FormatDegreesMinutes(angle, out, false, 3);
        benchmark::DoNotOptimize(out.Length());
        angle += 1e-4;
    }
}
BENCHMARK(BM_FormatDegreesMinutes);

void BM_FormatHoursMinutesSeconds(benchmark::State& state)
{
    OpenResources();
    LStr255 out;
    double angle = 0.25;
    for (auto _ : state) {
        FormatHoursMinutesSeconds(angle, out, false);
        benchmark::DoNotOptimize(out.Length());
        angle += 1e-4;
    }
}
BENCHMARK(BM_FormatHoursMinutesSeconds);

void BM_FormatDistanceAutomatic(benchmark::State& state)
{
    OpenResources();
    LStr255 out;
    double metres = 1.0;
    for (auto _ : state) {
        FormatDistance(metres, 2, out, kDistanceAutomatic);
        benchmark::DoNotOptimize(out.Length());
        metres = metres > 1e22 ? 1.0 : metres * 1.7;
    }
}
BENCHMARK(BM_FormatDistanceAutomatic);

void BM_ParseAngleMarked(benchmark::State& state)
{
    OpenResources();
    const LStr255 text("12\xB0 30' 15\"");
    bool ok = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseAngle(text, &ok, true));
}
BENCHMARK(BM_ParseAngleMarked);

}  // namespace
