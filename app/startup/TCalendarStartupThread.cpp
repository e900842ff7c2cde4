// The calendars' loading thread.

#include "app/startup/TCalendarStartupThread.h"

#include "framework/shell/LPeriodical.h"
#include "platform/win32/WinUser.h"

// Runs on the main thread after each message: tells the calendars once the thread is done.
class TCalendarStartupThread::TEndReporter : public LPeriodical {
public:
    explicit TEndReporter(TCalendarStartupThread& owner) : mOwner(owner) {}
    void SpendTime(const FrameworkEvent&) override { mOwner.ReportIfFinished(); }

private:
    TCalendarStartupThread& mOwner;
};

TCalendarStartupThread::TCalendarStartupThread(IStartupCalendars& calendars, HWND reportWindow)
    : mCalendars(calendars), mReportWindow(reportWindow), mReporter(std::make_unique<TEndReporter>(*this))
{
    mReporter->AddToRepeaters();
    mThread = std::thread([this] { Load(); });
}

TCalendarStartupThread::~TCalendarStartupThread()
{
    mStop = true;
    if (mThread.joinable())
        mThread.join();
    mReporter.reset();
}

void TCalendarStartupThread::Load()
{
    for (int16_t step = 0; !mStop.load(); ++step)
        if (!mCalendars.RunStartupStep(step))
            break;
    mFinished = true;
    // Wakes the main thread's loop, whose repeaters then tell the calendars.
    if (mReportWindow != nullptr)
        PostMessageA(mReportWindow, WM_NULL, 0, 0);
}

void TCalendarStartupThread::ReportIfFinished()
{
    if (mReported || !mFinished.load() || mStop.load())
        return;
    mReported = true;
    mReporter->RemoveFromRepeaters();
    mCalendars.StartupDone();
}
