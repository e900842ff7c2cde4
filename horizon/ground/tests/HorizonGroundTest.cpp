// The ground under an observer on the Earth in a real sky view drawn off screen: the opaque
// ground below the projected horizon with nothing of the sky there, the see-through ground
// adding the sky, the horizon line alone, nothing with the horizon off; and the horizon queries
// of the body (the visible horizon's height, darkness, the colour, the hiding of objects).
#include "horizon/HorizonServices.h"
#include "horizon/ground/THorizonGround.h"
#include "horizon/options/THorizonOptions.h"
#include "horizon/options/tests/HorizonEdition.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "astro/location/TPlanetLocation.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/panes/LPlaceHolder.h"
#include "framework/panes/LView.h"
#include "math/FColour.h"
#include "guides/TNoPersonsLandLH.h"
#include "guides/background/BackgroundServices.h"
#include "guides/background/TBackgroundLH.h"
#include "guides/background/TBackgroundLayer.h"
#include "guides/background/TBackgroundOptions.h"
#include "layers/options/UOptions.h"
#include "math/TPolar.h"
#include "platform/win32/WinGdi.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/projection/TProjector.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "skyview/scene/tests/SceneTestSupport.h"
#include "solarsystem/layer/SolarSystemServices.h"
#include "solarsystem/layer/TPlanetLayer.h"
#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace scene_test;

namespace {

constexpr int16_t kWidth = 200;
constexpr int16_t kHeight = 150;
constexpr double kDegree = 0.017453292519943295;

// An observer on the Earth at a height the test sets.
class GroundLocation : public TPlanetLocation
{
public:
    GroundLocation() : TPlanetLocation(kEarthID) {}
    double GetElevation() override { return metres; }
    double metres = 0.0;
};

class StGroundWorld
{
public:
    StGroundWorld()
    {
        windowtest::EnsureFramework();
        application = std::make_unique<windowtest::TestApplication>();
        LCommander::SwitchTarget(application.get());
        InstallHorizonServices();
        solarsystem_test::RegisterBodyClassesOnce();
        auto* background = new TBackgroundLH();
        background->InitDefaults();
        handlers.AddHandler(background);
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        planets = new TPlanetLH();
        handlers.AddHandler(planets);
        if (auto file = solarsystem_test::OpenBuiltPlanetFile())
            planets->AddDataFile(std::move(file));
        loaded = planets->FinishLoading();
        handlers.AddHandler(new TNoPersonsLandLH());
        TLHList::SetProgramList(&handlers);
        options = std::make_unique<UOptions>(handlers);
        UOptions::SetProgramOptions(options.get());
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        GetSceneServices().preferences.frameRate = 0.001;
        GetBackgroundServices().shadersAllowed = [] { return false; };
        situation = std::make_unique<TSituation>(nullptr, true);
        observer = new GroundLocation();
        situation->SetLocation(observer, false, false);
        observer->SetLatitude(45.0 * kDegree, true, true);
        observer->SetLongitude(0.0, false, true, true);
        situation->GetCurrentTime().SetJulianDate(2461395.5); // a December midnight
        observer->MarkForUpdate();
        horizon = FindHorizonOptions(situation.get());
    }
    ~StGroundWorld()
    {
        situation.reset();
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        RemoveHorizonServices();
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        GetBackgroundServices() = BackgroundServices();
        UOptions::SetProgramOptions(nullptr);
        options.reset();
        TLHList::SetProgramList(nullptr);
        application.reset();
        LPane::SetPaneUnderMouse(nullptr);
        windowtest::Drain();
    }
    StGroundWorld(const StGroundWorld&) = delete;
    StGroundWorld& operator=(const StGroundWorld&) = delete;

    TDynamicPlanet* Earth() const
    {
        return situation->GetRootBody() != nullptr ? situation->GetRootBody()->FindDynamicByID(kEarthID) : nullptr;
    }

