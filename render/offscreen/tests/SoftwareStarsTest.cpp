// Stars drawn by the processor into the off-screen environment: the coverage curve, the squares
// and their coverage, white and coloured stars at each depth, the blob of large stars, the
// shade table's life and the icons by size class.
#include "render/offscreen/StarShading.h"

#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/ResourceFileFormat.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/colour/TGLColour.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// An environment of the format over (0, 0)-(rows, columns), black, its pixels locked.
struct StarEnv {
    StarEnv(uint32_t format, int16_t size, int16_t columns = 16, int16_t rows = 16)
    {
        PixMap map;
        map.pixelFormat = format;
        map.pixelSize = size;
        ok = environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, rows, columns},
                                   Point{0, 0}, &map);
        environment.GetPixelBase();
        environment.FillBlack();
    }
    // The colour bits of a pixel (32-bit alpha is left out).
    uint32_t At(int16_t x, int16_t y) { return environment.GetPixel(x, y, nullptr) & Mask(); }
    uint32_t Grey(uint16_t g) const { return environment.ColourToPixel(RGBColor{g, g, g}) & Mask(); }
    uint32_t White() const { return Grey(65535); }
    uint32_t Mask() const { return environment.GetDepth() == 32 ? 0xFFFFFFu : 0xFFFFFFFFu; }
    TScreenEnvironment environment;
    bool ok = false;
};

} // namespace

TEST(SoftwareStars, CoverageCurveLevelsAndIconClasses)
{
    const struct {
        int32_t coverage, intensity;
    } curve[] = {{0, 0}, {8518, 25554}, {8519, 25557}, {65535, 65406}};
    for (const auto& c : curve)
        EXPECT_EQ(CoverageToIntensity(c.coverage), c.intensity) << c.coverage;
    const struct {
        int32_t coverage, level;
    } levels[] = {{0, 0}, {1365, 0}, {1366, 1}, {32768, 12}, {65536, 24}};
    for (const auto& c : levels)
        EXPECT_EQ(CoverageLevel(c.coverage), c.level) << c.coverage;
    const struct {
        int32_t sizeClass, id;
    } icons[] = {{0, 407}, {7, 407}, {8, 408}, {9, 409}, {10, 410}, {11, 411}, {200, 411}, {-1, 411}};
    for (const auto& c : icons)
        EXPECT_EQ(kFirstStarIconID + StarIconIndexForClass(c.sizeClass), c.id) << c.sizeClass;
}

TEST(SoftwareStars, SquaresLightPixelsByTheAreaTheyCover)
{
    StarEnv env(kBGRAPixelFormat, 32);
    ASSERT_TRUE(env.ok);
    TScreenEnvironment& e = env.environment;
    e.BuildShadeTable();
    const uint32_t white = env.White();
    // One pixel exactly: full coverage there, nothing on the neighbours its loops also visit.
    e.DrawCoverageSquare(256, 256 * 3 + 128, 256 * 5 + 128, 0);
    EXPECT_EQ(env.At(5, 3), white);
    EXPECT_EQ(env.At(6, 3), 0u);
    EXPECT_EQ(env.At(5, 4), 0u);
    // Half a pixel on each of two: level 12's grey, 0x7F in each channel.
    e.DrawCoverageSquare(256, 256 * 8 + 128, 256 * 2, 0);
    EXPECT_EQ(env.At(1, 8), 0x7F7F7Fu);
    EXPECT_EQ(env.At(2, 8), 0x7F7F7Fu);
    // A small square on a pixel corner: 4096 to each of the four (level 2).
    e.DrawCoverageSquare(128, 256 * 12, 256 * 12, 0);
    for (int16_t x : {11, 12})
        for (int16_t y : {11, 12})
            EXPECT_EQ(env.At(x, y), env.Grey(uint16_t(2 * 65535 / 24))) << x << "," << y;
    // A coloured star at full coverage adds its colour; dimmed below.
    const TGLColour red(1.0f, 0.0f, 0.0f, 1.0f);
    e.DrawStar(256, 256 * 14 + 128, 256 * 1 + 128, &red);
    EXPECT_EQ(env.At(1, 14), 0xFF0000u);
    e.DrawStar(128, 256 * 14 + 128, 256 * 3 + 128, &red);
    // Coverage 16384 gives intensity (((16384 - 8519) >> 8) x 45952 >> 8) + 25557 = 30942.
    EXPECT_EQ(CoverageToIntensity(16384), 30942);
    EXPECT_EQ(env.At(3, 14), uint32_t((255 * 30942) >> 16) << 16);
}

