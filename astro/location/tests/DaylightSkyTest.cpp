// The daylit sky by the Sun's altitude: the worked figures of full day, twilight, a total
// eclipse, high in the air, a yellow-sky body and the switch off, and inputs that are no numbers.

#include "astro/location/DaylightSky.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct Case {
    const char* what;
    DaylightSkyInput input;
    RGBColor sky;
    RGBColor glow;
    int16_t magnitude;
};

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

} // namespace

TEST(DaylightSky, FiguresByAltitudeElevationBodyAndSwitch)
{
    const Case cases[] = {
        {"full day at the ground", {40.0, 3.0, true, 1.0, 0.0}, {39321, 52428, 65535}, {39321, 52428, 65535}, -300},
        {"twilight at -3 degrees", {-3.0, 3.0, true, 1.0, 0.0}, {3574, 16681, 29788}, {26417, 7582, 13540}, 245},
        {"total eclipse at 40 degrees", {40.0, 3.0, true, 1.0, 1.0}, {0, 0, 9830}, {9830, 0, 1474}, 550},
        {"night at -18 degrees", {-18.0, 3.0, true, 1.0, 0.0}, {0, 0, 0}, {0, 0, 0}, 32767},
        {"deep night", {-60.0, 3.0, true, 1.0, 0.0}, {0, 0, 0}, {0, 0, 0}, 32767},
        {"half the air at 22500 m", {15.0, 22500.0, true, 1.0, 0.0}, {6553, 19660, 32767}, {0, 19660, 32767}, 200},
        {"body 6 at 20000 m", {10.0, 20000.0, false, 1.0, 0.0}, {20594, 7487, 0}, {0, 6352, 0}, 385},
        {"daylight switched off", {40.0, 3.0, true, 0.0, 0.0}, {0, 0, 0}, {0, 0, 0}, 32767},
        {"above the air", {40.0, 50000.0, true, 1.0, 0.0}, {0, 0, 0}, {0, 0, 0}, 32767},
        {"no Sun (NaN altitude)", {std::numeric_limits<double>::quiet_NaN(), 3.0, true, 1.0, 0.0}, {0, 0, 0}, {0, 0, 0},
            32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DaylightSky out = ComputeDaylightSkyColours(c.input);
        EXPECT_TRUE(Same(out.sky, c.sky)) << out.sky.red << " " << out.sky.green << " " << out.sky.blue;
        EXPECT_TRUE(Same(out.glow, c.glow)) << out.glow.red << " " << out.glow.green << " " << out.glow.blue;
        EXPECT_EQ(out.magnitude, c.magnitude);
    }
}

TEST(DaylightSky, AtmosphereFactorFollowsTheElevation)
{
    DaylightSkyInput input{20.0, 22500.0, true, 1.0, 0.0};
    EXPECT_DOUBLE_EQ(ComputeDaylightSkyColours(input).atmosphere, 0.5);
    input.elevationMetres = std::numeric_limits<double>::quiet_NaN();
    EXPECT_DOUBLE_EQ(ComputeDaylightSkyColours(input).atmosphere, 0.0);
}

// A location on the fake Earth (one turn a day, the Sun at the origin, the Earth 1 AU along x):
// the Sun's altitude follows the turn, and the location's daylight answer is the computation's.
#include "astro/location/tests/LocationTestSupport.h"

#include "astro/location/TPlanetLocation.h"

#include <cmath>

using namespace location_test;

class PlanetLocationDaylight : public LocationWorld
{
};

TEST_F(PlanetLocationDaylight, TheSunRisesAndSetsWithTheBodysTurn)
{
    mEdition.mLightTime = false;
    mSunBody.mCentre = TCartesian(0.0, 0.0, 0.0);
    TPlanetLocation* location = HeldEarthLocation();
    location->SetLatitude(0.0, true, true);
    location->SetLongitude(0.0, false, true, true);
    EXPECT_TRUE(location->HasAtmosphere());
    for (double day : {0.0, 0.1, 0.25, 0.3, 0.5, 0.75}) {
        SCOPED_TRACE(day);
        mSituation.mTime.SetJulianDate(2451545.0 + day);
        location->MarkForUpdate();
        mSituation.GetLocalizer().Invalidate();
        const double angle = mEarthBody.RotationAngle(mSituation.mTime.GetCenturiesTT());
        const double expected = std::asin(-std::cos(angle)) * 57.29577951308232;
        const double altitude = location->ComputeSunAltitude();
        EXPECT_NEAR(altitude, expected, 0.01);
        RGBColor sky{1, 1, 1}, glow{1, 1, 1};
        int16_t magnitude = 0;
        double shadow = -1.0, air = -1.0;
        location->ComputeDaylightSky(&sky, &glow, &magnitude, &shadow, &air);
        const DaylightSky want = ComputeDaylightSkyColours(DaylightSkyInput{altitude, 0.0, true, 1.0, 0.0});
        EXPECT_EQ(magnitude, want.magnitude);
        EXPECT_EQ(sky.blue, want.sky.blue);
        EXPECT_EQ(glow.red, want.glow.red);
        EXPECT_EQ(shadow, 0.0);
        EXPECT_EQ(air, 1.0);
    }
    // Noon is full day; midnight is night.
    mSituation.mTime.SetJulianDate(2451545.5);
    location->MarkForUpdate();
    mSituation.GetLocalizer().Invalidate();
    int16_t magnitude = 0;
    location->ComputeDaylightSky(nullptr, nullptr, &magnitude, nullptr, nullptr);
    EXPECT_EQ(magnitude, -300);
}

TEST_F(PlanetLocationDaylight, OnlyTheEarthAndBodies6And23HaveADaylightSky)
{
    for (const auto& [body, has] : {std::pair{4, true}, std::pair{6, true}, std::pair{23, true},
                                    std::pair{5, false}, std::pair{50, false}}) {
        TPlanetLocation location(body);
        EXPECT_EQ(location.HasAtmosphere(), has) << body;
    }
    // Without a situation: night, whatever the body.
    TPlanetLocation alone(kEarthID);
    RGBColor sky{1, 1, 1};
    int16_t magnitude = 0;
    alone.ComputeDaylightSky(&sky, nullptr, &magnitude, nullptr, nullptr);
    EXPECT_EQ(magnitude, 32767);
    EXPECT_EQ(sky.red + sky.green + sky.blue, 0);
}
