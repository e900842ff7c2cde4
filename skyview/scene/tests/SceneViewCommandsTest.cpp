#include "skyview/scene/tests/NavigationTestSupport.h"

#include "layers/selection/TSelectionMessage.h"
#include "layers/selection/TSpotSelection.h"
#include "layers/selection/TZoomSelection.h"
#include "render/projection/TProjector.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cmath>
#include <memory>

using namespace nav_test;

namespace {

constexpr double kHalfDegree = 0.00872663888888889;
constexpr double kDegree = 0.017453292519943295;

class SceneViewCommandsTest : public ::testing::Test
{
protected:
    void UseRecordingDocument()
    {
        document.situation = world.situation.get();
        GetSituationServices().findDocument = [this](TSituation*) -> TSituationDocument* {
            return &document;
        };
    }
    StNavigationWorld world;
    RecordingDocument document;
};

// Records the selection messages of the scene.
class TrackingMessages : public LListener
{
public:
    void ListenToMessage(TMessage& message) override
    {
        if (auto* selection = dynamic_cast<TSelectionMessage*>(&message))
            seen.push_back(std::to_string(message.GetMessage()) + " " +
                           (selection->GetSelection() != nullptr ? selection->GetSelection()->GetNameText() : "-"));
    }
    std::vector<std::string> seen;
};

TEST_F(SceneViewCommandsTest, TheFieldOfViewIsWrittenInDegreesAndNegativeAnglesAsMinusOne)
{
    UseRecordingDocument();
    StNavigationWindow sky(world.situation.get(), 200, 100);
    struct Case {
        double width, height, widthDegrees, heightDegrees;
    };
    const Case cases[] = {
        {0.5, 0.3, 28.64788975654116, 17.188733853924695},
        {-0.2, 0.3, -1.0, 17.188733853924695},
        {-7.0, -1e-9, -1.0, -1.0},
    };
    for (const Case& c : cases) {
        document.lists.clear();
        sky.scene->SetFieldOfViewNow(c.width, c.height);
        ASSERT_EQ(document.lists.size(), 1u);
        EXPECT_DOUBLE_EQ(document.Double(0, 4), c.widthDegrees) << c.width;
        EXPECT_DOUBLE_EQ(document.Double(0, 22), c.heightDegrees) << c.height;
    }
    // Applied at once, and read back into the projector.
    sky.scene->SetFieldOfViewNow(0.5, 0.25);
    double width = 0;
    double height = 0;
    sky.scene->GetProjector().GetRequestedFieldOfView(width, height);
    EXPECT_NEAR(width, 0.5, 1e-12);
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 0);
}

TEST_F(SceneViewCommandsTest, ANarrowFieldOfViewFollowsTheCentreOnlyWhenNothingIsTracked)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    struct Case {
        double width;
        bool trackedBefore;
        const char* trackedAfter; // "spot", the object's name, or "none"
    };
    const Case cases[] = {
        {kHalfDegree, false, "spot"},
        {kHalfDegree * 1.001, false, "none"},
        {kHalfDegree, true, "Vega"},
    };
    for (const Case& c : cases) {
        sky.scene->SetTrackedObject(nullptr);
        sky.scene->SetFieldOfViewNow(0.5, 0.25);
        if (c.trackedBefore)
            sky.scene->SetTrackedObject(new SkyObject("Vega", 1.0, 0.5));
        sky.scene->SetFieldOfViewNow(c.width, c.width / 2.0);
        TSelection* tracked = sky.scene->GetTrackedObject();
        const std::string what = tracked == nullptr ? "none"
                                 : dynamic_cast<TSpotSelection*>(tracked) != nullptr ? "spot"
                                                                                       : tracked->GetNameText();
        EXPECT_EQ(what, c.trackedAfter) << c.width;
    }
    // The spot is the view centre, and the zoom step follows the same rule.
    sky.scene->SetTrackedObject(nullptr);
    sky.scene->SetFieldOfViewNow(1.5 * kHalfDegree, 0.75 * kHalfDegree);
    sky.scene->frameSeconds = 0.05;
    sky.scene->ZoomByFactor(true, 1.0, true);
    auto* spot = dynamic_cast<TSpotSelection*>(sky.scene->GetTrackedObject());
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->GetFrame(), 4);
    EXPECT_FALSE(spot->IsObject());
}

