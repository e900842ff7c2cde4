#pragma once
// The base of every button the program draws itself: it picks one of three looks (normal,
// dimmed, pressed), follows the mouse while held, repeats its message while held when asked,
// and acts on release as a push button, a check box ('chec') or a radio button ('radi').

#include "framework/panes/LControl.h"

constexpr OSType kRadioKind = FourCC("radi");
constexpr OSType kCheckKind = FourCC("chec");
constexpr OSType kPushKind = FourCC("push");

class ZBaseButton : public LControl {
public:
    // The control record, the kind and the repeat flag; a record that ends early raises -19.
    explicit ZBaseButton(LStream* stream);
    // Minimum 0 and maximum 1.
    ZBaseButton(const PaneSettings& pane, MessageT valueMessage, int32_t value, OSType kind,
                bool repeats);
    ~ZBaseButton() override;

    void SetValue(int32_t value) override;
    void DrawSelf() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    bool TrackHotSpot(int16_t hotSpot, const TPoint16& point, uint16_t modifiers) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool inside, bool wasInside) override;
    void FinishTracking(int16_t hotSpot, bool releasedInside) override;

    virtual void DrawNormalFace(const TRect16&) {}
    virtual void DrawNormalTitle(const TRect16&) {}
    virtual void DrawDimmedFace(const TRect16&) {}
    virtual void DrawDimmedTitle(const TRect16&) {}
    virtual void DrawPressedFace(const TRect16&) {}
    virtual void DrawPressedTitle(const TRect16&) {}

    OSType GetKind() const { return mKind; }
    bool Repeats() const { return mRepeats; }

    // The tick count the held repeat is timed by (60 a second); tests give their own.
    using TickSource = uint32_t (*)();
    static void SetTickSource(TickSource source);

protected:
    static uint32_t Now();

    bool mRepeats = false;
    uint8_t mInitialDelay = 60;
    uint32_t mNextRepeat = 0;
    OSType mKind = kPushKind;
};
