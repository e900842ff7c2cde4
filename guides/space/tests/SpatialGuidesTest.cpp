// The spatial guides: the distance scale of the axes, and a real scene drawn off screen from a
// point of space above the ecliptic (axes and plane grid where the projector puts them), with
// the galactic and supergalactic poles where their J2000 directions project.
#include "guides/base/tests/GuideWorld.h"
#include "guides/base/tests/RecordingCanvas.h"
#include "guides/base/TGuideSegmentDrawer.h"
#include "guides/space/AxisScale.h"

#include "astro/TLocalizer.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/strings/LString.h"
#include "foundation/text/DistanceFormat.h"
#include "guides/base/TGuidesLayerBase.h"
#include "guides/ecliptic/TEclipticLayer.h"
#include "guides/galactic/TGalacticLayer.h"
#include "guides/supergalactic/TExtragalacticLayer.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"
#include "layers/handlers/TDataFolderScan.h"
#include "layers/handlers/TStandInLayer.h"
#include "skyview/scene/TScene.h"
#include "skyview/selection/TSelectionList.h"
#include "skyview/selection/tests/TestSelection.h"
#include "skyview/situation/TSituation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace guide_test;

namespace {

constexpr double kDegree = M_PI / 180.0;
constexpr int16_t kWidth = 400;
constexpr int16_t kHeight = 300;

TEST(AxisScale, TicksAreOneTwoOrFiveTimesAPowerOfTenInAUOrLightYears)
{
    const struct {
        double h;
        double unit;
        double steps[3];
        int32_t decimals[3];
        bool third;
    } cases[] = {
        {10000.0, 1.0, {10000.0, 5000.0, 2000.0}, {0, 0, 0}, false},
        {10001.0, AxisScale::kLightYearsPerAU, {0.1, 0.05, 0.02}, {2, 2, 2}, false},
        {7.3, 1.0, {5.0, 2.0, 1.0}, {1, 1, 1}, false},
        {2.2, 1.0, {2.0, 1.0, 0.5}, {1, 1, 2}, true},
        {2.5, 1.0, {2.0, 1.0, 0.5}, {1, 1, 2}, false},
        {0.5, 1.0, {0.5, 0.2, 0.1}, {2, 2, 2}, false},
        {10.0, 1.0, {10.0, 5.0, 2.0}, {0, 1, 1}, false},
    };
    for (const auto& c : cases) {
        const AxisScale scale = ComputeAxisScale(c.h);
        ASSERT_TRUE(scale.valid) << c.h;
        EXPECT_EQ(scale.unit, c.unit) << c.h;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(scale.steps[i] * scale.unit, c.steps[i], 1e-9 * c.steps[i]) << c.h << " step " << i;
            EXPECT_EQ(scale.decimals[i], c.decimals[i]) << c.h << " step " << i;
        }
        EXPECT_EQ(scale.thirdText, c.third) << c.h;
    }
    // An observer at the centre, or one that is no number, has no scale.
    for (double h : {0.0, -1.0, std::nan(""), double(INFINITY)})
        EXPECT_FALSE(ComputeAxisScale(h).valid) << h;
    EXPECT_EQ(PositionLabelDecimals(0.9), 2);
    EXPECT_EQ(PositionLabelDecimals(1.0), 1);
}

