#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/location/TPlanetLocation.h"
#include "framework/controls/LEditText.h"
#include "framework/shell/FrameworkEvent.h"
#include "layers/selection/TSpotSelection.h"
#include "math/TTimer.h"
#include "render/projection/TProjector.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace nav_test;

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kPoleLatitude = 1.5697963267948967;

double gClock = 0.0; // microseconds
double StandInClock()
{
    return gClock;
}

class TrackingControllerTest : public ::testing::Test
{
protected:
    ~TrackingControllerTest() override { SetMicrosecondClock(nullptr); }
    // A scene 400 x 200 looking at the start gaze with a 20-degree wide view.
    void Open()
    {
        sky = std::make_unique<StNavigationWindow>(world.situation.get(), 400, 200);
        sky->scene->SetFieldOfViewNow(20.0 * kDegree, 10.0 * kDegree);
        start = Gaze(*sky->scene);
    }
    double Width()
    {
        double width = 0;
        double height = 0;
        FieldOfView(*sky->scene, width, height);
        return width;
    }
    StNavigationWorld world;
    std::unique_ptr<StNavigationWindow> sky;
    TPolar start;
};

TEST_F(TrackingControllerTest, ANearObjectIsSlewedToAtOnceAndAFarOneAfterZoomingOut)
{
    Open();
    const double width = Width();
    for (const double widths : {1.5, 2.5}) {
        sky->scene->StopTracking();
        sky->scene->GetProjector().SetGazePolar(
            world.situation->GetLocalizer().GetOrientationFrame(), start, false);
        sky->scene->SetFieldOfViewNow(20.0 * kDegree, 10.0 * kDegree);
        sky->scene->StepTracking(); // settle on nothing
        sky->scene->SetTrackedObject(
            new SkyObject("Target", start.longitude + widths * width, start.latitude), 0, true, false);
        sky->scene->StepTracking();
        if (widths < 2.0) {
            EXPECT_NEAR(Width(), width, 1e-9) << "no zoom for 1.5 widths";
            EXPECT_TRUE(sky->scene->GetTracking().IsInTransit());
            sky->scene->StepTracking();
            EXPECT_GT(Gaze(*sky->scene).longitude, start.longitude + 1e-9) << "the slew has begun";
            EXPECT_NEAR(Width(), width, 1e-9);
        } else {
            EXPECT_GT(Width(), width * 1.01) << "2.5 widths zooms out first";
            EXPECT_NEAR(Gaze(*sky->scene).longitude, start.longitude, 1e-9);
            EXPECT_FALSE(sky->scene->GetTracking().IsInTransit());
        }
        EXPECT_FALSE(sky->scene->IsTrackingSettled());
    }
}

TEST_F(TrackingControllerTest, ASlewArrivesAndSettlesOrEndsAfterThirtySeconds)
{
    Open();
    gClock = 1.0e9;
    SetMicrosecondClock(&StandInClock);
    const double target = start.longitude + 0.1;
    sky->scene->SetTrackedObject(new SkyObject("Target", target, start.latitude), 0, true, false);
    for (int frame = 0; frame < 5; ++frame)
        sky->scene->StepTracking();
    EXPECT_FALSE(sky->scene->IsTrackingSettled());
    EXPECT_TRUE(sky->scene->IsTimeHeld()) << "time stands still while the view travels";
    gClock += (TTrackingController::kSlewTimeout + 1.0) * 1.0e6;
    sky->scene->StepTracking();
    EXPECT_TRUE(sky->scene->IsTrackingSettled());
    EXPECT_NEAR(Gaze(*sky->scene).longitude, target, 1e-9);
    sky->scene->StepTracking();
    EXPECT_FALSE(sky->scene->IsTimeHeld()) << "the frame after the arrival lets time go on";

    // Left to run, a slew reaches its target by itself.
    sky->scene->SetTrackedObject(new SkyObject("Second", target + 0.2, start.latitude + 0.05), 0,
                                 true, false);
    int frames = 0;
    while (!sky->scene->IsTrackingSettled() && frames < 2000) {
        gClock += 0.05e6;
        sky->scene->StepTracking();
        ++frames;
    }
    EXPECT_LT(frames, 2000);
    EXPECT_NEAR(Gaze(*sky->scene).longitude, target + 0.2, 1e-6);
    EXPECT_NEAR(Gaze(*sky->scene).latitude, start.latitude + 0.05, 1e-6);
}

