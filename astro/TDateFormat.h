#pragma once
// The user's date and time conventions, read from the locale once per run: AM and PM texts,
// separators, the three display patterns, the clock and the leading zeros.

#include "foundation/strings/LString.h"

#include <cstdint>

// Date orders of the short date pattern.
enum : int32_t
{
    kDateOrderMonthDayYear = 0,
    kDateOrderDayMonthYear = 1,
    kDateOrderYearMonthDay = 2,
    kDateOrderMonthYearDay = 3,
    kDateOrderDayYearMonth = 4,
    kDateOrderYearDayMonth = 5,
};

class TDateFormat
{
public:
    // The one display format, made from the locale on first use.
    static const TDateFormat& Get();
    // Puts another format in its place (a test's conventions); the next Get answers it.
    static void Install(const TDateFormat& format);

    // Reads the user's locale over the defaults.
    TDateFormat();
    // The defaults alone: "AM", "PM", "/", ":", a 12-hour clock, month-day-year, no leading
    // zeros on days, months and hours. The patterns still have to be built.
    struct DefaultsTag
    {
    };
    explicit TDateFormat(DefaultsTag);

    // Builds the two time patterns and the date pattern from the fields.
    void BuildPatterns();

    LStr255 mAMText;
    LStr255 mPMText;
    LStr255 mDateSeparator;
    LStr255 mTimeSeparator;
    LStr255 mTimePattern;            // "hh:mm" (+ " pp" on a 12-hour clock)
    LStr255 mTimePatternWithSeconds; // "hh:mm:ss" (+ " pp")
    LStr255 mDatePattern;            // "MM", "DD", "YYYY" in the date order
    int8_t mHourMode = -1;           // 0: 24-hour clock; -1: 12-hour clock, hours 1 to 12
    int32_t mDateOrder = kDateOrderMonthDayYear;
    bool mDayLeadingZero = false;
    bool mMonthLeadingZero = false;
    bool mHourLeadingZero = false;
    bool mMinuteLeadingZero = true;
    bool mSecondLeadingZero = true;
};

// A locale item of the user's locale (without its zero); false when it cannot be read.
bool GetLocaleText(uint32_t localeItem, LString& outText);

// The date order (0 to 5) of a short date picture such as "dd/MM/yyyy": the first letter and
// the next different one of D, M and Y, case ignored; anything else gives 0.
int32_t ClassifyDateOrder(const LString& shortDatePattern);

// The hour on the clock of the mode: 0 leaves it (and ioIsAM) alone; otherwise ioIsAM = h < 12
// and hours above 12 lose 12, then mode 1 shows 12 as 0 and mode -1 shows 0 as 12.
int16_t To12Hour(int16_t hour, int8_t hourMode, bool& ioIsAM);
