// The planet layer's frame over the situation's real body tree in a test scene: the draw list far
// to near with finite window points, the name lists and their scales, labels on top, the orbits
// of undrawn parents, the body underfoot drawn early, the hit test, and picking.

#include "solarsystem/layer/tests/PlanetFrameTestSupport.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/options/TAsteroidOptions.h"
#include "layers/options/TSatelliteOptions.h"
#include "math/TPolar.h"
#include "skyview/scene/TStillFrameProbe.h"
#include "solarsystem/layer/BodySelections.h"
#include "solarsystem/layer/TDrawList.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/missions/TSpaceMissionOptions.h"
#include "solarsystem/options/TCometOptions.h"
#include "solarsystem/options/TPlanetOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace solarsystem_test;

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kJupiterMorning = 2460251.7083333335; // 2023-11-03 05:00 UT
constexpr int32_t kJupiter = 9;
constexpr int32_t kEarth = 4;
constexpr int32_t kMoon = 5;
const TRect32 kArea{0, 0, 600, 800};

// A body that records the orbit calls it receives.
class OrbitRecorder : public TDynamicPlanet {
public:
    using TDynamicPlanet::TDynamicPlanet;
    void PrepareOrbit(TBodyScene&) override { calls.push_back("prepare"); }
    void DrawOrbit(TBodyScene&, int32_t pass) override { calls.push_back("pass " + std::to_string(pass)); }
    std::vector<std::string> calls;
};

// A Moon selection that can hold a surface point.
class SurfaceSelection : public BodySelection, public TSurfacePointSelection {
public:
    using BodySelection::BodySelection;
    bool GetSurfacePointAt(LayerScene*, float, float, TPolar& outPoint) override
    {
        outPoint = TPolar(0.25, 0.5, 1.0);
        return true;
    }
    void SetSurfacePoint(const TPolar& point, double heightMetres) override
    {
        surfacePoint = point;
        height = heightMetres;
    }
    TPolar surfacePoint;
    double height = -1.0;
};

class PlanetLayerFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.loaded) << "build the planet data file first";
        SetSmoothTransitions(false);
        world.planets->InitDefaults();
        InstallBodySelections();
        situation = std::make_unique<TSituation>(nullptr, true);
        situation->GetCurrentTime().SetJulianDate(kJupiterMorning);
        layer = dynamic_cast<TPlanetLayer*>(situation->GetPlanetLayer());
        ASSERT_NE(nullptr, layer);
    }
    void TearDown() override
    {
        TPlanetLayer::SetHorizonStyleSource(nullptr);
        situation.reset();
    }
    TDynamicPlanet& Body(int32_t identifier) { return *situation->GetRootBody()->FindDynamicByID(identifier); }
    // The direction of a body from the observer, frame 5.
    TCartesian DirectionOf(int32_t identifier)
    {
        TDynamicPlanet& body = Body(identifier);
        body.UpdateApparentPosition(0.0);
        return body.GetDirection();
    }
    // The entry of the body in the frame's draw list (null when it has none).
    const TPlanetToDraw* EntryOf(int32_t identifier) const
    {
        const TDrawList* list = layer->GetDrawList();
        for (int32_t index = 0; list != nullptr && index < list->GetCount(); ++index)
            if (auto* entry = dynamic_cast<const TPlanetToDraw*>(&list->GetAt(index));
                entry != nullptr && entry->GetBody()->GetIdentifier() == identifier)
                return entry;
        return nullptr;
    }
    void Frame()
    {
        layer->Calculate(&scene, kArea, false);
        layer->Draw(&scene, kArea, false);
    }

    StSolarSystemWorld world;
    std::unique_ptr<TSituation> situation;
    TPlanetLayer* layer = nullptr;
    FrameScene scene;
};

} // namespace

TEST(DrawList, EntriesSortFarToNearAndUnusableDepthsCountAsNearest)
{
    TDrawList list;
    list.AddEntry({1, 1}, 2.0, false, true, false, nullptr);
    list.AddEntry({2, 2}, 5.0, true, false, false, nullptr);
    list.AddEntry({3, 3}, std::nan(""), false, false, true, nullptr);
    list.AddEntry({4, 4}, -1.0, false, true, false, nullptr);
    list.AddEntry({5, 5}, 9.0, false, false, false, nullptr); // nothing to draw: no entry
    ASSERT_EQ(4, list.GetCount());
    list.Sort();
    EXPECT_EQ(5.0, list.GetAt(0).GetDepth());
    EXPECT_EQ(2.0, list.GetAt(1).GetDepth());
    EXPECT_EQ(0.0, list.GetAt(2).GetDepth());
    EXPECT_EQ(0.0, list.GetAt(3).GetDepth());
    EXPECT_EQ(1, TDrawList::Compare(list.GetAt(1), list.GetAt(0)));
    EXPECT_EQ(-1, TDrawList::Compare(list.GetAt(0), list.GetAt(1)));
    EXPECT_EQ(0, TDrawList::Compare(list.GetAt(2), list.GetAt(3)));
    std::unique_ptr<TDrawListObject> taken = list.Remove(1);
    ASSERT_NE(nullptr, taken);
    EXPECT_EQ(1.0f, taken->GetWindowPoint().v); // the entry of depth 2.0
    EXPECT_EQ(3, list.GetCount());
    EXPECT_EQ(nullptr, list.Remove(3));
}

