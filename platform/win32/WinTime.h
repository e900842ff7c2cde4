#pragma once
// Clock, counter and time-zone calls of the Win32 layer, over the C library and std::chrono.

#include "platform/win32/WinTypes.h"

#include <cstdint>

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 = Sunday ... 6 = Saturday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

struct TIME_ZONE_INFORMATION
{
    LONG Bias; // minutes: UTC = local standard time + Bias
    WCHAR StandardName[32];
    SYSTEMTIME StandardDate;
    LONG StandardBias;
    WCHAR DaylightName[32];
    SYSTEMTIME DaylightDate;
    LONG DaylightBias; // minutes added to Bias while daylight time is in force
};

constexpr DWORD TIME_ZONE_ID_UNKNOWN = 0;
constexpr DWORD TIME_ZONE_ID_STANDARD = 1;
constexpr DWORD TIME_ZONE_ID_DAYLIGHT = 2;
constexpr DWORD TIME_ZONE_ID_INVALID = 0xFFFFFFFF;

// The computer's clock as calendar fields: local civil time (TZ and the zone database) and UTC.
void GetLocalTime(SYSTEMTIME* outTime);
void GetSystemTime(SYSTEMTIME* outTime);

// The high-resolution counter: a monotonic clock in nanoseconds (frequency 1e9 per second).
BOOL QueryPerformanceCounter(LARGE_INTEGER* outCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* outFrequency);

// Milliseconds since an arbitrary start, wrapping at 2^32 like the Win32 call.
DWORD GetTickCount();

// The zone of the process (TZ, else the system zone): standard bias, daylight bias, the zone
// abbreviations as names, and whether daylight time is in force now. Transition dates are left
// zero: the zone database has no single yearly rule to report.
DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* outInfo);
// The same at a given instant (seconds since 1970-01-01 00:00 UTC), for tests.
DWORD GetTimeZoneInformationAt(TIME_ZONE_INFORMATION* outInfo, int64_t unixSeconds);
