#pragma once
// The date and time entry view of dialogs ('EdDt'): one moment as a row of fields (year with an
// optional era, month and day in the locale's order; hour, minute, second and an optional
// morning/afternoon word) with the locale's separators between them. The owner gives it a date
// record and reads the edited one back; the day's range follows the month and, in February, the
// year, in the program's calendar (Julian before 1583, Gregorian from then on).

#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"
#include "framework/shell/LCommander.h"
#include "math/SDateRec.h"
#include "platform/powerplant/LListener.h"

#include <cstdint>

class LTabGroup;
class TEditDateField;
class TEditDateString;

// The fields' value messages.
constexpr MessageT msg_DateYear = 1000;
constexpr MessageT msg_DateMonth = 1001;
constexpr MessageT msg_DateDay = 1002;
constexpr MessageT msg_DateEra = 1003;
constexpr MessageT msg_DateHour = 1010;
constexpr MessageT msg_DateMinute = 1011;
constexpr MessageT msg_DateSecond = 1012;
constexpr MessageT msg_DateHalfDay = 1013;

class TEditDateView : public LView, public LCommander, public LListener {
public:
    static constexpr OSType kClassID = FourCC("EdDt");

    // The view record, a cursor id and eight flag bytes; a shorter record raises err_ReadPastEnd
    // and no view is made.
    explicit TEditDateView(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TEditDateView() override;

    void ClickSelf(MouseDownRecord& record) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event, RgnHandle mouseRegion) override;
    void DrawSelf() override;
    void OnCreationComplete() override;
    void OnPutOnDuty(LCommander* newTarget) override;
    void OnTakenOffDuty() override;
    void ListenToMessage(TMessage& message) override;

    // A BC year shows as its magnitude with the era field at BC; on a twelve-hour clock the hour
    // field shows 12 for hours 0 and 12. GetDate gives back what SetDate received until an edit.
    void SetDate(const SDateRec& date);
    void GetDate(SDateRec& outDate) const;

    // The program's calendar: Julian leap years up to 1582 (1 BC, -1, is one), Gregorian after.
    static bool IsLeapYear(int32_t year);
    static uint8_t DaysInMonth(uint8_t month, int32_t year);

    TEditDateField* GetField(MessageT message) const;
    TEditDateString* GetEraField() const { return mEraField; }
    TEditDateString* GetHalfDayField() const { return mAmpmField; }
    LTabGroup* GetTabGroup() const { return mTabGroup; }
    bool IsHighlighted() const { return mIsHighlighted; }

private:
    void FollowDayRange();
    int32_t SignedYear() const;
    int16_t FieldsHour() const;

    SDateRec mCurrentDate;
    int32_t mYearDigits = 4;
    int16_t mCursorID = 0x7FFF;
    TRect16 mRightDateSeparatorRect{};
    TRect16 mLeftDateSeparatorRect{};
    TRect16 mHourMinuteSeparatorRect{};
    TRect16 mMinuteSecondSeparatorRect{};
    // Not owned: sub-panes and sub-commanders of the view.
    TEditDateField* mYearField = nullptr;
    TEditDateField* mMonthField = nullptr;
    TEditDateField* mDayField = nullptr;
    TEditDateField* mHourField = nullptr;
    TEditDateField* mMinuteField = nullptr;
    TEditDateField* mSecondField = nullptr;
    TEditDateString* mAmpmField = nullptr;
    TEditDateString* mEraField = nullptr;
    LTabGroup* mTabGroup = nullptr;
    LStr255 mDateSeparator;
    LStr255 mTimeSeparator;
    bool mIsHighlighted = false;
    bool mShowDate = false;
    bool mWideYear = false;
    bool mShowEra = false;
    bool mShowTime = false;
    bool mTwelveHourClock = false;
};
