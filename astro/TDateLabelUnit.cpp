// Date labels along orbits and sky paths.

#include "astro/TDateLabelUnit.h"

#include "astro/DateTexts.h"
#include "astro/TDateFormat.h"
#include "math/Calendar.h"
#include "foundation/strings/LString.h"

#include <cmath>

namespace {
LStr255 Number(int32_t value, bool leadingZero)
{
    LStr255 text;
    if (leadingZero && value >= 0 && value < 10)
        text.AppendChar('0');
    text.AppendInteger(value);
    return text;
}
} // namespace

TDateLabelUnit::TDateLabelUnit(double spanDays)
{
    mSpan = std::fabs(spanDays);
    mValid = mSpan != 0.0 && !std::isnan(mSpan);
    const double years = mSpan / 365.0;
    const double months = years * 12.0;
    const double hours = mSpan * 24.0;
    const double minutes = hours * 60.0;
    if (years > 30.0)
        mUnit = 1;
    else if (years > 1.5)
        mUnit = 2;
    else if (months > 1.5)
        mUnit = 3;
    else if (mSpan > 1.5)
        mUnit = 4;
    else if (hours > 1.5)
        mUnit = 5;
    else if (minutes > 1.5)
        mUnit = 6;
    else
        mUnit = 7; // labels closer than 1.5 s still show seconds
}

void TDateLabelUnit::GetLegend(LString& out) const
{
    out.AssignCString("");
    if (!mValid)
        return;
    const TDateFormat& format = TDateFormat::Get();
    auto item = [](int16_t index) { return LStr255(kDateLabelLegendListId, index); };
    auto join = [&](int16_t first, const LString& separator, int16_t second) {
        out = item(first);
        out += separator;
        out += item(second);
    };
    switch (mUnit) {
    case 2:
        join(2, format.mDateSeparator, 3);
        break;
    case 3:
        join(3, format.mDateSeparator, 4);
        break;
    case 4:
        join(4, format.mTimeSeparator, 5);
        break;
    case 5:
        join(5, format.mTimeSeparator, 6);
        break;
    case 6:
        join(6, format.mTimeSeparator, 7);
        break;
    case 7:
        out = item(7);
        break;
    default:
        out = item(1);
        break;
    }
}

void TDateLabelUnit::FormatLabel(double julianDate, LString& out, bool withLegend,
                                 int8_t clockForm) const
{
    out.AssignCString("");
    if (!mValid)
        return;
    SDateRec date;
    JulianToDate(julianDate, date);
    const TDateFormat& format = TDateFormat::Get();
    int8_t hourMode;
    bool hourLeadingZero;
    GetClockOfForm(clockForm, hourMode, hourLeadingZero);
    bool isAM = true;
    const int16_t hour = To12Hour(date.hour, hourMode, isAM);
    LStr255 suffix;
    if (hourMode != 0)
        suffix = isAM ? format.mAMText : format.mPMText;
    else if (clockForm == kClockForm24Hour)
        suffix = LStr255(kDateWordsListId, 3);

    const LString& d = format.mDateSeparator;
    const LString& t = format.mTimeSeparator;
    switch (mUnit) {
    case 2:
        out.AppendInteger(date.year);
        out += d;
        out += Number(date.month, format.mMonthLeadingZero);
        break;
    case 3:
        out.AppendInteger(date.month);
        out += d;
        out += Number(date.day, format.mDayLeadingZero);
        break;
    case 4:
        out.AppendInteger(date.day);
        out += t;
        out += Number(hour, hourLeadingZero);
        out += suffix;
        break;
    case 5:
        out.AppendInteger(hour);
        out += t;
        out += Number(date.minute, true);
        out += suffix;
        break;
    case 6:
        out.AppendInteger(date.minute);
        out += t;
        out += Number(date.second, true);
        break;
    case 7:
        out += Number(date.second, true);
        break;
    default:
        out.AppendInteger(date.year);
        break;
    }
    if (withLegend) {
        LStr255 legend;
        GetLegend(legend);
        out += " (";
        out += legend;
        out += ")";
    }
}
