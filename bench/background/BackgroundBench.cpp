// The daylit sky's colours over a sweep of Sun altitudes and elevations, and the background's
// OpenGL passes of a 1024 x 768 frame: the clear to transparent black, then the blended fill of
// preset 12 that adds the sky colour and dims what lies below.

#include "astro/location/DaylightSky.h"
#include "guides/background/TBackgroundLayer.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/tests/DrawerTestSupport.h"

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int16_t kFrameWidth = 1024;
constexpr int16_t kFrameHeight = 768;

void DaylightSkyColours(benchmark::State& state)
{
    std::vector<DaylightSkyInput> inputs;
    for (int i = 0; i < 1024; ++i)
        inputs.push_back(DaylightSkyInput{-30.0 + 60.0 * i / 1024.0, double(i * 40), (i & 3) != 0, 1.0,
                                          (i % 7) / 7.0});
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeDaylightSkyColours(inputs[next]));
        next = (next + 1) & 1023;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DaylightSkyColours);

void FramePassAndBlendedFill(benchmark::State& state)
{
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
    const FRect frame{0.0f, 0.0f, float(kFrameHeight), float(kFrameWidth)};
    TGLColour sky(RGBColor{39321, 52428, 65535});
    sky.alpha = (sky.red + sky.green + sky.blue) / 3.0f;
    for (auto _ : state) {
        drawer->MakeCurrent();
        SetOpenGLRenderer(drawer);
        drawer->Clear(TGLColour(0.0f, 0.0f, 0.0f, 0.0f));
        drawer->SetDrawMode(12);
        drawer->DisableTexturing();
        const float k = TBackgroundLayer::ComputeFillDimming(sky);
        SetBlendColour(k, k, k, 1.0f);
        drawer->FillRect(frame, sky);
        drawer->SetDrawMode(1);
        glFinish();
        SetOpenGLRenderer(nullptr);
        drawer->EndDrawing();
    }
}
BENCHMARK(FramePassAndBlendedFill)->Unit(benchmark::kMillisecond);

} // namespace
