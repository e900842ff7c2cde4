#pragma once
// A plain edit field that broadcasts its own pane id with every change of its text (view class
// 'Live'): a slider linked to it hears each keystroke.

#include "framework/controls/LEditText.h"

class TLiveField : public LEditText {
public:
    static constexpr OSType kClassID = FourCC("Live");

    explicit TLiveField(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TLiveField() override;

    void TextChanged() override;
};
