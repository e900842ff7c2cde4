#pragma once
// The calendars' part of the start-up: left for later (the dome renderer's edition), loaded at
// once on the main thread (the dome controllers' editions), or loaded on a thread of their own
// while the start-up goes on.

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <memory>

class TCalendarStartupThread;

// What the start-up asks of the calendar manager; its own subsystem installs it.
class IStartupCalendars {
public:
    virtual ~IStartupCalendars() = default;
    // One loading step, counted from 0: true while another follows.
    virtual bool RunStartupStep(int16_t step) = 0;
    // Every step has run on the loading thread; told on the main thread.
    virtual void StartupDone() = 0;
};

enum class ECalendarLoading { kLater, kAtOnce, kOnThread };

// What the edition asks for: later when it leaves the calendars for later, at once when it
// loads them at once, otherwise on a thread.
ECalendarLoading CalendarLoadingFor(bool leftForLater, bool atOnce);

// Loads the calendars as asked. On a thread the loading thread is answered (the caller keeps
// it: destroying it stops and joins the thread); its end is posted to reportWindow and told on
// the main thread. Null otherwise.
std::unique_ptr<TCalendarStartupThread> LoadStartupCalendars(ECalendarLoading loading, IStartupCalendars& calendars,
                                                             HWND reportWindow);
