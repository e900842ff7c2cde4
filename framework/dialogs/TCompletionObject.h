#pragma once
// The follow-up of a question that must not block its caller's code: a commander that receives
// an alert's answer as a command ('ok  ', 'not!', 'othr') and performs the next step. While it is
// pending it holds the timer tasks; subclasses detach from their window and delete themselves
// once they have handled the answer.

#include "framework/shell/LCommander.h"

#include <memory>

class LTimerSuspender;

class TCompletionObject : public LCommander {
public:
    explicit TCompletionObject(LCommander* superCommander);
    // Releases the timer hold, if any (timer tasks fire again once no other hold is alive).
    ~TCompletionObject() override;

    // From now until the completion is deleted, timer tasks are held.
    void EnsureTimerSuspender();
    bool HasTimerSuspender() const { return mTimerSuspender != nullptr; }

private:
    std::unique_ptr<LTimerSuspender> mTimerSuspender;
};
