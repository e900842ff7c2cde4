// The Orion figure of the built figure set drawn into a 512 x 512 off-screen OpenGL frame: every
// line goes through the projected places of its stars; the labels go to the layer; without OpenGL
// the same lines go to the drawing port in its own colour; figures that cannot reach the view are
// culled by angle, Hydra's far stars included.

#include "guides/constellations/TConstellationDI.h"

#include "foundation/strings/LString.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/tests/RecordingPort.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include "cmake/TestPaths.h"
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int16_t kSide = 512;
constexpr double kDeg = M_PI / 180.0;

TCartesian FromDegrees(double raDegrees, double decDegrees)
{
    return TCartesian(std::cos(decDegrees * kDeg) * std::cos(raDegrees * kDeg),
                      std::cos(decDegrees * kDeg) * std::sin(raDegrees * kDeg),
                      std::sin(decDegrees * kDeg));
}

class Scene : public TRenderScene
{
public:
    explicit Scene(TProjector& projector) : mProjector(projector) {}
    TProjector& GetProjector() override { return mProjector; }
    void GetViewRect(FRect& r) const override { r = FRect(0, 0, kSide, kSide); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& p) override { p = TCartesian(0, 0, 0); }

private:
    TProjector& mProjector;
};

// The layer's side of the drawing, recording the labels.
class RecordingLayer : public AsterismDrawingHost
{
public:
    AsterismFrame GetFrame(TRenderScene*) const override
    {
        AsterismFrame frame;
        frame.hasStars = true;
        return frame;
    }
    double GetStickFigureLevel() const override { return 1.0; }
    double GetLabelLevel() const override { return 0.5; }
    double GetStickFigureLineWidth() const override { return 3.0; }
    void SetStickFigureColour(TRenderScene*) override
    {
        const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&white);
        ++colourSet;
    }
    int32_t GetFigureSetID() const override { return chosen; }
    void DrawConstellationLabel(TRenderScene*, const TCartesian& direction, const LString& second,
                                const LString& text, uint8_t number, double level) override
    {
        labels.push_back({std::string(text.Chars(), text.Length()),
                          std::string(second.Chars(), second.Length())});
        EXPECT_EQ(number, 100);
        EXPECT_EQ(level, 0.5);
        EXPECT_NEAR(direction.Dot(direction), 1.0, 1e-9);
    }
    int32_t chosen = 0;
    int colourSet = 0;
    std::vector<std::pair<std::string, std::string>> labels;
};

class AsterismDrawing : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        drawertest::UseProgramResources();
        sPane = new drawertest::TTestPane(kSide, kSide);
        sDrawer = new TOpenGLDrawer;
        sDrawer->AttachToPane(sPane);
    }
    void SetUp() override
    {
        item = std::make_unique<TConstellationDI>();
        item->LoadFigureSets(TestProgramPath("/Data/Figures/"));
        ASSERT_EQ(item->GetStandardSetID(), 6014)
            << "build the figure files (target nc_constellation_data) first";
        projector = std::make_unique<TFlatProjector>(float(kSide), float(kSide), 0.0, 0.0, &host);
        projector->Initialise(50.0 * kDeg, 50.0 * kDeg);
        projector->SetGazeVector(4, FromDegrees(84.0, 2.0), false);
        scene = std::make_unique<Scene>(*projector);
    }
    void TearDown() override { item.reset(); }
    // The brightest red component within a pixel of the window point.
    static int LitNear(const FPoint& p)
    {
        int best = 0;
        for (int dv = -1; dv <= 1; ++dv)
            for (int dh = -1; dh <= 1; ++dh) {
                TGLColour c;
                if (sDrawer->ReadPixel(int(p.h) + dh, int(p.v) + dv, c))
                    best = std::max(best, int(c.red * 255 + 0.5f));
            }
        return best;
    }

    static drawertest::TTestPane* sPane;
    static TOpenGLDrawer* sDrawer;
    FakeProjectorHost host;
    std::unique_ptr<TFlatProjector> projector;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<TConstellationDI> item;
};
drawertest::TTestPane* AsterismDrawing::sPane = nullptr;
TOpenGLDrawer* AsterismDrawing::sDrawer = nullptr;

} // namespace

