// Apparent places of stars for an observer at the Earth's centre: the proper motion to the date,
// the annual parallax, the aberration from the Earth's barycentric velocity (the built planet
// data file's series) and the precession and nutation to the true equator of date, against the
// IAU apparent places of 2025-01-29 21:00 UTC.

#include "bodies/dynamic/ObserverVelocity.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "astro/ApparentPlace.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kJulianDateTT = 2460705.375 + 69.184 / 86400.0;
constexpr double kMasToRadians = kArcsec / 1000.0;

struct StarCase {
    const char* name;
    double raDegrees, decDegrees;  // ICRS at J2000
    double pmRAcosDec, pmDec;      // mas per year
    double parallaxMas;
    double trueRA, trueDec;        // true equator of date, with aberration
    double plainRA, plainDec;      // the same without aberration
};

const StarCase kStars[] = {
    {"Sirius", 101.28715533, -16.71611586, -546.01, -1223.07, 379.21, 101.568838, -16.751983, 101.563585,
     -16.749871},
    {"Vega", 279.23473479, 38.78368896, 200.94, 286.23, 0.0, 279.440729, 38.803115, 279.447063, 38.805905},
};

// The J2000 direction moved by the proper motion over the years (linear motion across the sky).
TCartesian MovedDirection(const StarCase& star, double years)
{
    const double ra = star.raDegrees * kDeg, dec = star.decDegrees * kDeg;
    const TCartesian p(TPolar(ra, dec, 1.0));
    const TCartesian east(-std::sin(ra), std::cos(ra), 0.0);
    const TCartesian north(-std::sin(dec) * std::cos(ra), -std::sin(dec) * std::sin(ra), std::cos(dec));
    const double e = star.pmRAcosDec * kMasToRadians * years, n = star.pmDec * kMasToRadians * years;
    TCartesian moved(p.x + e * east.x + n * north.x, p.y + e * east.y + n * north.y, p.z + e * east.z + n * north.z);
    moved.Normalize();
    return moved;
}

TCartesian Direction(double raDegrees, double decDegrees)
{
    return TCartesian(TPolar(raDegrees * kDeg, decDegrees * kDeg, 1.0));
}

} // namespace

TEST(ApparentPlaces, StarsOfDateSeenFromTheEarthsCentreMatchTheIAUPlaces)
{
    TestSituation situation;
    ASSERT_NE(situation.BuildTree(), nullptr) << "the planet data file is missing";
    situation.SetDateTT(kJulianDateTT);
    TTime& time = situation.GetTime();
    TDynamicPlanet* earth = situation.Body(4);
    ASSERT_NE(earth, nullptr);

    TCartesian velocity;
    ASSERT_TRUE(ComputeBarycentricVelocity(earth, time, velocity));
    const TCartesian beta(velocity.x / kLightAUPerDay, velocity.y / kLightAUPerDay, velocity.z / kLightAUPerDay);
    // The Earth's speed about the barycentre late in January: about 30.2 km/s.
    EXPECT_NEAR(velocity.Length() * 149597870.7 / 86400.0, 30.2, 0.2);

    // The Earth's place from the Sun in J2000, for the parallax.
    TCartesian earthOfDate;
    situation.GetPosition(earthOfDate);
    TMatrix toJ2000;
    time.GetPrecessionMatrix(toJ2000, true);
    TCartesian earthJ2000;
    earthJ2000.SetRotated(toJ2000, earthOfDate);

    TMatrix toDate;
    time.GetPrecessionMatrix(toDate, false);
    const double years = (kJulianDateTT - 2451545.0) / 365.25;
    // The reference places leave the annual parallax out (the space motion alone takes the
    // parallax); it is checked on its own below.
    for (const StarCase& star : kStars) {
        TCartesian seen = MovedDirection(star, years);
        TCartesian plain;
        plain.SetRotated(toDate, seen);
        EXPECT_LT(AngleBetween(plain, Direction(star.plainRA, star.plainDec), false) / kArcsec, 0.05)
            << star.name << " without aberration";
        TCartesian aberrated = seen;
        ApplyAnnualAberration(aberrated, beta);
        TCartesian apparent;
        apparent.SetRotated(toDate, aberrated);
        EXPECT_LT(AngleBetween(apparent, Direction(star.trueRA, star.trueDec), false) / kArcsec, 0.05)
            << star.name;

        // The parallax moves the star by the parallax times the Earth's distance across the line
        // of sight: 0.27" for Sirius on this date.
        TCartesian shifted = seen;
        ApplyStellarParallax(shifted, star.parallaxMas / 1000.0, earthJ2000);
        const double along = earthJ2000.Dot(seen);
        const TCartesian across(earthJ2000.x - along * seen.x, earthJ2000.y - along * seen.y,
                                earthJ2000.z - along * seen.z);
        EXPECT_NEAR(AngleBetween(shifted, seen, false) / kArcsec, star.parallaxMas / 1000.0 * across.Length(), 1e-4)
            << star.name;
    }
}

