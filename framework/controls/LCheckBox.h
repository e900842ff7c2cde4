#pragma once
// A check box on a native "button": value 0 off, 1 on, 2 mixed (shown as off). The mark follows
// the value only; a click toggles through the hosting window's notification.

#include "framework/controls/LWin32Control.h"
#include "foundation/strings/LString.h"

class LCheckBox : public LWin32Control {
public:
    static constexpr OSType kClassID = FourCC("chbx");

    // The record: the control record, an int16 (unused), the text traits id, the title (translated).
    explicit LCheckBox(LStream* stream);
    LCheckBox(const PaneSettings& settings, MessageT valueMessage, int32_t value, const LString& title,
              int16_t textTraitsID);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    // Made once; the maximum becomes 2.
    void CreateNativeWindow() override;
    void SetValue(int32_t value) override;
    void ShowHotSpotFeedback(int16_t hotSpot, bool insideNow, bool insideBefore) override;

protected:
    void MakeButton(DWORD kind, int controlID);

    LStr255 mTitle;
    int16_t mTextTraitsID = 0;
};
