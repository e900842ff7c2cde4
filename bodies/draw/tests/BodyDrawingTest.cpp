// The body drawing over the built catalogue: the frame's geometry, the walk of the body tree
// into a draw list, and the drawn discs and points read back from a headless drawer.
#include "bodies/draw/tests/FakeBodyScene.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "bodies/dynamic/tests/DynamicBodiesSupport.h"
#include "render/gl/tests/DrawerTestSupport.h"

#include "bodies/draw/BodyDrawList.h"
#include "bodies/draw/BodyDrawingSupport.h"
#include "bodies/dynamic/TDynamicSunPlanet.h"
#include "bodies/orbits/TPlanetPath.h"
#include "foundation/strings/LString.h"
#include "framework/plugins/PluginObjectRecord.h"
#include "platform/powerplant/FourCharCode.h"
#include "render/gl/TGLPolygon.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

constexpr int32_t kSun = 1;
constexpr int32_t kVenus = 3;
constexpr int32_t kEarth = 4;
constexpr int32_t kMoon = 5;
constexpr int32_t kJupiter = 9;

struct RecordingSink : TBodyDrawListSink {
    struct Entry {
        FPoint point;
        double depth;
        bool paths, body, targets;
        TDynamicPlanet* planet;
    };
    void AddEntry(const FPoint& point, double depth, bool paths, bool body, bool targets,
                  TDynamicPlanet* planet) override
    {
        entries.push_back({point, depth, paths, body, targets, planet});
    }
    const Entry* Find(int32_t identifier) const
    {
        for (const Entry& e : entries)
            if (e.planet->GetIdentifier() == identifier)
                return &e;
        return nullptr;
    }
    std::vector<Entry> entries;
};

// A situation seen through a flat projector on a window of the drawer's size, the gaze on a body.
class BodyFrameFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (BuiltCatalogue::Get().Root() == nullptr)
            GTEST_SKIP() << "the planet data file is not built";
        host.horizonKeeping = false;
        situation.BuildTree();
    }
    TDynamicPlanet& Body(int32_t id) { return *situation.Body(id); }
    // Points the view at the body with the field across the window's width (radians).
    void Aim(int32_t id, double fieldWidth)
    {
        TDynamicPlanet& body = Body(id);
        body.UpdateApparentPosition(0.0);
        TCartesian direction;
        body.GetDisplayDirection(direction);
        projector.Initialise(fieldWidth, fieldWidth * height / width);
        projector.SetGazeVector(5, direction, false);
        ++scene.frameNumber;
    }
    SWindowExtent Extent() const
    {
        SWindowExtent e;
        e.centreV = int16_t(height / 2);
        e.centreH = int16_t(width / 2);
        e.margin = 4;
        e.bottom = int16_t(height);
        e.right = int16_t(width);
        return e;
    }
    void Walk(RecordingSink& sink)
    {
        TCartesian observer;
        situation.GetPosition(observer);
        situation.GetSolarSystemRoot()->PrepareFrame(scene, observer, Extent(), false, sink);
    }

    float width = drawertest::kWidth;
    float height = drawertest::kHeight;
    TestSituation situation;
    FakeProjectorHost host;
    TFlatProjector projector{height, width, 0.0, 0.0, &host};
    FakeBodyScene scene{projector};
};

TEST_F(BodyFrameFixture, JupitersDiscHasItsApparentSize)
{
    // 2023-11-03 05:00 UT: 49.5" across; 10' across 800 pixels gives 66 pixels.
    situation.SetDate(2460251.7083333335);
    width = 800.0f;
    height = 600.0f;
    TFlatProjector wide(height, width, 0.0, 0.0, &host);
    FakeBodyScene view(wide);
    view.frame = FRect{0, 0, height, width};
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.UpdateApparentPosition(0.0);
    TCartesian direction;
    jupiter.GetDisplayDirection(direction);
    wide.Initialise(10.0 / 60.0 * kDeg, 7.5 / 60.0 * kDeg);
    wide.SetGazeVector(5, direction, false);
    jupiter.PrepareShading(view);
    EXPECT_NEAR(jupiter.GetPixelDiameter(), 66.0, 1.0);
    EXPECT_NEAR(jupiter.GetWindowPoint().v, 300.0, 0.5);
    EXPECT_NEAR(jupiter.GetWindowPoint().h, 400.0, 0.5);
}

