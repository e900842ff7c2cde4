#pragma once
// The program's dial: a round face with a knob dragged around it. Its value is an angle in
// radians kept in [0, 2π]: 0 puts the knob straight above the centre, and the angle grows
// counter-clockwise on the screen (π/2 to the left). It snaps onto one angle, links one text
// field, and broadcasts as the linear slider does.

#include "framework/panes/LPane.h"
#include "platform/powerplant/LBroadcaster.h"
#include "platform/powerplant/LListener.h"

class LString;
struct FPoint;

class TCircularSlider : public LPane, public LBroadcaster, public LListener {
public:
    static constexpr OSType kClassID = FourCC("SuRS");

    explicit TCircularSlider(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TCircularSlider() override;

    void SetValue(int32_t value) override;
    void ClickSelf(MouseDownRecord& record) override;
    void DrawSelf() override;
    void OnCreationComplete() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ListenToMessage(TMessage& message) override;

    virtual void CommitThumb(int16_t thumb);
    virtual bool TrackThumb(int16_t thumb, const TPoint16& start, uint16_t modifiers);
    virtual int16_t FindThumb(const TPoint16& point) const;
    virtual void DragThumbStep(int16_t thumb, bool inside, bool wasInside);
    virtual bool PointInThumb(const TPoint16& point, int16_t thumb) const;
    virtual void EndTracking(int16_t thumb, bool completed);
    virtual void BroadcastValue();
    virtual void GetKnobRect(double angle, TRect16& outRect) const;
    virtual void SetNumberFormat(bool fixedNotation, int16_t decimals);
    virtual void DrawDial(double angle, bool tracking);
    virtual void DrawKnob(double angle);
    virtual void FormatValue(double value, LString& outText) const;
    virtual double ParseValue(const LString& text) const;

    // NaN is ignored; the angle is clamped (not wrapped) to [0, 2π].
    void SetRealValue(double angle, bool updateField);
    double GetRealValue() const { return mAngle; }
    bool IsTracking() const { return mTracking; }

    // The knob's centre for an angle, and the angle of a point (0 for the centre itself).
    FPoint AngleToPoint(double angle) const;
    double PointToAngle(const FPoint& point) const;

private:
    FPoint Centre() const;

    bool mTracking = false;
    int32_t mDialHeight = 0;
    int32_t mDialWidth = 0;
    double mKnobRadius = 28.0;
    MessageT mMessage = 0;
    bool mSnapEnabled = false;
    double mSnapAngle = 0.0;
    TPoint16 mMouseDown{};
    double mStartAngle = 0.0;
    bool mFixedNotation = true;
    int16_t mDecimals = 2;
    int32_t mFieldID = 0;
    LPane* mField = nullptr; // not owned: a pane of the same window
    double mAngle = 0.0;
};
