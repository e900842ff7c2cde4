// The flowing time's value-list and stream forms, its undoable flow changes and the linking of
// all windows' times.

#include "astro/TFlowingTime.h"
#include "astro/TimeFlowServices.h"
#include "astro/TimeSituation.h"
#include "astro/location/StreamVersion.h"
#include "astro/tests/AstroTestResources.h"
#include "foundation/streams/LHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"
#include "math/Calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class RecordingSituation : public TTimeSituation
{
public:
    explicit RecordingSituation(TFlowingTime* time) : mTime(time) {}
    TFlowingTime* GetFlowingTime() override { return mTime; }
    void GetLocalDate(SDateRec& outDate) override { JulianToDate(mTime->GetJulianDate(), outDate); }
    double LocalDateToJulian(const SDateRec& localDate) override { return DateToJulian(localDate); }
    double GetTimeZoneOffset() override { return 0.0; }
    void RestartDocumentStopwatch() override { ++mStopwatchRestarts; }
    double GetTimeChangePreference() const override { return 0.5; }
    void ApplyValuesUndoable(std::unique_ptr<TValueList> values, int16_t listId,
                             int16_t item) override
    {
        mApplied = std::move(values);
        mListId = listId;
        mItem = item;
    }
    void ApplyValuesUndoableWithRecord(std::unique_ptr<TValueList> values, int16_t listId,
                                       int16_t item, std::unique_ptr<TValueList> record) override
    {
        mRecord = std::move(record);
        ApplyValuesUndoable(std::move(values), listId, item);
    }

    TFlowingTime* mTime;
    int mStopwatchRestarts = 0;
    std::unique_ptr<TValueList> mApplied, mRecord;
    int16_t mListId = 0, mItem = 0;
};

std::string Text(const TValueList& list, const char* key)
{
    LStr255 text;
    return list.GetString(LStr255(key), text) ? text.ToStdString() : std::string("(absent)");
}

class FlowingTimeRecords : public testing::Test
{
protected:
    void SetUp() override { SetSituationBeingRead(&mSituation); }
    void TearDown() override
    {
        SetSituationBeingRead(nullptr);
        gStreamVersion = kCurrentStreamVersion;
    }

    astro_test::ResourceScope mResources;
    TFlowingTime mTime;
    RecordingSituation mSituation{&mTime};
};

TTimeStep TwoHours()
{
    TTimeStep step;
    step.mMultiplier = 2.0;
    step.mValue = 1.0 / 24.0;
    step.mName = LStr255("hours");
    return step;
}

} // namespace

TEST_F(FlowingTimeRecords, AValueListRoundTripKeepsDateStepAndModes)
{
    mTime.SetJulianDate(2460000.25);
    mTime.SetTimeStep(TwoHours());
    mTime.SetFlowMode(kFlowBackward);
    mTime.SetResumeMode(kFlowForward);
    TValueList list;
    mTime.WriteValueList(list);
    EXPECT_EQ("1", Text(list, "FlowMode"));
    EXPECT_EQ("3", Text(list, "ResumeMode"));

    TFlowingTime copy;
    RecordingSituation other(&copy);
    SetSituationBeingRead(&other);
    copy.ReadValueList(list);
    EXPECT_EQ(2460000.25, copy.GetJulianDate());
    EXPECT_TRUE(copy.GetTimeStep() == TwoHours());
    EXPECT_EQ(kFlowBackward, copy.GetFlowMode());
    EXPECT_EQ(kFlowForward, copy.GetResumeMode());
}

TEST_F(FlowingTimeRecords, StoredModesDecideTheFlow)
{
    struct Case {
        const char* flowMode;   // null: absent
        const char* resumeMode; // null: absent
        uint8_t startMode;
        uint8_t expectedMode;
        uint8_t expectedResume;
    };
    const Case cases[] = {
        {"2", "3", kFlowBackward, kFlowForward, kFlowForward}, // stopped resumes forward
        {"1", "3", kFlowStopped, kFlowBackward, kFlowForward},
        {nullptr, "4", kFlowBackward, kFlowBackward, kFlowStopped}, // 4 as resume is ignored
        {nullptr, nullptr, kFlowBackward, kFlowBackward, kFlowStopped},
    };
    for (const Case& c : cases) {
        TFlowingTime time;
        time.SetFlowMode(c.startMode);
        time.SetResumeMode(kFlowStopped);
        TValueList list;
        if (c.flowMode)
            list.SetString(LStr255("FlowMode"), LStr255(c.flowMode), false);
        if (c.resumeMode)
            list.SetString(LStr255("ResumeMode"), LStr255(c.resumeMode), false);
        time.ReadValueList(list);
        EXPECT_EQ(c.expectedMode, time.GetFlowMode()) << (c.flowMode ? c.flowMode : "-");
        EXPECT_EQ(c.expectedResume, time.GetResumeMode());
    }
    TValueList realTime;
    realTime.SetString(LStr255("FlowMode"), LStr255("4"), false);
    mTime.ReadValueList(realTime);
    EXPECT_TRUE(mTime.IsRealTimeRate());
}

