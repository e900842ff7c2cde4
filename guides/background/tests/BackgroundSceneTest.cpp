// The background's frame and daylight passes in a real scene drawn off screen: the blended fill
// adds the sky colour and dims what lies below, daylight off and the white sky give black, the
// daylight pass runs once per frame, the light domes' figures, and the frame's colours and sky
// magnitude with local light pollution and the zoom.
#include "guides/background/tests/BackgroundTestSupport.h"

#include "guides/background/TDistantLightPollutionSource.h"
#include "layers/framework/LayerServices.h"
#include "layers/handlers/TDataFolderScan.h"
#include "skyview/scene/SceneNavigationServices.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace background_test;
using namespace scene_test;

namespace {

constexpr int16_t kWidth = 160;
constexpr int16_t kHeight = 120;

int Channel(uint32_t rgb, int shift) { return int((rgb >> shift) & 0xFF); }

void ExpectPixel(const TCapturedImage& image, int32_t h, int32_t v, double red, double green, double blue)
{
    const uint32_t rgb = RGB(image, h, v);
    EXPECT_NEAR(Channel(rgb, 16), red * 255.0, 2.0) << "pixel " << h << "," << v;
    EXPECT_NEAR(Channel(rgb, 8), green * 255.0, 2.0) << "pixel " << h << "," << v;
    EXPECT_NEAR(Channel(rgb, 0), blue * 255.0, 2.0) << "pixel " << h << "," << v;
}

RGBColor Colour16(double red, double green, double blue)
{
    return RGBColor{uint16_t(red * 65535.0), uint16_t(green * 65535.0), uint16_t(blue * 65535.0)};
}

} // namespace

class BackgroundSceneTest : public ::testing::Test
{
protected:
    BackgroundSceneTest()
    {
        // A grey quad over the left half, drawn by a sky layer before the daylight pass.
        world.handlers.AddHandler(new QuadLH(kRed, FRect{0.0f, 0.0f, float(kHeight), float(kWidth / 2)},
                                             TGLColour(0.5f, 0.5f, 0.5f, 1.0f)));
        world.situation = std::make_unique<TSituation>(nullptr, true);
        world.observer = new FixedSkyLocation();
        world.situation->SetLocation(world.observer, false, false);
        world.layer = dynamic_cast<TBackgroundLayer*>(world.situation->FindLayerById(1000));
    }
    StBackgroundWorld world;
};

TEST_F(BackgroundSceneTest, TheBlendedFillAddsTheSkyAndDimsWhatLiesBelow)
{
    ASSERT_NE(world.layer, nullptr);
    world.observer->mSky = Colour16(0.4, 0.5, 0.6);
    world.observer->mMagnitude = 100;
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    if (!sky.scene->GetOpenGLDrawer().HasBlendColour())
        GTEST_SKIP() << "the driver has no constant blend colour";
    const double k = 0.75; // (1 - mean 0.5) x 1.5
    ExpectPixel(*image, kWidth / 4, kHeight / 2, 0.4 + 0.5 * k, 0.5 + 0.5 * k, 0.6 + 0.5 * k);
    ExpectPixel(*image, 3 * kWidth / 4, kHeight / 2, 0.4, 0.5, 0.6);
    EXPECT_EQ(world.layer->GetFillPreset(), 12);
    EXPECT_FALSE(world.layer->IsDaylightPending());
    EXPECT_EQ(world.layer->GetSkyMagnitude(), 100);
    EXPECT_TRUE(world.layer->IsDaylightVisible());

    // A bright sky dims what lies below to 0.3 at most.
    EXPECT_FLOAT_EQ(TBackgroundLayer::ComputeFillDimming(TGLColour(0.0f, 0.0f, 0.0f, 1.0f)), 1.0f);
    EXPECT_FLOAT_EQ(TBackgroundLayer::ComputeFillDimming(TGLColour(0.6f, 0.6f, 0.6f, 1.0f)), 0.6f);
    EXPECT_FLOAT_EQ(TBackgroundLayer::ComputeFillDimming(TGLColour(0.9f, 0.9f, 0.9f, 1.0f)), 0.3f);
}

TEST_F(BackgroundSceneTest, DaylightOffAndTheWhiteSkyLeaveTheSkyBlack)
{
    world.observer->mSky = Colour16(0.4, 0.5, 0.6);
    world.observer->mMagnitude = 100;
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    world.Options().mDaylight.SetImmediately(false);
    std::unique_ptr<TCapturedImage> off = sky.scene->CaptureOffscreen();
    ASSERT_NE(off, nullptr);
    ExpectPixel(*off, 3 * kWidth / 4, kHeight / 2, 0.0, 0.0, 0.0);
    ExpectPixel(*off, kWidth / 4, kHeight / 2, 0.5, 0.5, 0.5);
    EXPECT_EQ(world.layer->GetSkyMagnitude(), 32767);
    EXPECT_FALSE(world.layer->IsDaylightVisible());

    world.Options().mDaylight.SetImmediately(true);
    world.situation->GetOptions().SetWhiteSky(true);
    std::unique_ptr<TCapturedImage> white = sky.scene->CaptureOffscreen();
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(world.layer->GetSkyMagnitude(), 32767);
    EXPECT_EQ(world.layer->GetSkyColour().blue, 0);
    EXPECT_FALSE(world.layer->IsDaylightVisible());
}

