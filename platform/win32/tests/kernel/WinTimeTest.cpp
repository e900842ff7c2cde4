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

// Zones of the zone database at fixed instants: 2025-01-15 and 2025-07-15, 12:00 UTC. Dublin's
// winter is flagged as its daylight half by the database (negative daylight saving); the bias
// must still be its standard (winter) offset.
TEST(WinTime, ZoneStatesAtFixedInstants)
{
    constexpr int64_t kJanuary = 1736942400; // 2025-01-15 12:00 UTC
    constexpr int64_t kJuly = 1752580800;    // 2025-07-15 12:00 UTC
    struct Case
    {
        const char* zone;
        int64_t instant;
        LONG bias;
        LONG daylightBias;
        DWORD state;
    };
    const Case cases[] = {
        {":Europe/Berlin", kJuly, -60, -60, TIME_ZONE_ID_DAYLIGHT},
        {":Europe/Berlin", kJanuary, -60, -60, TIME_ZONE_ID_STANDARD},
        {":Europe/Dublin", kJanuary, 0, -60, TIME_ZONE_ID_STANDARD},
        {":Europe/Dublin", kJuly, 0, -60, TIME_ZONE_ID_DAYLIGHT},
        {":Asia/Kolkata", kJuly, -330, 0, TIME_ZONE_ID_UNKNOWN},
        {":Australia/Lord_Howe", kJanuary, -630, -30, TIME_ZONE_ID_DAYLIGHT},
        {":Australia/Lord_Howe", kJuly, -630, -30, TIME_ZONE_ID_STANDARD},
    };
    for (const Case& c : cases) {
        ZoneScope zone(c.zone);
        TIME_ZONE_INFORMATION info{};
        EXPECT_EQ(GetTimeZoneInformationAt(&info, c.instant), c.state) << c.zone;
        EXPECT_EQ(info.Bias, c.bias) << c.zone;
        EXPECT_EQ(info.DaylightBias, c.daylightBias) << c.zone;
    }
    ZoneScope zone(":Europe/Dublin");
    TIME_ZONE_INFORMATION info{};
    GetTimeZoneInformationAt(&info, kJanuary);
    EXPECT_EQ(info.StandardName[0], u'G'); // GMT in winter, IST in summer
    EXPECT_EQ(info.DaylightName[0], u'I');
}

TEST(WinTime, LocalAndUniversalClocks)
{
    ZoneScope zone("XYZ-3"); // three hours east of Greenwich, no daylight time
    // The two readings are taken again if a minute turned between them.
    SYSTEMTIME utc{}, local{}, after{};
    do {
        GetSystemTime(&utc);
        GetLocalTime(&local);
        GetSystemTime(&after);
    } while (after.wMinute != utc.wMinute);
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
