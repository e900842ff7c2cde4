// Saturn's rings on a headless drawer: the rings beside the globe and the gap between B and A as
// seen from the Earth, the near ring over the globe, the opacity of the rings' shadow and of its
// fills on dates of known ring-plane tilt, the arcs the two passes choose, and segments that would never end.

#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "bodies/draw/tests/BodyDrawingFakes.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "bodies/catalogue/BodyImageSets.h"
#include "bodies/draw/BodyDisplay.h"
#include "bodies/dynamic/TDynamicSaturn.h"
#include "bodies/rings/TRingDrawer.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/tests/DrawTestSupport.h"
#include "render/texture/TMipMappedTiledImageArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kSaturn = 17;
constexpr int16_t kSide = 600;
constexpr double kSaturnRadiusAU = 60268.0 * 6.68458712405579e-9;

class SaturnRings : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (BuiltCatalogue::Get().Root() == nullptr)
            GTEST_SKIP() << "the planet data file is not built";
        host.horizonKeeping = false;
        situation.BuildTree();
        scene.frame = FRect{0, 0, float(kSide), float(kSide)};
    }
    void TearDown() override
    {
        if (drawerOn && D().IsFrameOpen())
            D().EndDrawing();
    }
    static TOpenGLDrawer& D() { return SquareDrawer<kSide>::Get(); }
    TDynamicSaturn& Saturn(double julianDate)
    {
        situation.SetDate(julianDate);
        situation.Body(1)->UpdateApparentPosition(0.0);
        auto* saturn = dynamic_cast<TDynamicSaturn*>(situation.Body(kSaturn));
        EXPECT_NE(saturn, nullptr);
        saturn->UpdateApparentPosition(0.0);
        return *saturn;
    }
    // The view on Saturn with its globe the diameter (pixels) across.
    void Aim(TDynamicSaturn& saturn, double globePixels)
    {
        TCartesian direction;
        saturn.GetDisplayDirection(direction);
        projector.Initialise(0.001, 0.001);
        projector.SetGazeVector(5, direction, false);
        const double angular = 2.0 * std::asin(kSaturnRadiusAU / saturn.GetObserverDistance());
        projector.SetScale(globePixels / angular);
        ++scene.frameNumber;
        saturn.SetDrawScene(&scene);
    }
    void StartFrame()
    {
        ASSERT_TRUE(StartBlackFrame(D()));
        drawerOn = true;
        scene.drawer = &D();
    }
    TGLColour Pixel(const FPoint& p)
    {
        TGLColour c(0, 0, 0, 0);
        EXPECT_TRUE(D().ReadPixel(int(p.h), int(p.v), c));
        return c;
    }
    static float Brightest(const TGLColour& c) { return std::max({c.red, c.green, c.blue}); }

    TestSituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{float(kSide), float(kSide), 0.0, 0.0, &host};
    FakeBodyScene scene{projector};
    bool drawerOn = false;
};

TEST_F(SaturnRings, RingsLieBesideTheGlobeWithTheGapBetweenBAndA)
{
    // 1992-12-16 0h UT: the rings open by about 16 degrees.
    TDynamicSaturn& saturn = Saturn(2448972.5);
    Aim(saturn, 200.0);
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    saturn.DrawDisc(scene);

    TCartesian view;
    saturn.GetRingGeometry(view);
    // The major axis: in the ring plane, at right angles to the line of sight.
    TCartesian across(view.y, -view.x, 0.0);
    across.Normalize();
    TCartesian towards(-view.x, -view.y, 0.0);
    towards.Normalize();
    auto at = [&](const TCartesian& direction, double radii) {
        TCartesian point = direction;
        point.Scale(radii * kSaturnRadiusAU);
        FPoint window;
        saturn.ProjectSurfacePoint(point, window);
        return window;
    };
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        TCartesian direction = across;
        direction.Scale(side);
        const FPoint ring = at(direction, 2.15);
        const FPoint gap = at(direction, 1.98);
        EXPECT_NEAR(std::hypot(ring.h - 300.0, ring.v - 300.0), 215.0, 2.0);
        EXPECT_GT(Brightest(Pixel(ring)), 0.05f) << "ring A";
        EXPECT_GT(Brightest(Pixel(at(direction, 1.75))), 0.05f) << "ring B";
        EXPECT_LT(Brightest(Pixel(gap)), 0.02f) << "between B and A";
        EXPECT_LT(Brightest(Pixel(at(direction, 2.4))), 0.02f) << "beyond A";
    }
    // Where the B ring crosses the globe, the near ring covers it and the far ring is hidden.
    const TGLColour nearCrossing = Pixel(at(towards, 1.75));
    TCartesian away(view.x, view.y, 0.0);
    away.Normalize();
    const TGLColour farCrossing = Pixel(at(away, 1.75));
    const float difference = std::fabs(nearCrossing.red - farCrossing.red) +
                             std::fabs(nearCrossing.green - farCrossing.green) +
                             std::fabs(nearCrossing.blue - farCrossing.blue);
    EXPECT_GT(difference, 0.05f);
}

