// The daylit sky's colours over a sweep of Sun altitudes and elevations, and the background's
// OpenGL passes of a 1024 x 768 frame: the clear to transparent black, then either the blended
// fill of preset 12 that adds the sky colour and dims what lies below, or the clear-sky program
// "Sky" over the Earth's clear-sky picture of the built data folder, with the uniforms the layer
// sets.

#include "astro/location/DaylightSky.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "foundation/strings/LString.h"
#include "platform/quicktime/MacResources.h"
#include "guides/background/TBackgroundLayer.h"
#include "render/colour/TGLColour.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/tests/DrawerTestSupport.h"
#include "render/shaders/GLSLObject.h"
#include "render/shaders/GLSLProgram.h"
#include "render/texture/TTexture.h"

#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int16_t kFrameWidth = 1024;
constexpr int16_t kFrameHeight = 768;

TOpenGLDrawer* SharedDrawer()
{
    static drawertest::TTestPane* pane = new drawertest::TTestPane(kFrameWidth, kFrameHeight);
    static TOpenGLDrawer* drawer = [] {
        auto* d = new TOpenGLDrawer;
        d->AttachToPane(pane);
        return d;
    }();
    return drawer;
}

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
    TOpenGLDrawer* drawer = SharedDrawer();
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

void FramePassAndSkyProgram(benchmark::State& state)
{
    TOpenGLDrawer* drawer = SharedDrawer();
    if (!drawer->IsReady()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    static const OSErr resources = OpenResourceFile(NC_BENCH_PROGRAM_DIR "/Win32Data.qtr");
    if (resources != noErr) {
        state.SkipWithError("no built resource file");
        return;
    }
    RecordProgramFolderPath(NC_BENCH_PROGRAM_DIR "/nocturo");
    ResetProgramFoldersForTesting();
    if (!LocateDataFolder()) {
        state.SkipWithError("no built data folder");
        return;
    }
    drawer->MakeCurrent();
    SetOpenGLRenderer(drawer);
    GLSLProgram program;
    program.SetName("Sky");
    TTexture texture;
    FSSpec picture{};
    const bool ready = GLSLObject::DoesHardwareSupportGLSL() && program.LoadShaders("FixedFunc", "Sky") &&
                       FindStandardFile(1, LStr255(int16_t(10042), int16_t(5)), LStr255("Earth_ClearSky.png"),
                                        picture, false) == 0 &&
                       texture.LoadFileForScreen(picture, 2, nullptr, 0);
    SetOpenGLRenderer(nullptr);
    drawer->EndDrawing();
    if (!ready || !program.IsUsable()) {
        state.SkipWithError("the program \"Sky\" or its picture is not usable");
        return;
    }
    program.mTestDone = true; // the verdict comes from the clock: not asked here
    program.mTestAccepted = true;
    const FRect frame{0.0f, 0.0f, float(kFrameHeight), float(kFrameWidth)};
    TGLColour sky(RGBColor{39321, 52428, 65535});
    sky.alpha = (sky.red + sky.green + sky.blue) / 3.0f;
    // The view looks at the southern horizon, 60 degrees across.
    const float matrix[9] = {0.0f, 0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    const float centre[2] = {kFrameWidth / 2.0f, kFrameHeight / 2.0f};
    for (auto _ : state) {
        drawer->MakeCurrent();
        SetOpenGLRenderer(drawer);
        drawer->Clear(TGLColour(0.0f, 0.0f, 0.0f, 0.0f));
        drawer->SetDrawMode(1);
        if (program.Enable()) {
            drawer->BindTexture(texture.mTextureName, false);
            program.SetSampler("uClearSkyTexture", 0, texture.mTextureName);
            program.SetUniform1f("uTexCoordS", 0.8f);
            program.SetUniform1f("uFadeLevel", 1.0f);
            program.SetUniform1f("uScreenHeight", float(kFrameHeight));
            program.SetUniform1f("uPixelsPerRadian", float(kFrameWidth) / 1.0471975511965976f);
            program.SetUniform2f("uGeometryCenter", centre);
            program.SetUniform1i("uHorizontallyFlipped", 0);
            program.SetUniform1i("uVerticallyFlipped", 0);
            program.SetUniformMatrix3("uCoordinateTransformMatrix", matrix, false);
            drawer->FillRect(frame, sky);
            program.Disable();
        }
        drawer->SetDrawMode(1);
        glFinish();
        SetOpenGLRenderer(nullptr);
        drawer->EndDrawing();
    }
}
BENCHMARK(FramePassAndSkyProgram)->Unit(benchmark::kMillisecond);

} // namespace
