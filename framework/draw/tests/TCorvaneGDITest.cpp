// The drawing port's state, colours, pens, brushes and GDI shapes, read back from a 32-bit DIB
// section, and its renderer path against a recording renderer.
#include "framework/draw/tests/DrawTestSupport.h"

#include "framework/draw/TPortLinePen.h"
#include "platform/quicktime/draw/QDDrawing.h"

#include <cmath>
#include <limits>

using namespace drawtest;

namespace {
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
const RGBColor kRedRGB{65535, 0, 0};
} // namespace

TEST(DrawingPortTables, TransferModesBecomeRasterOperations)
{
    const struct {
        int16_t mode;
        int rop;
    } cases[] = {{0, R2_COPYPEN},      {8, R2_COPYPEN},     {1, R2_MASKPEN},    {9, R2_MASKPEN},
                 {35, R2_MASKPEN},     {2, R2_NOTXORPEN},   {10, R2_NOTXORPEN}, {3, R2_MERGENOTPEN},
                 {11, R2_MERGENOTPEN}, {4, R2_NOTCOPYPEN},  {12, R2_NOTCOPYPEN}, {5, R2_MASKNOTPEN},
                 {13, R2_MASKNOTPEN},  {6, R2_XORPEN},      {14, R2_XORPEN},    {7, R2_MERGEPEN},
                 {15, R2_MERGEPEN},    {16, R2_NOP},        {-1, R2_NOP},       {36, R2_NOP}};
    for (const auto& c : cases)
        EXPECT_EQ(TransferModeToROP2(c.mode), c.rop) << "mode " << c.mode;
}

