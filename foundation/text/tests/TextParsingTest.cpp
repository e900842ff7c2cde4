// Readers of typed angles, coordinates, distances and numbers, and format-to-parse round trips.
// Marks of the program's resource file: "°" or D for degrees, ' or M for minutes, " or S for
// seconds, HR anywhere or H standing alone for hours, N/S/E/W and the words for hemispheres.

#include "foundation/text/TextParsing.h"

#include "math/AngleMath.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/tests/TextTestSupport.h"

#include <cmath>
#include <cstdint>

namespace {

class TextParsingTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
};

constexpr double kDegreesPerRadian = 57.29577951308232;

// The difference of two angles, brought into [-pi, pi).
double AngleDifference(double a, double b) { return NormalizeAngleSigned(a - b); }

TEST_F(TextParsingTest, AnglesInEveryNotation)
{
    struct Case {
        const char* text;
        bool degrees;
        double expectedDegrees;
        bool expectedOk;
    } cases[] = {
        {"", true, 0.0, true},
        {"12 30", false, 187.5, true},  // plain numbers in hours
        {"12 30", true, 12.5, true},
        {"-0 30 0", true, -0.5, true},  // the sign of a 0 counts
        {"+12 30 36", true, 12.51, true},
        {"12.5", false, 12.5, true},    // a point makes it marked text, and no hour mark: degrees
        {"12 -30", true, 1230.0, true}, // a later sign is not plain: read as one loose number
        {"12\xB0 30' 36\"", true, 12.51, true},
        {"-12\xB0 30.5'", true, -(12.0 + 30.5 / 60.0), true},
        {"-0\xB0 30'", true, -0.5, true},
        {"12d 30m 36s", false, 12.51, true},  // marks decide, not the flag
        {"6h 30m 36s", true, (6.0 + 30.6 / 60.0) * 15.0, true},
        {"6hr30", true, 90.0, true},
        {"6 h", true, 90.0, true},       // the lone hour mark at the end
        {"6h30m", true, 97.5, true},     // between digits
        {"xhy 12", true, 12.0, true},    // between letters it is no hour mark
        {"\xB0", true, 0.0, false},      // a mark and no digit
        {"abc", true, 0.0, false},
        {"30' 15\"", true, 30.0 / 60.0 + 15.0 / 3600.0, true},
    };
    for (const Case& c : cases) {
        bool ok = !c.expectedOk;
        double radians = ParseAngle(LStr255(c.text), &ok, c.degrees);
        EXPECT_NEAR(radians * kDegreesPerRadian, c.expectedDegrees, 1e-9) << c.text;
        EXPECT_EQ(ok, c.expectedOk) << c.text;
    }
    bool ok = false;
    EXPECT_DOUBLE_EQ(ParseAngle(LStr255("12 30"), &ok, false), 3.2724923474893677);
    EXPECT_DOUBLE_EQ(ParseAngle(LStr255("12 30"), nullptr, false), 3.2724923474893677);
}

