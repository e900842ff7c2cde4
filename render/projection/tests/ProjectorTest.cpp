// The projector base and the flat projection: scale laws, field-of-view rules, centring, flips,
// the frame-matrix cache and round trips from sky to window and back.

#include "render/projection/TFlatProjector.h"

#include "render/projection/TAngularFisheyeProjector.h"

#include "math/AngleMath.h"
#include "render/projection/SaturatingCast.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

constexpr double kDeg = nc::kRadiansPerDegree;

double AngleBetweenUnit(const TCartesian& a, const TCartesian& b)
{
    return AngleBetween(a, b, false);
}

struct FlatFixture : ::testing::Test {
    // An 800 x 600 window looking at the horizon, due "north" in the local frame.
    FlatFixture() : projector(600.0f, 800.0f, 0.0, 0.0, &host) {}
    FakeProjectorHost host;
    TFlatProjector projector;
};

TEST(FlatLawTest, ScaleAndAngleLaws)
{
    TFlatProjector flat(600.0f, 800.0f, 0.0, 0.0, nullptr);
    EXPECT_NEAR(kStandardProjectionAngle, 3.341927495912913, 1e-15);
    EXPECT_NEAR(flat.ScaleForAngle(800.0, nc::kHalfPi), 482.842712474619, 1e-9);
    EXPECT_NEAR(flat.AngleForScale(800.0, 482.842712474619, false), nc::kHalfPi, 1e-12);

    // The closed forms agree with each other across the whole range, tiny angles included.
    for (double angle : {1e-12, 1e-8, 2.9e-5, 3.1e-5, 1e-3, 0.5, 2.0, 3.3}) {
        const double scale = flat.ScaleForAngle(800.0, angle);
        EXPECT_NEAR(flat.AngleForScale(800.0, scale, false) / angle, 1.0, 1e-12) << angle;
    }
    // Beyond the standard angle the angle is clamped; a scale below 0.01 counts as 0.01.
    EXPECT_DOUBLE_EQ(flat.ScaleForAngle(800.0, 4.0),
                     flat.ScaleForAngle(800.0, kStandardProjectionAngle));
    EXPECT_DOUBLE_EQ(flat.AngleForScale(800.0, 0.0, false), flat.AngleForScale(800.0, 0.01, false));
    EXPECT_DOUBLE_EQ(flat.AngleForScale(800.0, 0.0, true), kStandardProjectionAngle);
    EXPECT_DOUBLE_EQ(flat.AngleForScale(800.0, std::nan(""), false),
                     flat.AngleForScale(800.0, 0.01, false));
}

TEST(FlatLawTest, DoubleRoundTripToTheNanoradian)
{
    // Directions at every angle up to 95 degrees from the axis, all around it.
    double worst = 0.0;
    for (double theta = 0.0; theta <= 95.0 * kDeg; theta += 0.37 * kDeg) {
        for (double azimuth = 0.0; azimuth < nc::kTwoPi; azimuth += 0.41) {
            const TCartesian view(std::sin(theta) * std::cos(azimuth),
                                  std::sin(theta) * std::sin(azimuth), std::cos(theta));
            const double f = TFlatProjector::StereoFactor(view.z) / 2.0;
            TCartesian back;
            TFlatProjector::UnprojectOffset(view.x * f, view.y * f, back);
            worst = std::max(worst, AngleBetweenUnit(view, back));
            EXPECT_NEAR(back.Length(), 1.0, 1e-15);
        }
    }
    EXPECT_LT(worst, 1e-9);
}

TEST_F(FlatFixture, HomeFieldOf800By600)
{
    projector.Initialise(-1.0, -1.0);
    EXPECT_NEAR(projector.GetScale(), 428.9014, 1e-4);
    double width = 0.0, height = 0.0;
    projector.GetFieldOfView(width, height, true);
    EXPECT_NEAR(width / kDeg, 100.0, 1e-9);
    EXPECT_NEAR(height / kDeg, 77.1052, 1e-4);
    EXPECT_DOUBLE_EQ(projector.GetMagnification(), 1.0);
    EXPECT_EQ(projector.GetAutomaticMagnitudeLimit(), 640);
    EXPECT_TRUE(projector.IsAtMaximumFieldOfView());
    EXPECT_FALSE(projector.IsAtMinimumFieldOfView());
}

