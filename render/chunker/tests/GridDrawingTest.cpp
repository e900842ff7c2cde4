// Coordinate grids over a chunk grid with a plain linear projection (longitude to the right,
// colatitude downwards, two pixels a degree): piece counts, skipped lines, the edge labels and
// their placement, the intersection-label numbers, the labelled grid's lines and runs, and
// segments whose ends are behind the viewer, far away or not numbers.

#include "render/chunker/TBitMapChunker.h"
#include "render/chunker/TGridScene.h"

#include "foundation/strings/LString.h"
#include "framework/draw/TDrawingPort.h"
#include "math/AngleMath.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/TGLColour.h"
#include "render/gl/TOpenGLDrawerHost.h"
#include "render/labels/TLabelPassScene.h"
#include "render/labels/TRealEstateRegistry.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TProjectorHost.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr double kDeg = nc::kRadiansPerDegree;

// Label texts and the angle styles come from the program's resource file.
class ProgramResources : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr")), 0)
            << "build the resource file (target nc_resources) first";
    }
};
const ::testing::Environment* const kResources =
    ::testing::AddGlobalTestEnvironment(new ProgramResources);

struct Line {
    FPoint from;
    FPoint to;
    TGLColour colour;
};

class RecordingPort : public TDrawingPort {
public:
    RecordingPort() : mPrevious(GetDrawingPort()) { SetDrawingPort(this); }
    ~RecordingPort() override { SetDrawingPort(mPrevious); }
    void DrawLine(const FPoint& from, const FPoint& to, const FColour& colour, float,
                  uint16_t) override
    {
        lines.push_back({from, to, TGLColour(colour)});
    }
    void GetPenState(TPenState& out) const override { out = TPenState(); }
    void GetForeColour(RGBColor& out) const override { out = mFore; }
    void SetForeColour(const RGBColor& colour) override { mFore = colour; }
    double GetOpacity() const override { return 1.0; }
    std::vector<Line> lines;

private:
    TDrawingPort* mPrevious;
    RGBColor mFore{0, 0, 0};
};

// h = 2 x longitude in degrees, v = 2 x (90 - latitude); longitudes past `behindFrom` (degrees)
// are behind the viewer. `scale` stretches the picture (far-away points).
class LinearGrid : public TBitMapChunker {
public:
    LinearGrid(int32_t columns, int32_t rows) : TBitMapChunker(4, columns, rows, nullptr) {}
    bool GridPointToWindow(int32_t column, int32_t row, FPoint& out) override
    {
        const int32_t point[2] = {row, column};
        TPolar polar;
        GridPointToPolar(point, polar);
        return Project(polar.longitude, polar.latitude, out);
    }
    bool WindowToChunk(const FPoint&, int32_t[2]) override { return false; }
    bool DirectionToWindow(const TCartesian& d, FPoint& out) override
    {
        return Project(Atan2Positive(d.y, d.x), std::atan2(d.z, std::hypot(d.x, d.y)), out);
    }
    bool FindSeedChunk(TRect32&, int32_t[2]) override { return false; }
    void MarkEverything(const TRect32& range)
    {
        for (int32_t row = range.top; row < range.bottom; ++row)
            for (int32_t column = range.left; column < range.right; ++column)
                MarkChunk(column, row);
        SetVisibleRange(range);
    }
    double scale = 2.0;
    double behindFrom = 1000.0;
    bool notANumber = false;

private:
    bool Project(double longitude, double latitude, FPoint& out) const
    {
        out.h = float(longitude / kDeg * scale);
        out.v = float((90.0 - latitude / kDeg) * scale);
        if (notANumber)
            out.h = std::numeric_limits<float>::quiet_NaN();
        return longitude / kDeg < behindFrom - 1e-9;
    }
};

struct Label {
    std::string text;
    FPoint anchor;
    double angle;
};

