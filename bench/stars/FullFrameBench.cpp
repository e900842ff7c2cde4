// Star frames on llvmpipe, each cleared first and ended with glFinish so that the rasterizer's
// work is inside the time, the stars seen from the Earth (parallax and aberration) and drawn in
// batches (the stars over the frame's edges in their own) at the pass's end:
// - DrawFullFrame: every chunk of the bright-star file walked into one 1920 x 1080 frame (flat
//   projection, 90 degrees wide, limit 6.50, proper motion at T = 0.5) through the draw action,
//   without a drawn-object hook, with one (at most 10 % more) and with one that takes texts;
// - DrawSkyWindowFrame: the first sky window's frame, 1920 x 1080, the star layer made by its
//   handler drawing the chunks its chunker finds in view, as a scene draws it. Target: at most
//   10 ms a frame on one core.

#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/GLStarCanvas.h"
#include "stars/layer/TStarLH.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "framework/draw/TCorvaneGDI.h"
#include "layers/scene/DrawnObjectHooks.h"
#include "layers/scene/LayerScene.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/projection/TRenderScene.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "render/chunker/TChunker.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "render/offscreen/PixelFormats.h"
#include "render/offscreen/StarShading.h"
#include "render/offscreen/TScreenEnvironment.h"
#include "render/projection/TFlatProjector.h"
#include "render/projection/tests/FakeProjectorHost.h"
#include "render/texture/StarTextures.h"
#include "cmake/TestPaths.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int16_t kWidth = 1920;
constexpr int16_t kHeight = 1080;
constexpr double kDeg = std::numbers::pi / 180.0;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_ERASEBKGND ? 1 : DefWindowProcA(hwnd, message, wParam, lParam);
}

class FramePane : public TOpenGLPane {
public:
    FramePane()
    {
        for (const char* name : {"LViewClass", "StarFrameBenchParent"}) {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = Proc;
            wc.lpszClassName = name;
            RegisterClassExA(&wc);
        }
        mParent = CreateWindowExA(0, "StarFrameBenchParent", "", WS_POPUP, 0, 0, kWidth, kHeight, nullptr,
            nullptr, nullptr, nullptr);
    }
    HWND GetHWND() const override { return mOwn; }
    HWND GetSuperviewHWND() const override { return mParent; }
    bool GetFrameInPort(TRect16& out) const override
    {
        out = TRect16{0, 0, kHeight, kWidth};
        return true;
    }
    void GetFrameSize(int16_t& w, int16_t& h) const override
    {
        w = kWidth;
        h = kHeight;
    }
    void GetFrameInLocal(TRect32& out) const override { out = TRect32(0, 0, kHeight, kWidth); }
    void SetHWND(HWND window) override { mOwn = window; }
    void DestroyNativeWindow() override
    {
        if (mOwn != nullptr)
            DestroyWindow(mOwn);
        mOwn = nullptr;
    }

private:
    HWND mParent = nullptr;
    HWND mOwn = nullptr;
};

class Sky : public StarSkyHost {
public:
    double GetCenturiesTT() const override { return 0.5; }
    // The Earth in late January, J2000 equatorial: its place (AU) and its velocity over c.
    TCartesian GetObserverPosition() const override { return TCartesian(-0.62, 0.70, 0.30); }
    TCartesian GetAberration() const override { return TCartesian(-8.3e-5, -5.7e-5, -2.5e-5); }
};

// The scene as the star layer sees it in a sky window: its projector and view rectangle.
class WindowScene : public LayerScene, public TRenderScene {
public:
    explicit WindowScene(TProjector& projector) : mProjector(projector) {}
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override {}
    int32_t GetFrameNumber() const override { return 1; }
    int16_t GetAutoLimitingMagnitude() override { return 650; }
    TProjector& GetProjector() override { return mProjector; }
    void GetViewRect(FRect& r) const override { r = FRect(0, 0, float(kHeight), float(kWidth)); }
    void FillRing(const FPoint&, float, float, const TGLColour&) override {}
    void GetObserverPosition(int32_t, TCartesian& p) override { p = TCartesian(0, 0, 0); }

private:
    TProjector& mProjector;
};

TCartesian Direction(double raDeg, double decDeg)
{
    return TCartesian(std::cos(decDeg * kDeg) * std::cos(raDeg * kDeg), std::cos(decDeg * kDeg) * std::sin(raDeg * kDeg),
        std::sin(decDeg * kDeg));
}

