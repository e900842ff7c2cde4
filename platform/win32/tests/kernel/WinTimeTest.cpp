// Clock, counter and time-zone calls, with the zone set through TZ.

#include "platform/win32/WinTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets TZ for one test and restores it afterwards.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        const char* current = std::getenv("TZ");
        mHad = current != nullptr;
        if (mHad)
            mSaved = current;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope()
    {
        if (mHad)
            setenv("TZ", mSaved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool mHad = false;
    std::string mSaved;
};

TEST(WinTime, ZonesWithAndWithoutDaylightTime)
{
    {
        ZoneScope zone("UTC0");
        TIME_ZONE_INFORMATION info{};
        EXPECT_EQ(GetTimeZoneInformation(&info), TIME_ZONE_ID_UNKNOWN);
        EXPECT_EQ(info.Bias, 0);
        EXPECT_EQ(info.DaylightBias, 0);
    }
    {
        ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
        TIME_ZONE_INFORMATION info{};
        const DWORD state = GetTimeZoneInformation(&info);
        EXPECT_EQ(info.Bias, 300);
        EXPECT_EQ(info.DaylightBias, -60);
        EXPECT_EQ(info.StandardName[0], u'E');
        const time_t now = time(nullptr);
        struct tm fields
        {
        };
        localtime_r(&now, &fields);
        EXPECT_EQ(state, fields.tm_isdst > 0 ? TIME_ZONE_ID_DAYLIGHT : TIME_ZONE_ID_STANDARD);
    }
    {
        ZoneScope zone("IST-5:30");
        TIME_ZONE_INFORMATION info{};
        GetTimeZoneInformation(&info);
        EXPECT_EQ(info.Bias, -330);
    }
    EXPECT_EQ(GetTimeZoneInformation(nullptr), TIME_ZONE_ID_INVALID);
}

TEST(WinTime, LocalAndUniversalClocks)
{
    ZoneScope zone("XYZ-3"); // three hours east of Greenwich, no daylight time
    SYSTEMTIME utc{}, local{};
    GetSystemTime(&utc);
    GetLocalTime(&local);
    const int utcMinutes = utc.wHour * 60 + utc.wMinute;
    const int localMinutes = local.wHour * 60 + local.wMinute;
    EXPECT_EQ((localMinutes - utcMinutes + 24 * 60) % (24 * 60), 180);
    EXPECT_LE(utc.wDayOfWeek, 6);
    EXPECT_GE(utc.wYear, 2024);
}

TEST(WinTime, CounterIsMonotonic)
{
    LARGE_INTEGER frequency{}, first{}, second{};
    EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1000000000);
    EXPECT_TRUE(QueryPerformanceCounter(&first));
    EXPECT_TRUE(QueryPerformanceCounter(&second));
    EXPECT_GE(second.QuadPart, first.QuadPart);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    const DWORD ticks = GetTickCount();
    EXPECT_GE(GetTickCount() - ticks, 0u);
}

} // namespace
