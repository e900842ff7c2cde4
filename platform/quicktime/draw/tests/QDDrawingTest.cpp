// The media layer's worlds, regions, painting, text and pixel copies.
#include "platform/quicktime/draw/QDDrawing.h"

#include <gtest/gtest.h>

namespace {

uint32_t Pixel(GWorldPtr world, int h, int v)
{
    const PixMap& map = world->portPixMap;
    const auto* row = reinterpret_cast<const uint32_t*>(map.baseAddr + size_t(v) * PixMapRowBytes(map));
    return row[h] & 0xFFFFFF;
}

struct World {
    explicit World(Rect bounds) { result = NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0); }
    ~World()
    {
        DisposeGWorld(world);
        SetPort(nullptr);
    }
    GWorldPtr world = nullptr;
    OSErr result = noErr;
};

} // namespace

TEST(QDWorlds, SizesAndFailures)
{
    const struct {
        Rect bounds;
        OSErr result;
    } cases[] = {{{0, 0, 32, 32}, noErr},      {{10, 20, 50, 60}, noErr},
                 {{0, 0, 0, 10}, paramErr},    {{5, 5, 1, 1}, paramErr},
                 {{0, 0, 20000, 10}, memFullErr}, {{-32768, -32768, 32767, 32767}, memFullErr}};
    for (const auto& c : cases) {
        World w(c.bounds);
        EXPECT_EQ(w.result, c.result) << c.bounds.bottom;
        EXPECT_EQ(w.world != nullptr, c.result == noErr);
        if (w.world != nullptr) {
            EXPECT_EQ(w.world->portPixMap.pixelFormat, k32ARGBPixelFormat);
            EXPECT_EQ(Pixel(w.world, 0, 0), 0xFFFFFFu);
            EXPECT_TRUE(IsGWorld(w.world));
            EXPECT_NE(GetGWorldDC(w.world), nullptr);
        }
    }
    EXPECT_EQ(NewGWorld(nullptr, 32, nullptr, nullptr, nullptr, 0), paramErr);
}

TEST(QDWorlds, PaintingTextAndPolygonsLandInTheWorldsPixels)
{
    World w(Rect{0, 0, 40, 40});
    SetGWorld(w.world, nullptr);
    const RGBColor red{65535, 0, 0};
    RGBForeColor(&red);
    const Rect r{2, 3, 6, 8};
    PaintRect(&r);
    EXPECT_EQ(Pixel(w.world, 3, 2), 0xFF0000u);
    EXPECT_EQ(Pixel(w.world, 7, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(w.world, 8, 5), 0xFFFFFFu);
    const RGBColor blue{0, 0, 65535};
    RGBBackColor(&blue);
    EraseRect(&r);
    EXPECT_EQ(Pixel(w.world, 3, 2), 0x0000FFu);

    TextSize(12);
    MoveTo(2, 30);
    const unsigned char text[] = "\x03" "HHH";
    const int16_t width = StringWidth(text);
    DrawString(text);
    Point pen;
    GetPen(&pen);
    EXPECT_EQ(pen.h, 2 + width);
    FontInfo info{};
    GetFontInfo(&info);
    EXPECT_GT(info.ascent, 0);

    // Clipped to a rectangle, painting stops at its edge.
    const Rect clip{0, 0, 40, 20};
    ClipRect(&clip);
    const Rect wide{30, 10, 35, 30};
    PaintRect(&wide);
    EXPECT_EQ(Pixel(w.world, 15, 32), 0xFF0000u);
    EXPECT_EQ(Pixel(w.world, 25, 32), 0xFFFFFFu);
}

TEST(QDRegions, SetOperations)
{
    RgnHandle a = NewRgn(), b = NewRgn(), c = NewRgn();
    const Rect ra{0, 0, 10, 10}, rb{5, 5, 15, 15};
    RectRgn(a, &ra);
    RectRgn(b, &rb);
    SectRgn(a, b, c);
    Rect box;
    GetRegionBounds(c, &box);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);
    UnionRgn(a, b, c);
    GetRegionBounds(c, &box);
    EXPECT_EQ(box.right, 15);
    DiffRgn(a, a, c);
    EXPECT_TRUE(EmptyRgn(c));
    OffsetRgn(a, 100, 0);
    EXPECT_TRUE(PtInRgn(Point{5, 105}, a));
    SetEmptyRgn(a);
    EXPECT_TRUE(EmptyRgn(a));
    EXPECT_TRUE(EmptyRgn(nullptr));
    DisposeRgn(a);
    DisposeRgn(b);
    DisposeRgn(c);
}

TEST(QDCopyBits, StretchesAndClipsToTheMask)
{
    World source(Rect{0, 0, 2, 2});
    World target(Rect{0, 0, 8, 8});
    auto* pixels = reinterpret_cast<uint32_t*>(source.world->portPixMap.baseAddr);
    pixels[0] = 0x110000;
    pixels[1] = 0x002200;
    pixels[2] = 0x000033;
    pixels[3] = 0x444444;
    const Rect from{0, 0, 2, 2}, to{0, 0, 4, 4};
    CopyBits(&source.world->portPixMap, &target.world->portPixMap, &from, &to, srcCopy, nullptr);
    EXPECT_EQ(Pixel(target.world, 1, 1), 0x110000u);
    EXPECT_EQ(Pixel(target.world, 3, 0), 0x002200u);
    EXPECT_EQ(Pixel(target.world, 3, 3), 0x444444u);
    EXPECT_EQ(Pixel(target.world, 4, 4), 0xFFFFFFu);
    RgnHandle mask = NewRgn();
    const Rect maskRect{4, 4, 5, 5};
    RectRgn(mask, &maskRect);
    const Rect far{4, 4, 8, 8}, outside{-100, -100, 100, 100};
    CopyBits(&source.world->portPixMap, &target.world->portPixMap, &from, &far, srcCopy, mask);
    EXPECT_EQ(Pixel(target.world, 4, 4), 0x110000u);
    EXPECT_EQ(Pixel(target.world, 6, 6), 0xFFFFFFu);
    CopyBits(&source.world->portPixMap, &target.world->portPixMap, &from, &outside, srcCopy, nullptr);
    DisposeRgn(mask);
}