class FakeRenderer : public TGridLabelRenderer {
public:
    int32_t MeasureText(const LString& text, TLabelFontMetrics& out) override
    {
        out.ascent = 9.0f;
        out.descent = 3.0f;
        return 6 * text.Length();
    }
    void DrawLabelString(const LString& text, const FPoint& anchor, double angle, int32_t,
                         const TLabelFontMetrics&, TLabelPassScene&, double) override
    {
        labels.push_back({text.ToStdString(), anchor, angle});
    }
    std::vector<Label> labels;
};

class WideHost : public TProjectorHost {
public:
    bool IsHomeStandardAngle() const override { return true; }
};

class LabelPassScene : public TLabelPassScene {
public:
    class NoPort : public TLabelTextPort {
    public:
        void ApplyFace(const TLabelFace&, double) override {}
        int16_t GetTextSize() const override { return 12; }
        void SetTextSize(int16_t) override {}
        void GetFontMetrics(TLabelFontMetrics&) const override {}
        float TextWidth(const LString&) const override { return 0; }
        void DrawText(const FPoint&, const LString&, const TLabelFace&, const TGLColour&,
                      float) override
        {
        }
    } port;
    TLabelTextPort& GetTextPort() override { return port; }
    void GetViewRect(FRect& out) const override { out = FRect(0, 0, 360, 720); }
};

class FakeGridScene : public TGridScene {
public:
    FakeGridScene() : projector(360.0f, 720.0f, 0.0, 0.0, &host)
    {
        projector.Initialise(40.0 * kDeg, 40.0 * kDeg);
    }
    TProjector& GetProjector() override { return projector; }
    void GetFrameRect32(TRect32& out) const override { out = frame; }
    TRealEstateRegistry* GetLabelRegistry() override { return &registry; }
    bool IsCollectingNames() const override { return collecting; }
    void UseIntersectionLabelFont(double) override {}
    void DrawIntersectionLabel(int32_t h, int32_t v, const LString& text,
                               const RGBColor&) override
    {
        intersections.push_back({text.ToStdString(), {float(v), float(h)}, 0.0});
    }
    // The labels the registry took, as the label pass draws them.
    std::vector<Label> DrawnLabels(FakeRenderer& renderer)
    {
        renderer.labels.clear();
        LabelPassScene pass;
        registry.DrawPending(pass);
        return renderer.labels;
    }

    WideHost host;
    TFlatProjector projector;
    TRect32 frame{0, 0, 360, 720};
    TRealEstateRegistry registry;
    bool collecting = true;
    std::vector<Label> intersections;
};

TPolar At(double longitudeDegrees, double latitudeDegrees)
{
    return TPolar(longitudeDegrees * kDeg, latitudeDegrees * kDeg, 1.0);
}

TEST(GridDrawingTest, PieceCounts)
{
    struct Case {
        double distance;
        double deltaDegrees;
        bool projected;
        int32_t parallel;
        int32_t meridian;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{10, 5, true, 1, 1}, Case{10, 10, true, 2, 1},
                          Case{10, 15, true, 3, 1}, Case{100, 5, true, 3, 3},
                          Case{100, 5, false, 3, 3}, Case{1e12, 5, true, 256, 256},
                          Case{nan, 5, true, 3, 3}}) {
        EXPECT_EQ(TChunkerBase::CountParallelPieces(c.distance, c.deltaDegrees * kDeg, c.projected),
                  c.parallel)
            << c.distance << " " << c.deltaDegrees;
        EXPECT_EQ(TChunkerBase::CountMeridianPieces(c.distance, c.projected), c.meridian)
            << c.distance;
    }

    // Drawn: a parallel 10 pixels long over 5, 10 and 15 degrees (stretched to 1 pixel a
    // degree for the longer ones would change the distance, so the distance is kept by scale).
    LinearGrid grid(36, 18);
    FakeGridScene scene;
    const TGLColour colour(1, 1, 1, 1);
    for (const auto& [delta, pieces] : {std::pair{5.0, 1u}, {10.0, 2u}, {15.0, 3u}}) {
        RecordingPort port;
        grid.scale = 10.0 / delta;
        grid.DrawParallelSegment(scene, nullptr, 0, At(100, 30), At(100 + delta, 30), colour);
        EXPECT_EQ(port.lines.size(), pieces) << delta;
    }
    // A meridian segment 100 pixels long: 3 pieces, joined end to end.
    RecordingPort port;
    grid.scale = 2.0;
    grid.DrawMeridianSegment(scene, nullptr, 0, true, At(100, 40), At(100, -10), colour);
    ASSERT_EQ(port.lines.size(), 3u);
    EXPECT_NEAR(port.lines[0].from.v, 100.0, 1e-3);
    EXPECT_NEAR(port.lines[2].to.v, 200.0, 1e-3);
    EXPECT_NEAR(port.lines[1].from.v, port.lines[0].to.v, 1e-3);
}

