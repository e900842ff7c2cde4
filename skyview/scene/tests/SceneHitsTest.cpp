#include "skyview/scene/tests/SceneTestSupport.h"

#include "skyview/selection/tests/TestSelection.h"

using namespace scene_test;

namespace {

// An observer whose frames collect hits: record A a 240 x 200 box round the pane centre,
// record B the whole pane.
class HitLocation : public TPlanetLocation
{
public:
    HitLocation() : TPlanetLocation(kEarthID) {}
    bool GetTargetAreas(void* scene, void* outBox, void* outFrame) override
    {
        TRect32 frame;
        static_cast<TScene*>(scene)->GetLocalFrame32(frame);
        const int16_t v = int16_t((frame.top + frame.bottom) / 2);
        const int16_t h = int16_t((frame.left + frame.right) / 2);
        *static_cast<TRect16*>(outBox) = TRect16{int16_t(v - 100), int16_t(h - 120),
                                                 int16_t(v + 100), int16_t(h + 120)};
        *static_cast<TRect16*>(outFrame) = frame.ToRect16();
        return true;
    }
};

class SceneHitsTest : public ::testing::Test
{
protected:
    StSceneWorld world;
};

TEST_F(SceneHitsTest, TheCentreBoxAndThePaneKeepTheNearestOfferInsideThem)
{
    world.situation->SetLocation(new HitLocation, false, false);
    StSceneWindow sky(world.situation.get(), 400, 300); // box A: v 50..250, h 80..320
    QuadLayer::onDraw = [](TScene& scene) {
        EXPECT_TRUE(scene.IsCollectingHits());
        scene.OfferHitCandidate(20.0f, 20.0f, 5.0, new TestSelection("Edge"));  // outside A
        scene.OfferHitCandidate(150.0f, 200.0f, 8.0, new TestSelection("First"));
        scene.OfferHitCandidate(160.0f, 210.0f, 8.0, new TestSelection("Equal")); // not nearer
        scene.OfferHitCandidate(160.0f, 210.0f, 9.0, new TestSelection("Farther"));
    };
    sky.scene->DrawNow();
    ASSERT_NE(sky.scene->GetExactHit().candidate, nullptr);
    EXPECT_EQ(sky.scene->GetExactHit().candidate->GetNameText(), "First");
    EXPECT_DOUBLE_EQ(sky.scene->GetExactHit().distance, 8.0);
    ASSERT_NE(sky.scene->GetNearHit().candidate, nullptr);
    EXPECT_EQ(sky.scene->GetNearHit().candidate->GetNameText(), "Edge");
    EXPECT_FALSE(sky.scene->IsCollectingHits());
}

TEST_F(SceneHitsTest, AnOfferOutsideACollectingFrameIsDeleted)
{
    StSceneWindow sky(world.situation.get(), 200, 100);
    TestSelection::sDeleted.clear();
    sky.scene->OfferHitCandidate(10.0f, 10.0f, 1.0, new TestSelection("Lost"));
    EXPECT_EQ(TestSelection::sDeleted, (std::vector<std::string>{"Lost"}));
    // The planet observer collects no hits.
    QuadLayer::onDraw = [](TScene& scene) {
        EXPECT_FALSE(scene.IsCollectingHits());
        scene.OfferHitCandidate(10.0f, 10.0f, 1.0, new TestSelection("Also lost"));
    };
    sky.scene->DrawNow();
    EXPECT_EQ(sky.scene->GetNearHit().candidate, nullptr);
    EXPECT_EQ(TestSelection::sDeleted.back(), "Also lost");
}

} // namespace
