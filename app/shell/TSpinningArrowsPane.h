#pragma once
// A pane of the shell's view resources that shows a long search's busy animation: a stopwatch,
// started when the pane is made, paces its frames (ids 4501 to 4508), one step at most every 0.2 s
// however often the search asks. The find's query turns it through the spinner interface.

#include "framework/panes/LPane.h"
#include "layers/selection/TSearchQuery.h"
#include "math/TTimer.h"

#include <cstdint>

class TSpinningArrowsPane : public LPane, public TSearchSpinner {
public:
    static constexpr OSType kClassID = FourCC("SpAp");
    static constexpr int16_t kFirstFrame = 4501;
    static constexpr int16_t kLastFrame = 4508;

    explicit TSpinningArrowsPane(LStream* stream) : LPane(stream) {}

    const TTimer& GetTimer() const { return mTimer; }
    int16_t GetFrameID() const { return mFrameID; }
    bool IsSpinning() const { return mSpinning; }

    // The next frame (after 4508 the first again) once more than 0.2 s passed since the last one,
    // the stopwatch restarted; the pane is redrawn.
    void AdvanceSpinner() override;
    // The frame is erased: the pane is redrawn without it.
    void StopSpinner() override;

private:
    TTimer mTimer;
    int16_t mFrameID = kFirstFrame;
    bool mSpinning = false;
};
