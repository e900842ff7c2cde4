// Rise, transit and set against reference times of two independent libraries (the Sun, the Moon,
// Mars, Jupiter and stars at five places in 2024; geometric topocentric altitudes, the upper limb
// at -34 arcminutes), the closed form against the search, the statuses of observers and objects
// that cannot be served, and the work situation leaving every other situation alone.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/ApparentPlace.h"
#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "layers/selection/SelectionServices.h"
#include "math/AngleMath.h"
#include "math/TPolar.h"
#include "selection/RiseSetServices.h"
#include "selection/RiseTransitSet.h"
#include "selection/TBodyTimesSelection.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace solarsystem_test;

namespace {

constexpr double kDegree = nc::kRadiansPerDegree;
constexpr double kSecond = 1.0 / 86400.0;

// A star of a catalogue: its J2000 place moved by its proper motion, aberrated as seen.
class FixedStar : public TSelection
{
public:
    FixedStar(double raDegrees, double decDegrees, double pmRaMas, double pmDecMas)
        : TSelection(0, 0, 9500), mRa(raDegrees), mDec(decDegrees), mPmRa(pmRaMas), mPmDec(pmDecMas)
    {
    }
    TSelection* Clone() const override { return new FixedStar(*this); }
    bool IsEqual(const TSelection& other) const override { return &other == this; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }
    void GetNativePosition(SelectionSituation* situation, TCartesian& out) const override
    {
        auto* owner = dynamic_cast<TSituation*>(situation);
        const double years = owner != nullptr ? (owner->GetCurrentTime().GetJulianDate() - 2451545.0) / 365.25 : 0.0;
        const double masToDegrees = 1.0 / 3600000.0;
        const double dec = mDec + mPmDec * years * masToDegrees;
        const double ra = mRa + mPmRa * years * masToDegrees / std::cos(mDec * kDegree);
        out = TCartesian(TPolar(ra * kDegree, dec * kDegree, 1.0));
        if (owner != nullptr)
            ApplyAnnualAberration(out, owner->GetAberrationVector());
    }

protected:
    FixedStar(const FixedStar& other) = default;

private:
    double mRa, mDec, mPmRa, mPmDec;
};

const FixedStar kSirius(101.28715533, -16.71611586, -546.01, -1223.07);
const FixedStar kVega(279.23473479, 38.78368896, 200.94, 286.23);
const FixedStar kCanopus(95.98795782, -52.69566138, 19.93, 23.24);
const FixedStar kBetelgeuse(88.79293899, 7.40706399, 27.54, 11.30);

struct Place {
    double latitude, longitude; // degrees, east positive
};
constexpr Place kCambridge{52.0, 0.0};
constexpr Place kPhiladelphia{40.0, -75.0};
constexpr Place kSydney{-33.87, 151.21};
constexpr Place kTromso{69.65, 18.96};
constexpr Place kGulfOfGuinea{0.0, 0.0};

class RiseTransitSetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!world.loaded)
            GTEST_SKIP() << "the planet data file has not been built";
        InstallRiseSetServices();
        sky = std::make_unique<TSituation>(nullptr, true);
    }
    void TearDown() override
    {
        sky.reset();
        RemoveRiseSetServices();
    }
    void Put(const Place& place, double julianDate)
    {
        auto* location = dynamic_cast<TPlanetLocation*>(sky->GetLocation());
        ASSERT_NE(nullptr, location);
        location->SetLongitude(place.longitude * kDegree, false, true, true);
        location->SetLatitude(place.latitude * kDegree, true, true);
        location->SetElevation(0.0, false);
        sky->GetCurrentTime().SetJulianDate(julianDate);
        location->MarkForUpdate();
    }
    int32_t BodyID(const char* name)
    {
        TSituationPlanet* body = sky->FindPlanetByName(LStr255(name));
        return body != nullptr ? body->GetIdentifier() : 0;
    }

    StSolarSystemWorld world;
    std::unique_ptr<TSituation> sky;
};

struct Reference {
    const char* what;
    Place place;
    double t0;
    int32_t status;
    double rise, transit, set; // Julian dates (UT); 0 where the status has none
    double riseSetSeconds, transitSeconds;
};

