// What the projector does with its scene and host: the fill outside the disc, the centre
// direction, light-year positions, the debug report, and a chunk search through the scene.

#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"

#include "math/AngleMath.h"
#include "foundation/streams/StreamRecords.h"
#include "render/chunker/TSparseChunker.h"
#include "render/colour/TGLColour.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = nc::kRadiansPerDegree;

class FakeScene : public TRenderScene {
public:
    explicit FakeScene(TProjector& projector) : mProjector(projector) {}
    TProjector& GetProjector() override { return mProjector; }
    void GetViewRect(FRect& outRect) const override { outRect = viewRect; }
    void FillRing(const FPoint& centre, float inner, float outer, const TGLColour& colour) override
    {
        rings.push_back({centre, inner, outer, colour});
    }
    void GetObserverPosition(int32_t /*kind*/, TCartesian& outPosition) override
    {
        outPosition = observerAU;
    }

    struct Ring {
        FPoint centre;
        float inner, outer;
        TGLColour colour;
    };
    FRect viewRect{0.0f, 0.0f, 600.0f, 800.0f};
    std::vector<Ring> rings;
    TCartesian observerAU;

private:
    TProjector& mProjector;
};

class FakeReport : public TDebugReport {
public:
    void AddHeading(const char* text) override { lines.push_back(std::string("# ") + text); }
    void AddLine(const char* label, const char* value, const RGBColor&) override
    {
        lines.push_back(std::string(label) + "=" + value);
    }
    void MarkPoint(const FPoint&, const RGBColor& colour, const char* text) override
    {
        lines.push_back(std::string("@") + text + (colour.blue == 0 ? " yellow" : ""));
    }
    std::vector<std::string> lines;
};

class ReportingHost : public FakeProjectorHost {
public:
    TDebugReport* GetDebugReport() override { return report; }
    TDebugReport* report = nullptr;
};

struct SceneFixture : ::testing::Test {
    SceneFixture() : projector(600.0f, 800.0f, 0.2, 1.0, &host), scene(projector)
    {
        host.homeIsStandard = true;
        projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
    }
    ReportingHost host;
    TFlatProjector projector;
    FakeScene scene;
};

TEST_F(SceneFixture, FillOutsideTheDisc)
{
    const TGLColour black(0.0f, 0.0f, 0.0f, 1.0f);
    projector.FillOutsideDrawableArea(scene, black);
    EXPECT_TRUE(scene.rings.empty());  // the disc covers the window

    projector.SetFieldOfView(kStandardProjectionAngle, kStandardProjectionAngle, true);
    projector.FillOutsideDrawableArea(scene, black);
    ASSERT_EQ(scene.rings.size(), 1u);
    EXPECT_FLOAT_EQ(scene.rings[0].centre.v, 300.0f);
    EXPECT_FLOAT_EQ(scene.rings[0].centre.h, 400.0f);
    EXPECT_NEAR(scene.rings[0].inner, projector.GetDrawableRadius(), 1e-3);
    EXPECT_NEAR(scene.rings[0].outer, 500.0f + 10.0f, 1e-3);

    host.domeMode = true;
    projector.SetFieldOfView(60.0 * kDeg, 45.0 * kDeg, true);
    projector.FillOutsideDrawableArea(scene, black);
    ASSERT_EQ(scene.rings.size(), 2u);
    EXPECT_FLOAT_EQ(scene.rings[1].inner, 298.0f);
}

TEST_F(SceneFixture, CentreDirectionAndLightYears)
{
    scene.viewRect = FRect(100.0f, 200.0f, 300.0f, 400.0f);
    TPolar centre;
    projector.GetCentreDirection(scene, 1, centre);
    TCartesian expected;
    projector.WindowToSkyUnchecked(1, FPoint{200.0f, 300.0f}, expected);
    EXPECT_LT(AngleBetween(TCartesian(centre), expected, false), 1e-12);

    // A star 10 light-years away along the gaze, seen from an observer a million AU aside.
    TCartesian gaze;
    projector.GetGazeVector(1, gaze);
    const TCartesian star(gaze.x * 10.0, gaze.y * 10.0, gaze.z * 10.0);
    FPoint fromOrigin, fromAside;
    EXPECT_TRUE(ProjectLightYearPosition(scene, star, 1, fromOrigin));
    FPoint direct;
    projector.SkyToWindowF(1, gaze, direct);
    EXPECT_NEAR(fromOrigin.v, direct.v, 1e-3);
    scene.observerAU = TCartesian(0.0, 0.0, 1e6);
    EXPECT_TRUE(ProjectLightYearPosition(scene, star, 1, fromAside));
    EXPECT_GT(fromAside.v, fromOrigin.v);  // the observer moved up: the star sinks
}

TEST_F(SceneFixture, DebugReportOnlyWhenOpen)
{
    projector.ReportDebugInfo();
    FakeReport report;
    host.report = &report;
    projector.SetScale(1234.5);
    projector.ReportDebugInfo();
    EXPECT_EQ(report.lines, (std::vector<std::string>{"# Projector",
                                                      "PPR=1.234500000000000e+03", "@Geo yellow"}));
}

TEST_F(SceneFixture, ChunkSearchThroughTheScene)
{
    TSparseChunker grid(1, 36, 18, nullptr);
    grid.ComputeVisibleRange(scene, TRect32(0, 0, 600, 800), false);
    EXPECT_EQ(grid.GetProjector(), &projector);
    EXPECT_FALSE(grid.GetVisibleRange().IsEmpty());
    int32_t cell[2];
    TCartesian gaze;
    projector.GetGazeVector(1, gaze);
    grid.DirectionToChunk(gaze, cell);
    EXPECT_TRUE(grid.IsChunkVisible(cell[1] + 36, cell[0]) || grid.IsChunkVisible(cell[1], cell[0]) ||
                grid.IsChunkVisible(cell[1] + 72, cell[0]));
}

}  // namespace

namespace {

TEST(GazeFramesTest, GazeInTheLocalFrameAndOfDate)
{
    FakeProjectorHost host;
    host.orientationFrame = 4;               // the view is oriented on the J2000 equator
    host.frames[1] = TMatrix(0.4, 0);        // local horizon to the base frame
    host.frames[5] = TMatrix(-0.25, 0);      // of date to the base frame
    TFlatProjector projector(600.0f, 800.0f, 0.3, 1.2, &host);
    projector.Initialise(60.0 * kDeg, 45.0 * kDeg);

    TPolar local;
    projector.GetGazeDirection(local);
    TCartesian base;
    projector.GetDirectionVector(base);
    TCartesian expected;
    host.ToFrame(1, base, expected);
    EXPECT_LT(AngleBetween(TCartesian(local), expected, false), 1e-12);
    EXPECT_EQ(local.radius, 1.0);

    TPolar ofDate;
    projector.GetGazeDirectionOfDate(ofDate);
    host.ToFrame(5, base, expected);
    EXPECT_LT(AngleBetween(TCartesian(ofDate), expected, false), 1e-12);

    // Setting the latitude in another frame goes through that frame.
    projector.SetGazeLatitude(1, 0.5, false);
    projector.GetGazeDirection(local);
    EXPECT_NEAR(local.latitude, 0.5, 1e-12);

    TCartesian swapped(1.0, 2.0, 3.0);
    SwapViewAxes(swapped);
    EXPECT_EQ(swapped, TCartesian(-2.0, 1.0, -3.0));
}

}  // namespace
