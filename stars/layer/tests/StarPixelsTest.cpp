// The bright stars of the built file drawn through the OpenGL drawer and through the print path:
// each star's brightest pixel lies where the projector puts it.

#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/GLStarCanvas.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "framework/draw/TCorvaneGDI.h"
#include "layers/scene/LayerScene.h"
#include "platform/quicktime/MacResources.h"
#include "render/chunker/TChunker.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/StarShading.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "render/texture/StarTextures.h"
#include "cmake/TestPaths.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using drawertest::DrawerFrameTest;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The print path's port: where each black oval goes.
class RecordingPort : public StarCanvas {
public:
    explicit RecordingPort(TProjector& projector) : mProjector(projector) {}
    Path GetPath() const override { return Path::Port; }
    bool SkyToWindow(const TCartesian& d, FPoint& p) override { return mProjector.SkyToWindowF(4, d, p); }
    double RadiansPerPixel() const override { return 1.0 / mProjector.GetScale(); }
    void PaintOval(const FRect& r) override { centres.push_back(FPoint{(r.top + r.bottom) / 2, (r.left + r.right) / 2}); }
    void DrawLine(const FPoint&, const FPoint&, const TGLColour&) override {}
    std::vector<FPoint> centres;

private:
    TProjector& mProjector;
};

class StarPixels : public DrawerFrameTest {
protected:
    void SetUp() override
    {
        DrawerFrameTest::SetUp();
        std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_GT(bytes.size(), 1000000u) << "build the bright-star file (target nc_star_file) first";
        LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
        THTHeader header(headerStream);
        item = std::make_unique<THTStarsDI>(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())),
            std::string(), header);
        projector = std::make_unique<TFlatProjector>(float(drawertest::kHeight), float(drawertest::kWidth), 0.0, 0.0,
            &host);
        projector->Initialise(60.0 * kDeg, 30.0 * kDeg);
        projector->SetGazeVector(4, Direction(96.0, -4.5), false);
        ReleaseStarTextures();
        SetStarFolderForTesting(TestProgramPath("/Data/Stars"));
    }
    void TearDown() override
    {
        ReleaseStarTextures();
        SetStarFolderForTesting("");
        DrawerFrameTest::TearDown();
    }
    static TCartesian Direction(double raDeg, double decDeg)
    {
        return TCartesian(std::cos(decDeg * kDeg) * std::cos(raDeg * kDeg),
            std::cos(decDeg * kDeg) * std::sin(raDeg * kDeg), std::sin(decDeg * kDeg));
    }
    // Draws every star to 2.00 on the canvas, screen or print path, over a frame of the size.
    void Draw(StarCanvas& canvas, bool printing, int width = drawertest::kWidth,
              int height = drawertest::kHeight)
    {
        TStarLayer layer(nullptr, nullptr);
        layer.GetStarOptions().GetEnabled().SetImmediately(true);
        layer.SetCanvas(&canvas);
        layer.mDrawRect = FRect(0, 0, float(height), float(width));
        layer.mLimitingMagnitude = 200;
        layer.mSizeMagnitude = 600;
        TChunkGridTables tables;
        item->GetGridTables(tables);
        EveryChunk chunker(*item, tables);
        item->ForEachVisibleChunk(&layer, chunker, printing ? item->GetPrintAction() : item->GetDrawAction(),
            item.get());
        FlushStarVertexArrays(); // the pass's stars go out in one batch, as after a scene's layer
    }
    // Where the projector puts the named star (its J2000 place; the time is J2000).
    FPoint Expected(const char* name)
    {
        static const std::map<std::string, std::pair<double, double>> places = {{"Sirius", {101.28717, -16.71611}},
            {"Betelgeuse", {88.79292, 7.40708}}, {"Rigel", {78.63446, -8.20164}}, {"Procyon", {114.82550, 5.22497}}};
        // The record nearest the catalogue place (the file's own direction is what is drawn).
        TCartesian want = Direction(places.at(name).first, places.at(name).second);
        class Nearest : public TChunkActionMixin {
        public:
            void Look(const uint8_t* records, int32_t length, TChunkedLayer*)
            {
                for (int32_t i = 0; i + 28 <= length; i += 28) {
                    HTStarRecord r;
                    std::memcpy(&r, records + i, 28);
                    TCartesian d;
                    r.GetDirection(d);
                    double angle = AngleBetween(d, want, false);
                    if (angle < best && r.GetMagnitude() < 200) {
                        best = angle;
                        found = d;
                    }
                }
            }
            TCartesian want, found;
            double best = 1.0;
        } nearest;
        nearest.want = want;
        TChunkGridTables tables;
        item->GetGridTables(tables);
        EveryChunk chunker(*item, tables);
        item->ForEachVisibleChunk(nullptr, chunker, static_cast<ChunkAction>(&Nearest::Look), &nearest);
        FPoint p;
        EXPECT_TRUE(projector->SkyToWindowF(4, nearest.found, p)) << name;
        return p;
    }
    // The centre of the brightest pixels near a point (a sprite's top may be flat), and how many
    // pixels around it are lit: of the OpenGL frame, or of an off-screen image.
    void Brightest(const FPoint& p, double& outH, double& outV, int& outLit,
                   TScreenEnvironment* image = nullptr, int width = drawertest::kWidth,
                   int height = drawertest::kHeight)
    {
        int best = -1;
        outLit = 0;
        std::vector<std::pair<int, int>> top;
        for (int v = int(p.v) - 6; v <= int(p.v) + 6; ++v)
            for (int h = int(p.h) - 6; h <= int(p.h) + 6; ++h) {
                if (h < 0 || v < 0 || h >= width || v >= height)
                    continue;
                std::vector<int> c;
                if (image != nullptr) {
                    RGBColor rgb;
                    image->GetPixelColour(int16_t(h), int16_t(v), rgb);
                    c = {rgb.red >> 8, rgb.green >> 8, rgb.blue >> 8};
                } else {
                    c = Pixel(h, v);
                }
                int sum = c[0] + c[1] + c[2];
                if (sum > 60)
                    ++outLit;
                if (sum > best) {
                    best = sum;
                    top.clear();
                }
                if (sum == best)
                    top.push_back({h, v});
            }
        outH = outV = 0;
        for (auto [h, v] : top) {
            outH += h + 0.5;
            outV += v + 0.5;
        }
        outH /= double(top.size());
        outV /= double(top.size());
    }

    std::vector<uint8_t> bytes;
    std::unique_ptr<THTStarsDI> item;
    FakeProjectorHost host;
    std::unique_ptr<TFlatProjector> projector;
};

