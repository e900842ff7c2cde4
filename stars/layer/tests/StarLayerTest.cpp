// The star layer's limits and proper-motion state, one star's drawing on each canvas path, and
// the star options' stored forms.

#include "stars/layer/StarCanvas.h"
#include "stars/layer/StarDrawing.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptionRow.h"
#include "stars/layer/TStarOptions.h"
#include "stars/layer/tests/StarSituationWorld.h"
#include "astro/TTime.h"

#include "foundation/streams/LHandleStream.h"
#include "layers/tests/LayerFakes.h"
#include "foundation/valuelist/TValueList.h"
#include "math/TCartesian.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TGLColour.h"
#include "render/labels/TNameDrawer.h"
#include "render/labels/TNameList.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void UseResources()
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    ASSERT_EQ(result, 0);
}

class RecordingCanvas : public StarCanvas {
public:
    explicit RecordingCanvas(Path path) : mPath(path) {}
    Path GetPath() const override { return mPath; }
    bool SkyToWindow(const TCartesian& d, FPoint& out) override
    {
        out = FPoint{float(-d.z * 1000.0), float(d.y * 1000.0)};
        return d.x > 0;
    }
    double RadiansPerPixel() const override { return 0.001; }
    void DrawSprite(const FPoint& c, float size, const TGLColour*, bool, bool) override { sprites.push_back({c, size}); }
    void PaintStarDisc(int32_t x, int32_t y, int32_t radius, const TGLColour*) override
    {
        discs.push_back({x, y, radius});
    }
    void PlotStar(int32_t size, int32_t x, int32_t y, const TGLColour* colour) override
    {
        plots.push_back({size, x, y});
        plotColours.push_back(colour);
    }
    void PaintOval(const FRect& r) override { ovals.push_back(r); }
    void DrawLine(const FPoint& a, const FPoint& b, const TGLColour&) override { lines.push_back({a, b}); }

    struct Sprite {
        FPoint centre;
        float size;
    };
    struct Int3 {
        int32_t a, b, c;
    };
    std::vector<Sprite> sprites;
    std::vector<Int3> discs, plots;
    std::vector<const TGLColour*> plotColours;
    std::vector<FRect> ovals;
    std::vector<std::pair<FPoint, FPoint>> lines;

private:
    Path mPath;
};

TEST(StarLayerLimits, OffsetSkyCapAndViewJump)
{
    const struct {
        int16_t adjusted, view;
        int32_t offset, sky;
        bool jumped;
        int16_t current, base;
    } cases[] = {
        {680, 600, 80, 1000, false, 680, 610},  // +0.80 raises the base by 0.10
        {680, 600, -80, 1000, false, 680, 600}, // a negative offset leaves the base
        {700, 700, 0, 400, false, 500, 700},    // a 4.00 sky caps at 5.00
        {1200, 1200, 0, 1000, true, 899, 1200}, // a view jump turns 12.00 into 8.99
        {850, 850, 0, 1000, true, 850, 850},    // and leaves 8.50
    };
    for (const auto& c : cases) {
        StarLimits limits = TStarLayer::ComputeLimits(c.adjusted, c.view, c.view, false, c.offset, c.sky, c.jumped);
        EXPECT_EQ(limits.current, c.current) << c.adjusted << " " << c.sky;
        EXPECT_EQ(limits.base, c.base) << c.adjusted;
    }
}

TEST(StarLayerLimits, ProperMotionStateFromScaleAndTime)
{
    int32_t threshold = -1;
    EXPECT_FALSE(TStarLayer::ComputeMotionPass(4.84813681109536e-06, 0.0, true, false, threshold));
    EXPECT_EQ(threshold, 0);
    EXPECT_FALSE(TStarLayer::ComputeMotionPass(4.84813681109536e-06, 0.5, false, false, threshold));
    EXPECT_FALSE(TStarLayer::ComputeMotionPass(4.84813681109536e-06, 0.5, true, true, threshold));
    // One arcsecond a pixel, 50 years: five pixels are 100 mas/yr, 250 units.
    EXPECT_TRUE(TStarLayer::ComputeMotionPass(4.84813681109536e-06, -0.5, true, false, threshold));
    EXPECT_EQ(threshold, 250);
    // A wide field over a short span moves nothing visibly.
    EXPECT_FALSE(TStarLayer::ComputeMotionPass(0.01, 0.001, true, false, threshold));
}

