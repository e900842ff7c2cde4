// The software raster and the software stars on 32-bit worlds, one core. Targets:
// DrawImageParallelogram of a 1024 x 512 source onto a 1024 x 1024 destination at least 150
// million pixels per second for kind 100 (nearest) and 40 million for kind 600 with smoothing;
// DrawStar of stars below 4 pixels at random sub-pixel places at least 5 million stars per
// second.
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/SoftwareRaster.h"
#include "render/planet/ToneTable.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

struct BenchMap {
    BenchMap(int16_t columns, int16_t rows) : pixels(size_t(columns) * size_t(rows))
    {
        map.rowBytes = uint32_t(columns) * 4;
        map.bounds = Rect{0, 0, rows, columns};
        map.pixelSize = 32;
        map.pixelFormat = kBGRAPixelFormat;
        map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
        pointer = &map;
        auto* base = reinterpret_cast<uint8_t*>(pixels.data());
        rows_.resize(size_t(rows) + 3);
        rows_[0] = base;
        for (int i = 0; i <= rows; ++i)
            rows_[size_t(i) + 1] = base + size_t(i) * map.rowBytes;
        rows_[size_t(rows) + 2] = rows_[size_t(rows) + 1];
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u) >> 8;
    }
    std::vector<uint32_t> pixels;
    PixMap map;
    PixMap* pointer = nullptr;
    std::vector<const uint8_t*> rows_;
};

void MapWholeImage(benchmark::State& state, int32_t kind, bool smoothing)
{
    BenchMap source(1024, 512), destination(1024, 1024);
    SetImageSmoothing(smoothing);
    SetShadingAmbient(1.0 / 31.0);
    for (auto _ : state) {
        DrawImageParallelogram(&destination.pointer, destination.map.baseAddr, FPoint{0, 0},
                               FPoint{0, 1024}, FPoint{1024, 0}, &source.pointer,
                               source.map.baseAddr, FPoint{0, 0}, FPoint{0, 1024},
                               FPoint{512, 0}, source.rows_.data() + 1, 0, kind, 0xC0804000, 0,
                               0, false);
        benchmark::ClobberMemory();
    }
    SetImageSmoothing(false);
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
}

void BM_ParallelogramCopyNearest(benchmark::State& state) { MapWholeImage(state, kRasterCopy, false); }
BENCHMARK(BM_ParallelogramCopyNearest)->Unit(benchmark::kMillisecond);

void BM_ParallelogramShadeSmoothed(benchmark::State& state) { MapWholeImage(state, kRasterShade, true); }
BENCHMARK(BM_ParallelogramShadeSmoothed)->Unit(benchmark::kMillisecond);

void BM_SmallSoftwareStars(benchmark::State& state)
{
    TScreenEnvironment environment;
    PixMap format;
    format.pixelFormat = kBGRAPixelFormat;
    format.pixelSize = 32;
    environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 768, 1024}, Point{0, 0}, &format);
    environment.GetPixelBase();
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> h(0, 1024 * 256 - 1), v(0, 768 * 256 - 1), size(64, 1023);
    struct Star {
        int32_t size, v, h;
    };
    std::vector<Star> stars(4096);
    for (Star& s : stars)
        s = {size(random), v(random), h(random)};
    for (auto _ : state) {
        for (const Star& s : stars)
            environment.DrawStar(s.size, s.v, s.h, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(stars.size()));
}
BENCHMARK(BM_SmallSoftwareStars);

} // namespace
