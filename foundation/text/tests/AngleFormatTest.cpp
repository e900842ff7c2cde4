// Angle and coordinate texts, checked character for character against the program's marks:
// degree "°" (written \xB0 here), arc-minute "'", arc-second '"', hour "h", minutes "m",
// seconds "s", hemisphere words " N", " S", " E", " W".

#include "foundation/text/AngleFormat.h"

#include "foundation/text/tests/TextTestSupport.h"

#include <cmath>

namespace {

class AngleFormatTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
};

double Hours(double hours, double minutes = 0.0, double seconds = 0.0)
{
    return Degrees((hours + minutes / 60.0 + seconds / 3600.0) * 15.0);
}

double Dms(double degrees, double minutes, double seconds)
{
    return Degrees(degrees + minutes / 60.0 + seconds / 3600.0);
}

TEST_F(AngleFormatTest, DegreesAndMinutes)
{
    struct Case {
        double degrees;
        bool trim;
        int16_t decimals;
        const char* expected;
    } cases[] = {
        {12.5, false, 3, "12\xB0 30.000'"},
        {12.5, true, 3, "12\xB0 30'"},
        {12.0, true, 3, "12\xB0 "},
        {-0.5, false, 3, "-0\xB0 30.000'"},     // under one degree the sign stays
        {-12.5, false, 3, "-12\xB0 30.000'"},   // the minutes carry no sign
        {12.999995, false, 3, "13\xB0 0.000'"}, // within 0.00001 degree of 13
        {12.999995, true, 3, "13\xB0 "},
        {12.9999, false, 3, "12\xB0 59.994'"},
        {12.99995, false, 2, "13\xB0 0.00'"},   // 59.997' rounds to 60: carried
        {12.99995, true, 2, "13\xB0 "},
        {-0.99992, false, 2, "-1\xB0 0.00'"},   // carried away from zero, sign kept
        {10.0 + 15.27 / 60.0, true, 1, "10\xB0 15.3'"},
        {10.0 + 15.25 / 60.0, true, 3, "10\xB0 15.25'"},
        {12.5, false, -2, "12\xB0 30'"},        // a negative count prints no decimals
        {0.0, false, 3, "0\xB0 0.000'"},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatDegreesMinutes(Degrees(c.degrees), out, c.trim, c.decimals);
        EXPECT_EQ(Text(out), c.expected) << c.degrees << " trim " << c.trim;
    }
}