// A spot typed in the go-to dialog, near (no zoom) and far (zooms out first): the glide ends on it
// by itself, well before the time-out, and the settled view then rests: neither the gaze nor the
// field of view changes any more.
TEST_F(TrackingControllerTest, AGlideToASpotArrivesBeforeTheTimeOutAndThenRests)
{
    Open();
    gClock = 1.0e9;
    SetMicrosecondClock(&StandInClock);
    const int32_t frame = world.situation->GetLocalizer().GetOrientationFrame();
    for (const double away : {0.3, 1.2}) {
        sky->scene->StopTracking();
        sky->scene->GetProjector().SetGazePolar(frame, start, false);
        sky->scene->SetFieldOfViewNow(20.0 * kDegree, 10.0 * kDegree);
        sky->scene->StepTracking();
        const TPolar spot(start.longitude + away, start.latitude + away / 4.0, 1.0);
        TSpotSelection typed(spot, frame, -1.0, -1.0);
        std::unique_ptr<TSelection> copy(typed.Clone());
        EXPECT_TRUE(copy->IsEqual(typed)) << "a spot is its own copy";
        // As the go-to dialog hands it over: locked (the view keeps its size) and smooth.
        sky->scene->SetTrackedObject(typed.Clone(), 1, true, false);
        int frames = 0;
        const int limit = int(TTrackingController::kSlewTimeout / 0.1) - 10;
        while (!sky->scene->IsTrackingSettled() && frames < limit) {
            gClock += 0.1e6; // the frame time the scene assumes before its first frames
            sky->scene->StepTracking();
            ++frames;
        }
        EXPECT_LT(frames, limit) << away << " rad: the glide only ended at the time-out";
        EXPECT_NEAR(Gaze(*sky->scene).longitude, spot.longitude, 1e-6) << away;
        EXPECT_NEAR(Gaze(*sky->scene).latitude, spot.latitude, 1e-6) << away;
        const TPolar settled = Gaze(*sky->scene);
        const double width = Width();
        for (int rest = 0; rest < 20; ++rest) {
            gClock += 0.1e6;
            sky->scene->StepTracking();
        }
        EXPECT_TRUE(sky->scene->IsTrackingSettled()) << away;
        EXPECT_NEAR(Gaze(*sky->scene).longitude, settled.longitude, 1e-9) << away;
        EXPECT_NEAR(Gaze(*sky->scene).latitude, settled.latitude, 1e-9) << away;
        EXPECT_NEAR(Width(), width, 1e-9) << away << " rad: the settled view still zooms";
    }
}

// A spot below the lowest gaze that the view keeps (the ground shown, the horizon raised by it):
// the gaze can only come down to that limit, and arrives there rather than at the time-out.
TEST_F(TrackingControllerTest, AGlideToASpotBelowTheHorizonEndsOnTheHorizon)
{
    Open();
    gClock = 1.0e9;
    SetMicrosecondClock(&StandInClock);
    const int32_t frame = world.situation->GetLocalizer().GetOrientationFrame();
    auto* location = dynamic_cast<TPlanetLocation*>(world.situation->GetLocation());
    ASSERT_NE(location, nullptr);
    location->SetElevation(0.0, false);
    GetSceneNavigationServices().horizonGround = [](TScene&, SHorizonGround& ground) {
        ground.style = 1;
        ground.bodyRadius = 4.26e-5;
        ground.groundAltitude = 10.0;
        return true;
    };
    sky->scene->GetProjector().SetGazePolar(frame, TPolar(start.longitude, 0.3, 1.0), false);
    sky->scene->StepTracking();
    const double dip = sky->scene->GetHorizonDip();
    ASSERT_GT(dip, -1.5);
    const TPolar low(start.longitude + 0.2, dip - 0.2, 1.0);
    sky->scene->SetTrackedObject(new TSpotSelection(low, frame, -1.0, -1.0), 1, true, false);
    int frames = 0;
    const int limit = int(TTrackingController::kSlewTimeout / 0.1) - 10;
    while (!sky->scene->IsTrackingSettled() && frames < limit) {
        gClock += 0.1e6;
        sky->scene->StepTracking();
        ++frames;
    }
    EXPECT_LT(frames, limit) << "a spot below the horizon: the glide only ended at the time-out";
    EXPECT_NEAR(Gaze(*sky->scene).longitude, low.longitude, 1e-6);
    EXPECT_NEAR(Gaze(*sky->scene).latitude, dip, 1e-6);
}