TEST_F(BackgroundSceneTest, TheDaylightPassRunsOncePerFrame)
{
    world.observer->mSky = Colour16(0.2, 0.3, 0.4);
    int glares = 0;
    GetBackgroundServices().drawSunGlare = [&glares](LayerScene&, bool forced) { glares += forced ? 1 : 100; };
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    glares = 0;
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    EXPECT_EQ(glares, 1);
    world.layer->DrawDaylight(sky.scene, false); // a second caller after the frame
    EXPECT_EQ(glares, 1);
}

TEST_F(BackgroundSceneTest, LightDomesFollowTheSourcesElevationAndAmbientLight)
{
    std::vector<LightDomeCall> domes;
    GetBackgroundServices().horizonShown = [](LayerSituation&) { return true; };
    GetBackgroundServices().drawLightDome = [&domes](LayerScene&, const LightDomeCall& call) { domes.push_back(call); };
    world.Options().mDistantLightPollution.SetImmediately(true);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    struct Case {
        double elevation;
        RGBColor ambient;
        std::vector<double> shades; // for the default sources (sizes 0.6 and 0.2)
    };
    const Case cases[] = {
        {10.0, RGBColor{0, 0, 0}, {-0.4, -0.8}},
        {1050.0, RGBColor{0, 0, 0}, {-0.7, -0.9}},
        {1800.0, RGBColor{0, 0, 0}, {}},
        {-1.0, RGBColor{0, 0, 0}, {}},
        {10.0, RGBColor{30000, 30000, 30000}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        world.observer->mMetres = c.elevation;
        world.observer->mGlow = c.ambient;
        domes.clear();
        ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
        ASSERT_EQ(domes.size(), c.shades.size());
        for (size_t i = 0; i < domes.size(); ++i) {
            EXPECT_NEAR(domes[i].shade, c.shades[i], 1e-9);
            EXPECT_DOUBLE_EQ(domes[i].level, 1.0);
            EXPECT_DOUBLE_EQ(domes[i].offset.z, -c.elevation * 6.684587124055793e-12);
        }
        if (domes.size() == 2) {
            EXPECT_DOUBLE_EQ(domes[0].rotationDegrees, 0.0);
            EXPECT_NEAR(domes[1].rotationDegrees, 180.0, 1e-9);
        }
    }
    // A source switched off draws no dome.
    world.observer->mMetres = 10.0;
    world.observer->mGlow = RGBColor{0, 0, 0};
    world.background->GetDistantSources()[0]->mOn.SetImmediately(false);
    domes.clear();
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    EXPECT_EQ(domes.size(), 1u);
}

TEST_F(BackgroundSceneTest, TheLitPanoramaTakesTheAmbientLightWarmedAndItsShade)
{
    std::vector<LitPanoramaCall> calls;
    GetBackgroundServices().horizonShown = [](LayerSituation&) { return true; };
    GetBackgroundServices().drawLitPanorama = [&calls](LayerScene&, LayerSituation&, const LitPanoramaCall& call) {
        calls.push_back(call);
    };
    world.observer->mSky = Colour16(0.2, 0.3, 0.4);
    world.observer->mMetres = 250.0;
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    struct Case {
        RGBColor ambient;
        double red, green, blue, shade; // the tint on 0..1 and the shade
    };
    // Each component x 1.3 and clamped, then red x 1.3 and blue x 0.7: a bright blue stays 0.7.
    const Case cases[] = {
        {Colour16(0.2, 0.4, 0.6), 0.338, 0.52, 0.546, (2.0 - 1.404) / 2.0},
        {Colour16(0.9, 0.9, 0.9), 1.0, 1.0, 0.7, 0.0},
        {RGBColor{0, 0, 0}, 0.0, 0.0, 0.0, 1.0},
    };
    for (const Case& c : cases) {
        world.observer->mGlow = c.ambient;
        calls.clear();
        ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NEAR(calls[0].tint.red / 65535.0, c.red, 1e-3);
        EXPECT_NEAR(calls[0].tint.green / 65535.0, c.green, 1e-3);
        EXPECT_NEAR(calls[0].tint.blue / 65535.0, c.blue, 1e-3);
        EXPECT_NEAR(calls[0].shade, c.shade, 1e-3);
        EXPECT_DOUBLE_EQ(calls[0].offset.z, -250.0 * 6.684587124055793e-12);
    }
    // No daylight sky, no horizon: no lit panorama.
    world.observer->mSky = RGBColor{0, 0, 0};
    calls.clear();
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    EXPECT_TRUE(calls.empty());
    world.observer->mSky = Colour16(0.2, 0.3, 0.4);
    GetBackgroundServices().horizonShown = [](LayerSituation&) { return false; };
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    EXPECT_TRUE(calls.empty());
}

TEST_F(BackgroundSceneTest, SkyColourAndMagnitudeWithLocalLightPollutionAndZoom)
{
    TBackgroundOptions& options = world.Options();
    // Daylight on at night, local light pollution at 0.5: the glow and its limit.
    options.mLocalLightPollution.SetImmediately(true);
    world.layer->ComputeSkyColours(nullptr);
    EXPECT_EQ(world.layer->GetSkyColour().red, 2500);
    EXPECT_EQ(world.layer->GetSkyColour().green, 1500);
    EXPECT_EQ(world.layer->GetSkyColour().blue, 500);
    EXPECT_EQ(world.layer->GetSkyMagnitude(), 475);
    // A day sky keeps the brighter of each component and the smaller magnitude.
    world.observer->mSky = RGBColor{2000, 40000, 60000};
    world.observer->mMagnitude = -300;
    world.layer->ComputeSkyColours(nullptr);
    EXPECT_EQ(world.layer->GetSkyColour().red, 2500);
    EXPECT_EQ(world.layer->GetSkyColour().green, 40000);
    EXPECT_EQ(world.layer->GetSkyMagnitude(), -300);
    // Daylight off: the glow alone.
    options.mDaylight.SetImmediately(false);
    world.layer->ComputeSkyColours(nullptr);
    EXPECT_EQ(world.layer->GetSkyColour().green, 1500);
    EXPECT_EQ(world.layer->GetSkyMagnitude(), 475);

    const RGBColor glow{2500, 1500, 500};
    const RGBColor black{0, 0, 0};
    const RGBColor white{65535, 65535, 65535};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Zoom {
        int16_t magnitude;
        RGBColor sky;
        double z;
        int16_t expected;
    };
    for (const Zoom& c : {Zoom{475, glow, 1.0, 475}, Zoom{475, glow, 0.5, 541}, Zoom{0, black, 0.5, 69},
                          Zoom{300, white, 0.5, 300}, Zoom{32767, black, 0.5, 32767}, Zoom{475, glow, 0.0, 475},
                          Zoom{475, glow, -2.0, 475}, Zoom{475, glow, nan, 475}, Zoom{475, black, 1e-300, 32767}}) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(TBackgroundLayer::CorrectForZoom(c.magnitude, c.sky, c.z), c.expected);
    }
}

