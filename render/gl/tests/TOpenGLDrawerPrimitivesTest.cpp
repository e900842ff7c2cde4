// Lines, fills, polygons, bands, stencil masks, alpha fixes and read-backs on the shared drawer;
// the mode mappings. Geometry is counted in GL_FEEDBACK mode, pixels are read back.
#include "render/gl/tests/DrawerTestSupport.h"

#include "platform/quicktime/draw/QDDrawing.h"
#include "render/gl/TGLPolygon.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <cmath>
#include <vector>

using namespace drawertest;

namespace {

TGLPolygon Square(float top, float left, float bottom, float right, TGLColour colour)
{
    TGLPolygon p;
    p.points = {{top, left}, {top, right}, {bottom, right}, {bottom, left}};
    p.centre = {(top + bottom) / 2, (left + right) / 2};
    p.colour = colour;
    return p;
}

TGLPolygon Circle(int count, float radius, FPoint centre, TGLColour colour)
{
    TGLPolygon p;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * M_PI * i / count;
        p.points.push_back({centre.v + float(radius * std::sin(a)), centre.h + float(radius * std::cos(a))});
    }
    p.centre = centre;
    p.colour = colour;
    return p;
}

// The number of polygons GL assembles from what the call draws.
template <class Draw> int CountPolygons(Draw draw)
{
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    int polygons = 0;
    for (GLint i = 0; i < used;) {
        const GLint token = GLint(buffer[size_t(i)]);
        if (token == GL_POLYGON_TOKEN) {
            const GLint n = GLint(buffer[size_t(i) + 1]);
            ++polygons;
            i += 2 + 2 * n;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            i += 5;
        } else if (token == GL_POINT_TOKEN) {
            i += 3;
        } else {
            i += 1;
        }
    }
    return polygons;
}

class PrimitiveTest : public DrawerFrameTest {};

TEST(ModeMappings, Tables)
{
    struct Transfer {
        int32_t mode, preset;
    } transfers[] = {{0, 5}, {36, 9}, {37, 3}, {1, 4}, {-1, 4}, {38, 4}};
    for (const Transfer& t : transfers)
        EXPECT_EQ(TransferModeToDrawMode(t.mode), t.preset) << t.mode;
    struct Kind {
        int32_t preset;
        double opacity;
        int32_t kind;
    } kinds[] = {{1, 1, 200}, {9, 1, 200}, {2, 1, 400}, {3, 1, 400}, {4, 1, 400}, {11, 1, 400},
                 {16, 1, 400}, {5, 0.96, 400}, {5, 0.97, 100}, {6, 1, 600}, {7, 1, 600},
                 {0, 1, 100}, {8, 1, 100}, {10, 1, 100}, {12, 1, 100}, {15, 1, 100}, {17, 1, 100},
                 {-4, 1, 100}};
    for (const Kind& k : kinds)
        EXPECT_EQ(DrawModeToMapKind(k.preset, k.opacity), k.kind) << k.preset << " " << k.opacity;
}

TEST_F(PrimitiveTest, FillsAndReadBackCoordinates)
{
    D().SetDrawMode(5);
    D().FillRect(FRect(10, 20, 30, 60), TGLColour(0.2f, 0.4f, 0.6f, 1));
    EXPECT_TRUE(Near(Pixel(20, 10), {51, 102, 153, 255}));
    EXPECT_TRUE(Near(Pixel(59, 29), {51, 102, 153, 255}));
    EXPECT_TRUE(Near(Pixel(60, 29), {0, 0, 0}));
    EXPECT_TRUE(Near(Pixel(20, 30), {0, 0, 0}));
    // Window pixel (0, 0) is GL row height - 1.
    D().FillRect(FRect(0, 0, 1, 1), TGLColour(1, 0, 0, 1));
    GLubyte top[4];
    glReadPixels(0, kHeight - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top);
    EXPECT_EQ(top[0], 255);
    EXPECT_TRUE(Near(Pixel(0, 0), {255, 0, 0}));
    TGLColour colour;
    for (auto [h, v] : {std::pair{-1, 0}, {0, -1}, {kWidth, 0}, {0, kHeight}, {INT32_MIN, INT32_MAX}})
        EXPECT_FALSE(D().ReadPixel(h, v, colour)) << h << " " << v;
}

