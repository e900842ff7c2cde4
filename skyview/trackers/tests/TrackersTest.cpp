// The drag loop's order of calls, the grab solve and the grab tool's drag with its undo.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "layers/selection/TSpotSelection.h"
#include "skyview/trackers/GrabSolve.h"
#include "skyview/trackers/TGrabberCmd.h"
#include "skyview/trackers/TTracker.h"
#include "skyview/trackers/TAngularSeparation.h"
#include "skyview/trackers/TVRTracker.h"
#include "skyview/trackers/TMarqueeTracker.h"
#include "skyview/trackers/TLocScrollerCmd.h"
#include "skyview/trackers/DragRotation.h"
#include "astro/location/TPlanetLocation.h"
#include "math/TPolar.h"
#include "platform/win32/WinUser.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/text/ModifierKeys.h"
#include "math/TMatrix.h"
#include "platform/win32/WinControls.h"
#include "skyview/trackers/TZoomCmd.h"
#include "foundation/strings/LString.h"
#include "skyview/undo/TMultiUndoer.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

using namespace nav_test;

namespace {

// The mouse the loop sees: one point per poll while points are left, then the button is up.
std::deque<TPoint16>& Script()
{
    static std::deque<TPoint16> sScript;
    return sScript;
}
TPoint16 sLastScripted{};

bool ScriptButton()
{
    return !Script().empty();
}

void ScriptMouse(LView*, TPoint16& outPoint)
{
    if (!Script().empty()) {
        sLastScripted = Script().front();
        Script().pop_front();
    }
    outPoint = sLastScripted;
}

class StScriptedMouse
{
public:
    explicit StScriptedMouse(std::vector<TPoint16> points)
    {
        Script().assign(points.begin(), points.end());
        if (!points.empty())
            sLastScripted = points.front(); // a new mouse starts where its script does
        mButton = TTracker::SetButtonReader(ScriptButton);
        mMouse = TTracker::SetMouseReader(ScriptMouse);
    }
    ~StScriptedMouse()
    {
        Script().clear();
        TTracker::SetButtonReader(mButton);
        TTracker::SetMouseReader(mMouse);
    }

private:
    TTracker::ButtonReader mButton;
    TTracker::MouseReader mMouse;
};

std::string Text(const TPoint16& p)
{
    return std::to_string(p.v) + "," + std::to_string(p.h);
}

// Logs every call the loop makes.
class LoggingTracker : public TTracker
{
public:
    LoggingTracker(const TPoint16& start, LView* view, bool feedback, bool single = false)
        : TTracker(start, view), mFeedback(feedback), mSingle(single)
    {
    }
    void BeginTracking() override { log.push_back("begin"); }
    void ContinueTracking(const TPoint16& a, TPoint16& p, bool moved) override
    {
        log.push_back("continue " + Text(a) + " " + Text(p) + (moved ? " moved" : " still"));
    }
    void EndTracking() override { log.push_back("end"); }
    bool HasFeedback() override { return mFeedback; }
    bool IsSingleClick() override { return mSingle; }
    void DrawFeedback(const TPoint16&, const TPoint16& p) override { log.push_back("feedback " + Text(p)); }
    void DrawInfo(const TPoint16&, const TPoint16& p) override { log.push_back("info " + Text(p)); }
    std::vector<std::string> log;

private:
    bool mFeedback;
    bool mSingle;
};

// The drag needs a shown and enabled view.
void Ready(StNavigationWindow& sky)
{
    sky.scene->OnSuperShown();
    sky.scene->OnSuperEnabled();
    ASSERT_TRUE(sky.scene->IsEnabledAndVisible());
}

class TrackersTest : public ::testing::Test
{
protected:
    StNavigationWorld world;
};

TEST_F(TrackersTest, TheLoopCallsInItsOrderAndErasesEveryOutlineOnce)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    Ready(sky);
    {
        StScriptedMouse mouse({});
        LoggingTracker early(TPoint16{10, 10}, sky.scene, true);
        early.Track();
        EXPECT_EQ(early.log, (std::vector<std::string>{"begin", "end"}));
    }
    {
        // A still mouse on the mouse-down point is handed on a pixel to the right; a point
        // outside the view stays on its edge.
        StScriptedMouse mouse({{10, 10}, {10, 10}, {20, 30}, {500, -40}});
        LoggingTracker tracker(TPoint16{10, 10}, sky.scene, true);
        tracker.Track();
        const std::vector<std::string> expected{
            "begin",
            "continue 10,10 10,11 moved", "info 10,11", "feedback 10,11",
            "continue 10,10 10,11 still",
            "continue 10,10 20,30 moved", "feedback 10,11", "info 20,30", "feedback 20,30",
            "continue 10,10 100,0 moved", "feedback 20,30", "info 100,0", "feedback 100,0",
            "feedback 100,0", "end"};
        EXPECT_EQ(tracker.log, expected);
    }
    {
        StScriptedMouse mouse({{50, 50}});
        LoggingTracker single(TPoint16{12, 34}, sky.scene, true, true);
        single.Track();
        EXPECT_EQ(single.log, (std::vector<std::string>{"begin", "continue 12,34 12,34 moved", "end"}));
    }
}

