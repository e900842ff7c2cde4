// Shadow cones, the darkness of a point, the parent-shadow test, shadow records through a real
// projector and the Moon's shadow on the Earth, on hand-made geometry.

#include "bodies/dynamic/ShadowGeometry.h"

#include "bodies/dynamic/MagnitudeLaws.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A body of radius 0.001 AU at 1 AU from the Sun along x; points 0.05 AU behind it.
constexpr double kRadius = 0.001, kBehind = 0.05;
const double kUmbra = UmbraRadiusBehind(kRadius, kShadowSunRadius, kBehind, 1.0);

TEST(ShadowGeometryTest, ConesNarrowAndWidenWithDistance)
{
    EXPECT_DOUBLE_EQ(UmbraRadiusBehind(kRadius, kShadowSunRadius, 0.0, 1.0), kRadius);
    EXPECT_NEAR(kUmbra, 0.001 - 0.0036524 * 0.05, 1e-15);
    // The umbra ends at R D / (S - R) behind the body.
    EXPECT_NEAR(UmbraRadiusBehind(kRadius, kShadowSunRadius, kRadius / (kShadowSunRadius - kRadius),
                                  1.0),
                0.0, 1e-15);
    EXPECT_NEAR(PenumbraReachBehind(kRadius, kShadowSunRadius, 0.0001, kBehind, 1.0),
                0.001 + (0.0046524 + 0.001 + 0.0001) * 0.05, 1e-15);
    EXPECT_NEAR(DistanceFromSunLine(TCartesian(2.0, 0.3, 0.0), TCartesian(5.0, 0.0, 0.0)), 0.3,
                1e-12);
}

TEST(ShadowGeometryTest, DarknessFallsFromTheAxisToFiveUmbraRadii)
{
    const TCartesian body(1.0, 0.0, 0.0);
    const struct {
        double offAxis;
        double darkness;
        bool inside;
    } cases[] = {{0.0, 1.0, true},  {kUmbra * 0.5, 1.0, true}, {kUmbra * 3.0, 0.5, false},
                 {kUmbra * 5.5, 0.0, false}};
    for (const auto& c : cases) {
        const TCartesian point(1.0 + kBehind, c.offAxis, 0.0);
        TCartesian pointToBody;
        SubtractVectors(pointToBody, body, point);
        double darkness = -1.0;
        EXPECT_EQ(ShadowDarkness(body, pointToBody, pointToBody.Length(), kRadius, false, darkness),
                  c.inside)
            << c.offAxis;
        EXPECT_NEAR(darkness, c.darkness, 2e-3) << c.offAxis;
    }
    // A point on the sunward side is never in the shadow.
    double darkness = -1.0;
    EXPECT_FALSE(ShadowDarkness(body, TCartesian(kBehind, 0.0, 0.0), kBehind, kRadius, false,
                                darkness));
    EXPECT_DOUBLE_EQ(darkness, 0.0);
}

TEST(ShadowGeometryTest, TheMoonsFirstTestUsesItsTypicalDistance)
{
    // A large moon 385,000 km sunward of a point at 1 AU: the point is in its umbra.
    const double moonDistance = 1.0 / 388.5654513246002, radius = 2e-5;
    const TCartesian moon(1.0 - moonDistance, 0.0, 0.0);
    const TCartesian towardMoon(-moonDistance, 0.0, 0.0);
    double darkness = 0.0;
    EXPECT_TRUE(ShadowDarkness(moon, towardMoon, moonDistance, radius, true, darkness));
    EXPECT_DOUBLE_EQ(darkness, 1.0);
    // The quick first test reads the scalar product as if the point were at the Moon's typical
    // distance: a point half as far behind fails it, while the exact test alone passes it.
    const TCartesian halfWay(-moonDistance / 2.0, 0.0, 0.0);
    EXPECT_FALSE(ShadowDarkness(moon, halfWay, moonDistance / 2.0, radius, true, darkness));
    EXPECT_TRUE(ShadowDarkness(moon, halfWay, moonDistance / 2.0, radius, false, darkness));
    // A point on the sunward side fails both.
    const TCartesian sunward(moonDistance, 0.0, 0.0);
    EXPECT_FALSE(ShadowDarkness(moon, sunward, moonDistance, radius, true, darkness));
    EXPECT_FALSE(ShadowDarkness(moon, sunward, moonDistance, radius, false, darkness));
}

