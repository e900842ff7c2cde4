// Rectangle helpers: edges, empty rectangles, intersections and unions.

#include "platform/win32/WinUser.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}

TEST(Rects, RightAndBottomEdgesLieOutside)
{
    RECT r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(&r, POINT{10, 20}));
    EXPECT_TRUE(PtInRect(&r, POINT{29, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{30, 39}));
    EXPECT_FALSE(PtInRect(&r, POINT{29, 40}));
    RECT flat{5, 5, 5, 9};
    EXPECT_TRUE(IsRectEmpty(&flat));
    EXPECT_FALSE(PtInRect(&flat, POINT{5, 5}));
    InsetRect(&r, 2, 3);
    EXPECT_TRUE(Same(r, RECT{12, 23, 28, 37}));
    OffsetRect(&r, -12, 1);
    EXPECT_TRUE(Same(r, RECT{0, 24, 16, 38}));
}

TEST(Rects, IntersectionAndUnion)
{
    struct Case {
        RECT a, b, intersection;
        bool overlaps;
        RECT unionRect;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false, {0, 0, 20, 10}}, // touching edges do not overlap
        {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, false, {0, 0, 10, 10}},   // an empty one is left out of the union
    };
    for (const auto& c : cases) {
        RECT out;
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b) != FALSE, c.overlaps);
        EXPECT_TRUE(Same(out, c.intersection));
        EXPECT_TRUE(UnionRect(&out, &c.a, &c.b));
        EXPECT_TRUE(Same(out, c.unionRect));
    }
}

} // namespace

#include "platform/win32/WinGdi.h"
#include "platform/win32/WinProcess.h"

namespace {

TEST(SystemLibraries, AlphaBlendComesFromTheLayer)
{
    // The window code registers it; every program that makes windows links that code.
    HWND probe = CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(probe, nullptr);
    HMODULE msimg = LoadLibraryA("MSIMG32.DLL");
    ASSERT_NE(msimg, nullptr);
    EXPECT_EQ(GetProcAddress(msimg, "AlphaBlend"), reinterpret_cast<FARPROC>(&AlphaBlend));
}

} // namespace