class DimSky : public StarSkyHost {
public:
    int32_t GetSkyBackgroundLimit() const override { return limit; }
    int32_t limit = 200;
};

TEST(StarDrawingRules, DaylightDimsByTheSkyLimit)
{
    layer_test::StProgramResources resources;
    TStarLayer layer(nullptr, nullptr);
    DimSky sky;
    layer.SetSkyHost(&sky);
    EXPECT_EQ(layer.DimmedMagnitude(100), 400);
    sky.limit = 600;
    EXPECT_EQ(layer.DimmedMagnitude(100), 100);
}

TEST(StarDrawingRules, VariableRingDotCounts)
{
    EXPECT_EQ(VariableMarkDots(2.0f, 4), 12);
    EXPECT_EQ(VariableMarkDots(1.05f, 3), 8);
    EXPECT_EQ(VariableMarkDots(3.0f, 4), 24);
    EXPECT_EQ(VariableMarkDots(3.0f, 1), 0);
    EXPECT_EQ(VariableMarkDots(3.0f, 5), 0);
    RecordingCanvas canvas(StarCanvas::Path::OpenGL);
    DrawVariableMark(canvas, FPoint{50, 50}, 2.0f, nullptr, 4, true, 1.0);
    EXPECT_EQ(canvas.sprites.size(), 12u);
}

TEST(StarDrawingRules, DiscOnEveryPath)
{
    TGLColour colour(1, 0.5f, 0.5f, 1);
    RecordingCanvas gl(StarCanvas::Path::OpenGL);
    DrawStarDisc(gl, FPoint{10, 20}, 4.0f, &colour, true, false, 0.5);
    ASSERT_EQ(gl.sprites.size(), 1u);
    EXPECT_FLOAT_EQ(gl.sprites[0].size, 2.0f);

    RecordingCanvas off(StarCanvas::Path::Offscreen);
    DrawStarDisc(off, FPoint{10, 20}, 25.0f, &colour, false, false, 1.0);
    ASSERT_EQ(off.discs.size(), 1u);
    EXPECT_EQ(off.discs[0].c, 64);
    EXPECT_EQ(off.discs[0].a, 20);
    EXPECT_EQ(off.discs[0].b, 10);
    DrawStarDisc(off, FPoint{10, 20}, 1.5f, &colour, false, false, 1.0);
    ASSERT_EQ(off.plots.size(), 1u);
    EXPECT_EQ(off.plotColours[0], nullptr); // under two pixels the colour is dropped
    // A point far outside the buffer saturates instead of overflowing.
    DrawStarDisc(off, FPoint{3e9f, -3e9f}, 1.5f, &colour, false, false, 1.0);
    EXPECT_EQ(off.plots.back().b, -2147483647);

    RecordingCanvas port(StarCanvas::Path::Port);
    DrawStarDisc(port, FPoint{10, 20}, 0.5f, nullptr, false, false, 1.0);
    ASSERT_EQ(port.ovals.size(), 1u);
    EXPECT_FLOAT_EQ(port.ovals[0].left, 20 - 0.51f);
    EXPECT_FLOAT_EQ(port.ovals[0].right, 20 - 0.51f + 0.5f);
}

TEST(StarDrawingRules, DoubleBarAndMotionVector)
{
    RecordingCanvas canvas(StarCanvas::Path::OpenGL);
    RGBColor colour{0xBBBB, 0x9999, 0x8000};
    DrawDoubleStarMark(canvas, FPoint{100, 50}, 4.0f, 10.0f, colour, false, 1.0);
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_FLOAT_EQ(canvas.lines[0].second.v - canvas.lines[0].first.v, 22.0f);
    // A vector too short to see is left out; a long one is drawn.
    DrawProperMotionVector(canvas, 0, 0, TCartesian(1, 0, 0), 1, 1, 1.0f, colour, false, 1.0, 0.03, -1);
    EXPECT_EQ(canvas.lines.size(), 1u);
    DrawProperMotionVector(canvas, 0, 0, TCartesian(1, 0, 0), 2500, 0, 1.0f, colour, false, 1.0, 0.03, -1);
    EXPECT_EQ(canvas.lines.size(), 2u);
}

