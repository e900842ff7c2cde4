// Rounded quadrilaterals: the passes by size, the corner cutting, the GDI drawing of outline and
// fill into an off-screen world, and the OpenGL drawing with its opacity on llvmpipe.
#include "render/offscreen/TRoundedQuad.h"

#include "math/Points.h"
#include "render/colour/TClippedPen.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/colour/TRGBColour.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

TEST(RoundedQuad, PassesGrowWithTheFigure)
{
    const struct {
        float side; // a square of this side from (0, 0): d = 1.5 side
        uint32_t points;
    } cases[] = {{5.0f, 4}, {5.34f, 8}, {13.0f, 8}, {14.0f, 16}, {34.0f, 32},
                 {81.0f, 64}, {100.0f, 64}, {134.0f, 128}, {1000.0f, 128}};
    for (const auto& c : cases) {
        TRoundedQuad quad;
        quad.Build(FPoint{0, 0}, FPoint{0, c.side}, FPoint{c.side, c.side}, FPoint{c.side, 0});
        EXPECT_EQ(quad.GetCount(), c.points) << c.side;
    }
}

TEST(RoundedQuad, ASquaresFirstCutIsARegularOctagon)
{
    TRoundedQuad quad;
    quad.Build(FPoint{0, 0}, FPoint{0, 100}, FPoint{100, 100}, FPoint{100, 0});
    EXPECT_EQ(quad.GetPasses(), 4u);
    EXPECT_EQ(quad.GetCount(), 64u);
    // A figure just past the first threshold is cut once: the same octagon on a small scale.
    TRoundedQuad small;
    small.Build(FPoint{0, 0}, FPoint{0, 10}, FPoint{10, 10}, FPoint{10, 0});
    ASSERT_EQ(small.GetCount(), 8u);
    const FPoint expected[8] = {{0, 2.9289323f}, {0, 7.0710677f}, {2.9289323f, 10},
                                {7.0710677f, 10}, {10, 7.0710677f}, {10, 2.9289323f},
                                {7.0710677f, 0}, {2.9289323f, 0}};
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(small.GetPoint(i).v, expected[i].v, 1e-5) << i;
        EXPECT_NEAR(small.GetPoint(i).h, expected[i].h, 1e-5) << i;
    }
    // Every side of the octagon has the same length.
    for (uint32_t i = 0; i < 8; ++i) {
        const FPoint& a = small.GetPoint(i);
        const FPoint& b = small.GetPoint((i + 1) % 8);
        EXPECT_NEAR(std::hypot(b.v - a.v, b.h - a.h), 4.1421356, 1e-4) << i;
    }
    // The middle of each side stays on the curve.
    EXPECT_NEAR(quad.GetPoint(0).v, 0.0f, 1e-4);
    bool touchesMiddle = false;
    for (uint32_t i = 0; i < quad.GetCount(); ++i)
        if (std::fabs(quad.GetPoint(i).h - 50.0f) < 2.0f && std::fabs(quad.GetPoint(i).v) < 1e-3f)
            touchesMiddle = true;
    EXPECT_TRUE(touchesMiddle);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    TRoundedQuad broken;
    broken.Build(FPoint{0, 0}, FPoint{nan, 100}, FPoint{100, 100}, FPoint{100, 0});
    EXPECT_EQ(broken.GetCount(), 0u);
}

TEST(RoundedQuad, GdiFillsFirstThenOutlines)
{
    TScreenEnvironment environment;
    PixMap map;
    map.pixelFormat = kBGRAPixelFormat;
    map.pixelSize = 32;
    ASSERT_TRUE(environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 64, 64},
                                      Point{0, 0}, &map));
    environment.BeginDraw();
    environment.FillBlack();
    gClippedPen.SetClipRect(TRect32(0, 0, 63, 63));
    const TRGBColour red(65535, 0, 0), blue(0, 0, 65535);
    DrawRoundedQuad(true, red, true, blue, FPoint{8, 8}, FPoint{8, 56}, FPoint{56, 56},
                    FPoint{56, 8}, FPoint{32, 32}, 0.25);
    auto colour = [&](int16_t x, int16_t y) { return environment.GetPixel(x, y, nullptr) & 0xFFFFFF; };
    EXPECT_EQ(colour(32, 32), 0x0000FFu) << "the fill, opacity unused";
    EXPECT_EQ(colour(32, 8), 0xFF0000u) << "the outline over the fill, touching the side";
    EXPECT_EQ(colour(9, 9), 0u) << "the corner is cut off";
    EXPECT_EQ(colour(2, 2), 0u);
    // Neither flag: nothing drawn.
    environment.FillBlack();
    DrawRoundedQuad(false, red, false, blue, FPoint{8, 8}, FPoint{8, 56}, FPoint{56, 56},
                    FPoint{56, 8}, FPoint{32, 32}, 1.0);
    EXPECT_EQ(colour(32, 32), 0u);
    EXPECT_EQ(colour(32, 8), 0u);
    environment.EndDraw();
}

// With OpenGL the opacity scales the colours: the fill adds half its colour, the outline over it
// is drawn in half its colour at full alpha.
class RoundedQuadOnOpenGL : public drawertest::DrawerFrameTest {};

TEST_F(RoundedQuadOnOpenGL, TheOpacityScalesBothColours)
{
    D().BeginSceneDrawing(nullptr);
    SetOpenGLRenderer(&D());
    ASSERT_EQ(GetOpenGLRenderer(), &D());
    D().Clear(TGLColour(0, 0, 0, 1));
    const TRGBColour red(65535, 0, 0), blue(0, 0, 65535);
    // The top side runs through the middle of a pixel row (smoothed lines cover it whole).
    DrawRoundedQuad(true, red, true, blue, FPoint{20.5f, 60}, FPoint{20.5f, 140}, FPoint{80.5f, 140},
                    FPoint{80.5f, 60}, FPoint{50.5f, 100}, 0.5);
    const std::vector<int> centre = Pixel(100, 50);
    EXPECT_NEAR(centre[2], 128, 2);
    EXPECT_EQ(centre[0], 0);
    // The outline crosses the middle of the top side.
    int outline = 0;
    for (int v = 18; v <= 22; ++v)
        outline = std::max(outline, Pixel(100, v)[0]);
    EXPECT_NEAR(outline, 128, 2);
    // The corner is cut off: nothing there.
    EXPECT_EQ(Pixel(62, 22)[2], 0);
    SetOpenGLRenderer(nullptr);
}
