// Lines, shapes, brushes, raster operations and clipping on memory DCs.
#include "platform/win32/WinGdi.h"
#include "platform/win32/tests/ui/GdiTestCanvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace gditest;

namespace {

struct PenScope {
    PenScope(HDC dc, int style, int width, COLORREF colour) : mDC(dc)
    {
        mPen = CreatePen(style, width, colour);
        mOld = SelectObject(dc, mPen);
    }
    ~PenScope()
    {
        SelectObject(mDC, mOld);
        DeleteObject(mPen);
    }
    HDC mDC;
    HPEN mPen;
    HGDIOBJ mOld;
};

} // namespace

TEST(GdiLines, EndPointIsNotDrawn)
{
    struct Case {
        POINT from, to;
        std::vector<POINT> drawn;
        POINT notDrawn;
    };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {{0, 0}, {9, 0}}, {10, 0}},
        {{10, 2}, {0, 2}, {{10, 2}, {1, 2}}, {0, 2}},
        {{3, 0}, {3, 10}, {{3, 0}, {3, 9}}, {3, 10}},
        {{0, 0}, {8, 8}, {{0, 0}, {7, 7}}, {8, 8}},
        {{8, 0}, {0, 8}, {{8, 0}, {1, 7}}, {0, 8}},
    };
    for (const Case& c : cases) {
        Canvas canvas(16, 16);
        PenScope pen(canvas.dc(), PS_SOLID, 1, kBlack);
        MoveToEx(canvas.dc(), c.from.x, c.from.y, nullptr);
        EXPECT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
        for (POINT p : c.drawn)
            EXPECT_EQ(canvas.At(p.x, p.y), kBlack) << p.x << "," << p.y;
        EXPECT_EQ(canvas.At(c.notDrawn.x, c.notDrawn.y), kWhite);
        const int length = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_EQ(canvas.Count(kBlack), length);
        POINT pos{};
        GetCurrentPositionEx(canvas.dc(), &pos);
        EXPECT_EQ(pos.x, c.to.x);
        EXPECT_EQ(pos.y, c.to.y);
    }
}

// Thin solid lines write straight into 32-bit rows: through a clip of one rectangle, of two,
// and none, they draw exactly the unclipped line's pixels inside the clip, and every pixel keeps
// its top byte.
TEST(GdiLines, ThinLinesKeepTheClipAndTheTopByte)
{
    constexpr int kSize = 20;
    const POINT lines[][2] = {{{0, 0}, {19, 19}}, {{19, 1}, {2, 17}}, {{-5, 10}, {30, 12}}};
    auto draw = [&](Canvas& canvas, HRGN clip) {
        auto* px = static_cast<uint32_t*>(canvas.bits());
        for (int i = 0; i < kSize * kSize; ++i)
            px[i] = 0x7FFFFFFFu;
        SelectClipRgn(canvas.dc(), clip);
        PenScope pen(canvas.dc(), PS_SOLID, 1, RGB(0, 0, 0xFF));
        for (const auto& line : lines) {
            MoveToEx(canvas.dc(), line[0].x, line[0].y, nullptr);
            LineTo(canvas.dc(), line[1].x, line[1].y);
        }
    };
    Canvas whole(kSize, kSize);
    draw(whole, nullptr);
    const auto* reference = static_cast<const uint32_t*>(whole.bits());
    int drawn = 0;
    for (int i = 0; i < kSize * kSize; ++i)
        drawn += reference[i] == 0x7F0000FFu;
    EXPECT_GT(drawn, 50);

    HRGN one = CreateRectRgn(3, 4, 15, 16);
    HRGN two = CreateRectRgn(0, 0, 6, 6);
    HRGN far = CreateRectRgn(12, 10, 20, 20);
    CombineRgn(two, two, far, RGN_OR);
    for (HRGN clip : {one, two}) {
        Canvas canvas(kSize, kSize);
        draw(canvas, clip);
        const auto* px = static_cast<const uint32_t*>(canvas.bits());
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const uint32_t expected =
                    PtInRegion(clip, x, y) ? reference[y * kSize + x] : 0x7FFFFFFFu;
                EXPECT_EQ(px[y * kSize + x], expected) << x << "," << y;
            }
    }
    DeleteObject(one);
    DeleteObject(two);
    DeleteObject(far);
}

