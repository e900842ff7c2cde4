// The software raster: the per-pixel rules, the keyed and stretched copies and the image mapper
// on exact-size pixel buffers (the sanitizer build catches any read or write past them).
#include "render/offscreen/SoftwareRaster.h"
#include "render/planet/ToneTable.h"

#include "framework/draw/TLabelScene.h"
#include "render/offscreen/PixelFormats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// A pixel map over a buffer of exactly rows x columns pixels, with its row table (-1 .. rows + 1).
struct TestMap {
    TestMap(int16_t columns, int16_t rows, int16_t pixelSize, uint32_t format = 0,
            int16_t top = 0, int16_t left = 0)
        : bytes(size_t(columns) * size_t(rows) * size_t(pixelSize / 8))
    {
        map.rowBytes = uint32_t(columns * (pixelSize / 8));
        map.bounds = Rect{top, left, int16_t(top + rows), int16_t(left + columns)};
        map.pixelSize = pixelSize;
        map.pixelFormat = format;
        map.baseAddr = reinterpret_cast<Ptr>(bytes.data());
        pointer = &map;
        table.resize(size_t(rows) + 3);
        table[0] = bytes.data();
        for (int i = 0; i <= rows; ++i)
            table[size_t(i) + 1] = bytes.data() + size_t(i) * map.rowBytes;
        table[size_t(rows) + 2] = table[size_t(rows) + 1];
    }
    PixMapHandle Handle() { return &pointer; }
    Ptr Base() { return map.baseAddr; }
    const uint8_t* const* Rows() const { return table.data() + 1; }
    uint32_t Get32(int row, int column) const
    {
        uint32_t v;
        std::memcpy(&v, bytes.data() + size_t(row) * map.rowBytes + size_t(column) * 4, 4);
        return v;
    }
    void Set32(int row, int column, uint32_t v)
    {
        std::memcpy(bytes.data() + size_t(row) * map.rowBytes + size_t(column) * 4, &v, 4);
    }
    uint16_t Get16(int row, int column) const
    {
        uint16_t v;
        std::memcpy(&v, bytes.data() + size_t(row) * map.rowBytes + size_t(column) * 2, 2);
        return v;
    }
    void Fill32(uint32_t v)
    {
        for (size_t i = 0; i < bytes.size() / 4; ++i)
            std::memcpy(bytes.data() + 4 * i, &v, 4);
    }
    // The positions of every pixel that is not zero (32 bits).
    std::set<std::pair<int, int>> Lit() const
    {
        std::set<std::pair<int, int>> lit;
        for (int r = 0; r < map.bounds.bottom - map.bounds.top; ++r)
            for (int c = 0; c < map.bounds.right - map.bounds.left; ++c)
                if (Get32(r, c) != 0)
                    lit.insert({r, c});
        return lit;
    }

    std::vector<uint8_t> bytes;
    PixMap map;
    PixMap* pointer = nullptr;
    std::vector<const uint8_t*> table;
};

// A 32-bit source whose pixel (r, c) is 0x00RRCC01 (never the key 0).
TestMap CountingSource(int16_t columns, int16_t rows)
{
    TestMap source(columns, rows, 32);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            source.Set32(r, c, uint32_t(r & 0xFF) << 16 | uint32_t(c & 0xFF) << 8 | 1);
    return source;
}

void Map(TestMap& destination, TestMap& source, FPoint p0, FPoint p1, FPoint p2, FPoint s0,
         FPoint s1, FPoint s2, int32_t kind, bool triangle, uint32_t intensity = 65536,
         uint32_t key = 0, uint32_t colour = 0, uint32_t newColour = 0)
{
    DrawImageParallelogram(destination.Handle(), destination.Base(), p0, p1, p2, source.Handle(),
                           source.Base(), s0, s1, s2, source.Rows(), key, kind, intensity,
                           newColour, colour, triangle);
}

} // namespace

