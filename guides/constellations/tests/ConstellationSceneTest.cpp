// The constellation layer in a real sky view, read back from a 512 x 512 off-screen frame:
// boundaries lie where the projection puts Orion's polygon and nowhere inside it, fade with
// their switch, and the stick figures draw in their colour.

#include "skyview/scene/tests/SceneTestSupport.h"

#include "astro/location/TPlanetLocation.h"
#include "guides/constellations/ConstellationLookup.h"
#include "guides/constellations/TConstellationDI.h"
#include "guides/constellations/TConstellationLH.h"
#include "guides/constellations/TConstellationLayer.h"
#include "guides/constellations/TConstellationOptions.h"
#include "layers/options/UOptions.h"
#include "layers/tests/LayerFakes.h"
#include "render/colour/TClippedPen.h"
#include "render/colour/tests/RecordingPort.h"
#include "render/projection/TProjector.h"
#include "cmake/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace scene_test;
namespace cl = constellations;

namespace {

constexpr int16_t kSize = 512;
constexpr uint8_t kOrion = 59;
constexpr double kDeg = M_PI / 180.0;

TCartesian Direction(double raDegrees, double decDegrees)
{
    return TCartesian(std::cos(decDegrees * kDeg) * std::cos(raDegrees * kDeg),
                      std::cos(decDegrees * kDeg) * std::sin(raDegrees * kDeg),
                      std::sin(decDegrees * kDeg));
}

int Green(uint32_t rgb)
{
    return int((rgb >> 8) & 0xFF);
}
int Red(uint32_t rgb)
{
    return int((rgb >> 16) & 0xFF);
}

class ConstellationScene : public ::testing::Test
{
protected:
    ConstellationScene()
    {
        windowtest::EnsureFramework();
        application = std::make_unique<windowtest::TestApplication>();
        LCommander::SwitchTarget(application.get());
        handler = new TConstellationLH();
        handlers.AddHandler(handler);
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        TLHList::SetProgramList(&handlers);
        handler->GetDataItem()->LoadFigureSets(TestProgramPath("/Data/Figures/"));
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        GetSceneServices().preferences.frameRate = 0.001;
        situation = std::make_unique<TSituation>(nullptr, true);
        layer = dynamic_cast<TConstellationLayer*>(situation->FindLayerById(6000));
    }
    ~ConstellationScene() override
    {
        situation.reset();
        TSituation::DeleteDefault();
        TSituation::ClearRecentLocations();
        GetSituationServices() = SituationServices();
        GetSceneServices() = SceneServices();
        TLHList::SetProgramList(nullptr);
        application.reset();
        LPane::SetPaneUnderMouse(nullptr);
        windowtest::Drain();
    }
    TConstellationOptions& Options() const { return layer->GetConstellationOptions(); }

    // A view of 60 degrees centred on Orion.
    std::unique_ptr<TCapturedImage> Capture(StSceneWindow& sky)
    {
        sky.scene->SetFieldOfViewNow(60.0 * kDeg, 60.0 * kDeg);
        sky.scene->GetProjector().SetGazeVector(4, Direction(84.0, 2.0), true);
        return sky.scene->CaptureOffscreen();
    }