// A place chosen on the observer's own body hands the view that body to keep centred. From its
// ground the body lies underfoot: the view keeps its gaze and field and rests at once (time may
// flow), while the same object as any other body is glided to.
TEST_F(TrackingControllerTest, TheBodyUnderfootLeavesTheGazeWhereItIs)
{
    Open();
    gClock = 1.0e9;
    SetMicrosecondClock(&StandInClock);
    const double width = Width();
    auto* earth = new SkyObject("Earth", start.longitude + 0.5, -1.4);
    earth->bodyID = kEarthID; // the situation stands on the Earth
    sky->scene->SetTrackedObject(earth, 0, true, false);
    for (int frame = 0; frame < 5; ++frame) {
        gClock += 0.1e6;
        sky->scene->StepTracking();
    }
    EXPECT_TRUE(sky->scene->IsTrackingSettled());
    EXPECT_FALSE(sky->scene->GetTracking().IsInTransit());
    EXPECT_NEAR(Gaze(*sky->scene).longitude, start.longitude, 1e-9);
    EXPECT_NEAR(Gaze(*sky->scene).latitude, start.latitude, 1e-9);
    EXPECT_NEAR(Width(), width, 1e-9);

    auto* mars = new SkyObject("Mars", start.longitude + 0.5, start.latitude);
    mars->bodyID = 6;
    sky->scene->SetTrackedObject(mars, 0, true, false);
    for (int frame = 0; frame < 5; ++frame) {
        gClock += 0.1e6;
        sky->scene->StepTracking();
    }
    EXPECT_GT(Gaze(*sky->scene).longitude, start.longitude + 1e-6) << "another body is glided to";
}

TEST_F(TrackingControllerTest, APoleTargetKeepsTheGazeLongitude)
{
    Open();
    struct Case {
        bool spot;
        double currentLatitude, targetLatitude;
        double longitude, latitude; // expected
    };
    const Case cases[] = {
        {false, 0.2, M_PI / 2.0, 0.3, M_PI / 2.0},
        {false, 1.5699, M_PI / 2.0, 0.3, kPoleLatitude},
        {false, -1.5699, -M_PI / 2.0, 0.3, -kPoleLatitude},
        {false, 0.2, 1.0, 1.0, 1.0},
        {true, 0.2, M_PI / 2.0, 1.0, M_PI / 2.0},
    };
    for (const Case& c : cases) {
        TPolar direction(0.3, c.currentLatitude, 1.0);
        std::unique_ptr<TSelection> object;
        if (c.spot)
            object = std::make_unique<TSpotSelection>(TPolar(1.0, c.targetLatitude, 1.0), 1, -1.0, -1.0);
        else
            object = std::make_unique<SkyObject>("Pole", 1.0, c.targetLatitude);
        sky->scene->GetTracking().GetTargetDirection(*sky->scene, object.get(), direction, 1);
        EXPECT_NEAR(direction.longitude, c.longitude, 1e-12) << c.currentLatitude;
        EXPECT_NEAR(direction.latitude, c.latitude, 1e-12) << c.currentLatitude;
    }
}

TEST_F(TrackingControllerTest, ZoomToFitSnapsWithoutSmoothMotionAndStepsWithIt)
{
    Open();
    // A field of view from a list, locked: the zoom selection is tracked and, without the glide,
    // the view takes its size in one frame.
    sky->scene->SetFieldOfViewFromValues(8.0, 4.0, true);
    sky->scene->StepTracking();
    EXPECT_NEAR(Width(), 8.0 * kDegree, 8.0 * kDegree * 0.01);
    EXPECT_TRUE(sky->scene->IsTrackingSettled());

    // A locked object with the glide: step by step, each frame nearer.
    sky->scene->SetTrackedObject(new SkyObject("M31", start.longitude, start.latitude, 3.0 * kDegree),
                                 1, true, false);
    double last = Width();
    int steps = 0;
    int frames = 0;
    while (!sky->scene->IsTrackingSettled() && frames < 500) {
        sky->scene->StepTracking();
        EXPECT_LE(Width(), last + 1e-12);
        EXPECT_GE(Width(), 3.0 * kDegree * 0.99);
        if (Width() < last - 1e-12)
            ++steps;
        last = Width();
        ++frames;
    }
    EXPECT_GT(steps, 5) << "the glide zooms in many steps";
    EXPECT_NEAR(Width(), 3.0 * kDegree, 3.0 * kDegree * 0.01);
}

