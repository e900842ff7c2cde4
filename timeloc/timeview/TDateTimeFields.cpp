#include "timeloc/timeview/TDateTimeFields.h"

#include "astro/DateTexts.h"
#include "astro/TDateFormat.h"
#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "framework/product/TProduct.h"
#include "math/Calendar.h"
#include "skyview/situation/TSituation.h"
#include "timeloc/timeview/TEditTimeView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int16_t kDateWords = 10021;
constexpr int16_t kBCItem = 1;
constexpr int16_t kADItem = 2;
constexpr int16_t kOffEarthItem = 3;
constexpr double kOneDay = 1.0;
constexpr double kOneHour = 1.0 / 24.0;
constexpr double kOneMinute = 1.0 / 1440.0;
constexpr double kOneSecond = 1.0 / 86400.0;
// Years beyond every edition's range when the edition cannot say.
constexpr int32_t kFallbackYearLimit = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// value × 10 + digit, saturated before the field's own range rules apply.
int32_t AppendDigit(int32_t value, int32_t digit)
{
    const int64_t next = int64_t(value) * 10 + digit;
    return int32_t(std::clamp<int64_t>(next, INT32_MIN, INT32_MAX));
}

int32_t YearOf(double julianDate, int32_t fallback)
{
    if (!std::isfinite(julianDate))
        return fallback;
    SDateRec date;
    JulianToDate(julianDate, date);
    return date.year;
}

TFlowingTime* TimeOf(TEditTimeView* view, TSituation*& outSituation)
{
    outSituation = view != nullptr ? view->GetSituation() : nullptr;
    return outSituation != nullptr ? outSituation->GetFlowingTime() : nullptr;
}

// Brings the month into 1..12, carrying into the year (0 skipped both ways).
void NormaliseMonth(SDateRec& date)
{
    while (date.month > 12) {
        date.month = int16_t(date.month - 12);
        date.year = BoundedYear(int64_t(date.year) + 1, 1);
    }
    while (date.month < 1) {
        date.month = int16_t(date.month + 12);
        date.year = BoundedYear(int64_t(date.year) - 1, -1);
    }
}

// The drag's common start: the time back at the drag's first date, the record reloaded.
bool RestartFromDragStart(TEditTimeView* view, TTimeTracker& tracker)
{
    TSituation* situation = nullptr;
    if (TimeOf(view, situation) == nullptr)
        return false;
    TTime::PostSetTimeAction(situation, tracker.GetStartJulianDate(), false);
    view->UpdateFieldValues();
    return true;
}

void ApplyAndRedraw(TEditTimeView* view)
{
    view->ApplyFieldValues(true);
    view->UpdateFieldValues();
    view->Draw(nullptr);
}
} // namespace

int32_t BoundedYear(int64_t year, int32_t zeroBecomes)
{
    int32_t first = -kFallbackYearLimit;
    int32_t last = kFallbackYearLimit;
    if (const TProduct* product = GetProduct(true)) {
        first = YearOf(product->GetFirstJulianDate(), first) - 1;
        last = YearOf(product->GetLastJulianDate(), last) + 1;
    }
    year = std::clamp<int64_t>(year, std::min(first, -1), std::max(last, 1));
    return year == 0 ? zeroBecomes : int32_t(year);
}

// ---- Year ----

TYearField::TYearField(const PaneSettings& pane, LCommander* superCommander, bool lcd)
    : TTimeField(pane, superCommander, kTimeFieldThemeFont, lcd, true)
{
}

bool TYearField::AcceptCharacter(char character, bool startNew)
{
    if (mView == nullptr || !IsDigit(character))
        return false;
    SDateRec& date = mView->GetDate();
    const int32_t digit = character - '0';
    const int32_t magnitude = int32_t(std::min<int64_t>(std::llabs(date.year), INT32_MAX));
    int32_t next = startNew ? digit : AppendDigit(magnitude, digit);
    if (next == 0)
        next = 1;
    date.year = BoundedYear(date.year < 0 ? -int64_t(next) : int64_t(next), 1);
    return true;
}

bool TYearField::IncrementValue()
{
    if (mView != nullptr)
        mView->GetDate().year = BoundedYear(int64_t(mView->GetDate().year) + 1, 1);
    return true;
}

bool TYearField::DecrementValue()
{
    if (mView != nullptr)
        mView->GetDate().year = BoundedYear(int64_t(mView->GetDate().year) - 1, -1);
    return true;
}