// The built bright-star file, the frame's drawer with the star images of the built data folder
// (loaded at the first frame, not when the drawer was attached) and the file's header; false,
// with the state told why, when one is missing.
bool PrepareFrames(benchmark::State& state, std::vector<uint8_t>& outBytes, TOpenGLDrawer*& outDrawer,
    std::unique_ptr<THTHeader>& outHeader)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
    outBytes.assign(std::istreambuf_iterator<char>(in), {});
    if (outBytes.size() < 432) {
        state.SkipWithError("build the bright-star file first");
        return false;
    }
    static FramePane* pane = new FramePane;
    static TOpenGLDrawer* drawer = [] {
        auto* d = new TOpenGLDrawer;
        d->AttachToPane(pane);
        return d;
    }();
    if (!drawer->IsReady()) {
        state.SkipWithError("no OpenGL context");
        return false;
    }
    outDrawer = drawer;
    SetStarFolderForTesting(TestProgramPath("/Data/Stars"));
    ReleaseStarTextures();
    LDataStream headerStream(outBytes.data(), int32_t(outBytes.size()));
    outHeader = std::make_unique<THTHeader>(headerStream);
    return true;
}

// The layer of a whole frame: every star to 6.50 on the canvas, with proper motion at T = 0.5.
void PrepareLayer(TStarLayer& layer, Sky& sky, StarCanvas& canvas, const TProjector& projector, int width,
    int height)
{
    layer.SetSkyHost(&sky);
    layer.GetStarOptions().GetEnabled().SetImmediately(true);
    layer.SetCanvas(&canvas);
    layer.mDrawRect = FRect(0, 0, float(height), float(width));
    layer.mLimitingMagnitude = 650;
    layer.mSizeMagnitude = 650;
    layer.mMotionPass = TStarLayer::ComputeMotionPass(1.0 / projector.GetScale(), 0.5, true, false,
        layer.mMotionThreshold);
}

// The scene whose frame offers its stars to the drawn-object hook (with or without texts).
class HookedScene : public LayerScene {
public:
    void AddAssociatedObject(TSceneAssociationMixin*) override {}
    void RemoveAssociatedObject(TSceneAssociationMixin*) override {}
    void ForceRedraw() override {}
    int32_t GetFrameNumber() const override { return 1; }
    int16_t GetAutoLimitingMagnitude() override { return 650; }
};

// A hook that only counts the records and reads their texts' lengths.
class CountingHook : public TDrawnObjectHook {
public:
    SFrameHookRequest BeginFrame(LayerScene&) override { return {}; }
    void OfferObject(const SDrawnObjectRecord& record) override
    {
        ++offered;
        if (record.text != nullptr)
            characters += record.text[0];
    }
    void NotifySelection(LayerScene&, const TSelection&) override {}
    void NotifyPointedObject(LayerScene&, const TSelection&) override {}
    void FrameStep(LayerScene&) override {}
    int64_t offered = 0;
    int64_t characters = 0;
};

