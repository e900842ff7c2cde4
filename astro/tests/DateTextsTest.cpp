// Date patterns, the standard date and time texts, relative dates and the date order.

#include "astro/DateTexts.h"

#include "astro/TDateFormat.h"
#include "math/Calendar.h"
#include "astro/tests/AstroTestResources.h"
#include "foundation/strings/LString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

SDateRec MakeDate(int32_t year, int month, int day, int hour, int minute, int second,
                  int weekday = 1)
{
    SDateRec date;
    date.year = year;
    date.month = int16_t(month);
    date.day = int16_t(day);
    date.hour = int16_t(hour);
    date.minute = int16_t(minute);
    date.second = int16_t(second);
    date.weekday = int16_t(weekday);
    return date;
}

// English names (C locale), string list 10021, and a display format the test chooses.
class DateTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        std::setlocale(LC_TIME, "C");
        UseClock(-1);
    }
    void TearDown() override { TDateFormat::Install(TDateFormat()); }

    static void UseClock(int8_t hourMode, int32_t dateOrder = kDateOrderMonthDayYear)
    {
        TDateFormat format{TDateFormat::DefaultsTag{}};
        format.mHourMode = hourMode;
        format.mDateOrder = dateOrder;
        format.BuildPatterns();
        TDateFormat::Install(format);
    }

    static std::string Fill(const SDateRec& date, const char* pattern, int8_t clockForm = 0)
    {
        LStr255 out;
        FormatDateWithPattern(date, LStr255(pattern), out, clockForm);
        return out.ToStdString();
    }

    astro_test::ResourceScope mResources;
};

TEST_F(DateTexts, PatternOnBothClocks)
{
    const char* pattern = "DD.MM.YYYY hh:mm:ss pp";
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 9, 5, 3), pattern), "7.3.2004 9:05:03 AM");
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 21, 5, 3), pattern), "7.3.2004 9:05:03 PM");
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 0, 30, 0), pattern), "7.3.2004 12:30:00 AM");
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 12, 0, 0), pattern), "7.3.2004 12:00:00 PM");
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 9, 5, 3), pattern, kClockForm24Hour),
              "7.3.2004 09:05:03 UT");
    UseClock(0);
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 9, 5, 3), pattern), "7.3.2004 9:05:03 ");
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 9, 5, 3), "hh pp!"), "9 "); // pp and the next character go
}

TEST_F(DateTexts, TokensNamesAndYears)
{
    EXPECT_EQ(Fill(MakeDate(2004, 3, 7, 9, 5, 3), "hh hh"), "9 hh");
    EXPECT_EQ(Fill(MakeDate(-44, 3, 15, 0, 0, 0), "YYYY"), "44 BC");
    EXPECT_EQ(Fill(MakeDate(2002, 1, 5, 0, 0, 0, 0), "DAY"), "Saturday");
    EXPECT_EQ(Fill(MakeDate(2002, 1, 6, 0, 0, 0, 1), "DAY, DD MNT"), "Sunday, 6 January");
    EXPECT_EQ(Fill(MakeDate(2002, 12, 6, 0, 0, 0, 1), "MNT"), "December");
    EXPECT_EQ(Fill(MakeDate(2002, 13, 6, 0, 0, 0, 1), "[MNT]"), "[]");

    unsigned char name[256];
    EXPECT_TRUE(GetWeekdayName(7, name));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Saturday");
    EXPECT_FALSE(GetMonthName(0, name));
    EXPECT_EQ(name[0], 0);
}

TEST_F(DateTexts, DateOrderAndStandardTexts)
{
    struct Case
    {
        const char* picture;
        int32_t order;
    };
    const Case cases[] = {{"dd/MM/yyyy", 1}, {"yyyy-MM-dd", 2}, {"M/d/yy", 0},
                          {"yyyy/dd/MM", 5}, {"MM.yyyy.dd", 3}, {"d.yyyy.M", 4},
                          {"", 0},           {"x/d/M", 0},      {"dddd", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyDateOrder(LStr255(c.picture)), c.order) << c.picture;

    UseClock(-1, kDateOrderDayMonthYear);
    EXPECT_EQ(TDateFormat::Get().mDatePattern.ToStdString(), "DD/MM/YYYY");
    LStr255 date, time;
    FormatDateTime(MakeDate(2004, 3, 7, 21, 5, 3), date, time, true, 0);
    EXPECT_EQ(date.ToStdString(), "7/3/2004");
    EXPECT_EQ(time.ToStdString(), "9:05:03 PM");
    FormatDateAndTime(MakeDate(2004, 3, 7, 21, 5, 3), date, false, kClockForm24Hour);
    EXPECT_EQ(date.ToStdString(), "7/3/2004 21:05");
}

TEST_F(DateTexts, RelativeToToday)
{
    SDateRec now;
    GetLocalClockDate(now);
    const double today = std::floor(DateToJulian(now) + 0.5) - 0.5; // local midnight
    LStr255 out("unchanged");
    EXPECT_FALSE(FormatRelativeDate(today - 1.0, out, false, false));
    EXPECT_EQ(out.ToStdString(), "Yesterday");
    out = LStr255("unchanged");
    EXPECT_FALSE(FormatRelativeDate(today - 2.0, out, false, false));
    EXPECT_EQ(out.ToStdString(), "unchanged");
    EXPECT_TRUE(FormatRelativeDate(today + 0.75, out, true, false));
    EXPECT_EQ(out.ToStdString(), "This evening");
    EXPECT_FALSE(FormatRelativeDate(today + 1.25, out, true, false));
    EXPECT_EQ(out.ToStdString(), "Tomorrow morning");
    EXPECT_FALSE(FormatRelativeDate(today - 2.0, out, false, true));
    SDateRec twoDaysAgo;
    JulianToDate(today - 2.0, twoDaysAgo);
    EXPECT_EQ(out.ToStdString(), std::to_string(twoDaysAgo.month) + "/" +
                                     std::to_string(twoDaysAgo.day) + "/" +
                                     std::to_string(twoDaysAgo.year));
}

TEST(DateFormat, TwelveHourConversion)
{
    struct Case
    {
        int16_t hour;
        int8_t mode;
        int16_t expected;
        bool am;
    };
    const Case cases[] = {{0, -1, 12, true}, {12, -1, 12, false}, {13, -1, 1, false},
                          {0, 1, 0, true},   {12, 1, 0, false},   {23, 1, 11, false}};
    for (const Case& c : cases) {
        bool am = !c.am;
        EXPECT_EQ(To12Hour(c.hour, c.mode, am), c.expected);
        EXPECT_EQ(am, c.am);
    }
    bool untouched = false;
    EXPECT_EQ(To12Hour(17, 0, untouched), 17);
    EXPECT_FALSE(untouched);
}

TEST(DateFormat, ReadsTheCLocale)
{
    std::setlocale(LC_TIME, "C");
    const TDateFormat format;
    EXPECT_EQ(format.mHourMode, 0); // the C library's clock is a 24-hour one
    EXPECT_EQ(format.mDateOrder, kDateOrderMonthDayYear);
    EXPECT_TRUE(format.mDayLeadingZero);
    EXPECT_EQ(format.mTimePatternWithSeconds.ToStdString(), "hh:mm:ss");
    EXPECT_EQ(format.mDatePattern.ToStdString(), "MM/DD/YYYY");
}

} // namespace
