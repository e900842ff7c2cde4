// Label markers: their unit, the room labels leave for them, their corners, and the labels drawn
// with them.

#include "render/labels/LabelDrawing.h"
#include "render/labels/tests/LabelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using labeltest::TFakeTextPort;

// A text port that also logs the marker triangles it is asked for.
class MarkerPort : public TFakeTextPort
{
public:
    void DrawMarkerTriangle(const FPoint corners[3], const TGLColour&, double scale) override
    {
        triangles.push_back({corners[0], corners[1], corners[2]});
        scales.push_back(scale);
    }
    struct Triangle {
        FPoint a, b, c;
    };
    std::vector<Triangle> triangles;
    std::vector<double> scales;
};

void ExpectPoint(const FPoint& p, float v, float h)
{
    EXPECT_NEAR(p.v, v, 1e-3) << "v";
    EXPECT_NEAR(p.h, h, 1e-3) << "h";
}

} // namespace

TEST(LabelMarkers, TheUnitAndTheLeadInFollowTheScale)
{
    const struct {
        double scale, unit;
        int32_t withMarker, without;
    } cases[] = {{0.5, 0.5, 4, 1}, {1.0, 1.0, 10, 2}, {1.5, 1.0, 11, 3}, {2.0, 1.2, 14, 4},
                 {2.5, 1.5, 17, 5}, {3.0, 1.8, 21, 6}};
    for (const auto& c : cases) {
        EXPECT_NEAR(ClampMarkerScale(c.scale), c.unit, 1e-12) << c.scale;
        EXPECT_EQ(GetLabelLeadInWidth(true, c.scale), c.withMarker) << c.scale;
        EXPECT_EQ(GetLabelLeadInWidth(false, c.scale), c.without) << c.scale;
    }
    EXPECT_EQ(ClampMarkerScale(5.0 / 3.0), 1.0);
    EXPECT_EQ(ClampMarkerScale(std::numeric_limits<double>::quiet_NaN()), 1.0);
}

TEST(LabelMarkers, EachKindHasItsCornersAndItsTextStart)
{
    FPoint corners[3];
    FPoint start;
    ASSERT_TRUE(GetLeadingMarker(FPoint{100, 50}, 1, 1.0, corners, start));
    ExpectPoint(corners[0], 100, 51);
    ExpectPoint(corners[1], 97.5f, 58);
    ExpectPoint(corners[2], 102.5f, 58);
    ExpectPoint(start, 100, 60);

    ASSERT_TRUE(GetLeadingMarker(FPoint{100, 50}, 2, 1.0, corners, start));
    ExpectPoint(corners[0], 98.25f, 51);
    ExpectPoint(corners[1], 99.585f, 58.312f);
    ExpectPoint(corners[2], 102.085f, 53.982f);
    ExpectPoint(start, 100, 59);

    ASSERT_TRUE(GetLeadingMarker(FPoint{100, 50}, 3, 1.0, corners, start));
    ExpectPoint(corners[0], 96.5f, 50);
    ExpectPoint(corners[1], 102.1f, 52.5f);
    ExpectPoint(corners[2], 102.1f, 47.5f);
    ExpectPoint(start, 100, 57);

    // Kinds 4 and 5 mirror 2 and 3 about the anchor's line.
    ASSERT_TRUE(GetLeadingMarker(FPoint{100, 50}, 4, 1.0, corners, start));
    ExpectPoint(corners[1], 100.415f, 58.312f);
    ASSERT_TRUE(GetLeadingMarker(FPoint{100, 50}, 5, 1.0, corners, start));
    ExpectPoint(corners[0], 103.5f, 50);
    ExpectPoint(corners[2], 97.9f, 47.5f);

    for (LabelMarkerKind kind : {0, 7, 200}) {
        EXPECT_FALSE(GetLeadingMarker(FPoint{100, 50}, kind, 1.0, corners, start));
        ExpectPoint(start, 100, 52);
    }
    EXPECT_FALSE(GetLeadingMarker(FPoint{100, 50}, 6, 1.0, corners, start));
    ExpectPoint(start, 100, 50);

    FPoint tip{-1, -1};
    EXPECT_FALSE(GetTrailingMarker(FPoint{100, 80}, 1, 1.0, corners, tip));
    ExpectPoint(tip, -1, -1);
    ASSERT_TRUE(GetTrailingMarker(FPoint{100, 80}, 6, 1.0, corners, tip));
    ExpectPoint(corners[0], 102.5f, 82);
    ExpectPoint(corners[1], 100, 89);
    ExpectPoint(corners[2], 97.5f, 82);
    ExpectPoint(tip, 100, 89);
}