TEST(GdiLines, PolylineJoinsWithoutGapsOrDoublePixels)
{
    // In XOR mode a pixel drawn twice would vanish: a closed square must keep all 4 x 4 - 0 corners.
    Canvas canvas(12, 12);
    PenScope pen(canvas.dc(), PS_SOLID, 1, kWhite);
    SetROP2(canvas.dc(), R2_XORPEN);
    const POINT square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}, {1, 1}};
    EXPECT_TRUE(Polyline(canvas.dc(), square, 5));
    EXPECT_EQ(canvas.Picture(kBlack, 0, 0, 7, 7), ".......\n"
                                                  ".#####.\n"
                                                  ".#...#.\n"
                                                  ".#...#.\n"
                                                  ".#...#.\n"
                                                  ".#####.\n"
                                                  ".......\n");
}

TEST(GdiLines, WidePenCoversItsWidth)
{
    Canvas canvas(20, 20);
    PenScope pen(canvas.dc(), PS_SOLID, 3, kBlack);
    MoveToEx(canvas.dc(), 5, 10, nullptr);
    LineTo(canvas.dc(), 15, 10);
    for (int y : {9, 10, 11})
        EXPECT_EQ(canvas.At(10, y), kBlack) << y;
    EXPECT_EQ(canvas.At(10, 8), kWhite);
    EXPECT_EQ(canvas.At(10, 12), kWhite);
    // Round ends reach one pixel beyond each end point, no further.
    EXPECT_EQ(canvas.At(4, 10), kBlack);
    EXPECT_EQ(canvas.At(16, 10), kBlack);
    EXPECT_EQ(canvas.At(3, 10), kWhite);
    EXPECT_EQ(canvas.At(17, 10), kWhite);
    // An even width: two rows.
    Canvas even(20, 20);
    PenScope two(even.dc(), PS_SOLID, 2, kBlack);
    MoveToEx(even.dc(), 5, 10, nullptr);
    LineTo(even.dc(), 15, 10);
    EXPECT_EQ(even.At(10, 10), kBlack);
    EXPECT_EQ(even.At(10, 11), kBlack);
    EXPECT_EQ(even.At(10, 9), kWhite);
    EXPECT_EQ(even.At(10, 12), kWhite);
}

TEST(GdiLines, DashGapsTakeTheBackgroundWhenOpaque)
{
    Canvas canvas(40, 4);
    SetBkColor(canvas.dc(), kBlue);
    PenScope pen(canvas.dc(), PS_DASH, 1, kRed);
    SetBkMode(canvas.dc(), OPAQUE);
    MoveToEx(canvas.dc(), 0, 1, nullptr);
    LineTo(canvas.dc(), 30, 1);
    EXPECT_EQ(canvas.At(0, 1), kRed);
    EXPECT_EQ(canvas.At(17, 1), kRed);
    EXPECT_EQ(canvas.At(18, 1), kBlue); // the gap after an 18-pixel dash
    SetBkMode(canvas.dc(), TRANSPARENT);
    MoveToEx(canvas.dc(), 0, 2, nullptr);
    LineTo(canvas.dc(), 30, 2);
    EXPECT_EQ(canvas.At(18, 2), kWhite);
}

TEST(GdiLines, FarAwayEndPointsDrawTheVisiblePart)
{
    Canvas canvas(10, 10);
    PenScope pen(canvas.dc(), PS_SOLID, 1, kBlack);
    MoveToEx(canvas.dc(), -1000000, 5, nullptr);
    LineTo(canvas.dc(), 1000000, 5);
    EXPECT_EQ(canvas.Count(kBlack), 10);
}