TEST_F(SceneViewCommandsTest, AZoomStepIsDampedOverWideViewsAndCappedByTheAllSkyPicture)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    sky.scene->frameSeconds = 0.05; // step = 1 x 0.05 x 16 x factor
    double width = 0;
    double height = 0;
    struct Case {
        double startWidth, cap;
    };
    for (const Case& c : {Case{0.5, 0.0}, Case{1.5, 0.0}, Case{0.8, 1.0}, Case{0.3, 0.2}}) {
        GetSceneNavigationServices().allSkyLargestFieldOfView = [&c](TScene&) { return c.cap; };
        sky.scene->SetFieldOfViewNow(c.startWidth, c.startWidth / 2.0);
        FieldOfView(*sky.scene, width, height);
        const double ratio = width / height;
        double step = 0.8;
        const double larger = std::max(width, height);
        if (larger > 1.0)
            step /= larger * std::sqrt(larger);
        double zoomedWidth = 0;
        double zoomedHeight = 0;
        sky.scene->ComputeZoomedFieldOfView(false, 1.0, zoomedWidth, zoomedHeight);
        const double expected = c.cap > 0.0 ? std::min(c.cap, width * (1.0 + step)) : width * (1.0 + step);
        EXPECT_NEAR(zoomedWidth, expected, 1e-12) << c.startWidth;
        EXPECT_NEAR(zoomedWidth / zoomedHeight, ratio, 1e-12) << c.startWidth;
        sky.scene->ComputeZoomedFieldOfView(true, 1.0, zoomedWidth, zoomedHeight);
        EXPECT_NEAR(zoomedWidth, width / (1.0 + step), 1e-12) << c.startWidth;
    }
}

TEST_F(SceneViewCommandsTest, AnUndoableGoToWithLockReturnsToTheOldFieldOfViewAndKeepsTheObject)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    sky.scene->SetFieldOfViewNow(0.6, 0.3);
    double before = 0;
    double beforeHeight = 0;
    FieldOfView(*sky.scene, before, beforeHeight);
    sky.scene->GoToObject(new SkyObject("M31", 0.7, 0.7, 3.0 * kDegree), 1, true, false, false,
                          false, false, true, 11000, 50);
    ASSERT_NE(sky.scene->GetTrackedObject(), nullptr);
    EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "M31");
    EXPECT_TRUE(sky.scene->GetTracking().IsZoomToFit());
    ASSERT_NE(sky.scene->GetLockedObject(), nullptr);
    EXPECT_EQ(sky.scene->GetLockedObject()->GetNameText(), "M31");
    ASSERT_EQ(world.situation->GetUndoer()->CountActions(), 1);
    world.situation->GetUndoer()->DoUndo();
    double width = 0;
    double height = 0;
    FieldOfView(*sky.scene, width, height);
    EXPECT_NEAR(width, before, 1e-9);
    EXPECT_FALSE(sky.scene->GetTracking().IsZoomToFit());
    ASSERT_NE(sky.scene->GetTrackedObject(), nullptr);
    EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "M31");

    // Without a lock the go-to is applied at once, even when asked to be undoable.
    sky.scene->GoToObject(new SkyObject("M33", 0.2, 0.1), 0, false, false, false, false, false,
                          true, 11000, 50);
    EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "M33");
    EXPECT_EQ(world.situation->GetUndoer()->CountActions(), 1);
}

TEST_F(SceneViewCommandsTest, AnUndoableFieldOfViewGlidesThereAndIsUndoneAtOnce)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    sky.scene->SetFieldOfViewNow(0.6, 0.3);
    double before = 0;
    double beforeHeight = 0;
    FieldOfView(*sky.scene, before, beforeHeight);
    sky.scene->SetFieldOfViewUndoable(0.2, 0.1, before, beforeHeight, 11000, 6);
    auto* zoom = dynamic_cast<TZoomSelection*>(sky.scene->GetTrackedObject());
    ASSERT_NE(zoom, nullptr) << "the new angles are a locked zoom";
    EXPECT_NEAR(zoom->GetWidthDegrees(), 0.2 * 57.29577951308232, 1e-9);
    sky.scene->StepTracking();
    double width = 0;
    double height = 0;
    FieldOfView(*sky.scene, width, height);
    EXPECT_NEAR(width, 0.2, 0.2 * 0.01);
    ASSERT_EQ(world.situation->GetUndoer()->CountActions(), 1);
    world.situation->GetUndoer()->DoUndo();
    FieldOfView(*sky.scene, width, height);
    EXPECT_NEAR(width, before, 1e-9);
    EXPECT_FALSE(sky.scene->GetTracking().IsZoomToFit());
}

