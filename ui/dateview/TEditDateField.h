#pragma once
// The fields of the date entry view: a number between a minimum and a maximum that the keys, a
// click on the focused field, the wheel and the step commands change, and a two-state word (the
// era, the half of the day). Each tells its listeners of every change of its value.

#include "foundation/strings/LString.h"
#include "framework/panes/LPane.h"
#include "framework/shell/LCommander.h"
#include "platform/powerplant/LBroadcaster.h"

#include <cstdint>

class TEditDateView;

class TEditDateField : public LPane, public LCommander, public LBroadcaster {
public:
    // displayFormat 0: no text; 2: decimal with the optional leading zero; else plain decimal.
    // The value is kept as given until the first SetValue.
    TEditDateField(const PaneSettings& pane, LCommander* superCommander, int32_t minValue, int32_t maxValue,
                   int32_t value, MessageT valueMessage, uint8_t displayFormat, bool leadingZero);
    ~TEditDateField() override;

    int32_t GetValue() const override { return mValue; }
    // Clamps; the same value neither redraws nor broadcasts.
    void SetValue(int32_t value) override;
    void ClickSelf(MouseDownRecord& record) override;
    void AdjustCursorSelf(const TPoint16& portPoint, const FrameworkEvent& event, RgnHandle mouseRegion) override;
    void MouseWheelSelf(const TPoint16& where, uint16_t modifiers, int16_t axis, int32_t steps) override;
    void DrawSelf() override;
    bool DoCommand(CommandT command, void* ioParam) override;
    bool HandleKey(const FrameworkEvent& event) override;
    void OnBecameTarget() override;
    void OnStoppedBeingTarget() override;

    // One up or down; at the ends of the range nothing happens.
    virtual void StepUp();
    virtual void StepDown();
    virtual void UpdateDisplayText();

    int32_t GetMinValue() const { return mMinValue; }
    int32_t GetMaxValue() const { return mMaxValue; }
    // Neither clamps nor redraws: the owner lowers the value itself when needed.
    void SetMaxValue(int32_t maxValue) { mMaxValue = maxValue; }
    const LStr255& GetDisplayText() const { return mDisplayText; }

protected:
    void BroadcastValue();

    int32_t mValue;
    int32_t mMinValue;
    int32_t mMaxValue;
    uint8_t mDisplayFormat;
    bool mLeadingZero;
    MessageT mValueMessage;
    uint32_t mLastDigitTicks = 0;
    TEditDateView* mOwnerView = nullptr; // not owned: the superview when it is a date view
    LStr255 mDisplayText;
    int16_t mThemeFontID = 0;
};

// Value 0 shows the first text, 1 the second; the steps switch between them.
class TEditDateString : public TEditDateField {
public:
    TEditDateString(const PaneSettings& pane, LCommander* superCommander, const LStr255& firstText,
                    const LStr255& secondText, int32_t value, MessageT valueMessage);
    ~TEditDateString() override;

    // Keeps the lowest bit; a value equal to the current one does nothing.
    void SetValue(int32_t value) override;
    void StepUp() override;
    void StepDown() override;

private:
    LStr255 mFirstText;
    LStr255 mSecondText;
};
