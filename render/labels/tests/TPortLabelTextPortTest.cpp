// The label pass's text port over the drawing port: faces reach the port's font, measuring is
// the port's own, and label text stands on its baseline at the origin, on a canvas or through the
// attached renderer.
#include "render/labels/TPortLabelTextPort.h"

#include "render/labels/LabelDrawing.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/tests/DrawTestSupport.h"

#include <cmath>
#include <limits>

using namespace drawtest;

namespace {

class PortLabelTextPortTest : public PortTest {
protected:
    void SetUp() override
    {
        PortTest::SetUp();
        InitDefaultFontFaces();
    }
    TPortLabelTextPort labels;
};

TEST_F(PortLabelTextPortTest, FacesReachThePortScaledAndNeverBelowOnePoint)
{
    struct Case {
        int16_t size;
        double scale;
        int16_t expected;
    };
    for (const Case& c : {Case{12, 1.0, 12}, Case{12, 1.5, 18}, Case{11, 0.5, 5}, Case{1, 0.3, 1},
                          Case{12, 0.0, 1},
                          Case{12, std::numeric_limits<double>::quiet_NaN(), 1}}) {
        labels.ApplyFace(TLabelFace("Arial", c.size, 1), c.scale);
        EXPECT_EQ(labels.GetTextSize(), c.expected) << c.size << " x " << c.scale;
        LStr255 name;
        port().GetTextFaceName(name);
        EXPECT_EQ(name.ToStdString(), "Arial");
    }
    labels.SetTextSize(20);
    EXPECT_EQ(labels.GetTextSize(), 20);
}

TEST_F(PortLabelTextPortTest, MeasuresWithThePortsFont)
{
    const LStr255 text("Orion Nebula");
    labels.ApplyFace(TLabelFace("Arial", 12, 0), 1.0);
    const float small = labels.TextWidth(text);
    EXPECT_EQ(small, float(port().TextWidth(text)));
    FontMetrics portMetrics;
    port().GetFontMetrics(portMetrics);
    TLabelFontMetrics metrics;
    labels.GetFontMetrics(metrics);
    EXPECT_EQ(metrics.ascent, float(portMetrics.ascent));
    EXPECT_EQ(metrics.descent, float(portMetrics.descent));
    EXPECT_EQ(metrics.widest, float(portMetrics.widMax));
    EXPECT_EQ(metrics.leading, float(portMetrics.leading));
    EXPECT_GT(metrics.ascent, 0.0f);

    labels.ApplyFace(TLabelFace("Arial", 12, 0), 2.0);
    EXPECT_GT(labels.TextWidth(text), small * 1.5f);
    EXPECT_EQ(labels.TextWidth(LStr255()), 0.0f);
}

TEST_F(PortLabelTextPortTest, DrawsTheTextOnItsBaselineInItsColour)
{
    const TLabelFace face("Arial", 12, 0);
    labels.ApplyFace(face, 1.0);
    labels.DrawText(FPoint{30.0f, 4.0f}, LStr255("HHH"), face, TGLColour(1, 0, 0, 1), 0.0f);
    const RECT ink = mCanvas.Box(RGB(255, 0, 0));
    ASSERT_GE(ink.left, 0) << "no text drawn";
    EXPECT_GE(ink.left, 4);
    EXPECT_LE(ink.bottom, 30); // capitals stand on the baseline
    EXPECT_GE(ink.bottom, 28);

    // Empty texts and origins that are not finite draw nothing.
    mCanvas.Fill(RGB(255, 255, 255));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    labels.DrawText(FPoint{30.0f, 4.0f}, LStr255(), face, TGLColour(1, 0, 0, 1), 0.0f);
    labels.DrawText(FPoint{nan, 4.0f}, LStr255("HHH"), face, TGLColour(1, 0, 0, 1), 0.0f);
    labels.DrawText(FPoint{30.0f, INFINITY}, LStr255("HHH"), face, TGLColour(1, 0, 0, 1), 0.5f);
    EXPECT_EQ(mCanvas.Count(RGB(255, 0, 0)), 0);
}

TEST_F(PortLabelTextPortTest, ThroughTheRendererTheTextStartsAtTheOrigin)
{
    RecordingRenderer renderer;
    Attach(renderer);
    const TLabelFace face("Arial", 12, 0);
    labels.ApplyFace(face, 1.0);
    labels.DrawText(FPoint{30.0f, 4.0f}, LStr255("Vega"), face, TGLColour(0, 1, 0, 1), 0.0f);
    ASSERT_EQ(renderer.strings.size(), 1u);
    EXPECT_EQ(renderer.strings[0], "Vega");
    EXPECT_EQ(renderer.stringPositions[0].v, 30.0f);
    EXPECT_EQ(renderer.stringPositions[0].h, 4.0f);
}

TEST_F(PortLabelTextPortTest, ThroughGDITheMarkerIsOutlinedUpToScaleTwoAndFilledAbove)
{
    const TLabelFace face("Arial", 12, 0);
    const COLORREF red = RGB(255, 0, 0);
    const FPoint anchor{30.0f, 10.0f};
    // Scale 1: corners (30, 11), (27.5, 18), (32.5, 18): the base column is drawn, the middle of
    // the triangle is not, and the text begins 10 pixels on.
    mCanvas.Fill(RGB(255, 255, 255));
    DrawLabelBesideObject(labels, anchor, LStr255("HHH"), 1, face, TGLColour(1, 0, 0, 1), 1.0, 0.0f);
    EXPECT_EQ(mCanvas.At(18, 30), red) << "the base";
    EXPECT_EQ(mCanvas.At(11, 30), red) << "the tip";
    EXPECT_NE(mCanvas.At(16, 30), red) << "an outline leaves the middle empty";
    int first = -1;
    for (int h = 19; h < 64 && first < 0; ++h)
        for (int v = 0; v < 64; ++v)
            if (mCanvas.At(h, v) == red)
                first = h;
    EXPECT_GE(first, 20);
    EXPECT_LE(first, 22);

    // Scale 3: the unit is 1.8, the triangle from h 11.8 to 24.4 is filled (solid, through the
    // device context of the canvas).
    port().SetPatternsAsSolid(true);
    mCanvas.Fill(RGB(255, 255, 255));
    DrawLabelBesideObject(labels, anchor, LStr255("."), 1, face, TGLColour(1, 0, 0, 1), 3.0, 0.0f);
    EXPECT_EQ(mCanvas.At(20, 30), red) << "filled above scale 2";
    EXPECT_EQ(mCanvas.At(17, 30), red);

    // Kind 0 draws no marker; the text begins 2 pixels on.
    mCanvas.Fill(RGB(255, 255, 255));
    DrawLabelBesideObject(labels, anchor, LStr255("HHH"), 0, face, TGLColour(1, 0, 0, 1), 1.0, 0.0f);
    const RECT ink = mCanvas.Box(red);
    EXPECT_GE(ink.left, 12);
    EXPECT_LE(ink.left, 14);
}

} // namespace