TEST_F(AngleFormatTest, DegreesMinutesSecondsTruncate)
{
    struct Case {
        double angle;
        bool compact;
        const char* expected;
    } cases[] = {
        {Dms(0, 0, -30), false, "-0\xB0 00' 30\""},
        {Dms(0, -30, 0), false, "-0\xB0 30' 00\""},
        {Degrees(45), true, "45\xB0 "},
        {Dms(45, 0, 10), true, "45\xB0 00' 10\""},
        {Dms(45, 10, 0), true, "45\xB0 10' "},
        {Dms(12, 30, 59.9), false, "12\xB0 30' 59\""},
        {Dms(0, 0, 59.95), false, "0\xB0 00' 59\""},
        {Dms(89, 59, 59.99), false, "89\xB0 59' 59\""},
        {Dms(1, 2, 3.5), false, "1\xB0 02' 03\""},
        {Degrees(-12.5), false, "-12\xB0 30' 00\""},
        {Degrees(90), false, "90\xB0 00' 00\""},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatDegreesMinutesSeconds(c.angle, out, c.compact);
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST_F(AngleFormatTest, HoursMinutesSecondsNeverShowSixtyOrTwentyFour)
{
    struct Case {
        double angle;
        bool compact;
        const char* expected;
    } cases[] = {
        {Degrees(90), false, "6h 00m 00.0s"},
        {Degrees(-90), false, "18h 00m 00.0s"}, // reduced to [0, 2 pi)
        {Hours(0, 0, 59.98), false, "0h 00m 59.9s"},
        {Hours(0, 0, 59.995), false, "0h 01m 00.0s"},
        {Hours(5, 59, 59.995), false, "6h 00m 00.0s"},
        {Hours(23, 59, 59.995), false, "0h 00m 00.0s"},
        {Hours(23, 59, 59.95), false, "23h 59m 59.9s"},
        {2.0 * M_PI - 1e-9, false, "0h 00m 00.0s"},
        {Hours(6), true, "6h "},
        {Hours(6, 0, 10), true, "6h 00m 10s"},
        {Hours(6, 5), true, "6h 05m "},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatHoursMinutesSeconds(c.angle, out, c.compact);
        EXPECT_EQ(Text(out), c.expected);
    }
}

TEST_F(AngleFormatTest, HoursDecimalMinutesAndHourAngles)
{
    struct Case {
        double angle;
        bool trim;
        const char* expected;
    } cases[] = {
        {Hours(6, 30), false, "6h 30.000m"},
        {Hours(6, 30), true, "6h 30m"},
        {Hours(6, 7.25), true, "6h 7.25m"},
        {Hours(6), true, "6h "},
        {Degrees(-15), false, "23h 0.000m"},
        {Hours(23, 59.99996), false, "0h 0.000m"},
        {Hours(11, 59.99996), true, "12h "},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatHoursDecimalMinutes(c.angle, out, c.trim);
        EXPECT_EQ(Text(out), c.expected);
    }

    LStr255 out;
    FormatHourAngle(Degrees(-30), out, false);
    EXPECT_EQ(Text(out), "-2h 00m 00.0s");
    FormatHourAngle(Degrees(190), out, false);
    EXPECT_EQ(Text(out), "-11h 20m 00.0s");
    FormatHourAngle(Degrees(45), out, true);
    EXPECT_EQ(Text(out), "3h ");
}

TEST_F(AngleFormatTest, LatitudesAndLongitudes)
{
    // The hemisphere word follows the minutes with one blank, and follows the degree mark with
    // one blank when trimmed minutes are left out.
    struct Case {
        bool latitude;
        double angle;
        bool trim;
        int16_t decimals;
        const char* text;
    };
    const Case cases[] = {
        {true, Degrees(-33.5), true, 3, "33\xB0 30' S"},
        {true, Degrees(45), false, 1, "45\xB0 0.0' N"},
        {true, Degrees(-0.25), true, 3, "0\xB0 15' S"},
        {true, Degrees(52), true, 0, "52\xB0 N"},
        {true, Degrees(-12.999999), true, 3, "13\xB0 S"},
        {false, Degrees(-75.25), true, 0, "75\xB0 15' W"},
        {false, Degrees(-74), true, 0, "74\xB0 W"},
        {false, Degrees(-74), false, 0, "74\xB0 0' W"},
        {false, 0.0, true, 2, "0\xB0 E"},
        {false, NAN, true, 2, "0\xB0 E"},
        {false, Degrees(179.9999999), true, 3, "180\xB0 E"},
    };
    for (const Case& c : cases) {
        LStr255 out;
        if (c.latitude)
            FormatLatitude(c.angle, out, c.trim, c.decimals);
        else
            FormatLongitude(c.angle, out, c.trim, c.decimals);
        EXPECT_EQ(Text(out), c.text) << c.angle << (c.latitude ? " latitude" : " longitude");
    }
}

TEST_F(AngleFormatTest, DefaultStylesWithoutPreferences)
{
    LStr255 out;
    FormatRightAscension(Hours(6, 30), out, false);
    EXPECT_EQ(Text(out), "6h 30.000m");
    FormatDeclination(Degrees(-12.5), out, false);
    EXPECT_EQ(Text(out), "-12\xB0 30.000'");
    FormatAzimuth(Degrees(200), out, false);
    EXPECT_EQ(Text(out), "200\xB0 0.000'");
    FormatAngle(Degrees(1.25), out, true, 4);
    EXPECT_EQ(Text(out), "1\xB0 15'");
}

TEST_F(AngleFormatTest, PreferredStyles)
{
    const double angle = Degrees(97.5);  // 6h 30m
    struct Case {
        int32_t style;
        const char* rightAscension;
        const char* declination;
        const char* azimuth;
        const char* general;  // decimals 2 for the decimal style
    } cases[] = {
        {1, "6h 30m 00.0s", "97\xB0 30' 00\"", "6h 30m 00.0s", "97\xB0 30' 00\""},
        {2, "6h 30.000m", "97\xB0 30.000'", "6h 30.000m", "97\xB0 30.000'"},
        {3, "6.5000h", "97.5000\xB0", "6.5000h", "97.50\xB0"},
        {4, "kept", "kept", "kept", "kept"},
        {5, "kept", "kept", "97\xB0 30.000'", "kept"},
        {6, "kept", "kept", "97.5000\xB0", "kept"},
        {7, "kept", "kept", "kept", "kept"},
        {8, "kept", "kept", "277\xB0 30.000'", "kept"},
        {9, "kept", "kept", "277.5000\xB0", "kept"},
        {0, "kept", "kept", "kept", "kept"},
    };
    for (const Case& c : cases) {
        ScopedDisplayStyles styles({c.style, c.style, c.style, c.style, false});
        LStr255 out("kept");
        FormatRightAscension(angle, out, false);
        EXPECT_EQ(Text(out), c.rightAscension) << "style " << c.style;
        out = "kept";
        FormatDeclination(angle, out, false);
        EXPECT_EQ(Text(out), c.declination) << "style " << c.style;
        out = "kept";
        FormatAzimuth(angle, out, false);
        EXPECT_EQ(Text(out), c.azimuth) << "style " << c.style;
        out = "kept";
        FormatAngle(angle, out, false, 2);
        EXPECT_EQ(Text(out), c.general) << "style " << c.style;
    }
}

TEST_F(AngleFormatTest, AzimuthFromTheOppositePoint)
{
    ScopedDisplayStyles styles({2, 8, 2, 2, false});
    LStr255 out;
    FormatAzimuth(Degrees(10), out, true);
    EXPECT_EQ(Text(out), "190\xB0 ");
    FormatAzimuth(Degrees(200), out, true);
    EXPECT_EQ(Text(out), "20\xB0 ");
}

TEST_F(AngleFormatTest, CompassPoints)
{
    struct Case {
        double degrees;
        bool firstSet;
        const char* expected;
    } cases[] = {
        {22.4, true, "North"}, {22.5, true, "Northeast"}, {22.6, true, "Northeast"},
        {340, true, "North"},  {-10, true, "North"},      {180, true, "South"},
        {270, true, "West"},   {90, false, "E"},          {315, false, "NW"},
        {720 + 135, false, "SE"},
    };
    for (const Case& c : cases) {
        LStr255 out;
        FormatCompassPoint(Degrees(c.degrees), out, c.firstSet);
        EXPECT_EQ(Text(out), c.expected) << c.degrees;
    }
    LStr255 out("kept");
    FormatCompassPoint(NAN, out, true);
    EXPECT_EQ(Text(out), "North");
}

TEST_F(AngleFormatTest, CoordinateLabelsByKind)
{
    struct Case {
        uint32_t kind;
        const char* expected;
    } cases[] = {
        {0, ""},         {1, "6h 30m"},   {2, "97\xB0 30'"}, {3, "97\xB0 30'"},
        {4, "97\xB0 30'"}, {5, "Equator"}, {14, "Supergalactic Meridian"},
        {15, "Lowest Slew Altitude"}, {18, "Highest Slew Declination"},    {19, "kept"},    {1000, "kept"},
    };
    for (const Case& c : cases) {
        LStr255 out("kept");
        FormatCoordinateByKind(c.kind, Degrees(97.5), out, true);
        EXPECT_EQ(Text(out), c.expected) << "kind " << c.kind;
    }
}

TEST_F(AngleFormatTest, CountDecimals)
{
    struct Case {
        double value;
        int16_t expected;
    } cases[] = {{30.5, 1}, {12.25, 2}, {0.0004, 0}, {7.1234, 3}, {-2.5, 1},
                 {0.0, 0},  {1e300, 0}, {NAN, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CountDecimals(c.value), c.expected) << c.value;
}

TEST_F(AngleFormatTest, DecimalForms)
{
    LStr255 out;
    FormatDegrees(Degrees(-12.3456), out, 2);
    EXPECT_EQ(Text(out), "-12.35\xB0");
    FormatDegrees(Degrees(400), out, 0);
    EXPECT_EQ(Text(out), "400\xB0");  // not reduced
    FormatDecimalHours(Degrees(-30), out, 3);
    EXPECT_EQ(Text(out), "-2.000h");
}

}  // namespace