// A tracker that changes nothing still posts its one action when it goes.
class IdleTracker : public TXTracker
{
public:
    using TXTracker::TXTracker;
    void ContinueTracking(const TPoint16&, TPoint16&, bool) override {}
};

TEST_F(TrackersTest, AViewTrackerPostsOneActionWhenItGoes)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    Ready(sky);
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    {
        StScriptedMouse mouse({{20, 20}, {25, 25}});
        IdleTracker tracker(sky.scene, TPoint16{20, 20});
        tracker.Track();
        EXPECT_EQ(undoer.CountActions(), actions);
    }
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    undoer.DoUndo(); // empty lists change nothing
    EXPECT_EQ(undoer.GetCurrent(), actions);
}

TEST_F(TrackersTest, TheGrabSolveBringsTheDirectionUnderThePoint)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    TScene& scene = *sky.scene;
    scene.SetFieldOfViewNow(1.0, 0.75);
    struct Case {
        float fromV, fromH;
        int16_t toV, toH;
    };
    const Case cases[] = {{150, 200, 100, 260}, {20, 30, 280, 380}, {150, 390, 150, 10}, {290, 200, 5, 200}};
    for (const Case& c : cases) {
        TCartesian direction;
        ASSERT_TRUE(WindowToOrientationFrame(scene, FPoint{c.fromV, c.fromH}, direction));
        GrabSolve(TPoint16{c.toV, c.toH}, direction, &scene);
        TPoint32 now{};
        scene.GetProjector().GazeFrameToWindowLong(direction, now);
        EXPECT_LE(std::abs(now.v - c.toV) + std::abs(now.h - c.toH), 1) << c.fromV << "," << c.fromH;
    }
    // Across the longitude seam the view takes the short way round.
    scene.GetProjector().SetGazePolar(OrientationFrameOf(scene), TPolar(0.01, 0.3, 1.0), false);
    TCartesian direction;
    ASSERT_TRUE(WindowToOrientationFrame(scene, FPoint{150.0f, 200.0f}, direction));
    GrabSolve(TPoint16{150, 100}, direction, &scene);
    TPolar gaze;
    scene.GetProjector().GetDirection(gaze);
    const double turned = std::remainder(gaze.longitude - 0.01, 2.0 * M_PI);
    EXPECT_LT(std::fabs(turned), 0.6);
}

TEST_F(TrackersTest, AGrabMovesTheSkyWithThePointerAndUndoBringsTheViewBack)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    TScene& scene = *sky.scene;
    scene.SetFieldOfViewNow(1.0, 0.75);
    const TPolar before = Gaze(scene);
    TCartesian grabbed;
    ASSERT_TRUE(WindowToOrientationFrame(scene, FPoint{150.0f, 200.0f}, grabbed));
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    {
        StScriptedMouse mouse({{150, 210}, {140, 240}, {120, 260}});
        TGrabberCmd grabber(&scene, TPoint16{150, 200});
        grabber.Track();
        TPoint32 now{};
        scene.GetProjector().GazeFrameToWindowLong(grabbed, now);
        EXPECT_LE(std::abs(now.v - 120) + std::abs(now.h - 260), 1);
    }
    // The view follows a spot at its centre, and the drag is one undo step.
    ASSERT_NE(scene.GetTrackedObject(), nullptr);
    EXPECT_NE(dynamic_cast<TSpotSelection*>(scene.GetTrackedObject()), nullptr);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    undoer.DoUndo();
    EXPECT_NEAR(Gaze(scene).longitude, before.longitude, 1e-9);
    EXPECT_NEAR(Gaze(scene).latitude, before.latitude, 1e-9);
    EXPECT_EQ(scene.GetTrackedObject(), nullptr);
}