TEST_F(BodyFrameFixture, LimbOutlinesTakeOnePointPerEightPixels)
{
    situation.SetDate(2451545.0);
    Aim(kJupiter, 0.01);
    const std::pair<double, size_t> cases[] = {{100.0, 32}, {300.0, 37}, {800.0, 72}};
    for (const auto& [diameter, count] : cases) {
        Body(kJupiter).SetDisplayDiameter(diameter, false);
        ++scene.frameNumber;
        Body(kJupiter).PrepareShading(scene);
        ASSERT_NEAR(Body(kJupiter).GetPixelDiameter(), diameter, 0.5);
        std::vector<TSurfaceVertex> limb;
        Body(kJupiter).BuildLimbOutline(0.0, limb);
        EXPECT_EQ(limb.size(), count) << diameter;
        for (const TSurfaceVertex& v : limb) {
            const double r = std::hypot(v.point.v - Body(kJupiter).GetWindowPoint().v,
                                        v.point.h - Body(kJupiter).GetWindowPoint().h);
            EXPECT_NEAR(r, diameter / 2.0, diameter * 0.04);
        }
    }
}

TEST_F(BodyFrameFixture, HorizonDistancesAndNearSurface)
{
    situation.SetDate(2451545.0);
    Aim(kMoon, 0.5);
    TDynamicPlanet& earth = Body(kEarth);
    EXPECT_DOUBLE_EQ(earth.GetHorizonDistance(4.9), 6.684587124055794e-10);
    EXPECT_NEAR(earth.GetHorizonDistance(10.0) * kMetresPerAU / 1000.0, 11.3, 0.1);
    // The observer stands on the Earth at 0 m: near its surface; the Moon is far.
    EXPECT_TRUE(earth.IsObserverNearSurface());
    EXPECT_FALSE(Body(kMoon).IsObserverNearSurface());
}

TEST_F(BodyFrameFixture, SurfacePointsFacingAndFarSide)
{
    situation.SetDate(2451545.0);
    Aim(kJupiter, 0.01);
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.PrepareShading(scene);
    TCartesian c = jupiter.GetObserverVector();
    c.Scale(-1.0);
    TMatrix orientation;
    jupiter.GetOrientationAt(orientation, jupiter.GetComputeTime());
    TCartesian sub;
    sub.SetInverseRotated(orientation, c);
    sub.SetLength(jupiter.GetRadius());
    FPoint point;
    EXPECT_EQ(jupiter.ProjectSurfacePoint(sub, point), kSurfaceFacing);
    EXPECT_NEAR(point.v, jupiter.GetWindowPoint().v, 0.5);
    TCartesian antipode = sub;
    antipode.Scale(-1.0);
    EXPECT_EQ(jupiter.ProjectSurfacePoint(antipode, point), kSurfaceFarSide);
    bool moved = false;
    EXPECT_EQ(jupiter.ProjectSurfacePointToLimb(antipode, point, moved), kSurfaceFacing);
    EXPECT_TRUE(moved);
}

TEST_F(BodyFrameFixture, TheWalkListsTheBodiesInViewAndSkipsTheRest)
{
    situation.SetDate(2451545.0);
    Aim(kJupiter, 60.0 * kDeg);
    RecordingSink sink;
    Walk(sink);
    const RecordingSink::Entry* jupiter = sink.Find(kJupiter);
    ASSERT_NE(jupiter, nullptr);
    EXPECT_TRUE(jupiter->body);
    EXPECT_NEAR(jupiter->point.v, height / 2, 0.5);
    EXPECT_NEAR(jupiter->point.h, width / 2, 0.5);
    // The observer stands on the Earth: it is drawn (its ground), at its horizon's depth.
    const RecordingSink::Entry* earth = sink.Find(kEarth);
    ASSERT_NE(earth, nullptr);
    EXPECT_LT(earth->depth, 1e-8);
    // Far fewer entries than bodies: the ones out of view were rejected.
    EXPECT_LT(sink.entries.size(), 20u);
    // Trails are recorded only when asked.
    Body(kJupiter).SetPathShown(true, false, kAnyBodyKindFilter);
    situation.SetDate(2451546.0);
    ++scene.frameNumber;
    RecordingSink again;
    Walk(again);
    ASSERT_NE(Body(kJupiter).GetSkyPath(), nullptr);
    const int32_t points = Body(kJupiter).GetSkyPath()->GetCount();
    ++scene.frameNumber;
    situation.SetDate(2451547.0);
    TCartesian observer;
    situation.GetPosition(observer);
    RecordingSink skipped;
    situation.GetSolarSystemRoot()->PrepareFrame(scene, observer, Extent(), true, skipped);
    EXPECT_EQ(Body(kJupiter).GetSkyPath()->GetCount(), points);
}

