#pragma once
// The eight fields of the date and time view. The year, era, month and AM/PM fields edit the
// view's date record and answer true (the view applies it through the observer's calendar and
// zone); the day, hour, minute and second fields step the situation's time themselves by a fixed
// amount, one undoable change each, and answer false. Typed characters always edit the record.

#include "timeloc/timeview/TTimeField.h"

class TDayField;

class TYearField : public TTimeField {
public:
    TYearField(const PaneSettings& pane, LCommander* superCommander, bool lcd);
    bool AcceptCharacter(char character, bool startNew) override;
    bool IncrementValue() override;
    bool DecrementValue() override;
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;
    void GetText(LString& outText) override;
};

class TBCADField : public TTimeField {
public:
    TBCADField(const PaneSettings& pane, LCommander* superCommander, bool lcd);
    void ClickSelf(MouseDownRecord& record) override;
    bool AcceptCharacter(char character, bool startNew) override;
    bool IncrementValue() override;
    bool DecrementValue() override;
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;
    void GetText(LString& outText) override;
};

class TMonthField : public TTimeField {
public:
    TMonthField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, TDayField* dayField,
                bool lcd);
    bool AcceptCharacter(char character, bool startNew) override;
    bool IncrementValue() override;
    bool DecrementValue() override;
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;
    void GetText(LString& outText) override;
    // A day the new month does not have becomes 28 (February) or 30.
    void ClampDay();

private:
    TDayField* mDayField; // not owned: the day field of the same view
    bool mLeadingZero;
};

// The day, hour, minute and second fields: one member of the record, stepped and dragged as a
// fixed amount of time.
class TTimeAmountField : public TTimeField {
public:
    TTimeAmountField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd,
                     bool smallDigits, double stepDays, int16_t dragPixelsPerStep);
    bool IncrementValue() override;
    bool DecrementValue() override;
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;

protected:
    // Posts the situation's time moved by the steps; false when there is no time to move.
    bool MoveTime(double fromJulianDate, int32_t steps);
    // The member as text, with the leading zero below 10 when asked.
    void AppendTwoDigits(LString& outText, int32_t value) const;

    bool mLeadingZero;
    double mStepDays;
    int16_t mDragPixelsPerStep;
};

class TDayField : public TTimeAmountField {
public:
    TDayField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd);
    bool AcceptCharacter(char character, bool startNew) override;
    void GetText(LString& outText) override;
    // Whether the record's month has the day (February: up to 29 whatever the year).
    bool IsValidDay(int32_t day) const;
};

class THourField : public TTimeAmountField {
public:
    THourField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd);
    bool AcceptCharacter(char character, bool startNew) override;
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;
    void GetText(LString& outText) override;
    bool IsValidHour(int32_t shownHour) const;
    // On a 12-hour clock 12 for midnight and noon, the hour less 12 in the afternoon.
    int16_t GetDisplayHour() const;
    // Keeps the half of the day on a 12-hour clock (12 typed in the morning is noon).
    void SetDisplayHour(int32_t shownHour);
};

class TMinuteField : public TTimeAmountField {
public:
    TMinuteField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd);
    bool AcceptCharacter(char character, bool startNew) override;
    void GetText(LString& outText) override;
};

class TSecondField : public TTimeAmountField {
public:
    TSecondField(const PaneSettings& pane, LCommander* superCommander, bool leadingZero, bool lcd);
    bool AcceptCharacter(char character, bool startNew) override;
    void GetText(LString& outText) override;
};

class TAMPMField : public TTimeField {
public:
    TAMPMField(const PaneSettings& pane, LCommander* superCommander, bool lcd);
    void ClickSelf(MouseDownRecord& record) override;
    bool AcceptCharacter(char character, bool startNew) override;
    bool IncrementValue() override;
    bool DecrementValue() override;
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;
    void GetText(LString& outText) override;
    // Moves the record's hour into the other half of the day.
    void Toggle();
};

// The year with 0 skipped (0 becomes `zeroBecomes`) and bounded by the edition's dates, so that
// no drag or typed number overflows before the time clamps it.
int32_t BoundedYear(int64_t year, int32_t zeroBecomes);
