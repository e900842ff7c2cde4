// Picking: the two rankings, the framing sizes, the direction code, and a selection's window
// point against the view and its label margin.

#include "layers/selection/SelectionPicking.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/tests/SelectionTestSupport.h"

#include "layers/tests/LayerFakes.h"
#include "math/Points.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using selection_test::PlainSelection;
using selection_test::RankedSelection;

constexpr double kRadiansPerPixel = 1.0 / 8192.0;
constexpr double t = 2.0 * kRadiansPerPixel;

class PickScene : public layer_test::FakeScene, public TRenderScene
{
public:
    static constexpr float kWidth = 400.0f;
    static constexpr float kHeight = 300.0f;
    PickScene() : projector(kHeight, kWidth, 0.0, 0.0, &host)
    {
        projector.Initialise(0.05, 0.0375);
        projector.SetGazeVector(4, TCartesian(1.0, 0.0, 0.0), false);
        projector.SetScale(1.0 / kRadiansPerPixel);
    }
    TProjector& GetProjector() override { return projector; }
    void GetViewRect(FRect& outRect) const override { outRect = FRect(0, 0, kHeight, kWidth); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& out) override { out = TCartesian(); }
    double GetDrawingScale() const override { return drawingScale; }

    double drawingScale = 1.0;
    FakeProjectorHost host;
    TFlatProjector projector;
};

class PickSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { std::abort(); }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t) const override { return nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return layers; }
    LayerScene* GetSelectionScene() const override { return scene; }

    LayerScene* scene = nullptr;
    std::vector<TLayer*> layers;
};

const OSType kGalaxy = FourCC("Gxxx");
const OSType kStar = FourCC("Sxxx");
const double kNone = -9999.0;

} // namespace

TEST(SelectionPicking, TheBandRuleDecidesBetweenTwoPickedSelections)
{
    PickScene scene;
    PickSituation situation;
    situation.scene = &scene;
    const struct {
        double bestDistance, bestMagnitude;
        OSType bestType;
        double distance, magnitude;
        OSType type;
        bool wins;
    } cases[] = {
        {1.0, 5.0, kStar, 0.99, 9.0, kStar, true},       // far: distance alone
        {1.0, 5.0, kStar, 1.0, 1.0, kStar, false},
        {2 * t, 6.0, kGalaxy, 2.5 * t, 12.0, kStar, true},   // deep-sky preference
        {2 * t, 6.0, kGalaxy, 2.5 * t, 5.0, kGalaxy, true},  // brighter
        {2 * t, 6.0, kGalaxy, 1.5 * t, 7.0, kGalaxy, false}, // nearer, not by more than t
        {2 * t, 6.0, kGalaxy, 0.5 * t, 7.0, kGalaxy, true},
        {2 * t, 6.0, kStar, 2.5 * t, 5.0, kGalaxy, true},    // the preference is one way only
        {2 * t, 6.0, kStar, 3 * t, 1.0, kStar, false},       // at best + t never
        {2 * t, kNone, kStar, 2.5 * t, 1.0, kStar, false},   // no magnitude, no brightness
        {2 * t, 6.0, kStar, 2.5 * t, kNone, kStar, false},
        {2 * t, 6.0, kStar, 2 * t, 6.0, kStar, false},       // equals: the first stays
        {2 * t, 5.0, kStar, 2.5 * t, 4.0, kGalaxy, true},    // not symmetric ...
        {2.5 * t, 4.0, kGalaxy, 2 * t, 5.0, kStar, true},    // ... whichever comes second wins
        {2 * t, 6.0, kStar, std::numeric_limits<double>::quiet_NaN(), 1.0, kStar, false},
        {2 * t, 6.0, kStar, 2.5 * t, std::numeric_limits<double>::quiet_NaN(), kStar, false},
    };
    for (const auto& c : cases) {
        RankedSelection best(c.bestDistance, c.bestMagnitude, c.bestType);
        RankedSelection candidate(c.distance, c.magnitude, c.type);
        EXPECT_EQ(IsBetterSelectionHit(best, candidate, situation), c.wins)
            << c.bestDistance / t << " " << c.distance / t << " " << c.magnitude;
    }
    // Without a scene the band is empty: distance alone.
    PickSituation unseen;
    RankedSelection best(2 * t, 6.0, kGalaxy);
    EXPECT_FALSE(IsBetterSelectionHit(best, RankedSelection(2.5 * t, 12.0, kStar), unseen));
    EXPECT_TRUE(IsBetterSelectionHit(best, RankedSelection(1.9 * t, 12.0, kGalaxy), unseen));
}