TEST_F(TrackersTest, AZoomBoxBecomesTheViewAndAClickZoomsOneStep)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    TScene& scene = *sky.scene;
    scene.SetFieldOfViewNow(0.8, 0.6);
    double width = 0.0;
    double height = 0.0;
    // A click (5 pixels counts as one) zooms in by a step about the point.
    {
        StScriptedMouse mouse({{150, 200}, {155, 205}});
        TZoomCmd zoom(&scene, TPoint16{150, 200}, false);
        zoom.Track();
    }
    FieldOfView(scene, width, height);
    EXPECT_LT(width, 0.8);
    // A box of the pane's proportions: its angular size becomes the field of view, and undo
    // brings the whole state back.
    scene.SetTrackedObject(nullptr);
    scene.SetFieldOfViewNow(0.8, 0.6);
    const double rpp = scene.GetProjector().GetInverseScale();
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    {
        StScriptedMouse mouse({{110, 120}, {140, 160}, {170, 200}});
        TZoomCmd zoom(&scene, TPoint16{110, 120}, false);
        zoom.Track();
        // Down and right: sized by the larger offset, in the pane's proportions.
        EXPECT_FLOAT_EQ(zoom.GetBox().right - zoom.GetBox().left, 80.0f);
        EXPECT_FLOAT_EQ(zoom.GetBox().bottom - zoom.GetBox().top, 60.0f);
    }
    FieldOfView(scene, width, height);
    EXPECT_NEAR(width, 80.0 * rpp, 0.05 * width);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
}

TEST_F(TrackersTest, ZoomLabelsStartAboveAndRightOfTheBox)
{
    const FRect box{100.0f, 50.0f, 161.0f, 131.0f};
    EXPECT_EQ(TZoomCmd::WidthLabelPoint(box), (TPoint32{95, 90}));
    EXPECT_EQ(TZoomCmd::HeightLabelPoint(box), (TPoint32{130, 136}));
    LStr255 text;
    TZoomCmd::LabelText(100.0, 0.0174532925199433 / 10.0, text);
    EXPECT_EQ(text.ToStdString().substr(0, 1), "~");
}

TEST_F(TrackersTest, MeasureSeparationsBelowTenArcSecondsAreDecimal)
{
    LStr255 text;
    TAngularSeparation::FormatSeparationText(3.14159265358979323846, text);
    EXPECT_NE(text.ToStdString().find("180"), std::string::npos) << text.ToStdString();
    const double tenSeconds = 4.84813681109536e-05;
    TAngularSeparation::FormatSeparationText(tenSeconds, text);
    const std::string ten = text.ToStdString();
    TAngularSeparation::FormatSeparationText(tenSeconds * 0.99, text);
    const std::string below = text.ToStdString();
    EXPECT_EQ(ten.find('.'), std::string::npos) << ten;
    EXPECT_NE(below.find('.'), std::string::npos) << below;
    TAngularSeparation::FormatPositionAngleText(3.14159265358979323846 / 2.0, text);
    EXPECT_EQ(text.ToStdString().substr(0, 4), "90.0");
}

TEST_F(TrackersTest, AMeasureStartsOnTheSkyAndDrawsFromFivePixels)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    TScene& scene = *sky.scene;
    scene.SetFieldOfViewNow(0.8, 0.6);
    TAngularSeparation measure(TPoint16{150, 200}, &scene);
    measure.BeginTracking();
    ASSERT_TRUE(measure.IsStartValid());
    EXPECT_FALSE(measure.Measure(FPoint{154.0f, 204.0f}, false).drawn);
    const TAngularSeparation::SMeasure m = measure.Measure(FPoint{150.0f, 205.0f}, false);
    EXPECT_TRUE(m.drawn);
    EXPECT_TRUE(m.endValid);
    EXPECT_NEAR(m.separation, 5.0 * scene.GetProjector().GetInverseScale(), 1e-4);
    EXPECT_FALSE(m.showDistance);
    measure.EndTracking();
}