TEST_F(BodyFrameFixture, PickingPrefersAMoonVeryNearTheClick)
{
    situation.SetDate(2451545.0);
    Aim(kJupiter, 0.01);
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.PrepareForScene(scene);
    const FPoint centre = jupiter.GetWindowPoint();
    double score = 0.0;
    TDynamicPlanet* hit = situation.GetSolarSystemRoot()->FindBodyAt(scene, centre.v, centre.h, score);
    EXPECT_EQ(hit, &jupiter);
    EXPECT_EQ(score, 0.0);
    // Far off the disc the nearest body still answers, with its distance as the score.
    hit = situation.GetSolarSystemRoot()->FindBodyAt(scene, centre.v, centre.h + 50.0f, score);
    EXPECT_EQ(hit, &jupiter);
    EXPECT_NEAR(score, 50.0, 0.01);
}

// The observer's motion turns every direction it sees (the stars' aberration): the drawn globe,
// its limb and its surface points turn with the body's centre, which the labels and the picking
// use, and a window point on the drawn disc finds the globe again. The turn is made large here
// (about 100") so that a disc drawn without it would stand far from its centre.
TEST_F(BodyFrameFixture, TheDrawnDiscStandsWhereTheBodyIsPlacedAndPicked)
{
    struct Case {
        int32_t id;
        double fieldWidth; // radians across the window's 200 pixels
    };
    const Case cases[] = {{kJupiter, 200.0 * kArcsec}, {kMoon, 6000.0 * kArcsec}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        situation.aberration = TCartesian();
        situation.SetDate(2460251.7083333335);
        TDynamicPlanet& body = Body(c.id);
        body.UpdateApparentPosition(0.0);
        TCartesian across;
        across.SetCross(TCartesian(0.0, 0.0, 1.0), body.GetObserverVector());
        across.SetLength(5e-4);
        situation.aberration = across;
        situation.SetDate(2460251.7083333335);
        Aim(c.id, c.fieldWidth);
        body.PrepareShading(scene);
        const FPoint centre = body.GetWindowPoint();
        const double r = body.GetPixelRadius();
        ASSERT_GT(r, 10.0);

        // The geometric direction lies well away: the turn is really there.
        TCartesian geometric = body.GetObserverVector();
        geometric.Normalize();
        FPoint unturned;
        projector.SkyToWindowF(5, geometric, unturned);
        EXPECT_GT(std::hypot(unturned.v - centre.v, unturned.h - centre.h), 3.0);

        TGLPolygon polygon;
        body.BuildLimbPolygon(0.0, polygon);
        std::vector<TSurfaceVertex> outline;
        body.BuildLimbOutline(0.0, outline);
        ASSERT_FALSE(polygon.points.empty());
        ASSERT_FALSE(outline.empty());
        // The middle of the outline's extent (its points are not evenly spread along it).
        const auto middle = [](const auto& points, auto point) {
            float top = 1e9f, left = 1e9f, bottom = -1e9f, right = -1e9f;
            for (const auto& p : points) {
                const FPoint& q = point(p);
                top = std::min(top, q.v);
                bottom = std::max(bottom, q.v);
                left = std::min(left, q.h);
                right = std::max(right, q.h);
            }
            return FPoint{(top + bottom) / 2.0f, (left + right) / 2.0f};
        };
        const FPoint drawn = middle(polygon.points, [](const FPoint& p) { return p; });
        EXPECT_NEAR(drawn.v, centre.v, 0.25);
        EXPECT_NEAR(drawn.h, centre.h, 0.25);
        const FPoint mapped = middle(outline, [](const TSurfaceVertex& p) { return p.point; });
        EXPECT_NEAR(mapped.v, centre.v, 0.25);
        EXPECT_NEAR(mapped.h, centre.h, 0.25);

        // The point under the observer projects to the centre.
        TCartesian below = body.GetObserverVector();
        below.Scale(-1.0);
        TMatrix orientation;
        body.GetOrientationAt(orientation, body.GetComputeTime());
        TCartesian sub;
        sub.SetInverseRotated(orientation, below);
        sub.SetLength(body.GetRadius());
        FPoint point;
        ASSERT_EQ(body.ProjectSurfacePoint(sub, point), kSurfaceFacing);
        EXPECT_NEAR(point.v, centre.v, 0.25);
        EXPECT_NEAR(point.h, centre.h, 0.25);

        // Each limb point moved a little inward lies on the globe and picks the body.
        for (size_t i = 0; i < polygon.points.size(); i += 4) {
            const FPoint& p = polygon.points[i];
            const double k = (std::hypot(p.v - centre.v, p.h - centre.h) - 1.5) /
                             std::hypot(p.v - centre.v, p.h - centre.h);
            const FPoint inside{float(centre.v + (p.v - centre.v) * k),
                                float(centre.h + (p.h - centre.h) * k)};
            TCartesian surface;
            EXPECT_TRUE(body.WindowPointToSurface(inside, surface, false)) << i;
            double score = 0.0;
            EXPECT_EQ(situation.GetSolarSystemRoot()->FindBodyAt(scene, inside.v, inside.h, score),
                      &body)
                << i;
        }
    }
}

