#pragma once
// The bevelled colour swatch (view class 'ncoS'): a raised face with light and dark bevels that
// sinks while pushed; disabled or inactive, a lighter face with no bevel.

#include "ui/controls/ColourSwatchBase.h"

class TColourSwatchControl : public TColourSwatchBase {
public:
    static constexpr OSType kClassID = FourCC("ncoS");

    explicit TColourSwatchControl(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TColourSwatchControl() override;

    void DrawSelf() override;
    void OnActivated() override;
    void OnDeactivated() override;
};