TEST_F(AsterismDrawing, OrionsLinesGoThroughTheProjectedStars)
{
    ASSERT_TRUE(sDrawer->IsReady());
    ASSERT_TRUE(sDrawer->MakeCurrent());
    SetOpenGLRenderer(sDrawer);
    gClippedPen.SetClipRect(TRect32(0, 0, kSide, kSide));
    sDrawer->SetDrawMode(1);
    sDrawer->Clear(TGLColour(0, 0, 0, 1));
    RecordingLayer layer;
    layer.chosen = item->GetStandardSetID();
    item->DrawChosenFigures(scene.get(), &layer);
    glFinish();
    EXPECT_EQ(layer.colourSet, 1);
    const TAsterism* orion = item->FindFigure(LStr255("Constellation Figures"), LStr255("Orion"));
    ASSERT_NE(orion, nullptr);
    ASSERT_GE(orion->GetLines().size(), 10u);
    AsterismFrame frame;
    int checked = 0;
    for (const auto& line : orion->GetLines()) {
        FPoint a, b;
        ASSERT_TRUE(line->GetEndA().GetWindowPoint(frame, scene.get(), a));
        ASSERT_TRUE(line->GetEndB().GetWindowPoint(frame, scene.get(), b));
        for (double t : {0.25, 0.5, 0.75}) {
            const FPoint p{float(a.v + t * (b.v - a.v)), float(a.h + t * (b.h - a.h))};
            if (p.v < 2 || p.h < 2 || p.v > kSide - 3 || p.h > kSide - 3)
                continue;
            EXPECT_GT(LitNear(p), 100) << "line at " << p.h << ", " << p.v;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    SetOpenGLRenderer(nullptr);
    sDrawer->EndDrawing();

    item->DrawChosenFigureLabels(scene.get(), &layer);
    EXPECT_EQ(layer.labels.size(), 89u);
    layer.chosen = 0;
    layer.labels.clear();
    item->DrawChosenFigureLabels(scene.get(), &layer);
    EXPECT_TRUE(layer.labels.empty());
}

TEST_F(AsterismDrawing, FiguresAreCulledByAngleWithHydraWhole)
{
    const TAsterismGroup& figures = *item->GetFigureSets()[1];
    const TAsterism* orion = figures.FindAsterismByConstellation(59);
    const TAsterism* crux = figures.FindAsterismByConstellation(29);
    const TAsterism* hydra = figures.FindAsterismByConstellation(41);
    ASSERT_TRUE(orion && crux && hydra);
    EXPECT_TRUE(orion->MayBeInView(*scene));
    EXPECT_FALSE(crux->MayBeInView(*scene));
    // A narrow view on Hydra's tail star (pi Hya, 65 degrees from the figure's centre).
    projector->Initialise(5.0 * kDeg, 5.0 * kDeg);
    projector->SetGazeVector(4, FromDegrees(211.59, -26.68), false);
    EXPECT_TRUE(hydra->MayBeInView(*scene));
    EXPECT_FALSE(orion->MayBeInView(*scene));
}

TEST_F(AsterismDrawing, WithoutOpenGLTheLinesGoToThePortInItsColour)
{
    SetOpenGLRenderer(nullptr);
    gClippedPen.SetClipRect(TRect32(0, 0, kSide, kSide));
    RecordingPort port;
    port.foreColour = RGBColor{0xFFFF, 0x8000, 0};
    port.opacity = 0.75;
    // The port's colour as the layer leaves it; the intensity has no effect here.
    const TAsterism* orion = item->FindFigure(LStr255("Constellation Figures"), LStr255("Orion"));
    ASSERT_NE(orion, nullptr);
    AsterismFrame frame;
    frame.hasStars = true;
    orion->DrawLines(frame, scene.get(), 0.25, 2.0);
    ASSERT_EQ(port.lines.size(), orion->GetLines().size());
    for (size_t i = 0; i < port.lines.size(); ++i) {
        const RecordingPort::Line& drawn = port.lines[i];
        EXPECT_FLOAT_EQ(drawn.colour.red, 1.0f);
        EXPECT_NEAR(drawn.colour.green, 0.5, 0.001);
        EXPECT_FLOAT_EQ(drawn.colour.blue, 0.0f);
        EXPECT_FLOAT_EQ(drawn.colour.alpha, 0.75f);
        EXPECT_FLOAT_EQ(drawn.width, 2.0f);
        EXPECT_EQ(drawn.stipple, 0);
        FPoint a, b;
        ASSERT_TRUE(orion->GetLines()[i]->GetEndA().GetWindowPoint(frame, scene.get(), a));
        ASSERT_TRUE(orion->GetLines()[i]->GetEndB().GetWindowPoint(frame, scene.get(), b));
        EXPECT_NEAR(drawn.from.h, a.h, 0.01);
        EXPECT_NEAR(drawn.from.v, a.v, 0.01);
        EXPECT_NEAR(drawn.to.h, b.h, 0.01);
        EXPECT_NEAR(drawn.to.v, b.v, 0.01);
    }
    // A figure on the far side of the sky draws nothing.
    port.lines.clear();
    item->FindFigure(LStr255("Constellation Figures"), LStr255("Crux"))
        ->DrawLines(frame, scene.get(), 1.0, 2.0);
    EXPECT_TRUE(port.lines.empty());
}
