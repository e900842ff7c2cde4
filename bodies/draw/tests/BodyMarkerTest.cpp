// The label style's body markers read back from a headless drawer: a ring in the label colour
// round the body while its labels are on and the planet options ask for markers, and none when
// either is off.

#include "bodies/draw/tests/BodyDrawingFakes.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t kJupiter = 9;
constexpr double kDeg = 0.017453292519943295;

// A display whose planets show their labels in pure green.
class LabelledDisplay : public FakeBodyDisplay {
public:
    SKindOptions GetKind(int32_t) const override
    {
        SKindOptions options;
        options.labelsOn = labelsOn;
        options.labelColour = RGBColor{0, 0xFFFF, 0};
        return options;
    }
    bool labelsOn = true;
};

class MarkerSituation : public TestSituation {
public:
    TBodyDisplay* GetBodyDisplay() override { return &display; }
    LabelledDisplay display;
};

class BodyMarkers : public drawertest::DrawerFrameTest {
protected:
    void SetUp() override
    {
        if (BuiltCatalogue::Get().Root() == nullptr)
            GTEST_SKIP() << "the planet data file is not built";
        DrawerFrameTest::SetUp();
        host.horizonKeeping = false;
        situation.BuildTree();
        situation.SetDate(2451545.0);
        scene.drawer = &D();
        scene.frame = FRect{0.0f, 0.0f, float(drawertest::kHeight), float(drawertest::kWidth)};
    }
    // Jupiter at the window's centre as a 10-pixel disc; the greenest pixel of pure green on the
    // ring 4 pixels outside it.
    int DrawJupiter()
    {
        D().Clear(TGLColour(0, 0, 0, 1));
        TDynamicPlanet& jupiter = *situation.Body(kJupiter);
        jupiter.UpdateApparentPosition(0.0);
        TCartesian direction;
        jupiter.GetDisplayDirection(direction);
        projector.Initialise(0.05, 0.05 * drawertest::kHeight / drawertest::kWidth);
        projector.SetGazeVector(5, direction, false);
        jupiter.SetDisplayDiameter(10.0, false);
        ++scene.frameNumber;
        jupiter.Draw(scene);
        const FPoint c = jupiter.GetWindowPoint();
        const double r = jupiter.GetPixelRadius() + 4.0;
        int ring = 0;
        for (int step = 0; step < 8; ++step) {
            const double a = step * 45.0 * kDeg;
            for (int dv = -1; dv <= 1; ++dv)
                for (int dh = -1; dh <= 1; ++dh) {
                    const std::vector<int> p = Pixel(int(std::lround(c.h + r * std::cos(a))) + dh,
                                                     int(std::lround(c.v + r * std::sin(a))) + dv);
                    if (p[0] < 20 && p[2] < 20)
                        ring = std::max(ring, p[1]);
                }
        }
        return ring;
    }

    MarkerSituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{float(drawertest::kHeight), float(drawertest::kWidth), 0.0, 0.0, &host};
    FakeBodyScene scene{projector};
};

TEST_F(BodyMarkers, AMarkerRingsTheBodyOnlyWhileAskedForAndTheLabelsAreOn)
{
    struct Case {
        const char* what;
        bool markers, labels, ringed;
    };
    const Case cases[] = {
        {"markers and labels on", true, true, true},
        {"markers off", false, true, false},
        {"the labels off", true, false, false},
    };
    for (const Case& c : cases) {
        situation.display.planet.bodyMarkers = c.markers;
        situation.display.labelsOn = c.labels;
        const int ring = DrawJupiter();
        if (c.ringed)
            EXPECT_GE(ring, 100) << c.what;
        else
            EXPECT_LE(ring, 10) << c.what;
    }
}

} // namespace