TEST_F(TextParsingTest, HemisphereMarks)
{
    struct Case {
        const char* text;
        bool latitude;
        double expectedDegrees;
    } cases[] = {
        {"33 30 S", true, -33.5},     {"33 30 s", true, -33.5},   {"33.5 South", true, -33.5},
        {"33 30 N", true, 33.5},      {"  33 30 north ", true, 33.5}, {"33 30", true, 33.5},
        {"-33 30", true, -33.5},      {"75", false, -75.0},       {"75 E", false, 75.0},
        {"75 East", false, 75.0},     {"75 W", false, -75.0},     {"75 west", false, -75.0},
        {"-75 E", false, -75.0},      {"75\xB0 15' W", false, -75.25},
    };
    for (const Case& c : cases) {
        bool ok = false;
        double radians = c.latitude ? ParseLatitude(LStr255(c.text), &ok)
                                    : ParseLongitude(LStr255(c.text), &ok);
        EXPECT_NEAR(radians * kDegreesPerRadian, c.expectedDegrees, 1e-9) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
    bool ok = false;
    EXPECT_EQ(ParseLatitude(LStr255("north"), &ok), 0.0);  // an empty rest reads as 0
    EXPECT_TRUE(ok);
    EXPECT_EQ(ParseLatitude(LStr255("x S"), &ok), 0.0);
    EXPECT_FALSE(ok);
}

TEST_F(TextParsingTest, Distances)
{
    struct Case {
        const char* text;
        uint8_t defaultUnit;
        double expectedMetres;
        bool expectedOk;
    } cases[] = {
        {"12", kDistanceMetre, 12.0, true},
        {"12", kDistanceKilometre, 12000.0, true},
        {"1.5 km", kDistanceMetre, 1500.0, true},
        {"1.5 km 3 m", kDistanceMetre, 1530.0, true},  // kilometres win; the digits run together
        {"250 metres", kDistanceKilometre, 250.0, true},
        {"3 ft", kDistanceMetre, 0.9144, true},
        {"2 miles", kDistanceMetre, 3218.688, true},
        {"2 pc", kDistanceMetre, 2.0 * kMetresPerParsec, true},
        {"1 light-year", kDistanceMetre, kMetresPerLightYear, true},
        {"2 AU", kDistanceMetre, 2.0 * kMetresPerAU, true},
        {"12", kDistanceMegaparsec, 0.0, true},  // units only ever written give 0
        {"12", kDistanceAutomatic, 0.0, true},
        {"12", 200, 0.0, true},
        {"km", kDistanceMetre, 0.0, false},
        {"", kDistanceMetre, 0.0, false},
    };
    for (const Case& c : cases) {
        bool ok = !c.expectedOk;
        double metres = ParseDistance(LStr255(c.text), &ok, c.defaultUnit);
        EXPECT_DOUBLE_EQ(metres, c.expectedMetres) << c.text;
        EXPECT_EQ(ok, c.expectedOk) << c.text;
    }
}

TEST_F(TextParsingTest, LooseNumbersAndDigits)
{
    struct Case {
        const char* text;
        double expected;
        bool expectedOk;
    } cases[] = {
        {"abc", 0.0, false}, {"-", 0.0, false},  {".", 0.0, false},   {"", 0.0, false},
        {"x-5", -5.0, true}, {"5-", 5.0, true},  {".-5", 0.5, true},  {"5-3", 53.0, true},
        {"1.2.3", 1.23, true}, {"12 30", 1230.0, true}, {"--5", -5.0, true}, {"-.5", -0.5, true},
    };
    for (const Case& c : cases) {
        bool ok = !c.expectedOk;
        EXPECT_DOUBLE_EQ(ParseLooseNumber(LStr255(c.text), &ok), c.expected) << c.text;
        EXPECT_EQ(ok, c.expectedOk) << c.text;
    }

    EXPECT_EQ(ParseDigits(LStr255("-12")), 12);
    EXPECT_EQ(ParseDigits(LStr255("a1b2.5")), 125);
    EXPECT_EQ(ParseDigits(LStr255("none")), 0);
    EXPECT_EQ(ParseDigits(LStr255("99999999999")), INT32_MAX);
    int32_t value = 77;
    EXPECT_FALSE(ParseDigitsIfAny(LStr255("none"), &value));
    EXPECT_EQ(value, 77);
    EXPECT_TRUE(ParseDigitsIfAny(LStr255("#042"), &value));
    EXPECT_EQ(value, 42);
}

TEST_F(TextParsingTest, FixedColumns)
{
    const char lineBytes[] = "ABC  12.5  XYZ\0\0";
    LStr255 line(lineBytes, uint8_t(sizeof lineBytes - 1));
    struct Case {
        uint8_t start;
        uint8_t count;
        const char* field;
        double number;  // 99 when left untouched
    } cases[] = {
        {4, 8, "12.5", 12.5}, {1, 3, "ABC", NAN},  {4, 2, "", 99.0},
        {12, 10, "XYZ", NAN}, {200, 5, "", 99.0},  {0, 3, "ABC", NAN},
    };
    for (const Case& c : cases) {
        LStr255 field("old");
        double number = 99.0;
        ReadFixedField(field, line, c.start, c.count, &number);
        EXPECT_EQ(Text(field), c.field) << int(c.start);
        if (std::isnan(c.number))
            EXPECT_TRUE(std::isnan(number)) << int(c.start);
        else
            EXPECT_EQ(number, c.number) << int(c.start);
    }
    LStr255 field;
    ReadFixedField(field, line, 4, 8, nullptr);
    EXPECT_EQ(Text(field), "12.5");
}

// Every form the formatters write reads back within its last shown digit.
TEST_F(TextParsingTest, FormattedAnglesReadBack)
{
    for (double degrees = -359.0; degrees <= 359.0; degrees += 7.3713) {
        const double angle = degrees / kDegreesPerRadian;
        bool ok = false;
        LStr255 text;

        FormatDegreesMinutesSeconds(angle, text, false);
        EXPECT_NEAR(ParseAngle(text, &ok, true) * kDegreesPerRadian, degrees, 1.0 / 3600.0)
            << Text(text);
        EXPECT_TRUE(ok);

        FormatDegreesMinutes(angle, text, false, 3);
        EXPECT_NEAR(ParseAngle(text, &ok, true) * kDegreesPerRadian, degrees, 0.0006 / 60.0)
            << Text(text);

        FormatDegrees(angle, text, 4);
        EXPECT_NEAR(ParseAngle(text, &ok, true) * kDegreesPerRadian, degrees, 0.00006) << Text(text);

        FormatHoursMinutesSeconds(angle, text, false);
        EXPECT_NEAR(AngleDifference(ParseAngle(text, &ok, true), angle), 0.0, 0.11 * 15.0 / 206264.8)
            << Text(text);

        FormatHoursDecimalMinutes(angle, text, false);
        EXPECT_NEAR(AngleDifference(ParseAngle(text, &ok, true), angle), 0.0,
                    0.0006 * 15.0 * 60.0 / 206264.8)
            << Text(text);

        if (std::fabs(degrees) <= 90.0) {
            FormatLatitude(angle, text, false, 3);
            EXPECT_NEAR(ParseLatitude(text, &ok) * kDegreesPerRadian, degrees, 0.0006 / 60.0)
                << Text(text);
        }
        if (std::fabs(degrees) <= 180.0) {
            FormatLongitude(angle, text, true, 2);
            EXPECT_NEAR(ParseLongitude(text, &ok) * kDegreesPerRadian, degrees, 0.006 / 60.0)
                << Text(text);
        }
    }
}

}  // namespace
