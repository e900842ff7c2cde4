// The hit test at a window point, the wheel and the zoom about the pointer.

#include "skyview/scene/tests/NavigationTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/TTime.h"
#include "framework/shell/FrameworkEvent.h"
#include "layers/framework/TLayer.h"
#include "layers/selection/TSpotSelection.h"
#include "platform/powerplant/LListener.h"
#include "skyview/scene/HorizonEditMode.h"
#include "skyview/scene/TTools.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cmath>
#include <map>
#include <vector>

using namespace nav_test;
using namespace scene_test;

namespace {

constexpr int32_t kPickLayerA = 5001;  // the red quad's handler
constexpr int32_t kPickLayerB = 20002; // the green quad's handler

// An object at a fixed direction of frame 4 with a type code.
class PointObject : public TSelection
{
public:
    PointObject(std::string name, const TCartesian& direction, double magnitude, OSType type = FourCC("Sxxx"))
        : TSelection(0, 0, 9500), mDirection(direction), mMagnitude(magnitude), mType(type)
    {
        const LStr255 text(name.c_str());
        SetName(&text);
    }
    TSelection* Clone() const override { return new PointObject(*this); }
    bool IsEqual(const TSelection& other) const override { return other.GetNameText() == GetNameText(); }
    OSType GetObjectType() const override { return mType; }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = mDirection; }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return 0; }

private:
    PointObject(const PointObject&) = default;
    TCartesian mDirection;
    double mMagnitude;
    OSType mType;
};

// The direction under the window point (frame 4).
TCartesian SkyAt(TScene& scene, float v, float h)
{
    TCartesian direction;
    EXPECT_TRUE(scene.GetProjector().WindowToSky(4, FPoint{v, h}, direction));
    return direction;
}

// What a layer answers to the hit test: one candidate at a distance in pixels, and every ask.
struct SPickAnswer {
    bool present = false;
    double pixels = 0.0;
    double magnitude = 5.0;
    OSType type = FourCC("Sxxx");
    std::string name;
    int asked = 0;
    int collected = 0;
    bool forcedLastTime = false;
};

std::map<int32_t, SPickAnswer>& Answers()
{
    static std::map<int32_t, SPickAnswer> sAnswers;
    return sAnswers;
}

class PickLayer : public TLayer
{
public:
    using TLayer::TLayer;
    void Draw(LayerScene*, const TRect32&, bool) override {}
    TSelection* FindSelectionNear(LayerScene* scene, float, float, double radius, bool force) override
    {
        SPickAnswer& answer = Answers()[GetID()];
        ++answer.asked;
        answer.forcedLastTime = force;
        if (!answer.present)
            return nullptr;
        const double rpp = dynamic_cast<TScene*>(scene)->GetProjector().GetInverseScale();
        EXPECT_NEAR(radius, 14.0 * rpp, 1e-12);
        auto* object = new PointObject(answer.name, TCartesian(1, 0, 0), answer.magnitude, answer.type);
        object->SetHitDistance(answer.pixels * rpp);
        return object;
    }
    void CollectSelectionsNear(TArray<TSelection*>& out, LayerScene*, float, float, double) override
    {
        SPickAnswer& answer = Answers()[GetID()];
        ++answer.collected;
        if (answer.present)
            out.AddItem(new PointObject(answer.name, TCartesian(1, 0, 0), answer.magnitude, answer.type));
    }
};

class PickLH : public TStandInLH
{
public:
    explicit PickLH(int32_t id) : TStandInLH(id, id, "Pick") {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new PickLayer(situation, this); }
};

class PickWorld : public StNavigationWorld
{
public:
    PickWorld()
    {
        Answers().clear();
        mPickHandlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        mPickHandlers.AddHandler(new PickLH(kPickLayerA));
        mPickHandlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        mPickHandlers.AddHandler(new TStandInLH(10000, 10000, "Solar System"));
        mPickHandlers.AddHandler(new PickLH(6000)); // constellations: never asked
        mPickHandlers.AddHandler(new PickLH(kPickLayerB));
        TLHList::SetProgramList(&mPickHandlers);
        situation = std::make_unique<TSituation>(nullptr, false);
        InstallSceneFinders();
    }
    ~PickWorld() { situation.reset(); }
    TLHList mPickHandlers;
};

class SceneInputTest : public ::testing::Test
{
protected:
    PickWorld world;
};

std::string NameOf(TSelection* object)
{
    std::unique_ptr<TSelection> owned(object);
    return owned != nullptr ? owned->GetNameText() : std::string("none");
}

