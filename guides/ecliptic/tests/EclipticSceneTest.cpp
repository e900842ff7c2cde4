// The ecliptic guides drawn by a real scene off screen at a fixed date on the Earth: after
// command 5040 the picture shows the ecliptic in its line colour along the projected ecliptic,
// the month ticks, and the name of the Sun's month beside its anchor.
#include "guides/base/tests/GuideWorld.h"

#include "astro/TLocalizer.h"
#include "astro/TFlowingTime.h"
#include "guides/ecliptic/MonthNames.h"
#include "guides/ecliptic/TEclipticLayer.h"
#include "layers/options/UOptions.h"
#include "math/TPolar.h"
#include "render/projection/TProjector.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace guide_test;

namespace {

constexpr int16_t kWidth = 400;
constexpr int16_t kHeight = 300;
// 2023 February 24, 0h UT: the Sun stands near ecliptic longitude 335 degrees, in the second
// month of the marks (310.34 to 340.34 degrees).
constexpr double kDate = 2460000.5;
constexpr int kSunsMonth = 1;

int Channel(uint32_t colour, int shift) { return int((colour >> shift) & 0xFF); }

TEST(EclipticScene, AfterItsCommandTheEclipticShowsWithItsMonthName)
{
    StGuideWorld world;
    // The program's options manager carries a command's change to the layers.
    UOptions manager(world.handlers);
    UOptions::SetProgramOptions(&manager);
    struct Unset {
        ~Unset() { UOptions::SetProgramOptions(nullptr); }
    } unset;
    ForgetRunMonthNames();
    for (TLayer* layer : world.situation->GetLayers())
        if (auto* guides = dynamic_cast<TGuidesLayerBase*>(layer))
            ShowOnly(guides->GetGuideOptions(), {});
    auto* ecliptic = world.Find<TEclipticLayer>();
    ASSERT_NE(ecliptic, nullptr);
    ecliptic->GetGuideOptions().SetLabelsShown(true);
    world.situation->GetCurrentTime().SetJulianDate(kDate);
    world.situation->DoCommand(5040, nullptr);
    ASSERT_TRUE(ecliptic->GetGuideOptions().mEquatorSwitch.GetState());
    // The line fades in over time: the picture is taken at its end, however fast the machine.
    world.situation->FinishAllAgents();
    ASSERT_EQ(ecliptic->GetGuideOptions().mEquatorSwitch.GetLevel(), 1.0);

    StSceneWindow sky(world.situation.get(), kWidth, kHeight);
    TProjector& projector = sky.scene->GetProjector();
    const double anchorLongitude = TEclipticLayer::MonthNameLongitude(kSunsMonth);
    projector.SetGazeVector(kFrameEcliptic, TCartesian(TPolar{anchorLongitude, 0.05, 1.0}), true);
    std::unique_ptr<TCapturedImage> image = sky.scene->CaptureOffscreen();
    ASSERT_NE(image, nullptr);

    // The line colour (0, 0xBBBB, 0) along the ecliptic, away from the middle where the name is.
    int sampled = 0;
    for (int i = -40; i <= 40; ++i) {
        FPoint p;
        const double longitude = anchorLongitude + i * 0.01;
        if (!projector.SkyToWindowF(kFrameEcliptic, TCartesian(TPolar{longitude, 0.0, 1.0}), p) || p.h < 2 ||
            p.v < 2 || p.h >= kWidth - 2 || p.v >= kHeight - 2 || std::abs(i) < 8)
            continue;
        ++sampled;
        int best = 0;
        for (int dv = -1; dv <= 1; ++dv)
            for (int dh = -1; dh <= 1; ++dh) {
                const uint32_t c = RGB(*image, int32_t(p.h) + dh, int32_t(p.v) + dv);
                if (Channel(c, 16) == 0 && Channel(c, 0) == 0)
                    best = std::max(best, Channel(c, 8));
            }
        EXPECT_GT(best, 60) << "at " << p.h << "," << p.v;
    }
    EXPECT_GT(sampled, 20);

    // The month's name: grey text pixels around its anchor, 8 pixels north of the line.
    const double m = 5.0 / projector.GetScale() / 2.0;
    FPoint anchor;
    ASSERT_TRUE(projector.SkyToWindowF(kFrameEcliptic, TCartesian(TPolar{anchorLongitude, 3.2 * m, 1.0}), anchor));
    int text = 0;
    for (int32_t v = int32_t(anchor.v) - 14; v <= int32_t(anchor.v) + 14; ++v)
        for (int32_t h = int32_t(anchor.h) - 30; h <= int32_t(anchor.h) + 30; ++h) {
            if (h < 0 || v < 0 || h >= image->width || v >= image->height)
                continue;
            const uint32_t c = RGB(*image, h, v);
            const int r = Channel(c, 16), g = Channel(c, 8), b = Channel(c, 0);
            text += r > 30 && std::abs(r - g) < 24 && std::abs(r - b) < 24 ? 1 : 0;
        }
    EXPECT_GE(text, 15);
}

} // namespace