    layer_test::StProgramResources resources;
    TSceneTestEdition edition;
    std::unique_ptr<windowtest::TestApplication> application;
    TLHList handlers;
    TPlanetLH* planets = nullptr; // owned by the list
    bool loaded = false;
    std::unique_ptr<UOptions> options;
    std::unique_ptr<TSituation> situation;
    GroundLocation* observer = nullptr; // the situation's
    THorizonOptions* horizon = nullptr;
};

// The scene looking south, 25 degrees up, over a 100-degree wide field.
void LookSouth(TScene& scene)
{
    scene.GetProjector().SetFieldOfView(100.0 * kDegree, 75.0 * kDegree, false);
    scene.GetProjector().SetGazePolar(1, TPolar(180.0 * kDegree, 25.0 * kDegree, 1.0), false);
}

struct Pixel {
    int red, green, blue;
};

Pixel At(const TCapturedImage& image, int32_t h, int32_t v)
{
    const uint32_t rgb = RGB(image, h, v);
    return {int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF)};
}

// A printed page of its own device context: what the panes inside it draw goes there.
class PageView : public LView
{
public:
    PageView(HDC dc, int16_t width, int16_t height) : LView(PageSettings(width, height), ViewSettings{}), mDC(dc) {}
    HDC AcquireDC() override { return mDC; }
    HWND GetHWND() const override { return nullptr; }

private:
    static PaneSettings PageSettings(int16_t width, int16_t height)
    {
        PaneSettings pane;
        pane.width = width;
        pane.height = height;
        pane.visible = true;
        pane.superView = 0;
        return pane;
    }
    HDC mDC;
};

class HorizonGroundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.resources.IsOpen());
        if (!world.loaded)
            GTEST_SKIP() << "the planet data file is not built";
        ASSERT_NE(nullptr, world.horizon);
        ASSERT_NE(nullptr, world.Earth());
    }
    // The window row of the south point of the visible horizon.
    float HorizonRow(TScene& scene)
    {
        THorizonGround ground(*world.Earth(), scene);
        const double z = ground.GetHorizonZenithCosine();
        FPoint point;
        EXPECT_TRUE(scene.GetProjector().SkyToWindowF(1, TCartesian(-std::sqrt(1.0 - z * z), 0.0, z), point));
        return point.v;
    }
    StGroundWorld world;
};

} // namespace

TEST_F(HorizonGroundTest, TheOpaqueGroundCoversEverythingBelowTheHorizon)
{
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    world.horizon->SetLabelsShown(false);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    auto image = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, image);
    const float horizon = HorizonRow(*sky.scene);
    ASSERT_GT(horizon, 10.0f);
    ASSERT_LT(horizon, kHeight - 20.0f);
    // The Earth's colour, clamped to a dark ground.
    const Pixel ground = At(*image, kWidth / 2, kHeight - 3);
    EXPECT_LE(ground.red, 23);
    EXPECT_LE(ground.green, 16);
    EXPECT_LE(ground.blue, 26);
    EXPECT_GT(ground.red + ground.green + ground.blue, 0);
    for (int32_t v = int32_t(horizon) + 3; v < kHeight; v += 4)
        for (int32_t h = 2; h < kWidth; h += 7) {
            const Pixel p = At(*image, h, v);
            EXPECT_EQ(ground.red, p.red) << h << "," << v;
            EXPECT_EQ(ground.green, p.green) << h << "," << v;
            EXPECT_EQ(ground.blue, p.blue) << h << "," << v;
        }
    // Above the horizon the night sky is not the ground.
    const Pixel above = At(*image, kWidth / 2, int32_t(horizon) - 6);
    EXPECT_NE(ground.red + ground.green * 256 + ground.blue * 65536, above.red + above.green * 256 + above.blue * 65536);
    EXPECT_TRUE(world.situation->IsGeometricHorizonShown());

    // With the horizon off the ground goes and nothing hides the objects below.
    world.horizon->SetOn(false);
    world.horizon->GetEnabled().SetImmediately(false);
    auto off = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, off);
    const Pixel bare = At(*off, kWidth / 2, kHeight - 3);
    EXPECT_NE(ground.red + ground.green * 256 + ground.blue * 65536, bare.red + bare.green * 256 + bare.blue * 65536);
    EXPECT_FALSE(world.situation->IsGeometricHorizonShown());
}

