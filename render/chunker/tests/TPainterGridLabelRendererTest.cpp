// Grid labels measured and drawn through the drawing port's label painter.
#include "render/chunker/TPainterGridLabelRenderer.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/TLabelPainter.h"
#include "framework/draw/tests/DrawTestSupport.h"

#include <gtest/gtest.h>

using namespace drawtest;

namespace {

// The grid hands the pass scene on; the painter does not read it.
class NoScene : public TLabelPassScene {
public:
    class NoPort : public TLabelTextPort {
    public:
        void ApplyFace(const TLabelFace&, double) override {}
        int16_t GetTextSize() const override { return 12; }
        void SetTextSize(int16_t) override {}
        void GetFontMetrics(TLabelFontMetrics&) const override {}
        float TextWidth(const LString&) const override { return 0.0f; }
        void DrawText(const FPoint&, const LString&, const TLabelFace&, const TGLColour&,
                      float) override
        {
        }
    } port;
    TLabelTextPort& GetTextPort() override { return port; }
    void GetViewRect(FRect& outRect) const override { outRect = FRect(0, 0, 64, 64); }
};

class PainterGridLabelRendererTest : public PortTest {
protected:
    void SetUp() override
    {
        PortTest::SetUp();
        InitDefaultFontFaces();
    }
    TLabelPainter painter;
    TPainterGridLabelRenderer renderer{painter};
    NoScene scene;
};

TEST_F(PainterGridLabelRendererTest, MeasuresNothingUntilThePainterIsBegun)
{
    TLabelFontMetrics metrics;
    EXPECT_EQ(renderer.MeasureText(LStr255("12h"), metrics), 0);

    painter.Begin(nullptr, true);
    painter.SetFont(LStr255("Arial"), 12, RGBColor{0xFFFF, 0, 0}, 1.0, 0);
    const LStr255 text("+30\xA1");
    const int32_t width = renderer.MeasureText(text, metrics);
    EXPECT_GT(width, 0);
    EXPECT_EQ(width, port().TextWidth(text));
    FontMetrics portMetrics;
    port().GetFontMetrics(portMetrics);
    EXPECT_EQ(metrics.ascent, float(portMetrics.ascent));
    EXPECT_EQ(metrics.descent, float(portMetrics.descent));
    EXPECT_EQ(metrics.widest, float(portMetrics.widMax));
    EXPECT_EQ(metrics.leading, float(portMetrics.leading));
}

TEST_F(PainterGridLabelRendererTest, DrawsThroughTheAttachedRendererFadedAndTurned)
{
    RecordingRenderer gl;
    Attach(gl);
    painter.Begin(nullptr, false);
    painter.SetFont(LStr255("Arial"), 12, RGBColor{0xFFFF, 0x8000, 0}, 1.0, 0);
    TLabelFontMetrics metrics;
    const LStr255 text("6h");
    const int32_t width = renderer.MeasureText(text, metrics);
    // A width past the 16-bit range still draws (the painter takes it saturated).
    for (const int32_t w : {width, int32_t(100000)}) {
        renderer.DrawLabelString(text, FPoint{20.0f, 10.0f}, 0.5, w, metrics, scene, 0.5);
    }
    ASSERT_EQ(gl.labels.size(), 2u);
    EXPECT_EQ(gl.labels[0], "6h");
    EXPECT_EQ(gl.labelAnchors[0].v, 20.0f);
    EXPECT_EQ(gl.labelAnchors[0].h, 10.0f);
    EXPECT_DOUBLE_EQ(gl.labelAngles[0], 0.5);
    EXPECT_NEAR(gl.labelColours[0].red, 0.5f, 1e-4);
    EXPECT_NEAR(gl.labelColours[0].green, 0.25f, 1e-3);
    EXPECT_NEAR(gl.labelColours[0].blue, 0.0f, 1e-6);
}

TEST_F(PainterGridLabelRendererTest, WithoutAPassTheLabelStillStandsAtItsAnchor)
{
    // A painter never begun draws plainly with the port's pen at the anchor.
    RecordingRenderer gl;
    Attach(gl);
    TLabelFontMetrics metrics;
    renderer.DrawLabelString(LStr255("0\xA1"), FPoint{30.0f, 4.0f}, 0.0, 20, metrics, scene, 1.0);
    ASSERT_EQ(gl.strings.size(), 1u);
    EXPECT_EQ(gl.stringPositions[0].v, 30.0f);
    EXPECT_EQ(gl.stringPositions[0].h, 4.0f);
}

} // namespace
