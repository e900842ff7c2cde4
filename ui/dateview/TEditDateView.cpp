#include "ui/dateview/TEditDateView.h"

#include "astro/TDateFormat.h"
#include "foundation/streams/LStream.h"
#include "framework/draw/DrawingSavers.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/ThemeDrawing.h"
#include "framework/panes/LTabGroup.h"
#include "framework/panes/PaneArithmetic.h"
#include "platform/powerplant/LException.h"
#include "platform/powerplant/TMessage.h"
#include "platform/quicktime/draw/QDDrawing.h"
#include "ui/dateview/TEditDateField.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int16_t kThemeFont = 999;
constexpr int16_t kDateWords = 10021;
constexpr int16_t kNoCursor = 0x7FFF;
constexpr int32_t kRecordBytes = 10; // cursor id and eight flags
constexpr RGBColor kSeparatorGrey{39321, 39321, 39321};

class StDefaultView {
public:
    explicit StDefaultView(LView* view) : mSaved(LView::GetDefaultView()) { LView::SetDefaultView(view); }
    ~StDefaultView() { LView::SetDefaultView(mSaved); }
    StDefaultView(const StDefaultView&) = delete;
    StDefaultView& operator=(const StDefaultView&) = delete;

private:
    LView* mSaved;
};

class StNotListening {
public:
    explicit StNotListening(LListener& listener) : mListener(listener) { mListener.StopListening(); }
    ~StNotListening() { mListener.StartListening(); }
    StNotListening(const StNotListening&) = delete;
    StNotListening& operator=(const StNotListening&) = delete;

private:
    LListener& mListener;
};

TPoint16 TextSize(const LString& text) { return GetThemeTextSize(text, nullptr, kThemeFont, 1); }

PaneSettings FieldPane(const char (&id)[5], int32_t left, int32_t bottom, const TPoint16& size)
{
    PaneSettings pane;
    pane.paneID = int32_t(FourCC(id));
    pane.width = std::max<int16_t>(size.h, 0);
    pane.height = std::max<int16_t>(size.v, 0);
    pane.visible = pane.enabled = true;
    pane.left = left;
    pane.top = bottom - size.v;
    pane.superView = kDefaultSuperView;
    return pane;
}

TRect16 SeparatorRect(int32_t left, int32_t bottom, const TPoint16& size)
{
    return TRect16{SaturateTo16(bottom - size.v), SaturateTo16(left), SaturateTo16(bottom),
                   SaturateTo16(int64_t(left) + size.h)};
}
} // namespace

TEditDateView::TEditDateView(LStream* stream) : LView(stream), LCommander()
{
    if (stream == nullptr)
        return;
    if (stream->GetLength() - stream->GetMarker() < kRecordBytes)
        ThrowError(err_ReadPastEnd, "the date view record is shorter than 10 bytes");
    mCursorID = stream->ReadSInt16();
    mShowDate = stream->ReadBool();
    stream->ReadBool();
    mWideYear = stream->ReadBool();
    mShowEra = stream->ReadBool();
    mShowTime = stream->ReadBool();
    stream->ReadBool();
    mTwelveHourClock = stream->ReadBool();
    stream->ReadBool();
    mYearDigits = mWideYear ? 5 : 4;
    const TDateFormat& format = TDateFormat::Get();
    mDateSeparator = format.mDateSeparator;
    mTimeSeparator = format.mTimeSeparator;
}

LRegisteredObject* TEditDateView::CreateFromStream(LStream* stream) { return new TEditDateView(stream); }

TEditDateView::~TEditDateView()
{
    for (TEditDateField* field : {mYearField, mMonthField, mDayField, mHourField, mMinuteField, mSecondField,
                                  static_cast<TEditDateField*>(mAmpmField), static_cast<TEditDateField*>(mEraField)})
        if (field != nullptr)
            field->RemoveListener(this);
}