TEST_F(PrimitiveTest, AnOpaqueAlphaBoxKeepsTheColoursBeneath)
{
    ASSERT_TRUE(D().HasDestinationAlpha()) << "the off-screen surface has 8 alpha bits";
    D().Clear(TGLColour(0, 0, 0, 0));
    D().SetDrawMode(5);
    D().FillRect(FRect(10, 20, 30, 60), TGLColour(0.2f, 0.4f, 0.6f, 0.5f));
    const std::vector<int> before = Pixel(30, 15);
    D().FillAlphaOpaque(FRect(12, 25, 20, 40));
    EXPECT_TRUE(Near(Pixel(30, 15), {before[0], before[1], before[2], 255})) << "inside: opaque, same colour";
    EXPECT_TRUE(Near(Pixel(50, 25), before)) << "outside the box nothing changes";
    EXPECT_TRUE(Near(Pixel(30, 5), {0, 0, 0, 0}));
}

TEST_F(PrimitiveTest, CaptureComesTopRowFirstAndIsClippedToTheFrame)
{
    D().SetDrawMode(5);
    D().FillRect(FRect(10, 10, 11, 110), TGLColour(1, 0, 0, 1)); // the capture's top row
    D().FillRect(FRect(59, 10, 60, 110), TGLColour(0, 0, 1, 1)); // its bottom row
    auto image = D().CaptureRect(TRect32(10, 10, 60, 110));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 100);
    EXPECT_EQ(image->height, 50);
    EXPECT_EQ(image->Pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(image->Pixel(99, 49) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(image->Pixel(50, 25) & 0xFFFFFFu, 0u);
    // Outside the frame: clipped, or nothing at all.
    auto clipped = D().CaptureRect(TRect32(-20, 150, 30, 400));
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->width, kWidth - 150);
    EXPECT_EQ(clipped->height, 30);
    EXPECT_EQ(D().CaptureRect(TRect32(200, 0, 300, 50)), nullptr);
    EXPECT_EQ(D().CaptureRect(TRect32(INT32_MIN, INT32_MIN, INT32_MIN + 5, INT32_MIN + 5)), nullptr);
    // The same pixels in a BGRA world over the program's memory, read through its pixel map.
    GrafPort* world = D().CaptureRectToWorld(TRect32(10, 10, 60, 110));
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->portRect.bottom - world->portRect.top, 50);
    EXPECT_EQ(world->portRect.right - world->portRect.left, 100);
    PixMapHandle map = GetGWorldPixMap(world);
    ASSERT_EQ(PixMapRowBytes(**map), 400u);
    const auto* base = reinterpret_cast<const uint8_t*>(GetPixBaseAddr(map));
    ASSERT_NE(base, nullptr);
    auto rgb = [&](int h, int v) { // the B, G, R bytes as 0xRRGGBB
        const uint8_t* p = base + size_t(v) * 400 + size_t(h) * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    for (int h : {0, 50, 99}) {
        EXPECT_EQ(rgb(h, 0), 0xFF0000u) << h; // the rectangle's top row first
        EXPECT_EQ(rgb(h, 25), 0u) << h;
        EXPECT_EQ(rgb(h, 49), 0x0000FFu) << h;
    }
    DisposeOffscreen(world);
    GrafPort* edge = D().CaptureRectToWorld(TRect32(-20, 150, 30, 400));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->portRect.right - edge->portRect.left, kWidth - 150);
    EXPECT_EQ(edge->portRect.bottom - edge->portRect.top, 30);
    DisposeOffscreen(edge);
    EXPECT_EQ(D().CaptureRectToWorld(TRect32(200, 0, 300, 50)), nullptr);
    // As a picture: the same pixels, top row first; the whole frame; nothing outside it.
    PicHandle picture = static_cast<PicHandle>(D().CaptureRectAsPicture(TRect32(10, 10, 60, 110)));
    ASSERT_NE(picture, nullptr);
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(DecodePicturePixels(picture, width, height, pixels));
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(pixels[0] & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(pixels[size_t(49) * 100 + 99] & 0xFFFFFFu, 0x0000FFu);
    KillPicture(picture);
    PicHandle frame = static_cast<PicHandle>(D().CaptureFrameAsPicture());
    ASSERT_NE(frame, nullptr);
    Rect bounds{};
    EXPECT_EQ(CheckPicture(frame, &bounds, nullptr), noErr);
    EXPECT_EQ(bounds.right - bounds.left, kWidth);
    KillPicture(frame);
    EXPECT_EQ(D().CaptureRectAsPicture(TRect32(200, 0, 300, 50)), nullptr);
    EXPECT_EQ(D().AddFrameToMovie(nullptr, TRect16{0, 0, 10, 10}, 1), -50);
}

