#include "selection/find/TTrigger.h"

#include "platform/quicktime/QuickDraw.h"

#include <utility>

namespace {

constexpr double kTickSeconds = 0.1;

} // namespace

TTrigger::TTrigger(std::function<void()> search, uint32_t delayTicks, TickSource ticks)
    : LPeriodical(false), mSearch(std::move(search)), mDelay(delayTicks), mTicks(ticks != nullptr ? ticks : &TickCount)
{
}

void TTrigger::Arm()
{
    mDeadline = mTicks() + mDelay;
    mArmed = true;
    StopTimerTask();
    SetRepeatTimer(kTickSeconds);
}

void TTrigger::Disarm()
{
    if (!mArmed && !IsTimerRunning())
        return;
    mArmed = false;
    mDeadline = 0;
    RemoveFromRepeaters();
}

void TTrigger::SpendTime(const FrameworkEvent&)
{
    if (!mArmed || int32_t(mTicks() - mDeadline) < 0)
        return;
    Disarm();
    if (mSearch)
        mSearch();
}
