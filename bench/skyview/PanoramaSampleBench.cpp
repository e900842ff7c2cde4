// Target, on one core: BuildPanoramaSample for a cube of 5 x 5 tiles (the 150 face-table entries
// and the three records) in at most 50 microseconds.

#include "skyview/qtvr/PanoramaSample.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildPanoramaSampleFiveByFive(benchmark::State& state)
{
    PanoramaMovieSpec spec;
    spec.tilesAcross = 5;
    spec.tilesDown = 5;
    spec.windowWidth = 512;
    spec.windowHeight = 512;
    PanoramaTrackInfo info;
    InitPanoramaTrackInfo(info, kCubicPanorama);
    info.imageTileWidth = 230;
    info.imageTileHeight = 230;
    info.imageReferenceIndex = 1;
    CompleteViewLimits(spec, info);
    for (auto _ : state) {
        QTAtomContainer sample = nullptr;
        benchmark::DoNotOptimize(BuildPanoramaSample(spec, info, sample));
        QTDisposeAtomContainer(sample);
    }
}
BENCHMARK(BM_BuildPanoramaSampleFiveByFive)->Unit(benchmark::kMicrosecond);

} // namespace
