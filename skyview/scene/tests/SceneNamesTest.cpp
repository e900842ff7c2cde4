#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/TFlowingTime.h"
#include "layers/agents/SmoothTransitions.h"
#include "layers/selection/TSelectionMessage.h"
#include "render/labels/TNameDrawer.h"
#include "render/projection/TProjector.h"
#include "render/labels/TNameList.h"
#include "render/labels/TRealEstatePatch.h"
#include "render/labels/TRealEstateRegistry.h"
#include "skyview/selection/tests/TestSelection.h"
#include "skyview/undo/TToggler.h"

#include <cmath>
#include <map>

using namespace scene_test;

namespace {

// A selection of one layer's object (its catalogue index).
class LayerObject : public TestSelection
{
public:
    LayerObject(std::string name, int32_t layerId, int32_t index)
        : TestSelection(std::move(name)), mIndex(index)
    {
        SetLayerID(layerId);
    }
    TSelection* Clone() const override { return new LayerObject(GetNameText(), GetLayerID(), mIndex); }
    uint32_t GetCatalogueIndex(SelectionSituation*) const override { return uint32_t(mIndex); }
    // These tests look at the layers' own lists: the selection offers no label of its own.
    void CollectName(LayerScene*, const RGBColor&) override {}

private:
    int32_t mIndex;
};

// A taken screen area that logs when it is drawn.
class LoggingPatch : public TRealEstatePatch
{
public:
    LoggingPatch(std::string name, const FRect& rect) : TRealEstatePatch(rect), mName(std::move(name)) {}
    void Draw(TLabelPassScene&) override
    {
        Log().push_back("patch " + mName);
        drawn = true;
    }

private:
    std::string mName;
};

struct SName {
    FPoint point;
    const char* text;
    int32_t key;
    int32_t index;
};

// One candidate list of a layer: its kind and names, handed over while the scene collects.
struct SNameListSpec {
    int32_t kind = 0;
    bool placed = true;
    std::vector<SName> names;
    bool onRequest = false; // drawn only when its layer asks
};

// Logs its draw, makes its lists while the scene collects names, and runs a test's hook.
class NameLayer : public TLayer
{
public:
    NameLayer(LayerSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}
    void Draw(LayerScene* scene, const TRect32&, bool) override
    {
        auto& sky = dynamic_cast<TScene&>(*scene);
        Log().push_back("draw " + std::to_string(GetID()));
        if (sky.IsCollectingNames()) {
            Log().push_back("names " + std::to_string(GetID()));
            for (const SNameListSpec& spec : sLists[GetID()]) {
                auto* list = new TNameList(10, TLabelFace("Arial", 14, 0),
                                           RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, spec.placed, GetID(),
                                           spec.kind);
                for (const SName& name : spec.names) {
                    const LStr255 text(name.text);
                    list->AddCandidate(name.point, text.ConstTextPtr(), name.key, false, 4.0f,
                                       name.index, 0, false, 1.0);
                }
                // The solar system measures its own lists: they come after the placing.
                if (GetID() == 10000)
                    list->ComputeRects(sky.GetLabelPass(), 0);
                if (spec.onRequest)
                    list->SetDrawnOnRequest();
                scene->AddNameList(list, 1.0);
            }
        }
        if (sOnDraw)
            sOnDraw(sky, GetID());
    }
    static inline std::map<int32_t, std::vector<SNameListSpec>> sLists;
    static inline std::function<void(TScene&, int32_t)> sOnDraw;
};

class NameLH : public TStandInLH
{
public:
    explicit NameLH(int32_t id) : TStandInLH(id, id, "Names") {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new NameLayer(situation, this); }
};

// The background and star stand-ins, and name layers 5000 and 8000 before the solar system, 7000 (the ecliptic guides), 10000 (the solar
// system) and 20000 after it.
class SceneNamesTest : public ::testing::Test
{
protected:
    SceneNamesTest()
    {
        mHandlers.AddHandler(new TStandInLH(1000, 1000, "Background"));
        mHandlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        for (int32_t id : {5000, 7000, 8000, 10000, 20000})
            mHandlers.AddHandler(new NameLH(id));
        world.situation.reset();
        TLHList::SetProgramList(&mHandlers);
        world.situation = std::make_unique<TSituation>(nullptr, true);
        NameLayer::sLists.clear();
        NameLayer::sOnDraw = nullptr;
    }
    ~SceneNamesTest() override
    {
        world.situation.reset();
        NameLayer::sLists.clear();
        NameLayer::sOnDraw = nullptr;
    }

