// A selection's label: the name it offers to the label pass (on screen, within the largest
// coordinate, its placement mode by draw order, first of its list, faded with the selection), its
// label font and the extent of its label, and what the label passes of the guides read of it.

#include "layers/selection/SelectionServices.h"
#include "layers/selection/SelectionSituation.h"
#include "layers/selection/tests/SelectionTestSupport.h"

#include "foundation/strings/LString.h"
#include "framework/draw/FontFaces.h"
#include "framework/draw/TFontFace.h"
#include "framework/draw/tests/DrawTestSupport.h"
#include "layers/tests/LayerFakes.h"
#include "layers/tests/TestLayers.h"
#include "math/Points.h"
#include "render/labels/TNameDrawer.h"
#include "render/labels/TNameList.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using selection_test::PlainSelection;

// 100,000 pixels a radian, so that points 30,000 pixels out are still on the near side.
constexpr double kRadiansPerPixel = 1.0e-5;

class LabelScene : public layer_test::FakeScene, public TRenderScene
{
public:
    static constexpr float kWidth = 400.0f;
    static constexpr float kHeight = 300.0f;
    LabelScene() : projector(kHeight, kWidth, 0.0, 0.0, &host)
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
    bool IsCollectingNames() const override { return collecting; }
    void AddNameList(TNameList* list, double opacity) override
    {
        lists.emplace_back(list);
        opacities.push_back(opacity);
    }
    SelectionSituation* GetSelectionSituation() const override { return situation; }

    // A selection standing at the window point.
    void Place(PlainSelection& object, float v, float h)
    {
        ASSERT_TRUE(projector.WindowToSky(4, FPoint{v, h}, object.direction)) << v << " " << h;
    }

    double drawingScale = 1.0;
    bool collecting = true;
    SelectionSituation* situation = nullptr;
    std::vector<std::unique_ptr<TNameList>> lists;
    std::vector<double> opacities;
    FakeProjectorHost host;
    TFlatProjector projector;
};

// Its layers by id, nothing else.
class LabelSituation : public SelectionSituation
{
public:
    TLocalizer& GetLocalizer() override { std::abort(); }
    TLocation* GetLocation() override { return nullptr; }
    TLayer* FindLayerById(int32_t id) const override { return id == 6000 ? layer : nullptr; }
    const std::vector<TLayer*>& GetSearchOrder() const override { return layers; }
    LayerScene* GetSelectionScene() const override { return nullptr; }

    TLayer* layer = nullptr;
    std::vector<TLayer*> layers;
};

// A named selection whose drawn size and magnitude the test chooses.
class NamedSelection : public PlainSelection
{
public:
    NamedSelection(const char* name, int32_t layer, int32_t order, double magnitude = 5.0)
        : PlainSelection(2002, layer, order), mMagnitude(magnitude)
    {
        const LStr255 text(name);
        SetName(&text);
    }
    double GetMagnitude(SelectionSituation*) const override { return mMagnitude; }
    bool GetScreenPosition(LayerScene* scene, FPoint& outPoint, float& outSize) const override
    {
        const bool onScreen = TSelection::GetScreenPosition(scene, outPoint, outSize);
        outSize = drawnSize;
        return onScreen;
    }
    float drawnSize = 0.0f;

private:
    double mMagnitude;
};

std::string NameOf(const TNameDrawer& name)
{
    return std::string(reinterpret_cast<const char*>(name.text.get()) + 1, name.text[0]);
}

TEST(SelectionLabels, ANameIsOfferedOnlyWhileCollectingOnScreenAndWithinTheLargestCoordinate)
{
    LabelScene scene;
    // At scale 120 the label margin reaches 120,000 pixels across and 36,000 up and down.
    scene.drawingScale = 120.0;
    const struct {
        float v, h;
        bool offered;
    } cases[] = {
        {150.0f, 200.0f, true},
        {150.0f, 30000.7f, true},  // truncated to 30000
        {150.0f, 30001.0f, false},
        {150.0f, -30000.9f, true},
        {-30001.0f, 200.0f, false},
        {30000.5f, 200.0f, true},
    };
    for (const auto& c : cases) {
        NamedSelection vega("Vega", 0, 9500);
        scene.Place(vega, c.v, c.h);
        scene.lists.clear();
        vega.CollectName(&scene, RGBColor{65535, 65535, 0});
        EXPECT_EQ(scene.lists.size(), c.offered ? 1u : 0u) << c.v << " " << c.h;
    }
    // Not collecting, or behind the observer: nothing.
    NamedSelection vega("Vega", 0, 9500);
    scene.Place(vega, 150.0f, 200.0f);
    scene.lists.clear();
    scene.collecting = false;
    vega.CollectName(&scene, RGBColor{});
    EXPECT_TRUE(scene.lists.empty());
    scene.collecting = true;
    vega.direction = TCartesian(-1.0, 0.0, 0.0);
    vega.CollectName(&scene, RGBColor{});
    EXPECT_TRUE(scene.lists.empty());
    vega.CollectName(nullptr, RGBColor{});
}