TEST_F(FlowingTimeRecords, TheNowWordIsWrittenWhileTheTimeIsNow)
{
    mTime.SetToNow(true);
    TValueList list;
    mTime.WriteValueList(list);
    EXPECT_EQ("Now", Text(list, "JulianDate"));
    TValueList dateOnly;
    mTime.WriteDateValue(dateOnly, false);
    EXPECT_NE("Now", Text(dateOnly, "JulianDate"));
}

TEST_F(FlowingTimeRecords, StreamRoundTripsByVersion)
{
    for (int32_t version : {33, 29}) {
        mTime.SetJulianDate(2455000.5);
        mTime.SetTimeStep(TwoHours());
        mTime.SetFlowMode(kFlowForward);
        mTime.SetResumeMode(kFlowBackward);
        LHandleStream stream;
        mTime.WriteStream(stream, version);
        EXPECT_EQ(4 + 8 + 8 + 8 + 1 + 5 + 2 + (version >= 30 ? 2 : 0), stream.GetLength());
        stream.SetMarker(0, streamFrom_Start);
        EXPECT_EQ(int32_t(TFlowingTime::kClassID), stream.ReadSInt32());
        gStreamVersion = version;
        TFlowingTime copy(stream);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(2455000.5, copy.GetJulianDate());
        EXPECT_TRUE(copy.GetTimeStep() == TwoHours());
        EXPECT_EQ(kFlowForward, copy.GetFlowMode());
        EXPECT_EQ(version >= 30 ? kFlowBackward : kFlowStopped, copy.GetResumeMode());
    }
}

// What a stream record gives saves to a value list that reopens the same: the date within the
// dates the program allows, and the step by the rules of the value-list form (a calendar unit's
// name makes a calendar step; a rate's unit is at least a second), whatever step came before.
TEST_F(FlowingTimeRecords, AStreamRecordSavesToAListThatReopensTheSame)
{
    struct Case {
        double julianDate;
        double unitValue;
        LStr255 unitName;
    };
    const Case cases[] = {{-3e306, 1.0 / 1440.0, LStr255("minutes")},
                          {3e306, 1.0, LStr255("days")},
                          {2451545.0, 8e-10, LStr255("seconds")},
                          {2451545.0, 8e-10, LStr255("1000 s")}}; // no calendar unit
    for (const Case& c : cases) {
        LHandleStream stream;
        stream.WriteDouble(c.julianDate);
        stream.WriteDouble(3.0);
        stream.WriteDouble(c.unitValue);
        stream.WritePString(c.unitName);
        stream.WriteSInt16(kFlowStopped);
        stream.WriteSInt16(kFlowStopped);
        stream.SetMarker(0, streamFrom_Start);
        TFlowingTime read;
        read.SetRealTimeRate(1.0, false); // a rate step before
        read.ReadStream(stream, 33);
        EXPECT_TRUE(std::isfinite(read.GetJulianDate()));

        TValueList list;
        read.WriteValueList(list);
        TFlowingTime reopened;
        RecordingSituation other(&reopened);
        SetSituationBeingRead(&other);
        reopened.ReadValueList(list);
        SetSituationBeingRead(&mSituation);
        EXPECT_EQ(read.GetJulianDate(), reopened.GetJulianDate()) << c.julianDate;
        EXPECT_EQ(read.GetTimeStep().mValue, reopened.GetTimeStep().mValue) << c.unitValue;
        EXPECT_EQ(read.GetTimeStep().mIsRate, reopened.GetTimeStep().mIsRate) << c.unitValue;
        EXPECT_EQ(read.GetTimeStep().mMultiplier, 3.0);
    }
}

TEST_F(FlowingTimeRecords, AShortStreamRaisesAndKeepsTheStep)
{
    mTime.SetTimeStep(TwoHours());
    LHandleStream stream;
    stream.WriteDouble(3.0);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_ANY_THROW(mTime.ReadStreamData(stream, 33));
    EXPECT_TRUE(mTime.GetTimeStep() == TwoHours());
}

TEST_F(FlowingTimeRecords, OldStreamsReadTheirUnitCodes)
{
    struct Case {
        int8_t code;
        double rate;
        bool realTime;
        double unitValue;
        const char* unitName;
        uint8_t mode;
    };
    const Case cases[] = {
        {4, 1.0, false, 0.9972695601851852, "days (sidereal)", kFlowForward},
        {8, -1.0, false, 365.0, "years", kFlowBackward},
        {9, 0.0, false, 6.944444444444445e-04, "minutes", kFlowStopped},
        {1, 0.5, false, 1.1574074074074073e-05, "seconds", kFlowStopped},
    };
    for (const Case& c : cases) {
        LHandleStream stream;
        stream.WriteUInt8(c.realTime ? 1 : 0);
        stream.WriteDouble(123.0);
        stream.WriteSInt32(5);
        stream.WriteSInt8(c.code);
        stream.WriteDouble(c.rate);
        stream.SetMarker(0, streamFrom_Start);
        TFlowingTime time;
        time.SetFlowMode(kFlowBackward == c.mode ? kFlowForward : kFlowBackward);
        time.ReadStreamData(stream, 20);
        EXPECT_TRUE(stream.AtEnd());
        EXPECT_EQ(c.unitValue, time.GetTimeStep().mValue) << int(c.code);
        EXPECT_EQ(5.0, time.GetTimeStep().mMultiplier);
        EXPECT_EQ(c.unitName, time.GetTimeStep().mName.ToStdString());
        EXPECT_EQ(c.mode, time.GetFlowMode());
    }
    LHandleStream realTime;
    realTime.WriteUInt8(1);
    realTime.WriteDouble(0.0);
    realTime.WriteSInt32(3);
    realTime.WriteSInt8(5);
    realTime.WriteDouble(0.0);
    realTime.SetMarker(0, streamFrom_Start);
    mTime.ReadStreamData(realTime, 2);
    EXPECT_TRUE(mTime.IsRealTimeRate());
}