TEST(LabelMarkers, ALabelReadsMarkerThenTextOrTextThenMarker)
{
    MarkerPort port;
    const TLabelFace face("Arial", 12, 0);
    const TGLColour white(1, 1, 1, 1);
    // Kind 1: the triangle, then the text 10 pixels on, its baseline a third of the ascent lower.
    DrawLabelBesideObject(port, FPoint{100, 50}, LStr255("Vega"), 1, face, white, 1.0, 0.0f);
    ASSERT_EQ(port.triangles.size(), 1u);
    ASSERT_EQ(port.drawn.size(), 1u);
    EXPECT_FLOAT_EQ(port.drawn[0].origin.h, 60);
    EXPECT_FLOAT_EQ(port.drawn[0].origin.v, 100 + 0.75f * 12 / 3);
    // Kind 6: text at the anchor, then the triangle after it (4 characters of 6 pixels).
    DrawLabelBesideObject(port, FPoint{100, 50}, LStr255("Vega"), 6, face, white, 1.0, 0.0f);
    ASSERT_EQ(port.triangles.size(), 2u);
    EXPECT_FLOAT_EQ(port.drawn[1].origin.h, 50);
    ExpectPoint(port.triangles[1].b, 100, 50 + 24 + 9);
    // An empty text draws nothing at all.
    for (LabelMarkerKind kind = 0; kind <= 6; ++kind)
        DrawLabelBesideObject(port, FPoint{100, 50}, LStr255(""), kind, face, white, 1.0, 0.0f);
    EXPECT_EQ(port.triangles.size(), 2u);
    EXPECT_EQ(port.drawn.size(), 2u);
}

TEST(LabelMarkers, ASymbolInitialIsDrawnAloneInTheSymbolFace)
{
    MarkerPort port;
    const TLabelFace face("Arial", 12, 0);
    DrawLabelWithSymbolInitial(port, FPoint{100, 50}, LStr255("aLyr"), 1, face, TGLColour(1, 1, 1, 1), 1.0, 0.0f);
    ASSERT_EQ(port.drawn.size(), 2u);
    EXPECT_EQ(port.drawn[0].text, "a");
    EXPECT_EQ(port.drawn[1].text, "Lyr");
    EXPECT_FLOAT_EQ(port.drawn[1].origin.h, port.drawn[0].origin.h + 6);
    DrawLabelWithSymbolInitial(port, FPoint{100, 50}, LStr255("b"), 6, face, TGLColour(1, 1, 1, 1), 1.0, 0.0f);
    EXPECT_EQ(port.drawn.size(), 3u);
    EXPECT_EQ(port.triangles.size(), 2u);
}

TEST(LabelMarkers, TurnedTextEndsAlongItsAngle)
{
    MarkerPort port;
    const TLabelFace face("Arial", 12, 0); // the fake port: 6 pixels a character
    FPoint end{100, 50};
    DrawRotatedText(port, end, LStr255("abcdefg"), face, 1.0, TGLColour(1, 1, 1, 1), false, 0.0f);
    ExpectPoint(end, 100, 92);
    end = FPoint{100, 50};
    DrawRotatedText(port, end, LStr255("abcdefg"), face, 1.0, TGLColour(1, 1, 1, 1), false, float(M_PI / 2));
    ExpectPoint(end, 142, 50);
}
