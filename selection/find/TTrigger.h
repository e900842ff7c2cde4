#pragma once
// The find field's delayed search: each change of the text arms the trigger again, and once a
// whole delay (in ticks, sixtieths of a second) has passed since the last arming, the next tick
// of its 0.1-second timer disarms it and runs the search once.

#include "framework/shell/LPeriodical.h"

#include <cstdint>
#include <functional>

class TTrigger : public LPeriodical {
public:
    using TickSource = uint32_t (*)();

    // The search runs the target's search; ticks come from the system tick count unless a test
    // gives a source of its own.
    TTrigger(std::function<void()> search, uint32_t delayTicks, TickSource ticks = nullptr);

    // The deadline becomes now + delay (wrapping at 2^32) and the timer starts again.
    void Arm();
    // Not armed any more and the timer stops; nothing on a trigger that is not armed.
    void Disarm();
    // A tick: at or past the deadline (compared as a signed difference, so a wrapped or a zero
    // deadline still fires) it disarms, then searches. Nothing while not armed.
    void SpendTime(const FrameworkEvent& event) override;

    bool IsArmed() const { return mArmed; }
    uint32_t GetDeadline() const { return mDeadline; }

private:
    std::function<void()> mSearch;
    uint32_t mDelay;
    uint32_t mDeadline = 0;
    bool mArmed = false;
    TickSource mTicks;
};
