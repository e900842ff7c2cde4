// The display format of dates and times, from the user's locale.

#include "astro/TDateFormat.h"

#include "platform/win32/WinLocale.h"

#include <cctype>
#include <memory>

namespace {
std::unique_ptr<TDateFormat> sDateFormat;

bool FirstCharacterIsOne(uint32_t item, bool fallback)
{
    LStr255 text;
    if (!GetLocaleText(item, text))
        return fallback;
    return text.Length() > 0 && text[1] == '1';
}
} // namespace

const TDateFormat& TDateFormat::Get()
{
    if (!sDateFormat)
        sDateFormat = std::make_unique<TDateFormat>();
    return *sDateFormat;
}

void TDateFormat::Install(const TDateFormat& format)
{
    sDateFormat = std::make_unique<TDateFormat>(DefaultsTag{});
    TDateFormat& target = *sDateFormat;
    target.mAMText = format.mAMText;
    target.mPMText = format.mPMText;
    target.mDateSeparator = format.mDateSeparator;
    target.mTimeSeparator = format.mTimeSeparator;
    target.mTimePattern = format.mTimePattern;
    target.mTimePatternWithSeconds = format.mTimePatternWithSeconds;
    target.mDatePattern = format.mDatePattern;
    target.mHourMode = format.mHourMode;
    target.mDateOrder = format.mDateOrder;
    target.mDayLeadingZero = format.mDayLeadingZero;
    target.mMonthLeadingZero = format.mMonthLeadingZero;
    target.mHourLeadingZero = format.mHourLeadingZero;
    target.mMinuteLeadingZero = format.mMinuteLeadingZero;
    target.mSecondLeadingZero = format.mSecondLeadingZero;
}

TDateFormat::TDateFormat(DefaultsTag)
    : mAMText("AM"), mPMText("PM"), mDateSeparator("/"), mTimeSeparator(":")
{
}

TDateFormat::TDateFormat() : TDateFormat(DefaultsTag{})
{
    LStr255 text;
    if (GetLocaleText(LOCALE_S1159, text))
        mAMText = text;
    if (GetLocaleText(LOCALE_S2359, text))
        mPMText = text;
    if (GetLocaleText(LOCALE_SDATE, text))
        mDateSeparator = text;
    if (GetLocaleText(LOCALE_STIME, text))
        mTimeSeparator = text;
    if (GetLocaleText(LOCALE_SSHORTDATE, text))
        mDatePattern = text; // held here until its order is known
    if (GetLocaleText(LOCALE_ITIME, text))
        mHourMode = text.Length() > 0 && text[1] == '1' ? 0 : -1;
    mDateOrder = ClassifyDateOrder(mDatePattern);
    mDayLeadingZero = FirstCharacterIsOne(LOCALE_IDAYLZERO, mDayLeadingZero);
    mMonthLeadingZero = FirstCharacterIsOne(LOCALE_IMONLZERO, mMonthLeadingZero);
    mHourLeadingZero = FirstCharacterIsOne(LOCALE_ITLZERO, mHourLeadingZero);
    mMinuteLeadingZero = true;
    mSecondLeadingZero = true;
    BuildPatterns();
}

void TDateFormat::BuildPatterns()
{
    mTimePattern.AssignCString("hh");
    mTimePattern += mTimeSeparator;
    mTimePattern += "mm";
    mTimePatternWithSeconds = mTimePattern;
    mTimePatternWithSeconds += mTimeSeparator;
    mTimePatternWithSeconds += "ss";
    if (mHourMode == -1) {
        mTimePattern += " pp";
        mTimePatternWithSeconds += " pp";
    }

    static const char* const kOrders[6][3] = {
        {"MM", "DD", "YYYY"}, {"DD", "MM", "YYYY"}, {"YYYY", "MM", "DD"},
        {"MM", "YYYY", "DD"}, {"DD", "YYYY", "MM"}, {"YYYY", "DD", "MM"},
    };
    const int order = mDateOrder >= 0 && mDateOrder <= 5 ? int(mDateOrder) : 0;
    mDatePattern.AssignCString(kOrders[order][0]);
    mDatePattern += mDateSeparator;
    mDatePattern += kOrders[order][1];
    mDatePattern += mDateSeparator;
    mDatePattern += kOrders[order][2];
}

bool GetLocaleText(uint32_t localeItem, LString& outText)
{
    char buffer[256] = {};
    const int count = GetLocaleInfoA(GetUserDefaultLCID(), localeItem, buffer, 255);
    if (count <= 0)
        return false;
    outText.AssignBytes(buffer, uint8_t(count - 1));
    return true;
}

int32_t ClassifyDateOrder(const LString& pattern)
{
    if (pattern.Length() == 0)
        return kDateOrderMonthDayYear;
    const char first = char(std::toupper(pattern[1]));
    if (first != 'D' && first != 'M' && first != 'Y')
        return kDateOrderMonthDayYear;
    for (int i = 2; i <= pattern.Length(); ++i) {
        const char c = char(std::toupper(pattern[uint8_t(i)]));
        if (c == first || (c != 'D' && c != 'M' && c != 'Y'))
            continue;
        switch (first) {
        case 'D':
            return c == 'M' ? kDateOrderDayMonthYear : kDateOrderDayYearMonth;
        case 'M':
            return c == 'D' ? kDateOrderMonthDayYear : kDateOrderMonthYearDay;
        default:
            return c == 'D' ? kDateOrderYearDayMonth : kDateOrderYearMonthDay;
        }
    }
    return kDateOrderMonthDayYear;
}

int16_t To12Hour(int16_t hour, int8_t hourMode, bool& ioIsAM)
{
    if (hourMode == 0)
        return hour;
    ioIsAM = hour < 12;
    if (hour > 12)
        hour = int16_t(hour - 12);
    if (hourMode == 1 && hour == 12)
        hour = 0;
    else if (hourMode == -1 && hour == 0)
        hour = 12;
    return hour;
}