// The program's body images (the data folder's body image folder, as the start-up scans it) give
// the rings their textures: the six images are found by name, the back pass finds all three of
// the face seen, and the drawn rings take the images' pale tan where the plain ring colours are
// brown and orange; the gap between B and A stays empty.
TEST_F(SaturnRings, TheBodyImagesTextureTheRings)
{
    const std::string folder = TestProgramPath("/Data/Planets");
    LStr255 path;
    path.AssignBytes(folder.data(), uint8_t(folder.size()));
    LoadBodyImageSetsFrom(path);
    struct Cleanup {
        ~Cleanup() { ReleaseBodyImageSets(); }
    } cleanup;
    for (int16_t item : {10, 11, 13, 14, 16, 17})
        EXPECT_NE(FindMipMappedTexture(LStr255(int16_t(10042), item), 300.0), nullptr) << item;

    TDynamicSaturn& saturn = Saturn(2448972.5);
    Aim(saturn, 200.0);
    ASSERT_NO_FATAL_FAILURE(StartFrame());
    TCartesian view;
    saturn.GetRingGeometry(view);
    EXPECT_FALSE(saturn.DrawBackRings(view));
    EXPECT_TRUE(TRingDrawer::Shared().AreTexturesReady());
    saturn.DrawFrontRings(view);
    EXPECT_FALSE(TRingDrawer::Shared().AreTexturesReady()) << "released every frame";

    D().Clear(TGLColour(0, 0, 0, 1));
    saturn.DrawDisc(scene);
    TCartesian across(view.y, -view.x, 0.0);
    across.Normalize();
    for (double side : {1.0, -1.0}) {
        SCOPED_TRACE(side);
        for (double radii : {1.75, 2.15}) {
            TCartesian point = across;
            point.Scale(side * radii * kSaturnRadiusAU);
            FPoint window;
            saturn.ProjectSurfacePoint(point, window);
            const TGLColour ring = Pixel(window);
            EXPECT_GT(ring.red, 0.1f) << radii;
            EXPECT_GT(ring.blue, 0.45f * ring.red) << radii << ": the image's tan";
        }
        TCartesian gap = across;
        gap.Scale(side * 1.98 * kSaturnRadiusAU);
        FPoint window;
        saturn.ProjectSurfacePoint(gap, window);
        EXPECT_LT(Brightest(Pixel(window)), 0.02f);
    }
}