void TYearField::OnTrackerMoved(TTimeTracker& tracker, int16_t distance)
{
    if (!RestartFromDragStart(mView, tracker))
        return;
    SDateRec& date = mView->GetDate();
    date.year = BoundedYear(int64_t(date.year) + distance / 2, 1);
    ApplyAndRedraw(mView);
}

void TYearField::GetText(LString& outText)
{
    if (mView == nullptr)
        return;
    outText.AssignCString("");
    const int64_t year = mView->GetDate().year;
    outText.AppendInteger(int32_t(std::min<int64_t>(year < 0 ? -year : year, INT32_MAX)));
}

// ---- Era ----

TBCADField::TBCADField(const PaneSettings& pane, LCommander* superCommander, bool lcd)
    : TTimeField(pane, superCommander, kTimeFieldThemeFont, lcd, false)
{
}

void TBCADField::ClickSelf(MouseDownRecord&)
{
    if (TimeFieldsIgnoreClicks() || mView == nullptr)
        return;
    mView->GetDate().year = BoundedYear(-int64_t(mView->GetDate().year), 1);
    mView->ApplyFieldValues(true);
    mView->UpdateFieldValues();
    mView->Refresh();
}

bool TBCADField::AcceptCharacter(char character, bool)
{
    if (mView == nullptr)
        return false;
    SDateRec& date = mView->GetDate();
    const char c = ToUpper(character);
    if ((c == 'A' && date.year < 0) || (c == 'B' && date.year > 0)) {
        date.year = BoundedYear(-int64_t(date.year), 1);
        return true;
    }
    return false;
}

bool TBCADField::IncrementValue()
{
    if (mView != nullptr)
        mView->GetDate().year = BoundedYear(-int64_t(mView->GetDate().year), 1);
    return true;
}

bool TBCADField::DecrementValue() { return IncrementValue(); }

void TBCADField::OnTrackerMoved(TTimeTracker&, int16_t) {}

void TBCADField::GetText(LString& outText)
{
    if (mView == nullptr)
        return;
    outText.AssignResource(kDateWords, mView->GetDate().year < 0 ? kBCItem : kADItem);
}

// ---- Month ----

TMonthField::TMonthField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero,
                         TDayField* dayField, bool lcd)
    : TTimeField(pane, superCommander, kTimeFieldThemeFont, lcd, true), mDayField(dayField),
      mLeadingZero(leadingZero)
{
}

bool TMonthField::AcceptCharacter(char character, bool startNew)
{
    if (mView == nullptr || !IsDigit(character))
        return false;
    SDateRec& date = mView->GetDate();
    const int32_t digit = character - '0';
    int32_t month = digit;
    if (!startNew) {
        const int32_t longer = AppendDigit(date.month, digit);
        if (longer <= 12 && longer >= 0)
            month = longer;
    }
    date.month = int16_t(month == 0 ? 1 : month);
    ClampDay();
    return true;
}

bool TMonthField::IncrementValue()
{
    if (mView != nullptr) {
        SDateRec& date = mView->GetDate();
        date.month = int16_t(date.month + 1);
        NormaliseMonth(date);
        ClampDay();
    }
    return true;
}

bool TMonthField::DecrementValue()
{
    if (mView != nullptr) {
        SDateRec& date = mView->GetDate();
        date.month = int16_t(date.month - 1);
        NormaliseMonth(date);
        ClampDay();
    }
    return true;
}

void TMonthField::ClampDay()
{
    if (mView == nullptr || mDayField == nullptr)
        return;
    SDateRec& date = mView->GetDate();
    if (mDayField->IsValidDay(date.day))
        return;
    date.day = int16_t(date.month == 2 ? 28 : 30);
    mDayField->Refresh();
}

void TMonthField::OnTrackerMoved(TTimeTracker& tracker, int16_t distance)
{
    const int32_t steps = distance / 8;
    if (!RestartFromDragStart(mView, tracker))
        return;
    SDateRec& date = mView->GetDate();
    date.year = BoundedYear(int64_t(date.year) + steps / 12, 1);
    date.month = int16_t(date.month + steps % 12);
    NormaliseMonth(date);
    ClampDay();
    ApplyAndRedraw(mView);
}

