#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "math/TMatrix.h"
#include "render/projection/TProjector.h"

#include <cmath>
#include <memory>

using namespace nav_test;

namespace {

class SceneSpaceshipTest : public ::testing::Test
{
protected:
    StNavigationWorld world;
    StNavigationWindow sky{world.situation.get(), 200, 100};
    // The scene as the situation sees it.
    TSituationScene& AsSituationScene() { return *sky.scene; }
};

TEST_F(SceneSpaceshipTest, TheSituationsFourFlagsFollowWithTheScenesTracking)
{
    struct Case {
        bool zoom, smooth, keepObserver;
    };
    for (const Case c : {Case{true, true, true}, Case{false, false, false}, Case{false, true, true}}) {
        AsSituationScene().SetTrackedObject(nullptr, false, false, false);
        sky.scene->SetLockedObject(nullptr);
        AsSituationScene().SetTrackedObject(new SkyObject("Vega", 1.0, 0.5), c.zoom, c.smooth,
                                            c.keepObserver);
        const TSelection* followed = AsSituationScene().GetTrackedObject();
        ASSERT_NE(followed, nullptr);
        EXPECT_EQ(followed->GetNameText(), "Vega");
        EXPECT_EQ(sky.scene->GetTracking().IsZoomToFit(), c.zoom);
        EXPECT_EQ(sky.scene->GetLockedObject() != nullptr, c.zoom);
        EXPECT_EQ(sky.scene->GetTracking().IsSmooth(), c.smooth);
        if (c.keepObserver) {
            EXPECT_FALSE(sky.scene->IsFollowingWithLocation());
        }
    }
    AsSituationScene().SetTrackedObject(nullptr, false, false, false);
    EXPECT_EQ(AsSituationScene().GetTrackedObject(), nullptr);
}

TEST_F(SceneSpaceshipTest, TheGazeTurnsAlongAVectorAndItsMatrixIsTheProjectors)
{
    const int32_t frame = world.situation->GetLocalizer().GetOrientationFrame();
    const TCartesian east(0.0, 1.0, 0.0);
    AsSituationScene().SetGazeVector(frame, east);
    TCartesian gaze;
    sky.scene->GetProjector().GetGazeVector(frame, gaze);
    EXPECT_NEAR(gaze.x, 0.0, 1e-9);
    EXPECT_NEAR(gaze.y, 1.0, 1e-9);
    EXPECT_NEAR(gaze.z, 0.0, 1e-9);

    TMatrix fromScene;
    AsSituationScene().GetGazeMatrix(fromScene);
    TMatrix fromProjector;
    sky.scene->GetProjector().GetMatrix(fromProjector);
    for (int i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(fromScene.m[i], fromProjector.m[i]) << i;

    // No direction (zero or not finite) leaves the gaze where it is.
    for (const TCartesian bad : {TCartesian(0.0, 0.0, 0.0), TCartesian(NAN, 1.0, 0.0)}) {
        AsSituationScene().SetGazeVector(frame, bad);
        sky.scene->GetProjector().GetGazeVector(frame, gaze);
        EXPECT_NEAR(gaze.y, 1.0, 1e-9);
    }
}

TEST_F(SceneSpaceshipTest, TheCentredObjectIsACopyOfTheCentreBoxsHitElseOfThePanes)
{
    EXPECT_EQ(AsSituationScene().CopyCentredObject(), nullptr);
    sky.scene->GetNearHit().candidate = new SkyObject("Deneb", 1.0, 0.5);
    std::unique_ptr<TSelection> copy(AsSituationScene().CopyCentredObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNameText(), "Deneb");
    EXPECT_NE(copy.get(), sky.scene->GetNearHit().candidate);
    sky.scene->GetExactHit().candidate = new SkyObject("Altair", 1.0, 0.5);
    copy.reset(AsSituationScene().CopyCentredObject());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNameText(), "Altair");
}

TEST_F(SceneSpaceshipTest, TheRiseDrawsFramesOnTheWayAndEndsAtTheTarget)
{
    auto* location = dynamic_cast<TPlanetLocation*>(world.situation->GetLocation());
    ASSERT_NE(location, nullptr);
    location->SetElevation(0.0, true);
    const int32_t before = sky.scene->GetFrameNumber();
    AsSituationScene().FlyToElevation(*location, 1.2e7);
    // The last step may pass the target a little.
    EXPECT_GE(location->GetElevation(), 1.2e7);
    EXPECT_LT(location->GetElevation(), 1.2e7 * 1.5);
    EXPECT_GT(sky.scene->GetFrameNumber() - before, 5);

    // Downwards it flies as well; a target within a tenth or not a number draws nothing.
    AsSituationScene().FlyToElevation(*location, 500.0);
    EXPECT_LE(location->GetElevation(), 500.0);
    const double there = location->GetElevation();
    const int32_t after = sky.scene->GetFrameNumber();
    AsSituationScene().FlyToElevation(*location, there * 1.05);
    AsSituationScene().FlyToElevation(*location, NAN);
    EXPECT_EQ(location->GetElevation(), there);
    EXPECT_EQ(sky.scene->GetFrameNumber(), after);
}

TEST_F(SceneSpaceshipTest, TheOrientationSwitchLetsTheProjectorCentreFollowTheObserver)
{
    TProjector& projector = sky.scene->GetProjector();
    projector.SetCentreUnlocked(true);
    AsSituationScene().SetOrientationSwitch(true); // on the ground the horizon holds the centre
    EXPECT_FALSE(projector.IsCentreUnlocked());
    projector.SetCentreUnlocked(true);
    AsSituationScene().SetOrientationSwitch(false);
    EXPECT_FALSE(projector.IsCentreUnlocked());
}

} // namespace
