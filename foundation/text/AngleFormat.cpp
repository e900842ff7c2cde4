// Angle and coordinate texts.

#include "foundation/text/AngleFormat.h"

#include "math/AngleMath.h"
#include "math/NumericFunctions.h"
#include "foundation/strings/LString.h"
#include "foundation/text/DisplayPreferences.h"
#include "foundation/text/TextPieces.h"
#include "math/WholeNumbers.h"

#include <cmath>
#include <cstdint>

using namespace nc_text;

namespace {

// Whole degrees and decimal minutes of one angle, the sign kept apart.
struct DegreesAndMinutes {
    bool negative = false;
    int32_t wholeDegrees = 0;  // magnitude
    double minutes = 0.0;      // magnitude, below 60
};

DegreesAndMinutes SplitDegreesAndMinutes(double angle)
{
    double degrees = angle * nc::kDegreesPerRadian;
    // A hair short of the next whole degree away from zero counts as that degree.
    int32_t whole = TruncateToWhole<int32_t>(angle > 0.0 ? degrees + 0.00001 : degrees - 0.00001);
    double minutes = (degrees - whole) * 60.0;
    if (whole < 0)
        minutes = -minutes;
    DegreesAndMinutes split;
    split.negative = whole < 0 || (whole == 0 && minutes < 0.0);
    split.wholeDegrees = whole < 0 ? (whole == INT32_MIN ? INT32_MAX : -whole) : whole;
    split.minutes = std::fabs(minutes);
    return split;
}

// The count of decimals the minutes are printed with, or -1 when trim leaves them out.
int16_t MinutesDecimals(double minutes, bool trim, int16_t decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!trim)
        return decimals;
    if (TruncateToWhole<int32_t>(minutes * 1000.0) == 0)
        return -1;
    int16_t needed = CountDecimals(minutes);
    return needed < decimals ? needed : decimals;
}

// Minutes that print as 60 after rounding become 0 of the next whole unit.
bool CarryRoundedMinutes(double& minutes, int16_t printDecimals)
{
    // Only minutes within half a unit of the first decimal can round up to 60.
    if (printDecimals < 0 || minutes < 59.5)
        return false;
    LStr255 printed;
    printed.AssignFloat(minutes, 1, printDecimals);
    if (!(printed.ToDouble() >= 60.0))
        return false;
    minutes = 0.0;
    return true;
}

// Appends the minutes and their mark unless trimming left them out (printDecimals < 0).
void AppendMinutes(LString& out, double minutes, int16_t printDecimals, short markItem)
{
    if (printDecimals < 0)
        return;
    LStr255 text;
    text.AssignFloat(minutes, 1, printDecimals);
    AppendText(out, text);
    AppendText(out, LStr255(kListMarks, markItem));
}

}  // namespace

void FormatDegrees(double angle, LString& out, int16_t decimals)
{
    out.AssignFloat(angle * nc::kDegreesPerRadian, 1, decimals);
    AppendText(out, LStr255(kListUnits, kItemDegreeMark));
}

void FormatDecimalHours(double angle, LString& out, int16_t decimals)
{
    out.AssignFloat(angle * nc::kDegreesPerRadian / 15.0, 1, decimals);
    AppendText(out, LStr255(kListMarks, kItemHourMark));
}

void FormatDegreesMinutes(double angle, LString& out, bool trim, int16_t decimals)
{
    DegreesAndMinutes split = SplitDegreesAndMinutes(angle);
    int16_t printDecimals = MinutesDecimals(split.minutes, trim, decimals);
    if (split.wholeDegrees < INT32_MAX && CarryRoundedMinutes(split.minutes, printDecimals)) {
        ++split.wholeDegrees;
        if (trim)
            printDecimals = -1;
    }

    out.AssignString(LStr255(split.negative ? "-" : ""), 1, 255);
    out.AppendInteger(split.wholeDegrees);
    AppendText(out, LStr255(kListUnits, kItemDegreeMark));
    out.AppendChar(' ');
    AppendMinutes(out, split.minutes, printDecimals, kItemArcminuteMark);
}

