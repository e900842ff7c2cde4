// Points and rectangles: conversions, intersections, centres, distances and segment crossings.

#include "math/Points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Points, ConversionsClampAndTruncate)
{
    EXPECT_EQ((TPoint32{40000, -40000}.ToPoint16()), (TPoint16{32767, -32768}));
    EXPECT_EQ((FPoint{-1.7f, 2.9f}.ToPoint16()), (TPoint16{-1, 2}));
    EXPECT_EQ((FPoint{NAN, 1e9f}.ToPoint16()), (TPoint16{-32768, 32767}));
    TPoint32 p;
    p.SetFromFPoint({-3.99f, 1e20f});
    EXPECT_EQ(p, (TPoint32{-3, 2147483647}));
    EXPECT_EQ((FRect{0.5f, -0.5f, 70000.f, -70000.f}.ToRect16()), (TRect16{0, 0, 32767, -32768}));
}

TEST(Points, IntersectionUnionAndContainment)
{
    const TRect16 a{0, 0, 10, 10};
    TRect16 out;
    a.SetIntersection({10, 0, 20, 10}, out); // touching edges: valid and empty
    EXPECT_EQ(out, (TRect16{10, 0, 10, 10}));
    EXPECT_TRUE(out.IsValid());
    EXPECT_TRUE(out.IsEmpty());
    a.SetIntersection({20, 20, 30, 30}, out);
    EXPECT_EQ(out, (TRect16{0, 0, 0, 0}));
    a.SetUnion({5, -5, 20, 8}, out);
    EXPECT_EQ(out, (TRect16{0, -5, 20, 10}));

    EXPECT_TRUE(a.Contains({0, 0}));
    EXPECT_FALSE(a.Contains({10, 5})); // half-open
    EXPECT_TRUE(a.ContainsRect(a));
    EXPECT_FALSE(a.ContainsRect({-1, 0, 5, 5}));
    EXPECT_EQ(a.GetSpan(true), 10);
    EXPECT_EQ((TRect16{0, 0, 4, 9}.GetSize()), (TPoint16{4, 9}));
    EXPECT_EQ((TRect16{0, 0, 4, 9}.GetCorner(2)), (TPoint16{0, 9}));

    TRect16 unsorted{5, 8, 1, 2};
    unsorted.Sort();
    EXPECT_EQ(unsorted, (TRect16{1, 2, 5, 8}));

    const FRect f(a);
    EXPECT_EQ(f.GetSpan(false), 10.0f);
    EXPECT_TRUE((DRect{0, 0, 1, 1}.Intersects({0.5, 0.5, 2, 2})));
    EXPECT_FALSE((DRect{0, 0, 1, 1}.Intersects({1, 0, 2, 1})));
    EXPECT_TRUE((DRect{0, 0, 1, 2}.ContainsPoint(1.5, 0.5))); // x against left and right
}

TEST(Points, CentresNormalisationAndDistances)
{
    EXPECT_EQ((TRect32{0, 0, 5, 5}.GetCentre(true)), 2);
    EXPECT_EQ((TRect32{0, 0, 5, 5}.GetCentre(false)), 2);
    FPoint zero;
    zero.Normalize();
    EXPECT_TRUE(zero.Equal({0, 0}));
    FPoint p{3, 4};
    p.Normalize();
    EXPECT_FLOAT_EQ(p.v, 0.6f);
    EXPECT_FLOAT_EQ(p.h, 0.8f);
    EXPECT_EQ(ApproxDistanceInt(0, 0, 3, 4), 6);
    EXPECT_EQ(ApproxDistance(0, 0, 3, 4), 5.5);
    EXPECT_EQ(ApproxDistanceFloat(0, 0, -3, -4), 5.5f);
}

TEST(Points, Outcodes)
{
    const FRect r{0, 0, 10, 10};
    EXPECT_EQ(r.GetOutcode(5, 5), 0);
    EXPECT_EQ(r.GetOutcode(10, 10), 0); // edges count as inside
    EXPECT_EQ(r.GetOutcode(11, 5), 8);
    EXPECT_EQ(r.GetOutcode(-1, 11), 6);
    EXPECT_EQ(r.GetOutcode(11, -1), 9);
}

TEST(Points, LineCrossings)
{
    const FRect r{0, 0, 10, 10};
    FPoint first{-1, -1}, second{-1, -1};
    EXPECT_EQ(r.ClipLine(2, 2, 8, 8, first, second, true), 2);
    EXPECT_TRUE(first.Equal({-1, -1})); // nothing written
    EXPECT_EQ(r.ClipLine(2, 2, 8, 8, first, second, false), 0);

    EXPECT_EQ(r.ClipLine(5, -5, 5, 15, first, second, false), 2);
    EXPECT_TRUE(first.Equal({5, 0}));
    EXPECT_TRUE(second.Equal({5, 10}));

    EXPECT_EQ(r.ClipLine(5, 5, 20, 5, first, second, false), 1); // vertical, leaving at the bottom
    EXPECT_TRUE(first.Equal({10, 5}));

    EXPECT_EQ(r.ClipLine(20, 20, 30, 40, first, second, true), 0); // far away

    const TRect32 r32{0, 0, 10, 10};
    TPoint32 a, b;
    EXPECT_EQ(r32.ClipLine(-5, 0, 15, 5, a, b, false), 2);
    EXPECT_EQ(a, (TPoint32{0, 1})); // crossings at h = 1.25 and 3.75, stored truncated
    EXPECT_EQ(b, (TPoint32{10, 3}));
}

TEST(LineOutcode, NineRegionsWithTheLimitsInside)
{
    // Rectangle top 0, left 0, bottom 10, right 20.
    const struct {
        double v, h;
        int code;
    } cases[] = {{5, 5, 0},  {0, 0, 0},   {10, 20, 0},   {11, 5, 8},  {-1, 5, 4},   {5, 21, 2},
                 {5, -1, 1}, {11, 21, 10}, {-1, -1, 5}, {11, -1, 9}, {-1, 21, 6}, {10.0001, 20, 8}};
    for (const auto& row : cases) {
        EXPECT_EQ(LineOutcode(0.0, 0.0, 10.0, 20.0, row.v, row.h), row.code) << row.v << ", " << row.h;
        EXPECT_EQ(FRect(0, 0, 10, 20).GetOutcode(float(row.v), float(row.h)), row.code) << row.v << ", " << row.h;
        if (row.v == int(row.v)) {
            EXPECT_EQ(TRect32(0, 0, 10, 20).GetOutcode(int32_t(row.v), int32_t(row.h)), row.code);
        }
    }
}

} // namespace