TEST_F(StarPixels, EachBrightStarLightsItsProjectedPlaceAndSiriusIsWidest)
{
    D().BeginSceneDrawing(nullptr);
    D().Clear(TGLColour(0, 0, 0, 1));
    GLStarCanvas canvas(D(), *projector);
    Draw(canvas, false);
    std::map<std::string, int> lit;
    for (const char* name : {"Sirius", "Betelgeuse", "Rigel", "Procyon"}) {
        FPoint p = Expected(name);
        double h = 0, v = 0;
        Brightest(p, h, v, lit[name]);
        EXPECT_LE(std::fabs(h - p.h), 1.0) << name << " h " << p.h;
        EXPECT_LE(std::fabs(v - p.v), 1.0) << name << " v " << p.v;
    }
    EXPECT_GT(lit["Sirius"], lit["Betelgeuse"]);
    EXPECT_GT(lit["Sirius"], lit["Rigel"]);
    EXPECT_GT(lit["Sirius"], lit["Procyon"]);

    RecordingPort port(*projector);
    Draw(port, true);
    for (const char* name : {"Sirius", "Betelgeuse", "Rigel", "Procyon"}) {
        FPoint p = Expected(name);
        bool found = false;
        for (const FPoint& c : port.centres)
            found = found || (std::fabs(c.h - p.h) < 0.01f && std::fabs(c.v - p.v) < 0.01f);
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(StarPixels, StarsShowWithoutTheStarImages)
{
    SetStarFolderForTesting(TestProgramPath("/Data/NoStarImagesHere"));
    D().BeginSceneDrawing(nullptr);
    EXPECT_FALSE(AreStarTexturesLoaded());
    D().Clear(TGLColour(0, 0, 0, 1));
    GLStarCanvas canvas(D(), *projector);
    Draw(canvas, false);
    FPoint p = Expected("Sirius");
    double h = 0, v = 0;
    int lit = 0;
    Brightest(p, h, v, lit);
    EXPECT_GT(lit, 0);
    EXPECT_LE(std::fabs(h - p.h), 1.0);
    EXPECT_LE(std::fabs(v - p.v), 1.0);
}

// An off-screen image of the size in the screen's 32-bit format, black, drawn into.
struct OffscreenImage {
    OffscreenImage(int width, int height)
    {
        PixMap format;
        format.pixelFormat = kBGRAPixelFormat;
        format.pixelSize = 32;
        ok = environment.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, int16_t(height), int16_t(width)},
            Point{0, 0}, &format);
        environment.BeginDraw();
        environment.FillBlack();
    }
    ~OffscreenImage() { environment.EndDraw(); }
    TScreenEnvironment environment;
    bool ok = false;
};