    // Lit pixels (not black) inside a rectangle of the read-back.
    static int Lit(const TCapturedImage& image, int top, int left, int bottom, int right)
    {
        int count = 0;
        for (int v = top; v < bottom; ++v)
            for (int h = left; h < right; ++h)
                count += RGB(image, h, v) != 0 ? 1 : 0;
        return count;
    }

    TLHList mHandlers; // outlives the world's situation
    StSceneWorld world;
};

// The clock stands still at the moment the test stops it, so the readings the situation took
// before it stay in the past.
double sStillMicroseconds = 0.0;
double StillClock()
{
    return sStillMicroseconds;
}

TEST_F(SceneNamesTest, AStillSceneKeepsItsListsAndAChangeAStopOrAForcedRedrawRebuildsThem)
{
    NameLayer::sLists[8000] = {{0, true, {{FPoint{40, 40}, "Vega", 1, 7}}}};
    // Time flows, but no time passes between the frames: nothing changes.
    sStillMicroseconds = NowMicroseconds();
    SetMicrosecondClock(&StillClock);
    world.situation->GetCurrentTime().SetFlowMode(kFlowForward);
    StSceneWindow sky(world.situation.get(), 300, 200);
    sky.scene->DrawNow();
    ASSERT_EQ(sky.scene->CountNameLists(), 1);
    TNameList* first = sky.scene->GetNameList(0);
    struct {
        const char* what;
        std::function<void()> change;
        bool rebuilt;
    } const cases[] = {
        {"nothing changed", [] {}, false},
        {"the situation changed", [&] { world.situation->SetSelection(nullptr); }, true},
        {"a forced redraw", [&] { sky.scene->ForceRedraw(); }, true},
        {"time stopped", [&] { world.situation->GetCurrentTime().SetFlowMode(kFlowStopped); }, true},
        {"time still stopped", [] {}, true},
    };
    for (const auto& c : cases) {
        c.change();
        Log().clear();
        sky.scene->DrawNow();
        const bool collected =
            std::find(Log().begin(), Log().end(), "names 8000") != Log().end();
        EXPECT_EQ(collected, c.rebuilt) << c.what;
        ASSERT_EQ(sky.scene->CountNameLists(), 1) << c.what;
        EXPECT_EQ(sky.scene->GetNameList(0) == first, !c.rebuilt) << c.what;
        EXPECT_EQ(sky.scene->GetNameStamp(), world.situation->GetChangeCounter()) << c.what;
        first = sky.scene->GetNameList(0);
        EXPECT_FALSE(sky.scene->IsCollectingNames());
    }
    SetMicrosecondClock(nullptr);
}

// An observer whose frames collect hits over the whole pane.
class HitLocation : public TPlanetLocation
{
public:
    HitLocation() : TPlanetLocation(kEarthID) {}
    bool GetTargetAreas(void* scene, void* outBox, void* outFrame) override
    {
        TRect32 frame;
        static_cast<TScene*>(scene)->GetLocalFrame32(frame);
        *static_cast<TRect16*>(outBox) = frame.ToRect16();
        *static_cast<TRect16*>(outFrame) = frame.ToRect16();
        return true;
    }
};

TEST_F(SceneNamesTest, SelectedAndHitObjectsLoseTheirLayerNamesOthersKeepThem)
{
    world.situation->SetLocation(new HitLocation, false, false);
    // The frame's nearest hit is object 11 of the layer.
    NameLayer::sOnDraw = [](TScene& scene, int32_t id) {
        if (id == 5000)
            scene.OfferHitCandidate(30.0f, 30.0f, 1.0, new LayerObject("Deneb", 8000, 11));
    };
    NameLayer::sLists[8000] = {{0, true,
                                {{FPoint{30, 30}, "Deneb", 1, 11},
                                 {FPoint{60, 150}, "Altair", 2, 12},
                                 {FPoint{120, 40}, "Vega", 3, 13}}}};
    StSceneWindow sky(world.situation.get(), 300, 200);
    // The selection names object 12 of this layer; object 13 of another layer changes nothing.
    LayerObject altair("Altair", 8000, 12);
    world.situation->SetSelection(&altair);
    LayerObject elsewhere("Elsewhere", 5000, 13);
    world.situation->AddToSelection(&elsewhere, false, true);
    sky.scene->DrawNow();
    ASSERT_EQ(sky.scene->CountNameLists(), 1);
    std::map<std::string, bool> active;
    for (TNameDrawer* name = sky.scene->GetNameList(0)->GetFirst(); name != nullptr; name = name->next)
        active[LStr255(name->text.get()).ToStdString()] = name->active;
    EXPECT_EQ(active, (std::map<std::string, bool>{{"Altair", false}, {"Deneb", false}, {"Vega", true}}));
    // Removing an object's name takes its candidate out of its layer's list only.
    sky.scene->RemoveNameOf(LayerObject("Deneb", 8000, 11));
    sky.scene->RemoveNameOf(LayerObject("Vega", 5000, 13));
    EXPECT_EQ(sky.scene->GetNameList(0)->GetCount(), 2);
}

TEST_F(SceneNamesTest, AnObjectLeavingTheSelectionTakesItsNameOutOfItsLayersList)
{
    NameLayer::sLists[8000] = {{0, true, {{FPoint{30, 30}, "Deneb", 1, 11}, {FPoint{60, 150}, "Altair", 2, 12}}}};
    StSceneWindow sky(world.situation.get(), 300, 200);
    sky.scene->DrawNow();
    ASSERT_EQ(sky.scene->CountNameLists(), 1);
    LayerObject altair("Altair", 8000, 12);
    TSelectionMessage leaving(10204, &altair);
    sky.scene->ListenToMessage(leaving);
    ASSERT_EQ(sky.scene->GetNameList(0)->GetCount(), 1);
    EXPECT_EQ(sky.scene->GetNameList(0)->GetFirst()->identifier, 11);
    TSelectionMessage nothing(10204, nullptr);
    sky.scene->ListenToMessage(nothing);
    EXPECT_EQ(sky.scene->GetNameList(0)->GetCount(), 1);
}

TEST_F(SceneNamesTest, PlacedNamesShareOneRegistryAndTheMoreImportantOfTwoOverlappingWins)
{
    // Two lists placed together: the later list's key 1 comes before the earlier list's key 5.
    NameLayer::sLists[5000] = {{0, true, {{FPoint{50, 50}, "Second", 5, 1}}}};
    NameLayer::sLists[8000] = {{0, true, {{FPoint{50, 50}, "First", 1, 2}}},
                               {0, false, {{FPoint{50, 50}, "Alone", 9, 3}}}};
    StSceneWindow sky(world.situation.get(), 300, 200);
    sky.scene->DrawNow();
    ASSERT_EQ(sky.scene->CountNameLists(), 3);
    EXPECT_FALSE(sky.scene->GetNameList(0)->GetFirst()->active);
    EXPECT_TRUE(sky.scene->GetNameList(1)->GetFirst()->active);
    EXPECT_TRUE(sky.scene->GetNameList(2)->GetFirst()->active); // not placed: not blocked
    ASSERT_NE(sky.scene->GetLabelRegistry(), nullptr);
    EXPECT_EQ(sky.scene->GetLabelRegistry()->GetPatchCount(), 1u);
}

TEST_F(SceneNamesTest, NamesDrawBeforeTheSolarSystemAndItsKind6ListsRightAfterIt)
{
    // The solar system's lists come in while it draws, after the others were drawn: only its
    // kind 6 list is drawn in that frame.
    NameLayer::sLists[8000] = {{0, true, {{FPoint{40, 20}, "WWWW", 1, 1}}}};
    NameLayer::sLists[10000] = {{6, false, {{FPoint{100, 20}, "WWWW", 1, 2}}},
                                {3, false, {{FPoint{160, 20}, "WWWW", 1, 3}}}};
    StSceneWindow sky(world.situation.get(), 300, 200);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_GT(Lit(*image, 20, 20, 50, 120), 0);   // drawn before the solar system
    EXPECT_GT(Lit(*image, 80, 20, 110, 120), 0);  // kind 6, after it
    EXPECT_EQ(Lit(*image, 140, 20, 170, 120), 0); // another kind of the solar system
    EXPECT_EQ(Lit(*image, 0, 200, 200, 300), 0);
}

TEST_F(SceneNamesTest, AListDrawnOnRequestWaitsForItsLayer)
{
    NameLayer::sLists[8000] = {{0, true, {{FPoint{40, 20}, "WWWW", 1, 1}}, true},
                               {0, true, {{FPoint{100, 20}, "WWWW", 1, 2}}, false}};
    StSceneWindow sky(world.situation.get(), 300, 200);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(Lit(*image, 20, 20, 50, 120), 0); // passed over by the general drawing
    EXPECT_GT(Lit(*image, 80, 20, 110, 120), 0);

    // The layer has it drawn at once, here while the last layer draws.
    NameLayer::sOnDraw = [](TScene& scene, int32_t id) {
        if (id == 20000)
            scene.DrawNameListsOfLayer(8000);
    };
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_GT(Lit(*image, 20, 20, 50, 120), 0);
}

TEST_F(SceneNamesTest, TheRegistryDrawsWhatItHoldsAfterTheEclipticGuidesAndAgainAtTheEnd)
{
    NameLayer::sOnDraw = [](TScene& scene, int32_t id) {
        TRealEstateRegistry* registry = scene.GetLabelRegistry();
        if (registry == nullptr || (id != 5000 && id != 8000))
            return;
        const float top = id == 5000 ? 10.0f : 60.0f;
        TRealEstatePatch* patch = new LoggingPatch(std::to_string(id), FRect{top, 10, top + 20, 50});
        TRotatedRect collider(FRect(0, 0, 0, 0));
        if (!registry->TryReserve(patch, collider))
            delete patch;
    };
    StSceneWindow sky(world.situation.get(), 300, 200);
    Log().clear();
    sky.scene->ForceRedraw();
    sky.scene->DrawNow();
    EXPECT_EQ(Log(), (std::vector<std::string>{"draw 5000", "names 5000", "draw 7000", "names 7000",
                                               "patch 5000", "draw 8000", "names 8000", "draw 10000",
                                               "names 10000", "draw 20000", "names 20000",
                                               "patch 8000"}));
    // A still frame draws every kept patch again, in the same places.
    Log().clear();
    sky.scene->DrawNow();
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "patch 5000"), 1);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "patch 8000"), 1);
}

