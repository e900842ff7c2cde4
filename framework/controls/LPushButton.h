#pragma once
// A push button on a native "button": a click broadcasts the value message.

#include "framework/controls/LWin32Control.h"
#include "foundation/strings/LString.h"

class LPushButton : public LWin32Control {
public:
    static constexpr OSType kClassID = FourCC("push");

    // The record: the control record, an int16 (unused), the text traits id, the title
    // (translated) and the default-button flag byte.
    explicit LPushButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Made once: the frame grows by 5 x 3 pixels for the native bevel.
    void CreateNativeWindow() override;
    void OnHotSpotReleased(int16_t hotSpot) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;
    // Restyles the native button (BS_DEFPUSHBUTTON) and takes the focus when it becomes default.
    void SetDefaultButton(bool isDefault, bool refresh);
    bool IsDefaultButton() const { return mDefault; }

private:
    LStr255 mTitle;
    int16_t mTextTraitsID = 0;
    bool mDefault = false;
};
