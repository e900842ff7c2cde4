// Turned labels through the renderer, directly and through an image, the angle toward the view's
// centre, marked labels, bevels and colour lightness.
#include "framework/draw/tests/DrawTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/MarkedLabels.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/TLabelScene.h"
#include "framework/shell/ColourConversion.h"

#include <cmath>
#include <limits>

using namespace drawtest;

namespace {

class FakeScene : public TLabelScene {
public:
    double GetLabelScale() const override { return scale; }
    bool IsPrinting() const override { return false; }
    bool IsOpenGLReady() const override { return glReady; }
    FRect GetFrameFRect() const override { return frame; }
    bool GetSkyColour(const FPoint&, RGBColor& outColour) const override
    {
        outColour = sky;
        return hasBackground;
    }
    PixMap* GetScreenPixels() override { return &screen; }
    bool LabelsTurnWithView() const override { return turns; }
    double GetLabelTurnPreference() const override { return preference; }
    void DrawLabelBesideObject(const LString& text, const FPoint& anchor, int16_t, const TFontFace&,
                               const RGBColor&, double, double) override
    {
        labels.emplace_back(text.Chars(), text.Length());
        anchors.push_back(anchor);
    }

    double scale = 1.0;
    bool glReady = true;
    FRect frame{0, 0, 600, 800};
    RGBColor sky{0, 0, 0x8000};
    bool hasBackground = true;
    PixMap screen;
    bool turns = false;
    double preference = 90.0;
    std::vector<std::string> labels;
    std::vector<FPoint> anchors;
};

class FakeMapper : public TImageParallelogramMapper {
public:
    void DrawImageParallelogram(const uint8_t* const* rows, const PixMap&, const Rect& source,
                                const FPoint& tl, const FPoint& tr, const FPoint& bl, PixMap&,
                                int kind) override
    {
        ++calls;
        sourceRect = source;
        corners[0] = tl;
        corners[1] = tr;
        corners[2] = bl;
        drawingKind = kind;
        firstPixel = *reinterpret_cast<const uint32_t*>(rows[1]);
        edgeRepeated = rows[0] == rows[1];
    }
    int calls = 0;
    Rect sourceRect{};
    FPoint corners[3];
    int drawingKind = 0;
    uint32_t firstPixel = 0;
    bool edgeRepeated = false;
};

class LabelTest : public PortTest {
protected:
    void SetUp() override
    {
        PortTest::SetUp();
        InitDefaultFontFaces();
        SetImageParallelogramMapper(&mMapper);
    }
    void TearDown() override
    {
        SetImageParallelogramMapper(nullptr);
        SetCurrentLabelScene(nullptr);
        PortTest::TearDown();
    }
    FakeScene mScene;
    FakeMapper mMapper;
};

} // namespace

TEST(LabelAngles, EscapementAndAngleFromTheViewCentre)
{
    EXPECT_EQ(TLabelPainter::EscapementForAngle(0.5), -286);
    EXPECT_EQ(TLabelPainter::EscapementForAngle(std::nan("")), 0);
    FakeScene scene;
    EXPECT_NEAR(GetAngleFromViewCentre(&scene, FPoint{300, 500}), -M_PI / 2, 1e-9);
    EXPECT_NEAR(GetAngleFromViewCentre(&scene, FPoint{400, 400}), 0.0, 1e-9);   // straight below
    EXPECT_EQ(GetAngleFromViewCentre(&scene, FPoint{303, 403}), 0.0);           // within 5 pixels
    scene.preference = 40.0; // k = 1: the centre rises by a whole side, to v = -300
    EXPECT_NEAR(GetAngleFromViewCentre(&scene, FPoint{-300, 500}), -M_PI / 2, 1e-9);
    scene.preference = std::nan("");
    EXPECT_TRUE(std::isfinite(GetAngleFromViewCentre(&scene, FPoint{0, 0})));
    scene.glReady = false;
    EXPECT_EQ(GetAngleFromViewCentre(&scene, FPoint{300, 500}), 0.0);
    EXPECT_EQ(GetAngleFromViewCentre(nullptr, FPoint{300, 500}), 0.0);
}

