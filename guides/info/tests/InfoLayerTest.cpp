// The information column drawn into a real sky view with a recording renderer on the port: lines
// in order and aligned from each corner, upwards from the bottom corners and downwards while
// printing, the direction marker's arms and the compass placed below the column, visibility
// while scrolling, the dome renderer drawing nothing, and the print measuring.
#include "guides/info/tests/InfoTestSupport.h"

#include "astro/location/TPlanetLocation.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/tests/DrawTestSupport.h"
#include "layers/selection/BodySelection.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/projection/TProjector.h"
#include "skyview/selection/tests/TestSelection.h"

#include <cmath>
#include <string>
#include <vector>

using namespace info_test;
using namespace scene_test;

namespace {

constexpr int16_t kWidth = 400;
constexpr int16_t kHeight = 300;

// An observer whose own lines are fixed texts written through the column's interface.
class LineLocation : public TPlanetLocation
{
public:
    LineLocation() : TPlanetLocation(kEarthID) {}
    void WriteInfoLines(TInfoTextTarget& target) override
    {
        for (const std::string& line : lines)
            target.DrawInfoLine(LStr255(line.c_str()));
    }
    std::vector<std::string> lines{"first", "second line", "third"};
};

// The scene tests' world with the information handler and an observer writing three lines.
class StInfoWorld
{
public:
    StInfoWorld()
    {
        handler = new TInfoLH();
        handler->InitDefaults();
        scene.mHandlers.AddHandler(handler);
        scene.situation = std::make_unique<TSituation>(nullptr, true);
        observer = new LineLocation();
        scene.situation->SetLocation(observer, false, false);
        situation = scene.situation.get();
        layer = dynamic_cast<TInfoLayer*>(situation->FindLayerById(TInfoLH::kID));
        if (layer != nullptr) {
            TInfoOptions& options = layer->GetInfoOptions();
            options.SetDefaults();
            options.mShowOnlyWhileScrolling = false;
            options.mShowGaze = false;
            options.mShowCompass = false;
        }
    }

    layer_test::StProgramResources resources;
    InfoTestEdition edition;
    StSceneWorld scene;
    TInfoLH* handler = nullptr;       // owned by the list
    TSituation* situation = nullptr;  // the scene world's
    LineLocation* observer = nullptr; // the situation's
    TInfoLayer* layer = nullptr;      // the situation's
};

class InfoLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.resources.IsOpen());
        ASSERT_NE(world.layer, nullptr);
    }
    // One draw of the layer on the port with the recorder attached.
    void DrawLayer(bool moving = false)
    {
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        port.SetPortToPane(sky.scene);
        recorder = drawtest::RecordingRenderer();
        port.SetOpenGLRenderer(&recorder);
        world.layer->Draw(sky.scene, TRect32{}, moving);
        port.GetFontMetrics(metrics);
        port.SetOpenGLRenderer(nullptr);
    }
    TInfoOptions& Options() { return world.layer->GetInfoOptions(); }

    StInfoWorld world;
    StSceneWindow sky{world.situation, kWidth, kHeight};
    drawtest::RecordingRenderer recorder;
    FontMetrics metrics;
};

} // namespace

TEST_F(InfoLayerTest, LinesRunAwayFromEachCorner)
{
    const std::vector<std::string> lines{"first", "second line", "third"};
    for (int16_t corner : {int16_t(0), int16_t(1), int16_t(2), int16_t(3), int16_t(5)}) {
        Options().mCorner = corner;
        DrawLayer();
        ASSERT_EQ(recorder.strings, lines) << "corner " << corner;
        const int16_t height = world.layer->GetLineHeight();
        ASSERT_GT(height, 0);
        EXPECT_EQ(height, metrics.ascent + metrics.descent + metrics.leading);
        const bool top = corner == 0 || corner == 1;
        const bool left = corner == 0 || corner == 2;
        const float first = top ? float(10 + metrics.ascent) : float(kHeight - 10 - metrics.descent);
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        for (size_t i = 0; i < lines.size(); ++i) {
            const float step = float(height) * float(i);
            EXPECT_FLOAT_EQ(recorder.stringPositions[i].v, top ? first + step : first - step) << corner << " " << i;
            const float h = left ? 10.0f : float(kWidth - 10 - port.TextWidth(LStr255(lines[i].c_str())));
            EXPECT_FLOAT_EQ(recorder.stringPositions[i].h, h) << corner << " " << i;
        }
        EXPECT_EQ(world.layer->GetPenLine(), int(first) + (top ? 3 : -3) * height);
    }
}

