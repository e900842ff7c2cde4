#pragma once
// A titled group box: a view whose own native window is a "button" group box, placed 3 pixels
// higher (half a text line more without a title). It lets clicks through and does not make its
// sub-panes' native windows.

#include "foundation/strings/LString.h"
#include "framework/panes/LView.h"

class LTextGroupBox : public LView {
public:
    static constexpr OSType kClassID = FourCC("tgbx");

    // The record: the view record, 16 bytes (unused), an int16 (unused), the text traits id and
    // the title (translated).
    explicit LTextGroupBox(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);

    void CreateNativeWindow() override;

private:
    LStr255 mTitle;
    int16_t mTextTraitsID = 0;
};