TEST(GridDrawingTest, FarAwayAndMeaninglessEndsStayBounded)
{
    LinearGrid grid(36, 18);
    FakeGridScene scene;
    const TGLColour colour(1, 1, 1, 1);
    {
        // Ends 1e12 pixels apart: at most 256 pieces.
        RecordingPort port;
        grid.scale = 1e12 / 50.0;
        grid.DrawMeridianSegment(scene, nullptr, 0, true, At(100, 40), At(100, -10), colour);
        EXPECT_EQ(port.lines.size(), 256u);
    }
    {
        // Ends that are not numbers draw nothing.
        RecordingPort port;
        grid.scale = 2.0;
        grid.notANumber = true;
        grid.DrawParallelSegment(scene, nullptr, 0, At(100, 30), At(130, 30), colour);
        grid.DrawMeridianSegment(scene, nullptr, 0, true, At(100, 40), At(100, -10), colour);
        EXPECT_TRUE(port.lines.empty());
    }
    {
        // A parallel at a pole and a meridian of one point are nothing.
        RecordingPort port;
        grid.notANumber = false;
        grid.DrawParallelSegment(scene, nullptr, 0, At(100, 90), At(130, 90), colour);
        grid.DrawMeridianSegment(scene, nullptr, 0, true, At(100, 40), At(100, 40), colour);
        EXPECT_TRUE(port.lines.empty());
    }
}

TEST(GridDrawingTest, StrongerZeroMeridianAndEquatorAreLeftOut)
{
    // 12 x 6 grid (30 degree cells): columns 0 and 6 are longitudes 0 and 180, row 3 the equator.
    LinearGrid grid(12, 6);
    FakeGridScene scene;
    grid.MarkEverything(TRect32(1, 0, 5, 12));
    for (const bool skip : {false, true}) {
        RecordingPort port;
        TGLColour colour(1, 1, 1, 1);
        grid.DrawGrid(scene, nullptr, true, 0, 0, 0, 0, skip, skip, colour, 0.5);
        EXPECT_FLOAT_EQ(colour.red, 0.5f);
        EXPECT_FLOAT_EQ(colour.alpha, 0.5f);
        bool zeroSeen = false, equatorSeen = false;
        for (const Line& line : port.lines) {
            const bool vertical = std::fabs(line.from.h - line.to.h) < 1e-3;
            if (vertical && (std::fabs(line.from.h) < 1e-3 || std::fabs(line.from.h - 360) < 1e-3))
                zeroSeen = true;
            if (!vertical && std::fabs(line.from.v - 180) < 1e-3)
                equatorSeen = true;
        }
        EXPECT_EQ(zeroSeen, !skip);
        EXPECT_EQ(equatorSeen, !skip);
    }
}