void FormatDegreesMinutesSeconds(double angle, LString& out, bool compact)
{
    int16_t degrees = 0, minutes = 0, seconds = 0;
    SplitDegreesMinutesSeconds(angle, degrees, minutes, seconds);
    if (degrees == 0 && (minutes < 0 || seconds < 0)) {
        out.AssignString(LStr255("-0"), 1, 255);
        minutes = int16_t(-minutes);
        seconds = int16_t(-seconds);
    } else {
        out.AssignInteger(degrees);
    }
    AppendText(out, LStr255(kListUnits, kItemDegreeMark));
    out.AppendChar(' ');
    if (compact && minutes == 0 && seconds == 0)
        return;
    AppendTwoDigits(out, minutes);
    AppendText(out, LStr255(kListMarks, kItemArcminuteMark));
    out.AppendChar(' ');
    if (compact && seconds == 0)
        return;
    AppendTwoDigits(out, seconds);
    AppendText(out, LStr255(kListMarks, kItemArcsecondMark));
}

void FormatHoursMinutesSeconds(double angle, LString& out, bool compact)
{
    int16_t hours = 0, minutes = 0, seconds = 0, tenths = 0;
    SplitHoursMinutesSeconds(angle, hours, minutes, seconds, tenths);
    // Whatever the split leaves at the top of a unit goes into the next one: no "60 s", no "24 h".
    if (seconds >= 60) {
        seconds = int16_t(seconds - 60);
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = int16_t(minutes - 60);
        ++hours;
    }
    if (hours >= 24)
        hours = int16_t(hours - 24);

    out.AssignInteger(hours);
    AppendText(out, LStr255(kListMarks, kItemHourMark));
    out.AppendChar(' ');
    if (compact && minutes == 0 && seconds == 0)
        return;
    AppendTwoDigits(out, minutes);
    AppendText(out, LStr255(kListMarks, kItemMinuteOfTimeMark));
    out.AppendChar(' ');
    if (compact && seconds == 0)
        return;
    AppendTwoDigits(out, seconds);
    if (!compact) {
        AppendText(out, LStr255(kListUnits, kItemDecimalSeparator));
        out.AppendInteger(tenths);
    }
    AppendText(out, LStr255(kListMarks, kItemSecondOfTimeMark));
}

void FormatHoursDecimalMinutes(double angle, LString& out, bool trim)
{
    double hours = NormalizeAngle(angle) * nc::kDegreesPerRadian / 15.0 + 0.0000001;
    int32_t wholeHours = TruncateToWhole<int32_t>(hours);
    double minutes = (hours - wholeHours) * 60.0;
    int16_t printDecimals = MinutesDecimals(minutes, trim, 3);
    if (wholeHours < INT32_MAX && CarryRoundedMinutes(minutes, printDecimals)) {
        ++wholeHours;
        if (trim)
            printDecimals = -1;
    }
    if (wholeHours >= 24)
        wholeHours -= 24;

    out.AssignInteger(wholeHours);
    AppendText(out, LStr255(kListMarks, kItemHourMark));
    out.AppendChar(' ');
    AppendMinutes(out, minutes, printDecimals, kItemMinuteOfTimeMark);
}

void FormatHourAngle(double angle, LString& out, bool compact)
{
    double reduced = NormalizeAngleSigned(angle);
    if (reduced >= 0.0 || std::isnan(reduced)) {
        FormatHoursMinutesSeconds(reduced, out, compact);
        return;
    }
    FormatHoursMinutesSeconds(-reduced, out, compact);
    out.Insert("-", 1, 1);
}

namespace {

// Appends a hemisphere word to a text of degrees and minutes. The words start with their own
// blank; when trimmed minutes were left out the text already ends with the blank after the
// degree mark, and the word then takes its place (one blank between the mark and the word).
void AppendHemisphereWord(LString& out, int16_t item)
{
    LStr255 word(kListMarks, item);
    if (word.Length() > 0 && word[1] == ' ' && out.Length() > 0 && out[out.Length()] == ' ')
        out.Remove(out.Length(), 1);
    AppendText(out, word);
}

} // namespace