void ExpectTimes(const Reference& row, int32_t status, const SRiseTransitSet& times)
{
    SCOPED_TRACE(row.what);
    EXPECT_EQ(status, row.status);
    if (row.status == 0) {
        EXPECT_NEAR(times.rise, row.rise, row.riseSetSeconds * kSecond);
        EXPECT_NEAR(times.set, row.set, row.riseSetSeconds * kSecond);
    }
    if (row.status == 0 || row.status == 2) {
        EXPECT_NEAR(times.transit, row.transit, row.transitSeconds * kSecond);
    }
    if (row.status == 2) {
        EXPECT_EQ(times.rise, 0.0);
        EXPECT_EQ(times.set, 0.0);
    }
    if (row.status == 3) {
        EXPECT_EQ(times.rise, NoRiseSetTime());
        EXPECT_EQ(times.transit, NoRiseSetTime());
        EXPECT_EQ(times.set, NoRiseSetTime());
    }
}

TEST_F(RiseTransitSetTest, TheSunMoonAndPlanetsMeetTheReferenceTimes)
{
    const Reference rows[] = {
        {"Sun, March equinox, 52N", kCambridge, 2460389.833333, 0, 2460389.751202, 2460390.005298, 2460390.259661, 5, 10},
        {"Sun, still sinking at midnight", kCambridge, 2460389.5, 0, 2460388.752810, 2460389.005505, 2460389.258461, 5, 10},
        {"Sun, June solstice, 40N 75W", kPhiladelphia, 2460483.083333, 0, 2460482.896877, 2460483.209699, 2460483.522511, 5, 10},
        {"Sun, December solstice, 33.87S", kSydney, 2460665.5, 0, 2460665.278355, 2460665.578641, 2460665.878929, 5, 10},
        {"Sun, midnight sun", kTromso, 2460482.916667, 2, 0, 2460482.948656, 0, 5, 10},
        {"Sun, polar night", kTromso, 2460665.916667, 3, 0, 0, 0, 5, 10},
        {"Moon, 40N 75W", kPhiladelphia, 2460483.083333, 0, 2460482.490372, 2460482.674581, 2460482.858914, 30, 60},
        {"Moon, 52N", kCambridge, 2460389.833333, 0, 2460388.980534, 2460389.348765, 2460389.707064, 30, 60},
        {"Mars, 52N", kCambridge, 2460389.833333, 0, 2460389.719063, 2460389.922834, 2460390.126671, 10, 10},
        {"Jupiter, 33.87S", kSydney, 2460665.916667, 0, 2460665.823715, 2460666.031695, 2460666.239675, 10, 10},
    };
    for (const Reference& row : rows) {
        std::string name(row.what);
        const char* body = name.rfind("Sun", 0) == 0 ? "Sun" : name.rfind("Moon", 0) == 0 ? "Moon"
                           : name.rfind("Mars", 0) == 0 ? "Mars" : "Jupiter";
        const int32_t id = BodyID(body);
        ASSERT_NE(0, id) << body;
        Put(row.place, row.t0);
        const TBodyTimesSelection object(id);
        EXPECT_EQ(GetSelectedBodyIdentifier(&object), id); // what readers of a body selection ask
        SRiseTransitSet times;
        const int32_t status = object.ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, true);
        ExpectTimes(row, status, times);
        // The caller's situation keeps its date.
        EXPECT_EQ(sky->GetCurrentTime().GetJulianDate(), row.t0);
    }
}

TEST_F(RiseTransitSetTest, StarsMeetTheReferenceTimesBySearchAndByTheClosedForm)
{
    struct StarRow {
        Reference reference;
        const FixedStar* star;
    };
    const StarRow rows[] = {
        {{"Sirius, 52N", kCambridge, 2460325.333333, 0, 2460325.273508, 2460325.462936, 2460325.652364, 5, 10}, &kSirius},
        {{"Sirius, equator", kGulfOfGuinea, 2460325.333333, 0, 2460325.211979, 2460325.462936, 2460325.713893, 5, 10}, &kSirius},
        {{"Betelgeuse, 40N 75W", kPhiladelphia, 2460325.333333, 0, 2460325.367500, 2460325.636256, 2460325.905012, 5, 10}, &kBetelgeuse},
        {{"Vega, circumpolar, the last transit", kCambridge, 2460325.333333, 2, 0, 2460324.958411, 0, 5, 10}, &kVega},
        {{"Canopus, never rises", kCambridge, 2460325.333333, 3, 0, 0, 0, 5, 10}, &kCanopus},
    };
    for (const StarRow& row : rows) {
        Put(row.reference.place, row.reference.t0);
        SRiseTransitSet searched;
        ExpectTimes(row.reference, row.star->ComputeRiseTransitSet(sky.get(), searched, kObjectsOwnHorizon, false),
                    searched);

        SCOPED_TRACE("closed form");
        SRiseTransitSet closed;
        const int32_t status = row.star->ComputeRiseTransitSet(sky.get(), closed, kObjectsOwnHorizon, true);
        EXPECT_EQ(status, row.reference.status);
        if (status != 3) {
            EXPECT_NEAR(closed.transit, row.reference.transit, 5 * kSecond);
        }
        if (status == 0) {
            EXPECT_NEAR(closed.rise, row.reference.rise, 5 * kSecond);
            EXPECT_NEAR(closed.set, row.reference.set, 5 * kSecond);
        } else {
            EXPECT_EQ(closed.rise, NoRiseSetTime());
            EXPECT_EQ(closed.set, NoRiseSetTime());
        }
        EXPECT_LT(std::fabs(closed.transit - row.reference.t0), 0.49863 + 1e-9);
    }
}