TEST_F(HorizonGroundTest, TheSeeThroughGroundAddsTheSkyAndTheLineStandsAlone)
{
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    world.horizon->SetLabelsShown(false);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    auto opaque = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, opaque);
    const Pixel ground = At(*opaque, kWidth / 2, kHeight - 3);
    const float horizon = HorizonRow(*sky.scene);

    world.horizon->SetStoredHorizonStyle(THorizonOptions::kSeeThroughGround);
    auto seeThrough = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, seeThrough);
    const Pixel added = At(*seeThrough, kWidth / 2, kHeight - 3);
    EXPECT_GE(added.red, ground.red);
    EXPECT_GE(added.green, ground.green);
    EXPECT_GE(added.blue, ground.blue);
    EXPECT_FALSE(world.situation->IsGeometricHorizonShown());

    world.horizon->SetStoredHorizonStyle(THorizonOptions::kLineOnly);
    auto line = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, line);
    // The line three times brighter at the horizon, the sky below it.
    int brightest = 0;
    for (int32_t v = int32_t(horizon) - 2; v <= int32_t(horizon) + 2; ++v) {
        const Pixel p = At(*line, kWidth / 2, v);
        brightest = std::max(brightest, p.red + p.green + p.blue);
    }
    EXPECT_GT(brightest, 2 * (ground.red + ground.green + ground.blue));
    const Pixel below = At(*line, kWidth / 2, kHeight - 3);
    EXPECT_NE(ground.red + ground.green * 256 + ground.blue * 65536, below.red + below.green * 256 + below.blue * 65536);
}

TEST_F(HorizonGroundTest, TheVisibleHorizonFollowsTheHeight)
{
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    TDynamicPlanet& earth = *world.Earth();
    // Up to 0.333/6378.14 of the radius (333 m on a body of 6378.14 km) the refraction value.
    const double limit = 0.333 / 6378.14 * earth.GetRadius() / THorizonGround::kAUPerMetre;
    for (double metres : {0.0, 100.0, limit * (1.0 - 1e-12)}) {
        world.observer->metres = metres;
        EXPECT_DOUBLE_EQ(-0.009890619607, THorizonGround(earth, *sky.scene).GetHorizonZenithCosine()) << metres;
    }
    world.observer->metres = limit * (1.0 + 1e-9);
    EXPECT_NE(-0.009890619607, THorizonGround(earth, *sky.scene).GetHorizonZenithCosine());
    // Above 333 m the horizon is the geometric one: the dip grows with the height.
    world.observer->metres = 5000.0;
    const double high = THorizonGround(earth, *sky.scene).GetHorizonZenithCosine();
    EXPECT_LT(high, -0.009890619607);
    EXPECT_GE(high, -1.0);
    const double radius = earth.GetRadius();
    const double h = 5000.0 * THorizonGround::kAUPerMetre;
    EXPECT_NEAR(-std::sqrt(1.0 - std::pow(radius / (radius + h), 2.0)), high, 2e-4);

    // At a December midnight at 45 N the ground is dark; with the daylight switched off too.
    world.observer->metres = 0.0;
    THorizonGround ground(earth, *sky.scene);
    EXPECT_TRUE(ground.IsGroundDark());
    RGBColor colour;
    EXPECT_TRUE(ground.GetGroundColour(colour));
    EXPECT_EQ(0x1111, colour.green);
    EXPECT_EQ(0, colour.red);
    EXPECT_FALSE(ground.AreGroundShadowsShown(true));
    // The Sun never casts a dark ground.
    if (TDynamicPlanet* sun = world.situation->GetRootBody()) {
        EXPECT_FALSE(THorizonGround(*sun, *sky.scene).IsGroundDark());
    }
}

TEST_F(HorizonGroundTest, TheDrawingKeepsItsOrderAboveTheGroundAndWithTheHorizonOff)
{
    std::vector<std::string> calls;
    HorizonGroundServices& services = GetHorizonGroundServices();
    services.canDrawRings = [](TDynamicPlanet&) { return true; };
    services.drawBackRings = [&calls](TDynamicPlanet&, TScene&) { calls.push_back("rings"); };
    services.drawAtmosphereFromAltitude = [&calls](TDynamicPlanet&, TScene&) { calls.push_back("atmosphere"); };
    services.choosePanorama = [&calls](TDynamicPlanet&, TScene&, int32_t& outIndex) {
        calls.push_back("choose");
        outIndex = -1;
        return false;
    };
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    struct Case {
        double metres;
        std::vector<std::string> expected;
    };
    // At 10 m the ground is not seen from altitude (below the ratio 2e-06); at 20 m it is.
    for (const Case& c : {Case{10.0, {"rings", "choose"}}, Case{20.0, {"rings", "choose", "atmosphere"}}}) {
        world.observer->metres = c.metres;
        calls.clear();
        ASSERT_NE(nullptr, sky.scene->CaptureOffscreen());
        EXPECT_EQ(c.expected, calls) << c.metres;
    }
    // With the horizon off only the rings and the sky are drawn.
    world.observer->metres = 20.0;
    world.horizon->GetEnabled().SetImmediately(false);
    calls.clear();
    ASSERT_NE(nullptr, sky.scene->CaptureOffscreen());
    EXPECT_EQ((std::vector<std::string>{"rings", "choose"}), calls);
    services = HorizonGroundServices();
}

