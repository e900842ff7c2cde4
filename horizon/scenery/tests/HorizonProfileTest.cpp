// Horizon profiles and pictures as elements: finishing the points, the height at an azimuth
// (stepped and smooth across 0/360 degrees), the distance limits, the far horizon's distance
// and both orders, which saturate rather than overflow.
#include "horizon/scenery/TFarHorizonProfile.h"
#include "horizon/scenery/THorizonPict.h"
#include "horizon/scenery/THorizonProfile.h"
#include "layers/tests/LayerFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const RGBColor kDay{0, 17476, 0};
const RGBColor kNight{0, 4369, 0};

std::vector<TProfilePoint> Finished(std::vector<TProfilePoint> points)
{
    THorizonProfile profile(500.0, kDay, kNight, true);
    for (const TProfilePoint& point : points)
        profile.AddPoint(point.azimuth, point.height);
    profile.FinishPoints();
    return profile.GetPoints();
}

THorizonProfile Square(bool smooth)
{
    THorizonProfile profile(500.0, kDay, kNight, smooth);
    for (double azimuth : {0.0, 90.0, 180.0, 270.0})
        profile.AddPoint(azimuth, 10.0 + azimuth / 9.0);
    profile.FinishPoints();
    return profile;
}

} // namespace

TEST(HorizonProfile, FinishingPadsShortProfilesSortsAndThinsNeighbours)
{
    const auto one = Finished({{45, 100}});
    ASSERT_EQ(5u, one.size());
    const double azimuths[] = {0, 45, 90, 180, 270};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(azimuths[i], one[i].azimuth);
    EXPECT_EQ(100.0, one[1].height);

    EXPECT_EQ(4u, Finished({{0, 50}, {90, 60}, {180, 70}, {270, 80}}).size());
    EXPECT_TRUE(Finished({}).empty());
    // 10.0 and 10.2 are one point; 10 and 10.5 stay two though they compare equal.
    EXPECT_EQ(8u - 1u, Finished({{10.0, 5}, {10.2, 9}, {100, 1}, {200, 1}, {300, 1}, {50, 2}, {150, 2}, {250, 2}}).size());
    EXPECT_EQ(8u, Finished({{10.0, 5}, {10.5, 9}, {100, 1}, {200, 1}, {300, 1}, {50, 2}, {150, 2}, {250, 2}}).size());
    // Three points at 0 and the four padding points: two remain at 0.
    const auto three = Finished({{0, 1}, {0, 2}, {0, 3}});
    ASSERT_EQ(5u, three.size());
    EXPECT_EQ(0.0, three[0].azimuth);
    EXPECT_EQ(0.0, three[1].azimuth);
    EXPECT_EQ(90.0, three[2].azimuth);
}

TEST(HorizonProfile, HeightsOfSteppedAndSmoothProfiles)
{
    const THorizonProfile stepped = Square(false); // (0,10) (90,20) (180,30) (270,40)
    struct Case {
        double azimuth, height;
    };
    for (const Case& c : {Case{45, 20}, Case{90, 30}, Case{300, 10}, Case{-10, 10}, Case{270, 10}})
        EXPECT_EQ(c.height, stepped.GetHeightAt(c.azimuth)) << c.azimuth;

    // The smooth line is the cubic through four neighbours: at 135 through 0..270 without a
    // wrap, at 300 through 180, 270, 360 and 450.
    const THorizonProfile smooth = Square(true);
    auto cubic = [](const double (&x)[4], const double (&y)[4], double at) {
        double sum = 0.0;
        for (int i = 0; i < 4; ++i) {
            double term = y[i];
            for (int j = 0; j < 4; ++j)
                if (j != i)
                    term *= (at - x[j]) / (x[i] - x[j]);
            sum += term;
        }
        return sum;
    };
    EXPECT_NEAR(cubic({0, 90, 180, 270}, {10, 20, 30, 40}, 135), smooth.GetHeightAt(135), 1e-9);
    EXPECT_NEAR(cubic({180, 270, 360, 450}, {30, 40, 10, 20}, 300), smooth.GetHeightAt(300), 1e-9);
    EXPECT_NEAR(20.0, smooth.GetHeightAt(90), 1e-9);
    EXPECT_EQ(0.0, THorizonProfile(500, kDay, kNight, true).GetHeightAt(10));

    // A profile whose wrapped copies meet gives the nearer point's height, never a division
    // by zero.
    THorizonProfile folded(500.0, kDay, kNight, true);
    folded.Points() = {{0, 5}, {360, 7}};
    EXPECT_TRUE(std::isfinite(folded.GetHeightAt(100)));
}

TEST(HorizonProfile, DistancesAreHeldWithinTheirLimits)
{
    layer_test::StProgramResources resources; // the picture looks for its file in the scenery folder
    struct Case {
        double given, profile, picture;
    };
    THorizonProfile profile(10.0, kDay, kNight, true);
    THorizonPict picture(LStr255("Tree.png"), 0, 1.0, 5, 0, 0);
    EXPECT_EQ(10.0, profile.GetDistance(nullptr)); // the constructor keeps it
    EXPECT_EQ(1.0, picture.GetDistance(nullptr));
    for (const Case& c : {Case{10, 30, 10}, Case{2, 30, 4}, Case{30, 30, 30}, Case{25000, 25000, 10000},
                          Case{2000000, 1000000, 10000}, Case{120, 120, 120}}) {
        profile.SetDistance(c.given);
        picture.SetDistance(c.given);
        EXPECT_EQ(c.profile, profile.GetDistance(nullptr)) << c.given;
        EXPECT_EQ(c.picture, picture.GetDistance(nullptr)) << c.given;
    }
    const double earth = 6378140.0 / 1000.0 * 6.68458712405579e-09;
    EXPECT_NEAR(225000.0, TFarHorizonProfile::DistanceForBody(earth, 1.0), 1e-6);
    EXPECT_NEAR(112500.0, TFarHorizonProfile::DistanceForBody(earth / 2.0, 1.0), 1e-6);
    EXPECT_NEAR(225000.0, TFarHorizonProfile::DistanceForBody(earth * 3.0, 3.0), 1e-6);
}

TEST(HorizonProfile, OrdersOfPointsAndElementsSaturate)
{
    EXPECT_EQ(0, CompareProfilePoints({10.2, 0}, {10.7, 0}));
    EXPECT_EQ(-1, CompareProfilePoints({10.2, 0}, {11.3, 0}));
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), CompareProfilePoints({1e300, 0}, {0, 0}));
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), CompareProfilePoints({-1e300, 0}, {0, 0}));
    EXPECT_EQ(0, CompareProfilePoints({std::nan(""), 0}, {0, 0}));

    THorizonProfile near(500.0, kDay, kNight, true);
    THorizonProfile far(501.5, kDay, kNight, true);
    THorizonProfile close(500.9, kDay, kNight, true);
    EXPECT_GT(0, CompareHorizonElements(&far, &near)); // farther first
    EXPECT_LT(0, CompareHorizonElements(&near, &far));
    // Less than a metre apart: by address, and never equal for two elements.
    EXPECT_EQ(-CompareHorizonElements(&near, &close), CompareHorizonElements(&close, &near));
    EXPECT_NE(0, CompareHorizonElements(&near, &close));
    THorizonProfile huge(1e300, kDay, kNight, true);
    EXPECT_EQ(std::numeric_limits<int32_t>::min(), CompareHorizonElements(&huge, &near));
}