TEST(GdiRop2, EveryModeCombinesPenAndDestination)
{
    const uint32_t P = 0x00F0CC; // device values: 0x00RRGGBB
    const uint32_t D = 0x00AAAA;
    const uint32_t M = 0xFFFFFF;
    const struct {
        int mode;
        uint32_t expected;
    } cases[] = {
        {R2_BLACK, 0},         {R2_NOTMERGEPEN, ~(P | D) & M}, {R2_MASKNOTPEN, D & ~P & M},
        {R2_NOTCOPYPEN, ~P & M}, {R2_MASKPENNOT, P & ~D & M},  {R2_NOT, ~D & M},
        {R2_XORPEN, P ^ D},    {R2_NOTMASKPEN, ~(P & D) & M},  {R2_MASKPEN, P & D},
        {R2_NOTXORPEN, ~(P ^ D) & M}, {R2_NOP, D},            {R2_MERGENOTPEN, (D | ~P) & M},
        {R2_COPYPEN, P},       {R2_MERGEPENNOT, (P | ~D) & M}, {R2_MERGEPEN, P | D},
        {R2_WHITE, M},
    };
    auto ref = [](uint32_t v) { return RGB(BYTE(v >> 16), BYTE(v >> 8), BYTE(v)); };
    for (const auto& c : cases) {
        Canvas canvas(4, 4, ref(D));
        PenScope pen(canvas.dc(), PS_SOLID, 1, ref(P));
        EXPECT_EQ(SetROP2(canvas.dc(), c.mode), R2_COPYPEN);
        MoveToEx(canvas.dc(), 1, 1, nullptr);
        LineTo(canvas.dc(), 2, 1);
        EXPECT_EQ(canvas.At(1, 1), ref(c.expected)) << "mode " << c.mode;
        EXPECT_EQ(canvas.At(2, 1), ref(D));
    }
    Canvas canvas(2, 2);
    EXPECT_EQ(SetROP2(canvas.dc(), 0), 0);
    EXPECT_EQ(SetROP2(canvas.dc(), 17), 0);
}

TEST(GdiShapes, RectangleEdgesFollowTheWin32Rules)
{
    Canvas canvas(12, 12);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), red);
    {
        PenScope pen(canvas.dc(), PS_SOLID, 1, kBlack);
        Rectangle(canvas.dc(), 1, 1, 6, 5);
    }
    // The frame covers columns 1..5 and rows 1..4; the brush fills inside it.
    EXPECT_EQ(canvas.Picture(kBlack, 0, 0, 8, 7), "........\n"
                                                 ".#####..\n"
                                                 ".#...#..\n"
                                                 ".#...#..\n"
                                                 ".#####..\n"
                                                 "........\n"
                                                 "........\n");
    EXPECT_EQ(canvas.At(2, 2), kRed);
    // Without a pen the filled area loses its right column and bottom row.
    canvas.Fill(kWhite);
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 1, 1, 6, 5);
    EXPECT_EQ(canvas.Picture(kRed, 0, 0, 8, 7), "........\n"
                                               ".####...\n"
                                               ".####...\n"
                                               ".####...\n"
                                               "........\n"
                                               "........\n"
                                               "........\n");
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(red);
}

