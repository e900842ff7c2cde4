// The calendars' part of the start-up.

#include "app/startup/StartupCalendars.h"

#include "app/startup/TCalendarStartupThread.h"

ECalendarLoading CalendarLoadingFor(bool leftForLater, bool atOnce)
{
    if (leftForLater)
        return ECalendarLoading::kLater;
    return atOnce ? ECalendarLoading::kAtOnce : ECalendarLoading::kOnThread;
}

std::unique_ptr<TCalendarStartupThread> LoadStartupCalendars(ECalendarLoading loading, IStartupCalendars& calendars,
                                                             HWND reportWindow)
{
    switch (loading) {
    case ECalendarLoading::kLater:
        return nullptr;
    case ECalendarLoading::kAtOnce:
        // The start-up waits for every step.
        for (int16_t step = 0; calendars.RunStartupStep(step); ++step) {
        }
        return nullptr;
    case ECalendarLoading::kOnThread:
        break;
    }
    return std::make_unique<TCalendarStartupThread>(calendars, reportWindow);
}
