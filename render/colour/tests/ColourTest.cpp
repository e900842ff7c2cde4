// Float colours, 16-bit colours and their Windows form.

#include "render/colour/TGLColour.h"
#include "render/colour/TRGBColour.h"

#include "render/colour/tests/RecordingPort.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace {

void ExpectColour(const TGLColour& colour, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(colour.red, r);
    EXPECT_FLOAT_EQ(colour.green, g);
    EXPECT_FLOAT_EQ(colour.blue, b);
    EXPECT_FLOAT_EQ(colour.alpha, a);
}

TEST(GLColourTest, ConversionsToAndFromSixteenBits)
{
    RGBColor rgb;
    TGLColour(1.0f, 0.0f, 0.5f, 0.3f).GetRGBColor(&rgb);
    EXPECT_EQ(rgb, (RGBColor{65535, 0, 32768}));
    // Out of range and not-a-number components saturate instead of wrapping.
    TGLColour(1.7f, -0.2f, std::nanf(""), 1.0f).GetRGBColor(&rgb);
    EXPECT_EQ(rgb, (RGBColor{65535, 0, 0}));
    TGLColour().GetRGBColor(nullptr);

    // Every 16-bit value survives the trip through float.
    for (uint32_t value = 0; value <= 65535; ++value) {
        const RGBColor original{uint16_t(value), uint16_t(65535 - value), uint16_t(value / 2)};
        TGLColour(original).GetRGBColor(&rgb);
        ASSERT_EQ(rgb, original) << value;
    }
    ExpectColour(TGLColour(RGBColor{65535, 0, 0}), 1.0f, 0.0f, 0.0f, 1.0f);
    ExpectColour(TGLColour(), 1.0f, 1.0f, 1.0f, 1.0f);
}

TEST(GLColourTest, Arithmetic)
{
    TGLColour colour(0.6f, 0.2f, 0.1f, 0.5f);
    colour.ScaleRGB(2.0f);
    ExpectColour(colour, 1.0f, 0.4f, 0.2f, 0.5f);

    colour.Set(0.2f, 0.5f, 0.9f, 0.5f);
    colour.AddRGB(0.3f);
    ExpectColour(colour, 0.5f, 0.8f, 1.0f, 0.5f);

    colour.Set(1.5f, 0.25f, 0.0f, 0.7f);
    colour.Invert();
    ExpectColour(colour, -0.5f, 0.75f, 1.0f, 0.7f);

    colour.Set(0.1f, 0.1f, 0.1f, 0.1f);
    colour.Blend(TGLColour(2.0f, 0.5f, -1.0f, 3.0f), 1.0f);
    ExpectColour(colour, 1.0f, 0.5f, 0.0f, 3.0f);
    colour.Set(0.0f, 1.0f, 0.0f, 1.0f);
    colour.Blend(TGLColour(1.0f, 0.0f, 0.0f, 0.0f), 0.25f);
    ExpectColour(colour, 0.25f, 0.75f, 0.0f, 0.75f);

    colour.Set(std::nanf(""), 2.0f, -1.0f, std::nanf(""));
    colour.ClampRGB();
    EXPECT_EQ(colour.red, 0.0f);
    EXPECT_EQ(colour.green, 1.0f);
    EXPECT_EQ(colour.blue, 0.0f);
    EXPECT_TRUE(std::isnan(colour.alpha));
}