TEST_F(InfoLayerTest, TheCompassAndTheMarkerFollowTheColumn)
{
    Options().mCorner = 0;
    Options().mShowCompass = true;
    DrawLayer();
    const int16_t height = world.layer->GetLineHeight();
    const int16_t pen = world.layer->GetPenLine();
    FRect square;
    world.layer->GetCompassRect(TPoint16{10, 10}, TPoint16{int16_t(kHeight - 10), int16_t(kWidth - 10)}, square);
    EXPECT_FLOAT_EQ(square.top, float(pen));
    EXPECT_FLOAT_EQ(square.bottom, float(pen + 120));
    EXPECT_FLOAT_EQ(square.left, 30.0f);
    EXPECT_FLOAT_EQ(square.right, 150.0f);
    // Without OpenGL the view's four edges are the port's lines from the dial's centre.
    int fromCentre = 0;
    for (const auto& line : recorder.lines)
        fromCentre += std::fabs(line.from.v - (pen + 60.0f)) < 0.01f && std::fabs(line.from.h - 90.0f) < 0.01f;
    EXPECT_GE(fromCentre, 4);
    EXPECT_FALSE(recorder.polygonCounts.empty()); // the plain dial and the wedge

    // The marker: the base 1.5 lines below the pen and 2 inside the edge; the pen 2 further.
    Options().mShowCompass = false;
    Options().mShowDirectionMarker = true;
    DrawLayer();
    const int16_t start = int16_t(10 + metrics.ascent + 3 * height);
    const float baseV = float(start + int(1.5 * height));
    const float baseH = float(10 + 2 * height);
    EXPECT_EQ(world.layer->GetPenLine(), int(baseV) + 2 * height);
    int arms = 0;
    for (const auto& line : recorder.lines)
        arms += line.from.v == baseV && line.from.h == baseH;
    EXPECT_EQ(arms, 2);
    EXPECT_EQ(recorder.strings.size(), 5u); // three lines and the two labels, no mirror line
}

TEST_F(InfoLayerTest, OnlyWhileScrollingAndTheDomeRenderer)
{
    Options().mShowOnlyWhileScrolling = true;
    DrawLayer(false);
    EXPECT_TRUE(recorder.strings.empty());
    DrawLayer(true);
    EXPECT_EQ(recorder.strings.size(), 3u);
    Options().SetOn(false);
    DrawLayer(true);
    EXPECT_TRUE(recorder.strings.empty());
    Options().SetOn(true);
    world.edition.domeRenderer = true;
    DrawLayer(true);
    EXPECT_TRUE(recorder.strings.empty());
}

TEST_F(InfoLayerTest, ReadOutsComeFromTheHandlersTexts)
{
    Options().mShowFieldOfView = true;
    Options().mShowViewCentre = true;
    world.handler->SetLineText(TInfoLH::kFieldOfViewText, LStr255("FOV @1"));
    DrawLayer();
    ASSERT_EQ(recorder.strings.size(), 5u);
    EXPECT_EQ(recorder.strings[3].rfind("RA ", 0), 0u) << recorder.strings[3];
    EXPECT_EQ(recorder.strings[4].rfind("FOV ", 0), 0u) << recorder.strings[4];
    // A template without its marker is written as it is; the change shows at the next draw.
    world.handler->SetLineText(TInfoLH::kFieldOfViewText, LStr255("no marker"));
    DrawLayer();
    EXPECT_EQ(recorder.strings.back(), "no marker");
    // Without a star layer there is no limiting-magnitude line.
    Options().mShowLimitingMagnitude = true;
    DrawLayer();
    EXPECT_EQ(recorder.strings.back(), "no marker");
}

