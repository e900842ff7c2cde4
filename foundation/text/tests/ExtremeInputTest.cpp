// Values and texts far outside what a read-out expects: every formatter and reader still gives a
// bounded text or a clear failure.

#include "foundation/text/AngleFormat.h"
#include "foundation/text/AngleMagnitudeFormat.h"
#include "foundation/text/DistanceFormat.h"
#include "foundation/text/TextParsing.h"
#include "foundation/text/tests/TextTestSupport.h"

#include <cfloat>
#include <cmath>

namespace {

class ExtremeInputTest : public ::testing::Test {
protected:
    void SetUp() override { UseProgramResources(); }
};

TEST_F(ExtremeInputTest, FormattersOfExtremeValues)
{
    const double values[] = {NAN, INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, 1e300, -1e-300, 0.0, -0.0};
    for (double value : values) {
        for (uint8_t unit = 0; unit <= 11; ++unit) {
            LStr255 out;
            FormatDistance(value, 40, out, unit);
            FormatMass(value, 40, out, unit);
        }
        LStr255 out;
        FormatDegreesMinutes(value, out, false, 30);
        FormatDegreesMinutes(value, out, true, 3);
        FormatDegreesMinutesSeconds(value, out, false);
        FormatHoursMinutesSeconds(value, out, true);
        FormatHoursDecimalMinutes(value, out, false);
        FormatHourAngle(value, out, false);
        FormatLatitude(value, out, false, 3);
        FormatLongitude(value, out, true, 3);
        FormatCompassPoint(value, out, false);
        FormatAngleLargestUnit(value, out, true);
        FormatAngleDecimalUnit(value, out, 1000, false);
        FormatSpeed(value, out, 200);
        FormatFactor(value, out);
        FormatDegrees(value, out, 32767);
        EXPECT_LE(out.Length(), 255);
        EXPECT_GE(CountDecimals(value), 0);
        EXPECT_LE(CountDecimals(value), 3);
    }
}

TEST_F(ExtremeInputTest, ReadersOfLongAndOddTexts)
{
    LStr255 digits;
    LStr255 marks;
    LStr255 bytes;
    for (int i = 0; i < 255; ++i) {
        digits.AppendChar(char('0' + i % 10));
        marks.AppendChar("\xB0'\"HMSDEWN -.+"[i % 14]);
        bytes.AppendChar(char(i + 1));
    }
    const LString* texts[] = {&digits, &marks, &bytes};
    for (const LString* text : texts) {
        bool ok = false;
        ParseAngle(*text, &ok, false);
        ParseLatitude(*text, &ok);
        ParseLongitude(*text, &ok);
        ParseDistance(*text, &ok, kDistanceMetre);
        ParseLooseNumber(*text, &ok);
        ParseDigits(*text);
        LStr255 field;
        double number = 0.0;
        ReadFixedField(field, *text, 250, 255, &number);
        EXPECT_LE(field.Length(), 6);
    }
    bool ok = false;
    EXPECT_TRUE(std::isinf(ParseLooseNumber(digits, &ok)) || ok);
}

}  // namespace