TEST_F(FlatFixture, NegativeFieldIsTheStoredHomeEvenWhenStandardIsHome)
{
    host.homeIsStandard = true;
    projector.Initialise(0.5, 0.4);
    projector.SetFieldOfView(-1.0, 0.3, true);
    double width = 0.0, height = 0.0;
    EXPECT_TRUE(projector.GetStoredHomeFieldOfView(width, height));
    EXPECT_NEAR(width, host.homeField, 1e-12);
}

TEST_F(FlatFixture, WideRequestIsClampedButRemembered)
{
    projector.Initialise(150.0 * kDeg, 150.0 * kDeg);
    double width = 0.0, height = 0.0;
    projector.GetFieldOfView(width, height, false);
    EXPECT_NEAR(width, 100.0 * kDeg, 1e-9);
    projector.GetRequestedFieldOfView(width, height);
    EXPECT_DOUBLE_EQ(width, 150.0 * kDeg);

    // With the standard angle as home, a resize refits the same request to the new home.
    host.homeIsStandard = true;
    projector.SetWindowSize(FPoint{400.0f, 400.0f});
    projector.GetFieldOfView(width, height, false);
    EXPECT_NEAR(width, 150.0 * kDeg, 1e-9);
    EXPECT_NEAR(height, 150.0 * kDeg, 1e-9);
}

TEST_F(FlatFixture, TinyAndNotANumberRequestsAreClamped)
{
    projector.Initialise(1e-9, 1e-9);
    EXPECT_TRUE(projector.IsAtMinimumFieldOfView());
    EXPECT_TRUE(std::isfinite(projector.GetScale()));
    projector.SetFieldOfView(std::nan(""), 0.5, true);
    EXPECT_DOUBLE_EQ(projector.GetScale(), 200.0);
}