TEST(DrawList, TheWindowExtentIsTheViewsCentreLargerHalfAndBounds)
{
    const SWindowExtent extent = TPlanetLayer::MakeWindowExtent(FRect{0.0f, 0.0f, 700.0f, 1000.0f});
    EXPECT_EQ(350, extent.centreV);
    EXPECT_EQ(500, extent.centreH);
    EXPECT_EQ(500, extent.margin);
    EXPECT_EQ(0, extent.top);
    EXPECT_EQ(0, extent.left);
    EXPECT_EQ(700, extent.bottom);
    EXPECT_EQ(1000, extent.right);
    const SWindowExtent odd = TPlanetLayer::MakeWindowExtent(FRect{10.0f, 20.0f, 15.0f, 27.0f});
    EXPECT_EQ(12, odd.centreV);
    EXPECT_EQ(23, odd.centreH);
    EXPECT_EQ(3, odd.margin);
}

TEST_F(PlanetLayerFrame, AWideViewListsTheSunMoonAndPlanetsFarToNearWithFiniteWindowPoints)
{
    scene.Look(120.0 * kDegree, DirectionOf(kJupiter));
    layer->Calculate(&scene, kArea, false);
    const TDrawList* list = layer->GetDrawList();
    ASSERT_NE(nullptr, list);
    ASSERT_GT(list->GetCount(), 2);
    for (int32_t index = 0; index < list->GetCount(); ++index) {
        const TDrawListObject& entry = list->GetAt(index);
        EXPECT_TRUE(std::isfinite(entry.GetWindowPoint().v) && std::isfinite(entry.GetWindowPoint().h)) << index;
        if (index > 0) {
            EXPECT_GE(list->GetAt(index - 1).GetDepth(), entry.GetDepth()) << index;
        }
    }
    const TPlanetToDraw* jupiter = EntryOf(kJupiter);
    ASSERT_NE(nullptr, jupiter);
    EXPECT_TRUE(jupiter->DrawsBody());
    EXPECT_NEAR(300.0, jupiter->GetWindowPoint().v, 1.0);
    EXPECT_NEAR(400.0, jupiter->GetWindowPoint().h, 1.0);
    EXPECT_NEAR(3.98243, jupiter->GetDepth(), 1e-3);
    layer->Draw(&scene, kArea, false);
    EXPECT_EQ(nullptr, layer->GetDrawList());
}

TEST_F(PlanetLayerFrame, JupiterTenArcminutesAcrossIsSixtySixPixelsWide)
{
    scene.Look(10.0 / 60.0 * kDegree, DirectionOf(kJupiter));
    layer->Calculate(&scene, kArea, false);
    const TPlanetToDraw* jupiter = EntryOf(kJupiter);
    ASSERT_NE(nullptr, jupiter);
    EXPECT_NEAR(66.0, Body(kJupiter).GetApparentDiameterPixels(scene), 3.0);
    layer->Draw(&scene, kArea, false);
}

TEST_F(PlanetLayerFrame, WithEveryOptionOffThePassStillRunsAndDrawClearsTheGlare)
{
    TArray<TOptions*> options;
    layer->CollectOptions(options);
    for (int32_t index = 1; index <= options.GetCount(); ++index)
        options[index]->SetOn(false);
    scene.Look(120.0 * kDegree, DirectionOf(kJupiter));
    layer->Calculate(&scene, kArea, false);
    ASSERT_NE(nullptr, layer->GetDrawList());
    EXPECT_EQ(nullptr, EntryOf(kJupiter));
    layer->GetGlareRect() = FRect{1.0f, 2.0f, 3.0f, 4.0f};
    layer->Draw(&scene, kArea, false);
    EXPECT_EQ(0.0f, layer->GetGlareRect().bottom);
    EXPECT_EQ(0.0f, layer->GetGlareRect().right);
    EXPECT_EQ(nullptr, layer->GetDrawList());
}

