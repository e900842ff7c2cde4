// Colours between RGB and HSL in 16-bit form, the locale comparison and the trailing-space end.

#include "framework/shell/ColourConversion.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourConversion, PureRedGoesToHSLAndBackLosingOneStepToTruncation)
{
    HSLColor hsl;
    RGBToHSL(RGBColor16{65535, 0, 0}, hsl);
    EXPECT_EQ(hsl, (HSLColor{0, 65535, 32767}));
    RGBColor16 rgb;
    HSLToRGB(HSLColor{0, 65535, 32767}, rgb);
    EXPECT_EQ(rgb, (RGBColor16{65534, 0, 0}));
}

TEST(ColourConversion, GreyHasNoHueAndAFullTurnIsTheSameColour)
{
    for (uint16_t hue : {uint16_t(0), uint16_t(20000), uint16_t(65535)}) {
        RGBColor16 rgb;
        HSLToRGB(HSLColor{hue, 0, 40000}, rgb);
        EXPECT_EQ(rgb.red, rgb.green);
        EXPECT_EQ(rgb.green, rgb.blue);
    }
    RGBColor16 atZero, atFullTurn;
    HSLToRGB(HSLColor{0, 40000, 30000}, atZero);
    HSLToRGB(HSLColor{65535, 40000, 30000}, atFullTurn);
    EXPECT_EQ(atZero, atFullTurn);

    HSLColor hsl{1, 1, 1};
    RGBToHSL(RGBColor16{30000, 30000, 30000}, hsl);
    EXPECT_EQ(hsl.hue, 0);
    EXPECT_EQ(hsl.saturation, 0);
}

TEST(ColourConversion, RoundTripsStayWithinAFewSteps)
{
    const RGBColor16 colours[] = {{0, 65535, 0}, {0, 0, 65535}, {12345, 54321, 30000}, {65535, 65535, 65535}, {0, 0, 0}};
    for (const RGBColor16& colour : colours) {
        HSLColor hsl;
        RGBToHSL(colour, hsl);
        RGBColor16 back;
        HSLToRGB(hsl, back);
        EXPECT_NEAR(back.red, colour.red, 8);
        EXPECT_NEAR(back.green, colour.green, 8);
        EXPECT_NEAR(back.blue, colour.blue, 8);
    }
}

TEST(TextUtilities, LocaleComparisonAndTheLastCharacterBeforeTrailingSpaces)
{
    EXPECT_EQ(CompareLocaleText("abc", "abd", 3, 3), -1);
    EXPECT_EQ(CompareLocaleText("abd", "abc", 3, 3), 1);
    EXPECT_EQ(CompareLocaleText("abc", "abc", 3, 3), 0);
    EXPECT_EQ(CompareLocaleText("ab", "abc", 2, 3), -1);

    const unsigned char spaces[] = "\x03   ";
    EXPECT_EQ(LastNonSpaceIndex(spaces, 3), 0);
    const unsigned char text[] = "\x05" "ab  x";
    EXPECT_EQ(LastNonSpaceIndex(text, 5), 5);
    EXPECT_EQ(LastNonSpaceIndex(text, 4), 2);
    EXPECT_EQ(LastNonSpaceIndex(text, 0), 0);
}

} // namespace
