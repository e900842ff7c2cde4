// The completion object's timer hold.

#include "framework/dialogs/TCompletionObject.h"

#include "framework/shell/LTimerTask.h"

TCompletionObject::TCompletionObject(LCommander* superCommander) : LCommander(superCommander) {}

TCompletionObject::~TCompletionObject()
{
    mTimerSuspender.reset();
}

void TCompletionObject::EnsureTimerSuspender()
{
    if (mTimerSuspender == nullptr)
        mTimerSuspender = std::make_unique<LTimerSuspender>();
}
