// Window timers with an object attached, the list of live tasks and the suspension count.

#include "framework/shell/LTimerTask.h"

#include "platform/powerplant/TArray.h"
#include "platform/win32/WinUser.h"

#include <cmath>

namespace {

// The live tasks in construction order; made on first use, never freed (tasks in static
// objects may outlive any other static).
TArray<LTimerTask*>& TimerTasks()
{
    static auto* tasks = new TArray<LTimerTask*>;
    return *tasks;
}

int32_t sSuspensionCount = 0;

constexpr int32_t kTimerRefused = -50;

} // namespace

LTimerTask::LTimerTask()
{
    TimerTasks().AddItem(this);
}

LTimerTask::~LTimerTask()
{
    TimerTasks().Remove(this);
    Stop();
}

UINT LTimerTask::PeriodToMilliseconds(double seconds)
{
    const double ms = seconds * 1000.0;
    if (!(ms > 0.0))
        return 0;
    if (ms >= 4294967295.0)
        return 0xFFFFFFFFu;
    return UINT(std::trunc(ms));
}

int32_t LTimerTask::Start(HWND window, double, double periodSeconds)
{
    if (IsRunning())
        Stop();
    mWindow = window;
    const UINT_PTR requested = reinterpret_cast<UINT_PTR>(this);
    const UINT_PTR answer = SetTimer(window, requested, PeriodToMilliseconds(periodSeconds), nullptr);
    // A window's timer keeps the id it was given; a timer without a window gets a new one.
    mTimerID = answer == 0 ? 0 : (window != nullptr ? requested : answer);
    return mTimerID == 0 ? kTimerRefused : 0;
}

void LTimerTask::Stop()
{
    if (!IsRunning())
        return;
    KillTimer(mWindow, mTimerID);
    mTimerID = 0;
}

LTimerTaskFunctor::LTimerTaskFunctor(HWND window, double firstDelaySeconds, double periodSeconds,
                                     Function function)
    : mFunction(function)
{
    Start(window, firstDelaySeconds, periodSeconds);
}

void LTimerTaskFunctor::Fire()
{
    if (mFunction != nullptr)
        mFunction(this);
}

LTimerSuspender::LTimerSuspender()
{
    SuspendTimers();
}

LTimerSuspender::~LTimerSuspender()
{
    ResumeTimers();
}

void SuspendTimers()
{
    ++sSuspensionCount;
}

void ResumeTimers()
{
    --sSuspensionCount;
}

bool IsTimerSuspended(const LTimerTask* task)
{
    return task == nullptr || (sSuspensionCount > 0 && task->ObeysSuspension());
}

void OnTimerMessage(HWND, UINT, UINT_PTR timerID, DWORD)
{
    DispatchTimer(timerID);
}

void DispatchTimer(UINT_PTR timerID)
{
    if (timerID == 0)
        return;
    LTimerTask* found = nullptr;
    TArrayIterator<LTimerTask*> iterator(TimerTasks());
    for (LTimerTask* task = nullptr; iterator.Next(task);) {
        if (task != nullptr && task->GetTimerID() == timerID) {
            found = task;
            break;
        }
    }
    if (found == nullptr || IsTimerSuspended(found))
        return;
    try {
        found->Fire();
    } catch (...) {
        // A failing tick is dropped; the timer goes on.
    }
}