void FormatLatitude(double angle, LString& out, bool trim, int16_t decimals)
{
    bool negative = angle < 0.0;
    FormatDegreesMinutes(negative ? -angle : angle, out, trim, decimals);
    AppendHemisphereWord(out, negative ? kItemLatitudeSouthWord : kItemLatitudeNorthWord);
}

void FormatLongitude(double angle, LString& out, bool trim, int16_t decimals)
{
    bool negative = angle < 0.0;
    FormatDegreesMinutes(negative ? -angle : angle, out, trim, decimals);
    AppendHemisphereWord(out, negative ? kItemLongitudeNegativeWord : kItemLongitudePositiveWord);
}

void FormatRightAscension(double angle, LString& out, bool compact)
{
    switch (GetDisplayStyles().rightAscensionStyle) {
    case 1: FormatHoursMinutesSeconds(angle, out, compact); break;
    case 2: FormatHoursDecimalMinutes(angle, out, compact); break;
    case 3: FormatDecimalHours(angle, out, 4); break;
    default: break;
    }
}

void FormatDeclination(double angle, LString& out, bool compact)
{
    switch (GetDisplayStyles().declinationStyle) {
    case 1: FormatDegreesMinutesSeconds(angle, out, compact); break;
    case 2: FormatDegreesMinutes(angle, out, compact, 3); break;
    case 3: FormatDegrees(angle, out, 4); break;
    default: break;
    }
}

void FormatAzimuth(double angle, LString& out, bool compact)
{
    int32_t style = GetDisplayStyles().azimuthStyle;
    if (style == 8 || style == 9) {
        angle -= nc::kPi;
        if (angle < 0.0)
            angle += nc::kTwoPi;
    }
    switch (style) {
    case 1: FormatHoursMinutesSeconds(angle, out, compact); break;
    case 2: FormatHoursDecimalMinutes(angle, out, compact); break;
    case 3: FormatDecimalHours(angle, out, 4); break;
    case 5:
    case 8: FormatDegreesMinutes(angle, out, compact, 3); break;
    case 6:
    case 9: FormatDegrees(angle, out, 4); break;
    default: break;  // 4, 7 and unknown styles write nothing
    }
}

void FormatAngle(double angle, LString& out, bool compact, int16_t decimals)
{
    switch (GetDisplayStyles().angleStyle) {
    case 1: FormatDegreesMinutesSeconds(angle, out, compact); break;
    case 2: FormatDegreesMinutes(angle, out, compact, 3); break;
    case 3: FormatDegrees(angle, out, decimals); break;
    default: break;
    }
}

void FormatCompassPoint(double angle, LString& out, bool firstSet)
{
    int32_t point = TruncateToWhole<int32_t>((NormalizeAngle(angle) * nc::kDegreesPerRadian + 22.5) / 45.0);
    if (point >= 8 || point < 0)
        point = 0;
    out.AssignResource(firstSet ? kListCompassLong : kListCompassShort, int16_t(point + 1));
}

void FormatCoordinateByKind(uint32_t kind, double angle, LString& out, bool compact)
{
    if (kind == 0)
        out.AssignString(LStr255(""), 1, 255);
    else if (kind == 1)
        FormatRightAscension(angle, out, compact);
    else if (kind == 2)
        FormatDeclination(angle, out, compact);
    else if (kind == 3)
        FormatAngle(angle, out, compact, 4);
    else if (kind == 4)
        FormatAzimuth(angle, out, compact);
    else if (kind <= 14)
        out.AssignResource(kListGuideWords, int16_t(kind + 16));
    else if (kind <= 18)
        out.AssignResource(kListGuideWords, int16_t(kind + 17));
}

int16_t CountDecimals(double value)
{
    double nudged = value >= 0.0 ? value + 0.0000001 : value - 0.0000001;
    // Past the range of whole thousandths no decimal is worth showing.
    if (!(std::fabs(nudged * 1000.0) < 2147483648.0))
        return 0;
    int32_t thousandths = TruncateToWhole<int32_t>(nudged * 1000.0);
    if (thousandths % 10 != 0)
        return 3;
    if (thousandths % 100 != 0)
        return 2;
    if (thousandths % 1000 != 0)
        return 1;
    return 0;
}