TEST(ShadowGeometryTest, AMoonShadesItsPlanetOnlyWhenItCrossesTheSun)
{
    const TCartesian jupiter(5.2, 0.0, 0.0);
    const double radius = 0.000477894, distance = 0.00282, ioAngular = 1.2173e-5 / distance;
    // Io sunward of Jupiter on the Sun line: its shadow falls on Jupiter; at quadrature not.
    EXPECT_TRUE(ShadowFallsOnParent(TCartesian(-distance, 0.0, 0.0), jupiter, radius, ioAngular,
                                    kShadowSunRadius));
    EXPECT_FALSE(ShadowFallsOnParent(TCartesian(0.0, distance, 0.0), jupiter, radius, ioAngular,
                                     kShadowSunRadius));
    // Beside the planet's limb as seen from it: within the Sun's angular radius (0.000895 rad)
    // the shadow still touches, beyond it not.
    const double limb = std::atan2(radius, distance);
    for (const auto& [beyondLimb, touches] : {std::pair{0.0008, true}, std::pair{0.001, false}}) {
        const double angle = limb + beyondLimb;
        const TCartesian io(-distance * std::cos(angle), distance * std::sin(angle), 0.0);
        EXPECT_EQ(ShadowFallsOnParent(io, jupiter, radius, 0.0, kShadowSunRadius), touches);
    }
}

struct ShadowRecordFixture : ::testing::Test {
    // An 800 x 600 window looking along +x with a 1000 pixels-per-radian scale.
    ShadowRecordFixture() : projector(600.0f, 800.0f, 0.0, 0.0, &host)
    {
        host.horizonKeeping = false;
        projector.Initialise(0.8, 0.6);
        projector.SetScale(1000.0);
    }

    // Jupiter at 5.2 AU along +x, a receiver moon behind it, the observer 1 AU sunward of
    // Jupiter.
    SShadowInput Input(double offAxis)
    {
        SShadowInput input;
        input.casterHeliocentric = TCartesian(5.2, 0.0, 0.0);
        input.casterBaseRadius = 0.000477894;
        input.casterShadowLength = 0.6;
        input.receiverHeliocentric = TCartesian(5.2 + 0.00282, offAxis, 0.0);
        input.receiverObserverVector = TCartesian(1.00282, offAxis, 0.0);
        input.receiverRadius = 1.2173e-5;
        input.axisLength = std::hypot(0.00282, offAxis);
        return input;
    }

    FakeProjectorHost host;
    TFlatProjector projector;
};

TEST_F(ShadowRecordFixture, ARecordSizesTheConesInPixelsAtTheReceiversDepth)
{
    SBodyShadow shadow;
    ASSERT_TRUE(BuildShadowRecord(Input(0.0), projector, shadow));
    EXPECT_TRUE(shadow.shown);
    EXPECT_TRUE(shadow.hasUmbra);
    EXPECT_TRUE(shadow.total);
    const double axis = 0.00282 - 1.2173e-5; // to where the axis enters the receiver
    const double umbra = UmbraRadiusBehind(0.000477894, kShadowSunRadius, axis, 5.2);
    EXPECT_NEAR(shadow.umbraRadius, umbra * 1000.0 / (1.0 + axis), 1e-9);
    EXPECT_NEAR(shadow.depth, 1.0, 1e-12);
    FPoint centre{};
    projector.SkyToWindowF(5, TCartesian(1.0, 0.0, 0.0), centre);
    EXPECT_NEAR(shadow.centre.v, centre.v, 1e-3);
    EXPECT_NEAR(shadow.centre.h, centre.h, 1e-3);

    // Beside the umbra: no record for a receiver other than the Earth or the Moon ...
    EXPECT_FALSE(BuildShadowRecord(Input(0.0006), projector, shadow));
    // ... while the Moon's outline keeps its penumbra record.
    SShadowInput moon = Input(0.0006);
    moon.receiverIsEarthOrMoon = true;
    EXPECT_FALSE(BuildShadowRecord(moon, projector, shadow));
    moon.outline = true;
    EXPECT_TRUE(BuildShadowRecord(moon, projector, shadow));
    EXPECT_FALSE(shadow.total);
}