// The unscaled copy goes a row at a time; it must land exactly the pixels the pixel-by-pixel
// rule lands: each destination pixel inside the destination's bounds whose source pixel lies
// inside the source's bounds.
TEST(QDCopyBits, UnscaledCopiesLandWhereThePixelRuleLandsThem)
{
    const struct {
        Rect sourceBounds, targetBounds, from, to;
    } cases[] = {
        {{0, 0, 6, 7}, {0, 0, 9, 8}, {0, 0, 6, 7}, {1, 2, 7, 9}},        // inside
        {{0, 0, 6, 7}, {0, 0, 9, 8}, {-2, -3, 4, 4}, {5, 6, 11, 13}},    // cut on every side
        {{10, 20, 16, 27}, {-5, -4, 4, 4}, {9, 18, 14, 25}, {-7, -6, -2, 1}}, // moved bounds
        {{0, 0, 6, 7}, {0, 0, 9, 8}, {0, 0, 6, 7}, {20, 20, 26, 27}},    // nothing lands
    };
    for (const auto& c : cases) {
        World source(c.sourceBounds);
        World target(c.targetBounds);
        World expected(c.targetBounds);
        const PixMap& s = source.world->portPixMap;
        const PixMap& e = expected.world->portPixMap;
        for (int v = 0; v < c.sourceBounds.bottom - c.sourceBounds.top; ++v)
            for (int h = 0; h < c.sourceBounds.right - c.sourceBounds.left; ++h)
                reinterpret_cast<uint32_t*>(s.baseAddr + size_t(v) * PixMapRowBytes(s))[h] = uint32_t(0x010203 * (v * 16 + h + 1));
        for (int y = 0; y < c.to.bottom - c.to.top; ++y)
            for (int x = 0; x < c.to.right - c.to.left; ++x) {
                const int dv = c.to.top + y, dh = c.to.left + x, sv = c.from.top + y, sh = c.from.left + x;
                if (dv < c.targetBounds.top || dv >= c.targetBounds.bottom || dh < c.targetBounds.left ||
                    dh >= c.targetBounds.right || sv < c.sourceBounds.top || sv >= c.sourceBounds.bottom ||
                    sh < c.sourceBounds.left || sh >= c.sourceBounds.right)
                    continue;
                reinterpret_cast<uint32_t*>(e.baseAddr + size_t(dv - c.targetBounds.top) * PixMapRowBytes(e))[dh - c.targetBounds.left] =
                    reinterpret_cast<const uint32_t*>(s.baseAddr + size_t(sv - c.sourceBounds.top) * PixMapRowBytes(s))[sh - c.sourceBounds.left];
            }
        CopyBits(&s, &target.world->portPixMap, &c.from, &c.to, srcCopy, nullptr);
        for (int v = 0; v < c.targetBounds.bottom - c.targetBounds.top; ++v)
            for (int h = 0; h < c.targetBounds.right - c.targetBounds.left; ++h)
                ASSERT_EQ(Pixel(target.world, h, v), Pixel(expected.world, h, v)) << h << "," << v << " to.left " << c.to.left;
    }
}

// Within one map the pixel order of the copy shows: a copy one pixel to the right repeats the
// first source pixel along the row, as the pixel-by-pixel rule does.
TEST(QDCopyBits, ACopyWithinOneMapKeepsThePixelOrder)
{
    World w(Rect{0, 0, 1, 5});
    auto* row = reinterpret_cast<uint32_t*>(w.world->portPixMap.baseAddr);
    for (int h = 0; h < 5; ++h)
        row[h] = uint32_t(h + 1);
    const Rect from{0, 0, 1, 4}, to{0, 1, 1, 5}, same{0, 0, 1, 5};
    CopyBits(&w.world->portPixMap, &w.world->portPixMap, &same, &same, srcCopy, nullptr);
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(Pixel(w.world, h, 0), uint32_t(h + 1)) << "onto itself nothing changes";
    CopyBits(&w.world->portPixMap, &w.world->portPixMap, &from, &to, srcCopy, nullptr);
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(Pixel(w.world, h, 0), 1u) << h;
}

TEST(QDMisc, TicksAndImagesThatDoNotDecode)
{
    const uint32_t first = TickCount();
    uint32_t after = 0;
    Delay(1, &after);
    EXPECT_GE(after, first + 1);
    int w = 0, h = 0;
    uint32_t* pixels = nullptr;
    const unsigned char notPNG[] = "GIF89a....................";
    EXPECT_FALSE(DecodePNGImage(notPNG, sizeof notPNG, 1024, w, h, pixels));
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(GetPicture(128), nullptr); // no resource file open
    EXPECT_EQ(GetCursor(int16_t(303)), nullptr);
    MacSetCursor(nullptr);
}