TEST(GdiShapes, FillFrameAndInvertRect)
{
    Canvas canvas(30, 30);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT r{10, 10, 20, 21};
    FillRect(canvas.dc(), &r, black);
    EXPECT_EQ(canvas.Count(kBlack), 10 * 11);
    EXPECT_EQ(canvas.At(19, 20), kBlack);
    EXPECT_EQ(canvas.At(20, 20), kWhite);
    EXPECT_EQ(canvas.At(19, 21), kWhite);

    canvas.Fill(kWhite);
    FrameRect(canvas.dc(), &r, black);
    EXPECT_EQ(canvas.Count(kBlack), 2 * 10 + 2 * 9);
    EXPECT_EQ(canvas.At(15, 15), kWhite);

    canvas.Fill(kWhite);
    const RECT inv{10, 10, 21, 21};
    InvertRect(canvas.dc(), &inv);
    EXPECT_EQ(canvas.At(10, 10), kBlack);
    EXPECT_EQ(canvas.At(20, 20), kBlack);
    EXPECT_EQ(canvas.At(21, 20), kWhite);
    InvertRect(canvas.dc(), &inv);
    EXPECT_EQ(canvas.Count(kWhite), 30 * 30);

    // A system colour index + 1 stands for that colour's brush.
    FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(intptr_t(COLOR_BTNSHADOW + 1)));
    EXPECT_EQ(canvas.At(12, 12), GetSysColor(COLOR_BTNSHADOW));
}

TEST(GdiShapes, EllipseStaysInsideItsBoxAndIsSymmetric)
{
    Canvas canvas(24, 24);
    HBRUSH red = CreateSolidBrush(kRed);
    SelectObject(canvas.dc(), red);
    Ellipse(canvas.dc(), 2, 2, 19, 15);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const bool painted = canvas.At(x, y) != kWhite;
            if (x < 2 || x >= 19 || y < 2 || y >= 15) {
                EXPECT_FALSE(painted) << x << "," << y;
                continue;
            }
            EXPECT_EQ(painted, canvas.At(2 + 18 - x, y) != kWhite) << x << "," << y;
            EXPECT_EQ(painted, canvas.At(x, 2 + 14 - y) != kWhite) << x << "," << y;
        }
    EXPECT_EQ(canvas.At(10, 2), kBlack);   // top of the outline
    EXPECT_EQ(canvas.At(10, 8), kRed);     // centre
    EXPECT_EQ(canvas.At(2, 8), kBlack);    // left of the outline
    EXPECT_EQ(canvas.At(18, 8), kBlack);   // right, inside the box
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST(GdiShapes, PolygonFillModes)
{
    // A pentagram: its centre is inside by winding, outside by alternate.
    const POINT star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {WINDING, ALTERNATE}) {
        Canvas canvas(40, 40);
        SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
        SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
        SetPolyFillMode(canvas.dc(), mode);
        Polygon(canvas.dc(), star, 5);
        EXPECT_EQ(canvas.At(20, 20), mode == WINDING ? kBlack : kWhite);
        EXPECT_EQ(canvas.At(20, 6), kBlack); // a point of the star
        EXPECT_EQ(canvas.At(2, 36), kWhite);
    }
    // A rectangle as a polygon covers the same pixels as FillRect (right and bottom outside).
    Canvas canvas(12, 12);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    const POINT box[] = {{2, 2}, {7, 2}, {7, 6}, {2, 6}};
    Polygon(canvas.dc(), box, 4);
    EXPECT_EQ(canvas.Count(kBlack), 5 * 4);
    EXPECT_EQ(canvas.At(6, 5), kBlack);
    EXPECT_EQ(canvas.At(7, 5), kWhite);
}

