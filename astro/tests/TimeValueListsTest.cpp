// The value-list forms of the time object and the time step, with a stand-in situation.

#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "astro/TTimeStep.h"
#include "astro/TimeSituation.h"
#include "math/Calendar.h"
#include "astro/tests/AstroTestResources.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// A situation two hours east of Greenwich whose flowing time is the one under test.
class FakeSituation : public TTimeSituation
{
public:
    explicit FakeSituation(TFlowingTime* time) : mTime(time) {}
    TFlowingTime* GetFlowingTime() override { return mTime; }
    void GetLocalDate(SDateRec& outDate) override
    {
        JulianToDate(mTime->GetJulianDate() + GetTimeZoneOffset(), outDate);
    }
    double LocalDateToJulian(const SDateRec& localDate) override
    {
        return DateToJulian(localDate) - GetTimeZoneOffset();
    }
    double GetTimeZoneOffset() override { return 2.0 / 24; }
    void RestartDocumentStopwatch() override { ++mStopwatchRestarts; }
    double GetTimeChangePreference() const override { return 0.25; }
    void ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                             int16_t item) override
    {
        mApplied = std::move(values);
        mUndoListId = listId;
        mUndoItem = item;
    }

    TFlowingTime* mTime;
    int mStopwatchRestarts = 0;
    std::unique_ptr<TValueList> mApplied;
    int16_t mUndoListId = 0, mUndoItem = 0;
};

class TimeValueLists : public testing::Test
{
protected:
    void SetUp() override { SetSituationBeingRead(&mSituation); }
    void TearDown() override { SetSituationBeingRead(nullptr); }

    void ReadText(const char* key, const char* value)
    {
        TValueList list;
        list.SetString(LStr255(key), LStr255(value), false);
        mTime.ReadValueList(list);
    }

    astro_test::ResourceScope mResources;
    TFlowingTime mTime;
    FakeSituation mSituation{&mTime};
};

TEST_F(TimeValueLists, DateTexts)
{
    mTime.SetJulianDate(2451545.5);
    TValueList list;
    mTime.WriteValueList(list);
    LStr255 text;
    ASSERT_TRUE(list.GetString(LStr255("JulianDate"), text));
    EXPECT_EQ(text.ToStdString(), "2451545.500000000000000000");

    ReadText("JulianDate", "2451545.25");
    EXPECT_EQ(mTime.GetJulianDate(), 2451545.25);
    ReadText("JulianDate", "not a date");
    EXPECT_EQ(mTime.GetJulianDate(), 2451545.25);
    ReadText("LocalJulianDate", "2451545.75");
    EXPECT_NEAR(mTime.GetJulianDate(), 2451545.75 - 2.0 / 24, 1e-9);
}

TEST_F(TimeValueLists, KeywordsOfThePresent)
{
    const double now = GetUTCClockJulian();
    ReadText("JulianDate", "Now, 2");
    EXPECT_NEAR(mTime.GetJulianDate(), now + 2, 5.0 / 86400);
    ReadText("JulianDate", "Now, x");
    EXPECT_NEAR(mTime.GetJulianDate(), now, 5.0 / 86400);
    EXPECT_TRUE(mTime.IsRealTimeRate());

    ReadText("JulianDate", "TodayNoon");
    SDateRec local;
    mSituation.GetLocalDate(local);
    EXPECT_EQ(local.hour, 12);
    EXPECT_EQ(local.minute, 0);
}

TEST_F(TimeValueLists, LocalClockTimes)
{
    mTime.SetJulianDate(2451545.0); // 14:00 local
    ReadText("LocalTime", "21:30");
    SDateRec local;
    mSituation.GetLocalDate(local);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 21);
    EXPECT_EQ(local.minute, 30);
    EXPECT_EQ(local.second, 0);

    ReadText("LocalTime", "7"); // no ":", ignored
    mSituation.GetLocalDate(local);
    EXPECT_EQ(local.hour, 21);
    ReadText("LocalTime", "7:");
    mSituation.GetLocalDate(local);
    EXPECT_EQ(local.hour, 7);
    EXPECT_EQ(local.minute, 0);
}

