// Clock, counter and time-zone calls over clock_gettime, gmtime_r and localtime_r.

#include "platform/win32/WinTime.h"

#include <cstring>
#include <ctime>
#include <initializer_list>
#include <string>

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
    return GetTimeZoneInformationAt(outInfo, int64_t(time(nullptr)));
}

// The zone's standard offset is the smallest of the offsets at the two probe dates of the year
// and now, its daylight offset the largest; daylight time is in force exactly when now's offset
// exceeds the standard one. tm_isdst is not asked: zones with a negative daylight saving (Irish
// time, for one) flag their winter as the daylight half.
DWORD GetTimeZoneInformationAt(TIME_ZONE_INFORMATION* outInfo, int64_t unixSeconds)
{
    if (outInfo == nullptr)
        return TIME_ZONE_ID_INVALID;
    std::memset(outInfo, 0, sizeof *outInfo);
    tzset();

    const time_t now = time_t(unixSeconds);
    struct tm current
    {
    };
    if (localtime_r(&now, &current) == nullptr)
        return TIME_ZONE_ID_INVALID;

    long standardOffset = current.tm_gmtoff;
    long daylightOffset = current.tm_gmtoff;
    std::string standardName = current.tm_zone ? current.tm_zone : "";
    std::string daylightName = standardName;
    for (int month : {0, 6}) {
        struct tm probe
        {
        };
        probe.tm_year = current.tm_year;
        probe.tm_mon = month;
        probe.tm_mday = 15;
        probe.tm_hour = 12;
        const time_t when = timegm(&probe);
        struct tm fields
        {
        };
        if (when == time_t(-1) || localtime_r(&when, &fields) == nullptr)
            continue;
        if (fields.tm_gmtoff < standardOffset) {
            standardOffset = fields.tm_gmtoff;
            standardName = fields.tm_zone ? fields.tm_zone : "";
        }
        if (fields.tm_gmtoff > daylightOffset) {
            daylightOffset = fields.tm_gmtoff;
            daylightName = fields.tm_zone ? fields.tm_zone : "";
        }
    }
    const bool hasDaylight = daylightOffset > standardOffset;

    outInfo->Bias = LONG(-standardOffset / 60);
    outInfo->StandardBias = 0;
    outInfo->DaylightBias = hasDaylight ? LONG(-(daylightOffset - standardOffset) / 60) : 0;
    CopyZoneName(standardName.c_str(), outInfo->StandardName);
    CopyZoneName(daylightName.c_str(), outInfo->DaylightName);

    if (!hasDaylight)
        return TIME_ZONE_ID_UNKNOWN;
    return current.tm_gmtoff > standardOffset ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD;
}
