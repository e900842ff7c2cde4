#include "render/offscreen/PixelFormats.h"

#include <gtest/gtest.h>

TEST(PixelFormats, NormalizingMapsEveryRequestToOneOfFourFormats)
{
    struct Case {
        uint32_t requested;
        uint32_t expected;
    };
    const Case cases[] = {
        {24, kBGRAPixelFormat},       {32, kBGRAPixelFormat},       {16, kL555PixelFormat},
        {kB565PixelFormat, kL555PixelFormat}, {kL565PixelFormat, kL565PixelFormat},
        {1, 8},                       {4, 8},                       {40, 8},
        {8, 8},                       {FourCC("RGBA"), kBGRAPixelFormat},
    };
    for (const Case& c : cases) {
        uint32_t format = 0;
        NormalizePixelFormat(c.requested, format);
        EXPECT_EQ(format, c.expected) << c.requested;
    }
}

TEST(PixelFormats, TheScreenIsProbedOnceAndIs32BitBGRA)
{
    ForgetScreenPixelFormat();
    uint32_t filled = 0;
    EXPECT_EQ(GetScreenPixelFormat(&filled), kBGRAPixelFormat);
    EXPECT_EQ(filled, kBGRAPixelFormat);
    EXPECT_EQ(GetScreenDepth(), 32u);
    uint32_t format = 0;
    NormalizePixelFormat(0, format);
    EXPECT_EQ(format, kBGRAPixelFormat);
}

TEST(PixelFormats, DirectDepthsAndMasks)
{
    uint32_t depth = 99;
    EXPECT_TRUE(GetDirectPixelDepth(kBGRAPixelFormat, depth));
    EXPECT_EQ(depth, 32u);
    EXPECT_TRUE(GetDirectPixelDepth(kL565PixelFormat, depth));
    EXPECT_EQ(depth, 16u);
    EXPECT_FALSE(GetDirectPixelDepth(8, depth));
    EXPECT_EQ(depth, 8u);
    depth = 99;
    EXPECT_FALSE(GetDirectPixelDepth(FourCC("RGBA"), depth));
    EXPECT_EQ(depth, 99u);

    uint32_t red = 1, green = 2, blue = 3;
    GetPixelFormatMasks(kL555PixelFormat, red, green, blue);
    EXPECT_EQ(red | green | blue, 0x7FFFu);
    GetPixelFormatMasks(kL565PixelFormat, red, green, blue);
    EXPECT_EQ(red, 0xF800u);
    EXPECT_EQ(green, 0x07E0u);
    red = green = blue = 7;
    GetPixelFormatMasks(8, red, green, blue);
    EXPECT_EQ(red + green + blue, 21u);
}

TEST(PixelFormats, ColourConversionsTruncate)
{
    const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    const RGBColor black{0, 0, 0};
    EXPECT_EQ(ColourToPixel555(white), 0xFFFFu);
    EXPECT_EQ(ColourToPixel555(black), 0x8000u);
    EXPECT_EQ(ColourToPixel565(white), 0xFFFFu);
    EXPECT_EQ(ColourToPixel565(black), 0u);
    EXPECT_EQ(ColourToPixel32(RGBColor{0x1234, 0x5678, 0x9ABC}), 0xFF12569Au);
    EXPECT_EQ(ColourToPixel565(RGBColor{0x07FF, 0x03FF, 0x0800}), 0x0001u);
}