TEST(GridDrawingTest, EdgeLabelsFollowTheirStyles)
{
    // One parallel at latitude 30 (v = 120) from longitude 90 to 120 (h 180 to 240).
    struct Case {
        const char* name;
        TRect32 frame;
        int32_t style;
        bool labelled;
    };
    for (const Case& c : {Case{"inside", TRect32(0, 0, 360, 720), 1, false},
                          Case{"left edge, hours", TRect32(0, 200, 360, 720), 1, true},
                          Case{"left edge, declination", TRect32(0, 200, 360, 720), 2, false},
                          Case{"right edge, declination", TRect32(0, 0, 360, 220), 2, true},
                          Case{"right edge, hours", TRect32(0, 0, 360, 220), 1, false},
                          Case{"no label style", TRect32(0, 200, 360, 720), 0, false}}) {
        LinearGrid grid(12, 6);
        FakeGridScene scene;
        FakeRenderer renderer;
        scene.frame = c.frame;
        RecordingPort port;
        grid.DrawParallelSegment(scene, &renderer, c.style, At(90, 30), At(120, 30),
                                 TGLColour(1, 1, 1, 1));
        EXPECT_EQ(scene.registry.GetPatchCount(), c.labelled ? 1u : 0u) << c.name;
        EXPECT_EQ(grid.IsLineLabelled(), c.labelled) << c.name;
    }

    // Not collecting names, or no renderer: no label.
    LinearGrid grid(12, 6);
    FakeGridScene scene;
    FakeRenderer renderer;
    scene.frame = TRect32(0, 200, 360, 720);
    scene.collecting = false;
    RecordingPort port;
    grid.DrawParallelSegment(scene, &renderer, 1, At(90, 30), At(120, 30), TGLColour());
    scene.collecting = true;
    grid.DrawParallelSegment(scene, nullptr, 1, At(90, 30), At(120, 30), TGLColour());
    EXPECT_EQ(scene.registry.GetPatchCount(), 0u);
}

TEST(GridDrawingTest, AngledLabelsLieAlongTheLine)
{
    // Style 5 ("Equator"): 7 characters, 42 pixels wide, ascent 9.
    const std::string word = LStr255(10014, 21).ToStdString();
    const int32_t width = 6 * int32_t(word.size());
    struct Case {
        const char* name;
        TRect32 frame;
        float anchorV;
        float anchorH;
    };
    for (const Case& c : {Case{"left edge: above, from the crossing", TRect32(0, 200, 360, 720),
                               120.0f - 9.0f, 200.0f},
                          Case{"right edge: below, ending at the crossing", TRect32(0, 0, 360, 220),
                               120.0f + 9.0f, 220.0f - float(width)}}) {
        LinearGrid grid(12, 6);
        FakeGridScene scene;
        FakeRenderer renderer;
        scene.frame = c.frame;
        RecordingPort port;
        grid.DrawParallelSegment(scene, &renderer, 5, At(90, 30), At(120, 30), TGLColour());
        const std::vector<Label> labels = scene.DrawnLabels(renderer);
        ASSERT_EQ(labels.size(), 1u) << c.name;
        EXPECT_EQ(labels[0].text, word);
        EXPECT_NEAR(labels[0].anchor.v, c.anchorV, 0.01) << c.name;
        EXPECT_NEAR(labels[0].anchor.h, c.anchorH, 0.01) << c.name;
        EXPECT_NEAR(labels[0].angle, 0.0, 1e-4) << c.name;
    }
}

TEST(GridDrawingTest, OverlappingLabelIsRefusedAndTheLineStaysUnlabelled)
{
    LinearGrid grid(12, 6);
    FakeGridScene scene;
    FakeRenderer renderer;
    scene.frame = TRect32(0, 200, 360, 720);
    RecordingPort port;
    grid.DrawParallelSegment(scene, &renderer, 5, At(90, 30), At(120, 30), TGLColour());
    ASSERT_TRUE(grid.IsLineLabelled());
    // A second line one pixel lower wants nearly the same place.
    grid.SetLineLabelled(false);
    grid.DrawParallelSegment(scene, &renderer, 5, At(90, 29.5), At(120, 29.5), TGLColour());
    EXPECT_FALSE(grid.IsLineLabelled());
    EXPECT_EQ(scene.registry.GetPatchCount(), 1u);
}