TEST_F(LabelTest, APainterThatIsNotReadyDrawsPlainlyThroughThePort)
{
    RecordingRenderer renderer;
    Attach(renderer);
    TLabelPainter painter;
    FontMetrics m;
    painter.DrawLabelString(LStr255("M31"), FPoint{20, 30}, 1.0, 20, m, &mScene, 1.0);
    ASSERT_EQ(renderer.strings.size(), 1u);
    EXPECT_EQ(renderer.stringPositions[0].h, 30.0f);
    EXPECT_TRUE(renderer.labels.empty());
    mScene.scale = std::nan("");
    painter.Begin(&mScene, false);
    EXPECT_FALSE(painter.IsReady());
    mScene.scale = 0.0;
    painter.Begin(&mScene, false);
    EXPECT_FALSE(painter.IsReady());
}

TEST_F(LabelTest, WithARendererLabelsAreFadedButKeepTheirAlpha)
{
    RecordingRenderer renderer;
    Attach(renderer);
    TLabelPainter painter;
    painter.Begin(&mScene, false);
    EXPECT_TRUE(painter.IsReady());
    EXPECT_EQ(painter.GetImage(), nullptr);
    painter.SetFont(LStr255("Arial"), 12, RGBColor{65535, 32768, 0}, 1.0, 0);
    FontMetrics m;
    const int16_t width = painter.MeasureText(LStr255("Vega"), m);
    EXPECT_GT(width, 0);
    painter.DrawLabelString(LStr255("Vega"), FPoint{10, 10}, 0.25, width, m, &mScene, 0.5);
    ASSERT_EQ(renderer.labels.size(), 1u);
    EXPECT_NEAR(renderer.labelColours[0].red, 0.5f, 1e-6);
    EXPECT_NEAR(renderer.labelColours[0].green, 0.25f, 1e-4);
    EXPECT_EQ(renderer.labelColours[0].alpha, 1.0f);
    EXPECT_EQ(renderer.labelAngles[0], 0.25);
}

TEST_F(LabelTest, TheImagePathMapsThreeTurnedCorners)
{
    TLabelPainter painter;
    mScene.scale = 2.0;
    painter.Begin(&mScene, false);
    ASSERT_TRUE(painter.IsReady());
    EXPECT_EQ(painter.GetImageRect().bottom, 128);
    EXPECT_EQ(painter.GetImageRect().right, 600);
    GrafPtr first = painter.GetImage();
    ASSERT_NE(first, nullptr);
    painter.Begin(&mScene, false); // a second pass replaces the image
    EXPECT_NE(painter.GetImage(), nullptr);

    painter.SetFont(LStr255("Arial"), 12, RGBColor{65535, 65535, 65535}, 1.0, 0);
    FontMetrics m;
    const int16_t width = painter.MeasureText(LStr255("Deneb"), m);
    ASSERT_GT(width, 0);
    const FPoint anchor{100, 200};
    painter.DrawLabelString(LStr255("Deneb"), anchor, M_PI / 2, width, m, &mScene, 1.0);
    ASSERT_EQ(mMapper.calls, 1);
    EXPECT_EQ(mMapper.drawingKind, 100);
    EXPECT_EQ(mMapper.sourceRect.bottom, m.ascent + m.descent + 2);
    EXPECT_EQ(mMapper.sourceRect.right, width + 1);
    // A quarter turn clockwise: the text runs downward from the anchor.
    EXPECT_NEAR(mMapper.corners[0].v, 100.0f, 1e-3);
    EXPECT_NEAR(mMapper.corners[0].h, 200.0f + (m.ascent + 1), 1e-3);
    EXPECT_NEAR(mMapper.corners[1].v, 100.0f + width + 1, 1e-3);
    EXPECT_NEAR(mMapper.corners[1].h, 200.0f + (m.ascent + 1), 1e-3);
    EXPECT_NEAR(mMapper.corners[2].h, 200.0f - (m.descent + 1), 1e-3);
    EXPECT_EQ(mMapper.firstPixel & 0xFFFFFF, 0x000080u); // laid on the sky colour
    EXPECT_TRUE(mMapper.edgeRepeated);

    // No background layer: the text is laid on black, and nothing fails.
    mScene.hasBackground = false;
    painter.DrawLabelString(LStr255("Deneb"), anchor, 0.0, width, m, &mScene, 1.0);
    EXPECT_EQ(mMapper.firstPixel & 0xFFFFFF, 0u);
    painter.DrawLabelString(LStr255("Deneb"), anchor, 0.0, 32767, m, nullptr, 1.0);
    EXPECT_EQ(mMapper.calls, 2);
}