TEST(LookAround, TheTurnHasADeadZoneACapAndADirectionCursor)
{
    EXPECT_EQ(TVRTracker::TurnOffset(5.0), 0.0);
    EXPECT_EQ(TVRTracker::TurnOffset(-4.0), 0.0);
    EXPECT_EQ(TVRTracker::TurnOffset(6.0), 1.0);
    EXPECT_EQ(TVRTracker::TurnOffset(300.0), 200.0);
    EXPECT_EQ(TVRTracker::TurnOffset(-205.0), -200.0);
    EXPECT_EQ(TVRTracker::DirectionCursor(0.0, 10.0, false), 1142);
    EXPECT_EQ(TVRTracker::DirectionCursor(-1.0, 10.0, false), 1142);
    EXPECT_EQ(TVRTracker::DirectionCursor(10.0, 10.0, false), 1131);
    EXPECT_EQ(TVRTracker::DirectionCursor(10.0, 0.0, true), 1137);
    EXPECT_EQ(TVRTracker::DirectionCursor(0.0, -10.0, true), 1139);
    EXPECT_EQ(TVRTracker::DirectionCursor(-10.0, -10.0, false), 1128);
}

TEST(Marquee, OffsetsSnapToFourPixelsAndTheAntsTurnOneRow)
{
    EXPECT_EQ(TMarqueeTracker::SnapOffset(7), 4);
    EXPECT_EQ(TMarqueeTracker::SnapOffset(-7), -4);
    EXPECT_EQ(TMarqueeTracker::SnapOffset(8), 8);
    Pattern a{{1, 2, 3, 4, 5, 6, 7, 8}};
    Pattern b{{9, 10, 11, 12, 13, 14, 15, 16}};
    RotateAntsPatterns(a, b);
    EXPECT_EQ(a.pat[0], 2);
    EXPECT_EQ(a.pat[7], 1);
    EXPECT_EQ(b.pat[7], 9);
}

TEST_F(TrackersTest, APictureRegionIsNotedAndASmallMovieRegionBeeps)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    TScene& scene = *sky.scene;
    {
        StScriptedMouse mouse({{50, 50}, {90, 130}});
        TPictCmd picture(&scene, TPoint16{50, 50});
        picture.Track();
    }
    ASSERT_TRUE(scene.IsPictureFramed());
    EXPECT_EQ(scene.GetPictureMarquee(), (TRect16{50, 50, 90, 130}));
    win32::ResetBeepCount();
    {
        // 100 pixels wide is not enough.
        StScriptedMouse mouse({{50, 50}, {250, 150}});
        TQuickTimeCmd movie(&scene, TPoint16{50, 50});
        movie.Track();
    }
    EXPECT_EQ(win32::BeepCount(), 1);
    EXPECT_FALSE(scene.IsRecordingMovie());
    {
        // The bottom stays 19 pixels above the pane's foot.
        StScriptedMouse mouse({{50, 50}, {299, 52}});
        TQuickTimeCmd movie(&scene, TPoint16{50, 50});
        movie.Track();
        EXPECT_LE(movie.GetMarquee().bottom, 300.0f - 19.0f);
    }
    EXPECT_EQ(win32::BeepCount(), 1); // a narrow drag is a click
}

} // namespace

namespace {

int32_t sHeldCharacterKey = 0;
int16_t HoldOneKey(int32_t key) { return key == sHeldCharacterKey ? int16_t(0x8000) : int16_t(0); }

} // namespace