TEST_F(RiseTransitSetTest, ACallerAltitudeIsClampedByTheSearchButNotByTheClosedForm)
{
    Put(kCambridge, 2460325.333333);
    SRiseTransitSet atHorizon, atZero, atMinus, closedZero, closedMinus;
    kSirius.ComputeRiseTransitSet(sky.get(), atZero, 0.0, false);
    kSirius.ComputeRiseTransitSet(sky.get(), atMinus, -0.1, false);
    EXPECT_NEAR(atMinus.rise, atZero.rise, 1e-9);
    kSirius.ComputeRiseTransitSet(sky.get(), closedZero, 0.0, true);
    kSirius.ComputeRiseTransitSet(sky.get(), closedMinus, -0.1, true);
    EXPECT_LT(closedMinus.rise, closedZero.rise - 0.01);
    EXPECT_NEAR(closedZero.rise, atZero.rise, 5 * kSecond);
    // Above the zenith acts as the zenith, which Sirius never reaches.
    EXPECT_EQ(kSirius.ComputeRiseTransitSet(sky.get(), atHorizon, 2.0, false), 3);
}

TEST_F(RiseTransitSetTest, ObserversAndObjectsThatCannotBeServedAnswerStatusOne)
{
    Put(kCambridge, 2460325.333333);
    auto* location = dynamic_cast<TPlanetLocation*>(sky->GetLocation());
    ASSERT_NE(nullptr, location);
    SRiseTransitSet times;
    // No situation.
    EXPECT_EQ(kSirius.ComputeRiseTransitSet(nullptr, times, kObjectsOwnHorizon, false), 1);
    EXPECT_EQ(times.rise, NoRiseSetTime());
    // 1.4 radii from the centre are served, farther are not.
    const double radiusMetres = location->GetDynamicPlanet()->GetRadius() * 149597870660.0;
    location->SetElevation(0.4 * radiusMetres * (1.0 - 1e-9), false);
    EXPECT_NE(kSirius.ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, false), 1);
    location->SetElevation(0.4 * radiusMetres * 1.001, false);
    EXPECT_EQ(kSirius.ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, false), 1);
    EXPECT_EQ(times.transit, NoRiseSetTime());
    location->SetElevation(0.0, false);
    // A surface mode other than 0.
    location->SetSurfaceMode(1);
    EXPECT_EQ(kSirius.ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, true), 1);
    location->SetSurfaceMode(0);
    // A moon of Jupiter from the Earth; the Moon from the Earth is served.
    const int32_t io = BodyID("Io");
    if (io != 0) {
        EXPECT_EQ(TBodyTimesSelection(io).ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, false), 1);
    }
    EXPECT_NE(TBodyTimesSelection(BodyID("Moon")).ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, false),
              1);
}

// A star whose position asks for another rise computation while the search runs.
class ReentrantStar : public FixedStar
{
public:
    ReentrantStar() : FixedStar(101.28715533, -16.71611586, 0.0, 0.0) {}
    void GetNativePosition(SelectionSituation* situation, TCartesian& out) const override
    {
        FixedStar::GetNativePosition(situation, out);
        if (mOuter != nullptr && nestedStatus < 0) {
            SRiseTransitSet times;
            nestedStatus = kSirius.ComputeRiseTransitSet(mOuter, times, kObjectsOwnHorizon, false);
        }
    }
    TSituation* mOuter = nullptr;
    mutable int32_t nestedStatus = -1;
};

