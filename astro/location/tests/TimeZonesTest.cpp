// Time zones: the estimate by longitude, the 800 km rule with the built Earth place list, the
// computer's zone at fixed instants, and a planet location's local time.

#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/TimeZones.h"
#include "math/Calendar.h"
#include "cmake/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace location_test;

namespace {

constexpr double kDegree = 0.017453292519943295; // the program's factor, as the records use

class TimeZones : public LocationWorld
{
protected:
    void SetUp() override
    {
        LocationWorld::SetUp();
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
    }
};

// Sets TZ for one scope.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        if (const char* current = std::getenv("TZ")) {
            mHad = true;
            mSaved = current;
        }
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

} // namespace

TEST_F(TimeZones, EstimateByLongitudeWithNoPlaceNear)
{
    struct Case
    {
        double longitudeDegrees;
        int32_t seconds;
    };
    const Case cases[] = {{7.9, 0},       {8.0, 3600},       {-8.0, -3600},  {22.9, 3600},
                          {23.0, 7200},   {180.0, -43200},   {179.5, 43200}, {-179.5, -43200},
                          {-140.0, -32400}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeZoneForPosition(TPolar(c.longitudeDegrees * kDegree, 0.0, 1.0)), c.seconds)
            << c.longitudeDegrees;
    EXPECT_EQ(TimeZoneForPosition(TPolar(std::nan(""), 0.0, 1.0)), 0);
    EXPECT_EQ(TimeZoneForPosition(TPolar(INFINITY, 0.0, 1.0)), 0);
}

TEST_F(TimeZones, NearestListedPlaceWithinEightHundredKilometres)
{
    mEarth.mPlaces = LoadEarthPlaces();
    ASSERT_GT(mEarth.mPlaces.size(), 20000u) << "build the Earth place list (nc_earth_places)";
    struct Case
    {
        const char* where;
        double latitude;
        double longitude;
        int32_t seconds;
    };
    const Case cases[] = {
        {"Madrid", 40.4165, -3.70256, 3600},         {"Lisbon", 38.71667, -9.13333, 0},
        {"Reykjavik", 64.13548, -21.89541, 0},       {"Kathmandu", 27.70169, 85.3206, 20700},
        {"Adelaide", -34.92866, 138.59863, 34200},   {"St. John's", 47.56494, -52.70931, -12600},
        {"Lhasa", 29.65, 91.1, 28800},               {"Chatham Islands", -43.95, -176.55, 43200},
        {"mid Pacific", 0.0, -140.0, -32400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimeZoneForPosition(TPolar(c.longitude * kDegree, c.latitude * kDegree, 1.0)),
                  c.seconds)
            << c.where;
}

// A place exactly at the limit supplies its zone; one a little farther does not.
TEST_F(TimeZones, EightHundredKilometreBorder)
{
    const double radiusKm = kEarthRadiusMetres / 1000.0;
    const double limitDegrees = 800.0 / radiusKm / kDegree;
    for (double offset : {-1e-7, 1e-3}) {
        mEarth.mPlaces = {{"Far", "Nowhere", 0.0, limitDegrees + offset, 36000.0}};
        const int32_t expected = offset < 0 ? 36000 : 0;
        EXPECT_EQ(TimeZoneForPosition(TPolar(0.0, 0.0, 1.0)), expected) << offset;
    }
}

TEST(ComputerTimeZone, AtFixedInstants)
{
    constexpr int64_t kJanuary = 1736942400; // 2025-01-15 12:00 UTC
    constexpr int64_t kJuly = 1752580800;    // 2025-07-15 12:00 UTC
    struct Case
    {
        const char* zone;
        int64_t instant;
        int32_t seconds;
        bool daylight;
    };
    const Case cases[] = {
        {":Europe/Berlin", kJuly, 7200, true},      {":Europe/Dublin", kJanuary, 0, false},
        {":Europe/Dublin", kJuly, 3600, true},      {":Asia/Kolkata", kJuly, 19800, false},
        {":Australia/Lord_Howe", kJanuary, 41400, true},
    };
    for (const Case& c : cases) {
        ZoneScope zone(c.zone);
        int32_t seconds = 0;
        bool daylight = false;
        LStr255 name;
        GetComputerTimeZoneAt(c.instant, seconds, daylight, name);
        EXPECT_EQ(seconds, c.seconds) << c.zone;
        EXPECT_EQ(daylight, c.daylight) << c.zone;
        EXPECT_GT(name.Length(), 0) << c.zone;
    }
}

TEST_F(TimeZones, LocalTimeOfAPlanetLocation)
{
    struct Case
    {
        int32_t bodyID;
        int32_t zoneSeconds;
        bool daylight;
        double offsetDays;
        bool zonesApply;
    };
    const Case cases[] = {{kEarthID, -18000, true, -14400 / 86400.0, true},
                          {kEarthID, -18000, false, -18000 / 86400.0, true},
                          {6, 7200, true, 0.0, false}};
    for (const Case& c : cases) {
        TPlanetLocation location(c.bodyID);
        location.SetTimeZoneSeconds(c.zoneSeconds);
        location.SetDaylightSaving(c.daylight);
        EXPECT_DOUBLE_EQ(location.GetTimeZoneOffset(), c.offsetDays) << c.bodyID;
        bool daylight = !c.daylight;
        EXPECT_EQ(location.GetDaylightSaving(&daylight), c.zonesApply);
        EXPECT_EQ(daylight, c.daylight); // written even where zones do not count
    }

    // Held by the situation, an Earth location's local date is UT plus its zone, and back.
    TPlanetLocation* location = HeldEarthLocation();
    location->SetTimeZoneSeconds(3600);
    location->SetDaylightSaving(true);
    mSituation.mTime.SetJulianDate(2451545.0);
    SDateRec date;
    location->GetLocalDate(date);
    EXPECT_EQ(date.hour, 14);
    EXPECT_NEAR(location->LocalDateToJulian(date), 2451545.0, 1.0 / 86400.0); // whole seconds
    EXPECT_NEAR(location->GetLocalJulianDate(), 2451545.0 + 7200 / 86400.0, 1e-9);

    // Daylight flag changes broadcast 10114 once.
    MessageLog log;
    location->AddListener(&log);
    location->SetDaylightSaving(true);
    location->SetDaylightSaving(false);
    EXPECT_EQ(log.Count(msg_DaylightSavingChanged), 1);
}

// A longitude change recomputes the zone of an Earth location when asked to.
TEST_F(TimeZones, LongitudeChangeRecomputesTheZone)
{
    TPlanetLocation location(kEarthID);
    MessageLog log;
    location.AddListener(&log);
    location.SetLongitude(23.0 * kDegree, true, true, false);
    EXPECT_EQ(location.GetTimeZoneSeconds(), 7200);
    EXPECT_EQ(log.Count(msg_TimeZoneChanged), 1);
    location.SetLongitude(40.0 * kDegree, false, true, false);
    EXPECT_EQ(location.GetTimeZoneSeconds(), 7200);

    TPlanetLocation mars(6);
    mars.SetLongitude(23.0 * kDegree, true, true, false);
    EXPECT_EQ(mars.GetTimeZoneSeconds(), 0);
}
