// FindConstellationAt over uniformly random directions (target: at least 2 million lookups a
// second on one core), the name search over every figure (target: at most 1 ms), building the
// constellation data item with both built figure sets loaded (target: at most 30 ms), and the
// standard set's figures drawn into an all-sky 1024 x 768 OpenGL frame (target: at most 4 ms on
// llvmpipe, glFinish included). In a 1024 x 768 fisheye view at the widest field: the frame with
// boundaries, figures and names on against the same frame with the layer showing nothing
// (target: at most 10 ms with them, glFinish included), and the layer's own work in that frame
// (marking, projection and clipping) drawn into a port that only counts (target: at most 3 ms).

#include "guides/constellations/TConstellationDI.h"

#include "astro/location/HomeLocation.h"
#include "astro/location/TPlanetLocation.h"
#include "bench/skyview/BenchSky.h"
#include "framework/draw/TDrawingPort.h"
#include "framework/panes/ViewResources.h"
#include "framework/shell/ShellGlobals.h"
#include "framework/shell/WinMain.h"
#include "framework/windows/LWindow.h"
#include "framework/windows/WindowEnvironment.h"
#include "guides/constellations/TConstellationLH.h"
#include "guides/constellations/TConstellationOptions.h"
#include "layers/framework/TLHList.h"
#include "layers/handlers/TStandInLH.h"
#include "skyview/scene/TScene.h"
#include "skyview/situation/TSituation.h"

#include "guides/asterisms/AsterismHost.h"
#include "guides/constellations/TConstellationLayer.h"
#include "layers/selection/TSearchQuery.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacResources.h"
#include "platform/quicktime/QuickDraw.h"
#include "render/colour/TClippedPen.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/projection/TAngularFisheyeProjector.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/TRenderScene.h"
#include "render/projection/tests/FakeProjectorHost.h"

#include <GL/gl.h>

#include "cmake/TestPaths.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

bool UseResources(benchmark::State& state)
{
    static const OSErr result = OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    if (result != 0 || GetResource(FourCharCode(0x436F4432), 0) == nullptr) {
        state.SkipWithError("build the resource file with the constellation data first");
        return false;
    }
    return true;
}

void FindConstellationAt(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    TConstellationDI item;
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0), angle(0.0, 2.0 * M_PI);
    std::vector<TCartesian> directions(1 << 16);
    for (TCartesian& d : directions) {
        const double z = uniform(engine), a = angle(engine), r = std::sqrt(1.0 - z * z);
        d = TCartesian(r * std::cos(a), r * std::sin(a), z);
    }
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.FindConstellationAt(directions[next]));
        next = (next + 1) & (directions.size() - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FindConstellationAt);

void BuildAndLoadFigureSets(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    for (auto _ : state) {
        TConstellationDI item;
        item.LoadFigureSets(TestProgramPath("/Data/Figures/"));
        benchmark::DoNotOptimize(item.GetFigureSets().size());
    }
}
BENCHMARK(BuildAndLoadFigureSets)->Unit(benchmark::kMillisecond);

// An empty query under scope 1003: every figure and asterism of both built sets becomes a
// selection (140). Target: at most 1 ms.
void SearchAllNames(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    TConstellationDI item;
    item.LoadFigureSets(TestProgramPath("/Data/Figures/"));
    TConstellationLayer layer(nullptr, nullptr, &item);
    for (auto _ : state) {
        TSearchQuery query(LStr255(""), kMatchContains, 1003, 50);
        TArray<TSelection*> results;
        layer.SearchNames(&query, results);
        for (int32_t i = 1; i <= results.GetCount(); ++i)
            delete results[i];
        benchmark::DoNotOptimize(results.GetCount());
    }
}
BENCHMARK(SearchAllNames)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

constexpr int16_t kFrameWidth = 1024;
constexpr int16_t kFrameHeight = 768;

// The layer's side of the figure drawing: white lines 1.5 pixels wide, no labels.
class FigureHost : public AsterismDrawingHost
{
public:
    AsterismFrame GetFrame(TRenderScene*) const override
    {
        AsterismFrame frame;
        frame.hasStars = true;
        return frame;
    }
    double GetStickFigureLevel() const override { return 1.0; }
    double GetLabelLevel() const override { return 1.0; }
    double GetStickFigureLineWidth() const override { return 1.5; }
    void SetStickFigureColour(TRenderScene*) override
    {
        const RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
        RGBForeColor(&white);
    }
    int32_t GetFigureSetID() const override { return chosen; }
    void DrawConstellationLabel(TRenderScene*, const TCartesian&, const LString&, const LString&,
                                uint8_t, double) override
    {
    }
    int32_t chosen = 0;
};

