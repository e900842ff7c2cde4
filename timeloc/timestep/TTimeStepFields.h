#pragma once
// The two fields of the time-step control: the multiplier ('Fact'), which takes typed digits,
// the step keys, the wheel and a sideways drag, and the unit ('Kind'), whose click pops up the
// control's step menu. Neither keeps a value: both show and edit the control's shown step, and
// the control hands every change to its situation. The popup helper joins the menu to the control.

#include "framework/menus/TPopupHelper.h"
#include "timeloc/timeview/TTimeTracker.h"
#include "ui/controls/TFieldView.h"

#include <cstdint>

class LString;
class TTimeStepControl;

class TTimeStepField : public TField {
public:
    // The owner control is the superview when that is a time-step control.
    TTimeStepField(const PaneSettings& pane, LCommander* superCommander);
    ~TTimeStepField() override;

    // One step per wheel event whatever its notches (up for a turn away from the user); the
    // control then commits and reloads.
    void MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t steps) override;

    TTimeStepControl* GetControl() const { return mControl; }

protected:
    // Draws the text in the frame with theme font 999, lit or greyed as the field's state asks.
    void DrawStepText(const LString& text, int16_t justification, bool singleLine);

    TTimeStepControl* mControl = nullptr; // not owned
};

class TUnitField : public TTimeStepField {
public:
    using TTimeStepField::TTimeStepField;
    ~TUnitField() override;

    // Pops up the step menu; the multiplier then takes the keyboard.
    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    // The unit changes only through the menu: the step keys commit the step unchanged.
    bool IncrementValue() override { return true; }
    bool DecrementValue() override { return true; }
    bool AcceptCharacter(char, bool) override { return false; }
};

class TMultiplierField : public TTimeStepField, public TTimeTrackerCallbackMixin {
public:
    using TTimeStepField::TTimeStepField;
    ~TMultiplierField() override;

    // A sideways drag steps the multiplier; a click that stays within the dead band makes the
    // field the keyboard target.
    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    bool IncrementValue() override;
    bool DecrementValue() override;
    // Digits 1-999: after the typing pause a digit starts a new number; else the last three
    // digits of the number typed so far (0 gives 1).
    bool AcceptCharacter(char character, bool startNew) override;
    // From the press state: one step for each 10 pixels beyond the first 10 past the dead band.
    void OnTrackerMoved(TTimeTracker& tracker, int16_t distance) override;
    // The shown step's multiplier and unit value as a drag's starting point (a press sets it).
    void RememberPressState();

    // The multiplier's text: whole numbers from 10, else one decimal without a trailing ".0".
    static void FormatMultiplier(double multiplier, LString& outText);

private:
    double mPressMultiplier = 1.0;
    double mPressUnitValue = 0.0;
    bool mPressIsRate = false;
};

class TUnitPopupHelper : public TPopupHelper {
public:
    explicit TUnitPopupHelper(TTimeStepControl* control);

    void BuildMenu(LMenu* menu) override;
    bool HandleChoice(int32_t command) override;

private:
    TTimeStepControl* mControl; // not owned
};