TEST_F(FlowingTimeRecords, FlowActionsNameTheirChangeAndKeepTheValuesToRestore)
{
    mTime.SetFlowMode(kFlowForward);
    struct Case {
        uint8_t mode;
        int16_t item;
    };
    for (const Case& c : {Case{kFlowStopped, 22}, Case{kFlowBackward, 21}, Case{kFlowForward, 21}}) {
        const double date = 2451600.0;
        PostTimeFlowAction(&mSituation, c.mode, &date);
        ASSERT_TRUE(mSituation.mApplied);
        EXPECT_EQ(11000, mSituation.mListId);
        EXPECT_EQ(c.item, mSituation.mItem);
        EXPECT_EQ(std::to_string(c.mode), Text(*mSituation.mApplied, "FlowMode"));
        EXPECT_EQ("2451600.000000000000000000", Text(*mSituation.mApplied, "JulianDate"));
        ASSERT_TRUE(mSituation.mRecord);
        EXPECT_EQ("3", Text(*mSituation.mRecord, "FlowMode"));
    }
    EXPECT_EQ(3, mSituation.mStopwatchRestarts);

    STimePreferences saved = GetTimePreferences();
    PostTimeFlowAction(nullptr, kFlowBackward, nullptr);
    EXPECT_EQ(kFlowBackward, GetTimePreferences().defaultFlowMode);
    SetTimePreferences(saved);
}

TEST_F(FlowingTimeRecords, GoToNowAsksForTheNowWordAndTheRealTimeRate)
{
    mTime.SetTimeStep(TwoHours());
    mTime.PostGoToNowAction(&mSituation, true, true);
    ASSERT_TRUE(mSituation.mApplied);
    EXPECT_EQ(19, mSituation.mItem);
    EXPECT_EQ("Now", Text(*mSituation.mApplied, "JulianDate"));
    EXPECT_EQ("0.500000000000000000", Text(*mSituation.mApplied, "TimeChangePreference"));
    EXPECT_EQ("Yes", Text(*mSituation.mApplied, "StepIsRate"));
    mTime.PostGoToNowAction(&mSituation, false, false);
    EXPECT_EQ("(absent)", Text(*mSituation.mApplied, "TimeChangePreference"));
    EXPECT_EQ("(absent)", Text(*mSituation.mApplied, "StepIsRate"));
}

namespace {
class FakeLinkHost : public TTimeLinkHost
{
public:
    TFlowingTime& GetSharedFlowingTime() override { return shared; }
    TFlowingTime* GetCurrentSceneTime() override { return current; }
    std::vector<TFlowingTime*> SwitchSceneTimes(bool linked) override
    {
        switches.push_back(linked);
        return {&own};
    }
    TFlowingTime shared, own;
    TFlowingTime* current = nullptr;
    std::vector<bool> switches;
};
} // namespace

TEST_F(FlowingTimeRecords, LinkingCopiesTheFrontTimeAndUnlinkingHandsItBack)
{
    FakeLinkHost host;
    SetTimeLinkHost(&host);
    host.current = &host.own;
    host.own.SetJulianDate(2458000.5);
    host.own.SetTimeStep(TwoHours());
    host.own.SetFlowMode(kFlowBackward);
    SetTimesLinked(true);
    EXPECT_TRUE(AreTimesLinked());
    EXPECT_EQ(2458000.5, host.shared.GetJulianDate());
    EXPECT_TRUE(host.shared.GetTimeStep() == TwoHours());
    EXPECT_EQ(kFlowBackward, host.shared.GetFlowMode());
    SetTimesLinked(true); // already linked: nothing
    EXPECT_EQ(std::vector<bool>{true}, host.switches);

    host.shared.SetJulianDate(2459000.5);
    SetTimesLinked(false);
    EXPECT_FALSE(AreTimesLinked());
    EXPECT_EQ(2459000.5, host.own.GetJulianDate());
    EXPECT_EQ(kFlowBackward, host.own.GetFlowMode());
    EXPECT_EQ(kFlowStopped, host.shared.GetFlowMode());
    SetTimeLinkHost(nullptr);
}
