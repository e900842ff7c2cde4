// Clamps, powers of two, the logarithmic slider and point distances.

#include "foundation/text/Clamps.h"

#include "math/Points.h"
#include "platform/quicktime/QuickDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(ClampsTest, ClampDoubleAndFloat)
{
    struct Case {
        double value, min, max, expected;
    } cases[] = {
        {NAN, 2, 4, 3},         {-kInfinity, 2, 4, 2}, {kInfinity, 2, 4, 4}, {5, 2, 4, 4},
        {3, 2, 4, 3},           {1, 2, 4, 2},          {NAN, 4, 2, 2},       {3, 4, 2, 2},
        {-kInfinity, 4, 2, 2},
    };
    for (const Case& c : cases) {
        double d = c.value;
        ClampDouble(&d, c.min, c.max);
        EXPECT_EQ(d, c.expected) << c.value << " in " << c.min << ".." << c.max;
        float f = float(c.value);
        ClampFloat(&f, float(c.min), float(c.max));
        EXPECT_EQ(f, float(c.expected)) << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(ClampsTest, WholeNumbers)
{
    EXPECT_EQ(Clamp(7, 0, 5), 5);
    EXPECT_EQ(Clamp(-1, 0, 5), 0);
    EXPECT_EQ(Clamp(3, 0, 5), 3);
    EXPECT_EQ(Clamp(3, 5, 0), 0);
    EXPECT_EQ(MaxOfThree(65535, 1, 2), 65535);
    EXPECT_EQ(MaxOfThree(1, 2, 3), 3);

    struct Case {
        uint32_t value, expected;
    } powers[] = {{0, 0},   {1, 1},           {2, 2},          {3, 4},
                  {64, 64}, {65, 128},        {0x80000000u, 0x80000000u},
                  {0x7FFFFFFFu, 0x80000000u}, {0x80000001u, 0}, {0xFFFFFFFFu, 0}};
    for (const Case& c : powers)
        EXPECT_EQ(NextPowerOfTwo(c.value), c.expected) << c.value;
}

TEST(ClampsTest, LogarithmicSlider)
{
    struct Case {
        double t, lo, hi, value;
    } cases[] = {
        {0, 1, 100, 1},     {0.5, 1, 100, 10},  {1, 1, 100, 100}, {2, 1, 100, 100},
        {-1, 1, 100, 1},    {0.5, 100, 1, 10},  {0.3, 7, 7, 7},   {0.5, 0, 10, 5},
        {0.5, -1, 10, 4.5}, {NAN, 1, 100, 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LogScaleToValue(c.t, c.lo, c.hi), c.value, 1e-12) << c.t << " " << c.lo;

    struct Inverse {
        double value, lo, hi, t;
    } inverses[] = {
        {10, 1, 100, 0.5}, {1000, 1, 100, 1}, {0.5, 1, 100, 0}, {5, 5, 5, 0.5},
        {5, 0, 10, 0.5},   {NAN, 1, 100, std::log10(50.5) / 2.0},  // NaN: the midpoint
    };
    for (const Inverse& c : inverses)
        EXPECT_NEAR(ValueToLogScale(c.value, c.lo, c.hi), c.t, 1e-12) << c.value << " " << c.lo;

    for (double t = 0.0; t <= 1.0; t += 0.125)
        EXPECT_NEAR(ValueToLogScale(LogScaleToValue(t, 0.01, 3000), 0.01, 3000), t, 1e-12);
}

TEST(ClampsTest, DistancesAndClearing)
{
    EXPECT_DOUBLE_EQ(PointDistance(TPoint16{0, 0}, TPoint16{3, 4}), 5.0);
    EXPECT_DOUBLE_EQ(PointDistance(TPoint16{-32768, -32768}, TPoint16{32767, 32767}),
                     65535.0 * std::sqrt(2.0));  // no 16-bit overflow
    EXPECT_DOUBLE_EQ(FPointDistance(FPoint{1.5f, 1.0f}, FPoint{-1.5f, 5.0f}), 5.0);

    unsigned char bytes[6] = {1, 2, 3, 4, 5, 6};
    ClearBytes(bytes + 1, 4);
    const unsigned char expected[6] = {1, 0, 0, 0, 0, 6};
    EXPECT_EQ(0, std::memcmp(bytes, expected, 6));
    ClearBytes(nullptr, 10);
}

}  // namespace

TEST(ClampsTest, PixelMapsAndPortPoints)
{
    // Row bytes carry two flag bits; only the rest counts. An image wider than 4095 32-bit
    // pixels keeps its true size.
    char pixels[4] = {};
    PixMap map;
    map.baseAddr = pixels;
    map.rowBytes = kPixMapFlag | 0x40;
    map.bounds = {0, 0, 100, 16};
    PixMap* mapPtr = &map;
    EXPECT_EQ(PixMapDataSize(&mapPtr), 6400);
    EXPECT_EQ(PixMapBaseAddress(&mapPtr), pixels);
    map.rowBytes = kPixMapFlag | (8192 * 4);
    EXPECT_EQ(PixMapDataSize(&mapPtr), 8192 * 4 * 100);
    map.bounds = {10, 0, 5, 16};
    EXPECT_EQ(PixMapDataSize(&mapPtr), 0);
    EXPECT_EQ(PixMapDataSize(nullptr), 0);
    EXPECT_EQ(PixMapBaseAddress(nullptr), nullptr);

    GrafPort port;
    port.globalOrigin = {20, 30};
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(&port);
    TRect16 rect;
    rect.top = 1;
    rect.left = 2;
    rect.bottom = 3;
    rect.right = 4;
    ConvertRectPoints(rect);
    SetPort(saved);
    EXPECT_EQ(rect.top, 21);
    EXPECT_EQ(rect.left, 32);
    EXPECT_EQ(rect.bottom, 23);
    EXPECT_EQ(rect.right, 34);
}
