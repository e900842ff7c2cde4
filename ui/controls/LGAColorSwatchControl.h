#pragma once
// The flat colour swatch (view class 'cswt'): a face at the top left of its frame with a
// two-pixel shadow along the bottom and right, onto which it moves while pushed.

#include "ui/controls/ColourSwatchBase.h"

class LGAColorSwatchControl : public TColourSwatchBase {
public:
    static constexpr OSType kClassID = FourCC("cswt");

    explicit LGAColorSwatchControl(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~LGAColorSwatchControl() override;

    void DrawSelf() override;
    void OnActivated() override { Refresh(); }
    void OnDeactivated() override { Refresh(); }
};