TEST_F(SceneViewCommandsTest, AGoToWritesTheSelectionTheDaylightAndTheHorizonAsAsked)
{
    UseRecordingDocument();
    StNavigationWindow sky(world.situation.get(), 200, 100);
    GetSceneNavigationServices().backgroundDaylight = [](TScene&, int16_t& limit, LStr255& key) {
        limit = 300; // magnitude 3.00
        key = "BackgroundDaylight";
        return true;
    };
    GetSceneNavigationServices().horizonEnabledKey = [](TScene&, LStr255& key) {
        key = "HorizonOn";
        return true;
    };
    auto value = [this](const char* key) {
        LStr255 text;
        return document.lists.back()->GetString(LStr255(key), text) ? text.ToStdString() : std::string("absent");
    };
    struct Case {
        double magnitude;
        bool dim, select, hideHorizon;
        const char* daylight;
        const char* horizon;
        int32_t selected;
    };
    const Case cases[] = {
        {5.0, true, false, false, "No", "absent", 0},
        {2.0, true, true, false, "absent", "absent", 1},
        {5.0, false, false, true, "absent", "No", 0},
    };
    for (const Case& c : cases) {
        world.situation->SetSelection(nullptr);
        sky.scene->GoToObject(new SkyObject("Mars", 0.3, 0.2, 0.0, c.magnitude), 0, false, c.dim,
                              c.select, c.hideHorizon, false, false, 11000, 50);
        EXPECT_EQ(value("BackgroundDaylight"), c.daylight) << c.magnitude;
        EXPECT_EQ(value("HorizonOn"), c.horizon) << c.magnitude;
        EXPECT_EQ(world.situation->GetSelection().GetCount(), c.selected) << c.magnitude;
        EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "Mars");
    }
    // No object: the view stops following.
    sky.scene->GoToObject(nullptr, 0, false, false, false, false, false, false, 11000, 50);
    EXPECT_EQ(value("NoSelection"), "Yes");
    EXPECT_EQ(sky.scene->GetTrackedObject(), nullptr);
}

TEST_F(SceneViewCommandsTest, TrackingWithoutLockKeepsTheLockedObjectAndTellsTheListeners)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    TrackingMessages messages;
    sky.scene->AddListener(&messages);
    std::vector<int16_t> sounds;
    GetSceneNavigationServices().playSound = [&sounds](int16_t id) { sounds.push_back(id); };
    sky.scene->SetTrackedObject(new SkyObject("Vega", 1.0, 0.5), 1, true, false);
    sky.scene->SetTrackedObject(new SkyObject("Deneb", 1.2, 0.6), 0, false, true);
    ASSERT_NE(sky.scene->GetLockedObject(), nullptr);
    EXPECT_EQ(sky.scene->GetLockedObject()->GetNameText(), "Vega");
    EXPECT_TRUE(sky.scene->GetTracking().IsZoomToFit());
    EXPECT_FALSE(sky.scene->GetTracking().IsSmooth()) << "the glide flag is the centring flag";
    EXPECT_FALSE(sky.scene->IsFollowingWithLocation()) << "the third flag";
    sky.scene->SetTrackedObject(new SkyObject("Altair", 1.3, 0.1), 0, true, false);
    EXPECT_TRUE(sky.scene->IsFollowingWithLocation());
    EXPECT_TRUE(sky.scene->GetTracking().IsSmooth());
    sky.scene->StopTracking();
    EXPECT_EQ(sky.scene->GetLockedObject()->GetNameText(), "Vega") << "stopping keeps the lock";
    sky.scene->SetLockedObject(nullptr);
    EXPECT_FALSE(sky.scene->GetTracking().IsZoomToFit());
    const std::vector<std::string> expected{"10020 Vega",   "10019 Vega", "10020 Deneb",
                                            "10019 Deneb",  "10020 Altair", "10019 Altair"};
    EXPECT_EQ(messages.seen, expected);
    EXPECT_EQ(sounds, (std::vector<int16_t>{9002, 9002, 9002}));
    sky.scene->RemoveListener(&messages);
}

