#pragma once
// Window timers with an object attached: a task is started on a window, and the window's
// procedure hands each WM_TIMER to OnTimerMessage, which finds the task by its timer id (the
// task's own address) and fires it. LTimerSuspender holds back the tasks that obey suspension
// while a modal interaction is under way. Main thread only.

#include "platform/win32/WinTypes.h"

#include <cstdint>

class LTimerTask {
public:
    LTimerTask();
    LTimerTask(const LTimerTask&) = delete;
    LTimerTask& operator=(const LTimerTask&) = delete;
    // Leaves the list of live tasks, then stops.
    virtual ~LTimerTask();

    virtual void SetUserData(void* data) { mUserData = data; }
    virtual void* GetUserData() const { return mUserData; }
    // The task's work, called by the dispatcher. It may stop, restart or destroy its task.
    virtual void Fire() = 0;

    // (Re)starts the timer on the window, firing every period (seconds, truncated to whole
    // milliseconds; the window system raises tiny periods to its minimum). The first delay is
    // not used: the first firing comes one period after the start. 0, or -50 when the window
    // system refuses the timer (the task is then not running).
    int32_t Start(HWND window, double firstDelaySeconds, double periodSeconds);
    void Stop();
    bool IsRunning() const { return mTimerID != 0; }

    void SetObeysSuspension(bool obeys) { mObeysSuspension = obeys; }
    bool ObeysSuspension() const { return mObeysSuspension; }
    UINT_PTR GetTimerID() const { return mTimerID; }
    HWND GetWindow() const { return mWindow; }

    // Seconds to the timer's milliseconds: truncated toward zero, negative and NaN periods as 0.
    static UINT PeriodToMilliseconds(double seconds);

private:
    UINT_PTR mTimerID = 0;
    void* mUserData = nullptr;
    bool mObeysSuspension = false;
    HWND mWindow = nullptr;
};

// The timer of an object that asked for a period: fires a member operation of the target.
template <typename T> class TTimerTask : public LTimerTask {
public:
    using Operation = void (T::*)(LTimerTask*);
    TTimerTask(T* target, Operation operation) : mTarget(target), mOperation(operation) {}
    ~TTimerTask() override = default;

    void Fire() override
    {
        if (mTarget != nullptr && mOperation != nullptr)
            (mTarget->*mOperation)(this);
    }

private:
    T* mTarget; // not owned
    Operation mOperation;
};

// A timer that calls a plain function; started at once, never held back by suspension.
class LTimerTaskFunctor : public LTimerTask {
public:
    using Function = void (*)(LTimerTaskFunctor*);
    LTimerTaskFunctor(HWND window, double firstDelaySeconds, double periodSeconds, Function function);
    ~LTimerTaskFunctor() override = default;

    void Fire() override;

private:
    Function mFunction;
};

// Holds back the tasks that obey suspension while it lives; suspenders nest.
class LTimerSuspender {
public:
    LTimerSuspender();
    LTimerSuspender(const LTimerSuspender&) = delete;
    LTimerSuspender& operator=(const LTimerSuspender&) = delete;
    virtual ~LTimerSuspender();
};

void SuspendTimers();
void ResumeTimers();
// True for a null task, or while timers are suspended and the task obeys suspension.
bool IsTimerSuspended(const LTimerTask* task);

// The window procedures' WM_TIMER handling: fires the task whose id is timerID (wParam). An id
// that no live task has is ignored; a firing while the task is held back is dropped; an
// exception thrown by the task's work is caught and dropped, and the timer keeps running.
void OnTimerMessage(HWND window, UINT message, UINT_PTR timerID, DWORD time);
void DispatchTimer(UINT_PTR timerID);