TEST_F(PlanetLayerFrame, NameListsAreMadeWhileTheSceneCollectsAndDrawnOnlyOnRequest)
{
    scene.Look(120.0 * kDegree, DirectionOf(kJupiter));
    Frame();
    EXPECT_TRUE(scene.lists.empty());

    scene.collectingNames = true;
    layer->GetPlanetOptions()->SetLabelsShown(true);
    layer->GetPlanetOptions()->SetBrightness(0.5);
    world.planets->GetSettings().satelliteLabelCapacity = 7;
    layer->Calculate(&scene, kArea, false);
    ASSERT_EQ(5u, scene.lists.size());
    // Planets, comets, satellites, asteroids, space missions.
    const std::vector<int32_t> categories{1, 2, 4, 3, 5};
    for (size_t index = 0; index < 5; ++index) {
        EXPECT_EQ(categories[index], scene.lists[index]->GetOwnerValue());
        EXPECT_EQ(10000, scene.lists[index]->GetOwnerIdentifier());
        EXPECT_TRUE(scene.lists[index]->IsDrawnOnRequest());
    }
    EXPECT_DOUBLE_EQ(0.5, scene.scales[0]);
    EXPECT_DOUBLE_EQ(0.0, scene.scales[1]); // comet labels off
    EXPECT_EQ(nullptr, layer->GetNameList(1)) << "the scene owns the lists";
    for (int32_t kind : {1, 3, 6, 7})
        EXPECT_EQ(1, TPlanetLayer::GetNameListCategory(kind));
    EXPECT_EQ(2, TPlanetLayer::GetNameListCategory(kCometKind));
    EXPECT_EQ(3, TPlanetLayer::GetNameListCategory(kAsteroidKind));
    EXPECT_EQ(4, TPlanetLayer::GetNameListCategory(kSatelliteKind));
    EXPECT_EQ(5, TPlanetLayer::GetNameListCategory(kMissionKind));

    layer->Draw(&scene, kArea, false);
    EXPECT_TRUE(scene.layersDrawnAtOnce.empty());
    world.planets->GetSettings().labelsOnTop = true;
    Frame();
    EXPECT_EQ(std::vector<int32_t>{10000}, scene.layersDrawnAtOnce);
}

TEST_F(PlanetLayerFrame, TheOrbitsOfChildrenOfAnUndrawnBodyAreDrawnBeforeTheBodies)
{
    // A parent outside the tree (so never in the draw list) with one child whose orbit is shown:
    // a space mission, which draws its own path in both passes without an orbit drawer.
    TStaticPlanet parentDescription(6000, 1);
    TStaticPlanet childDescription(6001, 6000);
    childDescription.SetKind(kMissionKind);
    TDynamicPlanet parent(&parentDescription, 6000, 1, &situation->GetBodySituation());
    auto* child = new OrbitRecorder(&childDescription, 6001, 6000, &situation->GetBodySituation());
    child->SetParent(&parent);
    parent.AttachToSituation();
    child->GetOrbitSwitch().SetImmediately(true);
    auto* bodies = situation->GetAllBodies();
    bodies->AddItem(&parent);
    layer->SetAllBodies(bodies);

    scene.Look(120.0 * kDegree, DirectionOf(kJupiter));
    Frame();
    EXPECT_EQ((std::vector<std::string>{"prepare", "pass 1", "pass 2"}), child->calls);

    // Not shown while the options of its kind are off.
    child->calls.clear();
    layer->GetSpaceMissionOptions()->SetOn(false);
    Frame();
    EXPECT_TRUE(child->calls.empty());
    layer->SetAllBodies(situation->GetAllBodies());
}

TEST_F(PlanetLayerFrame, TheBodyUnderfootIsDrawnEarlyOnlyWithHorizonStyle2)
{
    scene.Look(170.0 * kDegree, TCartesian(0.0, 0.0, -1.0));
    layer->Calculate(&scene, kArea, false);
    ASSERT_NE(nullptr, EntryOf(kEarth)) << "the observer stands on the Earth";
    const int32_t count = layer->GetDrawList()->GetCount();
    layer->DrawBodyUnderfoot(&scene, kArea, false); // no horizon style: nothing early
    EXPECT_EQ(count, layer->GetDrawList()->GetCount());
    TPlanetLayer::SetHorizonStyleSource([](LayerSituation*) { return 1; });
    layer->DrawBodyUnderfoot(&scene, kArea, false);
    EXPECT_EQ(count, layer->GetDrawList()->GetCount());
    TPlanetLayer::SetHorizonStyleSource([](LayerSituation*) { return 2; });
    layer->DrawBodyUnderfoot(&scene, kArea, false);
    EXPECT_EQ(count - 1, layer->GetDrawList()->GetCount());
    EXPECT_EQ(nullptr, EntryOf(kEarth));
    layer->DrawBodyUnderfoot(&scene, kArea, false); // once a frame
    EXPECT_EQ(count - 1, layer->GetDrawList()->GetCount());
    layer->Draw(&scene, kArea, false);
}

