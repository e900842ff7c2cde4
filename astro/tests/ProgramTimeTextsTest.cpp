// The date and time texts through the program's own resource file (build/bin/Win32Data.qtr):
// patterns, era word, relative days, time step names, label legends and value-list keys as the
// program shows and stores them.

#include "astro/DateTexts.h"
#include "astro/TDateFormat.h"
#include "astro/TDateLabelUnit.h"
#include "astro/TFlowingTime.h"
#include "astro/TTimeStep.h"
#include "astro/TimeSituation.h"
#include "math/Calendar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/TStringListCacheArray.h"
#include "foundation/valuelist/TValueList.h"
#include "platform/quicktime/MacResources.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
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
    date.weekday = 1;
    return date;
}

class ProgramTimeTexts : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0)
            << "build the resource file (target nc_resources) first";
        GetStringListCache().Flush();
        std::setlocale(LC_TIME, "C");
        UseClock(-1);
    }
    void TearDown() override
    {
        TDateFormat::Install(TDateFormat());
        GetStringListCache().Flush();
        CloseAllResourceFiles();
    }

    // The built-in display format (month, day, year with "/" and ":") on the given clock.
    static void UseClock(int8_t hourMode)
    {
        TDateFormat format{TDateFormat::DefaultsTag{}};
        format.mHourMode = hourMode;
        format.BuildPatterns();
        TDateFormat::Install(format);
    }
};

TEST_F(ProgramTimeTexts, DateAndTimeInTheDisplayPattern)
{
    const SDateRec evening = MakeDate(2004, 3, 7, 21, 5, 3);
    struct Case
    {
        int8_t hourMode;
        bool withSeconds;
        int8_t clockForm;
        const char* expected;
    };
    const Case cases[] = {
        {-1, true, kClockFormDisplay, "3/7/2004 9:05:03 PM"},
        {-1, false, kClockFormDisplay, "3/7/2004 9:05 PM"},
        // On the 24-hour display clock the blank before the dropped token stays.
        {0, false, kClockFormDisplay, "3/7/2004 21:05 "},
        {-1, true, kClockForm24Hour, "3/7/2004 21:05:03 UT"},
    };
    for (const Case& c : cases) {
        UseClock(c.hourMode);
        LStr255 out;
        FormatDateAndTime(evening, out, c.withSeconds, c.clockForm);
        EXPECT_EQ(out.ToStdString(), c.expected) << int(c.hourMode) << " " << int(c.clockForm);
    }

    UseClock(-1);
    LStr255 date, time;
    FormatDateTime(MakeDate(-44, 3, 15, 9, 0, 0), date, time, false, kClockForm24Hour);
    EXPECT_EQ(date.ToStdString(), "3/15/44 BC");
    EXPECT_EQ(time.ToStdString(), "09:00 UT");
}

TEST_F(ProgramTimeTexts, DaysRelativeToToday)
{
    // Retried once should the local day change between reading the clock and formatting.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SDateRec now;
        GetLocalClockDate(now);
        const double today = std::floor(DateToJulian(now) + 0.5); // noon of the local day
        struct Case
        {
            double localJulianDate;
            bool partOfDay;
            const char* expected;
        };
        const Case cases[] = {
            {today - 1.0, false, "Yesterday"},
            {today, false, "Today"},
            {today + 0.875, true, "Tomorrow morning"},  // 09:00 tomorrow
            {today, true, "This afternoon"},            // noon begins the afternoon
            {today + 0.25, true, "This evening"},       // 18:00
            {today - 1.375, true, "Yesterday morning"}, // 03:00 yesterday
        };
        std::string failures;
        for (const Case& c : cases) {
            LStr255 out;
            FormatRelativeDate(c.localJulianDate, out, c.partOfDay, true);
            if (out.ToStdString() != c.expected)
                failures += out.ToStdString() + " for " + c.expected + "; ";
        }
        SDateRec after;
        GetLocalClockDate(after);
        if (after.day != now.day && attempt == 0)
            continue;
        EXPECT_EQ(failures, "");
        break;
    }

    // Days further away are written out, with the weekday when the part of the day is asked.
    const double sunday = DateToJulian(MakeDate(2004, 3, 7, 21, 0, 0));
    LStr255 out;
    EXPECT_FALSE(FormatRelativeDate(sunday, out, true, true));
    EXPECT_EQ(out.ToStdString(), "Sunday, March 7, 2004");
    EXPECT_FALSE(FormatRelativeDate(sunday, out, false, true));
    EXPECT_EQ(out.ToStdString(), "3/7/2004");
}