// Without OpenGL the stars are drawn by the processor into the scene's off-screen image: each
// bright star's brightest pixel where the projector puts it and where the OpenGL frame has it,
// Sirius the widest, also on a 512 x 512 view.
TEST_F(StarPixels, WithoutOpenGLTheStarsAreDrawnIntoTheOffscreenImage)
{
    // The large stars are the program's icons.
    int16_t resources = -1;
    ASSERT_EQ(OpenResourceFile(TestProgramPath("/Win32Data.qtr"), &resources), noErr);
    LoadStarIcons();
    CloseResFile(resources);
    ASSERT_NE(gStarIcons[0].icon, nullptr);

    const char* const names[] = {"Sirius", "Betelgeuse", "Rigel", "Procyon"};
    D().BeginSceneDrawing(nullptr);
    D().Clear(TGLColour(0, 0, 0, 1));
    GLStarCanvas gl(D(), *projector);
    Draw(gl, false);
    std::map<std::string, std::pair<double, double>> glCentres;
    for (const char* name : names) {
        double h = 0, v = 0;
        int lit = 0;
        Brightest(Expected(name), h, v, lit);
        glCentres[name] = {h, v};
    }

    OffscreenImage image(drawertest::kWidth, drawertest::kHeight);
    ASSERT_TRUE(image.ok);
    OffscreenStarCanvas canvas(image.environment, TCorvaneGDI::Instance(), *projector);
    Draw(canvas, false);
    for (const char* name : names) {
        const FPoint p = Expected(name);
        double h = 0, v = 0;
        int lit = 0;
        Brightest(p, h, v, lit, &image.environment);
        EXPECT_GT(lit, 0) << name;
        EXPECT_LE(std::fabs(h - p.h), 1.0) << name << " h " << p.h;
        EXPECT_LE(std::fabs(v - p.v), 1.0) << name << " v " << p.v;
        EXPECT_LE(std::fabs(h - glCentres[name].first), 1.0) << name << " against the OpenGL frame";
        EXPECT_LE(std::fabs(v - glCentres[name].second), 1.0) << name << " against the OpenGL frame";
    }

    constexpr int kSide = 512;
    projector = std::make_unique<TFlatProjector>(float(kSide), float(kSide), 0.0, 0.0, &host);
    projector->Initialise(60.0 * kDeg, 60.0 * kDeg);
    projector->SetGazeVector(4, Direction(96.0, -4.5), false);
    OffscreenImage square(kSide, kSide);
    ASSERT_TRUE(square.ok);
    OffscreenStarCanvas squareCanvas(square.environment, TCorvaneGDI::Instance(), *projector);
    Draw(squareCanvas, false, kSide, kSide);
    std::map<std::string, int> lit;
    for (const char* name : names) {
        const FPoint p = Expected(name);
        double h = 0, v = 0;
        Brightest(p, h, v, lit[name], &square.environment, kSide, kSide);
        EXPECT_LE(std::fabs(h - p.h), 1.0) << name << " h " << p.h;
        EXPECT_LE(std::fabs(v - p.v), 1.0) << name << " v " << p.v;
    }
    EXPECT_GT(lit["Sirius"], lit["Betelgeuse"]);
    EXPECT_GT(lit["Sirius"], lit["Rigel"]);
    EXPECT_GT(lit["Sirius"], lit["Procyon"]);
}

// A sky view's scene as the layer sees it: the layer machinery's side and the rendering side.
class CanvasScene : public LayerScene, public TRenderScene {
public:
    explicit CanvasScene(TProjector& projector) : mProjector(projector) {}
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override {}
    int32_t GetFrameNumber() const override { return 1; }
    int16_t GetAutoLimitingMagnitude() override { return 600; }
    TProjector& GetProjector() override { return mProjector; }
    void GetViewRect(FRect& r) const override { r = FRect(0, 0, float(drawertest::kHeight), float(drawertest::kWidth)); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& p) override { p = TCartesian(0, 0, 0); }

private:
    TProjector& mProjector;
};

class PlainScene : public LayerScene {
public:
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override {}
    int32_t GetFrameNumber() const override { return 1; }
    int16_t GetAutoLimitingMagnitude() override { return 600; }
};

// Each draw of the layer in a sky view takes its canvas from the scene: the port when printing,
// the drawer whose frame is open on screen, none without a projector or a drawer.
TEST_F(StarPixels, TheSceneGivesEachDrawItsCanvas)
{
    CanvasScene scene(*projector);
    PlainScene plain;
    D().BeginSceneDrawing(nullptr);
    SetOpenGLRenderer(&D());
    ASSERT_EQ(GetOpenGLRenderer(), &D());
    auto onScreen = MakeSceneStarCanvas(&scene, false);
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(onScreen->GetPath(), StarCanvas::Path::OpenGL);
    auto printed = MakeSceneStarCanvas(&scene, true);
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->GetPath(), StarCanvas::Path::Port);
    EXPECT_EQ(MakeSceneStarCanvas(&plain, false), nullptr);
    EXPECT_EQ(MakeSceneStarCanvas(nullptr, false), nullptr);

    // The canvas draws: Sirius lights its place through the scene's projector.
    D().Clear(TGLColour(0, 0, 0, 1));
    Draw(*onScreen, false);
    double h = 0, v = 0;
    int lit = 0;
    Brightest(Expected("Sirius"), h, v, lit);
    EXPECT_GT(lit, 0);

    SetOpenGLRenderer(nullptr);
    EXPECT_EQ(MakeSceneStarCanvas(&scene, false), nullptr);
}

} // namespace
