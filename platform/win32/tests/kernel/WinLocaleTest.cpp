// The locale calls in the C locale (English names, a 24-hour clock) and with a picture.

#include "platform/win32/WinLocale.h"
#include "platform/win32/WinTime.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Runs a test in the C locale for LC_TIME and puts the process locale back afterwards.
class WinLocaleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* current = std::setlocale(LC_TIME, nullptr);
        mSaved = current != nullptr ? current : "C";
        std::setlocale(LC_TIME, "C");
    }
    void TearDown() override { std::setlocale(LC_TIME, mSaved.c_str()); }

    static std::string Item(LCTYPE item)
    {
        char buffer[256] = {};
        const int count = GetLocaleInfoA(GetUserDefaultLCID(), item, buffer, sizeof buffer);
        EXPECT_GT(count, 0) << item;
        return buffer;
    }

    static std::string Format(int year, int month, int day, const char* picture)
    {
        SYSTEMTIME date{};
        date.wYear = WORD(year);
        date.wMonth = WORD(month);
        date.wDay = WORD(day);
        char buffer[256] = {};
        if (GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, picture, buffer, sizeof buffer) <= 0)
            return "<failed>";
        return buffer;
    }

private:
    std::string mSaved;
};

TEST_F(WinLocaleTest, EnglishNamesAndConventions)
{
    EXPECT_EQ(Item(LOCALE_SMONTHNAME1), "January");
    EXPECT_EQ(Item(LOCALE_SMONTHNAME1 + 11), "December");
    EXPECT_EQ(Item(LOCALE_SDAYNAME1), "Monday");
    EXPECT_EQ(Item(LOCALE_SDAYNAME1 + 6), "Sunday");
    EXPECT_EQ(Item(LOCALE_S1159), "AM");
    EXPECT_EQ(Item(LOCALE_S2359), "PM");
    EXPECT_EQ(Item(LOCALE_SDATE), "/");
    EXPECT_EQ(Item(LOCALE_STIME), ":");
    EXPECT_EQ(Item(LOCALE_SSHORTDATE), "MM/dd/yy");
    EXPECT_EQ(Item(LOCALE_ITIME), "1");
    EXPECT_EQ(Item(LOCALE_IDAYLZERO), "1");
    EXPECT_EQ(Item(LOCALE_IMONLZERO), "1");
    EXPECT_EQ(Item(LOCALE_ITLZERO), "1");
}

TEST_F(WinLocaleTest, BufferSizes)
{
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1, nullptr, 0), 8);
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1, small, sizeof small), 0);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, 0x7777, small, sizeof small), 0);
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME1, small, -1), 0);
}

TEST_F(WinLocaleTest, DatePictures)
{
    EXPECT_EQ(Format(1999, 3, 1, "MMMM"), "March");
    EXPECT_EQ(Format(2002, 1, 6, "dddd"), "Sunday");
    EXPECT_EQ(Format(2002, 1, 5, "dddd"), "Saturday");
    EXPECT_EQ(Format(2004, 3, 7, "d.M.yyyy"), "7.3.2004");
    EXPECT_EQ(Format(2004, 3, 7, "dd/MM/yy ddd MMM"), "07/03/04 Sun Mar");
    EXPECT_EQ(Format(2004, 3, 7, "'day' d 'o''clock'"), "day 7 o'clock");
    EXPECT_EQ(Format(1999, 13, 1, "MMMM"), "<failed>");
    EXPECT_EQ(Format(2001, 2, 29, "d"), "<failed>");

    SYSTEMTIME date{2000, 2, 0, 29, 0, 0, 0, 0};
    char buffer[64] = {};
    EXPECT_EQ(
        GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, buffer, sizeof buffer),
        9);
    EXPECT_STREQ(buffer, "02/29/00");
    EXPECT_EQ(GetDateFormatA(LOCALE_USER_DEFAULT, 0, &date, "MMMM", nullptr, 0), 9);
}

} // namespace