TEST(SoftwareRaster, PerPixelRules)
{
    struct Case16 {
        uint32_t factor;
        uint16_t pixel;
        uint32_t format;
        uint16_t expected;
    };
    const Case16 cases16[] = {
        {2048, 0x7FFF, kL555PixelFormat, 0x0421}, {2048, 0x0000, kL555PixelFormat, 0x0000},
        {2049, 0x7FFF, kL555PixelFormat, 0x0000}, {100, 0xFFFF, kL565PixelFormat, 0x0821},
        {65536, 0x7FFF, kL555PixelFormat, 0x7FFF}, {70000, 0x1234, kL565PixelFormat, 0x1234},
        {32768, 0xFFFF, kL555PixelFormat, 0x3DEF}, {32768, 0xFFFF, kL565PixelFormat, 0x7BEF},
    };
    for (const Case16& c : cases16) {
        uint16_t pixel = c.pixel;
        ScalePixel16(c.factor, pixel, c.format);
        EXPECT_EQ(pixel, c.expected) << c.factor << " " << c.pixel;
    }
    uint32_t pixel = 0xFF804020;
    ScalePixel32(32768, pixel);
    EXPECT_EQ(pixel, 0x00402010u);
    pixel = 0xFF804020;
    ScalePixel32(65536, pixel);
    EXPECT_EQ(pixel, 0xFF804020u);

    // Adding saturates per channel and clears alpha; above 1.0 the source is added unscaled.
    EXPECT_EQ(AddScaledPixel32(0xFFF01008, 0x00200808, 65536), 0x00FF1810u);
    EXPECT_EQ(AddScaledPixel32(0, 0x00804020, 32768), 0x00402010u);
    EXPECT_EQ(AddScaledPixel32(0, 0x00804020, 131072), 0x00804020u);
    EXPECT_EQ(AddScaledPixel16(0x7C00, 0x0401, 65536, kL555PixelFormat), 0x7C01);
    EXPECT_EQ(AddScaledPixel16(0x07E0, 0x0020, 65536, kL565PixelFormat), 0x07E0);
    // Tint: max(s, t) + min(s, t) / 4.
    EXPECT_EQ(TintPixel32(0x00804000, 65536, 0x00400080), 0x00904080u);
    EXPECT_EQ(TintPixel32(0x00FFFFFF, 65536, 0x00FFFFFF), 0x00FFFFFFu);
}

TEST(SoftwareRaster, KeysFollowTheSourceAlpha)
{
    struct Case {
        uint32_t topLeft;
        uint32_t key;
        uint32_t expected;
    };
    const Case cases[] = {{0xFF000000, 0, 0xFF000000}, {0x00102030, 0, 0},
                          {0x12345678, 0x12345678, 0x12345678}, {0x00102030, 0xFF000000, 0}};
    for (const Case& c : cases) {
        TestMap source(2, 2, 32);
        source.Set32(0, 0, c.topLeft);
        EXPECT_EQ(AdjustKeyToSourceAlpha(source.Handle(), c.key), c.expected) << c.topLeft;
    }
    TestMap source16(2, 2, 16, kL555PixelFormat);
    const uint16_t opaque = 0x8000;
    std::memcpy(source16.bytes.data(), &opaque, 2);
    EXPECT_EQ(AdjustKeyToSourceAlpha(source16.Handle(), 0x0000), 0x8000u);
    TestMap source8(2, 2, 8);
    EXPECT_EQ(AdjustKeyToSourceAlpha(source8.Handle(), 0x1FF), 0x1FFu);
}

