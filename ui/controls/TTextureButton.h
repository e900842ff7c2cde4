#pragma once
// A button whose three looks are whole pictures (normal, pressed, dimmed), drawn centred at their
// own size (view class 'TTeB').

#include "ui/controls/TextureLook.h"
#include "ui/controls/ZBaseButton.h"

class TTextureButton : public ZBaseButton {
public:
    static constexpr OSType kClassID = FourCC("TTeB");

    explicit TTextureButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TTextureButton() override;

    void DrawNormalFace(const TRect16& frame) override;
    void DrawDimmedFace(const TRect16& frame) override;
    void DrawPressedFace(const TRect16& frame) override;

private:
    int16_t mDrawingMode = 256;
    std::unique_ptr<TTextureLook> mNormal;
    std::unique_ptr<TTextureLook> mPressed;
    std::unique_ptr<TTextureLook> mDimmed;
};