TEST_F(SceneInputTest, TheSelectedObjectsComeFirstWithinSevenPixels)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    Answers()[kPickLayerA] = SPickAnswer{true, 1.0, 1.0, FourCC("Sxxx"), "bright layer star"};
    const FPoint point{150.0f, 200.0f};
    const PointObject near("selected", SkyAt(scene, 150.0f, 206.0f), 9.0);
    world.situation->SetSelection(&near);
    double distance = 0.0;
    EXPECT_EQ(NameOf(scene.FindObjectAt(point, distance)), "selected");
    EXPECT_NEAR(distance, 6.0, 0.3);
    EXPECT_EQ(Answers()[kPickLayerA].asked, 0);

    // Eight pixels away, the layers answer; behind the observer it never counts.
    scene.ForceRedraw();
    const PointObject far("far", SkyAt(scene, 150.0f, 208.0f), 9.0);
    world.situation->SetSelection(&far);
    EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{150.0f, 200.0f + 20.0f}, distance)), "bright layer star");
    EXPECT_EQ(Answers()[kPickLayerA].asked, 1);
    TCartesian behind = SkyAt(scene, 150.0f, 200.0f);
    behind = TCartesian(-behind.x, -behind.y, -behind.z);
    const PointObject back("behind", behind, 9.0);
    world.situation->SetSelection(&back);
    Answers()[kPickLayerA].present = false;
    EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{10.0f, 10.0f})), "none");
    EXPECT_EQ(Answers()[6000].asked, 0);
}

TEST_F(SceneInputTest, LayerCandidatesFollowThePreferenceRuleWithinThePickRadius)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    struct Case {
        double firstPixels;
        double firstMagnitude;
        OSType firstType;
        double secondPixels;
        double secondMagnitude;
        OSType secondType;
        const char* expected;
    };
    const OSType star = FourCC("Sxxx");
    const OSType galaxy = FourCC("Gxxx");
    const Case cases[] = {
        {3.0, 5.0, star, 4.0, 2.0, star, "second"},     // 1 pixel farther but brighter
        {3.0, 2.0, galaxy, 4.0, 8.0, star, "second"},   // a star beats a galaxy within the margin
        {3.0, 5.0, star, 4.0, 2.0, galaxy, "second"},   // a brighter galaxy wins by brightness
        {6.0, 1.0, star, 3.0, 9.0, star, "second"},     // 3 pixels nearer, whatever the magnitude
        {3.0, 9.0, star, 5.0, 1.0, star, "first"},      // 2 pixels farther never wins
        {3.0, 5.0, star, 10.0, 1.0, star, "first"},     // beyond the pick radius
        {10.0, 5.0, star, 7.0, 5.0, star, "second"},    // the first rejected, exactly 7 accepted
    };
    float h = 10.0f;
    for (const Case& c : cases) {
        Answers()[kPickLayerA] = SPickAnswer{true, c.firstPixels, c.firstMagnitude, c.firstType, "first"};
        Answers()[kPickLayerB] = SPickAnswer{true, c.secondPixels, c.secondMagnitude, c.secondType, "second"};
        h += 10.0f; // far enough from the last search to miss the cache
        EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{100.0f, h})), c.expected) << c.firstPixels << " " << c.secondPixels;
    }
}

TEST_F(SceneInputTest, TheAnswerIsKeptForTheFrameNearTheSearchedPoint)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    Answers()[kPickLayerA] = SPickAnswer{true, 2.0, 5.0, FourCC("Sxxx"), "star"};
    double distance = 0.0;
    EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{100.0f, 100.0f}, distance)), "star");
    EXPECT_EQ(Answers()[kPickLayerA].asked, 1);
    distance = 0.0;
    EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{100.0f, 103.0f}, distance)), "star");
    EXPECT_EQ(Answers()[kPickLayerA].asked, 1);
    EXPECT_NEAR(distance, 2.0, 1e-9); // the search's own distance
    EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{100.0f, 104.0f})), "star");
    EXPECT_EQ(Answers()[kPickLayerA].asked, 2);
    scene.DrawNow(); // the next frame searches again
    EXPECT_EQ(NameOf(scene.FindObjectAt(FPoint{100.0f, 104.0f})), "star");
    EXPECT_EQ(Answers()[kPickLayerA].asked, 3);
}