TEST(SoftwareRaster, KeyedCopiesStayInsideBothMaps)
{
    // 8 bits: a factor below 1.0 copies without dimming; the key is skipped.
    TestMap source8(4, 4, 8), destination8(4, 4, 8);
    for (size_t i = 0; i < source8.bytes.size(); ++i)
        source8.bytes[i] = uint8_t(i);
    CopyPixMapRectKeyed(destination8.Handle(), destination8.Base(), TRect16{0, 0, 4, 4},
                        source8.Handle(), source8.Base(), TRect16{0, 0, 4, 4}, 5, 1000);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(destination8.bytes[i], i == 5 ? 0 : i) << i;

    // 32 bits dimmed; the key is tested on the undimmed pixel.
    TestMap source(3, 3, 32), destination(3, 3, 32);
    source.Fill32(0x00804020);
    source.Set32(1, 1, 0x00FFFFFF);
    CopyPixMapRectKeyed(destination.Handle(), destination.Base(), TRect16{0, 0, 3, 3},
                        source.Handle(), source.Base(), TRect16{0, 0, 3, 3}, 0x00FFFFFF, 32768);
    EXPECT_EQ(destination.Get32(0, 0), 0x00402010u);
    EXPECT_EQ(destination.Get32(1, 1), 0u);

    // A source rectangle reaching past the source: only the overlap is copied.
    TestMap small = CountingSource(2, 2);
    TestMap wide(6, 6, 32);
    CopyPixMapRectKeyed(wide.Handle(), wide.Base(), TRect16{1, 1, 6, 6}, small.Handle(),
                        small.Base(), TRect16{0, 0, 5, 5}, 0, 65536);
    EXPECT_EQ(wide.Lit(), (std::set<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    EXPECT_EQ(wide.Get32(2, 2), small.Get32(1, 1));

    // Pairs that do not qualify draw nothing.
    TestMap other16(3, 3, 16);
    CopyPixMapRectKeyed(other16.Handle(), other16.Base(), TRect16{0, 0, 3, 3}, source.Handle(),
                        source.Base(), TRect16{0, 0, 3, 3}, 0, 65536);
    CopyPixMapRectKeyed(nullptr, destination.Base(), TRect16{0, 0, 3, 3}, source.Handle(),
                        source.Base(), TRect16{0, 0, 3, 3}, 0, 65536);
    for (uint8_t b : other16.bytes)
        EXPECT_EQ(b, 0);
}

TEST(SoftwareRaster, StretchedCopiesClipTheSourceAndAdd)
{
    TestMap source = CountingSource(10, 10);
    TestMap destination(20, 20, 32);
    TRect16 sourceRect{0, 0, 10, 20};
    StretchPixMapRectKeyed(destination.Handle(), destination.Base(), TRect16{0, 0, 20, 20},
                           source.Handle(), source.Base(), sourceRect, 0, 0);
    EXPECT_EQ(sourceRect, (TRect16{0, 0, 10, 10}));
    // Each source pixel covers 2 x 2 destination pixels.
    EXPECT_EQ(destination.Get32(0, 0), source.Get32(0, 0));
    EXPECT_EQ(destination.Get32(1, 1), source.Get32(0, 0));
    EXPECT_EQ(destination.Get32(19, 19), source.Get32(9, 9));
    EXPECT_EQ(destination.Get32(4, 7), source.Get32(2, 3));

    // Mode 100 adds, saturating; a destination reaching past its map is cut.
    TestMap bright(2, 2, 32), target(3, 3, 32);
    bright.Fill32(0x00C0C0C0);
    target.Fill32(0x00808080);
    TRect16 whole{0, 0, 2, 2};
    StretchPixMapRectKeyed(target.Handle(), target.Base(), TRect16{1, 1, 5, 5}, bright.Handle(),
                           bright.Base(), whole, 0, 100);
    EXPECT_EQ(target.Get32(0, 0), 0x00808080u);
    EXPECT_EQ(target.Get32(2, 2), 0x00FFFFFFu);

    // The same key leaves the same pixels as a keyed copy of kind 200.
    TestMap keyed(4, 4, 32);
    keyed.Fill32(0xFF000000);
    keyed.Set32(1, 2, 0xFF112233);
    TestMap viaStretch(4, 4, 32), viaMapper(4, 4, 32);
    TRect16 all{0, 0, 4, 4};
    StretchPixMapRectKeyed(viaStretch.Handle(), viaStretch.Base(), all, keyed.Handle(),
                           keyed.Base(), all, 0, 0);
    Map(viaMapper, keyed, FPoint{0, 0}, FPoint{0, 4}, FPoint{4, 0}, FPoint{0, 0}, FPoint{0, 4},
        FPoint{4, 0}, kRasterKeyedCopy, false);
    EXPECT_EQ(viaStretch.Lit(), (std::set<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(viaMapper.Lit(), viaStretch.Lit());
}

TEST(SoftwareRaster, TrianglesAndParallelogramsShareTheirFirstHalf)
{
    TestMap source = CountingSource(16, 16);
    TestMap triangle(16, 16, 32), parallelogram(16, 16, 32);
    const FPoint p0{2, 2}, p1{2, 12}, p2{12, 2};
    Map(triangle, source, p0, p1, p2, FPoint{0, 0}, FPoint{0, 10}, FPoint{10, 0}, kRasterCopy, true);
    Map(parallelogram, source, p0, p1, p2, FPoint{0, 0}, FPoint{0, 10}, FPoint{10, 0}, kRasterCopy,
        false);
    const auto inTriangle = triangle.Lit();
    const auto inParallelogram = parallelogram.Lit();
    ASSERT_FALSE(inTriangle.empty());
    for (const auto& pixel : inTriangle) {
        EXPECT_TRUE(inParallelogram.count(pixel)) << pixel.first << "," << pixel.second;
        EXPECT_EQ(triangle.Get32(pixel.first, pixel.second),
                  parallelogram.Get32(pixel.first, pixel.second));
    }
    // The parallelogram is the square, the triangle about half of it.
    EXPECT_EQ(inParallelogram.size(), 100u);
    EXPECT_GT(inTriangle.size(), 40u);
    EXPECT_LT(inTriangle.size(), 60u);
    // The identity map copies pixel for pixel (source point at the span's start).
    EXPECT_EQ(parallelogram.Get32(5, 7), source.Get32(3, 5));

    // Three corners on one line draw nothing.
    TestMap line(16, 16, 32);
    Map(line, source, FPoint{2, 2}, FPoint{6, 6}, FPoint{10, 10}, FPoint{0, 0}, FPoint{0, 10},
        FPoint{10, 0}, kRasterCopy, true);
    EXPECT_TRUE(line.Lit().empty());
}

TEST(SoftwareRaster, AFigureTooSmallForItsSourceTakesTheCentroidPixel)
{
    TestMap source = CountingSource(400, 400);
    TestMap destination(1024, 1024, 32);
    Map(destination, source, FPoint{1000, 1000}, FPoint{1000, 1010}, FPoint{1010, 1000},
        FPoint{0, 0}, FPoint{0, 400}, FPoint{400, 0}, kRasterCopy, true);
    const auto lit = destination.Lit();
    ASSERT_FALSE(lit.empty());
    for (const auto& pixel : lit)
        EXPECT_EQ(destination.Get32(pixel.first, pixel.second), source.Get32(133, 133));
}

TEST(SoftwareRaster, ShadeRecolourTintAndEightBitKinds)
{
    TestMap source(8, 8, 32), destination(8, 8, 32);
    source.Fill32(0x00F8F8F8);
    const FPoint p0{0, 0}, p1{0, 8}, p2{8, 0};
    // Brightness word 0: the ambient level alone; (248 x 2114) >> 16 = 7.
    SetShadingAmbient(1.0 / 31.0);
    Map(destination, source, p0, p1, p2, p0, p1, p2, kRasterShade, false, 0);
    EXPECT_EQ(destination.Get32(3, 3), 0x00070707u);
    // Full brightness at every corner keeps the pixel (alpha cleared).
    Map(destination, source, p0, p1, p2, p0, p1, p2, kRasterShade, false, 0xFFFFFF00);
    EXPECT_EQ(destination.Get32(4, 4), 0x00F8F8F8u);
    SetShadingAmbient(0.0);

    // Recolour: only destination pixels of the match colour change.
    destination.Fill32(0x00000011);
    destination.Set32(2, 2, 0x00000022);
    Map(destination, source, p0, p1, p2, p0, p1, p2, kRasterRecolour, false, 65536, 0, 0x11, 0x99);
    EXPECT_EQ(destination.Get32(1, 1), 0x99u);
    EXPECT_EQ(destination.Get32(2, 2), 0x22u);

    // Tint at half intensity: max(124, 0x40) + min / 4.
    Map(destination, source, p0, p1, p2, p0, p1, p2, kRasterTint, false, 32768, 0, 0x00404040);
    EXPECT_EQ(destination.Get32(1, 1), 0x008C8C8Cu);

    // 8 bits: tint and shade draw nothing, add is a keyed copy.
    TestMap source8(4, 4, 8), destination8(4, 4, 8);
    std::fill(source8.bytes.begin(), source8.bytes.end(), uint8_t(7));
    for (int32_t kind : {kRasterTint, kRasterShade}) {
        DrawImageParallelogram(destination8.Handle(), destination8.Base(), FPoint{0, 0},
                               FPoint{0, 4}, FPoint{4, 0}, source8.Handle(), source8.Base(),
                               FPoint{0, 0}, FPoint{0, 4}, FPoint{4, 0}, source8.Rows(), 0, kind,
                               65536, 0, 0, false);
        for (uint8_t b : destination8.bytes)
            EXPECT_EQ(b, 0) << kind;
    }
    DrawImageParallelogram(destination8.Handle(), destination8.Base(), FPoint{0, 0}, FPoint{0, 4},
                           FPoint{4, 0}, source8.Handle(), source8.Base(), FPoint{0, 0},
                           FPoint{0, 4}, FPoint{4, 0}, source8.Rows(), 0, kRasterAdd, 65536, 0, 0,
                           false);
    EXPECT_EQ(destination8.bytes[5], 7);
}

TEST(SoftwareRaster, SmoothingBlendsInsideTheSourceOnly)
{
    // Rows of 0x10, 0x20, 0x30, 0x40 grey.
    TestMap source(4, 4, 32);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            source.Set32(r, c, uint32_t(0x10 * (r + 1)) * 0x010101u);
    SetImageSmoothing(true);
    struct Case {
        float v; // source row coordinate at the destination pixel
        uint32_t expected;
    };
    // Top half of the first row: row -1 reads row 0. Bottom half of the last row: the lower
    // samples repeat the upper right one. Between rows: the blend.
    const Case cases[] = {{0.25f, 0x101010}, {3.75f, 0x404040}, {1.0f, 0x181818}};
    for (const Case& c : cases) {
        TestMap destination(1, 1, 32);
        const FPoint s0{c.v, 1.5f};
        DrawImageParallelogram(destination.Handle(), destination.Base(), FPoint{0, 0},
                               FPoint{0, 1}, FPoint{1, 0}, source.Handle(), source.Base(), s0,
                               FPoint{c.v, 1.5f + 1e-3f}, FPoint{c.v + 1e-3f, 1.5f},
                               source.Rows(), 0, kRasterShade, 0xFFFFFF00, 0, 0, false);
        EXPECT_EQ(destination.Get32(0, 0) & 0xFFFFFF, c.expected) << c.v;
    }
    SetImageSmoothing(false);
}

TEST(SoftwareRaster, FarCornersAndSourcesOutsideDrawSafely)
{
    TestMap source = CountingSource(4, 4);
    TestMap destination(16, 16, 32);
    // Source points far outside: every row misses the table's range, nothing is read.
    Map(destination, source, FPoint{0, 0}, FPoint{0, 16}, FPoint{16, 0}, FPoint{1e6f, 1e6f},
        FPoint{1e6f, 1e6f + 4}, FPoint{1e6f + 4, 1e6f}, kRasterCopy, false);
    EXPECT_TRUE(destination.Lit().empty());
    Map(destination, source, FPoint{0, 0}, FPoint{0, 16}, FPoint{16, 0}, FPoint{-5e4f, 3e4f},
        FPoint{-5e4f, 3e4f + 4}, FPoint{-5e4f + 4, 3e4f}, kRasterCopy, false);
    EXPECT_TRUE(destination.Lit().empty());
    // Corners far outside the destination, huge or not finite: saturated, cut, or nothing.
    Map(destination, source, FPoint{-3e9f, -3e9f}, FPoint{-3e9f, 3e9f}, FPoint{3e9f, -3e9f},
        FPoint{0, 0}, FPoint{0, 4}, FPoint{4, 0}, kRasterCopy, false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Map(destination, source, FPoint{nan, 0}, FPoint{0, 16}, FPoint{16, 0}, FPoint{0, 0},
        FPoint{0, 4}, FPoint{4, 0}, kRasterCopy, false);
    // A destination whose bounds do not start at zero is addressed in its own coordinates.
    TestMap moved(8, 8, 32, 0, 100, 200);
    Map(moved, source, FPoint{100, 200}, FPoint{100, 204}, FPoint{104, 200}, FPoint{0, 0},
        FPoint{0, 4}, FPoint{4, 0}, kRasterCopy, false);
    EXPECT_EQ(moved.Get32(0, 0), source.Get32(0, 0));
    EXPECT_EQ(moved.Get32(3, 3), source.Get32(3, 3));
    EXPECT_EQ(moved.Get32(5, 5), 0u);
}

TEST(SoftwareRaster, KeyedTrianglesCopyOnly)
{
    TestMap source(4, 4, 16, kL565PixelFormat), destination(8, 8, 16, kL565PixelFormat);
    for (size_t i = 0; i < source.bytes.size(); i += 2) {
        const uint16_t v = i == 0 ? 0 : 0x1234;
        std::memcpy(source.bytes.data() + i, &v, 2);
    }
    DrawImageTriangleKeyed(destination.Handle(), destination.Base(), FPoint{0, 0}, FPoint{0, 8},
                           FPoint{8, 0}, source.Handle(), source.Base(), FPoint{0, 0},
                           FPoint{0, 4}, FPoint{4, 0}, source.Rows(), 0);
    EXPECT_EQ(destination.Get16(0, 0), 0) << "the key";
    EXPECT_EQ(destination.Get16(2, 3), 0x1234);
    EXPECT_EQ(destination.Get16(7, 7), 0) << "outside the triangle";
}

TEST(SoftwareRaster, AngledLabelTextIsMappedByTheInstalledMapper)
{
    InstallSoftwareLabelMapper();
    TImageParallelogramMapper* mapper = GetImageParallelogramMapper();
    ASSERT_NE(mapper, nullptr);
    // The painter's table: the entry before row 0, the rows, the end of the pixels twice.
    TestMap text = CountingSource(8, 4);
    std::vector<const uint8_t*> rows(4 + 3);
    rows[0] = text.bytes.data();
    for (int i = 0; i <= 4; ++i)
        rows[size_t(i) + 1] = text.bytes.data() + size_t(i) * text.map.rowBytes;
    rows[6] = rows[5];
    TestMap screen(32, 32, 32);
    // The text's rectangle laid upright at (10, 5): its pixels land one for one.
    mapper->DrawImageParallelogram(rows.data(), text.map, Rect{0, 0, 4, 8}, FPoint{10, 5},
                                   FPoint{10, 13}, FPoint{14, 5}, screen.map, kRasterCopy);
    EXPECT_EQ(screen.Get32(10, 5), text.Get32(0, 0));
    EXPECT_EQ(screen.Get32(13, 12), text.Get32(3, 7));
    EXPECT_EQ(screen.Get32(14, 5), 0u);
    EXPECT_EQ(screen.Lit().size(), 32u);
}

TEST(SoftwareRaster, WideWorldsAddressTheirRowsWithTheFullStride)
{
    // 4200 pixels of 32 bits: rows of 16800 bytes, past what 14 bits of row bytes hold.
    TestMap wide(4200, 3, 32);
    TestMap source = CountingSource(4, 2);
    Map(wide, source, FPoint{1, 4150}, FPoint{1, 4154}, FPoint{3, 4150}, FPoint{0, 0},
        FPoint{0, 4}, FPoint{2, 0}, kRasterCopy, false);
    EXPECT_EQ(wide.Get32(1, 4150), source.Get32(0, 0));
    EXPECT_EQ(wide.Get32(2, 4153), source.Get32(1, 3));
    EXPECT_EQ(wide.Lit().size(), 8u);
    TestMap copy(4200, 3, 32);
    CopyPixMapRectKeyed(copy.Handle(), copy.Base(), TRect16{1, 4190, 3, 4194}, source.Handle(),
                        source.Base(), TRect16{0, 0, 2, 4}, 0, 65536);
    EXPECT_EQ(copy.Get32(2, 4193), source.Get32(1, 3));
    EXPECT_EQ(copy.Lit().size(), 8u);
}