TEST_F(HorizonGroundTest, ATranslucentPanoramaIsMaskedFromTheSkyAndDrawnOverIt)
{
    // A stand-in panorama: a red band across the lower middle of the view.
    int drawn = 0;
    HorizonGroundServices& services = GetHorizonGroundServices();
    services.drawPanoramaOnGround = [&drawn](TDynamicPlanet&, TScene&, bool translucent) {
        ++drawn;
        EXPECT_TRUE(translucent);
        TCorvaneGDI::Instance().FillQuad(FPoint{100, 50}, FPoint{140, 50}, FPoint{140, 150}, FPoint{100, 150}, 5,
                                         FColour{1.0f, 0.0f, 0.0f, 1.0f});
        return true;
    };
    world.horizon->SetHorizonKind(THorizonOptions::kLocationPanorama);
    world.horizon->SetStoredHorizonStyle(THorizonOptions::kSeeThroughGround);
    world.horizon->SetLabelsShown(false);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    ASSERT_TRUE(sky.scene->IsHorizonTranslucent());
    drawn = 0;
    auto image = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, image);
    // Compiled once into the body's list, run for the mask and again in colour.
    EXPECT_EQ(1, drawn);
    EXPECT_NE(0u, world.Earth()->GetHorizonDisplayList());
    const Pixel red = At(*image, 100, 120);
    EXPECT_GE(red.red, 250);
    EXPECT_LE(red.green, 5);
    services = HorizonGroundServices();
}

// The panorama's display list switches the drawer's presets when it runs, behind the drawer's
// back: afterwards the drawer must not take its remembered preset for the one in force. (The
// stars of the next frame drew without blending, dim and smeared, until something else changed
// the preset.)
TEST_F(HorizonGroundTest, TheDrawerKnowsItsPresetAfterThePanoramasListRan)
{
    HorizonGroundServices& services = GetHorizonGroundServices();
    services.drawPanoramaOnGround = [](TDynamicPlanet&, TScene&, bool) {
        // The plain ground's fill: a preset without blending.
        TCorvaneGDI::Instance().FillQuad(FPoint{100, 50}, FPoint{140, 50}, FPoint{140, 150}, FPoint{100, 150}, 5,
                                         FColour{1.0f, 0.0f, 0.0f, 1.0f});
        return true;
    };
    world.horizon->SetHorizonKind(THorizonOptions::kLocationPanorama);
    world.horizon->SetStoredHorizonStyle(THorizonOptions::kSeeThroughGround);
    world.horizon->SetLabelsShown(false);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    ASSERT_TRUE(sky.scene->IsHorizonTranslucent());
    ASSERT_NE(nullptr, sky.scene->CaptureOffscreen());
    TOpenGLDrawer& drawer = sky.scene->GetOpenGLDrawer();
    ASSERT_TRUE(drawer.IsReady());
    // Each preset the stars and the marks ask next finds the blending it needs.
    for (int32_t mode : {1, 2, 3, 4}) {
        drawer.BeginSceneDrawing(nullptr);
        const int32_t remembered = drawer.GetDrawMode();
        drawer.SetDrawMode(mode);
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "preset " << mode << " after a frame that ended in " << remembered;
        drawer.EndDrawing();
        ASSERT_NE(nullptr, sky.scene->CaptureOffscreen());
    }
    services = HorizonGroundServices();
}