TEST_F(RiseTransitSetTest, TheSearchRunsInItsOwnSituationOneCallAtATime)
{
    Put(kCambridge, 2460325.333333);
    TSituation* defaults = TSituation::GetDefault();
    const double defaultDate = defaults->GetCurrentTime().GetJulianDate();
    ReentrantStar star;
    star.mOuter = sky.get();
    SRiseTransitSet times;
    EXPECT_EQ(star.ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, false), 0);
    EXPECT_EQ(star.nestedStatus, 1);
    EXPECT_EQ(sky->GetCurrentTime().GetJulianDate(), 2460325.333333);
    EXPECT_EQ(defaults->GetCurrentTime().GetJulianDate(), defaultDate);
    TSituation* work = GetRiseSetWorkSituation();
    ASSERT_NE(nullptr, work);
    EXPECT_NE(work, sky.get());
    EXPECT_NE(work, defaults);
    // After the search it is free again.
    EXPECT_EQ(kSirius.ComputeRiseTransitSet(sky.get(), times, kObjectsOwnHorizon, false), 0);
}

TEST_F(RiseTransitSetTest, TheNightTestFollowsTheSun)
{
    // Sirius in a January night at 52N culminates at 23:07: visible. Canopus never rises.
    Put(kCambridge, 2460325.333333);
    EXPECT_TRUE(kSirius.CheckVisibility(sky.get()));
    EXPECT_FALSE(kCanopus.CheckVisibility(sky.get()));
    // Vega never sets there: visible.
    EXPECT_TRUE(kVega.CheckVisibility(sky.get()));
    // Sirius in June (conjunction with the Sun) is up by day only.
    Put(kCambridge, 2460483.0);
    EXPECT_FALSE(kSirius.CheckVisibility(sky.get()));
    // In the midnight sun there is no night; in the polar night Sirius is seen.
    Put(kTromso, 2460482.916667);
    EXPECT_FALSE(kSirius.CheckVisibility(sky.get()));
    Put(kTromso, 2460665.916667);
    EXPECT_TRUE(kSirius.CheckVisibility(sky.get()));
    EXPECT_EQ(sky->GetCurrentTime().GetJulianDate(), 2460665.916667);
}

TEST_F(RiseTransitSetTest, TheHourAngleIsZeroAtTransitAndGrowsWithTheSiderealDay)
{
    // At the reference transits (topocentric, within their 10 s) the hour angle is 0; a quarter
    // and a half of a sidereal day later it is a quarter turn west and then the wrap to -pi.
    const double tolerance = 12.0 * 2.0 * M_PI / 86164.1;
    const double siderealDay = 0.99726957;
    struct Row {
        const char* what;
        Place place;
        double transit;
        const FixedStar* star;
    };
    const Row rows[] = {
        {"Sirius, 52N", kCambridge, 2460325.462936, &kSirius},
        {"Sirius, equator", kGulfOfGuinea, 2460325.462936, &kSirius},
        {"Betelgeuse, 40N 75W", kPhiladelphia, 2460325.636256, &kBetelgeuse},
        {"Vega, 52N", kCambridge, 2460324.958411, &kVega},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        double hourAngle = 99.0;
        Put(row.place, row.transit);
        ASSERT_TRUE(row.star->GetHourAngle(sky.get(), hourAngle));
        EXPECT_NEAR(hourAngle, 0.0, tolerance);
        Put(row.place, row.transit + 0.25 * siderealDay);
        ASSERT_TRUE(row.star->GetHourAngle(sky.get(), hourAngle));
        EXPECT_NEAR(hourAngle, M_PI / 2.0, tolerance);
        Put(row.place, row.transit - 0.25 * siderealDay);
        ASSERT_TRUE(row.star->GetHourAngle(sky.get(), hourAngle));
        EXPECT_NEAR(hourAngle, -M_PI / 2.0, tolerance);
        Put(row.place, row.transit + 0.5 * siderealDay);
        ASSERT_TRUE(row.star->GetHourAngle(sky.get(), hourAngle));
        EXPECT_GE(hourAngle, -M_PI);
        EXPECT_LT(hourAngle, M_PI);
        EXPECT_NEAR(std::abs(hourAngle), M_PI, tolerance);
    }
    // Without a situation: false, the value untouched.
    double untouched = 99.0;
    EXPECT_FALSE(kSirius.GetHourAngle(nullptr, untouched));
    EXPECT_EQ(untouched, 99.0);
}

} // namespace
