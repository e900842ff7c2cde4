// A followed body stands on the view's middle: the aim the tracking takes from the planet
// selection (the Moon seen from a place on the Earth, with its parallax, and Jupiter) set as
// the gaze of a narrow view over the situation's own frames, and the window point the body's
// drawing puts its disc on, before and after the window grows at the same scale.

#include "solarsystem/layer/tests/SolarSystemTestSupport.h"

#include "astro/TFlowingTime.h"
#include "astro/TLocalizer.h"
#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/TDynamicPlanet.h"
#include "math/AngleMath.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TProjectorHost.h"
#include "solarsystem/selection/TPlanetSelection.h"

#include <gtest/gtest.h>

#include <string>

using namespace solarsystem_test;

namespace {

constexpr double kDegree = nc::kRadiansPerDegree;
constexpr double kArcminute = kDegree / 60.0;
constexpr double kJupiterMorning = 2460251.7083333335; // 2023-11-03 05:00 UT
constexpr int32_t kMoon = 5;
constexpr int32_t kJupiter = 9;
constexpr float kPaneWidth = 847.0f;

// The projector's frames are the situation's localizer's, as in the sky view; the horizon rule
// keeps the centre low, so the gaze's tilt matters.
class SituationProjectorHost : public TProjectorHost {
public:
    explicit SituationProjectorHost(TSituation& situation) : mLocalizer(situation.GetLocalizer()) {}
    int32_t GetOrientationFrame() const override { return kFrameLocal; }
    void GetFrameMatrix(int32_t kind, TMatrix& out) override
    {
        mLocalizer.GetFrameMatrix(kind, out);
    }
    void ToFrame(int32_t kind, const TCartesian& in, TCartesian& out) override
    {
        mLocalizer.ToFrame(kind, in, out);
    }
    void FromFrame(int32_t kind, const TCartesian& in, TCartesian& out) override
    {
        mLocalizer.FromFrame(kind, in, out);
    }
    void ConvertVector(int32_t from, int32_t to, const TCartesian& in, TCartesian& out) override
    {
        mLocalizer.ConvertVector(from, to, in, out);
    }
    LBroadcaster* GetLocalizerBroadcaster() override { return &mLocalizer; }

private:
    TLocalizer& mLocalizer;
};

} // namespace

TEST(FollowedBody, TheMoonFromAPlaceOnTheEarthAndJupiterSitOnTheViewsMiddle)
{
    StSolarSystemWorld world;
    ASSERT_TRUE(world.loaded) << "build the planet data file first";
    TSituation situation(nullptr, true);
    auto* location = dynamic_cast<TPlanetLocation*>(situation.GetLocation());
    ASSERT_NE(nullptr, location);
    location->SetLongitude(0.0, false, true, true);
    location->SetLatitude(45.0 * kDegree, true, true);
    situation.GetCurrentTime().SetJulianDate(kJupiterMorning);
    location->MarkForUpdate();
    location->UpdateIfNeeded();

    // The Moon is seen from the place, not from the Earth's centre: some 18' apart here.
    TPlanetSelection moon(kMoon);
    TDynamicPlanet* moonBody = moon.GetDynamicPlanet(&situation);
    ASSERT_NE(nullptr, moonBody);
    moonBody->UpdateApparentPosition(0.0);
    EXPECT_GT(AngleBetween(moonBody->GetObserverVector(), moonBody->GetRelativePositionField(),
                           false),
              10.0 * kArcminute);

    SituationProjectorHost host(situation);
    struct Row {
        const char* what;
        int32_t body;
        double widthArcminutes;
    };
    const Row rows[] = {
        {"the Moon at 1 degree", kMoon, 60.0},
        {"the Moon at 5'", kMoon, 5.0},
        {"Jupiter at 15'", kJupiter, 15.0},
        {"Jupiter at 1'", kJupiter, 1.0},
    };
    int32_t frameNumber = 1;
    for (const Row& row : rows) {
        TFlatProjector projector(800.0f, kPaneWidth, 0.0, 0.0, &host);
        FakeBodyScene scene(projector);
        const double width = row.widthArcminutes * kArcminute;
        projector.Initialise(width, width * 0.5);
        TPlanetSelection followed(row.body);
        TDynamicPlanet* body = followed.GetDynamicPlanet(&situation);
        ASSERT_NE(nullptr, body) << row.what;
        TPolar aim;
        ASSERT_TRUE(followed.GetPosition(&situation, kFrameLocal, aim)) << row.what;
        aim.radius = 1.0;
        projector.SetGazePolar(kFrameLocal, aim, false);
        for (const float height : {800.0f, 890.0f}) {
            // The window settles taller at the same scale (its bars laid out), as the sky view's
            // does after the document opens.
            projector.SetSizeAndCentre(FPoint{height, kPaneWidth}, projector.GetLatitude());
            scene.frame = FRect{0.0f, 0.0f, height, kPaneWidth};
            scene.frameNumber = ++frameNumber;
            body->PrepareForScene(scene);
            const std::string what = std::string(row.what) + ", " + std::to_string(int(height)) +
                                     " pixels high";
            FPoint aimPoint;
            ASSERT_TRUE(projector.SkyToWindowF(kFrameLocal, TCartesian(aim), aimPoint)) << what;
            const FPoint& drawn = body->GetWindowPoint();
            EXPECT_NEAR(aimPoint.v, drawn.v, 0.01) << what;
            EXPECT_NEAR(aimPoint.h, drawn.h, 0.01) << what;
            EXPECT_NEAR(height / 2.0f, drawn.v, 0.05) << what;
            EXPECT_NEAR(kPaneWidth / 2.0f, drawn.h, 0.05) << what;
        }
    }
}
