// Turned rectangles, their overlap test, patches and the registry of taken areas.
#include "render/labels/TAngledStringPatch.h"
#include "render/labels/TStringPatch.h"
#include "render/labels/tests/LabelTestSupport.h"

#include <cmath>
#include <random>

using namespace labeltest;

namespace {

TEST(SegmentsIntersect, CrossingTouchingParallelAndCollinear)
{
    struct Case {
        FPoint p1, p2, q1, q2;
        bool crossing;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, true},   // an X
        {{0, 0}, {10, 0}, {10, 0}, {20, 5}, true},    // touching at an end
        {{0, 0}, {10, 0}, {1, 0.5f}, {11, 0.5f}, false}, // parallel
        {{0, 0}, {0, 10}, {0, 20}, {0, 30}, true},    // collinear, apart: counts
        {{0, 0}, {10, 10}, {20, 0}, {11, 9}, false},  // would cross beyond the ends
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentsIntersect(c.p1, c.p2, c.q1, c.q2), c.crossing)
            << c.q1.v << "," << c.q1.h;
}

TEST(TRotatedRect, CornersBoundsAndLeftEdge)
{
    TRotatedRect plain(FRect(10, 20, 30, 60));
    EXPECT_FLOAT_EQ(plain.centre.v, 20.0f);
    EXPECT_FLOAT_EQ(plain.centre.h, 40.0f);
    FPoint p;
    plain.PointAlongLeftEdge(5, p);
    EXPECT_FLOAT_EQ(p.v, 15.0f);
    EXPECT_FLOAT_EQ(p.h, 20.0f);

    // A quarter turn swaps the extents; the top-left corner goes to the top right (clockwise).
    TRotatedRect turned(float(M_PI / 2), 40, 20, {20, 40});
    turned.ComputeCorners();
    EXPECT_NEAR(turned.bounds.top, 0, 1e-4);
    EXPECT_NEAR(turned.bounds.bottom, 40, 1e-4);
    EXPECT_NEAR(turned.bounds.left, 30, 1e-4);
    EXPECT_NEAR(turned.bounds.right, 50, 1e-4);
    EXPECT_NEAR(turned.corners[0].v, 0, 1e-4);
    EXPECT_NEAR(turned.corners[0].h, 50, 1e-4);
    turned.PointAlongLeftEdge(10, p); // half way down the turned left edge
    EXPECT_NEAR(p.v, 0, 1e-4);
    EXPECT_NEAR(p.h, 40, 1e-4);
}

TEST(TRotatedRect, OverlapCases)
{
    struct Case {
        const char* what;
        TRotatedRect a, b;
        bool overlap;
    } cases[] = {
        {"boxes sharing only an edge", TRotatedRect(FRect(0, 0, 10, 10)),
         TRotatedRect(FRect(10, 0, 20, 10)), true},
        {"boxes apart", TRotatedRect(FRect(0, 0, 10, 10)), TRotatedRect(FRect(11, 0, 20, 10)), false},
        {"turned, crossing", TRotatedRect(0.3f, 40, 10, {50, 50}), TRotatedRect(-0.3f, 40, 10, {50, 50}), true},
        // A thin diagonal bar beside a square: the boxes meet but nothing tested crosses.
        {"boxes meet, rectangles do not", TRotatedRect(float(M_PI / 4), 100, 4, {50, 50}),
         TRotatedRect(FRect(70, 5, 95, 30)), false},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.a.Intersects(c.b), c.overlap) << c.what;
        EXPECT_EQ(c.b.Intersects(c.a), c.overlap) << c.what;
    }
}

TEST(TRealEstateRegistry, ReservesReportsTheFirstColliderAndOwns)
{
    TRealEstateRegistry registry;
    TRotatedRect collider(FRect(0, 0, 0, 0));
    TRealEstatePatch* first = new TRealEstatePatch(FRect(0, 0, 10, 100));
    TRealEstatePatch* second = new TRealEstatePatch(FRect(20, 0, 30, 100));
    EXPECT_TRUE(registry.TryReserve(first, collider));
    EXPECT_EQ(first, nullptr);
    EXPECT_TRUE(registry.TryReserve(second, collider));
    // Overlapping both: the one registered first is reported, the patch stays with the caller.
    TRealEstatePatch* both = new TRealEstatePatch(FRect(5, 50, 25, 60));
    TRealEstatePatch* const kept = both;
    EXPECT_FALSE(registry.TryReserve(both, collider));
    EXPECT_EQ(both, kept);
    EXPECT_FLOAT_EQ(collider.bounds.top, 0.0f);
    EXPECT_FLOAT_EQ(collider.bounds.bottom, 10.0f);
    delete both;
    // A huge patch and a NaN one do not break the index.
    TRealEstatePatch* huge = new TRealEstatePatch(FRect(-1e12f, -1e12f, 1e12f, 1e12f));
    EXPECT_FALSE(registry.TryReserve(huge, collider));
    delete huge;
    TRealEstatePatch* odd = new TRealEstatePatch(FRect(NAN, 0, 5, 5));
    registry.TryReserve(odd, collider);
    delete odd;
    TRealEstatePatch* none = nullptr;
    EXPECT_FALSE(registry.TryReserve(none, collider));
    EXPECT_EQ(registry.GetPatchCount(), 2u);
}