TEST(SelectionPicking, CatalogueRecordsRankOnTheirNumbers)
{
    const struct {
        double bestDistance, bestMagnitude, distance, magnitude;
        bool wins;
    } cases[] = {
        {2 * t, 8.0, 2.5 * t, 7.9, true},
        {2 * t, 8.0, 2.5 * t, 8.0, false},
        {2 * t, 8.0, 0.5 * t, 12.0, true},
        {2 * t, 8.0, 3 * t, 1.0, false},
        {1.0, 8.0, 0.99, 20.0, true},
        {1.0, 8.0, 1.0, 1.0, false},
    };
    PickScene scene;
    for (const auto& c : cases) {
        EXPECT_EQ(IsBetterHit(c.bestDistance, c.bestMagnitude, c.distance, c.magnitude, scene.projector), c.wins)
            << c.distance / t << " " << c.magnitude;
        EXPECT_EQ(IsBetterHit(c.bestDistance, c.bestMagnitude, c.distance, c.magnitude, kRadiansPerPixel), c.wins);
    }
}

TEST(SelectionPicking, FramingSizeFollowsTheMagnitudeDownToATenthOfADegree)
{
    PickScene scene;
    const struct {
        double magnitude, size;
    } cases[] = {{3.5, 1.0}, {5.0, 0.4081}, {8.0, 0.1402}, {10.0, 0.0616}, {12.0, 0.0197},
                 {15.0, 0.0017453292519943294}, {30.0, 0.0017453292519943294}};
    for (const auto& c : cases) {
        double w = 0, h = 0;
        AngularSizeFromMagnitude(&scene, c.magnitude, w, h);
        EXPECT_NEAR(w, c.size, 1e-4) << c.magnitude;
        EXPECT_EQ(w, h);
    }
    double viewWidth = 0, viewHeight = 0, w = 0, h = 0;
    AngularSizeFromView(&scene, viewWidth, viewHeight);
    AngularSizeFromMagnitude(&scene, 3.4, w, h);
    EXPECT_EQ(w, viewWidth);
    EXPECT_EQ(h, viewHeight);
    PlainSelection none; // no magnitude: the view's size
    none.GetAngularSize(&scene, w, h);
    EXPECT_EQ(w, viewWidth);
    AngularSizeFromMagnitude(nullptr, 8.0, w, h);
    EXPECT_EQ(w, 1.0);
    EXPECT_EQ(h, 1.0);
}

TEST(SelectionPicking, DirectionCodesRoundTheirComponents)
{
    const double r = std::sqrt(0.5);
    const struct {
        TCartesian direction;
        uint32_t code;
    } cases[] = {
        {{1, 0, 0}, 32767u << 16},     {{-1, 0, 0}, 0x8000u << 16}, {{0, 1, 0}, 32767u},
        {{0, -1, 0}, 0x8000u},         {{0, 0, 1}, 0u},             {{0, 0, -1}, 0u},
        {{r, r, 0}, (23170u << 16) | 23170u},
        {{std::numeric_limits<double>::quiet_NaN(), 2.0, 0}, 32767u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeDirectionCode(c.direction), c.code) << c.direction.x << " " << c.direction.y;
    EXPECT_EQ(MakeDirectionCode({0.3, 0.4, 0.866}), MakeDirectionCode({0.3, 0.4, -0.866}));
}

TEST(SelectionPicking, AnObjectIsOnScreenWithinTheLabelMargin)
{
    PickScene scene;
    const struct {
        float v, h;
        double scale;
        bool onScreen, inView;
    } cases[] = {
        {150, 200, 1.0, true, true},   {150, -999.5f, 1.0, true, false}, {150, -1000.5f, 1.0, false, false},
        {-299.5f, 200, 1.0, true, false}, {150, -1999.5f, 2.0, true, false}, {150, -2000.5f, 2.0, false, false},
        {-600.5f, 200, 2.0, false, false}, {0.25f, 0.25f, 1.0, true, true}, {300.5f, 200, 1.0, true, false},
    };
    for (const auto& c : cases) {
        scene.drawingScale = c.scale;
        PlainSelection s;
        ASSERT_TRUE(scene.projector.WindowToSky(4, FPoint{c.v, c.h}, s.direction));
        FPoint point;
        float size = -1;
        EXPECT_EQ(s.GetScreenPosition(&scene, point, size), c.onScreen) << c.v << " " << c.h << " x" << c.scale;
        EXPECT_EQ(size, 0.0f);
        bool visible = false;
        EXPECT_EQ(s.LocateInView(&scene, point, visible), c.inView) << c.v << " " << c.h;
        EXPECT_TRUE(visible);
    }
    // Behind the observer: never on screen.
    PlainSelection behind;
    behind.direction = TCartesian(-1, 0, 0);
    FPoint point;
    float size = 0;
    EXPECT_FALSE(behind.GetScreenPosition(&scene, point, size));
    EXPECT_FALSE(behind.ProjectToWindow(&scene, point));
}