TEST(GridDrawingTest, ParallelCircleOutsideTheVisibleRowsDrawsNothing)
{
    LinearGrid grid(12, 6);
    FakeGridScene scene;
    grid.MarkEverything(TRect32(1, 0, 3, 12));
    RecordingPort port;
    TGLColour colour;
    grid.DrawParallelCircle(scene, nullptr, 0, colour, 1.0, -50 * kDeg);
    EXPECT_TRUE(port.lines.empty());
    grid.DrawParallelCircle(scene, nullptr, 0, colour, 1.0, 40 * kDeg);
    EXPECT_FALSE(port.lines.empty());
}

TEST(GridDrawingTest, IntersectionLabelNumbers)
{
    LinearGrid guides(72, 36);
    struct Hours {
        int32_t column;
        int32_t signedNumber;
        int32_t unsignedNumber;
    };
    for (const Hours& c : {Hours{36, 0, 24}, Hours{42, 2, 2}, Hours{30, -2, 22}, Hours{0, -12, 12}}) {
        EXPECT_EQ(guides.GetHourLabelNumber(c.column, true), c.signedNumber) << c.column;
        EXPECT_EQ(guides.GetHourLabelNumber(c.column, false), c.unsignedNumber) << c.column;
    }
    LinearGrid planet(72, 32);
    const std::vector<int32_t> planetDegrees = {67, 45, 22, 0, -22, -45, -67};
    const std::vector<int32_t> guideDegrees = {70, 50, 30, 10, -10, -30, -50, -70};
    for (size_t i = 0; i < planetDegrees.size(); ++i)
        EXPECT_EQ(planet.GetDegreeLabelNumber(int32_t(4 * (i + 1))), planetDegrees[i]);
    for (size_t i = 0; i < guideDegrees.size(); ++i)
        EXPECT_EQ(guides.GetDegreeLabelNumber(int32_t(4 * (i + 1))), guideDegrees[i]);
}

class LabelledGridTest : public ::testing::Test {
protected:
    void SetUp() override { gClippedPen.SetClipRect(TRect32(-1000, -1000, 2000, 2000)); }
    const RGBColor kLine{0x4444, 0x4444, 0x4444};
    const RGBColor kHighlight{0xEEEE, 0, 0};
};

TEST_F(LabelledGridTest, GuideGridLinesAndLabels)
{
    // 72 x 36, style 7: meridians every 6 columns (every 12 near the poles), parallels every
    // 4 rows; the equator (row 18) is never reached.
    LinearGrid grid(72, 36);
    FakeGridScene scene;
    grid.MarkEverything(TRect32(0, 0, 36, 72));
    RecordingPort port;
    grid.DrawLabelledGrid(scene, kLine, kHighlight, 7, true, true, true, false, true);
    std::set<int> meridianDegrees, parallelLatitudes, polarMeridians;
    for (const Line& line : port.lines) {
        if (std::fabs(line.from.h - line.to.h) < 1e-3) {
            const int degrees = int(std::lround(line.from.h / 2.0));
            meridianDegrees.insert(degrees);
            if (line.from.v < 2.0 * 20 - 1e-3)
                polarMeridians.insert(degrees);
        } else {
            parallelLatitudes.insert(int(std::lround(90 - line.from.v / 2.0)));
        }
        EXPECT_FLOAT_EQ(line.colour.red, TGLColour(kLine).red);
    }
    std::set<int> every30, every60;
    for (int d = 0; d < 360; d += 30)
        every30.insert(d);
    for (int d = 0; d < 360; d += 60)
        every60.insert(d);
    EXPECT_EQ(meridianDegrees, every30);
    EXPECT_EQ(polarMeridians, every60);
    EXPECT_EQ(parallelLatitudes, (std::set<int>{70, 50, 30, 10, -10, -30, -50, -70}));

    // Labels: at rows 4..32 on every sixth column (every twelfth in the polar zones), two each.
    std::set<std::string> texts;
    for (const Label& label : scene.intersections)
        texts.insert(label.text);
    const std::string h = LStr255(10014, 1).ToStdString();
    const std::string deg = LStr255(10014, 2).ToStdString();
    for (const char* expected : {"0", "2", "-2", "-12", "10"})
        EXPECT_TRUE(texts.count(expected + h)) << expected;
    for (const char* expected : {"70", "10", "-70"})
        EXPECT_TRUE(texts.count(expected + deg)) << expected;
    EXPECT_FALSE(texts.count("90" + deg));
    // Rows 4..28 on all 12 meridians, row 32 (a polar row) on 6: two labels each.
    EXPECT_EQ(scene.intersections.size(), size_t(2 * (7 * 12 + 6)));
}