    // The window points of Orion's boundary, sampled every 0.25 degrees along its edges.
    std::vector<FPoint> BoundarySamples(TProjector& projector) const
    {
        int32_t count = 0;
        const uint8_t* vertices = cl::GetPolygon(handler->GetDataItem()->GetBlocks(), kOrion, count);
        std::vector<FPoint> points;
        for (int32_t i = 0; i < count; ++i) {
            const TCartesian a = cl::ReadFixedVector(vertices + 12 * size_t(i));
            const TCartesian b = cl::ReadFixedVector(vertices + 12 * size_t((i + 1) % count));
            const bool parallel = std::fabs(a.z - b.z) < 1e-6;
            const double la = std::atan2(a.y, a.x), lb = std::atan2(b.y, b.x);
            double span = lb - la;
            if (span > M_PI)
                span -= 2 * M_PI;
            if (span < -M_PI)
                span += 2 * M_PI;
            for (int k = 1; k < 40; ++k) {
                const double t = k / 40.0;
                TCartesian p;
                if (parallel) {
                    const double l = la + t * span, r = std::sqrt(a.x * a.x + a.y * a.y);
                    p = TCartesian(r * std::cos(l), r * std::sin(l), a.z);
                } else {
                    p = TCartesian(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
                    p.Normalize();
                }
                FPoint w;
                if (projector.SkyToWindowF(4, cl::FromBoundaryFrame(p), w))
                    points.push_back(w);
            }
        }
        return points;
    }

    // The brightest green within two pixels of the point.
    static int GreenNear(const TCapturedImage& image, const FPoint& p)
    {
        int best = 0;
        for (int dv = -2; dv <= 2; ++dv)
            for (int dh = -2; dh <= 2; ++dh) {
                const int h = int(p.h) + dh, v = int(p.v) + dv;
                if (h >= 0 && v >= 0 && h < image.width && v < image.height)
                    best = std::max(best, Green(RGB(image, h, v)));
            }
        return best;
    }

    layer_test::StProgramResources resources;
    std::unique_ptr<windowtest::TestApplication> application;
    TLHList handlers;
    TConstellationLH* handler = nullptr; // owned by the list
    std::unique_ptr<TSituation> situation;
    TConstellationLayer* layer = nullptr;
};

} // namespace

TEST_F(ConstellationScene, BoundariesLieOnOrionsProjectedPolygonAndNoneInside)
{
    ASSERT_NE(layer, nullptr);
    Options().mBoundaryColour = RGBColor{0, 0xFFFF, 0};
    Options().mBoundaries.SetImmediately(true);
    StSceneWindow sky(situation.get(), kSize, kSize);
    std::unique_ptr<TCapturedImage> image = Capture(sky);
    ASSERT_NE(image, nullptr);
    TProjector& projector = sky.scene->GetProjector();
    const std::vector<FPoint> samples = BoundarySamples(projector);
    ASSERT_GT(samples.size(), 200u);
    int onLine = 0, inside = 0;
    for (const FPoint& p : samples)
        if (p.h > 3 && p.v > 3 && p.h < kSize - 3 && p.v < kSize - 3) {
            ++inside;
            if (GreenNear(*image, p) > 200)
                ++onLine;
        }
    ASSERT_GT(inside, 150);
    EXPECT_GT(onLine, inside * 95 / 100);
    // No boundary pixel inside Orion: every pixel whose direction lies in Orion more than a
    // degree from every other constellation is dark.
    int checked = 0, lit = 0;
    for (int v = 4; v < kSize - 4; v += 4)
        for (int h = 4; h < kSize - 4; h += 4) {
            TCartesian d;
            if (!projector.WindowToSky(4, FPoint{float(v), float(h)}, d))
                continue;
            bool deepInside = true;
            for (double dx : {-1.0, 1.0})
                for (double dy : {-1.0, 1.0}) {
                    TCartesian near(d.x + dx * 0.0175, d.y + dy * 0.0175, d.z);
                    TCartesian up(d.x, d.y, d.z + dy * 0.0175);
                    near.Normalize();
                    up.Normalize();
                    if (handler->GetDataItem()->FindConstellationAt(near) != kOrion ||
                        handler->GetDataItem()->FindConstellationAt(up) != kOrion)
                        deepInside = false;
                }
            if (!deepInside)
                continue;
            ++checked;
            if (Green(RGB(*image, h, v)) > 60)
                ++lit;
        }
    EXPECT_GT(checked, 100);
    EXPECT_EQ(lit, 0);
}

TEST_F(ConstellationScene, ABoundaryFadingOutDrawsAtItsLevel)
{
    ASSERT_NE(layer, nullptr);
    Options().mBoundaryColour = RGBColor{0, 0xFFFF, 0};
    StSceneWindow sky(situation.get(), kSize, kSize);
    // The median green along Orion's edges (each edge is drawn by both its constellations).
    const auto median = [&](double level) {
        Options().mBoundaries.SetImmediately(level >= 1.0);
        Options().mBoundaries.SetLevel(level);
        std::unique_ptr<TCapturedImage> image = Capture(sky);
        std::vector<int> greens;
        if (image == nullptr)
            return -1;
        for (const FPoint& p : BoundarySamples(sky.scene->GetProjector()))
            if (p.h > 3 && p.v > 3 && p.h < kSize - 3 && p.v < kSize - 3)
                greens.push_back(GreenNear(*image, p));
        std::sort(greens.begin(), greens.end());
        return greens.empty() ? -1 : greens[greens.size() / 2];
    };
    const int full = median(1.0);
    const int fading = median(0.3);
    EXPECT_TRUE(layer->IsVisible(false));
    EXPECT_GT(full, 200);
    EXPECT_GT(fading, 20);
    EXPECT_LT(fading, full * 3 / 4);
}

TEST_F(ConstellationScene, StickFiguresDrawInTheirColourAndWidth)
{
    ASSERT_NE(layer, nullptr);
    Options().mStickFigureColour = RGBColor{0xFFFF, 0, 0};
    Options().mStickFigures.SetImmediately(true);
    Options().mStickFigureLineWidth = 3.0;
    StSceneWindow sky(situation.get(), kSize, kSize);
    std::unique_ptr<TCapturedImage> image = Capture(sky);
    ASSERT_NE(image, nullptr);
    TProjector& projector = sky.scene->GetProjector();
    // Betelgeuse to Bellatrix.
    FPoint a, b;
    ASSERT_TRUE(projector.SkyToWindowF(4, Direction(88.79294, 7.40706), a));
    ASSERT_TRUE(projector.SkyToWindowF(4, Direction(81.28276, 6.34970), b));
    int red = 0, wide = 0;
    for (int k = 2; k <= 8; ++k) {
        const FPoint p{a.v + (b.v - a.v) * k / 10.0f, a.h + (b.h - a.h) * k / 10.0f};
        int across = 0;
        for (int dv = -3; dv <= 3; ++dv)
            if (Red(RGB(*image, int(p.h), int(p.v) + dv)) > 200)
                ++across;
        red += across > 0;
        wide += across >= 2; // three pixels wide, the line runs nearly level
    }
    EXPECT_EQ(red, 7);
    EXPECT_GE(wide, 5);
}

// The names of the figures in view, and the name of the constellation identified at the view's
// centre, are drawn in the label colour round their label points.
TEST_F(ConstellationScene, NamesDrawRoundTheirLabelPoints)
{
    ASSERT_NE(layer, nullptr);
    Options().SetLabelColours(RGBColor{0xFFFF, 0, 0}, RGBColor{0xFFFF, 0, 0});
    Options().mStickFigures.SetImmediately(false);
    const auto redNearOrionsLabel = [&](StSceneWindow& sky, const TCapturedImage& image) {
        const TCartesian point = handler->GetDataItem()->GetLabelPosition(kOrion);
        FPoint p;
        EXPECT_TRUE(sky.scene->GetProjector().SkyToWindowF(4, point, p));
        int count = 0;
        for (int v = int(p.v) - 12; v <= int(p.v) + 12; ++v)
            for (int h = int(p.h) - 40; h <= int(p.h) + 40; ++h)
                if (h >= 0 && v >= 0 && h < image.width && v < image.height &&
                    Red(RGB(image, h, v)) > 120 && Green(RGB(image, h, v)) < 80)
                    ++count;
        return count;
    };
    {
        StSceneWindow sky(situation.get(), kSize, kSize);
        std::unique_ptr<TCapturedImage> image = Capture(sky);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(redNearOrionsLabel(sky, *image), 0);
    }
    Options().GetLabelsSwitch().SetImmediately(true);
    {
        StSceneWindow sky(situation.get(), kSize, kSize);
        std::unique_ptr<TCapturedImage> image = Capture(sky);
        ASSERT_NE(image, nullptr);
        EXPECT_GE(redNearOrionsLabel(sky, *image), 20);
    }
    Options().GetLabelsSwitch().SetImmediately(false);
    Options().mAutoIdentify = true;
    {
        StSceneWindow sky(situation.get(), kSize, kSize);
        std::unique_ptr<TCapturedImage> image;
        for (int frame = 0; frame < 20; ++frame)
            image = Capture(sky);
        ASSERT_NE(image, nullptr);
        EXPECT_GE(redNearOrionsLabel(sky, *image), 20);
    }
}

// Printed at three times the screen's scale, Orion's boundary is drawn through the port with a
// pen of 0.6 times the scale; on the screen's port, one pixel wide.
TEST_F(ConstellationScene, APrintedBoundaryTakesItsPenFromThePrintScale)
{
    ASSERT_NE(layer, nullptr);
    StSceneWindow sky(situation.get(), kSize, kSize);
    sky.scene->SetFieldOfViewNow(60.0 * kDeg, 60.0 * kDeg);
    sky.scene->GetProjector().SetGazeVector(4, Direction(84.0, 2.0), true);
    gClippedPen.SetClipRect(TRect32(0, 0, kSize, kSize));
    for (const double scale : {3.0, 1.0}) {
        RecordingPort port;
        sky.scene->SetPrintingState(scale > 1.0, scale);
        handler->GetDataItem()->DrawConstellation(sky.scene, layer, kOrion, nullptr, 0.0, 1.0, 0.0,
                                                  false);
        sky.scene->SetPrintingState(false, 1.0);
        ASSERT_GE(port.lines.size(), 10u) << scale;
        for (const RecordingPort::Line& line : port.lines)
            EXPECT_FLOAT_EQ(line.width, scale > 1.0 ? 1.8f : 1.0f);
    }
}