// In space the location tool raises the observer with "e" (the pointer moving down), lowers it
// (moving up) and rolls it with "r" by 0.01 radian a pixel; a plain drag keeps its distance and
// orientation (it turns the observer about the centre).
// The drag is one undo step that brings the observer back.
TEST_F(TrackersTest, TheLocationToolRaisesAndRollsAnObserverInSpace)
{
    auto* location = new TStationaryLocation();
    world.situation->SetLocation(location, false, false);
    ASSERT_EQ(world.situation->GetLocation(), location);
    location->SetPosition(4, TCartesian(2.0, 0.0, 0.0));
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    const KeyStateReader previous = SetKeyStateReader(HoldOneKey);
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    struct Case {
        char key;
        std::vector<TPoint16> points;
        int elevationChange; // the sign
        double roll;         // radians about the forward axis
    };
    const Case cases[] = {
        {'e', {{160, 200}, {170, 200}}, +1, 0.0},
        {'e', {{140, 200}, {130, 200}}, -1, 0.0},
        {'r', {{150, 230}, {150, 250}}, 0, 0.5},
        {'x', {{170, 230}, {190, 250}}, 0, 0.0},
    };
    for (const Case& c : cases) {
        sHeldCharacterKey = VkKeyScanA(c.key) & 0xFF;
        ResetModifierKeyCache();
        const double elevation = location->GetElevation();
        TMatrix before;
        location->GetOrientationMatrix(before);
        const int32_t done = undoer.GetCurrent();
        {
            StScriptedMouse mouse(c.points);
            TLocScrollerCmd tracker(sky.scene, TPoint16{150, 200});
            tracker.Track();
        }
        const double after = location->GetElevation();
        const double change = std::fabs(after - elevation) > elevation * 1e-12 ? after - elevation : 0.0;
        EXPECT_EQ((change > 0.0) - (change < 0.0), c.elevationChange) << c.key;
        // The forward axis stays; the up axis turns by the roll.
        TMatrix orientation;
        location->GetOrientationMatrix(orientation);
        TCartesian forward(1.0, 0.0, 0.0);
        TCartesian up(0.0, 0.0, 1.0);
        TCartesian forwardBefore = forward;
        TCartesian upBefore = up;
        forward.SetInverseRotated(orientation, TCartesian(1.0, 0.0, 0.0));
        up.SetInverseRotated(orientation, TCartesian(0.0, 0.0, 1.0));
        forwardBefore.SetInverseRotated(before, TCartesian(1.0, 0.0, 0.0));
        upBefore.SetInverseRotated(before, TCartesian(0.0, 0.0, 1.0));
        EXPECT_NEAR(forward.Dot(forwardBefore), 1.0, 1e-9) << c.key;
        EXPECT_NEAR(std::acos(std::clamp(up.Dot(upBefore), -1.0, 1.0)), c.roll, 1e-9) << c.key;
        ASSERT_EQ(undoer.GetCurrent(), done + 1) << c.key;
        if (c.elevationChange != 0) {
            undoer.DoUndo();
            EXPECT_NEAR(world.situation->GetLocation()->GetElevation(), elevation, elevation * 1e-9) << c.key;
            location = dynamic_cast<TStationaryLocation*>(world.situation->GetLocation());
            ASSERT_NE(location, nullptr);
        }
    }
    SetKeyStateReader(previous);
    ResetModifierKeyCache();
}

namespace {

double AngleBetweenUnits(const TCartesian& a, const TCartesian& b)
{
    return std::acos(std::clamp(a.Dot(b) / (a.Length() * b.Length()), -1.0, 1.0));
}

} // namespace

