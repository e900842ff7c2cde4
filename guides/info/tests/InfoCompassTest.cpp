// The compass: its projection of the main directions, the point counts of its fans and outline,
// its shapes through the port without OpenGL, and its pixels read back from an off-screen frame.
#include "guides/info/tests/InfoTestSupport.h"

#include "astro/location/TPlanetLocation.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/tests/DrawTestSupport.h"
#include "guides/info/InfoCompass.h"
#include "math/TCartesian.h"
#include "math/TPolar.h"
#include "render/colour/TGLColour.h"
#include "render/projection/TProjector.h"

#include <algorithm>
#include <cmath>

using namespace info_test;
using namespace scene_test;

namespace {

const FRect kSquare{40.0f, 40.0f, 160.0f, 160.0f}; // centre (100, 100), r = 60

} // namespace

TEST(InfoCompass, ProjectionOfTheMainDirections)
{
    const struct {
        TCartesian direction;
        float dv, dh;
        double depth;
    } cases[] = {
        {{1, 0, 0}, -20.52f, 0.0f, 0.940},  {{-1, 0, 0}, 20.52f, 0.0f, -0.940}, {{0, 1, 0}, 0.0f, -60.0f, 0.0},
        {{0, -1, 0}, 0.0f, 60.0f, 0.0},     {{0, 0, 1}, -56.38f, 0.0f, -0.342}, {{0, 0, -1}, 56.38f, 0.0f, 0.342},
        {{2, 0, 0}, -41.04f, 0.0f, 1.879},  // not normalised: twice as far
    };
    for (const auto& c : cases) {
        FPoint point;
        const double depth = ProjectCompassDirection(c.direction, kSquare, point);
        EXPECT_NEAR(point.v, 100.0f + c.dv, 0.01f);
        EXPECT_NEAR(point.h, 100.0f + c.dh, 0.01f);
        EXPECT_NEAR(depth, c.depth, 0.001);
    }
    // Bearings land on the rim; straight up or down gives the zenith point.
    FPoint bearing;
    FPoint north;
    ProjectCompassBearing(TCartesian(3, 0, 5), kSquare, bearing);
    ProjectCompassDirection(TCartesian(1, 0, 0), kSquare, north);
    EXPECT_FLOAT_EQ(bearing.v, north.v);
    EXPECT_FLOAT_EQ(bearing.h, north.h);
    for (double z : {1.0, -1.0}) {
        EXPECT_NEAR(ProjectCompassBearing(TCartesian(0, 0, z), kSquare, bearing), -0.342, 0.001);
        EXPECT_NEAR(bearing.v, 100.0f - 56.38f, 0.01f);
    }
    // A rectangle 120 wide and 80 high: the horizon is 80 pixels wide.
    FPoint west;
    ProjectCompassDirection(TCartesian(0, 1, 0), FRect{0.0f, 0.0f, 80.0f, 120.0f}, west);
    EXPECT_FLOAT_EQ(west.h, 20.0f);
}

namespace {

class CompassSceneTest : public ::testing::Test
{
protected:
    CompassSceneTest()
    {
        world.mHandlers.AddHandler(new TInfoLH());
        world.situation = std::make_unique<TSituation>(nullptr, true);
        QuadLayer::hidden = true;
    }
    ~CompassSceneTest() override { QuadLayer::onDraw = nullptr; }
    layer_test::StProgramResources resources;
    InfoTestEdition edition;
    StSceneWorld world;
};

} // namespace