TEST_F(PrimitiveTest, LinesAndTheirStipple)
{
    D().SetDrawMode(5);
    D().DrawLine({20.5f, 10}, {20.5f, 100}, TGLColour(0, 1, 0, 1), 1.0f, 0);
    EXPECT_TRUE(Near(Pixel(50, 20), {0, 255, 0}, 60));
    glEnable(GL_LINE_STIPPLE); // pattern 0 never touches it
    D().DrawLine({30.5f, 10}, {30.5f, 100}, TGLColour(0, 1, 0, 1), 1.0f, 0);
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    glDisable(GL_LINE_STIPPLE);
    D().DrawLine({40.5f, 0}, {40.5f, 64}, TGLColour(1, 1, 1, 1), 1.0f, 0x00FF);
    EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));
    GLint pattern = 0;
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
    EXPECT_EQ(pattern, 0x00FF);
    // Every other run of 8 pixels is left out.
    EXPECT_GT(Pixel(2, 40)[0], 128);
    EXPECT_LT(Pixel(10, 40)[0], 64);
    // Outside a frame nothing is drawn and no state changes, texturing included.
    D().BindTexture(7, false);
    D().EndDrawing();
    glEnable(GL_LINE_STIPPLE);
    D().DrawLine({50, 0}, {50, 100}, TGLColour(1, 1, 1, 1), 1.0f, 0x00FF);
    EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
    EXPECT_TRUE(D().IsTexturing());
    glDisable(GL_LINE_STIPPLE);
    ASSERT_TRUE(D().MakeCurrent());
    D().DisableTexturing();
}

