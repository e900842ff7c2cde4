#pragma once
// The button base with a plain grey face: grey fill, a white inner highlight along the left and
// top, a black outline; pressed, a darker fill.

#include "ui/controls/ZBaseButton.h"

class ZBasicButton : public ZBaseButton {
public:
    explicit ZBasicButton(LStream* stream);
    ~ZBasicButton() override;

    void DrawNormalFace(const TRect16& frame) override;
    void DrawDimmedFace(const TRect16& frame) override;
    void DrawPressedFace(const TRect16& frame) override;
};