TEST(SelectionLabels, TheOfferedNameComesFirstOfItsListWithThePlacementOfItsDrawOrderAndTheFadeLevel)
{
    LabelScene scene;
    for (const int32_t order : {9999, 10000}) {
        NamedSelection object("Mars", 4321, order);
        object.drawnSize = 3.0f;
        scene.Place(object, 100.0f, 120.0f);
        object.GetFade().SetLevel(0.25);
        scene.lists.clear();
        scene.opacities.clear();
        object.CollectName(&scene, RGBColor{65535, 0, 0});
        ASSERT_EQ(scene.lists.size(), 1u);
        const TNameList& list = *scene.lists[0];
        EXPECT_EQ(list.GetOwnerValue(), order >= 10000 ? 6 : 0) << order;
        EXPECT_EQ(list.GetOwnerIdentifier(), 4321);
        EXPECT_TRUE(list.IsPlaced());
        EXPECT_EQ(scene.opacities[0], 0.25);
        ASSERT_EQ(list.GetCount(), 1);
        const TNameDrawer& name = *list.GetFirst();
        EXPECT_EQ(NameOf(name), "Mars");
        EXPECT_EQ(name.key, INT_MIN);
        EXPECT_TRUE(name.mayMove);
        EXPECT_FALSE(name.symbolFirst);
        EXPECT_EQ(name.offset, 3.0f);
        EXPECT_EQ(name.identifier, 7); // the catalogue index
        EXPECT_NEAR(name.point.v, 100.0f, 0.01f);
        EXPECT_NEAR(name.point.h, 120.0f, 0.01f);
    }
}

class SelectionLabelExtent : public drawtest::PortTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(resources.IsOpen()) << "build the resource file (target nc_resources) first";
        PortTest::SetUp();
        InitDefaultFontFaces();
        defaultFont.SetSize(9);
        defaultFont.SetStyle(0);
        GetSelectionServices().defaultLabelFont = &defaultFont;
        scene.situation = &situation;
    }
    void TearDown() override
    {
        GetSelectionServices() = SelectionServices();
        PortTest::TearDown();
    }
    // The width and metrics of the text in the default label font at the scale.
    int32_t WidthInDefaultFont(const char* text, double scale, FontMetrics& outMetrics)
    {
        defaultFont.Apply(scale);
        port().GetFontMetrics(outMetrics);
        return port().TextWidth(LStr255(text));
    }

    layer_test::StProgramResources resources;
    TFontFace defaultFont;
    LabelScene scene;
    LabelSituation situation;
};

TEST_F(SelectionLabelExtent, TheLabelFontIsTheLayersOrTheDefaultWithoutTheLayer)
{
    layer_test::FakeSituation owner;
    layer_test::TestHandler handler(6000, 6000);
    layer_test::TestLayer layer(&owner, &handler, nullptr, 0, false);
    situation.layer = &layer;
    const NamedSelection inLayer("Vega", 6000, 9500);
    EXPECT_EQ(inLayer.GetLabelFont(&scene), nullptr) << "a layer without label settings has no font";
    const NamedSelection elsewhere("Vega", 7000, 9500);
    EXPECT_EQ(elsewhere.GetLabelFont(&scene), &defaultFont);
}

