#pragma once
// Graphic buttons: a button drawn as one of two graphics (normal and pushed) of a kind, the radio
// button built on it, the colour-icon button and the icon pane.

#include "framework/panes/ButtonImage.h"
#include "framework/panes/LControl.h"

#include <memory>

// The id that stands for "no graphic": a grey placeholder is drawn instead.
constexpr int16_t kNoGraphicID = 32767;
// The string list whose entry 15 is the suffix of button image files.
constexpr int16_t kButtonImageStrings = 10174;
constexpr int16_t kButtonImageSuffixIndex = 15;
// A button with this user value gets no theme frame.
constexpr int32_t kButtonUserValueNoFrame = 1000;

class LButton : public LControl {
public:
    static constexpr OSType kClassID = FourCC("butn");

    LButton(const PaneSettings& settings, MessageT valueMessage, OSType graphicsKind,
            int16_t normalID, int16_t pushedID);
    explicit LButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~LButton() override;

    void DrawSelf() override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    void OnActivated() override { RedrawNow(); }
    void OnDeactivated() override { RedrawNow(); }
    void OnEnabled() override { RedrawNow(); }
    void OnDisabled() override { RedrawNow(); }

    virtual void SetGraphicsKind(OSType kind) { mGraphicsKind = kind; }
    virtual void SetGraphicIds(int16_t normalID, int16_t pushedID);
    virtual void DrawGraphic(int16_t id);

    OSType GetGraphicsKind() const { return mGraphicsKind; }
    int16_t GetNormalID() const { return mNormalID; }
    int16_t GetPushedID() const { return mPushedID; }

protected:
    void RedrawNow();

    OSType mGraphicsKind = 0;
    int16_t mNormalID = 0;
    int16_t mPushedID = 0;
    std::unique_ptr<TButtonImage> mNormalImage;
    std::unique_ptr<TButtonImage> mPushedImage;
};

// A button that turns itself on and sends message 203 so that its group turns the others off.
// With user value 999 it acts as a plain push button.
class TRadioButton : public LButton {
public:
    static constexpr OSType kClassID = FourCC("TeRa");
    static constexpr int32_t kPushButtonUserValue = 999;

    using LButton::LButton;
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    void SetValue(int32_t value) override;
    void DrawSelf() override;

private:
    bool ActsAsPushButton() const { return mUserValue == kPushButtonUserValue; }
};

// A button drawn as a program icon, a second icon while pressed. Ids 0 to 2 in a record stand
// for icons 3000 to 3002.
class LCicnButton : public LControl {
public:
    static constexpr OSType kClassID = FourCC("cicn");

    explicit LCicnButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void DrawSelf() override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    // Stores both ids as given.
    virtual void SetIconIds(int16_t normalID, int16_t pushedID);

    int16_t GetNormalIconID() const { return mNormalID; }
    int16_t GetPushedIconID() const { return mPushedID; }

private:
    int16_t mNormalID = 0;
    int16_t mPushedID = 0;
};

// A plain pane that shows a program icon; user value 7809 draws it in light grey.
class LIconPane : public LPane {
public:
    static constexpr OSType kClassID = FourCC("icnp");

    explicit LIconPane(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    void DrawSelf() override;
    int16_t GetIconID() const { return mIconID; }

private:
    int16_t mIconID = 0;
};