TEST_F(SceneInputTest, NothingNearGivesNullFromBothSearches)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    EXPECT_EQ(sky.scene->FindObjectAt(FPoint{50.0f, 50.0f}), nullptr);
    EXPECT_EQ(sky.scene->FindObjectsAt(TPoint16{50, 50}), nullptr);
    Answers()[kPickLayerA] = SPickAnswer{true, 2.0, 5.0, FourCC("Sxxx"), "a"};
    Answers()[kPickLayerB] = SPickAnswer{true, 2.0, 5.0, FourCC("Sxxx"), "b"};
    std::unique_ptr<TSelectionList> list(sky.scene->FindObjectsAt(TPoint16{50, 50}));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(Answers()[6000].collected, 2); // the collection asks every layer
}

// The automatic tool, the one a new user has: a click within 2 pixels of an object selects it,
// anywhere else (and everywhere while the horizon is edited) it grabs the sky.
TEST_F(SceneInputTest, TheAutomaticToolSelectsNearAnObjectAndGrabsElsewhere)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    struct Case {
        bool present;
        double pixels;
        bool editingHorizon;
        uint8_t expected;
    };
    const Case cases[] = {
        {false, 0.0, false, 2}, {true, 1.5, false, 0}, {true, 2.0, false, 0},
        {true, 2.5, false, 2},  {true, 6.0, false, 2}, {true, 1.0, true, 2},
    };
    int16_t h = 10;
    for (const Case& c : cases) {
        Answers()[kPickLayerA] = SPickAnswer{c.present, c.pixels, 5.0, FourCC("Gxxx"), "galaxy"};
        StoreHorizonEditMode(c.editingHorizon);
        h += 20; // far enough from the last search to miss the frame's cache
        EXPECT_EQ(TTools::ResolveAutomaticTool(scene, TPoint16{100, h}), c.expected)
            << c.pixels << (c.editingHorizon ? " editing" : "");
    }
    StoreHorizonEditMode(false);
}

// The automatic tool's rules for the neighbours above the sky view: over a field-of-view
// indicator it rotates it (even beside an object), over the observer's own large body it moves
// the observer (even over an indicator).
TEST_F(SceneInputTest, TheAutomaticToolRotatesIndicatorsAndMovesOverTheObserversBody)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    ToolStateServices& services = GetToolStateServices();
    struct Case {
        bool object, indicator, ownBody;
        uint8_t expected;
    };
    const Case cases[] = {
        {false, true, false, 11}, {true, true, false, 11}, {true, false, true, 3},
        {true, true, true, 3},    {false, false, true, 2}, {true, false, false, 0},
    };
    int16_t h = 10;
    for (const Case& c : cases) {
        Answers()[kPickLayerA] = SPickAnswer{c.object, 1.0, 5.0, FourCC("Gxxx"), "body"};
        services.indicatorAt = [&](TScene&, const TPoint16&) { return c.indicator; };
        services.isLargeObserverBody = [&](TScene&, TSelection&) { return c.ownBody; };
        h += 20;
        EXPECT_EQ(TTools::ResolveAutomaticTool(scene, TPoint16{100, h}), c.expected)
            << c.object << c.indicator << c.ownBody;
    }
    services = ToolStateServices();
}

TEST_F(SceneInputTest, EachViewGetsItsToolBackWhenItBecomesCurrentAgain)
{
    StNavigationWindow first(world.situation.get(), 200, 100);
    StNavigationWindow second(world.situation.get(), 200, 100);
    SceneToolState& tools = GetSceneToolState();
    TScene::SetCurrentScene(first.scene);
    tools.SetTool(4);
    TScene::SetCurrentScene(second.scene);
    tools.SetTool(5);
    TScene::SetCurrentScene(first.scene);
    EXPECT_EQ(tools.GetTool(), 4);
    TScene::SetCurrentScene(second.scene);
    EXPECT_EQ(tools.GetTool(), 5);
    first.scene->SetSavedTool(8); // a view that remembers no tool changes nothing
    TScene::SetCurrentScene(first.scene);
    EXPECT_EQ(tools.GetTool(), 5);
    TScene::SetCurrentScene(nullptr);
}

TEST_F(SceneInputTest, TheWheelWithShiftMovesTheTimeByMinutesAsOneUndoStep)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    // A still clock at a fixed date: only the wheel may move the time.
    world.situation->GetCurrentTime().SetFlowMode(kFlowStopped);
    world.situation->GetCurrentTime().SetJulianDateClamped(2460705.375);
    const double before = world.situation->GetTime().GetJulianDate();
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    sky.scene->MouseWheelSelf(TPoint16{150, 200}, 0x200, 1, -3);
    EXPECT_NEAR(world.situation->GetTime().GetJulianDate(), before - 3.0 / 1440.0, 1e-5);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    undoer.DoUndo();
    EXPECT_NEAR(world.situation->GetTime().GetJulianDate(), before, 1e-5);
}

