// The spatial guide lines on a canvas that records what is drawn: splitting, dropping, fading,
// end ticks and the two kinds of labels.
#include "guides/base/TGuideSegmentDrawer.h"
#include "guides/base/tests/RecordingCanvas.h"

#include "foundation/strings/LString.h"
#include "render/colour/TGLColour.h"
#include "render/labels/TNameList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace guide_test;

namespace {

const TGLColour kWhite(1.0f, 1.0f, 1.0f, 0.8f);

TGuideSegmentDrawer MakeDrawer(RecordingCanvas& canvas, bool fade = false, double start = 1.0, double end = 3.0,
                               bool nameLists = false)
{
    return TGuideSegmentDrawer(canvas, 4, TCartesian{0.0, 0.0, 0.0}, kWhite, fade, start, end, 10, nullptr, nameLists);
}

// A segment at x = 1 from h0 to h1 on the window row v = 300 (a window length of h1 - h0).
void DrawAcross(TGuideSegmentDrawer& drawer, double h0, double h1, const LString* label = nullptr)
{
    drawer.DrawSegment(1.0, (h0 - 500.0) / 1000.0, 0.0, nullptr, 1.0, (h1 - 500.0) / 1000.0, 0.0, label);
}

// An end already projected to a window point.
TGuideSegmentEnd EndAt(float v, float h, const LString* label = nullptr)
{
    TGuideSegmentEnd end(1.0, 0.0, 0.0, label);
    end.projected = true;
    end.visible = true;
    end.distance = 1.0;
    end.windowPoint = FPoint{v, h};
    return end;
}

TEST(GuideSegmentDrawer, PiecesAreSplitUntilShortAndThoseNobodySeesAreDropped)
{
    const struct {
        double h0, h1;
        size_t pieces;
    } cases[] = {{450.0, 549.5, 1}, {450.0, 550.0, 2}, {100.0, 900.0, 16}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        TGuideSegmentDrawer drawer = MakeDrawer(canvas);
        DrawAcross(drawer, c.h0, c.h1);
        EXPECT_EQ(canvas.lines.size(), c.pieces) << c.h1 - c.h0;
        EXPECT_EQ(drawer.GetDepth(), 0);
        // Every end is projected once: 2^k pieces cost 2^k + 1 projections.
        EXPECT_EQ(canvas.projections, int(c.pieces) + 1);
    }
    // Both ends hidden (the middle would show): nothing.
    RecordingCanvas hidden;
    TGuideSegmentDrawer drawer = MakeDrawer(hidden);
    drawer.DrawSegment(1.0, -3.0, 0.0, nullptr, 1.0, 3.0, 0.0, nullptr);
    EXPECT_TRUE(hidden.lines.empty());
    // An end at the eye has no direction: not visible, and nothing fails.
    drawer.DrawSegment(0.0, 0.0, 0.0, nullptr, 0.0, 0.0, 0.0, nullptr);
    drawer.DrawSegment(std::nan(""), 0.0, 0.0, nullptr, 1.0, 0.0, 0.0, nullptr);
    EXPECT_TRUE(hidden.lines.empty());
}

TEST(GuideSegmentDrawer, AtTheVisibleSidesEdgeTheLastPieceIsUnderTwelvePixels)
{
    RecordingCanvas canvas;
    TGuideSegmentDrawer drawer = MakeDrawer(canvas);
    // From the view centre to y/x = 3, hidden beyond 2 (h = 2500).
    drawer.DrawSegment(1.0, 0.0, 0.0, nullptr, 1.0, 3.0, 0.0, nullptr);
    ASSERT_FALSE(canvas.lines.empty());
    const RecordingCanvas::Line& last = canvas.lines.back();
    const float length = std::fabs(last.b.h - last.a.h);
    EXPECT_LT(length, 12.0f);
    EXPECT_GT(last.b.h, 2500.0f);
    EXPECT_LT(last.a.h, 2500.0f);
    // A visible end whose window point is no number drops its piece.
    RecordingCanvas broken;
    broken.nanBeyond = 0.2;
    TGuideSegmentDrawer other = MakeDrawer(broken);
    DrawAcross(other, 500.0, 800.0);
    for (const RecordingCanvas::Line& line : broken.lines) {
        EXPECT_FALSE(std::isnan(line.a.h));
        EXPECT_FALSE(std::isnan(line.b.h));
    }
    EXPECT_EQ(other.GetDepth(), 0);
}

TEST(GuideSegmentDrawer, PiecesBeyondOneEdgeOfTheGrownWindowAreDroppedButNotAcrossACorner)
{
    // 150 pixels apart, both 100 pixels above the grown window (v = -200).
    RecordingCanvas above;
    TGuideSegmentDrawer drawer = MakeDrawer(above);
    drawer.DrawSegment(1.0, 0.0, 0.5, nullptr, 1.0, 0.15, 0.5, nullptr);
    EXPECT_TRUE(above.lines.empty());
    EXPECT_EQ(above.projections, 2);
    // Above, and above and left of it: the outcodes differ, so it splits.
    RecordingCanvas corner;
    TGuideSegmentDrawer split = MakeDrawer(corner);
    split.DrawSegment(1.0, 0.0, 0.5, nullptr, 1.0, -0.7, 0.5, nullptr);
    EXPECT_GT(corner.projections, 2);
}

TEST(GuideSegmentDrawer, ColoursFadeWithDistanceEachEndWithOpenGLAndByTheNearerEndThroughTheClippedPen)
{
    // Points along the line of sight project to the view centre: one piece of length 0.
    RecordingCanvas gl;
    gl.openGL = true;
    TGuideSegmentDrawer shaded = MakeDrawer(gl, false, 1.0, 3.0);
    shaded.DrawSegment(2.0, 0.0, 0.0, nullptr, 4.0, 0.0, 0.0, nullptr);
    ASSERT_EQ(gl.lines.size(), 1u);
    EXPECT_FLOAT_EQ(gl.lines[0].colourA.red, 0.5f);
    EXPECT_FLOAT_EQ(gl.lines[0].colourA.alpha, 0.8f);
    EXPECT_FLOAT_EQ(gl.lines[0].colourB.red, 0.0f);
    EXPECT_FLOAT_EQ(gl.lines[0].colourB.alpha, 0.8f);

    RecordingCanvas plain;
    TGuideSegmentDrawer unfaded = MakeDrawer(plain, false, 1.0, 3.0);
    unfaded.DrawSegment(2.0, 0.0, 0.0, nullptr, 4.0, 0.0, 0.0, nullptr);
    TGuideSegmentDrawer faded = MakeDrawer(plain, true, 1.0, 3.0);
    faded.DrawSegment(2.5, 0.0, 0.0, nullptr, 4.0, 0.0, 0.0, nullptr);
    ASSERT_EQ(plain.lines.size(), 2u);
    EXPECT_FLOAT_EQ(plain.lines[0].colourA.green, 1.0f);
    EXPECT_FLOAT_EQ(plain.lines[1].colourA.green, 0.25f);
    EXPECT_FLOAT_EQ(plain.lines[1].colourB.green, 0.25f);
}

TEST(GuideSegmentDrawer, OnlyASecondEndInsideTheGrownWindowGetsATickAndItsLabel)
{
    const LStr255 label("5 AU");
    RecordingCanvas canvas;
    TGuideSegmentDrawer drawer = MakeDrawer(canvas);
    drawer.DrawSegment(1.0, 0.0, 0.0, &label, 1.0, 0.05, 0.0, nullptr);
    EXPECT_TRUE(canvas.penLines.empty());
    // 150 pixels right of the window's grown edge.
    DrawAcross(drawer, 1150.0, 1250.0, &label);
    EXPECT_TRUE(canvas.penLines.empty());
    EXPECT_TRUE(canvas.texts.empty());
    // Not collecting names: no tick either.
    canvas.collecting = false;
    DrawAcross(drawer, 400.0, 450.0, &label);
    EXPECT_TRUE(canvas.penLines.empty());
    canvas.collecting = true;
    DrawAcross(drawer, 400.0, 450.0, &label);
    ASSERT_EQ(canvas.penLines.size(), 1u);
    const RecordingCanvas::Line& tick = canvas.penLines[0];
    EXPECT_FLOAT_EQ(std::fabs(tick.a.v - tick.b.v), 10.0f);
    EXPECT_FLOAT_EQ(tick.a.h, 450.0f);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "5 AU");
    EXPECT_EQ(canvas.texts[0].h, 452);