TEST_F(HorizonGroundTest, TheSouthLabelStandsAtTheSouthPointOfTheHorizon)
{
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    auto image = sky.scene->CaptureOffscreen();
    ASSERT_NE(nullptr, image);
    THorizonGround ground(*world.Earth(), *sky.scene);
    const double z = ground.GetHorizonZenithCosine();
    FPoint south;
    ASSERT_TRUE(sky.scene->GetProjector().SkyToWindowF(1, TCartesian(-std::sqrt(1.0 - z * z), 0.0, z), south));
    // The label's text starts at its anchor, within 2 pixels of the point, in the label colour.
    int labelPixels = 0;
    for (int32_t v = int32_t(south.v) - 10; v <= int32_t(south.v) + 10; ++v)
        for (int32_t h = int32_t(south.h) - 2; h <= int32_t(south.h) + 14; ++h)
            if (h >= 0 && h < kWidth && v >= 0 && v < kHeight && At(*image, h, v).blue > 120)
                ++labelPixels;
    EXPECT_GT(labelPixels, 3);
    // Nothing of it further left than 2 pixels before the point.
    for (int32_t v = int32_t(south.v) - 10; v <= int32_t(south.v) + 10; ++v)
        for (int32_t h = int32_t(south.h) - 12; h < int32_t(south.h) - 2; ++h)
            if (h >= 0 && v >= 0 && v < kHeight) {
                EXPECT_LE(At(*image, h, v).blue, 120) << h << "," << v;
            }
}

TEST_F(HorizonGroundTest, TheHorizonIsNearTheViewUnlessTheViewLooksFarAboveIt)
{
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    THorizonGround ground(*world.Earth(), *sky.scene);
    const double z = ground.GetHorizonZenithCosine();
    EXPECT_TRUE(ground.IsHorizonNearView(z));
    // A narrow view at the zenith: its lower edge lies far above the horizon.
    sky.scene->GetProjector().SetFieldOfView(20.0 * kDegree, 15.0 * kDegree, false);
    sky.scene->GetProjector().SetGazePolar(1, TPolar(180.0 * kDegree, 85.0 * kDegree, 1.0), false);
    EXPECT_FALSE(ground.IsHorizonNearView(z));
    // A horizon given above the test point counts as near.
    EXPECT_TRUE(ground.IsHorizonNearView(0.999));
}

TEST_F(HorizonGroundTest, PrintingTakesTheGreyGroundAndNoPictures)
{
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    THorizonGround ground(*world.Earth(), *sky.scene);
    RGBColor colour;
    EXPECT_TRUE(ground.GetGroundColour(colour)); // a December midnight: dark
    EXPECT_EQ(0x1111, colour.green);
    // The program prints on colour ports only: the ground is a light grey, and counts as dark.
    sky.scene->SetPrintingState(true, 1.0);
    ASSERT_TRUE(sky.scene->IsColourPort());
    EXPECT_TRUE(ground.GetGroundColour(colour));
    EXPECT_EQ(50000, colour.red);
    EXPECT_EQ(50000, colour.green);
    EXPECT_EQ(50000, colour.blue);
    // No pictures on paper.
    world.horizon->SetPicturesShown(true);
    EXPECT_FALSE(ground.AreHorizonPicturesShown());
    sky.scene->SetPrintingState(false, 1.0);
    EXPECT_TRUE(ground.AreHorizonPicturesShown());
}