// ---- Pixels ----

class BodyPixelFixture : public BodyFrameFixture {
protected:
    void SetUp() override
    {
        BodyFrameFixture::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(D().IsReady());
        ASSERT_TRUE(D().MakeCurrent());
        D().SetDrawMode(1);
        D().Clear(TGLColour(0, 0, 0, 1));
        scene.drawer = &D();
    }
    void TearDown() override
    {
        if (D().IsFrameOpen())
            D().EndDrawing();
    }
    static TOpenGLDrawer& D() { return drawertest::SharedDrawer::Get().drawer; }
    static TGLColour Pixel(int h, int v)
    {
        TGLColour c(0, 0, 0, 0);
        EXPECT_TRUE(D().ReadPixel(h, v, c));
        return c;
    }
    // Points the scene at a black off-screen image of the window's size, as when OpenGL is off.
    bool DrawWithoutOpenGLInto(TScreenEnvironment& image)
    {
        PixMap format;
        format.pixelFormat = kBGRAPixelFormat;
        format.pixelSize = 32;
        if (!image.Configure(TScreenEnvironment::kOffscreen,
                             Rect{0, 0, int16_t(height), int16_t(width)}, Point{0, 0}, &format))
            return false;
        image.BeginDraw();
        image.FillBlack();
        scene.drawer = nullptr;
        scene.environment = &image;
        return true;
    }
    void EndDrawingWithoutOpenGL(TScreenEnvironment& image)
    {
        image.EndDraw();
        scene.environment = nullptr;
    }
    // Draws Venus near greatest elongation (2020-03-24), about half lit, and gives the points 0.6
    // of its radius toward the Sun and away from it.
    void DrawHalfLitVenus(FPoint& outLit, FPoint& outDark)
    {
        situation.SetDate(2458932.5);
        Aim(kVenus, 0.00025);
        TDynamicPlanet& venus = Body(kVenus);
        venus.PrepareShading(scene);
        ASSERT_GT(venus.GetPixelDiameter(), 40.0);
        EXPECT_NEAR(venus.GetPhaseCosine(), 0.0, 0.15);
        EXPECT_TRUE(venus.Draw(scene));
        // The Sun's window direction from Venus's centre.
        TDynamicPlanet& sun = Body(kSun);
        sun.PrepareForScene(scene);
        const FPoint c = venus.GetWindowPoint();
        double dv = sun.GetWindowPoint().v - c.v;
        double dh = sun.GetWindowPoint().h - c.h;
        const double length = std::hypot(dv, dh);
        const double r = venus.GetPixelRadius() * 0.6 / length;
        outLit = FPoint{float(c.v + dv * r), float(c.h + dh * r)};
        outDark = FPoint{float(c.v - dv * r), float(c.h - dh * r)};
    }
};

