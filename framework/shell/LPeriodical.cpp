// Idlers, repeaters and periodicals on window timers.

#include "framework/shell/LPeriodical.h"

#include "framework/shell/FrameworkEvent.h"
#include "framework/shell/LApplication.h"
#include "framework/shell/LTimerTask.h"
#include "framework/shell/ShellGlobals.h"
#include "platform/powerplant/TArray.h"
#include "platform/win32/WinTime.h"
#include "platform/win32/WinUser.h"

LPeriodical::HostWindowFinder LPeriodical::sHostWindowFinder = nullptr;

namespace {

// The two lists, made on first use and never freed.
TArray<LPeriodical*>& Idlers()
{
    static auto* list = new TArray<LPeriodical*>;
    return *list;
}

TArray<LPeriodical*>& Repeaters()
{
    static auto* list = new TArray<LPeriodical*>;
    return *list;
}

void RunList(TArray<LPeriodical*>& list, const FrameworkEvent& event)
{
    // The iterator stays right when the work adds or removes periodicals (itself included).
    TArrayIterator<LPeriodical*> iterator(list);
    for (LPeriodical* periodical = nullptr; iterator.Next(periodical);)
        periodical->SpendTime(event);
}

} // namespace

LPeriodical::LPeriodical(bool obeysSuspension) : mObeysSuspension(obeysSuspension) {}

LPeriodical::~LPeriodical()
{
    LPeriodical::RemoveFromIdlers();
    LPeriodical::RemoveFromRepeaters();
    mTimerTask.reset();
}

void LPeriodical::AddToIdlers()
{
    if (!Idlers().ContainsItem(this))
        Idlers().AddItem(this);
}

void LPeriodical::RemoveFromIdlers()
{
    Idlers().Remove(this);
    StopTimerTask();
}

void LPeriodical::AddToRepeaters()
{
    if (!Repeaters().ContainsItem(this))
        Repeaters().AddItem(this);
}

void LPeriodical::RemoveFromRepeaters()
{
    Repeaters().Remove(this);
    StopTimerTask();
}

int32_t LPeriodical::SetIdleTimer(double seconds)
{
    return StartTimerTask(seconds);
}

int32_t LPeriodical::SetRepeatTimer(double seconds)
{
    return StartTimerTask(seconds);
}

bool LPeriodical::IsIdler() const
{
    return Idlers().ContainsItem(const_cast<LPeriodical*>(this)) || IsTimerRunning();
}

bool LPeriodical::IsRepeater() const
{
    return Repeaters().ContainsItem(const_cast<LPeriodical*>(this)) || IsTimerRunning();
}

bool LPeriodical::IsTimerRunning() const
{
    return mTimerTask != nullptr && mTimerTask->IsRunning();
}

HWND LPeriodical::GetTimerWindow() const
{
    return mTimerTask != nullptr ? mTimerTask->GetWindow() : nullptr;
}

int32_t LPeriodical::StartTimerTask(double seconds)
{
    if (mTimerTask == nullptr) {
        mTimerTask = std::make_unique<TTimerTask<LPeriodical>>(this, &LPeriodical::TimerFired);
        mTimerTask->SetObeysSuspension(mObeysSuspension);
    }
    HWND host = sHostWindowFinder != nullptr ? sHostWindowFinder(this) : nullptr;
    if (host == nullptr)
        host = MainWindow;
    mInterval = seconds;
    return mTimerTask->Start(host, seconds, seconds);
}

void LPeriodical::StopTimerTask()
{
    if (mTimerTask != nullptr)
        mTimerTask->Stop();
}

void LPeriodical::TimerFired(LTimerTask*)
{
    if (IsMouseDownInProgress() && !mRunsDuringPresses)
        return;
    FrameworkEvent event;
    event.time = int32_t(GetTickCount());
    POINT cursor{};
    GetCursorPos(&cursor);
    event.where.v = int16_t(cursor.y);
    event.where.h = int16_t(cursor.x);
    event.modifiers = LApplication::CurrentEvent().modifiers;
    SpendTime(event);
}

void LPeriodical::RunIdlers(const FrameworkEvent& event)
{
    RunList(Idlers(), event);
}

void LPeriodical::RunRepeaters(const FrameworkEvent& event)
{
    RunList(Repeaters(), event);
}