TEST_F(SceneViewCommandsTest, ALockedFieldOfViewFromAListGlidesThroughAZoomSelection)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    sky.scene->SetFieldOfViewFromValues(10.0, 5.0, true);
    auto* zoom = dynamic_cast<TZoomSelection*>(sky.scene->GetTrackedObject());
    ASSERT_NE(zoom, nullptr);
    EXPECT_TRUE(sky.scene->GetTracking().IsZoomToFit());
    // With an object tracked the object stays and only the lock changes.
    sky.scene->SetTrackedObject(new SkyObject("Vega", 1.0, 0.5));
    sky.scene->SetFieldOfViewFromValues(20.0, 10.0, true);
    EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "Vega");
    ASSERT_NE(dynamic_cast<TZoomSelection*>(sky.scene->GetLockedObject()), nullptr);
    EXPECT_TRUE(sky.scene->GetTracking().IsSmooth());
    sky.scene->SetFieldOfViewNow(0.5, 0.25);
    EXPECT_FALSE(sky.scene->IsWideView());
    sky.scene->SetFieldOfViewNow(1.2, 0.6);
    EXPECT_TRUE(sky.scene->IsWideView());
}

} // namespace

// Centring zooms to an object only when asked or when the object covers more than ten times the
// view's area; a star never makes the view zoom.
TEST_F(SceneViewCommandsTest, CentringZoomsByItselfOnlyToAnObjectFarLargerThanTheView)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    struct Case {
        double areaRatio;
        bool star;
        bool askedToZoom;
        bool zooms;
    };
    const Case cases[] = {
        {30.0, false, false, true}, // a 3 x 2 degree galaxy in a 0.5 x 0.4 degree view
        {4.0, false, false, false}, // the same galaxy in a 1.5 x 1 degree view
        {11.0, false, false, true},  {9.0, false, false, false},
        {30.0, true, false, false}, // a star keeps the field of view
        {30.0, true, true, true},   {0.5, false, true, true},
    };
    for (const Case& c : cases) {
        sky.scene->StopTracking();
        sky.scene->SetLockedObject(nullptr);
        sky.scene->SetFieldOfViewNow(0.5 * kDegree, 0.25 * kDegree);
        double width = 0.0;
        double height = 0.0;
        FieldOfView(*sky.scene, width, height);
        auto* object = new SkyObject("Object", 0.3, 0.2, std::sqrt(c.areaRatio * width * height));
        object->star = c.star;
        EXPECT_EQ(sky.scene->WantsZoomToObject(*object), c.zooms && !c.askedToZoom) << c.areaRatio;
        sky.scene->CentreOnObject(object, c.askedToZoom, false, false, false, false, 11000, 8);
        ASSERT_NE(sky.scene->GetTrackedObject(), nullptr);
        EXPECT_EQ(sky.scene->GetTrackedObject()->GetNameText(), "Object");
        EXPECT_EQ(sky.scene->GetLockedObject() != nullptr, c.zooms) << c.areaRatio << " star " << c.star;
        EXPECT_EQ(sky.scene->GetTracking().IsZoomToFit(), c.zooms) << c.areaRatio;
    }
}

// An undoable centring that zooms comes back with one undo to the field of view, the direction
// and the tracking from before; one that does not zoom keeps the field of view through the undo.
TEST_F(SceneViewCommandsTest, AnUndoableCentringThatZoomsIsUndoneWithItsFieldOfView)
{
    StNavigationWindow sky(world.situation.get(), 200, 100);
    for (const bool zooms : {true, false}) {
        sky.scene->StopTracking();
        sky.scene->SetLockedObject(nullptr);
        sky.scene->SetFieldOfViewNow(0.5 * kDegree, 0.25 * kDegree);
        double before = 0.0;
        double beforeHeight = 0.0;
        FieldOfView(*sky.scene, before, beforeHeight);
        const int32_t done = world.situation->GetUndoer()->GetCurrent();
        const double size = zooms ? 5.0 * kDegree : 0.1 * kDegree;
        sky.scene->CentreOnObject(new SkyObject("M31", 0.7, 0.7, size), false, true, false, false, true, 11000, 8);
        ASSERT_EQ(world.situation->GetUndoer()->GetCurrent(), done + 1) << zooms;
        // The glide to the object's size, as the frames would make it.
        sky.scene->SetFieldOfViewNow(2.0 * before, 2.0 * beforeHeight);
        world.situation->GetUndoer()->DoUndo();
        double width = 0.0;
        double height = 0.0;
        FieldOfView(*sky.scene, width, height);
        EXPECT_NEAR(width, zooms ? before : 2.0 * before, 1e-9) << zooms;
        EXPECT_EQ(sky.scene->GetTrackedObject(), nullptr) << zooms;
    }
}
