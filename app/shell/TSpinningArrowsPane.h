#pragma once
// A pane of the shell's view resources that keeps a stopwatch, started when the pane is made,
// for its busy animation.

#include "framework/panes/LPane.h"
#include "math/TTimer.h"

class TSpinningArrowsPane : public LPane {
public:
    static constexpr OSType kClassID = FourCC("SpAp");

    explicit TSpinningArrowsPane(LStream* stream) : LPane(stream) {}

    const TTimer& GetTimer() const { return mTimer; }

private:
    TTimer mTimer;
};
