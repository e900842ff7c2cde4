// Orbits drawn around their parent on a headless drawer: Mars's ellipse against the places the
// planet's own theory gives over one revolution, the pericentre mark, the far and the near arc,
// an open comet orbit cut at 50 AU, the size and view rules of a body's orbit preparation, and
// orbits whose geometry degenerates.

#include "bodies/draw/tests/FakeBodyScene.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "bodies/draw/tests/BodyDrawingFakes.h"

#include "bodies/draw/BodyDisplay.h"
#include "bodies/elements/TSimpleSingleStageElements.h"
#include "bodies/orbits/TOrbitDrawer.h"
#include "bodies/orbits/TOrbitPoint.h"
#include "framework/draw/TCorvaneGDI.h"
#include "framework/draw/TDrawingPort.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kSun = 1;
constexpr int32_t kMars = 6;
constexpr int16_t kSide = 400;

double DistanceToSegment(double x, double y, const FPoint& a, const FPoint& b)
{
    const double dx = double(b.h) - a.h;
    const double dy = double(b.v) - a.v;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0.0 ? ((x - a.h) * dx + (y - a.v) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (a.h + t * dx), y - (a.v + t * dy));
}

double DistanceToPolyline(double x, double y, const std::vector<FPoint>& line)
{
    double best = 1e30;
    for (size_t n = 0; n + 1 < line.size(); ++n)
        best = std::min(best, DistanceToSegment(x, y, line[n], line[n + 1]));
    return best;
}

class OrbitDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (BuiltCatalogue::Get().Root() == nullptr)
            GTEST_SKIP() << "the planet data file is not built";
        host.horizonKeeping = false;
        situation.BuildTree();
        situation.SetDateTT(2451545.0);
        scene.frame = FRect{0, 0, float(kSide), float(kSide)};
        projector.Initialise(120.0 * kDeg, 120.0 * kDeg);
        // Marks off unless a test asks for them.
        situation.display.handler.pericentreMarks = false;
        situation.display.handler.ascendingNodeMarks = false;
        situation.display.handler.descendingNodeMarks = false;
    }
    void TearDown() override
    {
        if (drawerOn && D().IsFrameOpen())
            D().EndDrawing();
    }
    static TOpenGLDrawer& D() { return SquareDrawer<kSide>::Get(); }
    void StartFrame()
    {
        ASSERT_TRUE(StartBlackFrame(D()));
        drawerOn = true;
        scene.drawer = &D();
    }
    // The observer at the distance (AU) from the Sun along the ecliptic's pole (or, with
    // inPlane, along the equinox), looking at the Sun.
    void LookAtTheSunFrom(double distance, bool inPlane = false)
    {
        TCartesian place(0.0, 0.0, distance);
        if (inPlane)
            place = TCartesian(distance, 0.0, 0.0);
        situation.GetLocalizer()->EclipticToEquatorialOfDate(place);
        situation.PlaceObserver(place);
        TCartesian gaze(-place.x, -place.y, -place.z);
        gaze.Normalize();
        projector.SetGazeVector(5, gaze, false);
        situation.Body(kSun)->UpdateApparentPosition(0.0);
    }
    TDynamicPlanet& Prepared(TDynamicPlanet& body)
    {
        body.UpdateApparentPosition(0.0);
        body.GetOrbitSwitch().SetImmediately(true);
        body.SetDrawScene(&scene);
        body.PrepareOrbit(scene);
        return body;
    }
    // Every lit pixel of the frame (any component above the threshold), as pixel centres.
    std::vector<FPoint> LitPixels()
    {
        std::vector<FPoint> lit;
        for (int v = 0; v < kSide; ++v)
            for (int h = 0; h < kSide; ++h) {
                TGLColour c(0, 0, 0, 0);
                if (D().ReadPixel(h, v, c) && std::max({c.red, c.green, c.blue}) > 0.15f)
                    lit.push_back(FPoint{float(v + 0.5), float(h + 0.5)});
            }
        return lit;
    }
    // A body with a simple element set under the Sun (angles in degrees).
    TDynamicPlanet* MakeBody(TStaticPlanet& description, double e, double q, double inclination)
    {
        description.AdoptElements(
            new TSimpleSingleStageElements(e, q, 0.0, 0.0, inclination, 2451545.0, 1.0));
        auto* body = new TDynamicPlanet(&description, description.GetIdentifier(), kSun,
                                        &situation);
        body->SetParent(situation.Body(kSun));
        body->AttachToSituation();
        return body;
    }

    DisplaySituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{float(kSide), float(kSide), 0.0, 0.0, &host};
    FakeBodyScene scene{projector};
    bool drawerOn = false;
};