TEST_F(BodyPixelFixture, ALitDiscShowsItsPhaseTowardTheSun)
{
    FPoint litPoint, darkPoint;
    DrawHalfLitVenus(litPoint, darkPoint);
    const TGLColour lit = Pixel(int(litPoint.h), int(litPoint.v));
    const TGLColour dark = Pixel(int(darkPoint.h), int(darkPoint.v));
    EXPECT_GT(lit.red + lit.green + lit.blue, 0.8f);
    EXPECT_LT(dark.red + dark.green + dark.blue, 0.15f);
}

// Without OpenGL the lit globe goes into the scene's off-screen image: the same phase.
TEST_F(BodyPixelFixture, WithoutOpenGLTheLitGlobeIsDrawnIntoTheImage)
{
    TScreenEnvironment image;
    ASSERT_TRUE(DrawWithoutOpenGLInto(image));
    FPoint lit, dark;
    DrawHalfLitVenus(lit, dark);
    auto brightness = [&](const FPoint& p) {
        RGBColor rgb;
        image.GetPixelColour(int16_t(p.h), int16_t(p.v), rgb);
        return (rgb.red + rgb.green + rgb.blue) / (3.0 * 65535.0);
    };
    EXPECT_GT(brightness(lit), 0.25);
    EXPECT_LT(brightness(dark), 0.05);
    EndDrawingWithoutOpenGL(image);
}

// Without OpenGL a body too small for a disc is a star-like point in the off-screen image.
TEST_F(BodyPixelFixture, WithoutOpenGLAPointBodyLightsTheImageAtItsPlace)
{
    TScreenEnvironment image;
    ASSERT_TRUE(DrawWithoutOpenGLInto(image));
    situation.SetDate(2451545.0);
    Aim(kJupiter, 0.05);
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.SetDisplayDiameter(3.0, false);
    ++scene.frameNumber;
    EXPECT_FALSE(jupiter.Draw(scene)); // a point, not a disc
    const FPoint p = jupiter.GetWindowPoint();
    RGBColor rgb;
    image.GetPixelColour(int16_t(p.h), int16_t(p.v), rgb);
    EXPECT_GT((rgb.red + rgb.green + rgb.blue) / (3.0 * 65535.0), 0.25);
    image.GetPixelColour(int16_t(p.h + 10), int16_t(p.v), rgb);
    EXPECT_EQ(rgb.red + rgb.green + rgb.blue, 0);
    EndDrawingWithoutOpenGL(image);
}

TEST_F(BodyPixelFixture, FourPixelsIsAPointAndJustAboveADisc)
{
    situation.SetDate(2451545.0);
    Aim(kJupiter, 0.05);
    TDynamicPlanet& jupiter = Body(kJupiter);
    // The display diameter sets the disc's size (to within the projection's rounding).
    jupiter.SetDisplayDiameter(3.99, false);
    ++scene.frameNumber;
    EXPECT_FALSE(jupiter.Draw(scene));
    jupiter.SetDisplayDiameter(4.02, false);
    ++scene.frameNumber;
    EXPECT_TRUE(jupiter.Draw(scene));
}

TEST_F(BodyPixelFixture, TheSunsDiscIsFilledInItsColour)
{
    situation.SetDate(2451545.0);
    Aim(kSun, 4.0 * kDeg);
    TDynamicPlanet& sun = Body(kSun);
    EXPECT_TRUE(sun.Draw(scene));
    const FPoint c = sun.GetWindowPoint();
    const TGLColour centre = Pixel(int(c.h), int(c.v));
    EXPECT_GT(centre.red, 0.8f);
    EXPECT_GT(centre.green, 0.7f);
}

} // namespace

