// The star-brightness preview's samples: their places for frames of several widths, their sizes
// and colours from the star appearance, and the pixels they leave in an off-screen image.
#include "app/preferences/TStarBrightnessDisplay.h"

#include "render/colour/TGLColour.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "stars/appearance/TStarAppearance.h"
#include "stars/layer/StarCanvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Sample {
    float v, h, size;
    const TGLColour* colour;
};

// Stars as the off-screen path gives them: sub-pixel stars recorded and, with an image, plotted.
class SampleCanvas : public StarCanvas {
public:
    explicit SampleCanvas(TScreenEnvironment* environment = nullptr) : mEnvironment(environment) {}
    Path GetPath() const override { return Path::Offscreen; }
    bool SkyToWindow(const TCartesian&, FPoint&) override { return false; }
    double RadiansPerPixel() const override { return 0.001; }
    void PlotStar(int32_t size256, int32_t x256, int32_t y256, const TGLColour* colour) override
    {
        samples.push_back({float(y256) / 256.0f, float(x256) / 256.0f, float(size256) / 256.0f, colour});
        if (mEnvironment != nullptr)
            mEnvironment->DrawStar(size256, y256, x256, colour);
    }
    void PaintStarDisc(int32_t x, int32_t y, int32_t, const TGLColour* colour) override
    {
        samples.push_back({float(y), float(x), 99.0f, colour});
    }
    void DrawLine(const FPoint&, const FPoint&, const TGLColour&) override {}

    std::vector<Sample> samples;

private:
    TScreenEnvironment* mEnvironment;
};

TStarAppearance& Appearance()
{
    static TStarAppearance appearance = [] {
        TStarAppearance a;
        a.SetDefaults();
        a.BuildColourTable();
        return a;
    }();
    return appearance;
}

TEST(StarBrightnessDisplay, SamplesLieOnTheGridOfTheFramesWidth)
{
    const struct {
        int32_t width;
        float step;
    } frames[] = {{140, 10}, {149, 10}, {240, 20}, {31, 0}, {49, 0}, {30, -1}};
    for (const auto& frame : frames) {
        SampleCanvas canvas;
        DrawStarBrightnessSamples(canvas, Appearance(), frame.width, 6.0);
        ASSERT_EQ(canvas.samples.size(), 55u) << frame.width;
        for (int r = 0; r < 5; ++r)
            for (int i = 0; i < 11; ++i) {
                const Sample& s = canvas.samples[size_t(r * 11 + i)];
                EXPECT_FLOAT_EQ(s.v, 20.0f * float(r + 1)) << frame.width;
                EXPECT_FLOAT_EQ(s.h, 20.0f + frame.step * float(i)) << frame.width;
            }
    }
}

TEST(StarBrightnessDisplay, EachRowTakesItsColourAndBrighterStarsAreLarger)
{
    SampleCanvas canvas;
    const double limit = 6.0;
    DrawStarBrightnessSamples(canvas, Appearance(), 140, limit);
    ASSERT_EQ(canvas.samples.size(), 55u);
    const int32_t entries[] = {0, 24, 48, 72, 96};
    for (int r = 0; r < 5; ++r) {
        const TGLColour* expected = Appearance().GetStarColour(600 * r - 500, false);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(expected, &Appearance().GetEntry(entries[r])) << r;
        for (int i = 0; i < 11; ++i) {
            const Sample& s = canvas.samples[size_t(r * 11 + i)];
            const double radius = Appearance().GetStarRadius(false, 1.0, expected, double(i), limit, false);
            EXPECT_NEAR(s.size, radius, 1.0 / 256.0) << r << "," << i;
            if (s.size >= 2.0f) {
                EXPECT_EQ(s.colour, expected) << r << "," << i;
            }
            if (i > 0) {
                EXPECT_LE(s.size, canvas.samples[size_t(r * 11 + i - 1)].size) << r << "," << i;
            }
        }
        // Fainter than the limit, the samples all look alike.
        EXPECT_EQ(canvas.samples[size_t(r * 11 + 8)].size, canvas.samples[size_t(r * 11 + 10)].size);
    }
}

TEST(StarBrightnessDisplay, TheImageShowsElevenDiscsPerRowOnBlack)
{
    TScreenEnvironment environment;
    PixMap map;
    map.pixelFormat = kBGRAPixelFormat;
    map.pixelSize = 32;
    ASSERT_TRUE(environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 120, 140}, Point{0, 0}, &map));
    environment.GetPixelBase();
    environment.FillBlack();
    SampleCanvas canvas(&environment);
    DrawStarBrightnessSamples(canvas, Appearance(), 140, 6.0);
    std::vector<uint32_t> pixels(size_t(140 * 120));
    environment.ReadOpaquePixels(140, 120, pixels.data());
    const auto lit = [&](int x, int y) { return (pixels[size_t(y * 140 + x)] & 0xFFFFFF) != 0; };
    const auto litAround = [&](int cx, int cy) {
        int count = 0;
        for (int y = cy - 4; y <= cy + 4; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x)
                count += lit(x, y) ? 1 : 0;
        return count;
    };
    for (int row = 1; row <= 5; ++row) {
        int previous = 1000;
        for (int column = 0; column < 11; ++column) {
            const int x = 20 + 10 * column;
            const int y = 20 * row;
            const int here = litAround(x, y);
            if (column <= 5) { // brighter than the limit: a visible disc
                EXPECT_GT(here, 0) << "sample " << row << "," << column;
            }
            EXPECT_LE(here, previous) << "sample " << row << "," << column;
            previous = here;
        }
        // Black halfway between two rows.
        for (int x = 0; x < 140; ++x)
            EXPECT_FALSE(lit(x, 20 * row + 10)) << x << "," << 20 * row + 10;
    }
    EXPECT_FALSE(lit(5, 5));
    EXPECT_FALSE(lit(135, 115));
}

} // namespace
