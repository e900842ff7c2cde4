// Name lists: capacity and keys, measuring, sorting, placing, moving and drawing.
#include "render/labels/TNameList.h"
#include "render/labels/LabelDrawing.h"

#include "render/labels/tests/LabelTestSupport.h"

#include <climits>
#include <random>

using namespace labeltest;

namespace {

const unsigned char* P(const char* text)
{
    static std::vector<std::string> keep;
    keep.push_back(std::string(1, char(std::strlen(text))) + text);
    return reinterpret_cast<const unsigned char*>(keep.back().data());
}

RGBColor White()
{
    return RGBColor{65535, 65535, 65535};
}

std::vector<int32_t> Keys(const TNameList& list)
{
    std::vector<int32_t> keys;
    for (TNameDrawer* n = list.GetFirst(); n != nullptr; n = n->next)
        keys.push_back(n->key);
    return keys;
}

TEST(TNameList, CapacityKeepsTheSmallestKeys)
{
    TNameList list(20, TLabelFace(), White(), true, 1, 0);
    EXPECT_EQ(list.AddCandidate({0, 0}, P("a"), 100, false, 0, 1, 0, false, 1), INT_MAX);
    for (int32_t key = 1; key <= 19; ++key)
        EXPECT_EQ(list.AddCandidate({0, 0}, P("b"), key * 10, false, 0, 1, 0, false, 1), INT_MAX);
    // The 21st: the largest key (190) goes, the answer is the largest kept (180).
    EXPECT_EQ(list.AddCandidate({0, 0}, P("c"), 5, false, 0, 1, 0, false, 1), 180);
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(Keys(list).back(), 180);
    EXPECT_EQ(Keys(list).front(), 5);

    TNameList none(0, TLabelFace(), White(), true, 1, 0);
    EXPECT_EQ(none.AddCandidate({0, 0}, P("x"), 50, false, 0, 1, 0, false, 1), INT_MAX);
    EXPECT_EQ(none.AddCandidate({0, 0}, P("y"), 70, false, 0, 2, 0, false, 1), 50);
    EXPECT_EQ(none.AddCandidate({0, 0}, P("z"), 30, false, 0, 3, 0, false, 1), 30);
    EXPECT_EQ(Keys(none), std::vector<int32_t>{30});

    // Equal keys: the newest first.
    TNameList equal(5, TLabelFace(), White(), true, 1, 0);
    equal.AddCandidate({0, 0}, P("old"), 7, false, 0, 1, 0, false, 1);
    equal.AddCandidate({0, 0}, P("new"), 7, false, 0, 2, 0, false, 1);
    EXPECT_EQ(equal.GetFirst()->identifier, 2);
}

TEST(TNameList, SortIsByAscendingKey)
{
    std::mt19937 random(7);
    std::vector<std::unique_ptr<TNameDrawer>> owned;
    std::vector<TNameDrawer*> names;
    for (int i = 0; i < 500; ++i) {
        owned.push_back(std::make_unique<TNameDrawer>(FPoint{}, P("n"), int32_t(random() % 90), false,
                                                      0.0f, i, 0, false, 1.0));
        names.push_back(owned.back().get());
    }
    SortNameCandidates(names.data(), int32_t(names.size()));
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LE(names[i - 1]->key, names[i]->key);
    SortNameCandidates(names.data(), 0);
}

TEST(TNameList, MeasuringPutsNamesBesideOrLeftOfTheirObjects)
{
    TFakeScene scene;
    TNameList list(10, TLabelFace("Arial", 12, 0), White(), true, 1, 0);
    list.AddCandidate({100, 100}, P("Deneb"), 1, false, 4, 1, 0, false, 1);
    list.AddCandidate({200, 790}, P("Edge"), 2, false, 4, 2, 0, false, 1); // reaches past the right
    list.AddCandidate({300, 100}, P("Small"), 3, false, 4, 3, 4, false, 1);
    list.ComputeRects(scene, 1);
    TNameDrawer* deneb = list.GetFirst();
    const float m = float(GetLabelLeadInWidth(true, 1.0));
    EXPECT_EQ(deneb->placement, 1);
    EXPECT_FLOAT_EQ(deneb->rect.bounds.left, 104);
    EXPECT_FLOAT_EQ(deneb->rect.bounds.right, 104 + 5 * 6 + m);
    EXPECT_FLOAT_EQ(deneb->rect.bounds.top, 100 - (9 - 3)); // up = A - A/3
    EXPECT_FLOAT_EQ(deneb->rect.bounds.bottom, 100 + (3 + 3));
    TNameDrawer* edge = deneb->next;
    EXPECT_EQ(edge->placement, 6);
    EXPECT_FLOAT_EQ(edge->rect.bounds.right, 794 - 8);
    TNameDrawer* small = edge->next; // 8 points: narrower
    EXPECT_FLOAT_EQ(small->rect.bounds.right - small->rect.bounds.left, 5 * 4 + m);
    // Without markers: code 0, no gap, nothing moves left.
    list.ComputeRects(scene, 0);
    EXPECT_EQ(edge->placement, 0);
    EXPECT_FLOAT_EQ(edge->rect.bounds.left, 794);

    list.ComputeRotatedRects(scene);
    EXPECT_TRUE(deneb->rotated);
    EXPECT_FLOAT_EQ(deneb->rect.centre.v, 100 + 4 + 3 + 6); // below the object
    EXPECT_FLOAT_EQ(deneb->rect.centre.h, 100);
}

TEST(TNameList, PlacingMovesOnceOrDrops)
{
    struct Case {
        const char* what;
        FRect blocker;
        bool mayMove;
        bool active;
        uint8_t placement;
    } cases[] = {
        {"may not move: dropped", FRect(90, 95, 110, 300), false, false, 1},
        {"blocker to the right: moves left", FRect(90, 120, 110, 300), true, true, 6},
        {"blocker over the top: moves below", FRect(80, 0, 100, 120), true, true, 3},
        {"blocker over the top by half the lead-in: below", FRect(80, 0, 99, 120), true, true, 2},
        {"blocker grazing the top: below, plain marker", FRect(80, 0, 96, 120), true, true, 1},
        {"blocker under the bottom: moves above", FRect(100, 0, 130, 120), true, true, 5},
        {"blocker under the bottom by half the lead-in: above", FRect(101, 0, 130, 120), true, true, 4},
        {"blocker under the bottom, 3 rows: above", FRect(103, 0, 130, 120), true, true, 4},
        {"blocked everywhere: dropped after one try", FRect(0, 0, 600, 800), true, false, 3},
    };
    for (const Case& c : cases) {
        TFakeScene scene;
        TRotatedRect collider(FRect(0, 0, 0, 0));
        TRealEstatePatch* block = new TRealEstatePatch(c.blocker);
        ASSERT_TRUE(scene.registry.TryReserve(block, collider));
        TNameList list(10, TLabelFace("Arial", 12, 0), White(), true, 1, 0);
        list.AddCandidate({100, 100}, P("Deneb"), 1, false, 4, 1, 0, c.mayMove, 1);
        list.ComputeRects(scene, 1);
        TNameDrawer* name = list.GetFirst();
        PlaceNameCandidates(scene.registry, &name, 1, 1.0);
        EXPECT_EQ(name->active, c.active) << c.what;
        EXPECT_EQ(name->placement, c.placement) << c.what;
        EXPECT_EQ(scene.registry.GetPatchCount(), c.active ? 2u : 1u) << c.what;
    }
}

TEST(TNameList, MirrorClearsTheOldCorners)
{
    TNameDrawer name({100, 100}, P("Io"), 1, false, 4, 1, 0, true, 1);
    name.rotated = true;
    name.rect = TRotatedRect(0.2f, 30, 10, {115, 100});
    name.rect.ComputeCorners();
    TRotatedRect blocker(0.2f, 30, 10, {115, 100});
    EXPECT_TRUE(name.TryAlternative(blocker, 8));
    EXPECT_FLOAT_EQ(name.rect.centre.v, 85);
    EXPECT_NEAR(name.rect.GetBounds().bottom, 85 + 7.9f, 0.2f); // the moved corners
}

TEST(TNameList, DrawingDimsByRankAndSize)
{
    TFakeScene scene;
    TNameList list(20, TLabelFace("Arial", 12, 0), White(), true, 1, 0);
    for (int i = 1; i <= 10; ++i)
        list.AddCandidate({float(20 * i), 100}, P("Name"), i, false, 4, i, 0, false, 1);
    list.ComputeRects(scene, 0);
    list.DrawAll(scene, false, true);
    ASSERT_EQ(scene.port.drawn.size(), 10u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(scene.port.drawn[size_t(i)].colour.red, 1.0f) << i;
    EXPECT_NEAR(scene.port.drawn[9].colour.red, 0.3f, 1e-6);
    // The baseline sits a third of the ascent below the name's point: the measured box's top is
    // A - A/3 above the point, its bottom the descent and A/3 below.
    EXPECT_FLOAT_EQ(scene.port.drawn[0].origin.v, 20.0f + 0.75f * 12 / 3);

    struct Reduction {
        int32_t points;
        float factor;
    } reductions[] = {{5, 0.6f}, {12, 0.1f}, {20, 0.1f}};
    for (const Reduction& r : reductions) {
        TFakeScene s;
        TNameList one(5, TLabelFace("Arial", 24, 0), White(), true, 1, 0);
        one.AddCandidate({100, 100}, P("Rigel"), 1, false, 4, 1, r.points, false, 1);
        one.ComputeRects(s, 0);
        one.DrawAll(s, false, true);
        ASSERT_EQ(s.port.drawn.size(), 1u);
        EXPECT_NEAR(s.port.drawn[0].colour.red, r.factor, 1e-6) << r.points;
        // Drawn at the size it was measured at, its baseline the ascent below the box's top.
        const float ascent = s.port.drawn[0].size * 0.75f;
        EXPECT_FLOAT_EQ(s.port.drawn[0].origin.v, one.GetFirst()->rect.GetBounds().top + ascent) << r.points;
        EXPECT_FLOAT_EQ(s.port.drawn[0].origin.v, 100.0f + ascent / 3) << r.points;
    }
    // Outside the view: not drawn.
    TFakeScene far;
    TNameList outside(5, TLabelFace(), White(), true, 1, 0);
    outside.AddCandidate({5000, 5000}, P("Far"), 1, false, 4, 1, 0, false, 1);
    outside.ComputeRects(far, 0);
    outside.DrawAll(far, false, true);
    EXPECT_TRUE(far.port.drawn.empty());
}

struct Selected : TNamedSelection {
    int32_t layer, id;
    Selected(int32_t l, int32_t i) : layer(l), id(i) {}
    int32_t GetLayerIdentifier() const override { return layer; }
    int32_t GetNameIdentifier(int32_t) const override { return id; }
};

TEST(TNameList, SelectedObjectsLoseTheirNames)
{
    TNameList list(5, TLabelFace(), White(), true, 77, 0);
    list.AddCandidate({0, 0}, P("a"), 1, false, 0, 10, 0, false, 1);
    list.AddCandidate({0, 0}, P("b"), 2, false, 0, 20, 0, false, 1);
    Selected other(5, 10), mine(77, 10), gone(77, 20);
    std::vector<const TNamedSelection*> objects{&other, &mine};
    list.DeactivateSelectedNames(0, &objects);
    EXPECT_FALSE(list.GetFirst()->active);
    EXPECT_TRUE(list.GetFirst()->next->active);
    list.DeactivateSelectedNames(0, nullptr);
    list.RemoveSelectedName(&gone, 0);
    EXPECT_EQ(list.GetCount(), 1);
    list.RemoveSelectedName(&other, 0);
    EXPECT_EQ(list.GetCount(), 1);
}

// A label pass over a few hundred random candidates leaves no two drawn rectangles overlapping.
TEST(TNameList, RandomPassDrawsNoOverlaps)
{
    TFakeScene scene;
    std::mt19937 random(99);
    std::uniform_real_distribution<float> v(0, 600), h(0, 800);
    TNameList list(400, TLabelFace("Arial", 12, 0), White(), true, 1, 0);
    for (int i = 0; i < 400; ++i)
        list.AddCandidate({v(random), h(random)}, P(i % 2 ? "Aldebaran" : "Mu"), int32_t(random() % 1000),
                          false, 4, i, int32_t(random() % 4), i % 3 != 0, 1);
    list.ComputeRects(scene, 1);
    std::vector<TNameDrawer*> names;
    for (TNameDrawer* n = list.GetFirst(); n != nullptr; n = n->next)
        names.push_back(n);
    SortNameCandidates(names.data(), int32_t(names.size()));
    PlaceNameCandidates(scene.registry, names.data(), int32_t(names.size()), 1.0);
    std::vector<FRect> placed;
    for (TNameDrawer* n : names)
        if (n->active)
            placed.push_back(n->rect.GetBounds());
    EXPECT_GT(placed.size(), 20u);
    EXPECT_LT(placed.size(), names.size());
    for (size_t a = 0; a < placed.size(); ++a)
        for (size_t b = a + 1; b < placed.size(); ++b) {
            const FRect& p = placed[a];
            const FRect& q = placed[b];
            EXPECT_FALSE(std::max(p.top, q.top) <= std::min(p.bottom, q.bottom) &&
                         std::max(p.left, q.left) <= std::min(p.right, q.right))
                << a << " " << b;
        }
}

} // namespace