// The location tool's plain drag turns the observer with the trackball, on a body and in space;
// Control makes it fine in space, and on a body below 8 km it moves the observer over the surface
// with the pointer instead (measured from the mouse-down point). Each drag is one undo step, and
// undo brings the observer back.
TEST_F(TrackersTest, TheLocationToolTurnsTheObserverLikeATrackball)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    const KeyStateReader previous = SetKeyStateReader(HoldOneKey);
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    constexpr double kScale = 0.00174; // radians a pixel of the surface move
    enum class Expect { SurfaceMove, Trackball, FineTrackball };
    struct Case {
        bool inSpace;
        bool control;
        double elevation; // metres (the distance from the centre in space)
        std::vector<TPoint16> points;
        Expect expect;
    };
    const double au = 149597870660.0;
    const Case cases[] = {
        {false, true, 100.0, {{160, 220}}, Expect::SurfaceMove},
        {false, true, 7900.0, {{140, 170}}, Expect::SurfaceMove},
        {false, true, 8100.0, {{160, 220}}, Expect::FineTrackball},
        {false, false, 2.0e7, {{160, 220}}, Expect::Trackball},
        {true, false, au, {{150, 230}, {150, 260}}, Expect::Trackball},
        {true, true, au, {{150, 230}, {150, 260}}, Expect::FineTrackball},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        if (c.inSpace) {
            auto* stationary = new TStationaryLocation();
            world.situation->SetLocation(stationary, false, false);
            stationary->SetPosition(4, TCartesian(c.elevation / au, 0.0, 0.0));
        } else {
            auto* planet = dynamic_cast<TPlanetLocation*>(world.situation->GetLocation());
            if (planet == nullptr) {
                planet = new TPlanetLocation(4);
                world.situation->SetLocation(planet, false, false);
            }
            planet->SetLongitude(0.3, true, true, true);
            planet->SetLatitude(0.2, true, true);
            planet->SetElevation(c.elevation, true);
        }
        // A frame brings the new location up to date before it is measured.
        if (sky.scene->CanDrawNow())
            sky.scene->DrawNowWithMode(2);
        TLocation* location = world.situation->GetLocation();
        ASSERT_NE(location, nullptr) << i;
        sHeldCharacterKey = c.control ? VK_CONTROL : 0;
        ResetModifierKeyCache();
        TCartesian before;
        location->GetDragPosition(before);
        const double elevation = location->GetElevation();
        const int32_t done = undoer.GetCurrent();
        {
            StScriptedMouse mouse(c.points);
            TLocScrollerCmd tracker(sky.scene, TPoint16{150, 200});
            tracker.Track();
        }
        location = world.situation->GetLocation();
        TCartesian after;
        location->GetDragPosition(after);
        const double turned = AngleBetweenUnits(before, after);
        EXPECT_NEAR(location->GetElevation(), elevation, elevation * 1e-9) << i;
        if (auto* planet = dynamic_cast<TPlanetLocation*>(location)) {
            const TPoint16 end = c.points.back();
            const double surfaceLongitude = 0.3 - (end.h - 200) * kScale;
            const double surfaceLatitude = 0.2 + (end.v - 150) * kScale;
            const bool surfaceMove = std::fabs(planet->GetLongitude() - surfaceLongitude) < 1e-9 &&
                                     std::fabs(planet->GetLatitude() - surfaceLatitude) < 1e-9;
            EXPECT_EQ(surfaceMove, c.expect == Expect::SurfaceMove) << i;
        }
        switch (c.expect) {
        case Expect::SurfaceMove:
            break;
        case Expect::Trackball:
            EXPECT_GT(turned, 0.05) << i;
            break;
        case Expect::FineTrackball:
            EXPECT_GT(turned, 1e-4) << i;
            EXPECT_LT(turned, 0.02) << i;
            break;
        }
        ASSERT_EQ(undoer.GetCurrent(), done + 1) << i;
        undoer.DoUndo();
        TCartesian undone;
        world.situation->GetLocation()->GetDragPosition(undone);
        EXPECT_LT(AngleBetweenUnits(before, undone), 1e-9) << i;
    }
    SetKeyStateReader(previous);
    ResetModifierKeyCache();
}

// A trackball turn that would carry the observer over the pole stops at 87 degrees of latitude;
// a drag between equal points is no turn.
TEST_F(TrackersTest, TheTrackballStopsShortOfThePole)
{
    auto* location = new TStationaryLocation();
    world.situation->SetLocation(location, false, false);
    location->SetPosition(4, TCartesian(1.0, 0.0, 0.0));
    StNavigationWindow sky(world.situation.get(), 400, 300);
    Ready(sky);
    // The view-space rotation that turns the observer 1.6 radians from the equator over the pole.
    TMatrix toView;
    sky.scene->GetProjector().GetFrameMatrix(4, toView);
    TMatrix fromView;
    fromView.SetTranspose(toView);
    TMatrix overThePole;
    overThePole.SetTranspose(TMatrix(TCartesian(0.0, 1.0, 0.0), 1.6));
    const TMatrix rotation(toView, TMatrix(overThePole, fromView));
    ApplyDragRotation(sky.scene, &rotation);
    TCartesian position;
    world.situation->GetLocation()->GetDragPosition(position);
    EXPECT_NEAR(std::fabs(TPolar(position).latitude), 87.0 * M_PI / 180.0, 1e-9);
    EXPECT_NEAR(world.situation->GetLocation()->GetElevation(), 149597870660.0, 1.0);
    // Nothing without a rotation or a scene.
    ApplyDragRotation(sky.scene, nullptr);
    ApplyDragRotation(nullptr, &rotation);
    TCartesian same;
    world.situation->GetLocation()->GetDragPosition(same);
    EXPECT_LT(AngleBetweenUnits(position, same), 1e-12);
    TMatrix none;
    ComputeDragRotation(sky.scene, FPoint{40.5f, 70.25f}, FPoint{40.5f, 70.25f}, none);
    TCartesian x(1.0, 0.0, 0.0);
    x.SetRotated(none, x);
    EXPECT_DOUBLE_EQ(x.x, 1.0);
}