struct RecordingDrawer : TLabelStringDrawer {
    int calls = 0;
    double lastAngle = 0;
    void DrawLabelString(const LString&, const FPoint&, double angle, int32_t,
                         const TLabelFontMetrics&, TLabelPassScene&, double) override
    {
        ++calls;
        lastAngle = angle;
    }
};

TEST(TRealEstateRegistry, TextPatchesDrawAtBothPassesAngledOnesOnce)
{
    TFakeScene scene;
    RecordingDrawer drawer;
    TRotatedRect collider(FRect(0, 0, 0, 0));
    TRealEstatePatch* text = new TStringPatch(FRect(0, 0, 10, 40), LStr255("Vega"), {9.6f, 0.4f},
                                              TGLColour(1, 0, 0, 1), TLabelFace("Arial", 10, 0));
    TRealEstatePatch* angled = new TAngledStringPatch(FRect(50, 0, 60, 40), LStr255("10h"),
                                                      &drawer, {55, 0}, 0.5, 40, {}, 1.0);
    ASSERT_TRUE(scene.registry.TryReserve(text, collider));
    ASSERT_TRUE(scene.registry.TryReserve(angled, collider));
    scene.registry.DrawPending(scene);
    scene.registry.DrawPending(scene);
    EXPECT_EQ(scene.port.drawn.size(), 2u);
    EXPECT_EQ(drawer.calls, 1);
    EXPECT_DOUBLE_EQ(drawer.lastAngle, 0.5);
    ASSERT_FALSE(scene.port.drawn.empty());
    EXPECT_FLOAT_EQ(scene.port.drawn[0].origin.v, 10.0f); // whole pixels
    EXPECT_FLOAT_EQ(scene.port.drawn[0].origin.h, 0.0f);
    scene.registry.MarkAllUndrawn();
    scene.registry.DrawPending(scene);
    EXPECT_EQ(scene.port.drawn.size(), 3u);
    EXPECT_EQ(drawer.calls, 2);
}

// The registry's answer matches a brute-force search over the patches taken, and no two taken
// axis-aligned rectangles overlap.
TEST(TRealEstateRegistry, RandomPassAgainstBruteForce)
{
    std::mt19937 random(20261215);
    std::uniform_real_distribution<float> where(-50.0f, 1000.0f);
    std::uniform_real_distribution<float> size(2.0f, 150.0f);
    TRealEstateRegistry registry;
    std::vector<FRect> taken;
    for (int i = 0; i < 600; ++i) {
        const float top = where(random);
        const float left = where(random);
        const FRect r(top, left, top + size(random) / 3, left + size(random));
        int firstOverlap = -1;
        for (size_t k = 0; k < taken.size() && firstOverlap < 0; ++k)
            if (std::max(r.top, taken[k].top) <= std::min(r.bottom, taken[k].bottom) &&
                std::max(r.left, taken[k].left) <= std::min(r.right, taken[k].right))
                firstOverlap = int(k);
        TRealEstatePatch* patch = new TRealEstatePatch(r);
        TRotatedRect collider(FRect(0, 0, 0, 0));
        const bool ok = registry.TryReserve(patch, collider);
        ASSERT_EQ(ok, firstOverlap < 0) << i;
        if (ok) {
            taken.push_back(r);
        } else {
            EXPECT_EQ(collider.bounds.top, taken[size_t(firstOverlap)].top) << i;
            EXPECT_EQ(collider.bounds.left, taken[size_t(firstOverlap)].left) << i;
            delete patch;
        }
    }
    for (size_t a = 0; a < taken.size(); ++a)
        for (size_t b = a + 1; b < taken.size(); ++b)
            EXPECT_FALSE(std::max(taken[a].top, taken[b].top) <= std::min(taken[a].bottom, taken[b].bottom) &&
                         std::max(taken[a].left, taken[b].left) <= std::min(taken[a].right, taken[b].right));
}

} // namespace
