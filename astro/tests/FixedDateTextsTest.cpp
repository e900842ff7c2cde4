// Fixed-form date texts and date labels.

#include "astro/FixedDateTexts.h"

#include "astro/DateTexts.h"
#include "astro/TDateFormat.h"
#include "astro/TDateLabelUnit.h"
#include "math/Calendar.h"
#include "astro/tests/AstroTestResources.h"
#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SDateRec MakeDate(int32_t year, int month, int day, int hour, int minute, int second)
{
    SDateRec date;
    date.year = year;
    date.month = int16_t(month);
    date.day = int16_t(day);
    date.hour = int16_t(hour);
    date.minute = int16_t(minute);
    date.second = int16_t(second);
    return date;
}

std::string Fixed(const SDateRec& date, bool withDate, bool withTime, bool withSeconds)
{
    LStr255 out;
    FormatFixedDateTime(date, out, withDate, withTime, withSeconds, '_');
    return out.ToStdString();
}

TEST(FixedDateTexts, FixedFormsAndTheirReading)
{
    const SDateRec date = MakeDate(2004, 3, 7, 21, 5, 9);
    EXPECT_EQ(Fixed(date, true, true, true), "2004_03_07_21_05_09");
    EXPECT_EQ(Fixed(date, false, true, false), "21_05");
    EXPECT_EQ(Fixed(date, true, false, false), "2004_03_07");
    EXPECT_EQ(Fixed(MakeDate(-44, 3, 7, 0, 0, 0), true, false, false), "0044b03_07");
    EXPECT_EQ(Fixed(MakeDate(12345, 3, 7, 0, 0, 0), true, false, false), "12345_03_07");

    for (const SDateRec& original : {date, MakeDate(-44, 12, 31, 23, 59, 58)}) {
        LStr255 text;
        FormatFixedDateTime(original, text, true, true, true, '_');
        SDateRec back;
        ParseFixedDateTime(text, back);
        EXPECT_EQ(back.year, original.year);
        EXPECT_EQ(back.month, original.month);
        EXPECT_EQ(back.day, original.day);
        EXPECT_EQ(back.second, original.second);
        EXPECT_EQ(back.weekday, 0);
    }
    SDateRec garbage;
    ParseFixedDateTime(LStr255("ab"), garbage);
    EXPECT_EQ(garbage.year, 0);
    EXPECT_EQ(garbage.second, 0);
}

TEST(FixedDateTexts, StampsAndClocks)
{
    LStr255 out;
    FormatDateTimeStamp(MakeDate(2004, 1, 1, 9, 5, 3), out);
    EXPECT_EQ(out.ToStdString(), "002004/01/01 09:05:03");
    FormatDateTimeStamp(MakeDate(0, 1, 1, 9, 5, 3), out);
    EXPECT_EQ(out.ToStdString(), "09:05:03");
    FormatSecondsAsClock(3725, out);
    EXPECT_EQ(out.ToStdString(), "01:02:05");
    FormatSecondsAsClock(-5, out);
    EXPECT_EQ(out.ToStdString(), "23:59:55");
    LStr255 wide("7");
    PadWithZeros(wide, 60);
    EXPECT_EQ(wide.Length(), 47); // at most 46 zeros
}

TEST(FixedDateTexts, LabelUnits)
{
    struct Case
    {
        double spanDays;
        int16_t unit;
    };
    const Case cases[] = {{40 * 365.0, 1},  {2 * 365.0, 2},   {60, 3},
                          {40, 4},          {2 / 24.0, 5},    {2 / 1440.0, 6},
                          {2 / 86400.0, 7}, {1 / 86400.0, 7}, {-60, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TDateLabelUnit(c.spanDays).GetUnit(), c.unit) << c.spanDays;
    EXPECT_FALSE(TDateLabelUnit(0).IsValid());
}

TEST(FixedDateTexts, Labels)
{
    astro_test::ResourceScope resources;
    TDateFormat format{TDateFormat::DefaultsTag{}}; // 12-hour clock, "/" and ":"
    format.BuildPatterns();
    TDateFormat::Install(format);

    const double jd = DateToJulian(MakeDate(2004, 3, 7, 21, 5, 3));
    LStr255 out;
    TDateLabelUnit(2 / 86400.0).FormatLabel(jd, out, false, 0);
    EXPECT_EQ(out.ToStdString(), "03");
    TDateLabelUnit(2 / 24.0).FormatLabel(jd, out, true, 0);
    EXPECT_EQ(out.ToStdString(), "9:05PM (hour:minute)");
    TDateLabelUnit(2 / 24.0).FormatLabel(jd, out, false, kClockForm24Hour);
    EXPECT_EQ(out.ToStdString(), "21:05UT");
    TDateLabelUnit(60).FormatLabel(jd, out, true, 0);
    EXPECT_EQ(out.ToStdString(), "3/7 (month/day)");
    TDateLabelUnit(0).FormatLabel(jd, out, true, 0);
    EXPECT_EQ(out.ToStdString(), "");
    TDateLabelUnit(0).GetLegend(out);
    EXPECT_EQ(out.ToStdString(), "");

    TDateFormat::Install(TDateFormat());
}

} // namespace
