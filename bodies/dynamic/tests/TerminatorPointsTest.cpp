// The terminator of a body and its dark pole, for the maps: at the June solstice of 2025 the
// Earth's terminator runs through the equator at the two meridians a quarter turn from the
// subsolar one, reaches 66.56 degrees at the midnight meridian, and the south pole is dark.

#include "bodies/dynamic/tests/DynamicBodiesSupport.h"

#include "math/AngleMath.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kSolstice2025Noon = 2460848.0; // 2025-06-21 12:00 UT

// A body-fixed place (longitude east, latitude; degrees) of a returned point.
TPolar PlaceOf(TDynamicPlanet& body, const TCartesian& point)
{
    TMatrix orientation;
    body.GetCurrentOrientation(orientation);
    TCartesian fixed;
    fixed.SetInverseRotated(orientation, point);
    return TPolar(fixed);
}

TEST(TerminatorPointsTest, TheEarthsTerminatorAtTheJuneSolstice)
{
    TestSituation situation;
    ASSERT_NE(situation.BuildTree(), nullptr) << "the built planet data file is missing";
    situation.SetDate(kSolstice2025Noon);
    TDynamicPlanet* earth = situation.Body(4);
    ASSERT_NE(earth, nullptr);
    std::vector<TCartesian> points;
    earth->GetTerminatorPoints(points, 360, 0.0);
    ASSERT_EQ(points.size(), 360u);
    double highest = -90.0, lowest = 90.0, highestLongitude = 0.0;
    for (const TCartesian& point : points) {
        const TPolar place = PlaceOf(*earth, point);
        // Every point lies on the surface (flattening keeps it within the polar radius).
        EXPECT_NEAR(point.Length() / earth->GetBaseRadius(), 1.0, 0.004);
        if (place.latitude / kDegree > highest) {
            highest = place.latitude / kDegree;
            highestLongitude = NormalizeAngleSigned(place.longitude) / kDegree;
        }
        lowest = std::min(lowest, place.latitude / kDegree);
    }
    // The circle at right angles to the Sun: 90 - 23.44 degrees at its highest, on the far side.
    EXPECT_NEAR(highest, 66.56, 0.3);
    EXPECT_NEAR(lowest, -66.56, 0.3);
    EXPECT_NEAR(std::fabs(highestLongitude), 180.0, 2.0);
    // The first point lies on the equator, a quarter turn from noon's meridian.
    const TPolar first = PlaceOf(*earth, points.front());
    EXPECT_NEAR(first.latitude / kDegree, 0.0, 0.3);
    EXPECT_NEAR(std::fabs(NormalizeAngleSigned(first.longitude) / kDegree), 90.0, 2.0);
    EXPECT_FALSE(earth->IsNorthPoleDark());
    situation.SetDate(kSolstice2025Noon + 183.0); // the December solstice
    EXPECT_TRUE(earth->IsNorthPoleDark());
}

TEST(TerminatorPointsTest, NoCountGivesNoPoints)
{
    TestSituation situation;
    ASSERT_NE(situation.BuildTree(), nullptr);
    situation.SetDate(kSolstice2025Noon);
    std::vector<TCartesian> points;
    for (int32_t count : {0, -4})
        situation.Body(4)->GetTerminatorPoints(points, count, 0.0);
    EXPECT_TRUE(points.empty());
}

} // namespace