TEST_F(TrackingControllerTest, BadFrameTimesAndPreferencesNeverReachTheGaze)
{
    Open();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const double seconds : {0.0, -1.0, nan, inf}) {
        sky->scene->StopTracking();
        sky->scene->StepTracking();
        const TPolar before = Gaze(*sky->scene);
        sky->scene->frameSeconds = seconds;
        sky->scene->SetTrackedObject(new SkyObject("Far", before.longitude + 0.05, before.latitude,
                                                   2.0 * kDegree), 1, true, false);
        for (int frame = 0; frame < 3; ++frame)
            sky->scene->StepTracking();
        const TPolar after = Gaze(*sky->scene);
        EXPECT_TRUE(std::isfinite(after.longitude) && std::isfinite(after.latitude)) << seconds;
        EXPECT_NEAR(after.longitude, before.longitude, 1e-12) << seconds;
        EXPECT_TRUE(std::isfinite(Width())) << seconds;
    }
    // Speeds and rates that are zero, negative or not numbers take the defaults: the slew and
    // the zoom still end.
    sky->scene->frameSeconds = 0.05;
    for (const double bad : {0.0, -5.0, nan}) {
        GetSceneNavigationServices().preferences.slewSpeed = bad;
        GetSceneNavigationServices().preferences.zoomRate = bad;
        sky->scene->StopTracking();
        const TPolar before = Gaze(*sky->scene);
        sky->scene->SetTrackedObject(new SkyObject("Near" + std::to_string(bad), before.longitude + 0.02, before.latitude,
                                                   5.0 * kDegree), 1, true, false);
        int frames = 0;
        while (!sky->scene->IsTrackingSettled() && frames < 3000) {
            sky->scene->StepTracking();
            ++frames;
        }
        EXPECT_LT(frames, 3000) << bad;
        EXPECT_NEAR(Gaze(*sky->scene).longitude, before.longitude + 0.02, 1e-6) << bad;
    }
}

TEST_F(TrackingControllerTest, TheHorizonDipIsTheHorizonFromHighUpAndNeverAboveAQuarterTurn)
{
    Open();
    auto* location = dynamic_cast<TPlanetLocation*>(world.situation->GetLocation());
    ASSERT_NE(location, nullptr);
    struct Case {
        bool planetLayer;
        int32_t style;
        double radius, ground, elevation;
        const char* expected; // "none", "horizon", "raised"
    };
    const Case cases[] = {
        {false, 1, 4.26e-5, 10.0, 0.0, "none"},
        {true, 0, 4.26e-5, 10.0, 0.0, "none"},
        {true, 2, 4.26e-5, 10.0, 0.0, "none"},
        {true, 1, 1.0e-9, 10.0, 0.0, "none"},   // a body under 5 km
        {true, 1, 4.26e-5, 10.0, 0.0, "raised"},
        {true, 1, 4.26e-5, 10.0, 4000.0, "horizon"},
        {true, 1, 4.26e-5, 10.0, 9000.0, "horizon"},
    };
    for (const Case& c : cases) {
        location->SetElevation(c.elevation, false);
        GetSceneNavigationServices().horizonGround = [&c](TScene&, SHorizonGround& ground) {
            ground.style = c.style;
            ground.bodyRadius = c.radius;
            ground.groundAltitude = c.ground;
            return c.planetLayer;
        };
        const double dip = sky->scene->GetHorizonDip();
        const double h = location->GetHorizonAltitude(false);
        EXPECT_LE(dip, M_PI / 4.0);
        if (std::string(c.expected) == "none")
            EXPECT_DOUBLE_EQ(dip, -M_PI / 2.0) << c.style << " " << c.radius;
        else if (std::string(c.expected) == "horizon")
            EXPECT_NEAR(dip, h, 1e-12) << c.elevation;
        else
            EXPECT_NEAR(dip, std::min(h + 0.5, M_PI / 4.0), 1e-12);
    }
    // The frame step keeps the gaze above it.
    location->SetElevation(0.0, false);
    sky->scene->GetProjector().SetGazeLatitude(world.situation->GetLocalizer().GetOrientationFrame(),
                                               -1.0, false);
    sky->scene->StepTracking();
    EXPECT_GE(Gaze(*sky->scene).latitude, sky->scene->GetHorizonDip() - 1e-9);
}

