// A body's path: the ring of its latest points, the newest-time rule, empty and unlimited
// capacities, and its drawing through a recording port: lines, time labels offered to the
// label registry, and the colours while printing and while inverted.

#include "bodies/draw/tests/BodyDrawingFakes.h"
#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "bodies/tests/BodiesTestSupport.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/orbits/TPlanetPath.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TDrawingPort.h"
#include "math/FColour.h"
#include "render/colour/TClippedPen.h"
#include "render/labels/TRealEstateRegistry.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

std::vector<double> LogicalTimes(const TPlanetPath& path)
{
    std::vector<double> times;
    for (uint32_t i = 0; i < uint32_t(path.GetCount()); ++i) {
        TPlanetPath::Point point;
        EXPECT_TRUE(path.FetchPoint(i, point));
        times.push_back(point.time);
    }
    return times;
}

TEST(PlanetPath, TheRingOverwritesItsOldestPoint)
{
    TPlanetPath path(3);
    for (int t = 1; t <= 5; ++t)
        EXPECT_TRUE(path.AddPoint(TCartesian(1, 0, 0), double(t)));
    std::vector<double> storage;
    for (const TPlanetPath::Point& p : path.GetStorage())
        storage.push_back(p.time);
    EXPECT_EQ(storage, (std::vector<double>{4, 5, 3}));
    EXPECT_EQ(path.GetRingStart(), 2u);
    EXPECT_EQ(LogicalTimes(path), (std::vector<double>{3, 4, 5}));
    path.Clear();
    EXPECT_EQ(path.GetCount(), 0);
    EXPECT_EQ(path.GetRingStart(), 0u);
}

TEST(PlanetPath, ARepeatedNewestTimeIsDroppedFromTwoPointsOn)
{
    TPlanetPath path(10);
    EXPECT_TRUE(path.AddPoint(TCartesian(1, 0, 0), 1.0));
    EXPECT_TRUE(path.AddPoint(TCartesian(0, 1, 0), 1.0)) << "one point: no test";
    EXPECT_FALSE(path.AddPoint(TCartesian(0, 0, 1), 1.0));
    EXPECT_EQ(path.GetCount(), 2);
}

TEST(PlanetPath, EmptyAndUnlimitedCapacities)
{
    TPlanetPath empty(0);
    EXPECT_FALSE(empty.AddPoint(TCartesian(1, 0, 0), 1.0));
    EXPECT_FALSE(empty.AddPoint(TCartesian(1, 0, 0), 2.0));
    EXPECT_EQ(empty.GetCount(), 0);
    TPlanetPath::Point point;
    EXPECT_FALSE(empty.FetchPoint(0, point));

    // An unlimited path takes memory only for the points it holds.
    TPlanetPath unlimited(TPlanetPath::kUnlimitedCapacity);
    for (int n = 1; n <= 1000; ++n)
        unlimited.AddPoint(TCartesian(1, 0, 0), double(n));
    EXPECT_EQ(unlimited.GetCount(), 1000);
    EXPECT_LT(unlimited.GetStorage().capacity(), 4096u);
    EXPECT_EQ(unlimited.GetPoint(999).time, 1000.0);
    EXPECT_FALSE(unlimited.FetchPoint(1000, point));
}

// ---- Drawing ----

class PathDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseProgramResources(); // the time labels come from the string lists
        host.horizonKeeping = false;
        projector.Initialise(60.0 * kDeg, 45.0 * kDeg);
        projector.SetGazeVector(5, TCartesian(1.0, 0.0, 0.0), false);
        TCorvaneGDI::Instance(); // installed first, so that the recorder replaces it
        previous = GetDrawingPort();
        SetDrawingPort(&port);
        gClippedPen.SetClipRect(TRect32(0, 0, 600, 800));
        situation.display.planet.pathMarkInterval = 1;
    }
    void TearDown() override { SetDrawingPort(previous); }
    // Points a degree apart along the equator of date, a day apart.
    TPlanetPath Path(int count)
    {
        TPlanetPath path(500);
        for (int n = 0; n < count; ++n)
            path.AddPoint(TCartesian(std::cos(n * 2.0 * kDeg), std::sin(n * 2.0 * kDeg), 0.0),
                          2451545.0 + n);
        return path;
    }

    DisplaySituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{600.0f, 800.0f, 0.0, 0.0, &host};
    LabelScene scene{projector};
    LineRecordingPort port;
    TDrawingPort* previous = nullptr;
};

TEST_F(PathDrawing, LinesJoinThePointsAndLabelsNeedFourPoints)
{
    struct Case {
        int points;
        size_t lines;
        size_t labels;
    };
    for (const Case& c : {Case{1, 0, 0}, Case{3, 3, 0}, Case{4, 4, 4}}) {
        SCOPED_TRACE(c.points);
        port.lines.clear();
        scene.registry = std::make_unique<TRealEstateRegistry>();
        Path(c.points).Draw(scene, &situation, false, 1.0);
        EXPECT_EQ(port.lines.size(), c.lines); // the first from its own point
        EXPECT_EQ(scene.registry->GetPatchCount(), c.labels);
    }
}

TEST_F(PathDrawing, ColoursWhilePrintingAndInverted)
{
    struct Case {
        bool printing, inverted;
        FColour expected;
    };
    const float sky[3] = {0xCCCC / 65535.0f, 0x3333 / 65535.0f, 0.0f};
    for (const Case& c : {Case{false, false, {sky[0], sky[1], sky[2], 1.0f}},
                          Case{false, true, {1 - sky[0], 1 - sky[1], 1.0f, 1.0f}},
                          Case{true, false, {0.0f, 0.0f, 0.0f, 1.0f}}}) {
        SCOPED_TRACE(testing::Message() << c.printing << c.inverted);
        port.lines.clear();
        scene.printing = c.printing;
        scene.inverted = c.inverted;
        Path(3).Draw(scene, &situation, false, 1.0);
        ASSERT_FALSE(port.lines.empty());
        EXPECT_NEAR(port.lines[0].colour.red, c.expected.red, 1e-4);
        EXPECT_NEAR(port.lines[0].colour.green, c.expected.green, 1e-4);
        EXPECT_NEAR(port.lines[0].colour.blue, c.expected.blue, 1e-4);
    }
}

TEST_F(PathDrawing, PathLinesOffDrawNoLines)
{
    situation.display.planet.pathLines = false;
    Path(6).Draw(scene, &situation, false, 1.0);
    EXPECT_TRUE(port.lines.empty());
    EXPECT_EQ(scene.registry->GetPatchCount(), 6u);
}

} // namespace