TEST_F(TimeValueLists, PostedChangeIsUndoable)
{
    TTime::PostSetTimeAction(&mSituation, 2451600.5, true);
    ASSERT_NE(mSituation.mApplied, nullptr);
    EXPECT_EQ(mSituation.mUndoListId, 11000);
    EXPECT_EQ(mSituation.mUndoItem, 19);
    EXPECT_EQ(mSituation.mStopwatchRestarts, 1);
    double value = 0;
    EXPECT_TRUE(mSituation.mApplied->GetDouble(LStr255("JulianDate"), value));
    EXPECT_EQ(value, 2451600.5);
    EXPECT_TRUE(mSituation.mApplied->GetDouble(LStr255("TimeChangePreference"), value));
    EXPECT_EQ(value, 0.25);
    mTime.ReadValueList(*mSituation.mApplied);
    EXPECT_EQ(mTime.GetJulianDate(), 2451600.5);
}

// A step handled as a unit (the unit lists and their dialog take TUnit) keeps its whole form:
// the same keys and texts as the step's own calls, the rate flag and the multiplier included.
TEST_F(TimeValueLists, AStepAsAUnitStoresItsWholeForm)
{
    TTimeStep step;
    step.SetScaledMultiplier(3000);
    TValueList own, asUnit;
    const LStr255 prefix("Step"), suffix("2");
    step.WriteValueList(own, prefix, suffix);
    const TUnit& unit = step;
    EXPECT_TRUE(unit.WriteToValueList(asUnit, prefix, suffix));
    for (const char* key : {"StepUnitValue2", "StepUnitName2", "StepMultiplier2", "StepIsRate2"}) {
        LStr255 a, b;
        EXPECT_TRUE(own.GetString(LStr255(key), a)) << key;
        EXPECT_TRUE(asUnit.GetString(LStr255(key), b)) << key;
        EXPECT_EQ(a.ToStdString(), b.ToStdString()) << key;
    }
    TTimeStep back;
    TUnit& target = back;
    EXPECT_TRUE(target.ReadFromValueList(asUnit, prefix, suffix));
    EXPECT_TRUE(back == step);
    EXPECT_TRUE(back.mIsRate);
    EXPECT_EQ(back.mValue, 1000.0);
    EXPECT_EQ(back.mMultiplier, 3.0);
}

TEST_F(TimeValueLists, TimeSteps)
{
    TTimeStep step;
    step.SetScaledMultiplier(100);
    TValueList list;
    const LStr255 prefix("Step"), suffix("");
    EXPECT_TRUE(step.WriteValueList(list, prefix, suffix));
    TTimeStep back;
    EXPECT_TRUE(back.ReadValueList(list, prefix, suffix));
    EXPECT_TRUE(back == step);
    EXPECT_TRUE(back.mIsRate);

    // Without a rate flag, a calendar unit's name makes a rate a calendar step; others keep it.
    struct Case
    {
        const char* name;
        bool isRate;
    };
    for (const Case& c : {Case{"minutes", false}, Case{"fortnights", true}}) {
        TValueList old;
        old.SetString(LStr255("StepUnitValue"), LStr255("0.000694444444444444"), false);
        old.SetString(LStr255("StepUnitName"), LStr255(c.name), false);
        TTimeStep rate;
        rate.SetScaledMultiplier(10);
        EXPECT_TRUE(rate.ReadValueList(old, prefix, suffix));
        EXPECT_EQ(rate.mIsRate, c.isRate) << c.name;
    }

    // Damaged values keep what the step had.
    for (const char* bad : {"0", "-3", "nan", "inf", "x"}) {
        TValueList damaged;
        damaged.SetString(LStr255("StepMultiplier"), LStr255(bad), false);
        damaged.SetString(LStr255("StepUnitValue"), LStr255(bad), false);
        TTimeStep kept;
        kept.mValue = 1.0 / 1440;
        kept.mMultiplier = 3;
        kept.ReadValueList(damaged, prefix, suffix);
        EXPECT_EQ(kept.mMultiplier, 3) << bad;
        EXPECT_EQ(kept.mValue, 1.0 / 1440) << bad;
    }
}

} // namespace
