// The angular fisheye's radial law, blend and inverse, and the panoramic-movie cube faces.

#include "render/projection/TAngularFisheyeProjector.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TQTVRProjector.h"

#include "math/AngleMath.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kDeg = nc::kRadiansPerDegree;

// Runs one conversion so that the fisheye takes its rim depth and blend from the frame rebuild.
void Settle(TProjector& projector)
{
    FPoint point;
    projector.SkyToWindowF(1, TCartesian(1.0, 0.0, 0.0), point);
}

TEST(FisheyeTest, BlendGivesItsParameters)
{
    struct Row { double blend, power, normaliser, magnification; };
    for (const Row& row : {Row{1.0, 0.5, 1.0, 0.3}, Row{0.0, 20.0, 1.0 / 10.75, 0.03},
                           Row{0.5, 2.5, 0.5, 0.165}}) {
        FakeProjectorHost host;
        host.fisheyeBlend = row.blend;
        TAngularFisheyeProjector fisheye(600.0f, 800.0f, 0.0, 0.0, &host);
        fisheye.Initialise(60.0 * kDeg, 45.0 * kDeg);
        double widthBefore = 0.0, heightBefore = 0.0;
        fisheye.GetFieldOfView(widthBefore, heightBefore, false);
        Settle(fisheye);
        EXPECT_DOUBLE_EQ(fisheye.GetBlendPower(), row.power) << row.blend;
        EXPECT_NEAR(fisheye.GetNormaliser(), row.normaliser, 1e-15) << row.blend;
        EXPECT_NEAR(fisheye.GetCentreMagnification(), row.magnification, 1e-15) << row.blend;
        EXPECT_NEAR(fisheye.PlainRadialFactor(1.0), 1.0, 1e-15);

        // The field of view stays while the law changes (on the side that limits the scale).
        double width = 0.0, height = 0.0;
        fisheye.GetFieldOfView(width, height, false);
        EXPECT_LT(std::min(std::fabs(width - widthBefore), std::fabs(height - heightBefore)),
                  1e-9) << row.blend;
    }
}

TEST(FisheyeTest, SameBlendDoesNotRefit)
{
    FakeProjectorHost host;
    TAngularFisheyeProjector fisheye(600.0f, 800.0f, 0.0, 0.0, &host);
    fisheye.Initialise(60.0 * kDeg, 45.0 * kDeg);
    Settle(fisheye);
    fisheye.SetFieldOfView(50.0 * kDeg, 50.0 * kDeg, false);
    const double scale = fisheye.GetScale();
    fisheye.SetBlend(0.5);
    EXPECT_EQ(fisheye.GetScale(), scale);
    double width = 0.0, height = 0.0;
    fisheye.GetRequestedFieldOfView(width, height);
    EXPECT_EQ(width, 50.0 * kDeg);
}

TEST(FisheyeTest, RimDepthAndCentreFactor)
{
    FakeProjectorHost host;
    TAngularFisheyeProjector fisheye(600.0f, 600.0f, 0.0, 0.0, &host);
    fisheye.Initialise(100.0 * kDeg, 100.0 * kDeg);
    Settle(fisheye);
    EXPECT_NEAR(fisheye.GetRimDepth(), 0.642788, 1e-6);
    EXPECT_NEAR(fisheye.RadialFactor(1.0), 1.106060, 1e-6);
    EXPECT_NEAR(fisheye.RadialFactor(fisheye.GetRimDepth()),
                fisheye.PlainRadialFactor(fisheye.GetRimDepth()), 1e-12);
}

TEST(FisheyeTest, RadialLawIsMonotoneForEveryBlendAndField)
{
    for (double blend : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        for (double field : {1.0, 30.0, 100.0, 179.0, 191.0}) {
            FakeProjectorHost host;
            host.fisheyeBlend = blend;
            host.homeIsStandard = true;
            TAngularFisheyeProjector fisheye(600.0f, 600.0f, 0.0, 0.0, &host);
            fisheye.Initialise(field * kDeg, field * kDeg);
            Settle(fisheye);
            double previous = -1.0;
            for (double theta = 0.0; theta <= nc::kPi; theta += 0.001) {
                const double radial = std::sin(theta) * fisheye.RadialFactor(std::cos(theta));
                ASSERT_GT(radial, previous) << blend << " " << field << " " << theta;
                previous = radial;
            }
        }
    }
}

TEST(FisheyeTest, ScaleAndAngleAreInverse)
{
    TAngularFisheyeProjector fisheye(600.0f, 800.0f, 0.0, 0.0, nullptr);
    for (double angle : {2.42406840554768e-06, 1e-4, 0.01, 1.0, 2.5, 3.3}) {
        const double scale = fisheye.ScaleForAngle(800.0, angle);
        EXPECT_NEAR(fisheye.AngleForScale(800.0, scale, false), angle, 1e-13 + 1e-12 * angle)
            << angle;
    }
    EXPECT_DOUBLE_EQ(fisheye.ScaleForAngle(800.0, 0.0), 800.0 / 1e-12);
    EXPECT_DOUBLE_EQ(fisheye.AngleForScale(800.0, -5.0, false),
                     fisheye.AngleForScale(800.0, 0.01, false));
}