// On paper the ground is only its horizon line, whatever the style: printed into a white page,
// the horizon's row is inked and the paper below it stays white like the sky above it.
TEST_F(HorizonGroundTest, OnPaperTheGroundIsItsHorizonLineOnly)
{
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    world.horizon->SetStoredHorizonStyle(THorizonOptions::kOpaqueGround);
    world.horizon->SetLabelsShown(false);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    const float horizon = HorizonRow(*sky.scene);
    ASSERT_GT(horizon, 10.0f);
    ASSERT_LT(horizon, kHeight - 20.0f);

    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP page = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(nullptr, page);
    auto* pixels = static_cast<uint32_t*>(bits);
    std::fill_n(pixels, size_t(kWidth) * kHeight, 0x00FFFFFFu);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, page);
    {
        // As a print does: the scene in a placeholder of a page, without its window, drawing
        // into the page's device context.
        PageView paper(dc, kWidth, kHeight);
        PaneSettings pane;
        pane.paneID = 1;
        pane.width = kWidth;
        pane.height = kHeight;
        pane.visible = true;
        auto* place = new LPlaceHolder(pane, ViewSettings{}, 0);
        place->PutInside(&paper, false);
        place->MoveToInSuperImage(0, 0, false);
        place->InstallOccupant(sky.scene, 0);
        const HWND sceneWindow = sky.scene->GetOwnHWND();
        sky.scene->SetHWND(nullptr);
        TCorvaneGDI& port = TCorvaneGDI::Instance();
        const HWND portWindow = port.GetWindow();
        const HDC portDC = port.GetDC();
        port.SetPort(nullptr, dc);
        sky.scene->SetPrintingMark(true);
        sky.scene->PrintPanelSelf(1, 1);
        sky.scene->SetPrintingMark(false);
        port.SetPort(portWindow, portDC);
        sky.scene->SetHWND(sceneWindow);
        delete place; // gives the scene back to its window
    }
    const auto grey = [&](int32_t h, int32_t v) {
        const uint32_t p = pixels[size_t(v) * kWidth + size_t(h)];
        return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
    };
    // The line: the darkest pixel of each column near the horizon is darker than the paper.
    const int32_t row = int32_t(horizon);
    const int paper = 3 * 255; // the white page, and the printed night sky above the horizon
    EXPECT_EQ(paper, grey(kWidth / 2, row - 8));
    int inked = 0;
    for (int32_t h = 4; h < kWidth - 4; h += 8) {
        int darkest = 765;
        for (int32_t v = row - 3; v <= row + 3; ++v)
            darkest = std::min(darkest, grey(h, v));
        inked += darkest < paper - 90 ? 1 : 0;
    }
    EXPECT_GT(inked, (kWidth - 8) / 8 - 2);
    // No ground: below the line the paper is as above it, nothing filled (inside the frame the
    // printed panel gets).
    int filled = 0;
    for (int32_t v = row + 4; v < kHeight - 6; v += 2)
        for (int32_t h = 6; h < kWidth - 6; h += 3)
            filled += grey(h, v) != paper ? 1 : 0;
    EXPECT_EQ(0, filled);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(page);
}

// The eight labels of the view looking south: those within the frame in their order, the
// Ardent edition's cardinal texts, the mirrors and a horizon height that gives no circle.
TEST_F(HorizonGroundTest, TheCompassLabelsInTheViewFollowTheEditionAndTheMirrors)
{
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    LookSouth(*sky.scene);
    THorizonGround ground(*world.Earth(), *sky.scene);
    const double z = ground.GetHorizonZenithCosine();
    auto items = [](const std::vector<SCompassLabel>& labels) {
        std::vector<int> out;
        for (const SCompassLabel& label : labels)
            out.push_back(label.item * 100000 + label.list);
        return out;
    };
    // South-west, south, south-east within a 100-degree field centred on the south.
    EXPECT_EQ((std::vector<int>{710113, 210113, 810113}), items(ground.LayOutHorizonLabels(z)));
    {
        horizon_test::TestEdition ardent('k');
        EXPECT_EQ((std::vector<int>{710113, 210126, 810113}), items(ground.LayOutHorizonLabels(z)));
    }
    // Beyond the zenith there is no circle to write on.
    EXPECT_TRUE(ground.LayOutHorizonLabels(1.0000001).empty());

    // Along the horizon the south label reads left to right whichever way the view is mirrored,
    // and stays by the south point.
    for (int32_t flip : {cmd_FlipNone, cmd_FlipHorizontal, cmd_FlipVertical, cmd_FlipBoth}) {
        sky.scene->GetProjector().SetFlipMode(flip);
        const std::vector<SCompassLabel> labels = ground.LayOutHorizonLabels(z);
        ASSERT_EQ(3u, labels.size()) << flip;
        const SCompassLabel& south = labels[1];
        ASSERT_EQ(2, south.item);
        FPoint point;
        ASSERT_TRUE(sky.scene->GetProjector().SkyToWindowF(1, TCartesian(-std::sqrt(1.0 - z * z), 0.0, z), point));
        EXPECT_NEAR(point.h, south.point.h, 0.01f) << flip;
        FPoint anchor;
        float angle = 1.0f;
        TurnCompassLabel(south, sky.scene->GetProjector().IsFlippedHorizontally(),
                         sky.scene->GetProjector().IsFlippedVertically(), anchor, angle);
        EXPECT_NEAR(0.0f, angle, 0.05f) << flip;
        EXPECT_NEAR(point.h, anchor.h, 2.0f) << flip;
        EXPECT_NEAR(point.v, anchor.v, 2.0f) << flip;
    }
    sky.scene->GetProjector().SetFlipMode(cmd_FlipNone);
}

