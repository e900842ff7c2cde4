#include "skyview/situation/Refraction.h"
#include "skyview/situation/TFlightProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kArcMinute = kRadiansPerDegree / 60.0;

double RaiseInArcMinutes(double altitudeDegrees, double elevation)
{
    double altitude = altitudeDegrees * kRadiansPerDegree;
    const double before = altitude;
    if (!RefractAltitude(altitude, elevation))
        return 0.0;
    return (altitude - before) / kArcMinute;
}
} // namespace

TEST(Refraction, SeaLevelAndThreeThousandMetres)
{
    EXPECT_NEAR(0.9864025845553397, RefractionFactor(0.0), 1e-12);
    EXPECT_NEAR(0.7324015, RefractionFactor(3000.0), 1e-6);
    struct Case {
        double altitude;
        double elevation;
        double raise; // arc minutes
    };
    const Case cases[] = {
        {0.0, 0.0, 28.5878}, {10.0, 0.0, 5.3342}, {45.0, 0.0, 0.99894},
        {90.0, 0.0, -0.0019017}, {0.0, 3000.0, 21.2264},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.raise, RaiseInArcMinutes(c.altitude, c.elevation), 1e-4)
            << c.altitude << " deg at " << c.elevation << " m";
}

TEST(Refraction, OutsideItsRangeTheAltitudeStays)
{
    struct Case {
        double altitudeDegrees;
        double elevation;
    };
    const Case cases[] = {{-1.0, 0.0}, {-5.0, 0.0}, {10.0, 43001.0}, {10.0, -1.0},
                          {10.0, std::numeric_limits<double>::quiet_NaN()}};
    for (const Case& c : cases) {
        double altitude = c.altitudeDegrees * kRadiansPerDegree;
        const double before = altitude;
        EXPECT_FALSE(RefractAltitude(altitude, c.elevation));
        EXPECT_EQ(before, altitude);
    }
}

TEST(FlightProfile, TotalTimeFollowsTheDistanceAndTheSpeedFactor)
{
    struct Case {
        double distance;
        double factor;
        double total;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {1.0, 1.0, 15.0},       {0.0, 1.0, 15.0},      {0.0001, 1.0, 15.0},
        {10.0, 1.0, 16.907755}, {100.0, 1.0, 23.815511}, {148.41316, 1.0, 25.0},
        {1e6, 1.0, 25.0},       {1.0, 2.0, 7.5},       {1.0, 0.0, 15.0},
        {1.0, -3.0, 15.0},      {1.0, nan, 15.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.total, TFlightProfile(c.distance, c.factor).GetTotalTime(), 1e-5)
            << c.distance << " AU, f = " << c.factor;
}

TEST(FlightProfile, AFlightTakesItsTimeAndNeverOversteps)
{
    for (double distance : {1.0, 148.41316}) {
        TFlightProfile profile(distance, 1.0);
        const double dt = 1.0 / 60.0;
        double remaining = distance;
        double elapsed = 0.0;
        int frames = 0;
        while (!profile.IsFinished() && frames < 100000) {
            const double step = profile.Step(dt, remaining);
            EXPECT_LE(step, 0.02 * distance * (1 + 1e-12));
            EXPECT_LE(step, remaining);
            remaining -= step;
            elapsed += dt;
            ++frames;
        }
        EXPECT_NEAR(profile.GetTotalTime(), elapsed, dt);
        EXPECT_GE(remaining, 0.0);
    }
}

TEST(FlightProfile, NothingLeftOrNoTimeMovesNothing)
{
    TFlightProfile profile(1.0, 1.0);
    EXPECT_EQ(0.0, profile.Step(0.1, 0.0));
    EXPECT_EQ(0.0, profile.Step(0.1, -1.0));
    EXPECT_EQ(0.0, profile.Step(0.0, 0.5));
    EXPECT_EQ(0.0, profile.Step(std::numeric_limits<double>::quiet_NaN(), 0.5));
    EXPECT_TRUE(std::isfinite(profile.GetSpeed()));

    // Arrived early: the clock still runs out, so the flight ends in its time.
    TFlightProfile arrived(1.0, 1.0);
    int frames = 0;
    while (!arrived.IsFinished() && frames < 1000) {
        EXPECT_EQ(0.0, arrived.Step(0.1, 0.0));
        ++frames;
    }
    EXPECT_NEAR(150, frames, 1);
}