TEST_F(FlatFixture, WindowWithoutAreaKeepsAUsableScale)
{
    TFlatProjector empty(0.0f, 0.0f, 0.0, 0.0, &host);
    empty.Initialise(1.0, 1.0);
    empty.SetScale(0.0);
    empty.SetScale(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(empty.GetScale(), 500.0);
    FPoint point;
    empty.SkyToWindowF(1, TCartesian(1.0, 0.1, 0.0), point);
    EXPECT_TRUE(std::isfinite(point.v) && std::isfinite(point.h));

    empty.SetWindowSize(FPoint{600.0f, 800.0f});
    double width = 0.0, height = 0.0;
    empty.GetFieldOfView(width, height, false);
    EXPECT_NEAR(height, 1.0, 1e-9);
}

TEST_F(FlatFixture, AxisAndQuarterTurnPoints)
{
    projector.SetCentreUnlocked(true);
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    const double s = projector.GetScale();
    const FPoint centre = projector.GetProjectionCentre();
    FPoint point;
    EXPECT_TRUE(projector.ViewVectorToWindow(TCartesian(0.0, 0.0, 1.0), point));
    EXPECT_FLOAT_EQ(point.v, centre.v);
    EXPECT_FLOAT_EQ(point.h, centre.h);
    EXPECT_TRUE(projector.ViewVectorToWindow(TCartesian(1.0, 0.0, 0.0), point));
    EXPECT_NEAR(point.v, centre.v + 2.0 * s, 1e-3);
    EXPECT_FLOAT_EQ(point.h, centre.h);
    // Behind the viewer the point is still written.
    const double side = std::sqrt(1.0 - 0.04);
    point = FPoint{-1.0f, -1.0f};
    EXPECT_FALSE(projector.ViewVectorToWindow(TCartesian(side, 0.0, -0.2), point));
    EXPECT_NEAR(point.v, centre.v + s * side * 2.0 / 0.8, 1e-2);
    // The view's own antipode has no point of its own: it is behind.
    EXPECT_FALSE(projector.ViewVectorToWindow(TCartesian(0.0, 0.0, -1.0), point));
}

TEST_F(FlatFixture, DrawableDiscEdge)
{
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    const FPoint centre = projector.GetProjectionCentre();
    const float radius = float(projector.GetDrawableRadius());
    EXPECT_NEAR(radius, projector.GetScale() * 2.0 / 0.9, 1e-3);
    TCartesian direction;
    const FPoint rim{centre.v, centre.h + radius - 0.01f};
    EXPECT_TRUE(projector.IsWindowPointInside(rim));
    EXPECT_TRUE(projector.WindowToSky(1, rim, direction));
    const FPoint beyond{centre.v, centre.h + radius + 1.0f};
    EXPECT_FALSE(projector.IsWindowPointInside(beyond));
    direction = TCartesian(7.0, 7.0, 7.0);
    EXPECT_FALSE(projector.WindowToSky(1, beyond, direction));
    EXPECT_EQ(direction, TCartesian(7.0, 7.0, 7.0));
}

TEST_F(FlatFixture, RoundTripsAcrossTheFrontOfTheView)
{
    // A rotated frame, a gaze above the horizon and both flips: the round trip must undo all.
    host.frames[4] = TMatrix(TCartesian(0.3, -0.5, 0.8), 0.7);
    projector.SetGazePolar(1, TPolar(2.0, 0.4, 1.0), false);
    projector.SetFlipMode(cmd_FlipBoth);
    projector.Initialise(120.0 * kDeg, 90.0 * kDeg);

    TCartesian axis(0.0, 0.0, 1.0);
    projector.ViewToFrame(4, axis);
    double worst = 0.0;
    for (double theta = 0.0; theta <= 95.0 * kDeg; theta += 2.3 * kDeg) {
        for (double azimuth = 0.0; azimuth < nc::kTwoPi; azimuth += 0.29) {
            TCartesian view(std::sin(theta) * std::cos(azimuth),
                            std::sin(theta) * std::sin(azimuth), std::cos(theta));
            TCartesian direction = view;
            projector.ViewToFrame(4, direction);
            FPoint point;
            ASSERT_TRUE(projector.SkyToWindowF(4, direction, point));
            TCartesian back;
            ASSERT_TRUE(projector.WindowToSky(4, point, back));
            worst = std::max(worst, AngleBetweenUnit(direction, back));
        }
    }
    // Window points are floats: a few hundredths of a micro-radian at this scale.
    EXPECT_LT(worst, 1e-6);
}

TEST_F(FlatFixture, HorizonAndPoleRoundTrip)
{
    host.homeIsStandard = true;
    projector.Initialise(170.0 * kDeg, 170.0 * kDeg);
    projector.SetCentreUnlocked(true);
    for (const TCartesian& direction :
         {TCartesian(1.0, 0.0, 0.0), TCartesian(0.0, 0.0, 1.0), TCartesian(0.0, 1.0, 0.0),
          TCartesian(0.0, -1.0, 0.0)}) {
        FPoint point;
        EXPECT_TRUE(projector.SkyToWindowF(1, direction, point));
        TCartesian back;
        ASSERT_TRUE(projector.WindowToSky(1, point, back));
        EXPECT_LT(AngleBetweenUnit(direction, back), 1e-6);
    }
    FPoint point;
    EXPECT_FALSE(projector.SkyToWindowF(1, TCartesian(-1.0, 0.0, 0.0), point));
}

TEST_F(FlatFixture, IntegerPointsSaturate)
{
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    projector.SetCentreUnlocked(true);
    // Next to the antipode: a window point ten million pixels away.
    const TCartesian farAway(-std::cos(1e-5), -std::sin(1e-5), 0.0);
    TPoint16 small;
    projector.SkyToWindow(1, farAway, small);
    EXPECT_EQ(small.h, 32767);
    const TCartesian other(-std::cos(1e-5), std::sin(1e-5), 0.0);
    projector.SkyToWindow(1, other, small);
    EXPECT_EQ(small.h, -32767);

    // A direction that is not a number gives clamped integers, not undefined behaviour.
    const double nan = std::nan("");
    TPoint32 wide;
    projector.SkyToWindow(1, TCartesian(nan, nan, nan), small);
    projector.SkyToWindowLong(1, TCartesian(nan, nan, nan), wide);
    EXPECT_EQ(small.v, -32767);
    EXPECT_EQ(wide.v, -kWindowLongLimit);
    projector.SkyToWindowFixed(1, farAway, wide);
    EXPECT_EQ(wide.h, kWindowLongLimit);

    FPoint exact;
    projector.SkyToWindowF(1, TCartesian(1.0, 0.01, 0.02), exact);
    projector.SkyToWindowFixed(1, TCartesian(1.0, 0.01, 0.02), wide);
    EXPECT_EQ(wide.v, int32_t(double(exact.v) * 256.0));
    projector.SkyToWindowLong(1, TCartesian(1.0, 0.01, 0.02), wide);
    EXPECT_EQ(wide.h, int32_t(exact.h));
}

TEST_F(FlatFixture, CentreIsLoweredTowardsTheHorizon)
{
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().v, 450.0f);
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().h, 400.0f);
    projector.SetGazeLatitude(1, nc::kHalfPi, false);
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().v, 300.0f);
    projector.SetGazeLatitude(1, 0.0, false);

    // The window's middle row shows the gaze latitude; the axis lies lower.
    TCartesian middle;
    projector.WindowToSkyUnchecked(1, FPoint{300.0f, 400.0f}, middle);
    EXPECT_NEAR(TPolar(middle).latitude, 0.0, 1e-6);

    projector.SetFlipMode(cmd_FlipVertical);
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().v, 300.0f);
    projector.SetFlipMode(cmd_FlipNone);
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().v, 450.0f);
    host.spaceship = true;
    projector.UpdateCentring();
    EXPECT_FLOAT_EQ(projector.GetProjectionCentre().v, 300.0f);
}

