#pragma once
// Buttons drawn as text: the text button (on by a click, never off by one, message 203 each time
// it is set on) and the toggle button (one of five graphics by state; a click toggles it).

#include "framework/panes/LControl.h"
#include "foundation/strings/LString.h"

class LTextButton : public LControl {
public:
    static constexpr OSType kClassID = FourCC("txbt");

    explicit LTextButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void SetValue(int32_t value) override;
    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void DrawSelf() override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;

    bool IsShownInverted() const { return mInverted; }

private:
    LStr255 mTitle;
    int16_t mTextTraitsID = 0;
    int16_t mSelectedStyle = 0;
    bool mInverted = false; // whether the frame stands inverted now
};

class LToggleButton : public LControl {
public:
    static constexpr OSType kClassID = FourCC("tbut");

    explicit LToggleButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void SetValue(int32_t value) override;
    bool ContainsPoint(int32_t h, int32_t v) const override { return LPane::ContainsPoint(h, v); }
    void DrawSelf() override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;

    virtual void SetGraphicsKind(OSType kind) { mGraphicsKind = kind; }
    virtual void SetGraphics(int16_t on, int16_t onPressed, int16_t off, int16_t offPressed,
                             int16_t transition);
    virtual void DrawGraphic(int16_t id);

    // The graphic DrawSelf shows now.
    int16_t GetShownGraphic() const;
    int16_t GetLastDrawnGraphic() const { return mLastDrawn; }

private:
    OSType mGraphicsKind = 0;
    int16_t mOnID = 32767;
    int16_t mOnPressedID = 32767;
    int16_t mOffID = 32767;
    int16_t mOffPressedID = 32767;
    int16_t mTransitionID = 32767;
    int16_t mLastDrawn = 0;
};
