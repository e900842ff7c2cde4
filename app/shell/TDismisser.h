#pragma once
// A control that answers the press itself: the mouse-down alone broadcasts its value message,
// with no tracking, so releasing the button outside does not cancel it (the About window's
// 'Away' pane).

#include "framework/panes/LControl.h"

class TDismisser : public LControl {
public:
    static constexpr OSType kClassID = FourCC("Away");

    explicit TDismisser(LStream* stream) : LControl(stream) {}

    void ClickSelf(MouseDownRecord& record) override;
};
