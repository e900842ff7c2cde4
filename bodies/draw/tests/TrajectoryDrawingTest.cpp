// A spacecraft's trajectory drawn on a headless drawer: a straight table seen side on lights the
// pixels along its projected line, none beyond the craft's place while the future is hidden, and
// the future dimmed when it is shown.

#include "bodies/draw/tests/BodyDrawingFakes.h"
#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "render/gl/tests/DrawerTestSupport.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/dynamic/TDynamicXYZPlanet.h"
#include "bodies/planets/TStaticXYZPlanet.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr double kDeg = 0.017453292519943295;

class TrajectoryDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TStaticPlanet* root = BuiltCatalogue::Get().Root();
        if (root == nullptr)
            GTEST_SKIP() << "the planet data file is not built";
        ASSERT_TRUE(D().IsReady());
        ASSERT_TRUE(D().MakeCurrent());
        D().SetDrawMode(1);
        D().Clear(TGLColour(0, 0, 0, 1));
        TStaticPlanet::SetCatalogueRoot(root);
        host.horizonKeeping = false;

        // Four points 10 AU out along the J2000 equator's x axis, from y = -0.3 to 0.3 AU: one
        // straight line across the view, seen side on from the Sun's place.
        craft = new TStaticXYZPlanet(nullptr, LStr255("Straight"));
        std::vector<TTrajectoryPoint> points;
        for (int n = 0; n < 4; ++n) {
            TCartesian ecliptic;
            ecliptic.SetInverseRotated(EclipticToEquatorJ2000Matrix(),
                                       TCartesian(10.0, -0.3 + 0.2 * n, 0.0));
            points.push_back({0.01 * n, ecliptic.x, ecliptic.y, ecliptic.z});
        }
        craft->SetPoints(points);
        craft->SetParent(root);

        situation.SetDate(2451545.0 + 0.015 * 36525.0); // half-way along the middle segment
        situation.PlaceObserver(TCartesian(0.0, 0.0, 1e-9));
        situation.BuildTree();
        body = dynamic_cast<TDynamicXYZPlanet*>(situation.Body(craft->GetIdentifier()));
        ASSERT_NE(body, nullptr);
        body->GetOrbitSwitch().SetImmediately(true);
        situation.Body(1)->UpdateApparentPosition(0.0);
        body->UpdateApparentPosition(0.0);

        projector.Initialise(6.0 * kDeg, 3.0 * kDeg);
        projector.SetGazeVector(4, TCartesian(1.0, 0.0, 0.0), false);
        scene.frame = FRect{0, 0, float(drawertest::kHeight), float(drawertest::kWidth)};
        scene.drawer = &D();
    }
    void TearDown() override
    {
        if (D().IsFrameOpen())
            D().EndDrawing();
        delete craft;
    }
    static TOpenGLDrawer& D() { return drawertest::SharedDrawer::Get().drawer; }

    // The window point of the place y AU along the line.
    FPoint Along(double y)
    {
        TCartesian direction(10.0, y, 0.0);
        direction.Normalize();
        FPoint point;
        EXPECT_TRUE(projector.SkyToWindowF(4, direction, point));
        return point;
    }
    // The brightest green across the line (two pixels either side) at the place y.
    float Brightness(double y)
    {
        const FPoint p = Along(y);
        float best = 0.0f;
        for (int dv = -2; dv <= 2; ++dv) {
            TGLColour c(0, 0, 0, 0);
            EXPECT_TRUE(D().ReadPixel(int(p.h), int(p.v) + dv, c));
            best = std::max(best, c.green);
        }
        return best;
    }

    DisplaySituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{float(drawertest::kHeight), float(drawertest::kWidth), 0.0, 0.0,
                             &host};
    FakeBodyScene scene{projector};
    TStaticXYZPlanet* craft = nullptr;
    TDynamicXYZPlanet* body = nullptr;
};

TEST_F(TrajectoryDrawing, TheLineEndsAtTheCraftWhileTheFutureIsHidden)
{
    situation.display.missions.futureShown = false;
    body->DrawOrbit(scene, 1);
    for (double y : {-0.25, -0.15, -0.05})
        EXPECT_GT(Brightness(y), 0.02f) << y;
    for (double y : {0.05, 0.15, 0.25})
        EXPECT_EQ(Brightness(y), 0.0f) << y;
    // Beside the line: dark.
    const FPoint above = Along(-0.15);
    TGLColour c(0, 0, 0, 0);
    ASSERT_TRUE(D().ReadPixel(int(above.h), int(above.v) + 8, c));
    EXPECT_EQ(c.green, 0.0f);
    EXPECT_TRUE(body->GetTrajectoryPoints().empty()); // emptied after the drawing
}

TEST_F(TrajectoryDrawing, TheWholeTrajectoryShowsItsFutureDimmed)
{
    situation.display.missions.futureShown = true;
    situation.display.missions.futureDimmed = true;
    // The two ends lie at the same distance: the future one has 0.4 of the past one's colour.
    ASSERT_TRUE(body->BuildTrajectoryPoints(scene));
    const std::vector<STrajectoryDrawPoint>& points = body->GetTrajectoryPoints();
    ASSERT_EQ(points.size(), 3u); // the two middle points lie on the line between the others
    EXPECT_TRUE(points[1].current);
    EXPECT_TRUE(points.front().stripStart);
    EXPECT_TRUE(points.back().stripEnd);
    EXPECT_NEAR(points.back().colour.green, 0.4f * points.front().colour.green, 1e-6f);
    EXPECT_NEAR(points[1].colour.green, 0.8f, 0.001f); // the nearest: full brightness
    // Dark on light the trajectory takes the inverted colour.
    scene.inverted = true;
    ASSERT_TRUE(body->BuildTrajectoryPoints(scene));
    EXPECT_NEAR(body->GetTrajectoryPoints()[1].colour.green, 0.2f, 0.001f);
    scene.inverted = false;
    body->DrawOrbit(scene, 2);
    for (double y : {-0.15, 0.15})
        EXPECT_GT(Brightness(y), 0.02f) << y;
    // Before launch nothing is drawn while the future is hidden.
    D().Clear(TGLColour(0, 0, 0, 1));
    situation.display.missions.futureShown = false;
    situation.SetDate(2451545.0 - 1.0);
    body->UpdateApparentPosition(0.0);
    body->DrawOrbit(scene, 1);
    for (double y : {-0.25, 0.0, 0.25})
        EXPECT_EQ(Brightness(y), 0.0f) << y;
}

} // namespace