// Window point -> direction -> window point, over the whole drawable disc, wide and narrow.
TEST(FisheyeTest, WindowPointsRoundTrip)
{
    for (double field : {2.42406840554768e-06, 1e-3, 60.0 * kDeg, 180.0 * kDeg}) {
        FakeProjectorHost host;
        host.homeIsStandard = true;
        host.frames[4] = TMatrix(TCartesian(0.2, 0.9, -0.1), 1.1);
        TAngularFisheyeProjector fisheye(600.0f, 800.0f, 0.3, 1.0, &host);
        fisheye.Initialise(field, field);
        Settle(fisheye);
        const FPoint centre = fisheye.GetProjectionCentre();
        const double radius = fisheye.GetDrawableRadius();
        double worst = 0.0;
        for (float v = 0.0f; v <= 600.0f; v += 23.0f) {
            for (float h = 0.0f; h <= 800.0f; h += 29.0f) {
                const FPoint point{v, h};
                const double dv = v - centre.v, dh = h - centre.h;
                if (dv * dv + dh * dh > 0.95 * radius * radius)
                    continue;
                TCartesian direction;
                ASSERT_TRUE(fisheye.WindowToSky(4, point, direction));
                FPoint back;
                fisheye.SkyToWindowF(4, direction, back);
                worst = std::max(worst, double(std::hypot(back.v - v, back.h - h)));
            }
        }
        EXPECT_LT(worst, 1e-3) << field;
    }
}

TEST(FisheyeTest, OutsideTheDiscIsNotSky)
{
    TAngularFisheyeProjector fisheye(600.0f, 800.0f, 0.0, 0.0, nullptr);
    fisheye.Initialise(60.0 * kDeg, 45.0 * kDeg);
    Settle(fisheye);
    const FPoint centre = fisheye.GetProjectionCentre();
    const float radius = float(fisheye.GetDrawableRadius());
    TCartesian direction;
    EXPECT_TRUE(fisheye.WindowToSky(1, FPoint{centre.v + radius - 1.0f, centre.h}, direction));
    EXPECT_FALSE(fisheye.WindowToSky(1, FPoint{centre.v + radius + 1.0f, centre.h}, direction));
    EXPECT_EQ(fisheye.GetProjectionCommand(), cmd_AngularFisheyeProjection);
}

struct PanoramicFixture : ::testing::Test {
    PanoramicFixture() : projector(600.0f, 800.0f, 0.0, 0.0, &host)
    {
        projector.Initialise(1.0, 1.0);
    }
    FakeProjectorHost host;
    TQTVRProjector projector;
};

TEST_F(PanoramicFixture, CubeCornerAndCentre)
{
    FPoint point;
    const double third = 1.0 / std::sqrt(3.0);
    EXPECT_TRUE(projector.ViewVectorToWindow(TCartesian(third, third, third), point));
    EXPECT_NEAR(point.v, 600.0f, 1e-3);
    EXPECT_NEAR(point.h, 0.0f, 1e-3);
    TCartesian view;
    projector.WindowToViewVector(FPoint{600.0f, 0.0f}, view);
    EXPECT_NEAR(AngleBetween(view, TCartesian(0.0, 0.0, 1.0), false) / kDeg, 54.7356, 1e-4);
    FPoint centre;
    projector.GetCentre(centre);
    EXPECT_FLOAT_EQ(centre.v, 300.0f);
    EXPECT_FLOAT_EQ(centre.h, 400.0f);
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().v, 300.0f);
}

TEST_F(PanoramicFixture, BehindAndEverywhereInside)
{
    FPoint point;
    EXPECT_FALSE(projector.ViewVectorToWindow(TCartesian(0.5, 0.0, 0.0), point));
    EXPECT_NEAR(point.v / (300.0 * (1.0 + 999999999.9999999 * 0.5)), 1.0, 1e-6);
    TCartesian direction;
    for (const FPoint& anywhere : {FPoint{-1e6f, 5e6f}, FPoint{0.0f, 0.0f}, FPoint{600.0f, 800.0f}})
        EXPECT_TRUE(projector.WindowToSky(1, anywhere, direction));
}

TEST_F(PanoramicFixture, FieldIsAlwaysAQuarterTurn)
{
    for (const FPoint& size : {FPoint{600.0f, 800.0f}, FPoint{100.0f, 1000.0f}}) {
        projector.SetWindowSize(size);
        projector.SetFieldOfView(0.2, 0.3, true);
        double width = 0.0, height = 0.0;
        projector.GetFieldOfView(width, height, true);
        EXPECT_DOUBLE_EQ(width, nc::kHalfPi);
        EXPECT_DOUBLE_EQ(height, nc::kHalfPi);
    }
}

TEST_F(PanoramicFixture, DomeTiltDoesNotTiltTheFaces)
{
    host.domeMode = true;
    projector.SetGazePolar(1, TPolar(0.0, 0.0, 1.0), false);
    projector.SetDirection(TPolar(0.5, 0.0, 1.0), false);
    FPoint point;
    projector.SkyToWindowF(1, TCartesian(TPolar(0.5, 0.0, 1.0)), point);
    EXPECT_NEAR(point.v, 300.0f, 1e-3);
    EXPECT_NEAR(point.h, 400.0f, 1e-3);
}

}  // namespace
