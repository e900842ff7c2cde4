// Angle magnitudes, speeds, direction templates and zoom factors.

#include "foundation/text/AngleMagnitudeFormat.h"

#include "math/AngleMath.h"
#include "math/NumericFunctions.h"
#include "foundation/strings/LString.h"
#include "foundation/text/AngleFormat.h"
#include "foundation/text/TextPieces.h"

#include <cmath>
#include <cstdlib>

using namespace nc_text;

namespace {

constexpr double kArcminutesPerRadian = 3437.746770784939;
constexpr double kArcsecondsPerRadian = 206264.80624709636;
constexpr double kKilometresPerAU = 149597870.66;
constexpr double kLightSpeedAUPerHour = 7.214359735740139;
constexpr double kLightYearsPerAU = 1.581284301127236e-05;

// The mark of a unit (0 degrees, 1 arc-minutes, 2 arc-seconds) or its word.
LStr255 UnitText(int unit, bool marks, bool singular)
{
    if (marks) {
        static constexpr int16_t kMarks[3][2] = {{kListUnits, kItemDegreeMark},
                                                 {kListMarks, kItemArcminuteMark},
                                                 {kListMarks, kItemArcsecondMark}};
        return LStr255(kMarks[unit][0], kMarks[unit][1]);
    }
    return LStr255(kListMarks, int16_t((singular ? kItemDegreeWord : kItemDegreesWord) + unit));
}

void ReplaceWithTemplate(LString& out, int16_t item, const LString& number)
{
    out.AssignResource(kListUnits, item);
    out.ReplaceParameter(1, number);
}

}  // namespace

void FormatAngleLargestUnit(double angle, LString& out, bool marks)
{
    int16_t degrees = 0, minutes = 0, seconds = 0;
    SplitDegreesMinutesSeconds(angle, degrees, minutes, seconds);
    const int16_t parts[3] = {degrees, minutes, seconds};
    for (int unit = 0; unit < 3; ++unit) {
        int count = parts[unit];
        if (std::abs(count) >= 1) {
            out.AssignInteger(count);
            AppendText(out, UnitText(unit, marks, std::abs(count) == 1));
            return;
        }
    }
    if (std::fabs(angle) > 0.0) {
        out.AssignCString("<1");
        AppendText(out, UnitText(2, marks, false));
    } else {
        out.AssignCString("0");
        AppendText(out, UnitText(0, marks, false));
    }
}

void FormatAngleDecimalUnit(double angle, LString& out, int32_t decimals, bool marks)
{
    double magnitude = std::fabs(angle);
    if (magnitude < 1e-8 || nc::kTwoPi - magnitude < 1e-8)
        angle = 0.0;
    int16_t degrees = 0, minutes = 0, seconds = 0;
    SplitDegreesMinutesSeconds(angle, degrees, minutes, seconds);
    double value = 0.0;
    int unit = 0;
    if (std::abs(degrees) >= 1) {
        value = angle * nc::kDegreesPerRadian;
        unit = 0;
    } else if (std::abs(minutes) >= 1) {
        value = angle * kArcminutesPerRadian;
        unit = 1;
    } else {
        value = angle * kArcsecondsPerRadian;
        unit = 2;
    }
    // A number of minutes or seconds that prints as 60 is shown as 1 of the next unit up.
    for (;;) {
        int32_t places = AdjustDecimals(value, decimals);
        out.AssignFloat(value, 1, int16_t(places < 0 ? 0 : (places > 100 ? 100 : places)));
        if (unit == 0 || !(std::fabs(out.ToDouble()) >= 60.0))
            break;
        value /= 60.0;
        --unit;
    }
    AppendText(out, UnitText(unit, marks, false));
}

int32_t AdjustDecimals(double value, int32_t decimals)
{
    if (value == 0.0)
        return decimals > 0 ? decimals - 1 : decimals;
    double magnitude = std::fabs(value);
    if (magnitude < 0.1)
        ++decimals;
    if (magnitude < 0.01)
        ++decimals;
    if (magnitude >= 1.0)
        --decimals;
    if (magnitude >= 10.0)
        --decimals;
    if (magnitude >= 100.0)
        --decimals;
    return decimals < 0 ? 0 : decimals;
}

void FillDirectionTemplate(double direction, double secondAngle, const LString& templateText,
                           LString& out)
{
    out.AssignString(templateText, 1, 255);
    double turned = nc::kTwoPi - direction;
    LStr255 piece;
    if (out.Find("@1", 2, 1) != 0) {
        FormatCompassPoint(turned, piece, true);
        ReplaceFirstMarker(out, "@1", piece);
    }
    if (out.Find("@2", 2, 1) != 0) {
        FormatAngleDecimalUnit(turned, piece, 0, true);
        ReplaceFirstMarker(out, "@2", piece);
    }
    if (out.Find("@3", 2, 1) != 0) {
        FormatAngleLargestUnit(secondAngle, piece, true);
        ReplaceFirstMarker(out, "@3", piece);
    }
    if (out.Find("@4", 2, 1) != 0) {
        FormatAngleDecimalUnit(secondAngle, piece, 0, true);
        ReplaceFirstMarker(out, "@4", piece);
    }
}

void FormatSpeed(double auPerHour, LString& out, int16_t decimals)
{
    double kmPerSecond = auPerHour * kKilometresPerAU / 3600.0;
    double lightSpeeds = auPerHour / kLightSpeedAUPerHour;
    double auPerSecond = auPerHour / 3600.0;
    double lightYearsPerSecond = auPerHour * kLightYearsPerAU / 3600.0;
    int16_t item = kItemSpeedMillionLightYearsTemplate;
    double number = lightYearsPerSecond / 1000000.0;
    if (kmPerSecond < 1.0) {
        item = kItemSpeedMetresTemplate;
        number = kmPerSecond * 1000.0;
    } else if (kmPerSecond < 10000.0) {
        item = kItemSpeedKilometresTemplate;
        number = kmPerSecond;
    } else if (lightSpeeds < 100.0) {
        item = kItemSpeedLightTemplate;
        number = lightSpeeds;
    } else if (auPerSecond < 1000.0) {
        item = kItemSpeedAUTemplate;
        number = auPerSecond;
    } else if (lightYearsPerSecond < 1000000.0) {
        item = kItemSpeedLightYearsTemplate;
        number = lightYearsPerSecond;
    }
    ReplaceWithTemplate(out, item, LStr255(number, 1, decimals));
}

void FormatFactor(double value, LString& out)
{
    int32_t places = AdjustDecimals(value, 2);
    out.AssignFloat(value, 1, int16_t(places));
    AppendText(out, LStr255(kListMarks, kItemFactorMark));
}