TEST_F(FlatFixture, CentreReturnsToTheMiddleAsTheFieldWidens)
{
    host.homeIsStandard = true;
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    const double scale100 = projector.ScaleForAngle(600.0, 100.0 * kDeg);
    const double scaleStandard = projector.ScaleForAngle(600.0, kStandardProjectionAngle);
    struct Row { double scale; float centreV; };
    for (const Row& row : {Row{scale100, 450.0f}, Row{scaleStandard, 300.0f},
                           Row{(scale100 + scaleStandard) / 2.0, 375.0f}}) {
        projector.SetScale(row.scale);
        EXPECT_NEAR(projector.GetProjectionCentre().v, row.centreV, 1e-3) << row.scale;
    }
}

TEST_F(FlatFixture, TheGazeStaysOnTheWindowsMiddleWhenTheWindowChangesAtTheSameScale)
{
    // A narrow view keeps the centre low (the horizon rule) and tilts the axis so that the gaze
    // falls on the window's middle. A window that grows taller at the same scale (the width
    // decides it) moves that centre, and the fisheye's rim with it: the tilt must follow, or a
    // followed body is drawn off the middle (18 pixels for Jupiter at 15', 114 for the Moon at
    // 1 degree, in the program). Flat and fisheye projections alike.
    struct Row {
        const char* what;
        double altitudeDegrees, widthDegrees;
        float heightBefore, heightAfter;
    };
    const Row rows[] = {
        {"Jupiter low at 15'", 17.6, 0.25, 800.0f, 890.0f},
        {"the Moon high at 1 degree", 71.0, 1.0, 600.0f, 890.0f},
        {"a star at the horizon at 1'", 0.0, 1.0 / 60.0, 650.0f, 890.0f},
        {"the zenith at 10 degrees", 90.0, 10.0, 700.0f, 890.0f},
    };
    const auto makers = {
        +[](float height, TProjectorHost* h) -> TProjector* {
            return new TFlatProjector(height, 847.0f, 0.0, 0.0, h);
        },
        +[](float height, TProjectorHost* h) -> TProjector* {
            return new TAngularFisheyeProjector(height, 847.0f, 0.0, 0.0, h);
        },
    };
    for (const auto make : makers) {
        for (const Row& row : rows) {
            const std::unique_ptr<TProjector> projector(make(row.heightBefore, &host));
            projector->Initialise(row.widthDegrees * kDeg, row.widthDegrees * kDeg * 0.5);
            const TPolar gaze(1.5, row.altitudeDegrees * kDeg, 1.0);
            projector->SetGazePolar(1, gaze, false);
            FPoint point;
            ASSERT_TRUE(projector->SkyToWindowF(1, TCartesian(gaze), point)) << row.what;
            EXPECT_NEAR(point.v, row.heightBefore / 2.0f, 0.01) << row.what;
            const double scale = projector->GetScale();
            projector->SetSizeAndCentre(FPoint{row.heightAfter, 847.0f}, projector->GetLatitude());
            EXPECT_EQ(scale, projector->GetScale()) << row.what << ": the width keeps the scale";
            ASSERT_TRUE(projector->SkyToWindowF(1, TCartesian(gaze), point)) << row.what;
            EXPECT_NEAR(point.v, row.heightAfter / 2.0f, 0.01) << row.what;
            EXPECT_NEAR(point.h, 847.0f / 2.0f, 0.01) << row.what;
        }
    }
}

