#pragma once
// Tells panes when the mouse enters them, rests within them and leaves them: a periodical on a
// repeating timer (0.1 s, set by the application's start-up) that finds the deepest pane under
// the mouse at each tick. It does not obey timer suspension, so it runs behind modal dialogs.

#include "framework/shell/LPeriodical.h"

// Events of this kind are not the tracker's (it returns at once).
constexpr int16_t kEventTrackerIgnored = 23;
// The tracker's period.
constexpr double kMouseTrackerPeriod = 0.1;

class LMouseTracker : public LPeriodical {
public:
    LMouseTracker();
    ~LMouseTracker() override;

    void SpendTime(const FrameworkEvent& event) override;
};
