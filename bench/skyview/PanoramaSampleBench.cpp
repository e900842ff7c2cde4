// Targets, on one core: BuildPanoramaSample for a cube of 5 x 5 tiles (the 150 face-table entries
// and the three records) in at most 50 microseconds; a quality-2 panorama movie (six faces of
// 767 pixels in 2 x 2 tiles, JPEG) written from ready faces in at most 1 second.

#include "skyview/qtvr/PanoramaMovie.h"
#include "skyview/qtvr/PanoramaSample.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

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

void BM_WriteQualityTwoPanoramaMovie(benchmark::State& state)
{
    constexpr int16_t kSide = 767;
    // Faces of a star-like speckle over a gradient, so that the compressor has work like a sky's.
    std::vector<uint32_t> pixels[kCubeFaces];
    PixMap maps[kCubeFaces];
    PanoramaFaces faces{};
    for (int f = 0; f < kCubeFaces; ++f) {
        pixels[f].resize(size_t(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const uint32_t grey = uint32_t(y * 40 / kSide);
                const bool star = ((x * 7919 + y * 104729 + f * 31) % 997) == 0;
                const uint32_t v = star ? 255u : grey;
                pixels[f][size_t(y) * kSide + size_t(x)] = 0xFF000000u | v << 16 | v << 8 | (v + 10 > 255 ? 255 : v + 10);
            }
        maps[f].baseAddr = reinterpret_cast<Ptr>(pixels[f].data());
        maps[f].rowBytes = uint32_t(kSide) * 4;
        maps[f].bounds = {0, 0, kSide, kSide};
        faces[f] = &maps[f];
    }
    PanoramaMovieSpec spec;
    spec.tilesAcross = spec.tilesDown = 2;
    spec.imageQuality = 0x300;
    spec.duration = 7200;
    spec.windowWidth = spec.windowHeight = 512;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nc-bench-panorama-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    FSSpec output{};
    NativePathNameToFSSpec((folder / "sky.mov").c_str(), &output, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePanoramaMovie(spec, faces, nullptr, nullptr, output));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteQualityTwoPanoramaMovie)->Unit(benchmark::kMillisecond);

} // namespace