TEST_F(SaturnRings, TheRingsShadowIsAsDarkAsTheSunIsLowOverThem)
{
    struct Case {
        double julianDate;
        double opacity;
        double tolerance;
    };
    const Case cases[] = {
        {2458042.5, 0.10, 0.02}, // 2017-10-16: the Sun 26.6 degrees over the rings
        {2448972.5, 0.49, 0.02}, // 1992-12-16: 14.7 degrees
        {2455054.5, 1.00, 0.01}, // 2009-08-11: the equinox
    };
    StartFrame();
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    TPortRenderer* previous = port.GetOpenGLRenderer();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.julianDate);
        TDynamicSaturn& saturn = Saturn(c.julianDate);
        Aim(saturn, 200.0);
        saturn.PrepareShading(scene);
        EXPECT_NEAR(saturn.GetRingShadowOpacity(), c.opacity, c.tolerance);
        // What the shadow's fills on the globe are given, through a port that records them.
        drawtest::RecordingRenderer recorder;
        port.SetOpenGLRenderer(&recorder);
        TRingDrawer::Shared().AttachBody(saturn); // as the near pass does first
        saturn.DrawRingShadow(TRingDrawer::Shared());
        port.SetOpenGLRenderer(previous);
        ASSERT_FALSE(recorder.polygonColours.empty()) << "the rings' shadow falls on the globe";
        for (const FColour& fill : recorder.polygonColours) {
            EXPECT_NEAR(fill.alpha, c.opacity, c.tolerance);
            EXPECT_EQ(fill.red + fill.green + fill.blue, 0.0f) << "a black shadow";
        }
    }
}

TEST_F(SaturnRings, ThePassesChooseTheirArcsByTheObserversDistance)
{
    TDynamicSaturn& saturn = Saturn(2448972.5);
    Aim(saturn, 200.0);
    TCartesian view;
    saturn.GetRingGeometry(view);
    // From the Earth: the far 250 degrees in 70 steps, then the near 110 in 70.
    EXPECT_FALSE(saturn.DrawBackRings(view));
    EXPECT_NEAR(TRingDrawer::Shared().GetArcAngle(), 250.0 * kDeg, 1e-12);
    EXPECT_EQ(TRingDrawer::Shared().GetSampleCount(), 70);
    saturn.DrawFrontRings(view);
    EXPECT_NEAR(TRingDrawer::Shared().GetArcAngle(), 110.0 * kDeg, 1e-12);
    EXPECT_FALSE(TRingDrawer::Shared().AreTexturesReady());
}

TEST(RingSegments, ASegmentAcrossTheSeamIsSplitOnceAndEnds)
{
    UseProgramResources(); // the ring drawer names its images from the string lists
    TRingDrawer drawer;
    drawer.SetArc(0.1, 10);
    drawer.SetRing(1.0, 2.0, kRingB);
    const FPoint o0{0, 0}, i0{1, 0}, i1{1, 1}, o1{0, 1};
    // Angles of exactly pi and 0 would split into a copy of themselves.
    drawer.DrawSegmentTexture(3.141592653589793, 0.0, o0, i0, i1, o1, false, 1.0);
    drawer.DrawSegmentTexture(6.2, 0.1, o0, i0, i1, o1, false, 1.0);
    SUCCEED();
}

TEST(RingSegments, TheRadialSearchRefusesASampleInsideItsReference)
{
    UseProgramResources(); // the ring drawer names its images from the string lists
    TRingDrawer drawer;
    TRingSample reference;
    reference.position = TCartesian(2.0, 0.0, 0.0);
    TRingSample inside;
    inside.position = TCartesian(1.0, 0.0, 0.0);
    EXPECT_FALSE(drawer.SearchShadowRadius(reference, inside));
    EXPECT_EQ(inside.position.x, 1.0);
    TRingSample same = reference;
    EXPECT_TRUE(drawer.SearchShadowRadius(reference, same));
    EXPECT_DOUBLE_EQ(same.position.Length(), 2.0);
}

TEST(RingSegments, TheClipPlaneKeepsWhatIsInFront)
{
    UseProgramResources(); // the ring drawer names its images from the string lists
    TRingClipPlane plane;
    plane.Set(TCartesian(0.0, 0.0, 1.0), TCartesian(0.0, 0.0, -1.0));
    EXPECT_TRUE(plane.IsInFront(TCartesian(5.0, 5.0, -1.0)));
    EXPECT_FALSE(plane.IsInFront(TCartesian(0.0, 0.0, -1.5)));
    EXPECT_FALSE(plane.IsInFront(TCartesian(0.0, 0.0, std::nan(""))));
}

} // namespace
