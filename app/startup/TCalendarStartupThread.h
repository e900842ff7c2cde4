#pragma once
// The calendars loaded on a thread of their own while the start-up and then the event loop go
// on. The object owns its thread: destroying it (the program quitting) lets the current step end,
// runs no further one and joins the thread, so no thread runs into the program's exit. The end
// is posted to a window of the main thread, and a repeating periodical there tells the calendars.

#include "app/startup/StartupCalendars.h"

#include <atomic>
#include <memory>
#include <thread>

class TCalendarStartupThread {
public:
    // Starts the thread at once.
    TCalendarStartupThread(IStartupCalendars& calendars, HWND reportWindow);
    ~TCalendarStartupThread();
    TCalendarStartupThread(const TCalendarStartupThread&) = delete;
    TCalendarStartupThread& operator=(const TCalendarStartupThread&) = delete;

    // True until the thread has run its last step.
    bool IsLoading() const { return !mFinished.load(); }
    // True once the end has been told to the calendars.
    bool HasReported() const { return mReported; }
    // The thread is asked to stop after its current step.
    bool IsStopRequested() const { return mStop.load(); }

private:
    class TEndReporter;
    void Load();
    void ReportIfFinished();

    IStartupCalendars& mCalendars;
    HWND mReportWindow;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mFinished{false};
    bool mReported = false;
    std::unique_ptr<TEndReporter> mReporter;
    std::thread mThread;
};