TEST_F(SceneNamesTest, AListHandedOverOutsideACollectingDrawIsDeleted)
{
    StSceneWindow sky(world.situation.get(), 300, 200);
    sky.scene->DrawNow();
    ASSERT_FALSE(sky.scene->IsCollectingNames());
    const int32_t before = sky.scene->CountNameLists();
    sky.scene->AddNameList(new TNameList(4, TLabelFace(), RGBColor{}, true, 1, 0), 1.0);
    sky.scene->AddNameList(nullptr, 1.0);
    EXPECT_EQ(sky.scene->CountNameLists(), before); // and the sanitizer sees no leak
}

} // namespace

TEST_F(SceneNamesTest, ASelectedObjectOffersItsOwnNameFirstBesideItsMarker)
{
    StSceneWindow sky(world.situation.get(), 300, 200);
    TestSelection polaris("Polaris");
    world.situation->SetSelection(&polaris);
    sky.scene->DrawNow();
    const TNameDrawer* offered = nullptr;
    for (int32_t i = 0; i < sky.scene->CountNameLists(); ++i)
        for (TNameDrawer* name = sky.scene->GetNameList(i)->GetFirst(); name != nullptr; name = name->next)
            if (LStr255(name->text.get()).ToStdString() == "Polaris")
                offered = name;
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->key, INT32_MIN) << "it comes before every name of its list";
    EXPECT_TRUE(offered->mayMove);
    // With the label-marker preference on the name stands beside a kind-1 marker (or, pushed
    // past the right edge, left of its object with kind 6).
    EXPECT_TRUE(offered->placement == 1 || offered->placement == 6) << int(offered->placement);
}

