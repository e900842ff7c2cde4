#pragma once
// The control: a pane with a 32-bit value kept between a minimum and a maximum, announced once
// to its listeners on every change, and changed by clicks on its hot spots.

#include "framework/panes/LPane.h"
#include "platform/powerplant/LBroadcaster.h"

// Sent with the control's value when a radio-style control turns on.
constexpr MessageT msg_ControlClicked = 203;

class LControl : public LPane, public LBroadcaster {
public:
    LControl(const PaneSettings& settings, MessageT valueMessage, int32_t value, int32_t minValue,
             int32_t maxValue);
    explicit LControl(LStream* stream);

    int32_t GetValue() const override { return mValue; }
    // Clamps to [minimum, maximum] and broadcasts once when the value changes.
    void SetValue(int32_t value) override;
    void ClickSelf(MouseDownRecord& record) override;

    virtual void IncrementValue(int32_t delta);
    virtual void SetMinValue(int32_t minValue);
    virtual void SetMaxValue(int32_t maxValue);
    virtual void SetControlData(int32_t, int32_t, int32_t, void*) {}
    // Not supported by any control here: raises -30581.
    virtual void GetControlData(int32_t, int32_t, int32_t, void*, int32_t*);
    virtual void SimulateClick(int16_t hotSpot);
    virtual void OnHotSpotReleased(int16_t hotSpot);
    virtual int16_t FindHotSpot(const TPoint16& localPoint) const;
    virtual bool PointInHotSpot(const TPoint16& localPoint, int16_t hotSpot) const;
    // Follows the mouse while the button is down; answers whether it was released inside.
    virtual bool TrackHotSpot(int16_t hotSpot, const TPoint16& localPoint, uint16_t modifiers);
    virtual void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore);
    virtual void FinishTracking(int16_t hotSpot, bool releasedInside);
    virtual void BroadcastValueMessage();

    MessageT GetValueMessage() const { return mValueMessage; }
    void SetValueMessage(MessageT message) { mValueMessage = message; }
    int32_t GetMinValue() const { return mMinValue; }
    int32_t GetMaxValue() const { return mMaxValue; }

protected:
    MessageT mValueMessage = 0;
    int32_t mValue = 0;
    int32_t mMinValue = 0;
    int32_t mMaxValue = 0;
};
