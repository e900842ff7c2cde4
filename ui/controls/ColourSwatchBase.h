#pragma once
// What both colour swatches share: the record (the control record, the colour, the prompt), the
// pushed state while held, the colour pick on release inside (the picker runs modal, the other
// windows disabled until it returns on every path) and the colour message.

#include "foundation/strings/LString.h"
#include "framework/panes/LControl.h"

// Darkened: each component halved; lightened: each moved halfway to full intensity.
RGBColor DarkenedColour(const RGBColor& colour);
RGBColor LightenedColour(const RGBColor& colour);

class TColourSwatchBase : public LControl {
public:
    explicit TColourSwatchBase(LStream* stream);
    ~TColourSwatchBase() override;

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool inside, bool wasInside) override;
    void FinishTracking(int16_t hotSpot, bool releasedInside) override;
    void BroadcastValueMessage() override;

    // Nothing happens for the colour it has; else it is stored, drawn and broadcast.
    virtual void SetSwatchColour(const RGBColor& colour);
    virtual void SetPushed(bool pushed);
    void GetSwatchColour(RGBColor& outColour) const { outColour = mColour; }
    bool IsPushed() const { return mPushed; }

protected:
    // The face colour: white for black or the darkened colour when pushed, else the colour
    // (lightened when the swatch is not active).
    RGBColor FaceColour(bool active, bool pushed) const;

    RGBColor mColour{0, 0, 0};
    LStr255 mPrompt;
    bool mPushed = false;
};