TEST(GdiBrushes, PatternBrushUsesTextAndBackgroundColours)
{
    // Rows of a 1-bit 8x8 bitmap are words; bit 0 paints the text colour, 1 the background.
    const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, rows);
    ASSERT_NE(bits, nullptr);
    HBRUSH pattern = CreatePatternBrush(bits);
    DeleteObject(bits); // the brush keeps its own copy
    Canvas canvas(16, 16);
    SetTextColor(canvas.dc(), kRed);
    SetBkColor(canvas.dc(), kBlue);
    const RECT r{0, 0, 16, 16};
    FillRect(canvas.dc(), &r, pattern);
    EXPECT_EQ(canvas.At(0, 0), kBlue); // 0xAA: first bit set
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(canvas.At(0, 1), kRed);  // 0x55
    EXPECT_EQ(canvas.At(8, 0), kBlue); // repeats every 8 pixels
    EXPECT_EQ(canvas.At(9, 9), kBlue);
    DeleteObject(pattern);

    // All bits 0: a brush that paints in whatever the text colour is.
    const WORD zero[8] = {};
    HBITMAP none = CreateBitmap(8, 8, 1, 1, zero);
    HBRUSH foreground = CreatePatternBrush(none);
    DeleteObject(none);
    SetTextColor(canvas.dc(), RGB(0, 128, 0));
    FillRect(canvas.dc(), &r, foreground);
    EXPECT_EQ(canvas.Count(RGB(0, 128, 0)), 16 * 16);
    DeleteObject(foreground);

    // All bits 1: the background colour, wherever the brush origin lies.
    const WORD ones[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    HBITMAP full = CreateBitmap(8, 8, 1, 1, ones);
    HBRUSH background = CreatePatternBrush(full);
    DeleteObject(full);
    SetBrushOrgEx(canvas.dc(), 3, 5, nullptr);
    FillRect(canvas.dc(), &r, background);
    EXPECT_EQ(canvas.Count(kBlue), 16 * 16);
    DeleteObject(background);

    // A colour pattern of one colour paints that colour.
    Canvas tile(4, 4, RGB(10, 200, 30));
    HBRUSH colour = CreatePatternBrush(tile.bitmap());
    FillRect(canvas.dc(), &r, colour);
    EXPECT_EQ(canvas.Count(RGB(10, 200, 30)), 16 * 16);
    DeleteObject(colour);
}

TEST(GdiColours, PaletteRelativeColoursDrawTheirRgb)
{
    Canvas canvas(4, 4);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, 0x02123456), RGB(0x56, 0x34, 0x12));
    EXPECT_EQ(canvas.At(1, 1), RGB(0x56, 0x34, 0x12));
    HBRUSH b = CreateSolidBrush(PALETTERGB(10, 20, 30));
    const RECT r{0, 0, 1, 1};
    FillRect(canvas.dc(), &r, b);
    EXPECT_EQ(canvas.At(0, 0), RGB(10, 20, 30));
    DeleteObject(b);
}

TEST(GdiClip, ClipRegionsConfineDrawing)
{
    Canvas canvas(20, 20);
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    const RECT all{0, 0, 20, 20};

    EXPECT_EQ(IntersectClipRect(canvas.dc(), 5, 5, 10, 10), SIMPLEREGION);
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.Count(kBlack), 25);
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), CLR_INVALID); // outside the clip
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.right, 10);

    // Two rectangles in one region; SaveDC/RestoreDC bring the old clip back.
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    canvas.Fill(kWhite);
    HRGN a = CreateRectRgn(0, 0, 2, 2);
    HRGN b = CreateRectRgn(18, 18, 20, 20);
    EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
    const int level = SaveDC(canvas.dc());
    EXPECT_EQ(SelectClipRgn(canvas.dc(), a), COMPLEXREGION);
    DeleteObject(a); // the DC keeps its own copy
    DeleteObject(b);
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.Count(kBlack), 8);
    EXPECT_TRUE(RestoreDC(canvas.dc(), level));
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.Count(kBlack), 400);
    EXPECT_FALSE(RestoreDC(canvas.dc(), level)); // that level is gone

    // With no clip yet, combining modes start from the whole drawing area.
    canvas.Fill(kWhite);
    SelectClipRgn(canvas.dc(), nullptr);
    HRGN corner = CreateRectRgn(0, 0, 10, 10);
    EXPECT_EQ(ExtSelectClipRgn(canvas.dc(), corner, RGN_DIFF), COMPLEXREGION);
    DeleteObject(corner);
    FillRect(canvas.dc(), &all, black);
    EXPECT_EQ(canvas.Count(kBlack), 400 - 100);
    SelectClipRgn(canvas.dc(), nullptr);
}