TEST_F(LabelTest, DirectLabelsDrawOnTheContext)
{
    TLabelPainter painter;
    mScene.scale = 1.0;
    painter.Begin(&mScene, true);
    EXPECT_EQ(painter.GetImage(), nullptr);
    painter.SetFont(LStr255("Arial"), 14, RGBColor{65535, 0, 0}, 1.0, 0);
    FontMetrics m;
    painter.DrawLabelString(LStr255("Rigel"), FPoint{10, 5}, 0.0, 30, m, &mScene, 1.0);
    EXPECT_GT(mCanvas.Count(RGB(255, 0, 0)) + mCanvas.Count(RGB(254, 0, 0)), 0);
    painter.DrawLabelString(LStr255("Rigel"), FPoint{std::numeric_limits<float>::infinity(), 5},
                            std::nan(""), 30, m, &mScene, 1.0);
}

TEST_F(LabelTest, MarkedLabelsDrawAPlusAndTheirTextBeside)
{
    RecordingRenderer renderer;
    Attach(renderer);
    SetCurrentLabelScene(&mScene);
    DrawMarkedLabel(50, 60, FColour{1, 1, 0, 1}, LStr255(""));
    EXPECT_EQ(renderer.lines.size(), 2u);
    EXPECT_TRUE(mScene.labels.empty());
    DrawMarkedLabel(50, 60, FColour{1, 1, 0, 1}, LStr255("Mark"));
    ASSERT_EQ(mScene.labels.size(), 1u);
    EXPECT_EQ(mScene.anchors[0].h, 64.0f);
    EXPECT_EQ(mScene.anchors[0].v, 50.0f);
    EXPECT_EQ(renderer.lines[0].width, 2.0f);
}

TEST_F(PortTest, BevelBoxEdgesAndEtchedLines)
{
    DrawBevelBox(TRect16{10, 10, 20, 20});
    EXPECT_EQ(mCanvas.At(15, 15), RGB(0x44, 0x44, 0x44));
    EXPECT_EQ(mCanvas.At(10, 15), RGB(0x22, 0x22, 0x22)); // left edge
    EXPECT_EQ(mCanvas.At(15, 10), RGB(0x22, 0x22, 0x22)); // top edge
    EXPECT_EQ(mCanvas.At(19, 15), RGB(0x11, 0x11, 0x11)); // one inside the right
    EXPECT_EQ(mCanvas.At(15, 19), RGB(0x11, 0x11, 0x11)); // one inside the bottom
    EXPECT_EQ(mCanvas.At(11, 15), RGB(0x55, 0x55, 0x55));
    port().MoveTo(30, 40);
    DrawEtchedLineTo(50, 40);
    EXPECT_EQ(mCanvas.At(40, 40), RGB(0x91, 0x91, 0x91)); // 0x9088 rounds up
    EXPECT_EQ(mCanvas.At(40, 41), RGB(0xFF, 0xFF, 0xFF));
}

TEST(ColourLightness, LightenDarkenAndInvert)
{
    auto lightness = [](const RGBColor& c) {
        HSLColor hsl;
        RGBToHSL(c, hsl);
        return int(hsl.lightness);
    };
    auto grey = [](uint16_t l) {
        RGBColor c;
        HSLToRGB(HSLColor{0, 0, l}, c);
        return c;
    };
    RGBColor c = grey(65000);
    LightenColor(c, 1000);
    EXPECT_EQ(lightness(c), 65535);
    c = grey(500);
    DarkenColor(c, 1000);
    EXPECT_EQ(lightness(c), 0);
    c = grey(16384);
    InvertColorLightness(c);
    EXPECT_NEAR(lightness(c), 49151, 1);
    c = RGBColor{65535, 65535, 65535};
    InvertColorLightness(c);
    EXPECT_EQ(c, (RGBColor{0, 0, 0}));
}
