// Target, on one core: adding one 640 x 480 frame to a recording (compressed as photo JPEG at
// high quality, then appended as a sample) in at most 15 ms.

#include "platform/quicktime/movies/Movies.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_AddJPEGFrameOf640x480(benchmark::State& state)
{
    constexpr int16_t kWidth = 640;
    constexpr int16_t kHeight = 480;
    // A dark sky with a speckle of stars and a horizon band, like a recorded view.
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool star = ((x * 7919 + y * 104729) % 613) == 0;
            const uint32_t v = star ? 240u : (y > 400 ? 60u : uint32_t(y / 20));
            pixels[size_t(y) * kWidth + size_t(x)] = 0xFF000000u | v << 16 | v << 8 | v;
        }
    PixMap map;
    map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
    map.rowBytes = uint32_t(kWidth) * 4;
    map.bounds = {0, 0, kHeight, kWidth};
    const Rect rect = {0, 0, kHeight, kWidth};
    Movie movie = NewMovie(0);
    Track track = NewMovieTrack(movie, kWidth << 16, kHeight << 16, 0);
    Media media = NewTrackMedia(track, VideoMediaType, 3000, nullptr, 0);
    BeginMediaEdits(media);
    StandardCompression* compression = OpenStandardCompression();
    const SCSpatialSettings spatial{kCodecPhotoJPEG, 0, 24, codecHighQuality};
    SCSetInfo(compression, scSpatialSettingsType, &spatial);
    ImageDescription* description = nullptr;
    SCCompressSequenceBegin(compression, &map, &rect, &description);
    SampleDescription kind;
    kind.format = kCodecPhotoJPEG;
    kind.width = kWidth;
    kind.height = kHeight;
    for (auto _ : state) {
        Handle data = nullptr;
        int32_t size = 0;
        int16_t sync = 0;
        SCCompressSequenceFrame(compression, &map, &rect, &data, &size, &sync);
        benchmark::DoNotOptimize(AddMediaSample(media, *data, uint32_t(size), 100, kind, 1, 0, nullptr));
    }
    SCCompressSequenceEnd(compression);
    CloseStandardCompression(compression);
    EndMediaEdits(media);
    DisposeMovie(movie);
}
BENCHMARK(BM_AddJPEGFrameOf640x480)->Unit(benchmark::kMillisecond);

} // namespace
