// Speed of the Earth-orientation refresh (nutation, obliquity and precession of a new date) and
// of the frame converter: one million directions between two frames, which must run at 20
// million directions per second or more on one core.

#include "astro/EarthOrientation.h"
#include "astro/LocalizerSituation.h"
#include "astro/TLocalizer.h"
#include "astro/TTime.h"
#include "math/TCartesian.h"
#include "foundation/valuelist/TValueList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

class BenchSituation : public TLocalizerSituation
{
public:
    TTime& GetTime() override { return mTime; }
    void GetOrientationMatrix(TMatrix& out) override { out = TMatrix(0.7, uint8_t(1)); }
    bool IsInSpaceView() const override { return false; }
    void SetHorizonEditMode(bool) override {}
    void ApplyValuesUndoable(std::unique_ptr<TValueList>, int16_t, int16_t) override {}
    int32_t GetOrientationPreference() const override { return cmd_OrientLocal; }
    LBroadcaster& GetBroadcaster() override { return mBroadcaster; }

    TTime mTime;
    LBroadcaster mBroadcaster;
};

std::vector<TCartesian> Directions(int count)
{
    std::vector<TCartesian> directions(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double a = i * 0.618033988749895, b = std::sin(i * 0.37);
        directions[std::size_t(i)] = {std::cos(a) * std::sqrt(1 - b * b),
                                      std::sin(a) * std::sqrt(1 - b * b), b};
    }
    return directions;
}

void BM_OrientationRefresh(benchmark::State& state)
{
    TTime time;
    double date = 2451545.0;
    for (auto _ : state) {
        date += 0.1; // past the 0.05-day tolerance every time
        time.SetJulianDateAndNotify(date, true);
        TMatrix precession, ecliptic;
        time.GetPrecessionMatrix(precession, true);
        time.GetEclipticMatrix(ecliptic);
        benchmark::DoNotOptimize(precession);
        benchmark::DoNotOptimize(ecliptic);
    }
}
BENCHMARK(BM_OrientationRefresh);

void BM_NutationSeries(benchmark::State& state)
{
    double date = 2451545.0, dpsi = 0, deps = 0;
    for (auto _ : state) {
        date += 0.1;
        ComputeNutation(date, dpsi, deps);
        benchmark::DoNotOptimize(dpsi);
        benchmark::DoNotOptimize(deps);
    }
}
BENCHMARK(BM_NutationSeries);

// One million directions, each through ConvertVector (two 3x3 products).
void BM_ConvertMillionDirections(benchmark::State& state)
{
    BenchSituation situation;
    situation.mTime.SetJulianDate(2460000.5);
    TLocalizer localizer(&situation);
    const std::vector<TCartesian> in = Directions(1000000);
    std::vector<TCartesian> out(in.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < in.size(); ++i)
            localizer.ConvertVector(kFrameJ2000, kFrameLocal, in[i], out[i]);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_ConvertMillionDirections)->Unit(benchmark::kMillisecond);

// The same through the batch form (one combined matrix).
void BM_ConvertMillionDirectionsBatch(benchmark::State& state)
{
    BenchSituation situation;
    situation.mTime.SetJulianDate(2460000.5);
    TLocalizer localizer(&situation);
    const std::vector<TCartesian> in = Directions(1000000);
    std::vector<TCartesian> out(in.size());
    for (auto _ : state) {
        localizer.ConvertVectors(kFrameJ2000, kFrameLocal, in.data(), out.data(),
                                 int32_t(in.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
BENCHMARK(BM_ConvertMillionDirectionsBatch)->Unit(benchmark::kMillisecond);

} // namespace