TEST_F(InfoLayerTest, PrintingRunsDownwardsAndMeasuresItsBlock)
{
    Options().mCorner = 3;
    sky.scene->SetPrintingState(true, 2.0);
    world.layer->SetPrintText(false);
    EXPECT_EQ(world.layer->LayerDrawWrapper(sky.scene), 0);
    world.layer->SetPrintText(true);
    TCorvaneGDI& port = TCorvaneGDI::Instance();
    port.SetPortToPane(sky.scene);
    port.SetTextSize(33);
    const int16_t measured = world.layer->LayerDrawWrapper(sky.scene);
    EXPECT_EQ(GetCurrentQuickTimePort()->txSize, 33); // the caller's text state is back
    EXPECT_EQ(Options().GetFontFace().GetSize(), 12);

    DrawLayer();
    const int16_t height = world.layer->GetLineHeight();
    EXPECT_EQ(measured, 3 * height);
    ASSERT_EQ(recorder.strings.size(), 3u);
    // The label font at 9 points times the print scale, below the picture, still right-aligned.
    EXPECT_FLOAT_EQ(recorder.stringPositions[0].v, float(kHeight - 10 + metrics.ascent + 15));
    EXPECT_FLOAT_EQ(recorder.stringPositions[1].v, recorder.stringPositions[0].v + float(height));
    EXPECT_FLOAT_EQ(recorder.stringPositions[0].h, float(kWidth - 10 - port.TextWidth(LStr255("first"))));
    EXPECT_EQ(Options().GetFontFace().GetSize(), 12);
    sky.scene->SetPrintingState(false, 1.0);
}

namespace {

// A selected object whose distance the test sets (negative: it knows none).
class DistantSelection : public TestSelection
{
public:
    DistantSelection(const std::string& name, double metres) : TestSelection(name), mMetres(metres) {}
    TSelection* Clone() const override { return new DistantSelection(*this); }
    double GetDistance(SelectionSituation*) const override { return mMetres; }

private:
    double mMetres;
};

// A selected solar-system body, as the planet selection answers for it.
class DistantBody : public DistantSelection, public TBodySelection
{
public:
    DistantBody(const std::string& name, int32_t identifier) : DistantSelection(name, 6.9e10), mIdentifier(identifier) {}
    TSelection* Clone() const override { return new DistantBody(*this); }
    int32_t GetBodyIdentifier() const override { return mIdentifier; }

private:
    int32_t mIdentifier;
};

} // namespace

TEST_F(InfoLayerTest, TheTitleLineAndTheSelectionsDistance)
{
    world.observer->lines.clear();
    DistantSelection vega("Vega", 2.4e17);
    world.situation->SetSelection(&vega);
    TInfoLayer::SetTitleLineCounts(499, 0);
    DrawLayer();
    ASSERT_FALSE(recorder.strings.empty());
    EXPECT_EQ(recorder.strings[0], "Selected: Vega"); // the 500th
    DrawLayer();
    EXPECT_EQ(recorder.strings[0], "Vega"); // the 501st takes the short form
    int32_t selectionCount = 0, flightCount = 0;
    TInfoLayer::GetTitleLineCounts(selectionCount, flightCount);
    EXPECT_EQ(selectionCount, 501);
    EXPECT_EQ(flightCount, 0);

    // The title line is written even while the read-outs are hidden.
    Options().mShowOnlyWhileScrolling = true;
    DrawLayer(false);
    EXPECT_EQ(recorder.strings, (std::vector<std::string>{"Vega"}));
    Options().mShowOnlyWhileScrolling = false;

    // The distances: the observer's, then the selection's only for a known distance.
    Options().mShowDistances = true;
    world.handler->SetLineText(TInfoLH::kSelectionDistanceText, LStr255("@2 at @1"));
    DrawLayer();
    ASSERT_EQ(recorder.strings.size(), 3u);
    EXPECT_EQ(recorder.strings[2].rfind("Vega at ", 0), 0u) << recorder.strings[2];
    DistantSelection unknown("Nowhere", -1.0);
    world.situation->SetSelection(&unknown);
    DrawLayer();
    EXPECT_EQ(recorder.strings.size(), 2u); // no "-1" distance

    // A selected Sun gets the observer's line only; any other body its own line as well.
    DistantBody sun("Sun", 1);
    world.situation->SetSelection(&sun);
    DrawLayer();
    ASSERT_EQ(recorder.strings.size(), 2u);
    EXPECT_EQ(recorder.strings[0], "Sun");
    DistantBody mercury("Mercury", 2);
    world.situation->SetSelection(&mercury);
    DrawLayer();
    ASSERT_EQ(recorder.strings.size(), 3u);
    EXPECT_EQ(recorder.strings[2].rfind("Mercury at ", 0), 0u) << recorder.strings[2];
    world.situation->SetSelection(nullptr);
    TInfoLayer::SetTitleLineCounts(0, 0);
}
