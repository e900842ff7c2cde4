#pragma once
// A check box whose look is a picture: the checked one when its value is 1, the unchecked one
// otherwise, and the checked one while held (view class 'TTeC', or made in code as a check box).

#include "ui/controls/TextureLook.h"
#include "ui/controls/ZBaseButton.h"

class TTextureCheckbox : public ZBaseButton {
public:
    static constexpr OSType kClassID = FourCC("TTeC");

    explicit TTextureCheckbox(LStream* stream);
    // Kind 'chec', minimum 0, maximum 1.
    TTextureCheckbox(const PaneSettings& pane, MessageT valueMessage, int32_t value,
                     const LString& checkedName, const LString& uncheckedName, bool repeats);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TTextureCheckbox() override;

    void DrawNormalFace(const TRect16& frame) override;
    void DrawDimmedFace(const TRect16& frame) override;
    void DrawPressedFace(const TRect16& frame) override;

    const LString& GetCheckedName() const { return mChecked->GetName(); }
    const LString& GetUncheckedName() const { return mUnchecked->GetName(); }

private:
    int16_t mDrawingMode = 256;
    std::unique_ptr<TTextureLook> mChecked;
    std::unique_ptr<TTextureLook> mUnchecked;
};