TEST_F(OrbitDrawing, MarsOrbitFollowsThePlanetsPlacesOverOneRevolution)
{
    LookAtTheSunFrom(3.0);
    TDynamicPlanet& mars = *situation.Body(kMars);
    // Where the planet's theory puts Mars over one revolution (687 days), seen from the fixed
    // observer: the reference the drawn ellipse must follow.
    std::vector<FPoint> places;
    for (int day = 0; day <= 690; day += 5) {
        situation.SetDateTT(2451545.0 + day);
        situation.Body(kSun)->UpdateApparentPosition(0.0);
        mars.UpdateApparentPosition(0.0);
        FPoint p;
        ASSERT_TRUE(projector.SkyToWindowF(5, mars.GetDirection(), p));
        places.push_back(p);
    }
    situation.SetDateTT(2451545.0);
    situation.Body(kSun)->UpdateApparentPosition(0.0);

    StartFrame();
    Prepared(mars);
    ASSERT_NE(mars.GetOrbitDrawer(), nullptr);
    mars.DrawOrbit(scene, 1);
    mars.DrawOrbit(scene, 2);
    const std::vector<FPoint> lit = LitPixels();
    ASSERT_GT(lit.size(), 300u) << "an orbit of about 180 pixels across";
    for (const FPoint& p : lit)
        ASSERT_LT(DistanceToPolyline(p.h, p.v, places), 1.5) << p.h << ", " << p.v;
    // And the whole way round: every place has drawn pixels beside it.
    for (const FPoint& place : places) {
        const bool near = std::any_of(lit.begin(), lit.end(), [&](const FPoint& p) {
            return std::hypot(p.h - place.h, p.v - place.v) < 1.5;
        });
        EXPECT_TRUE(near) << place.h << ", " << place.v;
    }
}

TEST_F(OrbitDrawing, ThePericentreMarkStandsAtThePericentre)
{
    LookAtTheSunFrom(3.0);
    situation.display.handler.pericentreMarks = true;
    TDynamicPlanet& mars = *situation.Body(kMars);
    StartFrame();
    Prepared(mars);
    TOrbitDrawer* drawer = mars.GetOrbitDrawer();
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(drawer->AreMarksOn());
    std::vector<FPoint> ellipse;
    for (int n = 0; n <= 720; ++n) {
        FPoint p;
        drawer->ProjectAnomaly(n * 0.5 * kDeg, p);
        ellipse.push_back(p);
    }
    FPoint pericentre;
    drawer->ProjectAnomaly(0.0, pericentre);
    mars.DrawOrbit(scene, 1);
    mars.DrawOrbit(scene, 2);
    double nearest = 1e30;
    int marked = 0;
    for (const FPoint& p : LitPixels()) {
        if (DistanceToPolyline(p.h, p.v, ellipse) < 2.0) // the line and its smoothed edge
            continue;
        ++marked;
        const double away = std::hypot(p.h - pericentre.h, p.v - pericentre.v);
        EXPECT_LT(away, drawer->GetMarkSize() + 2.0) << p.h << ", " << p.v;
        nearest = std::min(nearest, away);
    }
    EXPECT_GT(marked, 3);
    EXPECT_LT(nearest, 3.0);
}

TEST_F(OrbitDrawing, TheFarArcIsBehindTheSunAndTheNearArcBeforeIt)
{
    // Seen from the ecliptic 3 AU out, the arc the first pass draws lies beyond the Sun.
    LookAtTheSunFrom(3.0, true);
    TDynamicPlanet& mars = Prepared(*situation.Body(kMars));
    TOrbitDrawer* drawer = mars.GetOrbitDrawer();
    ASSERT_NE(drawer, nullptr);
    const TOrbitPoint* first = drawer->GetFirstPoint();
    const TOrbitPoint* farStart = first;
    int guard = 0;
    while ((farStart->arcFlags & kFarArcStart) == 0 && guard++ < 1000)
        farStart = farStart->next;
    ASSERT_NE(farStart->arcFlags & kFarArcStart, 0);
    double farSum = 0.0;
    double nearSum = 0.0;
    int farCount = 0;
    int nearCount = 0;
    bool far = true;
    const TOrbitPoint* p = farStart->next;
    for (guard = 0; p != farStart && guard < 1000; p = p->next, ++guard) {
        if ((p->arcFlags & kNearArcStart) != 0) {
            far = false;
            continue;
        }
        (far ? farSum : nearSum) += p->distance;
        ++(far ? farCount : nearCount);
    }
    ASSERT_GT(farCount, 3);
    ASSERT_GT(nearCount, 3);
    EXPECT_GT(farSum / farCount, 3.5);
    EXPECT_LT(nearSum / nearCount, 2.5);
}