void TEditDateView::OnCreationComplete()
{
    LView::OnCreationComplete();
    StNotListening quiet(*this);
    const TDateFormat& format = TDateFormat::Get();
    mTabGroup = new LTabGroup(this);
    const TPoint16 yearSize = TextSize(LStr255(mYearDigits == 4 ? "9999" : "-9999"));
    const TPoint16 monthSize = TextSize(LStr255("12"));
    const TPoint16 daySize = TextSize(LStr255("29"));
    const TPoint16 hourSize = TextSize(LStr255("24"));
    const TPoint16 minuteSize = TextSize(LStr255("59"));
    const TPoint16 am = TextSize(format.mAMText);
    const TPoint16 pm = TextSize(format.mPMText);
    TRect16 frame{};
    GetFrameInLocal(frame);
    int32_t x = int32_t(frame.right) - 13;
    const int32_t bottom = int32_t(frame.bottom) - 4;
    StDefaultView inside(this);
    auto made = [this](auto* field) {
        field->CompleteCreation();
        field->AddListener(this);
        return field;
    };
    if (mShowTime) {
        const TPoint16 sep = TextSize(mTimeSeparator);
        if (mTwelveHourClock) {
            const TPoint16 size{am.v, std::max(am.h, pm.h)};
            mAmpmField = made(new TEditDateString(FieldPane("Ampm", x - size.h, bottom, size), this, format.mAMText,
                                                  format.mPMText, 0, msg_DateHalfDay));
            x = x - size.h - 2;
        }
        const int32_t secondLeft = x - minuteSize.h;
        mSecondField = made(new TEditDateField(FieldPane("Secs", secondLeft, bottom, minuteSize), this, 0, 59, 0,
                                               msg_DateSecond, 2, true));
        mMinuteSecondSeparatorRect = SeparatorRect(secondLeft - sep.h, bottom, sep);
        const int32_t minuteLeft = secondLeft - sep.h - minuteSize.h;
        mMinuteField = made(new TEditDateField(FieldPane("Minu", minuteLeft, bottom, minuteSize), this, 0, 59, 0,
                                               msg_DateMinute, 2, true));
        mHourMinuteSeparatorRect = SeparatorRect(minuteLeft - sep.h, bottom, sep);
        const int32_t hourLeft = minuteLeft - sep.h - hourSize.h;
        mHourField = made(new TEditDateField(FieldPane("Hour", hourLeft, bottom, hourSize), this,
                                             mTwelveHourClock ? 1 : 0, mTwelveHourClock ? 12 : 24, 1, msg_DateHour, 2,
                                             false));
        for (LCommander* field : {static_cast<LCommander*>(mHourField), static_cast<LCommander*>(mMinuteField),
                                  static_cast<LCommander*>(mSecondField)})
            field->SetSuperCommander(mTabGroup);
        x = hourLeft - 8;
    }
    int32_t eraWidth = 0;
    TPoint16 eraSize{};
    if (mShowEra) {
        const TPoint16 bc = TextSize(LStr255(kDateWords, 1));
        eraWidth = std::max(bc.h, TextSize(LStr255(kDateWords, 2)).h);
        eraSize = TPoint16{bc.v, int16_t(eraWidth)};
    }
    if (!mShowDate)
        return;
    const TPoint16 sep = TextSize(mDateSeparator);
    // Which of year (0), month (1), day (2) stands left, in the middle and right.
    static constexpr int kOrders[6][3] = {{1, 2, 0}, {2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {2, 0, 1}, {0, 2, 1}};
    const int* order = kOrders[std::clamp<int32_t>(format.mDateOrder, 0, 5)];
    const int32_t widths[3] = {int32_t(yearSize.h) + eraWidth, monthSize.h, daySize.h};
    int32_t lefts[3] = {};
    lefts[order[2]] = x - widths[order[2]];
    const int32_t rightSep = lefts[order[2]] - sep.h;
    lefts[order[1]] = rightSep - widths[order[1]];
    const int32_t leftSep = lefts[order[1]] - sep.h;
    lefts[order[0]] = leftSep - widths[order[0]];
    mYearField = made(new TEditDateField(FieldPane("Year", lefts[0], bottom, yearSize), this, 0, 9999, 0, msg_DateYear,
                                         uint8_t(mYearDigits), false));
    if (mShowEra)
        mEraField = made(new TEditDateString(FieldPane("BCAD", lefts[0] + yearSize.h + 2, bottom, eraSize), this,
                                             LStr255(kDateWords, 1), LStr255(kDateWords, 2), 1, msg_DateEra));
    mRightDateSeparatorRect = SeparatorRect(rightSep, bottom, sep);
    mDayField = made(new TEditDateField(FieldPane("Days", lefts[2], bottom, daySize), this, 1, 31, 1, msg_DateDay, 2,
                                        false));
    mLeftDateSeparatorRect = SeparatorRect(leftSep, bottom, sep);
    mMonthField = made(new TEditDateField(FieldPane("Mont", lefts[1], bottom, monthSize), this, 1, 12, 1,
                                          msg_DateMonth, 2, false));
    for (int i = 0; i < 3; ++i) {
        if (order[i] == 0) {
            mYearField->SetSuperCommander(mTabGroup);
            if (mEraField != nullptr)
                mEraField->SetSuperCommander(mTabGroup);
        } else {
            (order[i] == 1 ? mMonthField : mDayField)->SetSuperCommander(mTabGroup);
        }
    }
}

// ---- The calendar ----

bool TEditDateView::IsLeapYear(int32_t year)
{
    // Historical numbering: 1 BC (-1) is the astronomical year 0.
    const int64_t astronomical = year < 0 ? int64_t(year) + 1 : year;
    if (astronomical < 1583)
        return astronomical % 4 == 0;
    return astronomical % 4 == 0 && (astronomical % 400 == 0 || astronomical % 100 != 0);
}

uint8_t TEditDateView::DaysInMonth(uint8_t month, int32_t year)
{
    switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

// ---- Value ----

int32_t TEditDateView::SignedYear() const
{
    const int32_t magnitude = std::max(mYearField->GetValue(), 1);
    return mEraField != nullptr && mEraField->GetValue() == 0 ? -magnitude : magnitude;
}

int16_t TEditDateView::FieldsHour() const
{
    const int32_t shown = mHourField->GetValue();
    if (mAmpmField == nullptr)
        return int16_t(shown);
    return int16_t(shown % 12 + (mAmpmField->GetValue() != 0 ? 12 : 0));
}

void TEditDateView::FollowDayRange()
{
    if (mDayField == nullptr)
        return;
    const int32_t days = DaysInMonth(uint8_t(std::clamp<int16_t>(mCurrentDate.month, 1, 12)), mCurrentDate.year);
    mDayField->SetMaxValue(days);
    if (mDayField->GetValue() > days) {
        mDayField->SetValue(days);
        mCurrentDate.day = int16_t(days);
    }
}

void TEditDateView::SetDate(const SDateRec& date)
{
    mCurrentDate = date;
    {
        StNotListening quiet(*this);
        if (mYearField != nullptr) {
            const int64_t year = date.year;
            mYearField->SetValue(mEraField != nullptr ? int32_t(std::min<int64_t>(std::llabs(year), INT32_MAX))
                                                      : date.year);
        }
        if (mEraField != nullptr)
            mEraField->SetValue(date.year < 0 ? 0 : 1);
        if (mMonthField != nullptr)
            mMonthField->SetValue(date.month);
        if (mDayField != nullptr) {
            // The day's range is the given month's, as after an edit of the month.
            if (date.month >= 1 && date.month <= 12)
                mDayField->SetMaxValue(DaysInMonth(uint8_t(date.month), date.year));
            mDayField->SetValue(date.day);
        }
        if (mMinuteField != nullptr)
            mMinuteField->SetValue(date.minute);
        if (mSecondField != nullptr)
            mSecondField->SetValue(date.second);
        if (mHourField != nullptr) {
            if (mAmpmField == nullptr) {
                mHourField->SetValue(date.hour);
            } else {
                const int32_t shown = date.hour % 12 == 0 ? 12 : date.hour % 12;
                mHourField->SetValue(shown);
                mAmpmField->SetValue(date.hour >= 12 ? 1 : 0);
            }
        }
        Refresh();
    }
}

void TEditDateView::GetDate(SDateRec& outDate) const { outDate = mCurrentDate; }

TEditDateField* TEditDateView::GetField(MessageT message) const
{
    switch (message) {
    case msg_DateYear: return mYearField;
    case msg_DateMonth: return mMonthField;
    case msg_DateDay: return mDayField;
    case msg_DateEra: return mEraField;
    case msg_DateHour: return mHourField;
    case msg_DateMinute: return mMinuteField;
    case msg_DateSecond: return mSecondField;
    case msg_DateHalfDay: return mAmpmField;
    default: return nullptr;
    }
}

void TEditDateView::ListenToMessage(TMessage& message)
{
    StNotListening quiet(*this);
    const int32_t value = message.GetData1();
    switch (message.GetMessage()) {
    case msg_DateYear:
    case msg_DateEra:
        if (mYearField == nullptr)
            return;
        mCurrentDate.year = mEraField != nullptr ? SignedYear() : value;
        if (mCurrentDate.month == 2)
            FollowDayRange();
        return;
    case msg_DateMonth:
        mCurrentDate.month = int16_t(value);
        FollowDayRange();
        return;
    case msg_DateDay: mCurrentDate.day = int16_t(value); return;
    case msg_DateHour:
    case msg_DateHalfDay:
        if (mHourField != nullptr)
            mCurrentDate.hour = FieldsHour();
        return;
    case msg_DateMinute: mCurrentDate.minute = int16_t(value); return;
    case msg_DateSecond: mCurrentDate.second = int16_t(value); return;
    default: return;
    }
}

// ---- Drawing, clicks, duty ----

void TEditDateView::DrawSelf()
{
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    const int32_t state = IsActiveAndVisible() && IsEnabledAndVisible() ? 1 : 0;
    TRect16 frame{};
    if (!GetFrameInLocal(frame))
        return;
    ApplyColours();
    ApplyThemeBackground(false);
    port.EraseRect(FRect(frame));
    TRect16 inset = frame;
    InsetRect(inset, 3, 3);
    SetThemeBackground(-2, 32, true);
    port.EraseRect(FRect(inset));
    TRect16 outline = inset;
    outline.bottom = int16_t(outline.bottom + 1);
    SetThemeBackground(52, 32, true);
    if (mIsHighlighted) {
        DrawThemeOutline(outline, state);
        DrawThemeFocusFrame(inset, true);
    } else {
        DrawThemeFocusFrame(inset, false);
        DrawThemeOutline(outline, state);
    }
    {
        StColourSaver colours;
        port.SetForeColour(kSeparatorGrey);
        DrawThemeText(mDateSeparator, mRightDateSeparatorRect, kThemeFont, state, 0, false, 0);
        DrawThemeText(mDateSeparator, mLeftDateSeparatorRect, kThemeFont, state, 0, false, 0);
    }
    if (state == 0)
        SetThemeTextColour(2, 32, true);
    DrawThemeText(mTimeSeparator, mHourMinuteSeparatorRect, kThemeFont, state, 0, false, 0);
    DrawThemeText(mTimeSeparator, mMinuteSecondSeparatorRect, kThemeFont, state, 0, false, 0);
}

void TEditDateView::ClickSelf(MouseDownRecord&) { SwitchTarget(this); }

void TEditDateView::AdjustCursorSelf(const TPoint16&, const FrameworkEvent&, RgnHandle)
{
    if (mCursorID == kNoCursor)
        return;
    if (CursHandle cursor = GetCursor(mCursorID))
        MacSetCursor(*cursor);
}

void TEditDateView::OnPutOnDuty(LCommander* newTarget)
{
    LCommander::OnPutOnDuty(newTarget);
    mIsHighlighted = GetUserValue() == 0;
    Refresh();
}

void TEditDateView::OnTakenOffDuty()
{
    mIsHighlighted = false;
    Refresh();
}
