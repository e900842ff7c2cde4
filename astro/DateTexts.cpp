// Date and time texts in the user's conventions.

#include "astro/DateTexts.h"

#include "astro/TDateFormat.h"
#include "math/Calendar.h"
#include "foundation/strings/LString.h"
#include "platform/win32/WinLocale.h"
#include "platform/win32/WinTime.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Replaces the first occurrence of token by text; false when the token is absent.
bool ReplaceToken(LString& out, const char* token, const LString& text)
{
    const uint8_t length = uint8_t(std::strlen(token));
    const uint8_t position = out.Find(token, length);
    if (position == 0)
        return false;
    out.Replace(position, length, text.Chars(), text.Length());
    return true;
}

LStr255 Number(int32_t value, bool leadingZero)
{
    LStr255 text;
    if (leadingZero && value >= 0 && value < 10)
        text.AppendChar('0');
    text.AppendInteger(value);
    return text;
}

bool CopyNameFromPicture(int16_t month, int16_t day, int16_t year, const char* picture,
                         unsigned char* outName)
{
    outName[0] = 0;
    SYSTEMTIME date{};
    date.wYear = WORD(year);
    date.wMonth = WORD(month);
    date.wDay = WORD(day);
    char text[256] = {};
    const int count =
        GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, picture, text, int(sizeof text));
    if (count <= 0)
        return false;
    const std::size_t length = std::strlen(text);
    outName[0] = uint8_t(length > 255 ? 255 : length);
    std::memcpy(outName + 1, text, outName[0]);
    return true;
}

const LString& TimePatternFor(bool withSeconds, int8_t clockForm, LStr255& storage)
{
    int16_t item;
    if (clockForm == kClockForm24Hour || TDateFormat::Get().mHourMode == 0)
        item = withSeconds ? 50 : 51;
    else
        item = withSeconds ? 48 : 49;
    storage = LStr255(kDateWordsListId, item);
    return storage;
}

} // namespace

void GetClockOfForm(int8_t clockForm, int8_t& outHourMode, bool& outHourLeadingZero)
{
    const TDateFormat& format = TDateFormat::Get();
    outHourMode = format.mHourMode;
    outHourLeadingZero = format.mHourLeadingZero;
    if (clockForm == kClockForm24Hour) {
        outHourMode = 0;
        outHourLeadingZero = true;
    }
}

void FormatDateWithPattern(const SDateRec& date, const LString& pattern, LString& out,
                           int8_t clockForm)
{
    out = pattern;
    const TDateFormat& format = TDateFormat::Get();
    int8_t hourMode;
    bool hourLeadingZero;
    GetClockOfForm(clockForm, hourMode, hourLeadingZero);
    bool isAM = true;
    const int16_t hour = To12Hour(date.hour, hourMode, isAM);

    ReplaceToken(out, "hh", Number(hour, hourLeadingZero));
    ReplaceToken(out, "mm", Number(date.minute, format.mMinuteLeadingZero));
    ReplaceToken(out, "ss", Number(date.second, format.mSecondLeadingZero));

    if (hourMode == -1) {
        ReplaceToken(out, "pp", isAM ? format.mAMText : format.mPMText);
    } else if (clockForm == kClockForm24Hour) {
        ReplaceToken(out, "pp", LStr255(kDateWordsListId, 3));
    } else {
        const uint8_t position = out.Find("pp", 2);
        if (position != 0)
            out.Remove(position, 3); // the token and the character after it
    }

    LStr255 year;
    if (date.year < 0) {
        year.AppendInteger(date.year == INT32_MIN ? INT32_MAX : -date.year);
        year.AppendChar(' ');
        year += LStr255(kDateWordsListId, 1);
    } else {
        year.AppendInteger(date.year);
    }
    ReplaceToken(out, "YYYY", year);
    ReplaceToken(out, "MM", Number(date.month, format.mMonthLeadingZero));
    if (out.Find("MNT", 3) != 0) {
        LStr255 name;
        GetMonthName(date.month, name.TextPtr());
        ReplaceToken(out, "MNT", name);
    }
    ReplaceToken(out, "DD", Number(date.day, format.mDayLeadingZero));
    if (out.Find("DAY", 3) != 0) {
        LStr255 name;
        GetWeekdayName(date.weekday, name.TextPtr());
        ReplaceToken(out, "DAY", name);
    }
}

void FormatDateTime(const SDateRec& date, LString& outDate, LString& outTime, bool withSeconds,
                    int8_t clockForm)
{
    LStr255 timePattern;
    FormatDateWithPattern(date, TimePatternFor(withSeconds, clockForm, timePattern), outTime,
                          clockForm);
    FormatDateWithPattern(date, TDateFormat::Get().mDatePattern, outDate, kClockFormDisplay);
}

void FormatDateAndTime(const SDateRec& date, LString& out, bool withSeconds, int8_t clockForm)
{
    LStr255 pattern = TDateFormat::Get().mDatePattern;
    pattern.AppendChar(' ');
    LStr255 timePattern;
    pattern += TimePatternFor(withSeconds, clockForm, timePattern);
    FormatDateWithPattern(date, pattern, out, clockForm);
}

void FormatNowWithPattern(const LString& pattern, LString& out)
{
    SDateRec now;
    GetLocalClockDate(now);
    FormatDateWithPattern(now, pattern, out, kClockFormDisplay);
}

bool FormatRelativeDate(double localJulianDate, LString& out, bool partOfDay, bool otherDates)
{
    SDateRec nowDate;
    GetLocalClockDate(nowDate);
    const double now = DateToJulian(nowDate);
    const double today = std::floor(now + 0.5);
    const double t = localJulianDate + 0.5;
    const double fraction = t - std::floor(t);
    const double offset = t - today;

    int16_t item = 0;
    if (offset >= -1.0 && offset < 0.0)
        item = 20;
    else if (offset >= 0.0 && offset < 1.0)
        item = 21;
    else if (offset >= 1.0 && offset < 2.0)
        item = 22;

    if (item != 0) {
        if (partOfDay)
            item = int16_t(item + (fraction < 0.5 ? 3 : fraction < 0.75 ? 6 : 9));
        out = LStr255(kDateWordsListId, item);
        return item == 21 || item == 24 || item == 27 || item == 30;
    }
    if (otherDates) {
        SDateRec date;
        JulianToDate(localJulianDate, date);
        if (partOfDay)
            FormatDateWithPattern(date, LStr255(kDateWordsListId, 59), out, kClockFormDisplay);
        else
            FormatDateWithPattern(date, TDateFormat::Get().mDatePattern, out, kClockFormDisplay);
    }
    return false;
}

bool GetMonthName(int16_t month, unsigned char* outName)
{
    return CopyNameFromPicture(month, 1, 1999, "MMMM", outName);
}

bool GetWeekdayName(int16_t weekday, unsigned char* outName)
{
    // 6 January 2002 was a Sunday; weekday 0 gives 5 January, a Saturday.
    const int day = 5 + weekday;
    if (day < 1 || day > 31) {
        outName[0] = 0;
        return false;
    }
    return CopyNameFromPicture(1, int16_t(day), 2002, "dddd", outName);
}