TEST_F(PlanetLayerFrame, DrawnBodiesTakePartInTheHitTestWithTheirDistanceInLightYears)
{
    scene.Look(120.0 * kDegree, DirectionOf(kJupiter));
    Frame();
    EXPECT_TRUE(scene.hits.empty());
    scene.collectingHits = true;
    Frame();
    bool jupiterOffered = false;
    for (const FrameScene::Hit& hit : scene.hits)
        if (hit.name == "Jupiter") {
            jupiterOffered = true;
            EXPECT_NEAR(3.98243 * TPlanetToDraw::kLightYearsPerAU, hit.distance, 1e-7);
            EXPECT_EQ(std::round(hit.v), hit.v);
            EXPECT_NEAR(300.0f, hit.v, 1.0f);
        }
    EXPECT_TRUE(jupiterOffered);
}

TEST_F(PlanetLayerFrame, AClickPicksWithinTenPixelsWithItsDistanceAsAnAngle)
{
    scene.Look(120.0 * kDegree, DirectionOf(kJupiter));
    Frame();
    const float v = 300.0f, h = 400.0f;
    std::unique_ptr<TSelection> near(layer->FindSelectionNear(&scene, v + 9.9f, h, 1000.0, false));
    ASSERT_NE(nullptr, near);
    EXPECT_EQ(kJupiter, dynamic_cast<BodySelection&>(*near).identifier);
    EXPECT_NEAR(9.9 * scene.projector.GetInverseScale(), near->GetHitDistance(), 0.2 * scene.projector.GetInverseScale());
    std::unique_ptr<TSelection> far(layer->FindSelectionNear(&scene, v + 10.5f, h, 1000.0, false));
    EXPECT_EQ(nullptr, far);

    // The context menu's bodies near the point: Jupiter, its separation as pick distance.
    TArray<TSelection*> nearby;
    layer->CollectSelectionsNear(nearby, &scene, v, h, 0.01);
    bool found = false;
    for (int32_t index = 1; index <= nearby.GetCount(); ++index) {
        auto* body = dynamic_cast<BodySelection*>(nearby[index]);
        if (body != nullptr && body->identifier == kJupiter) {
            found = true;
            EXPECT_LT(nearby[index]->GetHitDistance(), 0.01);
        }
        delete nearby[index];
    }
    EXPECT_TRUE(found);

    // Without a selection maker nothing is picked.
    GetSituationServices().makeBodySelection = nullptr;
    EXPECT_EQ(nullptr, layer->FindSelectionNear(&scene, v, h, 1000.0, false));
}

TEST_F(PlanetLayerFrame, TheMoonSeenFromTheEarthNamesTheSurfacePointUnderTheClick)
{
    GetSituationServices().makeBodySelection = [](TDynamicPlanet* body) -> TSelection* {
        return new SurfaceSelection(body);
    };
    scene.Look(2.0 * kDegree, DirectionOf(kMoon));
    Frame();
    std::unique_ptr<TSelection> moon(layer->FindSelectionNear(&scene, 300.0f, 400.0f, 1.0, false));
    ASSERT_NE(nullptr, moon);
    auto& surface = dynamic_cast<SurfaceSelection&>(*moon);
    EXPECT_EQ(kMoon, surface.identifier);
    EXPECT_EQ(3.0, surface.height);
    EXPECT_EQ(0.5, surface.surfacePoint.latitude);
}

// The still-frame probe over the real body tree: the first look after a frame is the bodies'
// baseline; a later one finds the Moon's motion, scaled to the time since the frame.
TEST_F(PlanetLayerFrame, TheStillFrameProbeFindsTheMoonMovingAcrossANarrowView)
{
    constexpr double kSecond = 1.0 / 86400.0;
    TFlowingTime& time = situation->GetCurrentTime();
    scene.Look(0.5 * kDegree, DirectionOf(kMoon)); // 2.25 arcseconds a pixel
    TStillFrameProbe probe;
    probe.Record(scene.projector, FRect{0.0f, 0.0f, 600.0f, 800.0f}, situation->GetRootBody(),
                 situation->GetBodySituation().GetChangeStamp(), kJupiterMorning);
    time.SetJulianDate(kJupiterMorning + kSecond);
    EXPECT_EQ(0.0, probe.MeasureMotion(scene.projector, situation->GetRootBody(), time.GetJulianDate()));
    time.SetJulianDate(kJupiterMorning + 30.0 * kSecond);
    const double moved = probe.MeasureMotion(scene.projector, situation->GetRootBody(), time.GetJulianDate());
    // About half an arcsecond a second against the stars: some 7 pixels in 30 s.
    EXPECT_GT(moved, 3.0);
    EXPECT_LT(moved, 15.0);
}
