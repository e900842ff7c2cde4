// The time object's value-list form and its undoable date change.

#include "astro/TTime.h"

#include "astro/AllowedDateRange.h"
#include "astro/TFlowingTime.h"
#include "astro/TimeSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/DelimitedFields.h"
#include "foundation/valuelist/RefusedValues.h"
#include "foundation/valuelist/TValueList.h"

#include <cmath>

namespace {

constexpr int16_t kTimeKeysListId = 10090;
constexpr int16_t kJulianDateKey = 1;
constexpr int16_t kLocalClockTimeKey = 15;
constexpr int16_t kLocalJulianDateKey = 17;
constexpr int16_t kTimeKeywordsListId = 10093;
constexpr int16_t kNowKeyword = 10;
constexpr int16_t kTodayNoonKeyword = 11;
constexpr int16_t kPreferenceListId = 10086;
constexpr int16_t kPreferenceItem = 21;
constexpr int16_t kUndoListId = 11000;
constexpr int16_t kUndoItem = 19;

TTimeSituation* sSituationBeingRead = nullptr;

bool SameBytes(const LString& a, const LString& b)
{
    return LString::CompareBytes(a.Chars(), b.Chars(), a.Length(), b.Length()) == 0;
}

// The local clock text "h[:m[:s]]" on the local date of the situation's time.
void ReadLocalClockTime(const LString& text, TTimeSituation& situation, TFlowingTime& time)
{
    SDateRec local;
    situation.GetLocalDate(local);
    local.minute = 0;
    local.second = 0;
    int32_t position = 1;
    LStr255 field;
    ReadDelimitedField(text, ':', position, field, true);
    local.hour = int16_t(field.ToInteger());
    if (position <= text.Length()) {
        ReadDelimitedField(text, ':', position, field, true);
        local.minute = int16_t(field.ToInteger());
        if (position <= text.Length()) {
            ReadDelimitedField(text, ':', position, field, true);
            local.second = int16_t(field.ToInteger());
        }
    }
    time.SetJulianDate(situation.LocalDateToJulian(local));
}

} // namespace

void TTimeSituation::ApplyValuesUndoableWithRecord(std::unique_ptr<TValueList> values,
                                                   int16_t listId, int16_t item,
                                                   std::unique_ptr<TValueList> undoRecord)
{
    undoRecord.reset();
    ApplyValuesUndoable(std::move(values), listId, item);
}

void SetSituationBeingRead(TTimeSituation* situation)
{
    sSituationBeingRead = situation;
}

TTimeSituation* GetSituationBeingRead()
{
    return sSituationBeingRead;
}

void TTime::WriteValueList(TValueList& list) const
{
    list.SetDoubleRes(kTimeKeysListId, kJulianDateKey, mJulianDate, 1, 18, false);
}

void TTime::ReadValueList(TValueList& list)
{
    TTimeSituation* const situation = GetSituationBeingRead();
    TFlowingTime* const flowing = situation != nullptr ? situation->GetFlowingTime() : nullptr;

    LStr255 text;
    if (list.GetStringRes(kTimeKeysListId, kJulianDateKey, text)) {
        LStr255 first, second, third, fourth;
        ReadFourCommaFields(text, first, second, third, fourth);
        if (SameBytes(first, LStr255(kTimeKeywordsListId, kNowKeyword))) {
            if (flowing != nullptr) {
                flowing->SetToNow(true);
                const double offset = second.Length() > 0 ? second.ToDouble() : NAN;
                if (!std::isnan(offset))
                    SetJulianDateAndNotify(GetJulianDate() + offset, true);
            }
        } else if (SameBytes(first, LStr255(kTimeKeywordsListId, kTodayNoonKeyword))) {
            if (flowing != nullptr) {
                flowing->SetToNow(true);
                SDateRec local;
                situation->GetLocalDate(local);
                local.hour = 12;
                local.minute = 0;
                local.second = 0;
                flowing->SetJulianDate(situation->LocalDateToJulian(local));
            }
        } else {
            const double julianDate = text.ToDouble();
            if (std::isfinite(julianDate))
                SetJulianDateAndNotify(julianDate, true);
            else
                NoteRefusedValue("date");
        }
    }

    if (list.GetStringRes(kTimeKeysListId, kLocalJulianDateKey, text)) {
        double julianDate = text.ToDouble();
        if (situation != nullptr)
            julianDate -= situation->GetTimeZoneOffset();
        if (std::isfinite(julianDate))
            SetJulianDateAndNotify(julianDate, true);
        else
            NoteRefusedValue("date");
    }

    if (situation != nullptr && flowing != nullptr &&
        list.GetStringRes(kTimeKeysListId, kLocalClockTimeKey, text) && text.Find(":", 1) != 0)
        ReadLocalClockTime(text, *situation, *flowing);

    if (flowing != nullptr) {
        double limited;
        if (ClampToDataRange(flowing->GetJulianDate(), limited)) {
            flowing->SetJulianDate(limited);
            NoteRefusedValue("date");
        }
    }
}

void TTime::PostSetTimeAction(TTimeSituation* situation, double julianDate, bool withPreference)
{
    if (situation == nullptr)
        return;
    auto values = std::make_unique<TValueList>(true, 2);
    values->SetDoubleRes(kTimeKeysListId, kJulianDateKey, julianDate, 1, 18, false);
    if (withPreference)
        values->SetDoubleRes(kPreferenceListId, kPreferenceItem,
                             situation->GetTimeChangePreference(), 1, 18, false);
    situation->RestartDocumentStopwatch();
    situation->ApplyValuesUndoable(std::move(values), kUndoListId, kUndoItem);
}