TEST_F(ShadowRecordFixture, CastersTooSmallTooFarOrOffTheWindowGiveNoRecord)
{
    SBodyShadow shadow;
    SShadowInput small = Input(0.0);
    small.casterBaseRadius = 3.3e-7;
    EXPECT_FALSE(BuildShadowRecord(small, projector, shadow));
    SShadowInput farther = Input(0.0);
    farther.casterHeliocentric = TCartesian(5.21, 0.0, 0.0);
    EXPECT_FALSE(BuildShadowRecord(farther, projector, shadow));
    farther.fartherCasterAllowed = true;
    farther.receiverIsEarthOrMoon = true;
    farther.outline = true;
    EXPECT_TRUE(BuildShadowRecord(farther, projector, shadow));
    SShadowInput longAxis = Input(0.0);
    longAxis.casterShadowLength = 0.001;
    EXPECT_FALSE(BuildShadowRecord(longAxis, projector, shadow));
    // The observer on the far side: the shadow's centre lies behind the view.
    SShadowInput behind = Input(0.0);
    behind.receiverObserverVector = TCartesian(-1.0, 0.0, 0.0);
    EXPECT_FALSE(BuildShadowRecord(behind, projector, shadow));
}

TEST_F(ShadowRecordFixture, ReceiversPastTheUmbrasTipLoseItAfterAHundredthOfTheRadius)
{
    const double radius = 0.000477894;
    const double tip = radius * 5.2 / (kShadowSunRadius - radius);
    // A receiver with a tiny radius centred on the axis.
    for (const auto& [pastTip, hasUmbra] :
         {std::pair{0.5, true}, std::pair{1.5, false}}) {
        // Past the tip by a fraction of the distance at which the antumbra is R / 100.
        const double hundredth = (radius / 100.0) * 5.2 / (kShadowSunRadius - radius);
        SShadowInput input = Input(0.0);
        input.receiverRadius = 1e-9;
        input.receiverIsEarthOrMoon = true;
        input.outline = true;
        input.axisLength = tip + pastTip * hundredth;
        input.casterShadowLength = 1.0;
        input.receiverHeliocentric = TCartesian(5.2 + input.axisLength, 0.0, 0.0);
        input.receiverObserverVector = TCartesian(1.0 + input.axisLength, 0.0, 0.0);
        SBodyShadow shadow;
        ASSERT_TRUE(BuildShadowRecord(input, projector, shadow));
        EXPECT_EQ(shadow.hasUmbra, hasUmbra) << pastTip;
        EXPECT_DOUBLE_EQ(shadow.umbraRadius, 0.0);
    }
}

TEST(SolarEclipseGeometryTest, TheMoonsShadowOnTheEarth)
{
    SSolarEclipseInput input;
    input.earthHeliocentric = TCartesian(1.0, 0.0, 0.0);
    input.moonRadius = 1.161e-5;
    input.earthRadius = 4.2635e-5;
    input.sunRadius = kShadowSunRadius;
    input.partialSomewhere = true;
    const double nearMoon = 0.00238, farMoon = 0.00271; // 356,000 and 406,000 km
    const struct {
        double moonDistance;
        double offAxis;
        int16_t state;
    } cases[] = {{nearMoon, 0.0, 3}, {farMoon, 0.0, 4}, {nearMoon, 6e-5, 2}};
    for (const auto& c : cases) {
        input.moonHeliocentric = TCartesian(1.0 - c.moonDistance, c.offAxis, 0.0);
        TPolar central;
        EXPECT_EQ(SolarEclipseState(input, central), c.state) << c.moonDistance << " " << c.offAxis;
        if (c.state >= 3) {
            EXPECT_NEAR(central.longitude, 3.141592653589793, 1e-3); // facing the Sun
        }
    }
    input.partialSomewhere = false;
    // At a full moon the Sun-Moon line passes through the Earth as well, sunward of the Moon.
    input.moonHeliocentric = TCartesian(1.0 + nearMoon, 0.0, 0.0);
    TPolar central;
    EXPECT_EQ(SolarEclipseState(input, central), 0);
}

} // namespace