TEST(ApparentPlaces, ParallaxAndAberrationLeaveBadInputAlone)
{
    const TCartesian star(0.0, 0.0, 1.0);
    struct Case {
        double parallaxArcsec;
    } cases[] = {{0.0}, {-1.0}, {NAN}, {INFINITY}};
    for (const Case& c : cases) {
        TCartesian d = star;
        ApplyStellarParallax(d, c.parallaxArcsec, TCartesian(1.0, 0.0, 0.0));
        EXPECT_EQ(d.z, 1.0) << c.parallaxArcsec;
    }
    // One arcsecond of parallax seen from 1 AU across the line of sight moves the star 1".
    TCartesian d = star;
    ApplyStellarParallax(d, 1.0, TCartesian(1.0, 0.0, 0.0));
    EXPECT_NEAR(AngleBetween(d, star, false) / kArcsec, 1.0, 1e-6);
    // Aberration: the star moves towards the motion by v/c across the line of sight.
    d = star;
    ApplyAnnualAberration(d, TCartesian(1e-4, 0.0, 0.0));
    EXPECT_GT(d.x, 0.0);
    EXPECT_NEAR(AngleBetween(d, star, false), 1e-4, 1e-12);
    // Along the motion nothing moves.
    d = star;
    ApplyAnnualAberration(d, TCartesian(0.0, 0.0, 1e-4));
    EXPECT_NEAR(AngleBetween(d, star, false), 0.0, 1e-15);
}

// The bodies' directions of date are aberrated once by the observer's motion: the Sun matches a
// published apparent place (1992 October 13, full VSOP87), and a moon, whose direction comes through its parent's, moved
// once like any other body.
TEST(ApparentPlaces, BodiesAreAberratedOnce)
{
    TestSituation situation;
    ASSERT_NE(situation.BuildTree(), nullptr) << "the planet data file is missing";
    situation.SetDateTT(2448908.5); // 1992 October 13.0 TD
    TCartesian velocity;
    ASSERT_TRUE(ComputeBarycentricVelocity(situation.Body(4), situation.GetTime(), velocity));
    TCartesian beta(velocity.x / kLightAUPerDay, velocity.y / kLightAUPerDay, velocity.z / kLightAUPerDay);
    TMatrix toDate;
    situation.GetTime().GetPrecessionMatrix(toDate, false);
    beta.SetRotated(toDate, TCartesian(beta));

    TDynamicPlanet* sun = situation.Body(1);
    TDynamicPlanet* moon = situation.Body(5);
    sun->UpdateApparentPosition(0.0);
    moon->UpdateApparentPosition(0.0);
    const TCartesian sunGeometric = sun->GetDirection(), moonGeometric = moon->GetDirection();
    situation.aberration = beta;
    situation.SetDateTT(2448908.5); // the stamp moves
    sun->UpdateApparentPosition(0.0);
    moon->UpdateApparentPosition(0.0);
    // The worked example's apparent place from the full series: 13h13m30.749s, -7 47' 01.74".
    const TCartesian published = Direction((13 + 13 / 60.0 + 30.749 / 3600.0) * 15.0, -(7 + 47 / 60.0 + 1.74 / 3600.0));
    EXPECT_LT(AngleBetween(sun->GetDirection(), published, false) / kArcsec, 0.5);
    EXPECT_GT(AngleBetween(sunGeometric, published, false) / kArcsec, 15.0);
    for (auto [geometric, body] : {std::pair{sunGeometric, sun}, std::pair{moonGeometric, moon}}) {
        TCartesian once = geometric;
        ApplyAnnualAberration(once, beta);
        EXPECT_LT(AngleBetween(body->GetDirection(), once, false) / kArcsec, 1e-6) << body->GetIdentifier();
        EXPECT_GT(AngleBetween(body->GetDirection(), geometric, false) / kArcsec, 15.0) << body->GetIdentifier();
    }
    // The observer vector, from which moons and distances are made, stays geometric.
    TCartesian unit = sun->GetObserverVector();
    unit.Normalize();
    EXPECT_LT(AngleBetween(unit, sunGeometric, false) / kArcsec, 1e-6);
}
