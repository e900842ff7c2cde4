#pragma once
// Test support: a video track of JPEG frames added to a movie through the standard compression,
// as the program's movie exports write one. Each frame's pixels (0xAARRGGBB, row after row) come
// from fill(frame, pixels), and each frame lasts `duration` units of the given time scale.

#include "platform/quicktime/movies/Movies.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

inline void AddJpegFrameTrack(Movie movie, int16_t width, int16_t height, int frames,
                              TimeScale scale, TimeValue duration,
                              const std::function<void(int, std::vector<uint32_t>&)>& fill)
{
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    PixMap map;
    map.baseAddr = reinterpret_cast<Ptr>(pixels.data());
    map.rowBytes = int16_t(width * 4);
    map.bounds = {0, 0, height, width};
    const Rect rect = {0, 0, height, width};
    StandardCompression* compression = OpenStandardCompression();
    ImageDescription* description = nullptr;
    ASSERT_EQ(SCCompressSequenceBegin(compression, &map, &rect, &description), noErr);
    Track track = NewMovieTrack(movie, Fixed(width) << 16, Fixed(height) << 16, 0);
    Media media = NewTrackMedia(track, VideoMediaType, scale, nullptr, 0);
    ASSERT_EQ(BeginMediaEdits(media), noErr);
    SampleDescription kind;
    kind.format = kCodecPhotoJPEG;
    kind.width = width;
    kind.height = height;
    for (int frame = 0; frame < frames; ++frame) {
        fill(frame, pixels);
        Handle data = nullptr;
        int32_t size = 0;
        int16_t sync = 0;
        ASSERT_EQ(SCCompressSequenceFrame(compression, &map, &rect, &data, &size, &sync), noErr);
        ASSERT_EQ(AddMediaSample(media, *data, uint32_t(size), duration, kind, 1, 0, nullptr),
                  noErr);
    }
    SCCompressSequenceEnd(compression);
    CloseStandardCompression(compression);
    ASSERT_EQ(EndMediaEdits(media), noErr);
    ASSERT_EQ(InsertMediaIntoTrack(track, 0, 0, GetMediaDuration(media), 0x00010000), noErr);
    EXPECT_EQ(GetMediaDuration(media), TimeValue(frames) * duration);
}

// Twelve 64 x 48 frames of a white bar on dark blue, the bar 5 pixels wide at x = 5 × frame.
inline void FillBarFrame(int frame, std::vector<uint32_t>& pixels)
{
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[size_t(y * 64 + x)] = (x / 5 == frame) ? 0xFFFFFFFFu : 0xFF102040u;
}