namespace {

class RecordingFloater : public LayerDebugFloater
{
public:
    void AddHeading(const LStr255& heading) override { lines.push_back("# " + heading.ToStdString()); }
    void AddLine(const LStr255& label, const LStr255& value, bool framed, const RGBColor&) override
    {
        lines.push_back(label.ToStdString() + "=" + value.ToStdString() + (framed ? " framed" : ""));
    }
    std::vector<std::string> lines;
};

} // namespace

TEST_F(BackgroundSceneTest, TheProgramsHooksAndTheDebugLines)
{
    ScanHooks hooks;
    hooks.makeBuiltInHandler = [](int32_t id) -> TLayerHandler* { return id == 3000 ? new TStandInLH(3000, 3000, "x") : nullptr; };
    InstallBackgroundHandlers(hooks);
    for (int32_t id : {1000, 55000, 3000, 4444}) {
        std::unique_ptr<TLayerHandler> made(hooks.makeBuiltInHandler(id));
        EXPECT_EQ(made != nullptr, id != 4444) << id;
        if (made != nullptr) {
            EXPECT_EQ(made->GetID(), id);
        }
    }
    sBackgroundLH = world.background; // the made handler above took the pointer and gave it up
    world.observer->mSky = Colour16(0.2, 0.3, 0.4);
    world.observer->mMagnitude = 250;
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    ASSERT_NE(sky.scene->CaptureOffscreen(), nullptr);
    int16_t limit = 0;
    LStr255 key;
    ASSERT_TRUE(GetSceneNavigationServices().backgroundDaylight(*sky.scene, limit, key));
    EXPECT_EQ(limit, 250);
    EXPECT_EQ(key.ToStdString(), "BackgroundDaylight");

    RecordingFloater floater;
    SetLayerDebugFloater(&floater);
    world.layer->WriteDebugInfo();
    auto* fill = dynamic_cast<TNoPersonsLandLayer*>(world.situation->FindLayerById(55000));
    ASSERT_NE(fill, nullptr);
    fill->WriteDebugName();
    fill->WriteDebugInfo();
    SetLayerDebugFloater(nullptr);
    ASSERT_EQ(floater.lines.size(), 4u);
    EXPECT_EQ(floater.lines[0], "Sky magnitude=250");
    EXPECT_EQ(floater.lines[1].rfind("Total ->=", 0), 0u);
    EXPECT_EQ(floater.lines[2], "# Outside Fill");
    EXPECT_NE(floater.lines[3].find(" framed"), std::string::npos);
    GetSceneNavigationServices() = SceneNavigationServices();
}