void TMonthField::GetText(LString& outText)
{
    if (mView == nullptr)
        return;
    const int16_t month = mView->GetDate().month;
    if (mView->DrawsFrame()) {
        outText.AssignCString(mLeadingZero && month < 10 ? "0" : "");
        outText.AppendInteger(month);
        return;
    }
    unsigned char name[256] = {};
    GetMonthName(month, name);
    outText.AssignPString(name);
}

// ---- Day, hour, minute, second ----

TTimeAmountField::TTimeAmountField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero,
                                   bool lcd, bool smallDigits, double stepDays, int16_t dragPixelsPerStep)
    : TTimeField(pane, superCommander, kTimeFieldThemeFont, lcd, smallDigits), mLeadingZero(leadingZero),
      mStepDays(stepDays), mDragPixelsPerStep(dragPixelsPerStep)
{
}

bool TTimeAmountField::MoveTime(double fromJulianDate, int32_t steps)
{
    TSituation* situation = nullptr;
    if (TimeOf(mView, situation) == nullptr)
        return false;
    TTime::PostSetTimeAction(situation, fromJulianDate + steps * mStepDays, false);
    mView->UpdateFieldValues();
    return true;
}

bool TTimeAmountField::IncrementValue()
{
    TSituation* situation = nullptr;
    if (TFlowingTime* time = TimeOf(mView, situation))
        MoveTime(time->GetJulianDate(), 1);
    return false;
}

bool TTimeAmountField::DecrementValue()
{
    TSituation* situation = nullptr;
    if (TFlowingTime* time = TimeOf(mView, situation))
        MoveTime(time->GetJulianDate(), -1);
    return false;
}

void TTimeAmountField::OnTrackerMoved(TTimeTracker& tracker, int16_t distance)
{
    if (MoveTime(tracker.GetStartJulianDate(), distance / mDragPixelsPerStep))
        mView->Draw(nullptr);
}

void TTimeAmountField::AppendTwoDigits(LString& outText, int32_t value) const
{
    outText.AssignCString(mLeadingZero && value >= 0 && value < 10 ? "0" : "");
    outText.AppendInteger(value);
}

TDayField::TDayField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd)
    : TTimeAmountField(pane, superCommander, leadingZero, lcd, true, kOneDay, 2)
{
}

bool TDayField::IsValidDay(int32_t day) const
{
    if (day < 1 || day > 31 || mView == nullptr)
        return false;
    switch (mView->GetDate().month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return true;
    case 2: return day <= 29;
    case 4: case 6: case 9: case 11: return day <= 30;
    default: return false;
    }
}

bool TDayField::AcceptCharacter(char character, bool startNew)
{
    if (!IsDigit(character))
        return false;
    if (mView == nullptr)
        return true;
    SDateRec& date = mView->GetDate();
    const int32_t digit = character - '0';
    int32_t day = digit == 0 ? 1 : digit;
    if (!startNew) {
        const int32_t longer = AppendDigit(date.day, digit);
        if (IsValidDay(longer))
            day = longer;
    }
    date.day = int16_t(day);
    return true;
}

void TDayField::GetText(LString& outText)
{
    if (mView != nullptr)
        AppendTwoDigits(outText, mView->GetDate().day);
}

THourField::THourField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd)
    : TTimeAmountField(pane, superCommander, leadingZero, lcd, false, kOneHour, 4)
{
}

int16_t THourField::GetDisplayHour() const
{
    if (mView == nullptr)
        return 0;
    const int16_t hour = mView->GetDate().hour;
    if (!mView->UsesTwelveHourClock())
        return hour;
    if (hour >= 12)
        return int16_t(hour == 12 ? 12 : hour - 12);
    return int16_t(hour == 0 ? 12 : hour);
}

bool THourField::IsValidHour(int32_t shownHour) const
{
    if (mView == nullptr)
        return false;
    return mView->UsesTwelveHourClock() ? shownHour >= 1 && shownHour <= 12 : shownHour >= 0 && shownHour <= 23;
}

void THourField::SetDisplayHour(int32_t shownHour)
{
    if (mView == nullptr)
        return;
    SDateRec& date = mView->GetDate();
    if (mView->UsesTwelveHourClock() && date.hour >= 12 && shownHour != 12)
        shownHour += 12;
    date.hour = int16_t(std::clamp(shownHour, 0, 23));
    if (TAMPMField* half = mView->GetAMPMField())
        half->Refresh();
}