TEST_F(LabelledGridTest, PlanetGridHighlightsOnly)
{
    // 72 x 32, all lines off: the zero meridian (column 36), the equator (row 16) and two pole
    // marks, all in the highlight colour.
    LinearGrid grid(72, 32);
    FakeGridScene scene;
    grid.MarkEverything(TRect32(0, 0, 32, 72));
    RecordingPort port;
    grid.DrawLabelledGrid(scene, kLine, kHighlight, 7, false, false, false, true, true);
    int meridian = 0, equator = 0, other = 0;
    for (const Line& line : port.lines) {
        EXPECT_FLOAT_EQ(line.colour.red, TGLColour(kHighlight).red);
        EXPECT_FLOAT_EQ(line.colour.green, 0.0f);
        if (std::fabs(line.from.h - 360) < 1e-3 && std::fabs(line.to.h - 360) < 1e-3)
            ++meridian;
        else if (std::fabs(line.from.v - 180) < 1e-3 && std::fabs(line.to.v - 180) < 1e-3)
            ++equator;
        else
            ++other;
    }
    // Every row but the two cap rows, which count as marked only at column 0.
    EXPECT_EQ(meridian, 30);
    EXPECT_EQ(equator, 72);
    EXPECT_EQ(other, 6); // two arrowheads of three lines
    EXPECT_TRUE(scene.intersections.empty());
}

TEST_F(LabelledGridTest, RunsNeverBridgeUnmarkedRowsOrEndsBehindTheViewer)
{
    LinearGrid grid(72, 36);
    FakeGridScene scene;
    // Rows 10-13 unmarked on the meridian of column 30 (longitude 150).
    grid.MarkEverything(TRect32(0, 0, 36, 72));
    for (int32_t row = 10; row < 14; ++row)
        for (int32_t column : {29, 30})
            grid.UnmarkChunk(column, row);
    {
        RecordingPort port;
        grid.DrawLabelledGrid(scene, kLine, kHighlight, 7, true, false, true, false, false);
        for (const Line& line : port.lines) {
            if (std::fabs(line.from.h - 300) < 1e-3 && std::fabs(line.to.h - 300) < 1e-3) {
                // Each piece spans one row (10 pixels); none lies in rows 10-13 (v 100-140).
                EXPECT_NEAR(std::fabs(line.to.v - line.from.v), 10.0, 1e-3);
                EXPECT_FALSE(line.from.v >= 100 - 1e-3 && line.to.v <= 140 + 1e-3)
                    << line.from.v << " " << line.to.v;
            }
        }
    }
    {
        // Longitudes from 100 degrees on are behind the viewer: no line reaches past h = 200.
        RecordingPort port;
        grid.behindFrom = 100.0;
        grid.DrawLabelledGrid(scene, kLine, kHighlight, 7, true, false, true, false, false);
        ASSERT_FALSE(port.lines.empty());
        for (const Line& line : port.lines) {
            EXPECT_LE(line.from.h, 200.0f);
            EXPECT_LE(line.to.h, 200.0f);
        }
    }
}

} // namespace