TEST(HorizonLabels, TheTurnThePenAndTheFrameEdges)
{
    // A step of (dv 1, dh 2): one mirror negates one component and the angle, both mirrors
    // negate both components and keep the angle; the text starts half-way along the step.
    SCompassLabel label;
    label.point = FPoint{50.0f, 100.0f};
    label.next = FPoint{51.0f, 102.0f};
    struct Case {
        bool leftRight, topBottom;
        float angle, anchorV, anchorH;
    };
    for (const Case& c : {Case{false, false, float(std::atan2(1.0, 2.0)), 50.5f, 101.0f},
                          Case{true, false, -float(std::atan2(1.0, -2.0)), 50.5f, 99.0f},
                          Case{false, true, -float(std::atan2(-1.0, 2.0)), 49.5f, 101.0f},
                          Case{true, true, float(std::atan2(-1.0, -2.0)), 49.5f, 99.0f}}) {
        FPoint anchor;
        float angle = 0.0f;
        TurnCompassLabel(label, c.leftRight, c.topBottom, anchor, angle);
        EXPECT_FLOAT_EQ(c.angle, angle) << c.leftRight << c.topBottom;
        EXPECT_FLOAT_EQ(c.anchorV, anchor.v) << c.leftRight << c.topBottom;
        EXPECT_FLOAT_EQ(c.anchorH, anchor.h) << c.leftRight << c.topBottom;
    }
    // Without OpenGL: centred (the half width truncated), 30 pixels below, both truncated.
    const Point pen = PlainCompassLabelPen(FPoint{50.7f, 100.9f}, 11);
    EXPECT_EQ(95, pen.h);
    EXPECT_EQ(80, pen.v);
    // The left and top edges are in the frame, the right and bottom ones are not.
    const FRect frame{0.0f, 0.0f, 150.0f, 200.0f};
    EXPECT_TRUE(IsCompassLabelInFrame(frame, FPoint{0.0f, 0.0f}));
    EXPECT_FALSE(IsCompassLabelInFrame(frame, FPoint{149.0f, 200.0f}));
    EXPECT_FALSE(IsCompassLabelInFrame(frame, FPoint{150.0f, 199.0f}));
    EXPECT_FALSE(IsCompassLabelInFrame(frame, FPoint{std::nanf(""), 10.0f}));
}

// Without OpenGL the ground is filled into the scene's off-screen image at the projector's
// horizon, as with OpenGL, also when the window does not stand at the screen's top-left corner
// (the off-screen world's pixels follow the pane's local coordinates).
TEST_F(HorizonGroundTest, WithoutOpenGLTheGroundFillsBelowTheProjectedHorizon)
{
    GetSceneServices().preferences.useOpenGL = false;
    InstallSolarSystemServices();
    world.horizon->SetHorizonKind(THorizonOptions::kPlainGround);
    world.horizon->SetLabelsShown(false);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    ASSERT_FALSE(sky.scene->IsOpenGLReady());
    LookSouth(*sky.scene);
    auto image = sky.scene->CaptureOffscreen();
    RemoveSolarSystemServices();
    GetSceneServices().preferences.useOpenGL = true;
    ASSERT_NE(nullptr, image);
    const float horizon = HorizonRow(*sky.scene);
    ASSERT_GT(horizon, 10.0f);
    ASSERT_LT(horizon, kHeight - 20.0f);
    const Pixel ground = At(*image, kWidth / 2, kHeight - 3);
    EXPECT_GT(ground.red + ground.green + ground.blue, 0);
    for (int32_t v = int32_t(horizon) + 3; v < kHeight; v += 4) {
        const Pixel p = At(*image, kWidth / 2, v);
        EXPECT_EQ(ground.red + ground.green * 256 + ground.blue * 65536, p.red + p.green * 256 + p.blue * 65536) << v;
    }
    for (int32_t v = 0; v < int32_t(horizon) - 3; v += 4) {
        const Pixel p = At(*image, kWidth / 2, v);
        EXPECT_NE(ground.red + ground.green * 256 + ground.blue * 65536, p.red + p.green * 256 + p.blue * 65536) << v;
    }
}