bool THourField::AcceptCharacter(char character, bool startNew)
{
    if (!IsDigit(character))
        return false;
    if (mView == nullptr)
        return true;
    const int32_t digit = character - '0';
    int32_t shown = digit;
    if (!startNew) {
        const int32_t longer = AppendDigit(GetDisplayHour(), digit);
        if (IsValidHour(longer))
            shown = longer;
    }
    SetDisplayHour(shown);
    return true;
}

void THourField::OnTrackerMoved(TTimeTracker& tracker, int16_t distance)
{
    if (mView == nullptr)
        return;
    if (!MoveTime(tracker.GetStartJulianDate(), distance / mDragPixelsPerStep))
        mView->UpdateFieldValues();
    mView->Draw(nullptr);
}

void THourField::GetText(LString& outText)
{
    if (mView == nullptr)
        return;
    const int16_t shown = GetDisplayHour();
    outText.AssignCString("");
    if (IsLCD() && shown < 10)
        outText.AssignCString(mLeadingZero ? "0" : " ");
    outText.AppendInteger(shown);
}

TMinuteField::TMinuteField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd)
    : TTimeAmountField(pane, superCommander, leadingZero, lcd, false, kOneMinute, 2)
{
}

namespace {
// Minutes and seconds: the digit alone, or appended while the result stays within 59.
int16_t TypedSixty(int16_t current, int32_t digit, bool startNew)
{
    if (startNew)
        return int16_t(digit);
    const int32_t longer = AppendDigit(current, digit);
    return int16_t(longer > 59 || longer < 0 ? digit : longer);
}
} // namespace

bool TMinuteField::AcceptCharacter(char character, bool startNew)
{
    if (mView == nullptr || !IsDigit(character))
        return false;
    SDateRec& date = mView->GetDate();
    date.minute = TypedSixty(date.minute, character - '0', startNew);
    return true;
}

void TMinuteField::GetText(LString& outText)
{
    if (mView != nullptr)
        AppendTwoDigits(outText, mView->GetDate().minute);
}

TSecondField::TSecondField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd)
    : TTimeAmountField(pane, superCommander, leadingZero, lcd, true, kOneSecond, 2)
{
}

bool TSecondField::AcceptCharacter(char character, bool startNew)
{
    if (mView == nullptr || !IsDigit(character))
        return false;
    SDateRec& date = mView->GetDate();
    date.second = TypedSixty(date.second, character - '0', startNew);
    return true;
}

void TSecondField::GetText(LString& outText)
{
    if (mView != nullptr)
        AppendTwoDigits(outText, mView->GetDate().second);
}

// ---- AM/PM ----

TAMPMField::TAMPMField(const PaneSettings& pane, LCommander* superCommander, bool lcd)
    : TTimeField(pane, superCommander, kTimeFieldThemeFont, lcd, false)
{
}

void TAMPMField::Toggle()
{
    if (mView == nullptr)
        return;
    SDateRec& date = mView->GetDate();
    date.hour = int16_t(date.hour >= 12 ? date.hour - 12 : date.hour + 12);
}

void TAMPMField::ClickSelf(MouseDownRecord&)
{
    if (TimeFieldsIgnoreClicks())
        return;
    Toggle();
    if (mView == nullptr)
        return;
    mView->ApplyFieldValues(true);
    mView->Refresh();
}

bool TAMPMField::AcceptCharacter(char character, bool)
{
    if (mView == nullptr)
        return true;
    const char c = ToUpper(character);
    const bool afternoon = mView->GetDate().hour >= 12;
    if ((afternoon && c == 'A') || (!afternoon && c == 'P')) {
        Toggle();
        return true;
    }
    return false;
}

bool TAMPMField::IncrementValue()
{
    Toggle();
    return true;
}

bool TAMPMField::DecrementValue()
{
    Toggle();
    return true;
}

void TAMPMField::OnTrackerMoved(TTimeTracker&, int16_t) {}

void TAMPMField::GetText(LString& outText)
{
    if (mView == nullptr)
        return;
    if (mView->IsNotOnEarth()) {
        outText.AssignResource(kDateWords, kOffEarthItem);
        return;
    }
    const TDateFormat& format = TDateFormat::Get();
    outText = mView->GetDate().hour >= 12 ? format.mPMText : format.mAMText;
}
