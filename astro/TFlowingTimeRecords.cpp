// The flowing time's stored forms (value list and stream), its undoable flow and go-to-now
// changes, and the switch that makes all windows share one flowing time.

#include "astro/TFlowingTime.h"
#include "astro/FilledSlots.h"

#include "astro/DateTexts.h"
#include "astro/TimeFlowServices.h"
#include "astro/TimeSituation.h"
#include "astro/location/StreamVersion.h"
#include "foundation/streams/LStream.h"
#include "platform/powerplant/LException.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelist/TValueList.h"

#include <cmath>
#include <memory>

namespace {

constexpr int16_t kTimeKeysListId = 10090;
constexpr int16_t kDateKey = 1;
constexpr int16_t kFlowModeKey = 2;
constexpr int16_t kStepPrefixKey = 7;
constexpr int16_t kResumeModeKey = 14;
constexpr int16_t kTimeKeywordsListId = 10093;
constexpr int16_t kNowKeyword = 10;
constexpr int16_t kPreferenceListId = 10086;
constexpr int16_t kPreferenceItem = 21;
constexpr int16_t kUndoListId = 11000;
constexpr int16_t kUndoTimeChange = 19;
constexpr int16_t kUndoTimeFlow = 21;
constexpr int16_t kUndoStopTime = 22;

constexpr int32_t kFirstNewStreamVersion = 21;
constexpr int32_t kFirstResumeModeVersion = 30;

bool sTimesLinked = false;
TTimeLinkHost* sLinkHost = nullptr;

// The old stream's unit codes: unit value in days and the item of its name in the date words.
struct OldUnit {
    double value;
    int16_t nameItem;
};
OldUnit OldStreamUnit(int8_t code)
{
    switch (code) {
    case 1: return {1.1574074074074073e-05, 6};
    case 3: return {0.041666666666666664, 8};
    case 4: return {0.9972695601851852, 9};
    case 5: return {1.0, 10};
    case 6: return {27.3216605324, 12};
    case 7: return {29.530588853, 11};
    case 8: return {365.0, 13};
    default: return {6.944444444444445e-04, 7}; // code 2 and every unknown code
    }
}

// Raises the end-of-data error unless the stream holds at least count more bytes: a short
// record is refused whole instead of reading zeros.
void RequireBytes(LStream& stream, int32_t count)
{
    if (stream.GetLength() - stream.GetMarker() < count)
        ThrowIfError(err_ReadPastEnd);
}

LStr255 StepPrefix()
{
    return LStr255(kTimeKeysListId, kStepPrefixKey);
}

void CopyFlow(const TFlowingTime& from, TFlowingTime& to)
{
    to.SetJulianDate(from.GetJulianDate());
    to.SetTimeStep(from.GetTimeStep());
    to.SetFlowMode(from.GetFlowMode());
}

} // namespace

TFlowingTime::TFlowingTime(LStream& stream) : TTime(stream)
{
    mIsNow = false;
    mResumeMode = kFlowStopped;
    mFlowMode = kFlowStopped;
    ReadStreamData(stream, gStreamVersion);
}

void TFlowingTime::ReadValueList(TValueList& list)
{
    TTime::ReadValueList(list);
    const double before = mTimeStep.mMultiplier * mTimeStep.mValue;
    const bool stepRead = mTimeStep.ReadValueList(list, StepPrefix(), LStr255());
    if (mTimeStep.mMultiplier * mTimeStep.mValue != before)
        Resync();
    int16_t mode = mFlowMode;
    list.GetShortRes(kTimeKeysListId, kFlowModeKey, mode);
    int16_t resume = 0;
    if (list.GetShortRes(kTimeKeysListId, kResumeModeKey, resume) && resume != kFlowForwardRealTime) {
        mResumeMode = uint8_t(resume);
        if (mode == kFlowStopped)
            mode = resume;
    }
    if (mode == kFlowForwardRealTime)
        SetRealTimeRate(1.0, true);
    else
        SetFlowMode(uint8_t(mode & 0xFF));
    if (stepRead)
        BroadcastMessage(msg_TimeStepChanged, 1, nullptr);
}

void TFlowingTime::WriteValueList(TValueList& list) const
{
    WriteDateValue(list, true);
    WriteFlowValues(list);
}

void TFlowingTime::WriteDateValue(TValueList& list, bool allowNowWord) const
{
    TTime::WriteValueList(list);
    if (allowNowWord && mIsNow)
        list.SetStringRes(kTimeKeysListId, kDateKey, LStr255(kTimeKeywordsListId, kNowKeyword), false);
}

void TFlowingTime::WriteFlowValues(TValueList& list) const
{
    list.SetShortRes(kTimeKeysListId, kFlowModeKey, int16_t(mFlowMode), false);
    list.SetShortRes(kTimeKeysListId, kResumeModeKey, int16_t(mResumeMode), false);
    mTimeStep.WriteValueList(list, StepPrefix(), LStr255());
}

void TFlowingTime::WriteStream(LStream& stream, int32_t version) const
{
    TTime::WriteStream(stream, version);
    stream.WriteDouble(mTimeStep.mMultiplier);
    stream.WriteDouble(mTimeStep.mValue);
    stream.WritePString(mTimeStep.mName);
    stream.WriteSInt16(int16_t(mFlowMode));
    if (version >= kFirstResumeModeVersion)
        stream.WriteSInt16(int16_t(mResumeMode));
}

void TFlowingTime::ReadStream(LStream& stream, int32_t version)
{
    TTime::ReadStream(stream, version);
    ReadStreamData(stream, version);
    BroadcastMessage(msg_TimeChanging);
    BroadcastMessage(msg_TimeChanged);
}