TEST_F(SceneInputTest, ZoomingAtAPointKeepsTheSkyUnderItAndOneUndoEndsTheRun)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    scene.SetFieldOfViewNow(1.0, 0.75);
    const TPolar gazeBefore = Gaze(scene);
    double widthBefore = 0.0;
    double heightBefore = 0.0;
    FieldOfView(scene, widthBefore, heightBefore);
    const TCartesian under = SkyAt(scene, 40.0f, 350.0f);
    TPoint16 port{40, 350};
    scene.LocalToPortPoint(port);
    TMultiUndoer& undoer = *world.situation->GetUndoer();
    const int32_t actions = undoer.CountActions();
    scene.SetLockedObject(new SkyObject("locked", 0.1, 0.1));
    scene.MouseWheelSelf(port, 0, 1, 2);
    scene.MouseWheelSelf(port, 0, 1, 1);
    EXPECT_EQ(scene.GetLockedObject(), nullptr);
    double width = 0.0;
    double height = 0.0;
    FieldOfView(scene, width, height);
    EXPECT_LT(width, widthBefore);
    TPoint16 now{};
    ASSERT_TRUE(scene.GetProjector().SkyToWindow(4, under, now));
    EXPECT_LE(std::abs(now.v - 40) + std::abs(now.h - 350), 1);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    undoer.DoUndo();
    FieldOfView(scene, width, height);
    EXPECT_NEAR(width, widthBefore, 1e-9);
    EXPECT_NEAR(Gaze(scene).longitude, gazeBefore.longitude, 1e-9);
    EXPECT_NEAR(Gaze(scene).latitude, gazeBefore.latitude, 1e-9);
    // A new step after the undo starts a new run.
    scene.MouseWheelSelf(port, 0, 1, 1);
    EXPECT_EQ(undoer.CountActions(), actions + 1);
    EXPECT_EQ(undoer.GetCurrent(), actions + 1);
}

TEST_F(SceneInputTest, ATrackedObjectKeepsTheZoomAboutTheCentreAndASpotIsDropped)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    scene.SetTrackedObject(new SkyObject("M31", 0.7, 0.7));
    TPoint16 port{40, 350};
    scene.LocalToPortPoint(port);
    scene.ZoomAtPoint(port, true, 1.0);
    ASSERT_NE(scene.GetTrackedObject(), nullptr);
    EXPECT_EQ(scene.GetTrackedObject()->GetNameText(), "M31");
    scene.SetTrackedObject(new TSpotSelection(TPolar(0.2, 0.2, 1.0), 4, -1.0, -1.0));
    scene.ZoomAtPoint(port, true, 1.0);
    EXPECT_EQ(scene.GetTrackedObject(), nullptr);
}

struct ToolListener : LListener {
    std::vector<int> tools;
    void ListenToMessage(TMessage& message) override
    {
        if (auto* tool = dynamic_cast<TToolMessage*>(&message); tool != nullptr && message.GetMessage() == 4495)
            tools.push_back(tool->GetTool());
    }
};

TEST(Tools, TheCycleFollowsThePopupsOrderAndEveryOtherToolGoesToAutomatic)
{
    const int next[][3] = {{0, 1, 5},  {1, 2, 0},  {2, 10, 1}, {3, 4, 10}, {4, 9, 3}, {5, 0, 9}, {9, 5, 4},
                           {10, 3, 2}, {6, 9, 9},  {7, 9, 9},  {8, 9, 9},  {11, 9, 9}, {200, 9, 9}};
    for (const auto& row : next) {
        EXPECT_EQ(TTools::NextToolOf(uint8_t(row[0])), row[1]) << row[0];
        EXPECT_EQ(TTools::PreviousToolOf(uint8_t(row[0])), row[2]) << row[0];
    }
}

TEST(Tools, SettingAToolTellsTheListenersAndNoToolOrAnUnknownOneIsRefused)
{
    TTools tools;
    ToolListener listener;
    tools.AddListener(&listener);
    tools.SetTool(4);
    tools.SetTool(4); // the same tool again is told again
    tools.SetTool(8);
    tools.SetTool(12); // a document's stray tool byte
    tools.SetTool(255);
    EXPECT_EQ(tools.GetTool(), 4);
    EXPECT_EQ(listener.tools, (std::vector<int>{4, 4}));
    tools.NextTool();
    tools.PreviousTool();
    tools.PreviousTool();
    EXPECT_EQ(listener.tools, (std::vector<int>{4, 4, 9, 4, 3}));
}