class FrameScene : public TRenderScene
{
public:
    explicit FrameScene(TProjector& projector) : mProjector(projector) {}
    TProjector& GetProjector() override { return mProjector; }
    void GetViewRect(FRect& r) const override { r = FRect(0, 0, kFrameHeight, kFrameWidth); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& p) override { p = TCartesian(0, 0, 0); }

private:
    TProjector& mProjector;
};

// The standard set's 89 figures in one 1024 x 768 frame, cleared first and ended with glFinish.
// Target: at most 4 ms on llvmpipe. Argument 0: the all-sky frame, the angular fisheye with 180
// degrees across the height (the whole hemisphere in front, about half the figures drawn and the
// others culled); 1: a 180-degree flat view. The counters give the figures with a line wholly in
// the frame and the lit pixels of a frame.
void DrawAllFigures(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    static drawertest::TTestPane* pane = new drawertest::TTestPane(kFrameWidth, kFrameHeight);
    static TOpenGLDrawer* drawer = [] {
        auto* d = new TOpenGLDrawer;
        d->AttachToPane(pane);
        return d;
    }();
    if (!drawer->IsReady()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    TConstellationDI item;
    item.LoadFigureSets(TestProgramPath("/Data/Figures/"));
    FigureHost host;
    host.chosen = item.GetStandardSetID();
    FakeProjectorHost projectorHost;
    projectorHost.homeField = 2.0 * M_PI; // no field narrower than asked for
    std::unique_ptr<TProjector> projector;
    if (state.range(0) == 0) {
        projector = std::make_unique<TAngularFisheyeProjector>(float(kFrameHeight),
                                                               float(kFrameWidth), 0.0, 0.0,
                                                               &projectorHost);
        projector->Initialise(4.0 / 3.0 * M_PI, M_PI);
    } else {
        projector = std::make_unique<TFlatProjector>(float(kFrameHeight), float(kFrameWidth), 0.0,
                                                     0.0, &projectorHost);
        projector->Initialise(M_PI, 0.75 * M_PI);
    }
    projector->SetGazeVector(4, TCartesian(0.0, 1.0, 0.0), false);
    FrameScene scene(*projector);
    gClippedPen.SetClipRect(TRect32(0, 0, kFrameHeight, kFrameWidth));
    for (auto _ : state) {
        drawer->MakeCurrent();
        SetOpenGLRenderer(drawer);
        drawer->SetDrawMode(1);
        drawer->Clear(TGLColour(0, 0, 0, 1));
        item.DrawChosenFigures(&scene, &host);
        glFinish();
        SetOpenGLRenderer(nullptr);
        drawer->EndDrawing();
    }
    // One frame more, read back before it ends: its lit pixels show that the figures are there.
    drawer->MakeCurrent();
    SetOpenGLRenderer(drawer);
    drawer->SetDrawMode(1);
    drawer->Clear(TGLColour(0, 0, 0, 1));
    item.DrawChosenFigures(&scene, &host);
    std::vector<uint8_t> pixels(size_t(kFrameWidth) * kFrameHeight * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kFrameWidth, kFrameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    SetOpenGLRenderer(nullptr);
    drawer->EndDrawing();
    size_t lit = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        lit += pixels[i] > 64 ? 1 : 0;
    state.counters["lit_pixels"] = double(lit);
    // The figures with a line whose two stars both fall inside the frame.
    size_t inFrame = 0;
    const AsterismFrame frame = host.GetFrame(&scene);
    for (const auto& figure : item.GetFigureSets()[1]->GetAsterisms())
        for (const auto& line : figure->GetLines()) {
            FPoint a, b;
            auto inside = [](const FPoint& p) {
                return p.h >= 0 && p.v >= 0 && p.h < kFrameWidth && p.v < kFrameHeight;
            };
            if (line->GetEndA().GetWindowPoint(frame, &scene, a) &&
                line->GetEndB().GetWindowPoint(frame, &scene, b) && inside(a) && inside(b)) {
                ++inFrame;
                break;
            }
        }
    state.counters["figures_in_frame"] = double(inFrame);
}
BENCHMARK(DrawAllFigures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

struct ConstellationWorld {
    TLHList handlers;
    TConstellationLH* handler = nullptr;
    std::unique_ptr<TSituation> situation;
    ConstellationWorld()
    {
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        RegisterFrameworkClasses();
        RegisterFrameworkWindowClasses();
        if (MainWindow == nullptr)
            MainWindow = CreateMainWindow();
        handler = new TConstellationLH();
        handler->GetDataItem()->LoadFigureSets(TestProgramPath("/Data/Figures/"));
        handlers.AddHandler(handler);
        handlers.AddHandler(new TStandInLH(9000, 9000, "Stars"));
        TLHList::SetProgramList(&handlers);
        TPlanetLocation home(kEarthID);
        SetDefaultPlanetLocation(&home);
        situation = std::make_unique<TSituation>(nullptr, true);
    }
    static ConstellationWorld& Get()
    {
        static ConstellationWorld* sWorld = new ConstellationWorld;
        TLHList::SetProgramList(&sWorld->handlers);
        return *sWorld;
    }
    TConstellationLayer* Layer() const
    {
        return dynamic_cast<TConstellationLayer*>(situation->FindLayerById(TConstellationLH::kID));
    }
};

// A 1024 x 768 view in the angular fisheye (the projection of domes and all-sky views) at the
// widest field a sky view takes (its home field, 100 degrees across), aimed along the ecliptic
// at Orion.
struct AllSky : BenchSky {
    AllSky() : BenchSky(ConstellationWorld::Get().situation.get(), kFrameWidth, kFrameHeight)
    {
        scene->SetProjection(kFisheyeProjection, 0.0, 0.0, M_PI, M_PI);
        scene->SetFieldOfViewNow(M_PI, M_PI);
        scene->GetProjector().SetGazeVector(TConstellationLayer::kFrame,
                                            TCartesian(0.1045, 0.9945, 0.0349), true);
    }
};

void ShowConstellations(TConstellationLayer& layer, bool on)
{
    TConstellationOptions& options = layer.GetConstellationOptions();
    options.SetDefaults();
    options.mBoundaries.SetImmediately(on);
    options.mStickFigures.SetImmediately(on);
    options.GetLabelsSwitch().SetImmediately(on);
}

// The world's constellation layer with every drawing switched on or off, or null (and the
// benchmark skipped) when the world has none.
TConstellationLayer* ShownLayer(benchmark::State& state, bool on)
{
    TConstellationLayer* layer = ConstellationWorld::Get().Layer();
    if (layer == nullptr) {
        state.SkipWithError("no constellation layer");
        return nullptr;
    }
    ShowConstellations(*layer, on);
    return layer;
}

void ConstellationFrames(benchmark::State& state, bool on)
{
    if (!UseResources(state))
        return;
    AllSky sky;
    TConstellationLayer* layer = ShownLayer(state, on);
    if (layer == nullptr)
        return;
    for (auto _ : state) {
        sky.scene->ForceRedraw();
        sky.scene->DrawNow();
        glFinish();
    }
    ShowConstellations(*layer, false);
}

void BM_AllSkyFrameWithConstellations(benchmark::State& state) { ConstellationFrames(state, true); }
BENCHMARK(BM_AllSkyFrameWithConstellations)->Unit(benchmark::kMillisecond);

void BM_AllSkyFrameWithoutConstellations(benchmark::State& state) { ConstellationFrames(state, false); }
BENCHMARK(BM_AllSkyFrameWithoutConstellations)->Unit(benchmark::kMillisecond);

// A drawing port that only counts the lines it is given.
class CountingPort : public TDrawingPort
{
public:
    CountingPort() { SetDrawingPort(this); }
    ~CountingPort() override { SetDrawingPort(nullptr); }
    void DrawLine(const FPoint&, const FPoint&, const FColour&, float, uint16_t) override { ++lines; }
    void GetPenState(TPenState& outState) const override { outState = pen; }
    void GetForeColour(RGBColor& outColour) const override { outColour = foreColour; }
    void SetForeColour(const RGBColor& colour) override { foreColour = colour; }
    double GetOpacity() const override { return 1.0; }
    int64_t lines = 0;
    TPenState pen;
    RGBColor foreColour{0, 0, 0};
};

// The layer's Draw for the same view outside a frame (argument 0: boundaries, figures and
// names; 1: boundaries alone; 2: figures alone): the grid pass marks the constellations in
// view, the boundaries and figures are projected and clipped, and the lines go to the counting
// port (the names measure and draw through the port's text, which has no device here).
void BM_ConstellationLayerWork(benchmark::State& state)
{
    if (!UseResources(state))
        return;
    AllSky sky;
    TConstellationLayer* layer = ShownLayer(state, true);
    if (layer == nullptr)
        return;
    // Argument 1: boundaries only; 2: figures only.
    if (state.range(0) == 2)
        layer->GetConstellationOptions().mBoundaries.SetImmediately(false);
    if (state.range(0) == 1)
        layer->GetConstellationOptions().mStickFigures.SetImmediately(false);
    gClippedPen.SetClipRect(TRect32(0, 0, kFrameHeight, kFrameWidth));
    const TRect32 area(0, 0, kFrameHeight, kFrameWidth);
    CountingPort port;
    for (auto _ : state)
        layer->Draw(sky.scene, area, false);
    state.counters["lines"] = benchmark::Counter(double(port.lines), benchmark::Counter::kAvgIterations);
    double width = 0.0, height = 0.0;
    sky.scene->GetProjector().GetFieldOfView(width, height, false);
    state.counters["field_degrees"] = width * 180.0 / M_PI;
    ShowConstellations(*layer, false);
}
BENCHMARK(BM_ConstellationLayerWork)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
