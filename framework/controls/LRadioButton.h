#pragma once
// A radio button on a native "button": turned on, it broadcasts its value message and then 203
// with itself, which its radio group answers by turning the others off.

#include "framework/controls/LCheckBox.h"

class LRadioButton : public LCheckBox {
public:
    static constexpr OSType kClassID = FourCC("rdbt");

    explicit LRadioButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void CreateNativeWindow() override;
    void SetValue(int32_t value) override;
};
