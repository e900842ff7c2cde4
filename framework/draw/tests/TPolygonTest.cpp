// Polygons: recording from the port's pen moves, and the renderer, GDI and media-layer fills.
#include "framework/draw/tests/DrawTestSupport.h"

#include "platform/quicktime/draw/QDDrawing.h"

#include <bit>
#include <cmath>
#include <limits>

using namespace drawtest;

TEST_F(PortTest, PolygonsRecordPenMovesUntilTheyStop)
{
    TPolygon first;
    EXPECT_EQ(first.GetLastPoint().v, std::bit_cast<float>(0x78257841u));
    EXPECT_EQ(first.GetLastPoint().h, std::bit_cast<float>(0x26B48118u));
    port().MoveToF(FPoint{1, 1});
    port().LineToF(FPoint{1, 5});
    port().DrawLine(FPoint{1, 5}, FPoint{5, 5}, FColour{}, 1.0f, 0); // shared end kept once
    EXPECT_EQ(first.GetCount(), 3);
    EXPECT_EQ(mCanvas.Count(RGB(0, 0, 0)), 0); // recording draws nothing
    {
        TPolygon second; // takes over the recording
        EXPECT_FALSE(first.IsRecording());
        port().LineToF(FPoint{9, 9});
        EXPECT_EQ(second.GetCount(), 1);
        EXPECT_EQ(first.GetCount(), 3);
    }
    EXPECT_EQ(port().GetRecordingPolygon(), nullptr);
    first.AddPoint(FPoint{2, 2});
    first.AddPoint(FPoint{2, 2});
    first.AppendPoint(FPoint{2, 2});
    first.AddPoint(FPoint{1, 1});
    EXPECT_EQ(first.GetCount(), 6);
}

TEST_F(PortTest, PolygonFillsOnTheRendererLeaveTheForeColour)
{
    RecordingRenderer renderer;
    Attach(renderer);
    port().SetForeColour(RGBColor{1, 2, 3});
    TPolygon polygon;
    polygon.StopRecording();
    polygon.AppendPoint(FPoint{0, 0});
    polygon.AppendPoint(FPoint{0, 10});
    polygon.Fill(FColour{1, 0, 0, 0.5f}); // two points: nothing
    EXPECT_TRUE(renderer.polygonCounts.empty());
    polygon.AppendPoint(FPoint{10, 10});
    polygon.Fill(FColour{1, 0, 0, 0.5f});
    ASSERT_EQ(renderer.polygonCounts, std::vector<int32_t>{3});
    EXPECT_EQ(renderer.polygonColours[0].alpha, 0.5f);
    ASSERT_EQ(polygon.GetTessellationVertexCount(), 3);
    EXPECT_EQ(polygon.GetTessellationVertices()[2].x, 10.0);
    EXPECT_EQ(polygon.GetTessellationVertices()[2].index, 3);
    ASSERT_TRUE(polygon.PrepareTessellationVertices(false));
    EXPECT_EQ(polygon.GetTessellationVertices()[0].index, 3);
    RGBColor fore;
    port().GetForeColour(fore);
    EXPECT_EQ(fore, (RGBColor{1, 2, 3}));
    polygon.Frame(FColour{}, 2.0f);
    EXPECT_EQ(renderer.lines.size(), 3u);
}

TEST_F(PortTest, PolygonFillsThroughGDIWhenPatternsAreSolid)
{
    port().SetPatternsAsSolid(true);
    port().SetPenPattern(qd.black);
    TPolygon polygon;
    polygon.StopRecording();
    for (FPoint p : {FPoint{10.9f, -10.9f}, FPoint{10.9f, 30.9f}, FPoint{30.9f, 30.9f}})
        polygon.AppendPoint(p);
    polygon.Fill(FColour{0, 0, 1, 1});
    EXPECT_EQ(mCanvas.At(20, 12), RGB(0, 0, 255));
    // The corner (10.9, -10.9) became (10, -10): row 10 is the top edge.
    EXPECT_EQ(mCanvas.At(25, 9), RGB(255, 255, 255));
    EXPECT_EQ(mCanvas.At(25, 10), RGB(0, 0, 255));
    RGBColor fore;
    port().GetForeColour(fore);
    EXPECT_EQ(fore, (RGBColor{0, 0, 65535}));

    polygon.AppendPoint(FPoint{std::numeric_limits<float>::infinity(), 0});
    mCanvas.Fill(RGB(255, 255, 255));
    polygon.Fill(FColour{1, 0, 0, 1}); // a corner that is not finite: nothing
    EXPECT_EQ(mCanvas.Count(RGB(255, 0, 0)), 0);
}

TEST_F(PortTest, PolygonFillsIntoTheMediaLayersWorldOtherwise)
{
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 40, 40};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(world, nullptr);
    TPolygon polygon;
    polygon.StopRecording();
    for (FPoint p : {FPoint{10.9f, -10.9f}, FPoint{10.9f, 30.9f}, FPoint{30.9f, 30.9f}})
        polygon.AppendPoint(p);
    polygon.Fill(FColour{1, 0, 0, 1});
    const auto* pixels = reinterpret_cast<const uint32_t*>(world->portPixMap.baseAddr);
    EXPECT_EQ(pixels[12 * 40 + 20] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixels[9 * 40 + 25] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels[10 * 40 + 25] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(mCanvas.Count(RGB(255, 0, 0)), 0); // not the device context
    DisposeGWorld(world);
    ::SetPort(&mPort);
}

// A corner far beyond the port's whole coordinates (a sky point projected far outside the view)
// keeps its edges' lines: a triangle from (0, 0) and (40, 0) to (4000000, 1000000) has the edge
// h = v / 4, in the media layer's world and through GDI alike.
TEST_F(PortTest, FarCornersKeepTheirEdgesOnEveryGDIPath)
{
    const FPoint corners[] = {FPoint{0, 0}, FPoint{40, 0}, FPoint{4000000, 1000000}};
    auto fill = [&](const FColour& colour) {
        TPolygon polygon;
        polygon.StopRecording();
        for (FPoint p : corners)
            polygon.AppendPoint(p);
        polygon.Fill(colour);
        EXPECT_EQ(polygon.GetPoint(3).v, 4000000.0f) << "the polygon keeps its own points";
    };
    GWorldPtr world = nullptr;
    const Rect bounds{0, 0, 40, 40};
    ASSERT_EQ(NewGWorld(&world, 32, &bounds, nullptr, nullptr, 0), noErr);
    SetGWorld(world, nullptr);
    fill(FColour{1, 0, 0, 1});
    const auto* pixels = reinterpret_cast<const uint32_t*>(world->portPixMap.baseAddr);
    for (int v : {8, 20, 36}) {
        EXPECT_EQ(pixels[v * 40 + v / 4 - 2] & 0xFFFFFF, 0xFF0000u) << v;
        EXPECT_EQ(pixels[v * 40 + v / 4 + 2] & 0xFFFFFF, 0xFFFFFFu) << v;
    }
    DisposeGWorld(world);
    ::SetPort(&mPort);

    port().SetPatternsAsSolid(true);
    port().SetPenPattern(qd.black);
    fill(FColour{0, 0, 1, 1});
    for (int v : {8, 20, 36}) {
        EXPECT_EQ(mCanvas.At(v / 4 - 2, v), RGB(0, 0, 255)) << v;
        EXPECT_EQ(mCanvas.At(v / 4 + 2, v), RGB(255, 255, 255)) << v;
    }
}
