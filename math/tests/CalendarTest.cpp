// Julian dates and calendar dates across the reform, year zero and negative years.

#include "math/Calendar.h"

#include "platform/win32/WinTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

SDateRec MakeDate(int32_t year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SDateRec date;
    date.year = year;
    date.month = int16_t(month);
    date.day = int16_t(day);
    date.hour = int16_t(hour);
    date.minute = int16_t(minute);
    date.second = int16_t(second);
    date.weekday = 0;
    return date;
}

struct KnownDate
{
    SDateRec date;
    double julianDate;
    int weekday;
};

TEST(Calendar, KnownDatesBothWays)
{
    const KnownDate cases[] = {
        {MakeDate(2000, 1, 1, 12), 2451545.0, 7}, // Saturday
        {MakeDate(-4713, 1, 1, 12), 0.0, 2},      // Monday
        {MakeDate(-4712, 1, 1, 12), 366.0, 4},
        {MakeDate(1582, 10, 15), 2299160.5, 6}, // first Gregorian day, Friday
        {MakeDate(1582, 10, 4), 2299159.5, 5},  // last Julian day, Thursday
        {MakeDate(1957, 10, 4, 19, 26, 24), 2436116.31, 6},
        {MakeDate(1900, 2, 28), 2415078.5, 4},
        {MakeDate(1900, 3, 1), 2415079.5, 5},  // 1900 has no 29 February
        {MakeDate(2000, 2, 29), 2451603.5, 3}, // 2000 has one
        {MakeDate(1500, 2, 29), 2268991.5, 0}, // Julian century years are leap
        {MakeDate(-1, 12, 31), 1721422.5, 0},  // the last day of 1 BC
        {MakeDate(1, 1, 1), 1721423.5, 0},
    };
    for (const KnownDate& known : cases) {
        SCOPED_TRACE(testing::Message()
                     << known.date.year << "-" << known.date.month << "-" << known.date.day);
        EXPECT_NEAR(DateToJulian(known.date), known.julianDate, 1e-9);
        SDateRec back;
        JulianToDate(known.julianDate, back);
        EXPECT_EQ(back.year, known.date.year);
        EXPECT_EQ(back.month, known.date.month);
        EXPECT_EQ(back.day, known.date.day);
        EXPECT_EQ(back.hour, known.date.hour);
        EXPECT_EQ(back.minute, known.date.minute);
        EXPECT_EQ(back.second, known.date.second);
        if (known.weekday != 0) {
            EXPECT_EQ(back.weekday, known.weekday);
        }
    }
}

TEST(Calendar, YearZeroIsOneBeforeChristAndNeverComesBack)
{
    EXPECT_EQ(DateToJulian(MakeDate(0, 6, 1)), DateToJulian(MakeDate(-1, 6, 1)));
    for (double jd = 1721000.5; jd < 1722000.5; jd += 7.0) {
        SDateRec date;
        JulianToDate(jd, date);
        EXPECT_NE(date.year, 0);
    }
}

TEST(Calendar, FieldsOutOfRangeAreCarried)
{
    struct Carry
    {
        SDateRec given;
        SDateRec same;
    };
    const Carry cases[] = {
        {MakeDate(2001, 13, 1), MakeDate(2002, 1, 1)},
        {MakeDate(2001, 0, 1), MakeDate(2000, 12, 1)},
        {MakeDate(2001, 15, 1), MakeDate(2002, 3, 3)}, // the formula's carry stops at 14
        {MakeDate(2001, 1, 32), MakeDate(2001, 2, 1)},
        {MakeDate(2001, 3, 0), MakeDate(2001, 2, 28)},
        {MakeDate(1582, 10, 10), MakeDate(1582, 10, 20)}, // skipped days come back ten later
    };
    for (const Carry& carry : cases) {
        SDateRec result;
        JulianToDate(DateToJulian(carry.given), result);
        EXPECT_EQ(result.year, carry.same.year);
        EXPECT_EQ(result.month, carry.same.month);
        EXPECT_EQ(result.day, carry.same.day);
    }
}

TEST(Calendar, EverySecondOfADaySurvivesTheRoundTrip)
{
    for (int32_t year : {-4713, -100, 1582, 1999, 2024, 3000}) {
        for (int seconds = 0; seconds < 86400; seconds += 37) {
            const SDateRec date =
                MakeDate(year, 3, 15, seconds / 3600, seconds % 3600 / 60, seconds % 60);
            SDateRec back;
            JulianToDate(DateToJulian(date), back);
            ASSERT_EQ(back.hour * 3600 + back.minute * 60 + back.second, seconds) << year;
            ASSERT_EQ(back.day, 15);
        }
    }
}

TEST(Calendar, JustBeforeMidnightStaysOnTheSameDay)
{
    SDateRec date;
    JulianToDate(2451545.5 - 0.0000001, date); // 1 January 2000, a hair before midnight
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 23);
    EXPECT_EQ(date.minute, 59);
    EXPECT_EQ(date.second, 59);
}

TEST(Calendar, NegativeJulianDatesHaveWeekdays)
{
    SDateRec date;
    JulianToDate(-1.0, date);
    EXPECT_EQ(date.weekday, 1); // Sunday
    for (double jd = -800000.0; jd < 0.0; jd += 12345.25) {
        JulianToDate(jd, date);
        EXPECT_GE(date.weekday, 1);
        EXPECT_LE(date.weekday, 7);
        EXPECT_GE(date.month, 1);
        EXPECT_LE(date.month, 12);
    }
}

TEST(Calendar, NonFiniteJulianDatesGiveAUsableRecord)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(),
                       std::numeric_limits<double>::infinity(), -1e300}) {
        SDateRec date;
        JulianToDate(bad, date);
        EXPECT_GE(date.month, 1);
        EXPECT_LE(date.month, 12);
    }
}

TEST(Calendar, TwoLineEpochs)
{
    const double offset = 64.0 / 86400.0;
    EXPECT_NEAR(TwoLineEpochToJulian(4001.5), DateToJulian(MakeDate(2004, 1, 1, 12)) + offset,
                1e-9);
    EXPECT_NEAR(TwoLineEpochToJulian(99001.0), DateToJulian(MakeDate(1999, 1, 1)) + offset, 1e-9);
    EXPECT_NEAR(TwoLineEpochToJulian(2004123.25), DateToJulian(MakeDate(2004, 5, 2, 6)) + offset,
                1e-9);
    EXPECT_NEAR(JulianToTwoLineEpoch(TwoLineEpochToJulian(4001.5)), 2004001.5, 1e-8);
}

TEST(Calendar, SystemTimeWeekdayCountsFromSunday)
{
    SYSTEMTIME time{2024, 2, 4, 29, 13, 14, 15, 999}; // Thursday
    SDateRec date;
    SystemTimeToDate(time, date);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(date.second, 15);
    EXPECT_EQ(date.weekday, 5);

    // The clock's own reading agrees with its weekday (read again if a day turned between the
    // two readings).
    SYSTEMTIME utc{}, after{};
    do {
        GetSystemTime(&utc);
        JulianToDate(GetUTCClockJulian(), date);
        GetSystemTime(&after);
    } while (after.wDay != utc.wDay);
    EXPECT_EQ(date.weekday, utc.wDayOfWeek + 1);
}

} // namespace
