// Projecting a million sky directions to window points: the flat projection must manage at
// least 20 million a second on one core; the fisheye, the window-to-sky direction and the chunk
// grid searches for scale.

#include "render/projection/TAngularFisheyeProjector.h"
#include "render/projection/TFlatProjector.h"

#include "math/AngleMath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kDirectionCount = 1000000;

std::vector<TCartesian> MakeDirections()
{
    std::vector<TCartesian> directions;
    directions.reserve(kDirectionCount);
    uint32_t state = 12345;
    for (int i = 0; i < kDirectionCount; ++i) {
        state = state * 1664525u + 1013904223u;
        const double z = 2.0 * (state / 4294967296.0) - 1.0;
        state = state * 1664525u + 1013904223u;
        const double longitude = nc::kTwoPi * (state / 4294967296.0);
        const double side = std::sqrt(1.0 - z * z);
        directions.emplace_back(side * std::cos(longitude), side * std::sin(longitude), z);
    }
    return directions;
}

template <class Projection>
void ProjectMillion(benchmark::State& state)
{
    const std::vector<TCartesian> directions = MakeDirections();
    Projection projector(600.0f, 800.0f, 0.4, 1.0, nullptr);
    projector.Initialise(100.0 * nc::kRadiansPerDegree, 80.0 * nc::kRadiansPerDegree);
    std::vector<FPoint> points(directions.size());
    for (auto _ : state) {
        int inFront = 0;
        for (size_t i = 0; i < directions.size(); ++i)
            inFront += projector.SkyToWindowF(4, directions[i], points[i]);
        benchmark::DoNotOptimize(inFront);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDirectionCount);
}

void BM_FlatSkyToWindow(benchmark::State& state)
{
    ProjectMillion<TFlatProjector>(state);
}
BENCHMARK(BM_FlatSkyToWindow)->Unit(benchmark::kMillisecond);

void BM_FisheyeSkyToWindow(benchmark::State& state)
{
    ProjectMillion<TAngularFisheyeProjector>(state);
}
BENCHMARK(BM_FisheyeSkyToWindow)->Unit(benchmark::kMillisecond);

void BM_FlatWindowToSky(benchmark::State& state)
{
    TFlatProjector projector(600.0f, 800.0f, 0.4, 1.0, nullptr);
    projector.Initialise(100.0 * nc::kRadiansPerDegree, 80.0 * nc::kRadiansPerDegree);
    TCartesian direction;
    for (auto _ : state) {
        for (float v = 0.0f; v < 600.0f; v += 1.0f)
            for (float h = 0.0f; h < 800.0f; h += 40.0f)
                benchmark::DoNotOptimize(projector.WindowToSky(4, FPoint{v, h}, direction));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 600 * 20);
}
BENCHMARK(BM_FlatWindowToSky);

}  // namespace

#include "render/chunker/TChunker.h"
#include "render/chunker/TSparseChunker.h"

namespace {

// One visible-range search of a catalogue grid and of a guide grid at a wide field.
void BM_ChunkGridSearch(benchmark::State& state)
{
    TFlatProjector projector(600.0f, 800.0f, 0.4, 1.0, nullptr);
    projector.Initialise(100.0 * nc::kRadiansPerDegree, 80.0 * nc::kRadiansPerDegree);
    const TOwnedChunkGridTables tables(60, 45);
    TChunker grid(4, 60, 45, tables.GetTables(), nullptr);
    for (auto _ : state) {
        grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), state.range(0) != 0);
        benchmark::DoNotOptimize(grid.GetVisibleRange());
    }
}
BENCHMARK(BM_ChunkGridSearch)->Arg(0)->Arg(1);

void BM_SparseGridSearch(benchmark::State& state)
{
    TFlatProjector projector(600.0f, 800.0f, 0.4, 1.0, nullptr);
    projector.Initialise(100.0 * nc::kRadiansPerDegree, 80.0 * nc::kRadiansPerDegree);
    TSparseChunker grid(4, 360, 180, nullptr);
    for (auto _ : state) {
        grid.ComputeVisibleRange(projector, TRect32(0, 0, 600, 800), false);
        benchmark::DoNotOptimize(grid.GetVisibleRange());
    }
}
BENCHMARK(BM_SparseGridSearch);

}  // namespace