// The position guides on a recording canvas, for an ecliptic layer with its centre at the Sun,
// seen from 10 AU behind it.
TEST(PositionGuides, OnlyObjectsInsideTheBandGetTheirLinesDistanceAndTriangle)
{
    layer_test::StProgramResources resources;
    layer_test::FakeSituation situation;
    TEclipticLH handler;
    std::unique_ptr<TLayer> made(handler.MakeLayer(&situation));
    auto& layer = static_cast<TGuidesLayerBase&>(*made);
    const TCartesian eye{-10.0, 0.0, 2.0};
    const double reach = 10.0;
    const struct {
        TCartesian at;
        bool drawn;
        const char* label;
        TGLColour triangle;
    } cases[] = {
        {{0.5, 0.0, 0.0}, false, "", {}},                                   // exactly 0.05 D
        {{6.0, 8.0, 0.0}, false, "", {}},                                   // exactly D
        {{0.9, 0.0, 0.0}, true, "0.90 AU", {11359 / 65535.0f, 0.0f, 0.0f, 1.0f}},  // in the plane: above
        {{3.0, 0.0, 4.0}, true, "5.0 AU", {11359 / 65535.0f, 0.0f, 0.0f, 1.0f}},
        {{3.0, 0.0, -4.0}, true, "5.0 AU", {0.0f, 0.0f, 11359 / 65535.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        TGuideSegmentDrawer drawer(canvas, kFrameEcliptic, eye, TGLColour(1.0f, 1.0f, 1.0f, 1.0f), true, 10.0, 24.0,
                                   10, nullptr, false);
        layer.DrawPositionGuideAt(c.at, drawer, reach);
        EXPECT_EQ(!canvas.lines.empty(), c.drawn) << c.at.x << "," << c.at.z;
        if (!c.drawn) {
            EXPECT_TRUE(canvas.texts.empty());
            continue;
        }
        ASSERT_EQ(canvas.texts.size(), 1u);
        EXPECT_EQ(canvas.texts[0].text, c.label);
        ASSERT_EQ(canvas.triangles, 1);
        EXPECT_FLOAT_EQ(canvas.triangleColour.red, c.triangle.red);
        EXPECT_FLOAT_EQ(canvas.triangleColour.blue, c.triangle.blue);
        // The lines take the full selection colour.
        EXPECT_FLOAT_EQ(drawer.GetColour().red, 0xDDDD / 65535.0f);
    }
    // Printing or inverted: the triangle in the full selection colour, the lines inverted.
    RecordingCanvas inverted;
    inverted.inverted = true;
    TGuideSegmentDrawer drawer(inverted, kFrameEcliptic, eye, TGLColour(1.0f, 1.0f, 1.0f, 1.0f), true, 10.0, 24.0, 10,
                               nullptr, false);
    layer.DrawPositionGuideAt(TCartesian{3.0, 0.0, 4.0}, drawer, reach);
    EXPECT_FLOAT_EQ(inverted.triangleColour.red, 0xDDDD / 65535.0f);
    EXPECT_FLOAT_EQ(drawer.GetColour().red, 1.0f - 0xDDDD / 65535.0f);
    // A point off the view: lines as far as they show, no triangle.
    RecordingCanvas behind;
    TGuideSegmentDrawer back(behind, kFrameEcliptic, eye, TGLColour(1.0f, 1.0f, 1.0f, 1.0f), true, 10.0, 24.0, 10,
                             nullptr, false);
    layer.DrawPositionGuideAt(TCartesian{-10.5, 0.0, 2.0}, back, 20.0);
    EXPECT_EQ(behind.triangles, 0);
}

class SpatialGuidesTest : public ::testing::Test
{
protected:
    template <typename Layer> Layer& Only(std::initializer_list<int16_t> items)
    {
        for (TLayer* layer : world.situation->GetLayers())
            if (auto* guides = dynamic_cast<TGuidesLayerBase*>(layer))
                ShowOnly(guides->GetGuideOptions(), {});
        Layer* layer = world.Find<Layer>();
        EXPECT_NE(layer, nullptr);
        ShowOnly(layer->GetGuideOptions(), items);
        return *layer;
    }
    StGuideWorld world;
};

// The colour around a window point: the brightest pixel within a pixel of it.
uint32_t ColourNear(const TCapturedImage& image, const FPoint& p)
{
    uint32_t best = 0;
    int bestSum = -1;
    for (int dv = -1; dv <= 1; ++dv)
        for (int dh = -1; dh <= 1; ++dh) {
            const int32_t h = int32_t(p.h) + dh, v = int32_t(p.v) + dv;
            if (h < 0 || v < 0 || h >= image.width || v >= image.height)
                continue;
            const uint32_t c = RGB(image, h, v);
            const int sum = int(c >> 16) + int((c >> 8) & 0xFF) + int(c & 0xFF);
            if (sum > bestSum) {
                bestSum = sum;
                best = c;
            }
        }
    return best;
}

int Channel(uint32_t colour, int shift) { return int((colour >> shift) & 0xFF); }

TEST_F(SpatialGuidesTest, FromAboveTheEclipticTheAxesAndThePlaneGridStandWhereTheyProject)
{
    TEclipticLayer& ecliptic = Only<TEclipticLayer>({TGuideOptionsBase::kThreeDKey});
    TGuideOptionsBase& options = ecliptic.GetGuideOptions();
    options.mThreeDCentre = 1; // the Sun
    TLocalizer& localizer = world.situation->GetLocalizer();
    const TCartesian eye{6.0, -6.0, 10.0}; // 10 AU above the ecliptic plane
    TCartesian eyeJ2000;
    localizer.ConvertVector(kFrameEcliptic, kFrameJ2000, eye, eyeJ2000);
    auto* point = new TStationaryLocation;
    point->SetPosition(kFrameJ2000, eyeJ2000);
    world.situation->SetLocation(point, false, false);

    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    TProjector& projector = sky.scene->GetProjector();
    projector.SetGazeVector(kFrameEcliptic, TCartesian{-eye.x, -eye.y, -eye.z}, true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);

    auto project = [&](const TCartesian& p, FPoint& out) {
        const TCartesian d{p.x - eye.x, p.y - eye.y, p.z - eye.z};
        const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        return projector.SkyToWindowF(kFrameEcliptic, TCartesian{d.x / n, d.y / n, d.z / n}, out);
    };
    // H = 0.55 x 13.11 = 7.2: ticks at 5, 2 and 1 AU; 3.5 AU along each axis is plain line.
    const struct {
        TCartesian at;
        int channel;
    } axes[] = {{{3.5, 0.0, 0.0}, 16}, {{0.0, 3.5, 0.0}, 8}, {{0.0, 0.0, 3.5}, 0}, {{0.0, -3.5, 0.0}, 8}};
    for (const auto& axis : axes) {
        FPoint p;
        ASSERT_TRUE(project(axis.at, p));
        const uint32_t c = ColourNear(*image, p);
        const int own = Channel(c, axis.channel);
        EXPECT_GT(own, 40) << axis.at.x << "," << axis.at.y << "," << axis.at.z;
        for (int shift : {0, 8, 16}) {
            if (shift != axis.channel) {
                EXPECT_GT(own, 2 * Channel(c, shift)) << axis.at.x << "," << axis.at.y << "," << axis.at.z;
            }
        }
    }
    // The grid's corners in the picture, at +-0.55 d in the plane, in the grid's green.
    int corners = 0;
    const double r = 0.55 * std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
    for (double x : {-r, r}) {
        for (double y : {-r, r}) {
            FPoint p;
            ASSERT_TRUE(project(TCartesian{x, y, 0.0}, p));
            if (p.h < 1 || p.v < 1 || p.h >= kWidth - 1 || p.v >= kHeight - 1)
                continue;
            ++corners;
            const uint32_t c = ColourNear(*image, p);
            EXPECT_GT(Channel(c, 8), 10) << x << "," << y;
            EXPECT_GE(Channel(c, 8), Channel(c, 16)) << x << "," << y;
        }
    }
    EXPECT_GE(corners, 2);
    // An observer at the guide centre draws nothing and does not fail.
    options.mThreeDCentre = 0;
    point = new TStationaryLocation;
    point->SetPosition(kFrameJ2000, TCartesian{0.0, 0.0, 0.0});
    world.situation->SetLocation(point, false, false);
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
}

// An object at a fixed point of space (frame 4, AU).
class PlacedSelection : public TestSelection
{
public:
    PlacedSelection(const char* name, const TCartesian& at) : TestSelection(name), mAt(at) {}
    TSelection* Clone() const override { return new PlacedSelection(*this); }
    bool Get3DPosition(TCartesian& out, SelectionSituation*) const override
    {
        out = mAt;
        return mAt.x == mAt.x;
    }

private:
    TCartesian mAt;
};

TEST_F(SpatialGuidesTest, EachFamilyCentresItsSpatialGuidesOnItsOwnPointOrTheSoleSelectedObject)
{
    auto* galactic = world.Find<TGalacticLayer>();
    auto* supergalactic = world.Find<TExtragalacticLayer>();
    auto* ecliptic = world.Find<TEclipticLayer>();
    ASSERT_TRUE(galactic != nullptr && supergalactic != nullptr && ecliptic != nullptr);
    auto centre = [](TGuidesLayerBase& layer, uint8_t kind) {
        layer.GetGuideOptions().mThreeDCentre = kind;
        layer.UpdateGuideCentre();
        return layer.GetGuideCentre();
    };
    // Kind 0 (and anything above 5): the family's own centre.
    for (uint8_t kind : {uint8_t(0), uint8_t(44)}) {
        const TCartesian c = centre(*galactic, kind);
        EXPECT_DOUBLE_EQ(c.x, 1770712577.1146839);
        EXPECT_DOUBLE_EQ(c.y, 0.0);
        EXPECT_DOUBLE_EQ(c.z, 0.0);
    }
    TLocalizer& localizer = world.situation->GetLocalizer();
    TCartesian reference;
    int32_t frame = kFrameJ2000;
    world.situation->GetLocation()->GetReferencePoint(reference, frame);
    TCartesian expected;
    localizer.ConvertVector(frame, kFrameSupergalactic, reference, expected);
    // The observer's reference point (the Earth's place, here without a body tree the origin).
    const TCartesian own = centre(*supergalactic, 0);
    EXPECT_NEAR(own.x, expected.x, 1e-9);
    EXPECT_NEAR(own.z, expected.z, 1e-9);

    // Kind 4: the sole selected object with a position; none, two, or one without a position
    // give the family's own centre (the Sun for the ecliptic).
    const TCartesian at{3.0, -2.0, 1.0};
    EXPECT_DOUBLE_EQ(centre(*ecliptic, 4).x, 0.0);
    PlacedSelection object("object", at);
    world.situation->SetSelection(&object);
    TCartesian inEcliptic;
    localizer.ConvertVector(kFrameJ2000, kFrameEcliptic, at, inEcliptic);
    EXPECT_NEAR(centre(*ecliptic, 4).y, inEcliptic.y, 1e-12);
    PlacedSelection second("second", TCartesian{1.0, 1.0, 1.0});
    world.situation->AddToSelection(&second, false, true);
    EXPECT_DOUBLE_EQ(centre(*ecliptic, 4).y, 0.0);
    PlacedSelection nowhere("nowhere", TCartesian{std::nan(""), 0.0, 0.0});
    world.situation->SetSelection(&nowhere);
    EXPECT_DOUBLE_EQ(centre(*ecliptic, 4).y, 0.0);
    world.situation->SetSelection(nullptr);
}

// A catalogue layer drawn after the guides that offers Jupiter (5.2 AU) to the neighbourhood
// search in each frame.
class NearbyBodyLayer : public TStandInLayer
{
public:
    using TStandInLayer::TStandInLayer;
    void Calculate(LayerScene*, const TRect32&, bool) override
    {
        auto* situation = dynamic_cast<TSituation*>(mSituation);
        situation->GetNearbySearch().ConsiderBody(6, 5.2, &Make, nullptr);
        ++offers;
    }
    static TSelection* Make(const void*) { return new PlacedSelection("Jupiter", sAt); }
    static inline TCartesian sAt;
    static inline int offers = 0;
};

class NearbyBodyLH : public TStandInLH
{
public:
    NearbyBodyLH() : TStandInLH(12000, 12000, "Nearby") {}
    TLayer* MakeLayer(LayerSituation* situation) override { return new NearbyBodyLayer(situation, this); }
};

TEST(SpatialGuidesNearby, TheNeighbourhoodGetsItsPositionGuidesAndItsNamesGoToTheLabelPass)
{
    StGuideWorld world([]() -> TLayerHandler* { return new NearbyBodyLH(); });
    ScanHooks hooks;
    InstallGuideHandlers(hooks); // the situation's isCentredGuideOptions
    for (TLayer* layer : world.situation->GetLayers())
        if (auto* guides = dynamic_cast<TGuidesLayerBase*>(layer))
            ShowOnly(guides->GetGuideOptions(), {});
    auto* ecliptic = world.Find<TEclipticLayer>();
    ASSERT_NE(ecliptic, nullptr);
    ShowOnly(ecliptic->GetGuideOptions(), {TGuideOptionsBase::kThreeDKey});
    ecliptic->GetGuideOptions().mThreeDCentre = 1;
    TLocalizer& localizer = world.situation->GetLocalizer();
    const TCartesian eye{6.0, -6.0, 10.0};
    TCartesian eyeJ2000;
    localizer.ConvertVector(kFrameEcliptic, kFrameJ2000, eye, eyeJ2000);
    auto* point = new TStationaryLocation;
    point->SetPosition(kFrameJ2000, eyeJ2000);
    world.situation->SetLocation(point, false, false);

    // The body off the axes, at 5.2 AU from the Sun.
    const TCartesian body{3.0, 4.0, 1.2};
    localizer.ConvertVector(kFrameEcliptic, kFrameJ2000, body, NearbyBodyLayer::sAt);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    sky.scene->GetProjector().SetGazeVector(kFrameEcliptic, TCartesian{-eye.x, -eye.y, -eye.z}, true);
    NearbyBodyLayer::offers = 0;
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    ASSERT_GT(NearbyBodyLayer::offers, 0);
    const TSelectionList* nearby = world.situation->GetNearbySearch().GetList();
    ASSERT_NE(nearby, nullptr);
    ASSERT_EQ(nearby->GetCount(), 1);
    // The position guide's line from the Sun to the body, in the selection colour, at its quarter.
    const TCartesian quarter{body.x / 4.0, body.y / 4.0, body.z / 4.0};
    const TCartesian d{quarter.x - eye.x, quarter.y - eye.y, quarter.z - eye.z};
    const double n = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    FPoint p;
    ASSERT_TRUE(sky.scene->GetProjector().SkyToWindowF(kFrameEcliptic, TCartesian{d.x / n, d.y / n, d.z / n}, p));
    bool red = false;
    for (int dv = -1; dv <= 1; ++dv)
        for (int dh = -1; dh <= 1; ++dh) {
            const uint32_t c = RGB(*image, int32_t(p.h) + dh, int32_t(p.v) + dv);
            red = red || (Channel(c, 16) > 40 && Channel(c, 16) > 2 * Channel(c, 8) && Channel(c, 16) > 2 * Channel(c, 0));
        }
    EXPECT_TRUE(red) << p.h << "," << p.v;
    // The names went to the label pass in a list of the ecliptic handler's.
    bool found = false;
    for (int32_t i = 0; i < sky.scene->CountNameLists(); ++i)
        if (TNameList* list = sky.scene->GetNameList(i); list != nullptr && list->GetOwnerIdentifier() == 7000)
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(SpatialGuidesTest, TheGalacticAndSupergalacticPolesStandAtTheirJ2000Directions)
{
    const struct {
        int32_t frame;
        double ra, dec;
    } poles[] = {{kFrameGalactic, 192.85948, 27.12825}, {kFrameSupergalactic, 283.754, 15.709}};
    for (const auto& pole : poles) {
        TGuidesLayerBase* layer = nullptr;
        if (pole.frame == kFrameGalactic) {
            layer = &Only<TGalacticLayer>({TGuideOptionsBase::kPolesKey});
        } else {
            layer = &Only<TExtragalacticLayer>({TGuideOptionsBase::kPolesKey});
        }
        StSceneWindow sky(world.situation.get(), kWidth, kHeight);
        TProjector& projector = sky.scene->GetProjector();
        const TCartesian j2000(TPolar{pole.ra * kDegree, pole.dec * kDegree, 1.0});
        projector.SetGazeVector(kFrameJ2000, j2000, true);
        FPoint expected;
        FPoint frame;
        ASSERT_TRUE(projector.SkyToWindowF(kFrameJ2000, j2000, expected));
        ASSERT_TRUE(projector.SkyToWindowF(pole.frame, TCartesian{0.0, 0.0, 1.0}, frame));
        EXPECT_LE(std::hypot(frame.h - expected.h, frame.v - expected.v), 1.0) << pole.frame;
        std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
        ASSERT_NE(image, nullptr);
        // The red mark stands on the pole.
        const uint32_t c = ColourNear(*image, expected);
        EXPECT_GT(Channel(c, 16), 150) << pole.frame;
        EXPECT_LT(Channel(c, 8), 60) << pole.frame;
        (void)layer;
    }
}

} // namespace
