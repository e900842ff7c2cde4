// The sky of a date and place: star directions of J2000 through the situation's own frames (the
// Earth of its body tree, the location turning with it, the local horizon) against reference
// azimuths and altitudes, and the sky moving with the hour, the longitude and the latitude.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/ApparentPlace.h"
#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solarsystem_test;

namespace {

constexpr double kDegree = nc::kRadiansPerDegree;

struct SkyPlace {
    double azimuth, altitude; // degrees; azimuth from the north through the east
};

// A situation on the Earth at a place (degrees, east positive) and a Julian date of UT.
class HorizonSky {
public:
    HorizonSky() : situation(nullptr, true) {}
    void Set(double latitude, double longitude, double julianDate)
    {
        auto* location = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
        ASSERT_NE(nullptr, location);
        ASSERT_NE(nullptr, location->GetDynamicPlanet());
        location->SetLongitude(longitude * kDegree, false, true, true);
        location->SetLatitude(latitude * kDegree, true, true);
        situation.GetCurrentTime().SetJulianDate(julianDate);
        location->MarkForUpdate();
    }
    // A catalogue place of J2000 as the observer sees it: with the annual aberration of the
    // observer's motion, in the local horizon frame, whose longitude runs from the north through
    // the west (the azimuth is 360 degrees minus it).
    SkyPlace Seen(double ra, double dec, bool aberration = true)
    {
        TCartesian direction(TPolar(ra * kDegree, dec * kDegree, 1.0));
        if (aberration)
            ApplyAnnualAberration(direction, situation.GetAberrationVector());
        TCartesian local;
        situation.GetLocalizer().ConvertVector(kFrameJ2000, kFrameLocal, direction, local);
        const TPolar polar(local);
        return {NormalizeAngle(-polar.longitude) / kDegree, polar.latitude / kDegree};
    }
    TSituation situation;
};

double AzimuthDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

struct ReferenceStar {
    const char* name;
    double ra, dec; // J2000 catalogue place, degrees
    SkyPlace place;  // at 45 N, 0 E, 2025-01-29 21:00 UTC, no refraction
};

const ReferenceStar kStars[] = {
    {"Sirius", 101.28715533, -16.71611586, {161.573, 26.302}},
    {"Betelgeuse", 88.79293899, 7.40706399, {172.260, 52.183}},
    {"Polaris", 37.95456067, 89.26410897, {359.448, 45.489}},
    {"Capella", 79.17232794, 45.99799147, {288.945, 86.538}},
    {"Vega", 279.23473479, 38.78368896, {348.256, -5.106}},
};

constexpr double kJanuaryEvening = 2460705.375; // 2025-01-29 21:00 UTC

} // namespace

TEST(HorizonFrame, BrightStarsStandWhereTheReferencePutsThem)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded) << "build the planet data file first";
    HorizonSky sky;
    sky.Set(45.0, 0.0, kJanuaryEvening);
    for (const ReferenceStar& star : kStars) {
        const SkyPlace seen = sky.Seen(star.ra, star.dec);
        // Within 7": an hour of time or a turned azimuth would be degrees off.
        const double arc = std::cos(star.place.altitude * kDegree);
        EXPECT_NEAR(0.0, AzimuthDifference(seen.azimuth, star.place.azimuth) * arc, 0.002) << star.name;
        EXPECT_NEAR(star.place.altitude, seen.altitude, 0.002) << star.name;
    }
    // The aberration is part of the match: it moves Sirius by more than the tolerance.
    const SkyPlace bare = sky.Seen(kStars[0].ra, kStars[0].dec, false);
    const SkyPlace apparent = sky.Seen(kStars[0].ra, kStars[0].dec);
    EXPECT_GT(std::hypot(AzimuthDifference(bare.azimuth, apparent.azimuth), bare.altitude - apparent.altitude),
              0.002);

    // The bodies get the same motion of the observer: the Sun is seen 20.8" from its geometric
    // direction (the Earth, three weeks after perihelion, moves faster than on average).
    auto* sun = dynamic_cast<TDynamicPlanet*>(sky.situation.FindPlanet(1));
    ASSERT_NE(nullptr, sun);
    sun->UpdateApparentPosition(0.0);
    TCartesian geometric = sun->GetObserverVector();
    geometric.Normalize();
    const double arcsecond = kDegree / 3600.0;
    EXPECT_NEAR(20.8, AngleBetween(sun->GetDirection(), geometric, false) / arcsecond, 0.1);
}

TEST(HorizonFrame, TheSkyTurnsWithTheHourTheLongitudeAndTheLatitude)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded);
    const ReferenceStar& betelgeuse = kStars[1];
    HorizonSky sky;

    // An hour later Betelgeuse has crossed the meridian and stands west of south, lower.
    sky.Set(45.0, 0.0, kJanuaryEvening + 1.0 / 24.0);
    const SkyPlace later = sky.Seen(betelgeuse.ra, betelgeuse.dec);
    EXPECT_GT(later.azimuth, 190.0);
    EXPECT_LT(later.altitude, 52.0);

    // 15.041 degrees east an hour earlier is the same sidereal time: the same sky.
    sky.Set(45.0, 15.0411, kJanuaryEvening - 1.0 / 24.0);
    const SkyPlace east = sky.Seen(betelgeuse.ra, betelgeuse.dec);
    EXPECT_NEAR(betelgeuse.place.azimuth, east.azimuth, 0.02);
    EXPECT_NEAR(betelgeuse.place.altitude, east.altitude, 0.02);

    // At 30 S the south pole of the sky stands 30 degrees above the south point, Polaris is
    // below the horizon and Betelgeuse, near the meridian, is in the north.
    sky.Set(-30.0, 0.0, kJanuaryEvening);
    TCartesian pole;
    sky.situation.GetLocalizer().ConvertVector(kFrameOfDate, kFrameLocal, TCartesian(0.0, 0.0, -1.0), pole);
    const TPolar southPole(pole);
    EXPECT_NEAR(30.0, southPole.latitude / kDegree, 1e-6);
    EXPECT_NEAR(180.0, NormalizeAngle(-southPole.longitude) / kDegree, 1e-6);
    EXPECT_LT(sky.Seen(kStars[2].ra, kStars[2].dec).altitude, 0.0);
    const SkyPlace south = sky.Seen(betelgeuse.ra, betelgeuse.dec);
    EXPECT_LT(std::fabs(AzimuthDifference(south.azimuth, 0.0)), 10.0);
    EXPECT_NEAR(90.0 - 30.0 - betelgeuse.dec, south.altitude, 2.0);
}