TEST(DrawingPortTables, ColoursPackRoundedIntoPaletteRelativeBytes)
{
    const struct {
        uint16_t component;
        BYTE packed;
    } cases[] = {{0xFFFF, 0xFF}, {0x7F7F, 0x7F}, {0x0080, 0x01}, {0x007F, 0x00}, {0x7F80, 0x80},
                 {0, 0}};
    for (const auto& c : cases) {
        const COLORREF packed = PackPortColour(RGBColor{c.component, c.component, c.component});
        EXPECT_EQ(packed, PALETTERGB(c.packed, c.packed, c.packed)) << std::hex << c.component;
    }
    // The float colour goes back to the same 16-bit colour; NaN and out-of-range clamp.
    EXPECT_EQ(FColourToRGBColor(RGBColorToFColour(RGBColor{1, 32768, 65535})),
              (RGBColor{1, 32768, 65535}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(FColourToRGBColor(FColour{nan, -3.0f, 7.0f, 1.0f}), (RGBColor{0, 0, 65535}));
}

TEST_F(PortTest, ALineColoursItsEndPixelInCopyModeOnly)
{
    port().SetForeColour(kRedRGB);
    port().MoveTo(0, 5);
    port().LineTo(10, 5);
    EXPECT_EQ(mCanvas.Count(kRed), 11);

    mCanvas.Fill(kWhite);
    port().SetForeColour(RGBColor{65535, 65535, 65535});
    port().SetPenMode(6); // XOR with white: white becomes black where the pen passes
    port().MoveTo(0, 5);
    port().LineTo(10, 5);
    EXPECT_EQ(mCanvas.Count(kBlack), 10);
}

TEST_F(PortTest, RectangleOperationsCoverTheirPixels)
{
    const FRect r(10, 10, 20, 20);
    const struct {
        const char* name;
        void (*draw)(const FRect&);
        RECT box; // inclusive
        int pixels;
    } cases[] = {
        {"FrameRect", [](const FRect& f) { TCorvaneGDI::Instance().FrameRect(f); }, {10, 10, 19, 19}, 36},
        {"PaintRect", [](const FRect& f) { TCorvaneGDI::Instance().PaintRect(f); }, {10, 10, 19, 19}, 100},
        {"EraseRect", [](const FRect& f) { TCorvaneGDI::Instance().EraseRect(f); }, {10, 10, 19, 20}, 110},
        {"InvertRect", [](const FRect& f) { TCorvaneGDI::Instance().InvertRect(f); }, {10, 10, 20, 20}, 121},
    };
    for (const auto& c : cases) {
        mCanvas.Fill(kWhite);
        port().SetForeColour(RGBColor{0, 0, 0});
        port().SetBackColour(RGBColor{0, 0, 0}); // EraseRect paints the background colour
        c.draw(r);
        const RECT box = mCanvas.Box(kBlack);
        EXPECT_EQ(box.left, c.box.left) << c.name;
        EXPECT_EQ(box.top, c.box.top) << c.name;
        EXPECT_EQ(box.right, c.box.right) << c.name;
        EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
        EXPECT_EQ(mCanvas.Count(kBlack), c.pixels) << c.name;
    }
}

TEST_F(PortTest, PatternsAsSolidPaintLightGreyForAPatternAndTheColourForSolid)
{
    port().SetForeColour(kRedRGB);
    port().SetPatternsAsSolid(true);
    port().SetPenPattern(qd.gray);
    port().PaintRect(FRect(0, 0, 10, 10));
    EXPECT_EQ(mCanvas.At(5, 5), RGB(0xC0, 0xC0, 0xC0));
    port().SetPenPattern(qd.black);
    port().PaintRect(FRect(20, 20, 30, 30));
    EXPECT_EQ(mCanvas.At(25, 25), kRed);
}

TEST_F(PortTest, APatternPaintsItsOneBitsInTheForegroundColour)
{
    port().SetForeColour(kRedRGB);
    port().SetBackColour(RGBColor{65535, 65535, 65535});
    port().SetPenPattern(qd.gray);
    port().PaintRect(FRect(0, 0, 8, 8));
    EXPECT_EQ(mCanvas.Count(kRed), 32);
}

TEST_F(PortTest, DeviceCoordinatesClampToTheDrawableRange)
{
    EXPECT_EQ(port().ToDevicePoint(FPoint{40000.0f, 40000.0f}.ToPoint16()).x, 28767);
    EXPECT_EQ(port().ToDevicePoint(FPoint{-40000.0f, -40000.0f}.ToPoint16()).y, -28768);
    RECT r;
    port().ToDeviceRect(TRect16{-32768, -32768, 32767, 32767}, r);
    EXPECT_EQ(r.left, -28768);
    EXPECT_EQ(r.right, 28767);
    // A huge line draws without trouble and lands on the canvas where it crosses it.
    port().SetForeColour(kRedRGB);
    port().MoveToF(FPoint{5.0f, -1e30f});
    port().LineToF(FPoint{5.0f, std::numeric_limits<float>::infinity()});
    EXPECT_EQ(mCanvas.At(30, 5), kRed);
}

TEST_F(PortTest, ThePortOriginAndAChildWindowOffsetMoveEveryGDIPath)
{
    mPort.portRect = Rect{5, 5, 69, 69}; // local (5, 5) is the context's (0, 0)
    port().SetForeColour(RGBColor{0, 0, 0});
    port().PaintRect(FRect(5, 5, 7, 7));
    port().MoveTo(5, 10);
    port().LineTo(6, 10);
    EXPECT_EQ(mCanvas.At(0, 0), kBlack);
    EXPECT_EQ(mCanvas.At(0, 5), kBlack);
    EXPECT_EQ(mCanvas.Box(kBlack).right, 1);
}

TEST_F(PortTest, PenSizesTruncateAndRaiseFractionsToOne)
{
    RecordingRenderer renderer;
    Attach(renderer);
    const struct {
        FPoint size;
        int16_t height, width;
        float lineWidth;
    } cases[] = {{{0.5f, 0.5f}, 1, 1, 0.5f},
                 {{2.9f, 2.9f}, 2, 2, 2.9f},
                 {{0.0f, 3.0f}, 0, 3, 1.5f},
                 {{std::numeric_limits<float>::quiet_NaN(), 1e9f}, 1, 32767, std::nanf("")}};
    for (const auto& c : cases) {
        port().SetPenSize(c.size);
        TPenState pen;
        port().GetPenState(pen);
        EXPECT_EQ(pen.height, c.height);
        EXPECT_EQ(pen.width, c.width);
        if (!std::isnan(c.lineWidth)) {
            EXPECT_FLOAT_EQ(renderer.lineWidth, c.lineWidth);
        }
    }
}

TEST_F(PortTest, BackColourComesFromTheContextAndIsBlackWithoutOne)
{
    port().SetBackColour(RGBColor{0x1234, 0xFFFF, 0x8000});
    RGBColor back;
    port().GetBackColour(back);
    EXPECT_EQ(back, (RGBColor{0x1200, 0xFF00, 0x8000}));
    port().SetPort(nullptr, nullptr);
    port().GetBackColour(back);
    EXPECT_EQ(back, (RGBColor{0, 0, 0}));
}

TEST_F(PortTest, ARunOfLinesInOneColourAndWidthMakesOnePen)
{
    const FColour red{1, 0, 0, 1};
    port().DrawLine(FPoint{1, 1}, FPoint{1, 40}, red, 1.0f, 0);
    HGDIOBJ pen = GetCurrentObject(mCanvas.dc(), OBJ_PEN);
    for (int i = 2; i < 20; ++i) {
        port().DrawLine(FPoint{float(i), 1}, FPoint{float(i), 40}, red, 1.0f, 0);
        EXPECT_EQ(GetCurrentObject(mCanvas.dc(), OBJ_PEN), pen);
    }
    EXPECT_FALSE(port().IsPenStale());
    port().DrawLine(FPoint{30, 1}, FPoint{30, 40}, FColour{0, 0, 1, 1}, 1.0f, 0);
    EXPECT_EQ(mCanvas.At(20, 30), RGB(0, 0, 255));
}

TEST_F(PortTest, AfterRestoreDCTheNextLineHasTheRightColour)
{
    port().SetForeColour(kRedRGB);
    port().MoveTo(0, 1);
    port().LineTo(5, 1);
    const int level = port().SaveDC();
    port().SetForeColour(RGBColor{0, 0, 65535});
    port().MoveTo(0, 2);
    port().LineTo(5, 2);
    port().RestoreDC(level);
    port().MoveTo(0, 3);
    port().LineTo(5, 3);
    EXPECT_EQ(mCanvas.At(2, 3), RGB(0, 0, 255));
}

TEST_F(PortTest, PaintRectRightAfterSetPortPaintsTheForegroundColour)
{
    port().SetPort(nullptr, nullptr);
    port().SetForeColour(kRedRGB); // no context: only the media layer's port learns it
    SetTextColor(mCanvas.dc(), RGB(0, 255, 0));
    port().SetPort(nullptr, mCanvas.dc());
    port().PaintRect(FRect(0, 0, 4, 4));
    EXPECT_EQ(mCanvas.At(1, 1), kRed);
}

TEST_F(PortTest, ThePortNeverDeletesAPenItDidNotMake)
{
    HPEN mine = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
    SelectObject(mCanvas.dc(), mine);
    port().SetPort(nullptr, nullptr);
    EXPECT_EQ(GetObjectType(mine), OBJ_PEN);
    port().SetPort(nullptr, mCanvas.dc());
    port().MoveTo(0, 0);
    port().LineTo(3, 0); // the port's own pen replaces it for a while
    port().SetPort(nullptr, nullptr);
    EXPECT_EQ(GetObjectType(mine), OBJ_PEN);
    SelectObject(mCanvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(mine);
}

TEST_F(PortTest, SetPortTwiceKeepsTheSelectedObjects)
{
    port().MoveTo(0, 0);
    port().LineTo(3, 0);
    HGDIOBJ pen = GetCurrentObject(mCanvas.dc(), OBJ_PEN);
    port().SetPort(nullptr, mCanvas.dc());
    EXPECT_EQ(GetCurrentObject(mCanvas.dc(), OBJ_PEN), pen);
    EXPECT_FALSE(port().IsPenStale());
    port().ReleasePortDC(reinterpret_cast<HDC>(uintptr_t(0x1234))); // not current: nothing
    EXPECT_EQ(port().GetDC(), mCanvas.dc());
    port().ReleasePortDC(mCanvas.dc());
    EXPECT_EQ(port().GetDC(), nullptr);
}

TEST_F(PortTest, RendererLinesStartAtThePenWhichDoesNotMove)
{
    RecordingRenderer renderer;
    Attach(renderer);
    port().MoveTo(10, 20);
    port().LineTo(30, 20);
    port().LineTo(30, 40);
    ASSERT_EQ(renderer.lines.size(), 2u);
    for (const auto& line : renderer.lines) {
        EXPECT_EQ(line.from.h, 10.0f);
        EXPECT_EQ(line.from.v, 20.0f);
    }
    EXPECT_EQ(mCanvas.Count(kBlack), 0); // nothing reached GDI
}

TEST_F(PortTest, RendererGetsTheShapesAndANotReadyRendererIsNotAttached)
{
    RecordingRenderer unready;
    unready.ready = false;
    port().SetOpenGLRenderer(&unready);
    EXPECT_EQ(port().GetOpenGLRenderer(), nullptr);

    RecordingRenderer renderer;
    Attach(renderer);
    port().FrameRect(FRect(0, 0, 10, 20));
    EXPECT_EQ(renderer.lines.size(), 4u);
    port().PaintRect(FRect(0, 0, 10, 20));
    port().EraseRect(FRect(0, 0, 10, 20));
    ASSERT_EQ(renderer.fills.size(), 2u);
    EXPECT_EQ(renderer.fillColours[1].green, 1.0f);
    port().FillRing(FPoint{30, 30}, 10, 5, FColour{1, 0, 0, 1});
    ASSERT_EQ(renderer.stripCounts.size(), 1u);
    EXPECT_EQ(renderer.stripCounts[0], 130);
    port().FillQuad(FPoint{0, 0}, FPoint{0, 5}, FPoint{5, 5}, FPoint{5, 0}, 5, FColour{});
    EXPECT_EQ(renderer.quads, 1);
    port().DrawTriangle(FPoint{0, 0}, FPoint{0, 5}, FPoint{5, 5}, 5, FColour{}, true, 2.0f);
    EXPECT_EQ(renderer.triangleOutlines, std::vector<bool>{true});
    port().PaintOval(FRect(0, 0, 20, 40));
    ASSERT_EQ(renderer.polygonCounts.size(), 1u);
    EXPECT_GE(renderer.polygonCounts[0], 16);
}

TEST_F(PortTest, CircleAndArcSegmentCounts)
{
    RecordingRenderer renderer;
    Attach(renderer);
    const FColour white;
    const struct {
        double radius;
        bool dashed;
        size_t lines;
    } circles[] = {{1.0, false, 16},
                   {10000.0, false, 120},
                   {100.0, false, 40},
                   {std::nan(""), false, 16},
                   {-5.0, false, 16},
                   {100.0, true, 40}}; // 80 segments, every second drawn
    for (const auto& c : circles) {
        renderer.lines.clear();
        port().DrawCircle(FPoint{32, 32}, c.radius, white, 1.0f, false, c.dashed);
        EXPECT_EQ(renderer.lines.size(), c.lines) << c.radius;
    }
    renderer.lines.clear();
    port().DrawCircle(FPoint{32, 32}, 1.0, white, 1.0f, true, false);
    EXPECT_EQ(renderer.lines.size(), 17u); // 16 segments and the closing step

    const struct {
        double start, end, radius;
        size_t lines;
    } arcs[] = {{0, 360, 100, 64}, {0, 360, 1e9, 200}, {350, 10, 100, 5}, {0, 0.0, 100, 64}};
    for (const auto& a : arcs) {
        renderer.lines.clear();
        port().DrawArc(FPoint{32, 32}, a.start, a.end, a.radius, true);
        EXPECT_EQ(renderer.lines.size(), a.lines) << a.start << " " << a.end;
    }
    renderer.lines.clear();
    port().DrawArc(FPoint{32, 32}, std::nan(""), 10, 100, true);
    EXPECT_TRUE(renderer.lines.empty());
}

TEST_F(PortTest, GDIShapesFillTheirArea)
{
    port().SetForeColour(kRedRGB);
    port().PaintOval(FRect(0, 0, 20, 20));
    EXPECT_EQ(mCanvas.At(10, 10), kRed);
    EXPECT_NE(mCanvas.At(0, 0), kRed);
    port().SetPatternsAsSolid(true);
    port().FillQuad(FPoint{30, 30}, FPoint{30, 40}, FPoint{40, 40}, FPoint{40, 30}, 5,
                    FColour{0, 0, 1, 1});
    EXPECT_EQ(mCanvas.At(35, 35), RGB(0, 0, 255));
    port().FillRing(FPoint{50, 50}, 5, 10, FColour{0, 1, 0, 1});
    EXPECT_EQ(mCanvas.At(50, 57), RGB(0, 255, 0));
    EXPECT_NE(mCanvas.At(50, 50), RGB(0, 255, 0));
}

TEST_F(PortTest, ThePortsClipReachesTheContextAtSetPort)
{
    const Rect clip{0, 0, 10, 10};
    ClipRect(&clip);
    port().SetPort(nullptr, nullptr);
    port().SetPort(nullptr, mCanvas.dc());
    port().SetForeColour(kRedRGB);
    port().PaintRect(FRect(0, 0, 30, 30));
    EXPECT_EQ(mCanvas.At(5, 5), kRed);
    EXPECT_EQ(mCanvas.At(15, 15), kWhite);
    SelectClipRgn(mCanvas.dc(), nullptr);
    DisposeRgn(mPort.clipRgn);
    mPort.clipRgn = nullptr;
}