TEST_F(TrackingControllerTest, TheSpaceBarAndEscapeEndSmoothMotion)
{
    Open();
    sky->scene->SetTrackedObject(new SkyObject("Target", start.longitude + 0.2, start.latitude), 0,
                                 true, false);
    sky->scene->StepTracking();
    ASSERT_FALSE(sky->scene->IsTrackingSettled());
    {
        // Typing a space into a text field ends nothing.
        LView* before = LView::GetDefaultView();
        LView::SetDefaultView(sky->window);
        PaneSettings pane;
        pane.width = 80;
        pane.height = 20;
        pane.visible = true;
        pane.enabled = true;
        pane.superView = -1;
        auto* field = new LEditText(pane, world.application.get(), 0, 0, 0, nullptr);
        LView::SetDefaultView(before);
        LCommander::SwitchTarget(field);
        sky->scene->EndSmoothMotionWithFade();
        EXPECT_TRUE(sky->scene->GetTracking().IsSmooth());
        LCommander::SwitchTarget(world.application.get());
        delete field;
    }
    sky->scene->EndSmoothMotionWithFade();
    EXPECT_FALSE(sky->scene->GetTracking().IsSmooth());
    sky->scene->StepTracking();
    EXPECT_TRUE(sky->scene->IsTrackingSettled()) << "the view reaches the object at the next frame";
    EXPECT_NEAR(Gaze(*sky->scene).longitude, start.longitude + 0.2, 1e-9);

    // Escape ends the glide, and the key goes on up the chain.
    sky->scene->GetTracking().SetSmooth();
    sky->scene->SetSuperCommander(world.application.get());
    FrameworkEvent escape;
    escape.kind = kEventKeyDown;
    escape.message = 27 | (0x35 << 8);
    sky->scene->HandleKey(escape);
    EXPECT_FALSE(sky->scene->GetTracking().IsSmooth());
    EXPECT_EQ(world.application->keys.size(), 1u);
    // ... and a flight, which then lands at its destination at the next step.
    auto* there = new TPlanetLocation(kEarthID);
    there->SetElevation(2500.0, false);
    world.situation->SetLocation(there, false, true);
    ASSERT_TRUE(world.situation->IsFlying());
    sky->scene->HandleKey(escape);
    world.situation->StepFlight(sky->scene);
    EXPECT_FALSE(world.situation->IsFlying());
    EXPECT_EQ(world.situation->GetLocation(), there);

    // The dome controller tells its peers first.
    std::vector<std::string> sent;
    GetSituationServices().hasDomeNetworking = [] { return true; };
    GetSceneNavigationServices().sendDomeMessage = [&sent](TScene&, TValueList& message) {
        LStr255 text;
        double fade = 0;
        message.GetStringRes(10193, 4, text);
        message.GetDoubleRes(10086, 21, fade);
        sent.push_back(text.ToStdString() + " " + std::to_string(fade));
    };
    sky->scene->EndSmoothMotion();
    EXPECT_EQ(sent, std::vector<std::string>{"Yes 1.000000"});
}

TEST_F(TrackingControllerTest, ASettledObjectMovesAFixedPointObserver)
{
    Open();
    std::vector<TCartesian> moved;
    GetSceneNavigationServices().setStationaryReferencePoint = [&moved](TLocation&, const TCartesian& p) {
        moved.push_back(p);
        return true;
    };
    auto* object = new SkyObject("Probe", start.longitude, start.latitude);
    object->hasPosition = true;
    object->position = TCartesian(1.0, 2.0, 3.0);
    sky->scene->SetTrackedObject(object, 0, false, false);
    sky->scene->StepTracking();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].y, 2.0);
    // The third flag keeps the observer where it is.
    auto* other = new SkyObject("Other", start.longitude, start.latitude);
    other->hasPosition = true;
    sky->scene->SetTrackedObject(other, 0, false, true);
    sky->scene->StepTracking();
    EXPECT_EQ(moved.size(), 1u);
}

} // namespace
