// Clock, counter and time-zone calls over clock_gettime, gmtime_r and localtime_r.

#include "platform/win32/WinTime.h"

#include <cstring>
#include <ctime>
#include <initializer_list>

namespace {

void FillSystemTime(const struct tm& fields, long nanoseconds, SYSTEMTIME* outTime)
{
    outTime->wYear = WORD(fields.tm_year + 1900);
    outTime->wMonth = WORD(fields.tm_mon + 1);
    outTime->wDayOfWeek = WORD(fields.tm_wday);
    outTime->wDay = WORD(fields.tm_mday);
    outTime->wHour = WORD(fields.tm_hour);
    outTime->wMinute = WORD(fields.tm_min);
    outTime->wSecond = WORD(fields.tm_sec > 59 ? 59 : fields.tm_sec); // leap second
    outTime->wMilliseconds = WORD(nanoseconds / 1000000);
}

void CopyZoneName(const char* name, WCHAR* outName)
{
    std::size_t i = 0;
    if (name != nullptr)
        for (; name[i] != '\0' && i < 31; ++i)
            outName[i] = WCHAR(static_cast<unsigned char>(name[i]));
    outName[i] = 0;
}

} // namespace

void GetLocalTime(SYSTEMTIME* outTime)
{
    if (outTime == nullptr)
        return;
    struct timespec now
    {
    };
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm fields
    {
    };
    localtime_r(&now.tv_sec, &fields);
    FillSystemTime(fields, now.tv_nsec, outTime);
}

void GetSystemTime(SYSTEMTIME* outTime)
{
    if (outTime == nullptr)
        return;
    struct timespec now
    {
    };
    clock_gettime(CLOCK_REALTIME, &now);
    struct tm fields
    {
    };
    gmtime_r(&now.tv_sec, &fields);
    FillSystemTime(fields, now.tv_nsec, outTime);
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* outCount)
{
    if (outCount == nullptr)
        return FALSE;
    struct timespec now
    {
    };
    clock_gettime(CLOCK_MONOTONIC, &now);
    outCount->QuadPart = LONGLONG(now.tv_sec) * 1000000000LL + now.tv_nsec;
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* outFrequency)
{
    if (outFrequency == nullptr)
        return FALSE;
    outFrequency->QuadPart = 1000000000LL;
    return TRUE;
}

DWORD GetTickCount()
{
    struct timespec now
    {
    };
    clock_gettime(CLOCK_MONOTONIC, &now);
    return DWORD(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

DWORD GetTimeZoneInformation(TIME_ZONE_INFORMATION* outInfo)
{
    if (outInfo == nullptr)
        return TIME_ZONE_ID_INVALID;
    std::memset(outInfo, 0, sizeof *outInfo);
    tzset();

    time_t now = time(nullptr);
    struct tm current
    {
    };
    if (localtime_r(&now, &current) == nullptr)
        return TIME_ZONE_ID_INVALID;

    // Look for the standard and daylight offsets of this year at its two solstices.
    long standardOffset = current.tm_gmtoff;
    long daylightOffset = current.tm_gmtoff;
    bool hasDaylight = current.tm_isdst > 0;
    for (int month : {0, 6}) {
        struct tm probe
        {
        };
        probe.tm_year = current.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 21;
        probe.tm_hour = 12;
        probe.tm_isdst = -1;
        time_t when = mktime(&probe);
        struct tm fields
        {
        };
        if (when == time_t(-1) || localtime_r(&when, &fields) == nullptr)
            continue;
        if (fields.tm_isdst > 0) {
            daylightOffset = fields.tm_gmtoff;
            hasDaylight = true;
        } else {
            standardOffset = fields.tm_gmtoff;
        }
    }
    if (current.tm_isdst > 0)
        daylightOffset = current.tm_gmtoff;
    else
        standardOffset = current.tm_gmtoff;

    outInfo->Bias = LONG(-standardOffset / 60);
    outInfo->StandardBias = 0;
    outInfo->DaylightBias = hasDaylight ? LONG(-(daylightOffset - standardOffset) / 60) : 0;
    CopyZoneName(tzname[0], outInfo->StandardName);
    CopyZoneName(tzname[1], outInfo->DaylightName);

    if (!hasDaylight)
        return TIME_ZONE_ID_UNKNOWN;
    return current.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