TEST_F(SelectionLabelExtent, TheExtentIsTheTextAndTheLeadInBesideTheDrawnObject)
{
    layer_test::FakeSituation owner;
    layer_test::TestHandler handler(6000, 6000);
    layer_test::TestLayer layer(&owner, &handler, nullptr, 0, false);
    situation.layer = &layer;
    for (const double scale : {1.0, 2.0}) {
        for (const bool markers : {true, false}) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << (markers ? " with" : " without") << " markers");
            scene.drawingScale = scale;
            GetSelectionServices().labelMarkers = markers;
            // Its layer has no label font: the default one measures (the port's own face is
            // another size).
            NamedSelection vega("Vega", 6000, 9500);
            vega.drawnSize = 4.0f;
            scene.Place(vega, 150.0f, 200.0f);
            TFontFace large;
            large.SetSize(30);
            large.Apply(1.0);
            int32_t width = -1, ascent = -1, below = -1, leading = -1;
            FPoint origin;
            ASSERT_TRUE(vega.GetLabelExtent(&scene, width, ascent, below, leading, origin));
            FontMetrics metrics;
            const int32_t text = WidthInDefaultFont("Vega", scale, metrics);
            EXPECT_EQ(width, text + (markers ? (scale == 1.0 ? 10 : 14) : int32_t(2 * scale)));
            EXPECT_EQ(ascent, metrics.ascent);
            EXPECT_EQ(below, metrics.ascent / 3 + metrics.descent);
            EXPECT_EQ(leading, metrics.leading);
            EXPECT_NEAR(origin.v, 150.0f, 0.01f);
            EXPECT_NEAR(origin.h, 204.0f, 0.01f) << "the drawn size to the right of the point";
        }
    }
    // Not on screen: false, every output 0.
    NamedSelection behind("Vega", 6000, 9500);
    behind.direction = TCartesian(-1.0, 0.0, 0.0);
    int32_t width = -1, ascent = -1, below = -1, leading = -1;
    FPoint origin{5.0f, 5.0f};
    EXPECT_FALSE(behind.GetLabelExtent(&scene, width, ascent, below, leading, origin));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(ascent, 0);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(leading, 0);
    EXPECT_EQ(origin.v, 0.0f);
    EXPECT_EQ(origin.h, 0.0f);
}

TEST(SelectionLabels, TheLabelInfoGivesTheNameThePointAndTheMagnitudeInTruncatedHundredths)
{
    LabelScene scene;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double magnitude;
        int16_t code;
    } cases[] = {
        {5.257, 525},
        {-1.257, -125},
        {-9999.0, int16_t(uint16_t(uint32_t(-999900) & 0xFFFFu))}, // the low 16 bits of -999900
        {nan, 0},
        {1.0e300, -1}, // saturates to the largest 32-bit value first
        {-1.0e300, 0}, // and to the smallest
    };
    for (const auto& c : cases) {
        NamedSelection object("Sirius", 0, 9500, c.magnitude);
        object.drawnSize = 2.5f;
        scene.Place(object, 60.0f, 80.0f);
        SSelectionLabelInfo info;
        FPoint point;
        EXPECT_TRUE(object.GetLabelInfo(&scene, info, point));
        EXPECT_EQ(info.magnitudeCode, c.code) << c.magnitude;
        EXPECT_EQ(info.name, "Sirius");
        EXPECT_FALSE(info.symbolInitial);
        EXPECT_EQ(info.size, 2.5f);
        EXPECT_NEAR(point.v, 60.0f, 0.01f);
    }
    // Off screen: the answer says so, the name is still given.
    NamedSelection behind("Sirius", 0, 9500);
    behind.direction = TCartesian(-1.0, 0.0, 0.0);
    SSelectionLabelInfo info;
    FPoint point;
    EXPECT_FALSE(behind.GetLabelInfo(&scene, info, point));
    EXPECT_EQ(info.name, "Sirius");
}

// An object with an apparent diameter (radians; the base's -999.0 is none).
class SizedSelection : public PlainSelection
{
public:
    explicit SizedSelection(float diameter) : mDiameter(diameter) {}
    float GetApparentDiameter(SelectionSituation*) const override { return mDiameter; }

private:
    float mDiameter;
};

TEST(SelectionLabels, AnObjectReachesIntoTheViewByTwiceItsApparentRadius)
{
    LabelScene scene;
    const float tenPixels = float(10.0 * kRadiansPerPixel);
    const struct {
        float diameter, v, h;
        bool inside;
    } cases[] = {
        {-999.0f, 150.0f, 0.05f, true},   {-999.0f, 150.0f, -0.05f, false}, {-999.0f, 0.05f, 200.0f, true},
        {-999.0f, -0.05f, 200.0f, false}, {-999.0f, 150.0f, 399.95f, true}, {-999.0f, 150.0f, 400.05f, false},
        {-999.0f, 299.95f, 200.0f, true}, {-999.0f, 300.05f, 200.0f, false},
        // A radius of 5 pixels: up to 10 pixels outside the view still reaches in.
        {tenPixels, 150.0f, -9.9f, true}, {tenPixels, 150.0f, -10.1f, false}, {tenPixels, 309.9f, 200.0f, true},
        {tenPixels, 310.1f, 200.0f, false},
    };
    for (const auto& c : cases) {
        SizedSelection object(c.diameter);
        scene.Place(object, c.v, c.h);
        FPoint point;
        EXPECT_EQ(object.ProjectToWindow(&scene, point), c.inside) << c.diameter << " at " << c.v << " " << c.h;
        EXPECT_NEAR(point.h, c.h, 0.01f);
    }
}

} // namespace
