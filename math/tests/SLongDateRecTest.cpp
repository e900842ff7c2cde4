#include "math/SDateRec.h"

#include <gtest/gtest.h>

namespace {

struct Fields
{
    int32_t year;
    int16_t month, day, hour, minute, second;
};

void ExpectFields(const SLongDateRec& date, const Fields& expected)
{
    EXPECT_EQ(date.year, expected.year);
    EXPECT_EQ(date.month, expected.month);
    EXPECT_EQ(date.day, expected.day);
    EXPECT_EQ(date.hour, expected.hour);
    EXPECT_EQ(date.minute, expected.minute);
    EXPECT_EQ(date.second, expected.second);
}

TEST(SLongDateRecTest, ConstructionCarriesOverflowingFieldsAndSetsTheWeekday)
{
    const SLongDateRec date(2001, 1, 32, 0, 0, 0);
    ExpectFields(date, {2001, 2, 1, 0, 0, 0});
    EXPECT_EQ(date.weekday, 5); // Thursday

    const SLongDateRec empty;
    ExpectFields(empty, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(empty.weekday, 0);
    EXPECT_TRUE(empty == SLongDateRec());
    EXPECT_FALSE(empty == SLongDateRec(2001, 1, 1, 0, 0, 0));
}

TEST(SLongDateRecTest, CalendarStepsCarryThroughTheJulianDate)
{
    struct Case
    {
        Fields start;
        void (*step)(SLongDateRec&);
        Fields expected;
    } cases[] = {
        {{2001, 1, 31, 0, 0, 0}, [](SLongDateRec& d) { d.AddMonths(1); }, {2001, 3, 3, 0, 0, 0}},
        {{2004, 2, 29, 0, 0, 0}, [](SLongDateRec& d) { d.AddYears(1); }, {2005, 3, 1, 0, 0, 0}},
        {{2001, 5, 15, 0, 0, 0}, [](SLongDateRec& d) { d.AddMonths(12); }, {2002, 5, 17, 0, 0, 0}},
        {{2001, 1, 15, 0, 0, 0}, [](SLongDateRec& d) { d.AddMonths(-1); }, {2000, 12, 15, 0, 0, 0}},
        {{2001, 12, 15, 0, 0, 0}, [](SLongDateRec& d) { d.AddMonths(1); }, {2002, 1, 15, 0, 0, 0}},
        {{2004, 3, 10, 22, 0, 0}, [](SLongDateRec& d) { d.AddHours(25); }, {2004, 3, 11, 23, 0, 0}},
        {{2004, 3, 10, 22, 0, 0}, [](SLongDateRec& d) { d.AddHours(-23); }, {2004, 3, 9, 23, 0, 0}},
        {{2000, 1, 1, 0, 0, 0}, [](SLongDateRec& d) { d.AddMinutes(-1); }, {1999, 12, 31, 23, 59, 0}},
        {{2000, 1, 1, 0, 0, 0}, [](SLongDateRec& d) { d.AddMinutes(90); }, {2000, 1, 1, 1, 30, 0}},
        {{2000, 1, 1, 12, 0, 0}, [](SLongDateRec& d) { d.AddDays(-0.5); }, {2000, 1, 1, 0, 0, 0}},
        {{2001, 6, 1, 0, 0, 0}, [](SLongDateRec& d) { d.SetYear(0); }, {-1, 6, 1, 0, 0, 0}},
        {{2001, 6, 1, 0, 0, 0}, [](SLongDateRec& d) { d.SetDay(31); }, {2001, 7, 1, 0, 0, 0}},
        {{2001, 6, 1, 0, 0, 0}, [](SLongDateRec& d) { d.SetMonth(13); }, {2002, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SLongDateRec date(int16_t(c.start.year), c.start.month, c.start.day, c.start.hour,
                          c.start.minute, c.start.second);
        c.step(date);
        SCOPED_TRACE(testing::Message() << c.start.year << "-" << c.start.month << "-"
                                        << c.start.day << " " << c.start.hour);
        ExpectFields(date, c.expected);
    }
}

TEST(SLongDateRecTest, HugeStepsStopAtTheFieldsEndsInsteadOfWrapping)
{
    SLongDateRec date(2001, 1, 1, 0, 0, 0);
    date.AddYears(INT32_MAX);
    EXPECT_GT(date.year, 1000000); // never wrapped to a negative year
    SLongDateRec months(2001, 6, 1, 0, 0, 0);
    months.AddMonths(INT16_MAX);
    EXPECT_GT(months.year, 2001 + 2000);
}

TEST(SLongDateRecTest, ClearTimeSameDayAndToday)
{
    SLongDateRec date(2004, 5, 3, 10, 0, 0);
    const int16_t weekday = date.weekday;
    date.ClearTime();
    ExpectFields(date, {2004, 5, 3, 0, 0, 0});
    EXPECT_EQ(date.weekday, weekday);
    EXPECT_TRUE(SLongDateRec(2004, 5, 3, 10, 0, 0).IsSameDay(SLongDateRec(2004, 5, 3, 23, 59, 59)));
    EXPECT_FALSE(SLongDateRec(2004, 5, 3, 10, 0, 0) == SLongDateRec(2004, 5, 3, 23, 59, 59));

    SLongDateRec today;
    today.SetToToday();
    EXPECT_GE(today.weekday, 1);
    EXPECT_LE(today.weekday, 7);
    EXPECT_EQ(today.hour, 0);
    EXPECT_EQ(today.minute, 0);
    EXPECT_EQ(today.second, 0);
}

TEST(SLongDateRecTest, CopiesAndJulianDatesRoundTrip)
{
    SDateRec raw;
    raw.year = 2001;
    raw.month = 2;
    raw.day = 29;
    raw.hour = 12;
    raw.minute = 0;
    raw.second = 0;
    const SLongDateRec fromRaw(raw);
    ExpectFields(fromRaw, {2001, 3, 1, 12, 0, 0});
    SLongDateRec copy;
    copy = fromRaw;
    EXPECT_TRUE(copy == fromRaw);
    EXPECT_DOUBLE_EQ(copy.GetJulianDate(), 2451970.0);

    SLongDateRec set;
    set.SetJulianDate(2451545.0);
    ExpectFields(set, {2000, 1, 1, 12, 0, 0});
    EXPECT_EQ(set.weekday, 7); // Saturday
}

} // namespace