TEST(SoftwareStars, LargeStarsAreRoundedBlobsOfThirteenSquares)
{
    StarEnv env(kBGRAPixelFormat, 32, 24, 24);
    ASSERT_TRUE(env.ok);
    TScreenEnvironment& e = env.environment;
    const int32_t centre = 256 * 12 + 128;
    e.DrawStar(1024, centre, centre, nullptr);
    EXPECT_EQ(env.At(12, 12), env.White());
    // The squares against the sides reach 624/256 pixels out: two pixels each way, not three.
    for (int16_t d : {-2, 2}) {
        EXPECT_NE(env.At(int16_t(12 + d), 12), 0u) << d;
        EXPECT_NE(env.At(12, int16_t(12 + d)), 0u) << d;
    }
    for (int16_t d : {-3, 3}) {
        EXPECT_EQ(env.At(int16_t(12 + d), 12), 0u) << d;
        EXPECT_EQ(env.At(12, int16_t(12 + d)), 0u) << d;
    }
    // Round, not square: the corners two pixels out diagonally stay darker than the sides.
    EXPECT_LT(env.At(14, 14), env.At(14, 12));
    // Symmetric under mirroring and turning.
    for (int16_t y = 8; y <= 16; ++y)
        for (int16_t x = 8; x <= 16; ++x) {
            EXPECT_EQ(env.At(x, y), env.At(int16_t(24 - x), y)) << x << "," << y;
            EXPECT_EQ(env.At(x, y), env.At(y, x)) << x << "," << y;
        }
    // Just below four pixels: one square of 1023/256 pixels.
    StarEnv one(kBGRAPixelFormat, 32, 24, 24);
    one.environment.DrawStar(1023, centre, centre, nullptr);
    EXPECT_EQ(one.At(10, 10) != 0, true);
    EXPECT_EQ(one.At(14, 14) != 0, true);
    EXPECT_EQ(one.At(15, 12), 0u);
}

TEST(SoftwareStars, EveryDepthAndTheShadeTableAfterConfigure)
{
    StarEnv env(kL565PixelFormat, 16);
    ASSERT_TRUE(env.ok);
    TScreenEnvironment& e = env.environment;
    EXPECT_FALSE(e.IsShadeTableValid());
    e.DrawStar(256, 128, 128, nullptr);
    EXPECT_TRUE(e.IsShadeTableValid());
    EXPECT_EQ(env.At(0, 0), 0xFFFFu);
    const TGLColour green(0.0f, 1.0f, 0.0f, 1.0f);
    e.DrawStar(128, 256 * 2 + 128, 256 * 2 + 128, &green);
    EXPECT_NE(env.At(2, 2) & 0x07E0, 0u);
    EXPECT_EQ(env.At(2, 2) & 0xF81F, 0u);

    // A new world: the table is stale until the next star rebuilds it in the new format.
    PixMap map;
    map.pixelFormat = kBGRAPixelFormat;
    map.pixelSize = 32;
    ASSERT_TRUE(e.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, 8, 8}, Point{0, 0}, &map));
    EXPECT_FALSE(e.IsShadeTableValid());
    e.GetPixelBase();
    e.FillBlack();
    e.DrawStar(256, 128, 128, nullptr);
    EXPECT_EQ(env.At(0, 0), 0xFFFFFFu);

    // 8 bits: a pixel of level 20 becomes white from four levels more.
    StarEnv indexed(8, 8);
    ASSERT_TRUE(indexed.ok);
    TScreenEnvironment& i8 = indexed.environment;
    i8.BuildShadeTable();
    // The index of level 20's grey has level 20 (its neighbours on the ramp have other indices).
    auto rampIndex = [&](uint32_t level) { return indexed.Grey(uint16_t(level * 65535 / 24)); };
    const uint32_t level20 = rampIndex(20);
    const uint32_t whiteIndex = indexed.White();
    for (uint32_t other : {rampIndex(21), rampIndex(22), rampIndex(23), whiteIndex})
        ASSERT_NE(level20, other);
    i8.SetPixel(3, 3, uint32_t(level20));
    i8.ShadePixel(3, 3, 10923); // level 4
    EXPECT_EQ(indexed.At(3, 3), whiteIndex);
    i8.SetPixel(4, 4, uint32_t(level20));
    i8.ShadePixel(4, 4, 5462); // level 2
    EXPECT_NE(indexed.At(4, 4), whiteIndex);
    // Outside the image nothing is written, not even the first pixel.
    i8.SetPixel(0, 0, 0);
    i8.BlendPixel(-1, 0, 30000, 5);
    i8.BlendPixel(0, 99, 30000, 5);
    EXPECT_EQ(indexed.At(0, 0), 0u);
}