TEST(GLColourTest, SettingsText)
{
    char text[128];
    TGLColour().FormatText(text, sizeof text);
    EXPECT_STREQ(text, "1.000000000000000e+00, 1.000000000000000e+00, "
                       "1.000000000000000e+00, 1.000000000000000e+00");

    const TGLColour odd(0.1f, 1.0f / 3.0f, 7.5e-7f, -2.0f);
    const size_t length = odd.FormatText(text, sizeof text);
    TGLColour back;
    EXPECT_TRUE(back.ReadText(text, length));
    EXPECT_EQ(back, odd);

    struct Row {
        const char* text;
        bool result;
        float r, g, b, a;
    };
    const Row rows[] = {
        {"0.1, 0.2, 0.3", false, 0.1f, 0.2f, 0.3f, 9.0f},
        {"  0.1 , 0.2,0.3 ,  1 , 7", true, 0.1f, 0.2f, 0.3f, 1.0f},
        {"+0.5,,1e2,0.25", true, 0.5f, 0.0f, 100.0f, 0.25f},
        {"1e300, -1e300, 0, 1", true, FLT_MAX, -FLT_MAX, 0.0f, 1.0f},
        {"0.5", false, 0.5f, 9.0f, 9.0f, 9.0f},
    };
    for (const Row& row : rows) {
        TGLColour colour(9.0f, 9.0f, 9.0f, 9.0f);
        EXPECT_EQ(colour.ReadText(row.text, std::strlen(row.text)), row.result) << row.text;
        ExpectColour(colour, row.r, row.g, row.b, row.a);
    }

    TGLColour colour(9.0f, 9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(colour.ReadText("", 0));
    ExpectColour(colour, 9.0f, 9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(colour.ReadText("red, 0, 0, 1", 12));
    EXPECT_TRUE(std::isnan(colour.red));
}

TEST(GLColourTest, ForeColourOfTheDrawingPort)
{
    RecordingPort port;
    port.foreColour = RGBColor{65535, 32768, 0};
    port.opacity = 0.25;
    TGLColour colour;
    colour.SetFromForeColour();
    EXPECT_FLOAT_EQ(colour.red, 1.0f);
    EXPECT_NEAR(colour.green, 0.5f, 1e-4);
    EXPECT_FLOAT_EQ(colour.alpha, 0.25f);
    TGLColour(0.0f, 1.0f, 0.0f, 0.5f).SetAsForeColour();
    EXPECT_EQ(port.foreColour, (RGBColor{0, 65535, 0}));
}

TEST(RGBColourTest, WindowsColours)
{
    const COLORREF value = RGBColourToCOLORREF(RGBColor{65535, 32768, 0});
    EXPECT_EQ(value, 0x000080FFu | 0x02000000u);
    EXPECT_EQ(RGBColourToCOLORREF(RGBColor{0x7F7F, 0x7F80, 0xFF80}), 0x02FF807Fu);

    RGBColor rgb;
    COLORREFToRGBColour(0xAB00FFFFu | 0x00FF0000u, rgb);
    EXPECT_EQ(rgb, (RGBColor{65280, 65280, 65280}));
}

TEST(RGBColourTest, ScaleInvertGrey)
{
    struct Row { double factor; uint16_t in, out; };
    for (const Row& row : {Row{2.0, 40000, 65535}, Row{-1.0, 1234, 0}, Row{0.5, 1001, 500},
                           Row{std::nan(""), 10, 32767}}) {
        TRGBColour colour(row.in, row.in, row.in);
        colour.Scale(row.factor);
        EXPECT_EQ(colour, (RGBColor{row.out, row.out, row.out})) << row.factor;
    }
    RGBColor rgb{65535, 0, 0};
    MakeGreyRGBColour(rgb);
    EXPECT_EQ(rgb, (RGBColor{21845, 21845, 21845}));
    rgb = RGBColor{0, 65535, 1000};
    InvertRGBColour(rgb);
    EXPECT_EQ(rgb, (RGBColor{65535, 0, 64535}));
    EXPECT_TRUE(TRGBColour(1, 2, 3) != (RGBColor{1, 2, 4}));
}

}  // namespace

#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

namespace {

TEST(GLColourTest, ValueLists)
{
    TValueList list;
    const TGLColour colour(0.1f, 0.25f, 1.0f / 7.0f, 0.5f);
    EXPECT_FALSE(colour.WriteToValueList(list, LStr255("Sky")));  // added, not replaced
    EXPECT_TRUE(TGLColour().WriteToValueList(list, LStr255("Sky")));
    EXPECT_TRUE(colour.WriteToValueList(list, LStr255("Sky")));

    TGLColour back(9.0f, 9.0f, 9.0f, 9.0f);
    EXPECT_TRUE(back.ReadFromValueList(list, LStr255("Sky")));
    EXPECT_EQ(back, colour);
    LStr255 text;
    ASSERT_TRUE(list.GetString(LStr255("Sky"), text));
    EXPECT_EQ(std::string(text.Chars(), text.Length()),
              "1.000000014901161e-01, 2.500000000000000e-01, 1.428571492433548e-01, "
              "5.000000000000000e-01");

    back = TGLColour(9.0f, 9.0f, 9.0f, 9.0f);
    EXPECT_FALSE(back.ReadFromValueList(list, LStr255("Ground")));
    EXPECT_EQ(back, TGLColour(9.0f, 9.0f, 9.0f, 9.0f));
}

}  // namespace
