#include "layers/agents/SmoothTransitions.h"

namespace {
// On from start-up, as the preference's default.
bool gSmoothTransitions = true;
} // namespace

bool GetSmoothTransitions()
{
    return gSmoothTransitions;
}

void SetSmoothTransitions(bool on)
{
    gSmoothTransitions = on;
}

StSmoothTransitionsOff::StSmoothTransitionsOff() : mSaved(gSmoothTransitions)
{
    gSmoothTransitions = false;
}

StSmoothTransitionsOff::~StSmoothTransitionsOff()
{
    gSmoothTransitions = mSaved;
}