TEST(StarOptionsForms, ValueListAndStreamRoundTrip)
{
    UseResources();
    TStarOptions options;
    options.SetNameAndNumber(9000, LStr255("Stars"));
    options.mLabelStyle = 5;
    options.mProperMotionOn = false;
    options.mNearbyMagnitudeLimit = 650;
    options.mDistanceCutOn = true;
    options.mDistanceCutLow = 300.5;
    options.mMarkVariables.SetImmediately(true);
    options.mVectorScale = 0.07;
    TValueList values;
    options.WriteValueList(values);
    TStarOptions fromList;
    fromList.SetNameAndNumber(9000, LStr255("Stars"));
    fromList.ReadValueList(values);
    EXPECT_EQ(fromList.mLabelStyle, 5);
    EXPECT_FALSE(fromList.mProperMotionOn);
    EXPECT_EQ(fromList.mNearbyMagnitudeLimit, 650);
    EXPECT_TRUE(fromList.mDistanceCutOn);
    EXPECT_DOUBLE_EQ(fromList.mDistanceCutLow, 300.5);
    EXPECT_TRUE(fromList.mMarkVariables.GetState());
    EXPECT_DOUBLE_EQ(fromList.mVectorScale, 0.07);

    LHandleStream stream;
    options.WriteStream(stream, 30);
    stream.SetMarker(0, streamFrom_Start);
    EXPECT_EQ(uint32_t(stream.ReadSInt32()), FourCC("StOp")); // the options list reads the class id
    TStarOptions fromStream;
    fromStream.ReadStream(stream, 30);
    EXPECT_EQ(fromStream.mLabelStyle, 5);
    EXPECT_EQ(fromStream.mNearbyMagnitudeLimit, 650);
    EXPECT_DOUBLE_EQ(fromStream.mDistanceCutLow, 300.5);
    EXPECT_TRUE(fromStream.mMarkVariables.GetState());
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

TEST(StarOptionsForms, Defaults)
{
    TStarOptions options;
    EXPECT_EQ(options.GetClassID(), FourCC("StOp"));
    EXPECT_EQ(options.mLabelStyle, 1);
    EXPECT_TRUE(options.mProperMotionOn);
    EXPECT_FALSE(options.mCatalogueWhileAway);
    EXPECT_EQ(options.mNearbyMagnitudeLimit, 500);
    EXPECT_DOUBLE_EQ(options.mDistanceCutLow, 217.4422);
    EXPECT_DOUBLE_EQ(options.mDistanceCutHigh, 326163.3);
    EXPECT_EQ(options.GetBrightLimit(), -200);
}

TEST(StarOptionsCommands, MarksSwitchAsOneUndoableChange)
{
    UseResources();
    TStarOptions options;
    options.SetNameAndNumber(9000, LStr255("Stars"));
    options.GetEnabled().SetImmediately(true);
    layer_test::FakeSituation situation;
    for (int32_t command : {TStarOptions::kMarkVariablesCommand, TStarOptions::kMarkDoublesCommand}) {
        bool enabled = false, usesMark = false;
        uint16_t mark = 99;
        LStr255 name;
        options.FindCommandStatus(&situation, command, enabled, usesMark, mark, name);
        EXPECT_TRUE(enabled);
        EXPECT_TRUE(usesMark);
        EXPECT_EQ(mark, 0);
        EXPECT_TRUE(options.ObeyCommand(&situation, command));
        ASSERT_NE(situation.applied, nullptr);
        bool on = false;
        EXPECT_TRUE(situation.applied->GetBool(options.MakeKey(10110, command == 5208 ? 12 : 13), on));
        EXPECT_TRUE(on);
        EXPECT_EQ(situation.undoItem, 62);
        options.ReadValueList(*situation.applied);
        options.FindCommandStatus(&situation, command, enabled, usesMark, mark, name);
        EXPECT_EQ(mark, TOptions::kCheckMark);
    }
    EXPECT_EQ(situation.applications, 2);
    options.GetEnabled().SetImmediately(false);
    bool enabled = true, usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    options.FindCommandStatus(&situation, 5208, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(options.GetToggleCommand(), 5201);
    EXPECT_EQ(options.GetOptionsCommand(), 5101);
    EXPECT_EQ(options.GetLabelsCommand(), 5121);
}

TEST(StarOptionsForms, ColoursClassesAndThePanelSwitchRoundTrip)
{
    UseResources();
    TStarOptions options;
    options.SetNameAndNumber(9000, LStr255("Stars"));
    options.mVectorColour = {1, 2, 3};
    options.mVectorColour2 = {4, 5, 6};
    options.mBinaryMarkColour = {7, 8, 9};
    options.mMarkColour2 = {10, 11, 12};
    options.mExoplanetMarkColour = {13, 14, 15};
    options.mShowFaintClass[0] = false;
    options.mShowFaintClass[4] = true;
    options.mPanelSwitchA = false;
    TValueList values;
    options.WriteValueList(values);
    TStarOptions fromList;
    fromList.SetNameAndNumber(9000, LStr255("Stars"));
    fromList.ReadValueList(values);
    EXPECT_EQ(fromList.mVectorColour.blue, 3);
    EXPECT_EQ(fromList.mVectorColour2.red, 4);
    EXPECT_EQ(fromList.mBinaryMarkColour.green, 8);
    EXPECT_EQ(fromList.mMarkColour2.blue, 12);
    EXPECT_EQ(fromList.mExoplanetMarkColour.red, 13);
    EXPECT_FALSE(fromList.mShowFaintClass[0]);
    EXPECT_TRUE(fromList.mShowFaintClass[4]);
    EXPECT_FALSE(fromList.mPanelSwitchA);

    // The stream's star part is 150 bytes and ends with the exoplanet marks' colour; the panel
    // switch is not in it.
    LHandleStream base;
    options.TMagnitudeOptions::WriteStream(base, 30);
    LHandleStream stream;
    options.WriteStream(stream, 30);
    EXPECT_EQ(stream.GetLength() - base.GetLength(), 150);
    stream.SetMarker(4, streamFrom_Start);
    TStarOptions fromStream;
    fromStream.ReadStream(stream, 30);
    EXPECT_EQ(fromStream.mExoplanetMarkColour.blue, 15);
    EXPECT_TRUE(fromStream.mPanelSwitchA);
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
}

} // namespace

namespace {

// A scene that collects names and keeps what it is handed.
class CollectingScene : public layer_test::FakeScene {
public:
    bool IsCollectingNames() const override { return collecting; }
    void AddNameList(TNameList* list, double scale) override
    {
        lists.emplace_back(list);
        scales.push_back(scale);
    }
    bool collecting = true;
    std::vector<std::unique_ptr<TNameList>> lists;
    std::vector<double> scales;
};

TEST(StarLabels, LabelsGoToTheFramesListWhichTheSceneGetsWhenTheLayerHasDrawn)
{
    UseResources();
    TStarLayer layer(nullptr, nullptr);
    RecordingCanvas canvas(StarCanvas::Path::OpenGL);
    layer.SetCanvas(&canvas);
    layer.GetStarOptions().GetLabelsSwitch().SetImmediately(true);
    CollectingScene scene;
    layer.SetScene(&scene, false);
    ASSERT_NE(layer.GetLabelList(), nullptr);
    layer.mDrawRect = FRect{0, 0, 100, 100};
    layer.AddStarLabel(TCartesian(1.0, 0.05, -0.05), "Vega", 3, 77, false);
    layer.AddStarLabel(TCartesian(-1.0, 0.0, 0.0), "Behind", 3, 78, false); // not projected
    ASSERT_EQ(layer.GetLabelList()->GetCount(), 1);
    EXPECT_EQ(layer.GetLabelList()->GetFirst()->key, 103);
    EXPECT_EQ(layer.GetLabelList()->GetFirst()->identifier, 77);
    EXPECT_EQ(layer.GetLabelList()->GetOwnerIdentifier(), TStarLayer::kID);
    // Not collecting: no list, and labels go nowhere.
    scene.collecting = false;
    layer.SetScene(&scene, false);
    EXPECT_EQ(layer.GetLabelList(), nullptr);
    layer.AddStarLabel(TCartesian(1.0, 0.05, -0.05), "Vega", 3, 77, false);
    scene.collecting = true;
    layer.Draw(&scene, TRect32(0, 0, 100, 100), false);
    ASSERT_EQ(scene.lists.size(), 1u);
    EXPECT_EQ(layer.GetLabelList(), nullptr);
}

} // namespace

// A sky view's star layer asks its own situation for the time and the observer; another host can
// stand in, and giving none goes back to the situation's.
TEST(StarLayerSky, ASkyViewsStarLayerAsksItsSituation)
{
    UseResources();
    star_test::StarSituation world;
    TStarLayer& layer = world.StarLayer();
    ASSERT_NE(&layer.GetSkyHost(), &DefaultStarSkyHost());
    world.situation->GetTime().SetJulianDate(2460705.375);
    EXPECT_DOUBLE_EQ(layer.GetSkyHost().GetCenturiesTT(), world.situation->GetTime().GetCenturiesTT());
    EXPECT_GT(layer.GetSkyHost().GetCenturiesTT(), 0.25);
    // No body under the observer yet: the Sun's centre, no motion.
    EXPECT_EQ(layer.GetSkyHost().GetObserverPosition().Length(), 0.0);
    EXPECT_EQ(layer.GetSkyHost().GetAberration().Length(), 0.0);
    EXPECT_EQ(layer.GetSkyHost().GetSkyBackgroundLimit(), 1000);

    StarSkyHost other;
    StarSkyHost& own = layer.GetSkyHost();
    layer.SetSkyHost(&other);
    EXPECT_EQ(&layer.GetSkyHost(), &other);
    layer.SetSkyHost(nullptr);
    EXPECT_EQ(&layer.GetSkyHost(), &own);
}

// The frame's observer moves each star once: the parallax from its place, then the aberration of
// its motion; a layer at rest at the Sun leaves the stars where the catalogue has them.
TEST(StarLayerSky, StarsAreSeenWithTheParallaxAndAberrationOfTheFramesObserver)
{
    layer_test::StProgramResources resources;
    class MovingObserver : public StarSkyHost {
    public:
        TCartesian GetObserverPosition() const override { return TCartesian(1.0, 0.0, 0.0); }
        TCartesian GetAberration() const override { return TCartesian(0.0, 1e-4, 0.0); }
    } observer;
    TStarLayer layer(nullptr, nullptr);
    const TCartesian star(0.0, 0.0, 1.0);
    TCartesian seen = star;
    layer.SetScene(nullptr, false);
    layer.ToSeenDirection(seen, 1.0);
    EXPECT_EQ(seen.x, star.x);
    EXPECT_EQ(seen.y, star.y);

    layer.SetSkyHost(&observer);
    layer.SetScene(nullptr, false);
    layer.ToSeenDirection(seen, 1.0);
    const double arcsecond = 4.84813681109536e-6;
    EXPECT_NEAR(-seen.x / arcsecond, 1.0, 1e-6);   // away from the observer's place
    EXPECT_NEAR(seen.y, 1e-4, 1e-12);              // towards its motion
    seen = star;
    layer.ToSeenDirection(seen, 0.0);               // no parallax: the aberration alone
    EXPECT_EQ(seen.x, 0.0);
    EXPECT_NEAR(seen.y, 1e-4, 1e-12);
}

// The star layer's options, its handler's two sets and the options browser's star row share the
// layer's name and number: a value list that the situation applies through the handler's defaults
// (the way the menus and the options browser change the stars) reaches the layer's options.
TEST(StarOptionsForms, TheLayerAndItsHandlersSetsShareTheStarLayersNameAndKeys)
{
    UseResources();
    star_test::StarSituation world;
    TLayerHandler* handler = world.world.mHandlers.GetHandler(9000);
    ASSERT_NE(handler, nullptr);
    auto* defaults = dynamic_cast<TStarOptions*>(handler->GetDefaultOptions());
    auto* saved = dynamic_cast<TStarOptions*>(handler->GetSavedOptions());
    ASSERT_NE(defaults, nullptr);
    ASSERT_NE(saved, nullptr);
    EXPECT_NE(defaults, saved);
    TStarOptions& own = world.StarLayer().GetStarOptions();
    for (const TStarOptions* options : {static_cast<const TStarOptions*>(defaults), static_cast<const TStarOptions*>(saved), static_cast<const TStarOptions*>(&own)}) {
        EXPECT_EQ(options->GetHandlerID(), 9000);
        EXPECT_EQ(options->MakeKey(TStarOptions::kKeyList, 1).ToStdString().rfind("Stars", 0), 0u);
        LStr255 name;
        options->GetLayerName(name);
        EXPECT_EQ(name.ToStdString(), "Stars");
    }
    LStr255 label;
    TStarOptionRow(TStarOptionRow::Kind::Group, world.situation.get(), &own).GetLabel(label);
    EXPECT_EQ(label.ToStdString(), "Stars");

    own.GetEnabled().SetImmediately(true);
    TValueList values;
    own.WriteValueList(values);
    defaults->GetEnabled().SetImmediately(false);
    defaults->ReadValueList(values);
    EXPECT_TRUE(defaults->GetEnabled().GetState());
    own.GetEnabled().SetImmediately(false);
    TValueList off;
    own.WriteValueList(off);
    defaults->ReadValueList(off);
    EXPECT_FALSE(defaults->GetEnabled().GetState());
}