TEST_F(PrimitiveTest, PolygonsFansAndBands)
{
    D().SetDrawMode(5);
    // An outline and a hole in the same winding fill only the ring.
    TGLPolygon outline = Square(10, 10, 90, 90, TGLColour(1, 0, 0, 1));
    TGLPolygon hole = Square(30, 30, 70, 70, TGLColour(1, 0, 0, 1));
    TessellatePolygons({&outline, &hole});
    EXPECT_TRUE(Near(Pixel(20, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(Pixel(50, 50), {0, 0, 0}));
    // Overlapping contours meet in combined vertices, which take an owner's colour.
    TGLPolygon a = Square(0, 100, 40, 140, TGLColour(0, 1, 0, 1));
    TGLPolygon b = Square(20, 120, 60, 160, TGLColour(0, 1, 0, 1));
    TessellatePolygons({&a, nullptr, &b});
    EXPECT_TRUE(Near(Pixel(110, 10), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(150, 50), {0, 255, 0}));
    EXPECT_TRUE(Near(Pixel(130, 30), {0, 0, 0})); // covered twice: outside by the odd rule
    TessellatePolygons({});

    // A fan shades from the centre's colour to the rim's.
    D().Clear(TGLColour(0, 0, 0, 1));
    D().SetDrawMode(6);
    TGLPolygon disc = Circle(24, 40, {50, 100}, TGLColour(0, 0, 1, 1));
    D().FillPolygonFan(&disc, TGLColour(1, 0, 0, 1));
    const std::vector<int> centre = Pixel(100, 50);
    const std::vector<int> rim = Pixel(137, 50);
    EXPECT_GT(centre[0], 240);
    EXPECT_LT(centre[2], 15);
    EXPECT_GT(rim[2], 200);
    EXPECT_LT(rim[0], 55);
    D().FillPolygonFan(nullptr, TGLColour());

    // A band of 12 and 12 points is 13 pairs: 12 quads, 24 triangles on Mesa.
    TGLPolygon inner = Circle(12, 10, {50, 50}, TGLColour(1, 1, 1, 1));
    TGLPolygon outer = Circle(12, 30, {50, 50}, TGLColour(1, 1, 1, 1));
    EXPECT_EQ(CountPolygons([&] { D().FillBetweenPolygons(&inner, &outer); }), 24);
    // An inner outline with fewer points is never read past its end.
    TGLPolygon shortInner = Circle(8, 10, {50, 50}, TGLColour(1, 1, 1, 1));
    EXPECT_EQ(CountPolygons([&] { D().FillBetweenPolygons(&shortInner, &outer); }), 16);
    EXPECT_EQ(CountPolygons([&] { D().FillBetweenPolygons(&outer, nullptr); }), 0);
    EXPECT_EQ(CountPolygons([&] { D().FillPolygonFan(&disc, TGLColour()); }), 24);
}

TEST_F(PrimitiveTest, StencilMasksInsideAndOutside)
{
    for (bool outside : {false, true}) {
        D().Clear(TGLColour(0, 0, 0, 1));
        D().SetDrawMode(9); // alpha-tested: a transparent fill would leave the mask empty
        auto* polygon = new TGLPolygon(Square(20, 20, 60, 60, TGLColour(1, 1, 1, 0)));
        D().BindTexture(7, false);
        D().SetStencilFromPolygon(polygon, outside);
        EXPECT_EQ(polygon, nullptr);
        EXPECT_FALSE(D().IsTexturing());
        D().SetDrawMode(5);
        D().FillRect(FRect(0, 0, kHeight, kWidth), TGLColour(1, 1, 0, 1));
        D().DisableStencil();
        EXPECT_TRUE(Near(Pixel(40, 40), outside ? std::vector<int>{0, 0, 0} : std::vector<int>{255, 255, 0})) << outside;
        EXPECT_TRUE(Near(Pixel(100, 80), outside ? std::vector<int>{255, 255, 0} : std::vector<int>{0, 0, 0})) << outside;
    }
    TGLPolygon* none = nullptr;
    D().SetStencilFromPolygon(none, false);
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(PrimitiveTest, AlphaFixesKeepTheColourUnderEveryPreset)
{
    ASSERT_TRUE(D().HasDestinationAlpha());
    for (int preset : {1, 3, 9, 10, 11, 17}) {
        D().SetDrawMode(5);
        D().FillRect(FRect(0, 0, 10, 10), TGLColour(0.8f, 0.4f, 0.2f, 1));
        D().SetDrawMode(preset);
        D().BindTexture(7, true);
        D().ClearAlpha();
        EXPECT_TRUE(Near(Pixel(5, 5), {204, 102, 51, 0})) << "preset " << preset;
        D().SetAlphaOpaqueInRect(FRect(0, 0, 5, 5));
        EXPECT_TRUE(Near(Pixel(2, 2), {204, 102, 51, 255})) << "preset " << preset;
        EXPECT_TRUE(Near(Pixel(7, 7), {204, 102, 51, 0})) << "preset " << preset;
        // The preset's state is back afterwards.
        GLint equation = 0;
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation);
        EXPECT_EQ(equation, preset == 17 ? GL_FUNC_REVERSE_SUBTRACT
                            : (preset == 10 || preset == 11) ? GL_MAX : GL_FUNC_ADD);
        D().DisableTexturing();
    }
}

} // namespace