// Argument 0: no hook; 1: every drawn star offered to a hook as a record; 2: with its
// description line too (the sky-data export). Target: 1 at most 10 % over 0.
void DrawFullFrame(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    TOpenGLDrawer* drawer = nullptr;
    std::unique_ptr<THTHeader> headerRecord;
    if (!PrepareFrames(state, bytes, drawer, headerRecord))
        return;
    const THTHeader& header = *headerRecord;
    THTStarsDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string(), header);
    FakeProjectorHost host;
    TFlatProjector projector(float(kHeight), float(kWidth), 0.0, 0.0, &host);
    projector.Initialise(90.0 * kDeg, 50.625 * kDeg);
    projector.SetGazeVector(4, Direction(90.0, 0.0), false);
    GLStarCanvas canvas(*drawer, projector);
    Sky sky;
    TStarLayer layer(nullptr, nullptr);
    PrepareLayer(layer, sky, canvas, projector, kWidth, kHeight);
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    int64_t drawn = 0;
    HookedScene scene;
    CountingHook hook;
    const int64_t hooks = state.range(0);
    scene.SetFrameHookRequest(SFrameHookRequest{hooks > 0, hooks > 1});
    SetDrawnObjectHook(hooks > 0 ? &hook : nullptr);
    layer.SetScene(nullptr, false); // the observer of the frame from the sky host
    for (auto _ : state) {
        drawer->BeginSceneDrawing(nullptr);
        drawer->SetDrawMode(1);
        drawer->Clear(TGLColour(0, 0, 0, 1));
        layer.mObjectOfferScene = hooks > 0 ? &scene : nullptr;
        item.ForEachVisibleChunk(&layer, chunker, item.GetDrawAction(), &item);
        layer.mObjectOfferScene = nullptr;
        FlushStarVertexArrays();
        glFinish();
        drawer->EndDrawing();
        drawn = layer.GetDrawnCount();
        // The layer counts on across frames until its next scene.
        layer.SetScene(nullptr, false);
    }
    state.counters["stars"] = double(drawn);
    if (hooks > 0)
        state.counters["offered"] = benchmark::Counter(double(hook.offered), benchmark::Counter::kAvgIterations);
    SetDrawnObjectHook(nullptr);
    ReleaseStarTextures();
    SetStarFolderForTesting("");
}
BENCHMARK(DrawFullFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Without OpenGL: every chunk walked into a 1024 x 768 off-screen image at the limit 6.50, the
// stars drawn by the processor (the largest as the program's icons). Target: at most 30 ms a
// frame on one core.
void DrawOffscreenFrame(benchmark::State& state)
{
    constexpr int16_t kImageWidth = 1024;
    constexpr int16_t kImageHeight = 768;
    std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < 1000000) {
        state.SkipWithError("build the bright-star file (target nc_star_file) first");
        return;
    }
    int16_t resources = -1;
    if (OpenResourceFile(TestProgramPath("/Win32Data.qtr"), &resources) == noErr) {
        LoadStarIcons();
        CloseResFile(resources);
    }
    LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
    const THTHeader header(headerStream);
    THTStarsDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string(), header);
    FakeProjectorHost host;
    TFlatProjector projector(float(kImageHeight), float(kImageWidth), 0.0, 0.0, &host);
    projector.Initialise(90.0 * kDeg, 67.5 * kDeg);
    projector.SetGazeVector(4, Direction(90.0, 0.0), false);
    TScreenEnvironment image;
    PixMap format;
    format.pixelFormat = kBGRAPixelFormat;
    format.pixelSize = 32;
    if (!image.Configure(TScreenEnvironment::kOffscreen, Rect{0, 0, kImageHeight, kImageWidth}, Point{0, 0},
            &format)) {
        state.SkipWithError("no off-screen image");
        return;
    }
    OffscreenStarCanvas canvas(image, TCorvaneGDI::Instance(), projector);
    Sky sky;
    TStarLayer layer(nullptr, nullptr);
    PrepareLayer(layer, sky, canvas, projector, kImageWidth, kImageHeight);
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    int64_t drawn = 0;
    layer.SetScene(nullptr, false);
    for (auto _ : state) {
        image.BeginDraw();
        image.FillBlack();
        item.ForEachVisibleChunk(&layer, chunker, item.GetDrawAction(), &item);
        image.EndDraw();
        drawn = layer.GetDrawnCount();
        layer.SetScene(nullptr, false);
    }
    state.counters["stars"] = double(drawn);
}
BENCHMARK(DrawOffscreenFrame)->Unit(benchmark::kMillisecond);

void DrawSkyWindowFrame(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    TOpenGLDrawer* drawer = nullptr;
    std::unique_ptr<THTHeader> headerRecord;
    if (!PrepareFrames(state, bytes, drawer, headerRecord))
        return;
    const THTHeader& header = *headerRecord;
    TStarLH handler;
    handler.AddDataItem(
        std::make_unique<THTStarsDI>(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string(), header));
    std::unique_ptr<TLayer> made(handler.MakeLayer(nullptr));
    auto* layer = static_cast<TStarLayer*>(made.get());
    Sky sky;
    layer->SetSkyHost(&sky);
    layer->GetStarOptions().GetEnabled().SetImmediately(true);
    FakeProjectorHost host;
    TFlatProjector projector(float(kHeight), float(kWidth), 0.0, 0.0, &host);
    projector.Initialise(90.0 * kDeg, 50.625 * kDeg);
    projector.SetGazeVector(4, Direction(90.0, 0.0), false);
    WindowScene scene(projector);
    const TRect32 area(0, 0, kHeight, kWidth);
    for (auto _ : state) {
        drawer->BeginSceneDrawing(nullptr);
        SetOpenGLRenderer(drawer);
        drawer->SetDrawMode(1);
        drawer->Clear(TGLColour(0, 0, 0, 1));
        layer->Draw(&scene, area, false);
        FlushStarVertexArrays();
        glFinish();
        drawer->EndDrawing();
    }
    state.counters["stars"] = double(layer->GetDrawnCount());
    ReleaseStarTextures();
    SetStarFolderForTesting("");
}
BENCHMARK(DrawSkyWindowFrame)->Unit(benchmark::kMillisecond);

} // namespace