TEST(Tools, TheLookAroundToolIgnoresEverythingAndPlugInsMayTakeTheCursor)
{
    TTools tools;
    ToolListener listener;
    tools.AddListener(&listener);
    tools.SetTool(10);
    FrameworkEvent event{};
    EXPECT_EQ(tools.GetEffectiveTool(event, nullptr), 10);
    tools.AdjustCursor(event, nullptr);
    GetToolStateServices().pluginsAdjustCursor = [](const FrameworkEvent&) { return true; };
    tools.AdjustCursor(event, nullptr);
    GetToolStateServices() = ToolStateServices();
    EXPECT_EQ(listener.tools, (std::vector<int>{10, 10})) << "the plug-in's cursor sends nothing";
}

TEST(Tools, EachToolHasItsCursor)
{
    struct Case {
        uint8_t effective, inForce;
        bool control;
        char letter;
        int16_t cursor; // 0 the theme's, -1 unchanged
    };
    const Case cases[] = {
        {0, 0, false, 'l', 0},    {0, 0, false, 'i', 315},  {1, 1, false, 'l', 311}, {2, 2, false, 'l', 303},
        {3, 3, false, 'l', 310},  {4, 4, false, 'l', 300},  {4, 4, true, 'l', 301},  {4, 0, true, 'l', 300},
        {5, 5, false, 'l', 304},  {6, 6, false, 'l', 302},  {7, 7, false, 'l', 302}, {8, 8, false, 'l', -1},
        {9, 9, false, 'l', 303},  {10, 10, false, 'l', 1146}, {11, 9, false, 'l', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTools::CursorOfTool(c.effective, c.inForce, c.control, nullptr, c.letter), c.cursor)
            << int(c.effective);
}

TEST(SceneToolKeys, TheKeysTurnTheCurrentToolIntoAnother)
{
    struct Case {
        uint8_t tool;
        bool shift, control, space;
        char letter;
        uint8_t expected;
    };
    const Case cases[] = {
        {0, true, false, true, 'l', 3},   {0, true, true, false, 'l', 4},   {0, true, false, false, 'l', 0},
        {1, true, false, false, 'l', 1},  {2, true, false, false, 'l', 3},  {9, true, false, false, 'l', 3},
        {4, false, true, false, 'l', 4},  {2, false, true, false, 'l', 0},  {4, false, true, true, 'l', 2},
        {0, false, false, true, 'l', 2},  {0, false, false, true, 'k', 0},  {2, true, true, true, 'k', 2},
        {0, false, false, false, 'l', 0}, {10, true, true, true, 'l', 10}, {9, false, false, false, 'l', 9},
        {5, false, false, false, 'l', 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TTools::ApplyModifierKeys(c.tool, c.shift, c.control, c.space, c.letter), c.expected)
            << int(c.tool) << " " << c.shift << c.control << c.space << " " << c.letter;
}

} // namespace

namespace {

TEST_F(SceneInputTest, AListsScrollAndClickCommandsRunWithinTheirBounds)
{
    StNavigationWindow sky(world.situation.get(), 400, 300);
    TScene& scene = *sky.scene;
    scene.SetFieldOfViewNow(0.5, 0.375);
    const TPolar before = Gaze(scene);
    TValueList list(true, 2);
    list.SetString(LStr255("ScrollCommand"), LStr255("scroll, 10, right up"), false);
    scene.ApplyCommandStrings(list);
    const TPolar after = Gaze(scene);
    EXPECT_NEAR(std::remainder(after.longitude - before.longitude, 2.0 * M_PI), 0.05, 5e-4);
    EXPECT_NEAR(after.latitude - before.latitude, 0.0375, 5e-4);

    // A click whose vertical key is missing, or outside the pane, does nothing.
    Answers()[kPickLayerA] = SPickAnswer{true, 1.0, 1.0, FourCC("Sxxx"), "star"};
    TValueList click(true, 2);
    click.SetString(LStr255("ClickCommand"), LStr255("select, p"), false);
    click.SetLong(LStr255("pX"), 100, false);
    scene.ApplyCommandStrings(click);
    EXPECT_FALSE(world.situation->HasSelection());
    click.SetLong(LStr255("pY"), 100000, false);
    scene.ApplyCommandStrings(click);
    EXPECT_FALSE(world.situation->HasSelection());
    click.SetLong(LStr255("pY"), 100, false);
    scene.ApplyCommandStrings(click);
    ASSERT_NE(world.situation->GetSoleSelection(), nullptr);
    EXPECT_EQ(world.situation->GetSoleSelection()->GetNameText(), "star");
}

} // namespace