TEST_F(CompassSceneTest, WithoutOpenGLThePortGetsTheShapes)
{
    StSceneWindow sky(world.situation.get(), 320, 240);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(sky.scene);
    drawtest::RecordingRenderer recorder;
    port.SetOpenGLRenderer(&recorder);
    TProjector& projector = sky.scene->GetProjector();
    projector.SetGazePolar(1, TPolar(0.0, 0.3, 1.0), false);
    DrawCompassDisc(kSquare, TGLColour(0.09f, 0.25f, 0.3f, 0.5f), true);
    DrawCompassViewWedge(*sky.scene, kSquare, TGLColour(0.6f, 0.3f, 0.1f, 0.4f), true);
    recorder.lines.clear();
    DrawCompassViewEdges(*sky.scene, kSquare, TGLColour(0.3f, 0.5f, 0.6f, 0.5f), 1.0f);
    DrawCompassGazeLine(*sky.scene, kSquare, TGLColour(0.6f, 0.3f, 0.1f, 0.4f));
    port.SetOpenGLRenderer(nullptr);
    ASSERT_EQ(recorder.polygonCounts.size(), 2u);
    EXPECT_EQ(recorder.polygonCounts[0], 83); // the centre and 82 rim points (n = 81)
    double width = 0.0, height = 0.0;
    projector.GetFieldOfView(width, height, true);
    const int n = std::max(1, int(120.0 * width / 3.0 + 1.0));
    EXPECT_EQ(recorder.polygonCounts[1], n + 2);
    ASSERT_EQ(recorder.lines.size(), 5u); // four edges and the gaze line, all from the centre
    for (const auto& line : recorder.lines) {
        EXPECT_FLOAT_EQ(line.from.v, 100.0f);
        EXPECT_FLOAT_EQ(line.from.h, 100.0f);
    }
    EXPECT_FLOAT_EQ(recorder.lines.back().width, 1.2f);
    EXPECT_LT(recorder.lines.back().to.v, 100.0f); // north and up: above the centre
}

TEST_F(CompassSceneTest, PixelsOfTheDialTheWedgeAndTheGazeLine)
{
    StSceneWindow sky(world.situation.get(), 200, 200);
    TProjector& projector = sky.scene->GetProjector();
    projector.SetGazePolar(1, TPolar(0.0, 0.3, 1.0), false);
    double bearing = 0.0;
    QuadLayer::onDraw = [&](TScene& scene) {
        TPolar centre;
        scene.GetProjector().GetCentreDirection(scene, 1, centre);
        bearing = centre.longitude;
        DrawCompassDisc(kSquare, TGLColour(0.09f, 0.25f, 0.3f, 0.5f), true);
        DrawCompassGazeLine(scene, kSquare, TGLColour(0.6f, 0.3f, 0.1f, 0.4f));
    };
    std::unique_ptr<TCapturedImage> dial = sky.scene->CaptureOffscreen();
    ASSERT_NE(dial, nullptr);
    if (!sky.scene->IsOpenGLReady())
        GTEST_SKIP() << "no OpenGL";
    auto green = [&](const TCapturedImage& image, int h, int v) { return int((RGB(image, h, v) >> 8) & 0xFF); };
    auto red = [&](const TCapturedImage& image, int h, int v) { return int((RGB(image, h, v) >> 16) & 0xFF); };
    // The filled 120 x 41 ellipse round the centre, west and east 60 px out.
    for (const auto& inside : {std::pair{45, 100}, std::pair{155, 100}, std::pair{100, 115}, std::pair{130, 95}})
        EXPECT_NEAR(green(*dial, inside.first, inside.second), 32, 4) << inside.first << "," << inside.second;
    for (const auto& outside : {std::pair{35, 100}, std::pair{165, 100}, std::pair{100, 125}, std::pair{120, 75}})
        EXPECT_LT(green(*dial, outside.first, outside.second), 8) << outside.first << "," << outside.second;
    // The gaze line runs north and up from the centre, stronger near it than at its far end.
    auto strongest = [&](int v) { return std::max(red(*dial, 99, v), red(*dial, 100, v)); };
    EXPECT_GT(strongest(96), strongest(68) + 20);
    EXPECT_LT(bearing, 1e-6 + 6.3);

    // The wedge's colour lies in the sector of the view's bearings and not opposite.
    QuadLayer::onDraw = [&](TScene& scene) { DrawCompassViewWedge(scene, kSquare, TGLColour(0.6f, 0.3f, 0.1f, 0.4f), true); };
    std::unique_ptr<TCapturedImage> wedge = sky.scene->CaptureOffscreen();
    ASSERT_NE(wedge, nullptr);
    const int hIn = int(std::lround(100.0 - 0.7 * 60.0 * std::sin(bearing)));
    const int vIn = int(std::lround(100.0 - 0.7 * 20.52 * std::cos(bearing)));
    const int hOut = int(std::lround(100.0 + 0.7 * 60.0 * std::sin(bearing)));
    const int vOut = int(std::lround(100.0 + 0.7 * 20.52 * std::cos(bearing)));
    EXPECT_NEAR(red(*wedge, hIn, vIn), 61, 6);
    EXPECT_LT(red(*wedge, hOut, vOut), 8);
}