void TFlowingTime::ReadStreamData(LStream& stream, int32_t version)
{
    if (version >= kFirstNewStreamVersion) {
        TTimeStep step = mTimeStep;
        RequireBytes(stream, 8 + 8 + 1);
        const double multiplier = stream.ReadDouble();
        const double unitValue = stream.ReadDouble();
        uint8_t nameLength = 0;
        stream.PeekData(&nameLength, 1);
        RequireBytes(stream, 1 + nameLength + 2 + (version >= kFirstResumeModeVersion ? 2 : 0));
        LStr255 name;
        stream.ReadPString(name);
        const auto mode = uint8_t(stream.ReadSInt16() & 0xFF);
        uint8_t resume = mResumeMode;
        if (version >= kFirstResumeModeVersion)
            resume = uint8_t(stream.ReadSInt16() & 0xFF);
        // Stored only once the whole record was read; a step that is not finite and positive
        // keeps the old one, as in the value-list form.
        if (std::isfinite(multiplier) && multiplier > 0.0 && std::isfinite(unitValue) && unitValue > 0.0) {
            step.mMultiplier = multiplier;
            step.mValue = unitValue;
            step.mName = name;
            step.SettleUnitWithoutRateFlag();
            mTimeStep = step;
        }
        SetFlowMode(mode);
        mResumeMode = resume;
    } else {
        ReadOldStreamData(stream);
    }
    BroadcastMessage(msg_TimeStepChanged);
}

void TFlowingTime::ReadOldStreamData(LStream& stream)
{
    RequireBytes(stream, 1 + 8 + 4 + 1 + 8);
    const bool realTime = stream.ReadUInt8() != 0;
    (void)stream.ReadDouble();
    const int32_t multiplier = stream.ReadSInt32();
    const OldUnit unit = OldStreamUnit(stream.ReadSInt8());
    const double rate = stream.ReadDouble();
    if (multiplier > 0)
        mTimeStep.mMultiplier = double(multiplier);
    mTimeStep.mValue = unit.value;
    mTimeStep.mIsRate = false;
    if (realTime) {
        SetRealTimeRate(1.0, true);
        return;
    }
    mTimeStep.mName = LStr255(kDateWordsListId, unit.nameItem);
    uint8_t mode = kFlowStopped;
    if (rate == -1.0)
        mode = kFlowBackward;
    else if (rate == 1.0)
        mode = kFlowForward;
    SetFlowMode(mode);
}

void TFlowingTime::PostGoToNowAction(TTimeSituation* situation, bool withRealTimeRate,
                                     bool withPreference)
{
    if (situation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetStringRes(kTimeKeysListId, kDateKey, LStr255(kTimeKeywordsListId, kNowKeyword), false);
    if (withPreference)
        values->SetDoubleRes(kPreferenceListId, kPreferenceItem,
                             situation->GetTimeChangePreference(), 1, 18, false);
    if (withRealTimeRate) {
        TTimeStep step = mTimeStep;
        step.SetScaledMultiplier(1.0);
        step.WriteValueList(*values, StepPrefix(), LStr255());
    }
    situation->RestartDocumentStopwatch();
    situation->ApplyValuesUndoable(std::move(values), kUndoListId, kUndoTimeChange);
}

void PostTimeFlowAction(TTimeSituation* situation, uint8_t mode, const double* julianDate)
{
    if (situation == nullptr) {
        STimePreferences preferences = GetTimePreferences();
        preferences.defaultFlowMode = mode;
        SetTimePreferences(preferences);
        return;
    }
    auto change = std::make_unique<TValueList>(true, 2);
    change->SetShortRes(kTimeKeysListId, kFlowModeKey, int16_t(mode), false);
    if (julianDate != nullptr)
        change->SetDoubleRes(kTimeKeysListId, kDateKey, *julianDate, 1, 18, false);
    const int16_t item = mode == kFlowStopped ? kUndoStopTime : kUndoTimeFlow;
    auto record = std::make_unique<TValueList>(true, 2);
    if (TFlowingTime* time = situation->GetFlowingTime())
        time->WriteValueList(*record);
    situation->RestartDocumentStopwatch();
    situation->ApplyValuesUndoableWithRecord(std::move(change), kUndoListId, item, std::move(record));
}

void SetTimeLinkHost(TTimeLinkHost* host)
{
    sLinkHost = host;
}
bool IsTimeLinkHostFilled() { return sLinkHost != nullptr; }

TFlowingTime* FindSharedFlowingTime()
{
    return sLinkHost != nullptr ? &sLinkHost->GetSharedFlowingTime() : nullptr;
}


bool AreTimesLinked()
{
    return sTimesLinked;
}

void SetTimesLinked(bool linked)
{
    if (linked == sTimesLinked)
        return;
    if (sLinkHost == nullptr) {
        sTimesLinked = linked; // no sky view yet: nothing shares a time
        return;
    }
    TFlowingTime& shared = sLinkHost->GetSharedFlowingTime();
    sTimesLinked = linked;
    shared.BroadcastMessage(msg_TimesLinkChanged);
    TFlowingTime* source = linked ? sLinkHost->GetCurrentSceneTime() : &shared;
    if (source == nullptr)
        return;
    // A copy: the source may be one of the times that change below.
    TFlowingTime copy;
    copy.SetJulianDateAndNotify(source->GetJulianDate(), true);
    copy.SetTimeStep(source->GetTimeStep());
    copy.SetFlowMode(source->GetFlowMode());
    const std::vector<TFlowingTime*> ownTimes = sLinkHost->SwitchSceneTimes(linked);
    if (linked) {
        CopyFlow(copy, shared);
    } else {
        for (TFlowingTime* own : ownTimes)
            if (own != nullptr)
                CopyFlow(copy, *own);
        shared.SetFlowMode(kFlowStopped);
    }
}
