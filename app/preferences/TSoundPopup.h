#pragma once
// The popup of the ambient sounds (view class 'SoPo'): its items are those of the application's
// sound menu, item 1 standing for no sound.

#include "framework/controls/LPopupButton.h"

class TSoundPopup : public LPopupButton {
public:
    static constexpr OSType kClassID = FourCC("SoPo");

    explicit TSoundPopup(LStream* stream);
    static LRegisteredObject* CreateFromStream(LStream* stream);
    ~TSoundPopup() override;

    void GetCurrentItemText(LString& outText) const;
};