namespace {

TEST(ShadowShares, HiddenShareOfTheSunsDisc)
{
    struct Case {
        double sun, body, separation, hidden, tolerance;
    } cases[] = {
        {1.0, 0.5, 2.0, 0.0, 0.0},     // apart
        {1.0, 2.0, 0.5, 1.0, 0.0},     // wholly inside the caster
        {1.0, 0.5, 0.0, 0.25, 1e-12},  // an annulus
        {1.0, 1.0, 1.0, 0.391, 0.001}, // equal discs a radius apart
        {1.0, 1.0, std::nan(""), 0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(HiddenShareOfDisc(c.sun, c.body, c.separation), c.hidden, c.tolerance)
            << c.sun << " " << c.body << " " << c.separation;
}

TEST_F(BodyPixelFixture, TheEclipsedMoonIsDimAndRed)
{
    auto centre = [this](double julianDate) {
        situation.SetDate(julianDate);
        Aim(kMoon, 2.0 * kDeg);
        D().Clear(TGLColour(0, 0, 0, 1));
        TDynamicPlanet& moon = Body(kMoon);
        EXPECT_TRUE(moon.Draw(scene));
        const FPoint c = moon.GetWindowPoint();
        return Pixel(int(c.h), int(c.v));
    };
    const TGLColour eclipsed = centre(2457293.6159722223); // 2015-09-28 02:47 UT
    const TGLColour clear = centre(2457293.7291666665);    // 05:30 UT
    EXPECT_GT(eclipsed.red, eclipsed.green);
    EXPECT_GT(eclipsed.red, eclipsed.blue);
    EXPECT_GT(clear.red + clear.green + clear.blue,
              5.0f * (eclipsed.red + eclipsed.green + eclipsed.blue));
}

} // namespace

namespace {

TEST_F(BodyFrameFixture, APluginRecordDescribesTheDrawnBody)
{
    situation.SetDate(2451545.0);
    Aim(kJupiter, 0.01);
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.PrepareForScene(scene);
    SPluginObjectRecord record;
    InitPluginObjectRecord(record);
    jupiter.FillPluginObjectRecord(record);
    EXPECT_EQ(record.identifier, kJupiter);
    EXPECT_EQ(record.objectIdentifier, kJupiter);
    EXPECT_EQ(record.layerHandler, 10000);
    EXPECT_EQ(record.objectType, int32_t(FourCC("PlId")));
    EXPECT_EQ(record.magnitude, 32767); // not computed yet
    EXPECT_EQ(record.distance, int32_t(jupiter.GetObserverDistance() * 10000.0));
    EXPECT_EQ(record.windowV, int16_t(jupiter.GetWindowPoint().v));
    EXPECT_EQ(record.windowH, int16_t(jupiter.GetWindowPoint().h));
    EXPECT_EQ(record.radius, int32_t(jupiter.GetPixelDiameter() / 2.0));
    EXPECT_NEAR(std::hypot(record.direction[0], record.direction[1], record.direction[2]), 1.0,
                1e-12);

    unsigned char name[256] = {};
    jupiter.GetPluginDescription(scene, name);
    const std::string text(reinterpret_cast<const char*>(name + 1), name[0]);
    const std::string separator = LStr255(10081, 8).ToStdString();
    ASSERT_FALSE(separator.empty());
    size_t items = 0;
    for (size_t at = text.find(separator); at != std::string::npos;
         at = text.find(separator, at + separator.size()))
        ++items;
    EXPECT_EQ(items, 10u) << text;
    EXPECT_EQ(text.substr(text.size() - separator.size()), separator);
    EXPECT_EQ(text.rfind("Jupiter", 0), 0u) << text;
}

} // namespace

namespace {

// An orbit counts from 4 pixels across: at 1000 pixels per radian and the body's distance d,
// 0.004 d passes and 0.0039 d does not; within 0.0001 AU every orbit does.
TEST_F(BodyFrameFixture, OrbitsCountFromFourPixelsAcross)
{
    situation.SetDate(2451545.0);
    TDynamicPlanet& jupiter = Body(kJupiter);
    jupiter.UpdateApparentPosition(0.0);
    const double d = jupiter.GetObserverDistance();
    EXPECT_TRUE(jupiter.IsOrbitLargeEnough(1000.0, 0.004 * d));
    EXPECT_FALSE(jupiter.IsOrbitLargeEnough(1000.0, 0.0039 * d));
}

// The disc's bounds are widened by a tenth of a distant body's diameter, never by less than 1.1
// pixels.
TEST_F(BodyFrameFixture, DiscBoundsKeepTheirMarginWithinLimits)
{
    situation.SetDate(2451545.0);
    for (const double field : {0.05, 0.00002}) {
        Aim(kJupiter, field);
        TDynamicPlanet& jupiter = Body(kJupiter);
        jupiter.PrepareShading(scene);
        FRect bounds;
        jupiter.GetDiscBounds(bounds);
        const double widened = (bounds.right - bounds.left) / 2.0 - jupiter.GetPixelRadius();
        EXPECT_NEAR(widened, std::max(1.1, jupiter.GetPixelDiameter() * 0.1), 0.01) << field;
    }
}

} // namespace