    // The bounds' bottom and right edges are outside, the top and left ones inside.
    const FRect& bounds = drawer.GetBounds();
    const struct {
        float v, h;
        bool marked;
    } edges[] = {{bounds.bottom, 500.0f, false}, {300.0f, bounds.right, false},
                 {bounds.top, 500.0f, true}, {300.0f, bounds.left, true}};
    for (const auto& edge : edges) {
        RecordingCanvas one;
        TGuideSegmentDrawer marker = MakeDrawer(one);
        const TGuideSegmentEnd a = EndAt(edge.v, edge.h - 20.0f);
        const TGuideSegmentEnd b = EndAt(edge.v, edge.h, &label);
        marker.DrawEndMark(a, b, kWhite);
        EXPECT_EQ(one.penLines.size(), edge.marked ? 1u : 0u) << edge.v << "," << edge.h;
    }
}

TEST(GuideSegmentDrawer, DirectLabelsSitBesideTheTicksRightHandEndByItsHeight)
{
    const LStr255 label("1 ly");
    // (a - b) for a tick whose right-hand end lies 1.5 below, 3 below and 3 above the end; and a
    // piece of no length (no tick, the label at the end itself).
    const struct {
        float dv, dh;
        int16_t lowered;
        size_t ticks;
    } cases[] = {{4.7697f, -1.5f, 5, 1}, {4.0f, -3.0f, 10, 1}, {4.0f, 3.0f, 0, 1}, {0.0f, 0.0f, 5, 0}};
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        TGuideSegmentDrawer drawer = MakeDrawer(canvas);
        const TGuideSegmentEnd b = EndAt(300.0f, 500.0f, &label);
        const TGuideSegmentEnd a = EndAt(300.0f + c.dv, 500.0f + c.dh);
        drawer.DrawEndMark(a, b, kWhite);
        EXPECT_EQ(canvas.penLines.size(), c.ticks);
        ASSERT_EQ(canvas.texts.size(), 1u);
        float anchorV = 300.0f;
        float anchorH = 500.0f;
        if (c.ticks == 1) {
            const RecordingCanvas::Line& tick = canvas.penLines[0];
            const FPoint& right = tick.a.h > tick.b.h ? tick.a : tick.b;
            anchorV = right.v;
            anchorH = right.h;
        }
        EXPECT_EQ(canvas.texts[0].v, int16_t(anchorV + c.lowered)) << c.dv << "," << c.dh;
        EXPECT_EQ(canvas.texts[0].h, int16_t(anchorH + 2.0f));
    }
}

TEST(GuideSegmentDrawer, NameListLabelsGoToTheLabelPassInTheirColourAndAnEmptyLabelOnlyTicks)
{
    const LStr255 label("Z");
    const LStr255 empty;
    RecordingCanvas canvas;
    canvas.inverted = true;
    TGuideSegmentDrawer drawer = MakeDrawer(canvas, false, 1.0, 3.0, true);
    const TGuideSegmentEnd a = EndAt(300.0f, 480.0f);
    drawer.DrawEndMark(a, EndAt(300.0f, 500.0f, &empty), kWhite);
    EXPECT_EQ(canvas.penLines.size(), 1u);
    EXPECT_TRUE(canvas.lists.empty());
    drawer.DrawEndMark(a, EndAt(300.0f, 500.0f, &label), kWhite);
    ASSERT_EQ(canvas.lists.size(), 1u);
    EXPECT_EQ(canvas.lists[0]->GetCount(), 1);
    EXPECT_EQ(canvas.lists[0]->GetOwnerIdentifier(), 12345678);
    EXPECT_DOUBLE_EQ(canvas.intensities[0], double(0.8f));
    EXPECT_TRUE(canvas.texts.empty());
}

} // namespace
