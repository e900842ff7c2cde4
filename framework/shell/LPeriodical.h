#pragma once
// Work that runs again and again without a user action: as an idler (after every message of the
// main event loop), as a repeater (after every message of the main loop and of every modal
// loop), or on a window timer of its own period. Main thread only.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <memory>

class LTimerTask;
struct FrameworkEvent;
template <typename T> class TTimerTask;

class LPeriodical {
public:
    // Inert until it joins a list or starts a timer. A periodical that obeys suspension is held
    // back on its timer while an LTimerSuspender lives.
    explicit LPeriodical(bool obeysSuspension = false);
    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;
    // Leaves both lists and stops and deletes its timer.
    virtual ~LPeriodical();

    virtual void AddToIdlers();
    // Leaves the idler list and stops the timer.
    virtual void RemoveFromIdlers();
    virtual void AddToRepeaters();
    // Leaves the repeater list and stops the timer.
    virtual void RemoveFromRepeaters();
    // The periodic work.
    virtual void SpendTime(const FrameworkEvent& event) = 0;
    // Both run the work on a timer of that period in seconds; 0, or -50 when it cannot be set.
    virtual int32_t SetIdleTimer(double seconds);
    virtual int32_t SetRepeatTimer(double seconds);

    bool IsIdler() const;
    bool IsRepeater() const;

    int32_t StartTimerTask(double seconds);
    void StopTimerTask();
    void TimerFired(LTimerTask* task);

    double GetInterval() const { return mInterval; }
    bool IsTimerRunning() const;
    // The window the timer was last started on (null before).
    HWND GetTimerWindow() const;
    // Whether the timer work goes on while a button press or a menu is in progress.
    void SetRunsDuringPresses(bool runs) { mRunsDuringPresses = runs; }

    // Runs every idler (repeater) in list order; the list may change meanwhile.
    static void RunIdlers(const FrameworkEvent& event);
    static void RunRepeaters(const FrameworkEvent& event);

    // The native window that hosts a periodical which is also a pane (null for any other): the
    // pane code installs it. Timers of the others run on the hidden main window.
    using HostWindowFinder = HWND (*)(LPeriodical*);
    static void SetHostWindowFinder(HostWindowFinder finder) { sHostWindowFinder = finder; }

private:
    std::unique_ptr<TTimerTask<LPeriodical>> mTimerTask;
    double mInterval = 1.0;
    bool mRunsDuringPresses = false;
    bool mObeysSuspension;

    static HostWindowFinder sHostWindowFinder;
};
