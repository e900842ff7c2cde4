#pragma once
// The plain grey button with a title centred in a text-traits font (view class 'ZTex').

#include "foundation/strings/LString.h"
#include "ui/controls/ZBasicButton.h"

class ZBasicTextButton : public ZBasicButton {
public:
    static constexpr OSType kClassID = FourCC("ZTex");

    explicit ZBasicTextButton(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~ZBasicTextButton() override;

    LString& GetText(LString& outText) const override;
    void SetText(const LString& text) override;
    void DrawNormalTitle(const TRect16& frame) override;
    void DrawDimmedTitle(const TRect16& frame) override;
    void DrawPressedTitle(const TRect16& frame) override;

private:
    void DrawTitle(const TRect16& frame, const RGBColor& colour);

    LStr255 mTitle;
    int16_t mTextTraits = 0;
};
