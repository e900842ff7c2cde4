#pragma once
// The ambient-sound panel's popup of sound names (view class 'LoAa', pane and message 21420): its
// items are the names of the newest sound list (menu 734) when it is made; its value is the
// 1-based item.

#include "framework/controls/LPopupButton.h"

class TAmbientAudioPopup : public LPopupButton
{
public:
    static constexpr OSType kClassID = FourCC("LoAa");

    explicit TAmbientAudioPopup(LStream* stream);

    // The selected item's text (empty without a selection).
    void GetSelectedName(LString& outName) const;
    // The first item whose text is the name byte for byte becomes the value; else nothing changes.
    void SelectItemByName(const LString& name);
};