TEST_F(SceneNamesTest, AnUndoMakesTheCurrentViewsSituationForgetItsLastActionKind)
{
    StSceneWindow sky(world.situation.get(), 300, 200);
    TScene::SetCurrentScene(sky.scene);
    struct Step : TToggler {
        Step() : TToggler(LStr255("Redo"), LStr255("Undo"), true) {}
        OSType GetKind() const override { return FourCC("Zoom"); }
        void Toggle() override {}
    } step;
    world.situation->SetLastActionKind(step.GetKind());
    step.Undo();
    EXPECT_EQ(world.situation->GetLastActionKind(), 0u) << "the next zoom step posts its own action";
    TScene::SetCurrentScene(nullptr);
}

namespace {

// A selected object at a chosen direction that draws nothing but its name.
class PlacedSelection : public TestSelection
{
public:
    PlacedSelection(const std::string& name, const TCartesian& direction) : TestSelection(name), mDirection(direction) {}
    TSelection* Clone() const override { return new PlacedSelection(GetNameText(), mDirection); }
    void GetNativePosition(SelectionSituation*, TCartesian& out) const override { out = mDirection; }

private:
    TCartesian mDirection;
};

} // namespace

TEST_F(SceneNamesTest, ASelectedNameBeginsTenPixelsRightOfItsObjectWithTheMarkerBetween)
{
    StSceneWindow sky(world.situation.get(), 300, 200);
    TCartesian middle;
    ASSERT_TRUE(sky.scene->GetProjector().WindowToSky(4, FPoint{100.0f, 100.0f}, middle));
    const PlacedSelection vega("Vega", middle);
    {
        StSmoothTransitionsOff noFading; // the label stands at full strength at once
        world.situation->SetSelection(&vega);
    }
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);

    const TNameDrawer* name = nullptr;
    for (int32_t i = 0; i < sky.scene->CountNameLists(); ++i)
        for (TNameDrawer* n = sky.scene->GetNameList(i)->GetFirst(); n != nullptr; n = n->next)
            if (LStr255(n->text.get()).ToStdString() == "Vega")
                name = n;
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(name->placement, 1) << "the label-marker preference is on by default";
    const int v = int(std::lround(name->point.v));
    const int anchor = int(std::lround(name->point.h + name->offset));

    // Nothing left of the anchor: the object draws no disc, the label stands to its right.
    EXPECT_EQ(Lit(*image, v - 12, anchor - 20, v + 12, anchor), 0);
    // The kind-1 triangle: its tip one pixel right of the anchor, its base 8 pixels on, 5 high.
    EXPECT_GT(Lit(*image, v - 1, anchor + 1, v + 2, anchor + 8), 4) << "the marker's middle row";
    EXPECT_EQ(Lit(*image, v - 12, anchor + 1, v - 4, anchor + 9), 0) << "nothing above the marker";
    EXPECT_EQ(Lit(*image, v + 5, anchor + 1, v + 12, anchor + 9), 0) << "nothing below it";
    // The text: its first lit column 10 pixels right of the anchor (within the letter's bearing).
    int first = -1;
    for (int h = anchor + 9; h < anchor + 60 && first < 0; ++h)
        if (Lit(*image, v - 14, h, v + 6, h + 1) > 0)
            first = h;
    EXPECT_GE(first, anchor + 10);
    EXPECT_LE(first, anchor + 12);
    EXPECT_GT(Lit(*image, v - 14, anchor + 10, v + 6, anchor + 40), 20) << "the name is drawn";
    world.situation->SetSelection(nullptr);
}