TEST_F(FlatFixture, FlipCommands)
{
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    struct Row { int32_t command; bool horizontal, vertical; };
    for (const Row& row : {Row{cmd_FlipHorizontal, true, false}, Row{cmd_FlipVertical, false, true},
                           Row{cmd_FlipBoth, true, true}, Row{cmd_FlipNone, false, false},
                           Row{1234, false, false}}) {
        projector.SetFlipMode(cmd_FlipBoth);
        projector.SetFlipMode(row.command);
        EXPECT_EQ(projector.IsFlippedHorizontally(), row.horizontal) << row.command;
        EXPECT_EQ(projector.IsFlippedVertically(), row.vertical) << row.command;
    }
    // The horizontal flip mirrors about the centre.
    FPoint plain, mirrored;
    const TCartesian direction(1.0, 0.2, 0.1);
    projector.SkyToWindowF(1, direction, plain);
    projector.SetFlipMode(cmd_FlipHorizontal);
    projector.SkyToWindowF(1, direction, mirrored);
    EXPECT_NEAR(mirrored.h, 2.0f * projector.GetProjectionCentre().h - plain.h, 1e-3);
    EXPECT_FLOAT_EQ(mirrored.v, plain.v);
}

TEST_F(FlatFixture, FrameMatrixIsCachedPerKindAndGaze)
{
    host.frames[4] = TMatrix(0.3, 0);
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    FPoint point;
    projector.SkyToWindowF(4, TCartesian(1.0, 0.0, 0.0), point);
    const uint32_t builds = projector.GetFrameMatrixBuildCount();
    projector.SkyToWindowF(4, TCartesian(0.0, 1.0, 0.0), point);
    EXPECT_EQ(projector.GetFrameMatrixBuildCount(), builds);
    projector.SkyToWindowF(1, TCartesian(0.0, 1.0, 0.0), point);
    EXPECT_EQ(projector.GetFrameMatrixBuildCount(), builds + 1);

    // Someone rebuilding the gaze's matrix directly must not leave the projector's cache stale.
    projector.SetDirection(TPolar(1.0, 0.0, 1.0), false);
    TMatrix gazeMatrix;
    projector.GetMatrix(gazeMatrix);
    TCartesian onAxis(TPolar(1.0, 0.0, 1.0));
    projector.SkyToWindowF(1, onAxis, point);
    EXPECT_EQ(projector.GetFrameMatrixBuildCount(), builds + 2);
    EXPECT_NEAR(point.h, projector.GetProjectionCentre().h, 1e-3);

    TMessage dirty(msg_LocalizerMatricesDirty);
    host.localizer.BroadcastMessage(dirty);
    projector.SkyToWindowF(1, onAxis, point);
    EXPECT_EQ(projector.GetFrameMatrixBuildCount(), builds + 3);
}