TEST_F(ProgramTimeTexts, TimeStepNamesAndLabelLegends)
{
    struct RateCase
    {
        double secondsPerSecond;
        const char* name;
    };
    for (const RateCase& c :
         {RateCase{1, "seconds per second"}, RateCase{1500, "thousand seconds per second"},
          RateCase{2e6, "million seconds per second"},
          RateCase{3e9, "billion seconds per second"}}) {
        TTimeStep step;
        step.SetScaledMultiplier(c.secondsPerSecond);
        EXPECT_EQ(step.mName.ToStdString(), c.name);
    }

    struct LegendCase
    {
        double spanDays;
        const char* legend;
    };
    for (const LegendCase& c :
         {LegendCase{40 * 365.0, "year"}, LegendCase{2 * 365.0, "year/month"},
          LegendCase{2.0 / 24, "hour:minute"}, LegendCase{2.0 / 86400, "second"}}) {
        LStr255 legend;
        TDateLabelUnit(c.spanDays).GetLegend(legend);
        EXPECT_EQ(legend.ToStdString(), c.legend) << c.spanDays;
    }
}

// A situation at Greenwich whose flowing time is the one being read.
class Situation : public TTimeSituation
{
public:
    explicit Situation(TFlowingTime* time) : mTime(time) {}
    TFlowingTime* GetFlowingTime() override { return mTime; }
    void GetLocalDate(SDateRec& outDate) override { JulianToDate(mTime->GetJulianDate(), outDate); }
    double LocalDateToJulian(const SDateRec& localDate) override { return DateToJulian(localDate); }
    double GetTimeZoneOffset() override { return 0.0; }
    void RestartDocumentStopwatch() override {}
    double GetTimeChangePreference() const override { return 1.0; }
    void ApplyValuesUndoable(std::unique_ptr<TValueList>, int16_t, int16_t) override {}

private:
    TFlowingTime* mTime;
};

TEST_F(ProgramTimeTexts, StoredTimeAndStepKeys)
{
    // Every key of a step keeps its own entry: a rate read back is the same rate.
    TTimeStep rate;
    rate.SetScaledMultiplier(2500);
    TValueList list;
    const LStr255 prefix("View");
    const LStr255 suffix("2");
    rate.WriteValueList(list, prefix, suffix);
    TTimeStep read;
    ASSERT_TRUE(read.ReadValueList(list, prefix, suffix));
    EXPECT_TRUE(read == rate);
    EXPECT_TRUE(read.mIsRate);

    // The default step's unit name counts as a calendar unit, so a list without the rate key
    // that names it turns a rate back into a calendar step.
    TTimeStep minutes;
    minutes.mName = LStr255(kDateWordsListId, 7);
    minutes.mValue = 1.0 / 1440;
    minutes.mMultiplier = 3;
    TValueList old;
    minutes.WriteValueList(old, prefix, suffix);
    TValueList withoutRateKey;
    for (int16_t word : {3, 4, 5}) {
        LStr255 key = prefix;
        key += LStr255(int16_t(10090), word);
        key += suffix;
        LStr255 value;
        ASSERT_TRUE(old.GetString(key, value)) << key.ToStdString();
        withoutRateKey.SetString(key, value, false);
    }
    ASSERT_TRUE(read.ReadValueList(withoutRateKey, prefix, suffix));
    EXPECT_FALSE(read.mIsRate);
    EXPECT_EQ(read.mName.ToStdString(), "minutes");

    // The keyword of the present, with an offset in days, under the date key.
    TFlowingTime time;
    Situation situation(&time);
    SetSituationBeingRead(&situation);
    TValueList dated;
    LStr255 present(int16_t(10093), int16_t(10));
    present += LStr255(", -1.5");
    dated.SetString(LStr255(int16_t(10090), int16_t(1)), present, false);
    time.ReadValueList(dated);
    SetSituationBeingRead(nullptr);
    EXPECT_NEAR(time.GetJulianDate(), GetUTCClockJulian() - 1.5, 5.0 / 86400);
}

} // namespace