TEST(SoftwareStars, HugeOrFarStarsCostNothingAndStayInside)
{
    StarEnv env(kBGRAPixelFormat, 32, 32, 32);
    ASSERT_TRUE(env.ok);
    TScreenEnvironment& e = env.environment;
    e.DrawStar(INT32_MIN, INT32_MIN, INT32_MIN, nullptr);
    e.DrawStar(1 << 20, INT32_MAX, INT32_MAX, nullptr);
    e.DrawStar(4000, -100000, 100000, nullptr);
    for (int16_t y = 0; y < 32; ++y)
        for (int16_t x = 0; x < 32; ++x)
            ASSERT_EQ(env.At(x, y), 0u) << x << "," << y;
    // A star larger than everything covers the image and stops at its edges.
    e.DrawStar(INT32_MAX, 4096, 4096, nullptr);
    EXPECT_EQ(env.At(0, 0), env.White());
    EXPECT_EQ(env.At(31, 31), env.White());

    // Without a world nothing draws.
    TScreenEnvironment empty;
    empty.DrawStar(1024, 1000, 1000, nullptr);
    EXPECT_FALSE(empty.IsShadeTableValid());
}

TEST(SoftwareStars, IconsByClassCentredOnThePoint)
{
    // Icons 407 .. 411: opaque white squares 3, 5, 7, 9 and 11 pixels wide.
    std::vector<ResourceFileEntry> entries;
    const auto folder = std::filesystem::temp_directory_path();
    for (int i = 0; i < kStarIconCount; ++i) {
        const int side = 3 + 2 * i;
        std::vector<uint32_t> pixels(size_t(side * side), 0xFFFFFFFFu);
        const std::string path = (folder / ("icon" + std::to_string(i) + ".png")).string();
        ASSERT_EQ(WriteImageFile(path.c_str(), pixels.data(), side, side, side * 4), noErr);
        std::ifstream file(path, std::ios::binary);
        std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), {});
        entries.push_back({FourCC("cicn"), int16_t(kFirstStarIconID + i), png});
    }
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(BuildResourceFile(entries, bytes, error)) << error;
    int16_t file = -1;
    ASSERT_EQ(OpenResourceFileFromMemory(bytes.data(), bytes.size(), &file), noErr);
    LoadStarIcons();
    CloseResFile(file);
    ASSERT_NE(gStarIcons[4].icon, nullptr);
    EXPECT_EQ(gStarIcons[4].width, 11);
    EXPECT_EQ(gStarIcons[4].halfWidth, 5);

    const struct {
        int32_t sizeClass;
        int16_t half;
    } cases[] = {{0, 1}, {8, 2}, {10, 4}, {-1, 5}};
    for (const auto& c : cases) {
        StarEnv env(kBGRAPixelFormat, 32, 32, 32);
        ASSERT_TRUE(env.ok);
        env.environment.BeginDraw();
        env.environment.DrawStarIcon(Point{16, 16}, c.sizeClass);
        EXPECT_EQ(env.At(int16_t(16 - c.half), 16), env.White()) << c.sizeClass;
        EXPECT_EQ(env.At(int16_t(16 + c.half), 16), env.White()) << c.sizeClass;
        EXPECT_EQ(env.At(int16_t(16 - c.half - 1), 16), 0u) << c.sizeClass;
        EXPECT_EQ(env.At(int16_t(16 + c.half + 1), 16), 0u) << c.sizeClass;
        env.environment.EndDraw();
    }
}
