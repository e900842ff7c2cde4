// Angle sizes, direction templates, speeds and zoom factors.

#include "foundation/text/AngleMagnitudeFormat.h"

#include "foundation/text/tests/TextTestSupport.h"

#include <cmath>

namespace {

class AngleMagnitudeFormatTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
};

constexpr double kRadiansPerArcsecond = 1.0 / 206264.80624709636;

TEST_F(AngleMagnitudeFormatTest, LargestUnitAsWholeCount)
{
    struct Case {
        double angle;
        bool marks;
        const char* expected;
    } cases[] = {
        {Degrees(2.7), true, "2\xB0"},
        {Degrees(1.5), false, "1 degree"},
        {Degrees(-1.5), false, "-1 degree"},
        {Degrees(12), false, "12 degrees"},
        {Degrees(0.5), true, "30'"},
        {Degrees(-0.5), true, "-30'"},
        {Degrees(1.0 / 60.0), false, "1 arc-minute"},
        {7.5 * kRadiansPerArcsecond, true, "7\""},
        {7.5 * kRadiansPerArcsecond, false, "7 arc-seconds"},
        {0.4 * kRadiansPerArcsecond, true, "<1\""},
        {0.4 * kRadiansPerArcsecond, false, "<1 arc-seconds"},
        {0.0, true, "0\xB0"},
        {0.0, false, "0 degrees"},
        {NAN, true, "0\xB0"},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatAngleLargestUnit(c.angle, out, c.marks);
        EXPECT_EQ(Text(out), c.expected) << c.angle;
    }
}

TEST_F(AngleMagnitudeFormatTest, LargestUnitAsDecimal)
{
    struct Case {
        double angle;
        int32_t decimals;
        bool marks;
        const char* expected;
    } cases[] = {
        {Degrees(2.5), 2, true, "2.5\xB0"},      // 2 less 1 from 1 up
        {Degrees(0.5), 2, true, "30'"},          // 2 less 2 from 10 up
        {Degrees(0.5), 2, false, "30 arc-minutes"},
        {5.0 * kRadiansPerArcsecond, 2, true, "5.0\""},
        {5e-9, 2, true, "0.0\""},                // counts as 0
        {2.0 * M_PI, 2, true, "0.0\""},
        {7.0, 2, true, "0.0\""},                 // beyond a full turn
        {Degrees(-2.5), 2, true, "-2.5\xB0"},
        {Degrees(250), 0, true, "250\xB0"},
        {Degrees(59.9999 / 60.0), 2, true, "1.00\xB0"},      // not "60.0'"
        {-59.99 * kRadiansPerArcsecond, 2, true, "-1.00'"},  // not "-60.0\""
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatAngleDecimalUnit(c.angle, out, c.decimals, c.marks);
        EXPECT_EQ(Text(out), c.expected) << c.angle;
    }
}

TEST_F(AngleMagnitudeFormatTest, AdjustDecimalsBySize)
{
    struct Case {
        double value;
        int32_t decimals;
        int32_t expected;
    } cases[] = {{0.05, 2, 3}, {0.005, 2, 4}, {0.5, 2, 2},  {5, 2, 1},   {50, 2, 0},
                 {500, 2, 0},  {-50, 3, 1},   {0, 2, 1},    {0, 0, 0},   {0, -1, -1},
                 {NAN, 2, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(AdjustDecimals(c.value, c.decimals), c.expected) << c.value;
}

TEST_F(AngleMagnitudeFormatTest, DirectionTemplates)
{
    struct Case {
        double direction;
        double second;
        const char* templateText;
        const char* expected;
    } cases[] = {
        {1.0, 1.0, "no placeholders", "no placeholders"},
        {M_PI / 2.0, Degrees(0.5), "@1 (@2), @3 / @4", "West (270\xB0), 30' / 30'"},
        {0.0, Degrees(2.7), "@3 and @3", "2\xB0 and @3"},  // each placeholder once
        {Degrees(-45), 0.0, "toward @1", "toward Northeast"},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FillDirectionTemplate(c.direction, c.second, LStr255(c.templateText), out);
        EXPECT_EQ(Text(out), c.expected) << c.templateText;
    }
}

TEST_F(AngleMagnitudeFormatTest, SpeedsInTheUnitThatSuits)
{
    struct Case {
        double auPerHour;
        const char* expected;
    } cases[] = {
        {0.00001, "415.5496 m/s"},
        {0.1, "4155.4964 km/s"},
        {1.0, "0.1386 c"},
        {7.2143597, "1.0000 c"},
        {1000.0, "0.2778 AU/s"},
        {3600.0 * 1000.0, "0.0158 ly/s"},       // exactly 1000 AU/s is not below 1000
        {3600.0 * 1e12, "15.8128 Mly/s"},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatSpeed(c.auPerHour, out, 4);
        EXPECT_EQ(Text(out), c.expected) << c.auPerHour;
    }
    LStr255 out;
    FormatSpeed(NAN, out, 2);
    EXPECT_NE(Text(out).find(" Mly/s"), std::string::npos);
}

TEST_F(AngleMagnitudeFormatTest, ZoomFactors)
{
    struct Case {
        double value;
        const char* expected;
    } cases[] = {{12.34, "12x"}, {1.234, "1.2x"}, {0.05, "0.050x"}, {0.0, "0.0x"}};
    for (const Case& c : cases) {
        LStr255 out;
        FormatFactor(c.value, out);
        EXPECT_EQ(Text(out), c.expected);
    }
}

}  // namespace