TEST_F(OrbitDrawing, AnOpenOrbitEndsWhereItIsFiftyAUFromTheSun)
{
    LookAtTheSunFrom(3.0);
    TStaticPlanet description(300, kSun);
    description.SetKind(kCometKind);
    std::unique_ptr<TDynamicPlanet> comet(MakeBody(description, 1.05, 1.0, 10.0));
    Prepared(*comet);
    TOrbitDrawer* drawer = comet->GetOrbitDrawer();
    ASSERT_NE(drawer, nullptr);
    EXPECT_TRUE(drawer->IsOpen());
    auto radius = [](double nu) { return 1.0 * (1.0 + 1.05) / (1.0 + 1.05 * std::cos(nu)); };
    const TOrbitPoint* first = drawer->GetFirstPoint();
    const TOrbitPoint* last = first;
    double least = 1.0;
    int guard = 0;
    for (const TOrbitPoint* p = first;; p = p->next) {
        least = std::min(least, std::cos(p->anomaly));
        if (p->next == first || ++guard > 1000)
            break;
        last = p->next;
    }
    EXPECT_NEAR(radius(first->anomaly), 50.0, 1e-6);
    EXPECT_NEAR(radius(last->anomaly), 50.0, 1e-6);
    EXPECT_GE(least, std::cos(first->anomaly) - 1e-12) << "no point beyond 50 AU";
    comet->ReleaseChildOrbitDrawers();
}

TEST_F(OrbitDrawing, TheSizeAndViewRulesDecideWhetherAnOrbitGetsADrawer)
{
    struct Case {
        double scale;    // pixels per radian
        double distance; // observer to the Sun, AU
        double e;
        bool drawer;
        bool marks;
    };
    // An orbit 1 AU across (a = 0.5 AU).
    const Case cases[] = {
        {100.0, 3.0, 0.0, true, false},    // 50 px: no view test, no marks
        {1000.0, 101.0, 0.0, true, false}, // 10 px: the view test, passed
        {1000.0, 102.0, 0.0, false, false}, // 9.9 px: none
        {1000.0, 3.0, 0.0, true, true},   // 500 px: marks from 180 px
        {1000.0, 3.0, 1.2, true, true},   // open: 50 AU reach, observer inside it
    };
    TStaticPlanet description(301, kSun);
    std::unique_ptr<TDynamicPlanet> body(MakeBody(description, 0.0, 0.5, 0.0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.distance << " " << c.e);
        description.AdoptElements(
            new TSimpleSingleStageElements(c.e, 0.5, 0.0, 0.0, 0.0, 2451545.0, 1.0));
        body->ResetAllCaches();
        LookAtTheSunFrom(c.distance);
        projector.SetScale(c.scale);
        Prepared(*body);
        ASSERT_EQ(body->GetOrbitDrawer() != nullptr, c.drawer);
        if (c.drawer) {
            EXPECT_EQ(body->GetOrbitDrawer()->AreMarksOn(), c.marks);
        }
        situation.Body(kSun)->ReleaseChildOrbitDrawers();
    }
}

TEST_F(OrbitDrawing, ThePenIsResetOnlyWhenTheOrbitPenIsNotOnePixel)
{
    LookAtTheSunFrom(3.0);
    StartFrame();
    TDynamicPlanet& mars = Prepared(*situation.Body(kMars));
    ASSERT_NE(mars.GetOrbitDrawer(), nullptr);
    struct Case {
        float width, height;
        int16_t expectWidth, expectHeight;
    };
    for (const Case& c : {Case{1.0f, 2.0f, 1, 1}, Case{0.5f, 2.0f, 1, 2}}) {
        situation.display.handler.orbitPenWidth = c.width;
        situation.display.handler.orbitPenHeight = c.height;
        mars.DrawOrbit(scene, 1);
        TPenState pen;
        TCorvaneGDI::Instance().GetPenState(pen);
        EXPECT_EQ(pen.width, c.expectWidth);
        EXPECT_EQ(pen.height, c.expectHeight);
    }
    TCorvaneGDI::Instance().SetPenSize(FPoint{1.0f, 1.0f});
}

TEST_F(OrbitDrawing, DegenerateAndHugeOrbitsStayBoundedAndFinite)
{
    struct Case {
        double e, q, inclination, observer;
    };
    // Seen exactly along its pole (the view line is parallel to the plane's normal); a comet
    // orbit in the plane seen along its pole; a 1633 AU orbit seen from 3 AU.
    const Case cases[] = {{0.2, 1.0, 0.0, 3.0}, {1.5, 1.0, 0.0, 3.0}, {0.0, 1633.0, 0.0, 3.0},
                          {0.5, 1.0, 90.0, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.e << " " << c.q << " " << c.inclination);
        TStaticPlanet description(302, kSun);
        std::unique_ptr<TDynamicPlanet> body(MakeBody(description, c.e, c.q, c.inclination));
        LookAtTheSunFrom(c.observer);
        Prepared(*body);
        TOrbitDrawer* drawer = body->GetOrbitDrawer();
        ASSERT_NE(drawer, nullptr);
        EXPECT_LE(drawer->CountPoints(), 260);
        const TOrbitPoint* first = drawer->GetFirstPoint();
        int guard = 0;
        for (const TOrbitPoint* p = first; guard++ < 300; p = p->next) {
            EXPECT_TRUE(std::isfinite(p->anomaly));
            EXPECT_TRUE(std::isfinite(p->windowPoint.v) && std::isfinite(p->windowPoint.h));
            if (p->next == first)
                break;
        }
        drawer->Draw(1);
        drawer->Draw(2);
        situation.Body(kSun)->ReleaseChildOrbitDrawers();
    }
}

} // namespace
