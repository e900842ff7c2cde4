// The whole bright-star file drawn into one 1024 x 768 OpenGL frame (flat projection, 90 degrees
// wide, limit 6.50, proper motion at T = 0.5) through the star layer, its draw action and the
// drawer's star sprites, each frame cleared first and ended with glFinish so that the rasterizer's
// work is inside the time. Target: under 30 ms a frame on llvmpipe.

#include "stars/catalogue/THTStarsDI.h"
#include "stars/layer/GLStarCanvas.h"
#include "stars/layer/StarSkyHost.h"
#include "stars/layer/TStarLayer.h"
#include "stars/layer/TStarOptions.h"

#include "foundation/streams/LDataStream.h"
#include "layers/catalogue/tests/EveryChunk.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "render/chunker/TChunker.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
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

constexpr int16_t kWidth = 1024;
constexpr int16_t kHeight = 768;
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
};

TCartesian Direction(double raDeg, double decDeg)
{
    return TCartesian(std::cos(decDeg * kDeg) * std::cos(raDeg * kDeg), std::cos(decDeg * kDeg) * std::sin(raDeg * kDeg),
        std::sin(decDeg * kDeg));
}

void DrawFullFrame(benchmark::State& state)
{
    OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
    std::ifstream in(TestProgramPath("/Data/Stars.ncd"), std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() < 432) {
        state.SkipWithError("build the bright-star file first");
        return;
    }
    static FramePane* pane = new FramePane;
    static TOpenGLDrawer* drawer = [] {
        auto* d = new TOpenGLDrawer;
        d->AttachToPane(pane);
        return d;
    }();
    if (!drawer->IsReady()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    SetStarFolderForTesting(TestProgramPath("/Data/Stars"));
    LDataStream headerStream(bytes.data(), int32_t(bytes.size()));
    THTHeader header(headerStream);
    THTStarsDI item(std::make_unique<LDataStream>(bytes.data(), int32_t(bytes.size())), std::string(), header);
    FakeProjectorHost host;
    TFlatProjector projector(float(kHeight), float(kWidth), 0.0, 0.0, &host);
    projector.Initialise(90.0 * kDeg, 67.5 * kDeg);
    projector.SetGazeVector(4, Direction(90.0, 0.0), false);
    GLStarCanvas canvas(*drawer, projector);
    Sky sky;
    TStarLayer layer(nullptr, nullptr);
    layer.SetSkyHost(&sky);
    layer.GetStarOptions().GetEnabled().SetImmediately(true);
    layer.SetCanvas(&canvas);
    layer.mDrawRect = FRect(0, 0, float(kHeight), float(kWidth));
    layer.mLimitingMagnitude = 650;
    layer.mSizeMagnitude = 650;
    layer.mMotionPass = TStarLayer::ComputeMotionPass(1.0 / projector.GetScale(), 0.5, true, false,
        layer.mMotionThreshold);
    TChunkGridTables tables;
    item.GetGridTables(tables);
    EveryChunk chunker(item, tables);
    int64_t drawn = 0;
    for (auto _ : state) {
        drawer->BeginSceneDrawing(nullptr);
        drawer->SetDrawMode(1);
        drawer->Clear(TGLColour(0, 0, 0, 1));
        item.ForEachVisibleChunk(&layer, chunker, item.GetDrawAction(), &item);
        glFinish();
        drawer->EndDrawing();
        drawn = layer.GetDrawnCount();
        // The layer counts on across frames until its next scene.
        layer.SetScene(nullptr, false);
    }
    state.counters["stars"] = double(drawn);
    ReleaseStarTextures();
    SetStarFolderForTesting("");
}
BENCHMARK(DrawFullFrame)->Unit(benchmark::kMillisecond);

} // namespace
