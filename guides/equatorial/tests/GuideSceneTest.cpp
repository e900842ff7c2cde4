// The local and equatorial guides drawn by a real scene off screen: the pixels of the lines lie
// on the projector's points of the circles, and an observer in space sees neither family.
#include "guides/base/tests/GuideWorld.h"

#include "astro/TLocalizer.h"
#include "astro/location/TStationaryLocation.h"
#include "foundation/valuelist/TValueList.h"
#include "guides/base/GuideServices.h"
#include "guides/equatorial/TEquatorialLH.h"
#include "guides/equatorial/TEquatorialLayer.h"
#include "guides/equatorial/TEquatorialOptions.h"
#include "guides/local/TLocalLH.h"
#include "guides/local/TLocalLayer.h"
#include "guides/local/TLocalOptions.h"
#include "layers/options/UOptions.h"
#include "layers/tests/LayerFakes.h"
#include "math/TPolar.h"
#include "prefs/TPreferences.h"
#include "render/projection/TProjector.h"
#include "skyview/undo/TMultiUndoer.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace scene_test;
using namespace guide_test;

namespace {

constexpr int16_t kWidth = 320;
constexpr int16_t kHeight = 240;

// The window points of a circle of constant latitude of the frame.
std::vector<FPoint> CirclePoints(TProjector& projector, int32_t frame, double latitude)
{
    std::vector<FPoint> points;
    for (int i = 0; i < 3600; ++i) {
        FPoint point;
        const TCartesian direction(TPolar{i * M_PI / 1800.0, latitude, 1.0});
        if (projector.SkyToWindowF(frame, direction, point))
            points.push_back(point);
    }
    return points;
}

double Nearest(const std::vector<FPoint>& points, double h, double v)
{
    double best = 1e9;
    for (const FPoint& p : points)
        best = std::min(best, std::hypot(p.h - h, p.v - v));
    return best;
}

int CountLit(const TCapturedImage& image)
{
    int lit = 0;
    for (int32_t v = 0; v < image.height; ++v)
        for (int32_t h = 0; h < image.width; ++h)
            lit += RGB(image, h, v) != 0 ? 1 : 0;
    return lit;
}

// Every lit pixel lies within a pixel and a half of the circle (pixel centres against the
// projected points), and the circle's points inside the picture are lit.
void ExpectCircleDrawn(const TCapturedImage& image, const std::vector<FPoint>& circle)
{
    int lit = 0;
    for (int32_t v = 0; v < image.height; ++v)
        for (int32_t h = 0; h < image.width; ++h) {
            if (RGB(image, h, v) == 0)
                continue;
            ++lit;
            EXPECT_LE(Nearest(circle, h + 0.5, v + 0.5), 1.5) << "pixel " << h << "," << v;
        }
    EXPECT_GT(lit, kWidth / 2);
    int covered = 0;
    int inside = 0;
    for (const FPoint& p : circle) {
        const int32_t h = int32_t(p.h), v = int32_t(p.v);
        if (h < 2 || v < 2 || h >= image.width - 2 || v >= image.height - 2)
            continue;
        ++inside;
        bool near = false;
        for (int dv = -1; dv <= 1 && !near; ++dv)
            for (int dh = -1; dh <= 1 && !near; ++dh)
                near = RGB(image, h + dh, v + dv) != 0;
        covered += near ? 1 : 0;
    }
    EXPECT_GT(inside, 0);
    EXPECT_EQ(covered, inside);
}

class GuideSceneTest : public ::testing::Test
{
protected:
    StGuideWorld world;
};

TEST_F(GuideSceneTest, TheCelestialEquatorLiesOnTheProjectedPointsOfDeclinationZero)
{
    auto* equatorial = world.Find<TEquatorialLayer>();
    auto* local = world.Find<TLocalLayer>();
    ASSERT_NE(equatorial, nullptr);
    ASSERT_NE(local, nullptr);
    ShowOnly(local->GetGuideOptions(), {});
    ShowOnly(equatorial->GetGuideOptions(), {TGuideOptionsBase::kEquatorKey});
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    TProjector& projector = sky.scene->GetProjector();
    // Look along the equator, a little north of it.
    projector.SetGazeVector(kFrameOfDate, TCartesian(TPolar{1.0, 0.2, 1.0}), true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    ExpectCircleDrawn(*image, CirclePoints(projector, kFrameOfDate, 0.0));
}

TEST_F(GuideSceneTest, TheHorizonLiesOnThePointsOfAltitudeZero)
{
    auto* equatorial = world.Find<TEquatorialLayer>();
    auto* local = world.Find<TLocalLayer>();
    ShowOnly(equatorial->GetGuideOptions(), {});
    ShowOnly(local->GetGuideOptions(), {TGuideOptionsBase::kEquatorKey});
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    TProjector& projector = sky.scene->GetProjector();
    projector.SetGazeVector(kFrameLocal, TCartesian(TPolar{2.0, 0.15, 1.0}), true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    ExpectCircleDrawn(*image, CirclePoints(projector, kFrameLocal, 0.0));
}

TEST_F(GuideSceneTest, TheGridAndTheScalesDrawAndAnObserverInSpaceSeesNoGuides)
{
    auto* equatorial = world.Find<TEquatorialLayer>();
    auto* local = world.Find<TLocalLayer>();
    TGuideOptionsBase& celestial = equatorial->GetGuideOptions();
    ShowOnly(celestial, {TGuideOptionsBase::kGridKey, TGuideOptionsBase::kEquatorKey, TGuideOptionsBase::kPolesKey});
    celestial.SetLabelsShown(true);
    ShowOnly(local->GetGuideOptions(), {TGuideOptionsBase::kMeridianKey, TGuideOptionsBase::kGridKey});
    local->GetGuideOptions().SetLabelsShown(true);
    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    sky.scene->GetProjector().SetGazeVector(kFrameOfDate, TCartesian(TPolar{1.0, 0.2, 1.0}), true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_GT(CountLit(*image), 4 * kWidth);
    // Density 7 takes the fixed grid of 5-degree cells.
    celestial.mGridDensity = 7;
    std::unique_ptr<TCapturedImage> fixed = sky.scene->CaptureOffscreen();
    ASSERT_NE(fixed, nullptr);
    EXPECT_GT(CountLit(*fixed), 4 * kWidth);
    celestial.mGridDensity = 4;
    EXPECT_TRUE(equatorial->IsVisible(false));
    EXPECT_TRUE(local->IsVisible(false));
    // The tripod stands 60 pixels inside the top-right corner for an observer on a body.
    const FPoint anchor = equatorial->TripodAnchor(*sky.scene, 60.0);
    EXPECT_EQ(anchor.v, 60.0f);
    EXPECT_EQ(anchor.h, float(kWidth - 60));

    // On the Earth the local guides' commands, their panel's among them, are offered.
    for (int32_t command : {5020, 5022, 5025}) {
        bool offered = false, marks = false;
        uint16_t shown = 0;
        LStr255 text;
        local->GetGuideOptions().FindCommandStatus(world.situation.get(), command, offered, marks, shown, text);
        EXPECT_TRUE(offered) << command;
    }

    auto* point = new TStationaryLocation;
    point->SetPosition(kFrameJ2000, TCartesian{10.0, 0.0, 0.0});
    world.situation->SetLocation(point, false, false);
    EXPECT_FALSE(equatorial->IsVisible(false));
    EXPECT_FALSE(local->IsVisible(false));
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(CountLit(*image), 0);

    // Away from a body the local guides' commands are greyed out.
    bool enabled = true, usesMark = false;
    uint16_t mark = 0;
    LStr255 name;
    local->GetGuideOptions().FindCommandStatus(world.situation.get(), 5022, enabled, usesMark, mark, name);
    EXPECT_FALSE(enabled);
}

TEST_F(GuideSceneTest, SlewLimitsAloneMakeTheLayersVisible)
{
    auto* equatorial = world.Find<TEquatorialLayer>();
    auto* local = world.Find<TLocalLayer>();
    ShowOnly(equatorial->GetGuideOptions(), {});
    ShowOnly(local->GetGuideOptions(), {});
    EXPECT_FALSE(local->IsVisible(false));
    world.preferences.mPrefB143 = true;
    EXPECT_FALSE(local->IsVisible(false));
    world.preferences.mSlewLimitsAOn = true;
    world.preferences.mSlewLimitAMin = 0.3;
    world.preferences.mSlewLimitAMax = -9999.0; // no upper limit
    world.preferences.mSlewLimitBMin = std::nan(""); // no circle for a limit that is no number
    EXPECT_TRUE(local->IsVisible(false));
    EXPECT_FALSE(equatorial->IsVisible(false));

    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    TProjector& projector = sky.scene->GetProjector();
    projector.SetGazeVector(kFrameLocal, TCartesian(TPolar{2.0, 0.4, 1.0}), true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    ExpectCircleDrawn(*image, CirclePoints(projector, kFrameLocal, 0.3));
    // The declination limits alone make the equatorial guides visible; a limit that is no
    // number draws nothing.
    world.preferences.mSlewLimitsBOn = true;
    world.preferences.mSlewLimitBMax = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(equatorial->IsVisible(false));
    image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);
    ExpectCircleDrawn(*image, CirclePoints(projector, kFrameLocal, 0.3));
    // Drawing the limits leaves the density as it was.
    EXPECT_EQ(local->GetGuideOptions().mGridDensity, 4);
}

TEST_F(GuideSceneTest, OneTurnOffCommandTurnsTheElementOffInEveryGuideLayer)
{
    // The program's options manager carries a command's change to the layers.
    UOptions manager(world.handlers);
    UOptions::SetProgramOptions(&manager);
    struct Unset {
        ~Unset() { UOptions::SetProgramOptions(nullptr); }
    } unset;
    std::vector<TGuideOptionsBase*> families;
    for (TLayer* layer : world.situation->GetLayers())
        if (auto* guides = dynamic_cast<TGuidesLayerBase*>(layer))
            families.push_back(&guides->GetGuideOptions());
    ASSERT_EQ(families.size(), 5u);
    for (TGuideOptionsBase* options : families)
        ShowOnly(*options, {TGuideOptionsBase::kEquatorKey, TGuideOptionsBase::kGridKey});
    // 5072 is the equators' turn-off: no layer reports it handled, so it reaches them all.
    EXPECT_FALSE(world.situation->DoCommand(5072, nullptr));
    for (TGuideOptionsBase* options : families) {
        EXPECT_FALSE(options->mEquatorSwitch.GetState());
        EXPECT_TRUE(options->mGridSwitch.GetState()) << "only the equators go";
    }
    EXPECT_FALSE(world.situation->DoCommand(5070, nullptr));
    for (TGuideOptionsBase* options : families)
        EXPECT_FALSE(options->mGridSwitch.GetState());
}

TEST_F(GuideSceneTest, ATurnOffCommandIsOneStepToUndo)
{
    UOptions manager(world.handlers);
    UOptions::SetProgramOptions(&manager);
    struct Unset {
        ~Unset() { UOptions::SetProgramOptions(nullptr); }
    } unset;
    TSituation situation(nullptr, false);
    TMultiUndoer* undoer = situation.GetUndoer();
    ASSERT_NE(undoer, nullptr);
    std::vector<TGuideOptionsBase*> families;
    for (TLayer* layer : situation.GetLayers())
        if (auto* guides = dynamic_cast<TGuidesLayerBase*>(layer))
            families.push_back(&guides->GetGuideOptions());
    ASSERT_EQ(families.size(), 5u);
    for (TGuideOptionsBase* options : families)
        ShowOnly(*options, {TGuideOptionsBase::kEquatorKey, TGuideOptionsBase::kPolesKey});
    const int32_t before = undoer->CountActions();
    EXPECT_FALSE(situation.DoCommand(5072, nullptr));
    EXPECT_EQ(undoer->CountActions(), before + 1) << "one command, one step";
    for (TGuideOptionsBase* options : families)
        EXPECT_FALSE(options->mEquatorSwitch.GetState());
    // The one step brings every equator back, and the poles were never touched.
    undoer->DoUndo();
    for (TGuideOptionsBase* options : families) {
        EXPECT_TRUE(options->mEquatorSwitch.GetState());
        EXPECT_TRUE(options->mPolesSwitch.GetState());
    }
    undoer->DoRedo();
    for (TGuideOptionsBase* options : families)
        EXPECT_FALSE(options->mEquatorSwitch.GetState());
}

} // namespace