TEST(GdiRegions, CombineModes)
{
    const struct {
        int mode;
        int area;
        int result;
    } cases[] = {
        {RGN_AND, 25, SIMPLEREGION},
        {RGN_OR, 100 + 100 - 25, COMPLEXREGION},
        {RGN_XOR, 150, COMPLEXREGION},
        {RGN_DIFF, 75, COMPLEXREGION},
        {RGN_COPY, 100, SIMPLEREGION},
    };
    for (const auto& c : cases) {
        HRGN a = CreateRectRgn(0, 0, 10, 10);
        HRGN b = CreateRectRgn(5, 5, 15, 15);
        HRGN d = CreateRectRgn(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << c.mode;
        int area = 0;
        for (int y = -1; y < 16; ++y)
            for (int x = -1; x < 16; ++x)
                area += PtInRegion(d, x, y);
        EXPECT_EQ(area, c.area) << c.mode;
        DeleteObject(a);
        DeleteObject(b);
        DeleteObject(d);
    }
    HRGN e = CreateRectRgn(3, 3, 3, 9);
    RECT box{1, 1, 1, 1};
    EXPECT_EQ(GetRgnBox(e, &box), NULLREGION);
    EXPECT_EQ(box.right, 0);
    DeleteObject(e);
}

TEST(GdiObjects, DeletingSelectedObjectsAndBadHandles)
{
    Canvas canvas(8, 8);
    HPEN pen = CreatePen(PS_SOLID, 1, kRed);
    SelectObject(canvas.dc(), pen);
    const int level = SaveDC(canvas.dc());
    EXPECT_TRUE(DeleteObject(pen)); // still selected: lives until the DC lets go of it
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 4, 0);
    EXPECT_EQ(canvas.At(1, 0), kRed);
    EXPECT_EQ(SelectObject(canvas.dc(), pen), nullptr); // the handle itself is gone
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    RestoreDC(canvas.dc(), level);
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));

    // A bitmap lives in one memory DC at a time and is not deleted while selected.
    HDC other = CreateCompatibleDC(canvas.dc());
    EXPECT_EQ(SelectObject(other, canvas.bitmap()), nullptr);
    EXPECT_FALSE(DeleteObject(canvas.bitmap()));
    DeleteDC(other);

    int junk = 0;
    EXPECT_FALSE(DeleteObject(&junk));
    EXPECT_FALSE(LineTo(nullptr, 1, 1));
    EXPECT_EQ(GetPixel(reinterpret_cast<HDC>(&junk), 0, 0), CLR_INVALID);
    EXPECT_EQ(SelectObject(canvas.dc(), &junk), nullptr);
    EXPECT_EQ(CreateBitmap(-4, 4, 1, 32, nullptr), nullptr);
    EXPECT_EQ(CreateBitmap(1 << 20, 1 << 20, 1, 32, nullptr), nullptr);
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))); // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
}

TEST(GdiSysColours, SizeGripDrawsInsideItsRect)
{
    Canvas canvas(20, 20);
    RECT grip{4, 4, 20, 20};
    EXPECT_TRUE(DrawFrameControl(canvas.dc(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
    EXPECT_EQ(canvas.At(3, 3), kWhite);
    EXPECT_EQ(canvas.At(5, 5), GetSysColor(COLOR_BTNFACE));
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_BTNSHADOW)), 6);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), kWhite);
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), kBlack);
}

TEST(GdiShapes, HugeShapesDrawOnlyTheirVisiblePart)
{
    Canvas canvas(16, 16);
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // A circle far larger than the canvas whose inside covers it whole.
    EXPECT_TRUE(Ellipse(canvas.dc(), -100000000, -100000000, 100000000, 100000000));
    EXPECT_EQ(canvas.Count(kBlack), 16 * 16);
    canvas.Fill(kWhite);
    PenScope pen(canvas.dc(), PS_SOLID, 1 << 30, kRed); // width capped
    MoveToEx(canvas.dc(), 0, 8, nullptr);
    LineTo(canvas.dc(), 15, 8);
    EXPECT_EQ(canvas.Count(kRed), 16 * 16);
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
}