TEST_F(FlatFixture, OrientationChangeKeepsTheStars)
{
    host.frames[4] = TMatrix(0.5, 0);
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    projector.SetGazePolar(1, TPolar(0.3, 0.2, 1.0), false);
    TCartesian inJ2000;
    projector.GetGazeVector(4, inJ2000);

    TMessage before(msg_LocalizerBeforeOrientationChange);
    host.localizer.BroadcastMessage(before);
    host.frames[4] = TMatrix(-0.9, 0);  // the base frame turned
    TMessage after(msg_LocalizerAfterOrientationChange);
    host.localizer.BroadcastMessage(after);

    TCartesian now;
    projector.GetGazeVector(4, now);
    EXPECT_LT(AngleBetweenUnit(now, inJ2000), 1e-12);
}

TEST_F(FlatFixture, HorizonIsKeptAtWideFields)
{
    host.hasLocation = true;
    host.horizon = THorizonContext{true, true, 4.26e-5, 0.0};
    host.homeIsStandard = true;
    projector.Initialise(kStandardProjectionAngle, kStandardProjectionAngle);
    double width = 0.0, height = 0.0, homeWidth = 0.0, homeHeight = 0.0;
    projector.GetFieldOfView(width, height, false);
    projector.GetHomeFieldOfView(homeWidth, homeHeight, false);
    ASSERT_GE(width, nc::kPi);
    const double t1 = (width - nc::kPi) / std::fabs(nc::kPi - homeWidth);
    const double u = std::sqrt(std::sqrt(std::min(t1, 1.0)));
    double latitude = 1.5;
    projector.ConstrainLatitude(latitude);
    EXPECT_NEAR(latitude, nc::kHalfPi - u * (nc::kHalfPi - 25.0 * kDeg), 1e-12);
    latitude = -1.5;
    projector.ConstrainLatitude(latitude);
    EXPECT_NEAR(latitude, -nc::kHalfPi + u * (nc::kHalfPi + 25.0 * kDeg), 1e-12);

    // High above the ground, or without a horizon, nothing changes.
    host.horizon.altitudeMetres = 5000.0;
    latitude = 1.5;
    projector.ConstrainLatitude(latitude);
    EXPECT_EQ(latitude, 1.5);
    host.horizon.altitudeMetres = 0.0;
    host.horizon.horizonShown = false;
    projector.ConstrainLatitude(latitude);
    EXPECT_EQ(latitude, 1.5);
}

TEST_F(FlatFixture, MinimumAltitudeClampsOnlyWhileKeepingTheHorizon)
{
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    double latitude = -0.5;
    EXPECT_TRUE(projector.ClampAltitude(1, -0.1, latitude));
    EXPECT_DOUBLE_EQ(latitude, -0.1);
    host.horizonKeeping = false;
    latitude = -0.5;
    EXPECT_FALSE(projector.ClampAltitude(1, -0.1, latitude));
    EXPECT_DOUBLE_EQ(latitude, -0.5);
}

TEST_F(FlatFixture, AngleToPixelsAndPushOutside)
{
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    const double s = projector.GetScale();
    for (double none : {0.0, -999.0, -499.5})
        EXPECT_EQ(projector.AngleToPixels(1, nullptr, none), 0.0);
    EXPECT_NEAR(projector.AngleToPixels(1, nullptr, 0.01), 0.01 * s * 2.0 / (1.0 + std::cos(0.01)),
                1e-9);

    projector.SetCentreUnlocked(true);
    const FPoint centre = projector.GetProjectionCentre();
    const double radius = projector.GetDrawableRadius();
    FPoint inside{centre.v, float(centre.h + 10.0)};
    projector.PushOutsideDisc(inside);
    EXPECT_NEAR(inside.h, centre.h + 2.0 * radius - 10.0, 1e-2);
    FPoint outside{centre.v, float(centre.h + radius + 50.0)};
    const FPoint kept = outside;
    projector.PushOutsideDisc(outside);
    EXPECT_NEAR(outside.h, kept.h, 1e-3);
}

}  // namespace
