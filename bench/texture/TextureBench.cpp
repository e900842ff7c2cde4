// Textures and shaders on a 1920 x 1080 pane of llvmpipe, on one core. Targets: TTexture::LoadFile
// of a 2048 x 1024 JPEG into a mipmapped 1024 x 512 texture at least 30 per second; a repeated
// LoadFile of a texture that holds its image at least 5 million per second; DrawStar over 200,000
// stars of mixed sizes at least 250,000 stars per second; LoadDDSTexture of
// a 1024 x 1024 DXT1 file of 11 levels (in the page cache) at least 200 per second; a program's
// Enable, one SetUniform1f and Disable after the first use at least 1 million per second. Each GL
// case ends with glFinish.
#include "foundation/files/FileSpecs.h"
#include "foundation/folders/ProgramFolders.h"
#include "foundation/services/FrameworkServices.h"
#include "platform/quicktime/MacResources.h"
#include "platform/win32/WinUser.h"
#include "render/gl/OpenGLRendererSlot.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "render/shaders/GLSLObject.h"
#include "render/shaders/GLSLProgram.h"
#include "platform/quicktime/draw/QDImport.h"
#include "render/texture/DDSTexture.h"
#include "render/texture/StarTextures.h"
#include "render/texture/TTexture.h"
#include "render/texture/TTextureList.h"
#include "cmake/TestPaths.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_ERASEBKGND ? 1 : DefWindowProcA(hwnd, message, wParam, lParam);
}

class BenchPane : public TOpenGLPane {
public:
    BenchPane()
    {
        for (const char* name : {"LViewClass", "TextureBenchParent"}) {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = Proc;
            wc.lpszClassName = name;
            RegisterClassExA(&wc);
        }
        mParent = CreateWindowExA(0, "TextureBenchParent", "", WS_POPUP, 0, 0, kWidth, kHeight,
                                  nullptr, nullptr, nullptr, nullptr);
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
    static constexpr int16_t kWidth = 1920;
    static constexpr int16_t kHeight = 1080;

private:
    HWND mParent = nullptr;
    HWND mOwn = nullptr;
};

TOpenGLDrawer& Drawer()
{
    static BenchPane* pane = new BenchPane;
    static TOpenGLDrawer* drawer = [] {
        auto* d = new TOpenGLDrawer;
        d->AttachToPane(pane);
        return d;
    }();
    return *drawer;
}

// A private program layout with a data folder holding the two shaders, and the resource file.
const std::string& Root()
{
    static const std::string root = [] {
        const std::string path = std::filesystem::temp_directory_path() / "nc-bench-texture";
        std::filesystem::create_directories(path + "/program/Data/Shaders/Vertex");
        std::filesystem::create_directories(path + "/program/Data/Shaders/Fragment");
        std::filesystem::create_directories(path + "/home");
        setenv("XDG_DATA_HOME", (path + "/home").c_str(), 1);
        std::ofstream(path + "/program/Data/Shaders/Vertex/FixedFunc.vert")
            << "void main()\n{\n    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
               "    gl_FrontColor = gl_Color;\n    gl_Position = ftransform();\n}\n";
        std::ofstream(path + "/program/Data/Shaders/Fragment/Bench.frag")
            << "uniform float level;\nvoid main()\n{\n    gl_FragColor = vec4(level);\n}\n";
        RecordProgramFolderPath((path + "/program/nocturo").c_str());
        OpenResourceFile(TestProgramPath("/Win32Data.qtr"));
        LocateDataFolder();
        return path;
    }();
    return root;
}

void PutLittle32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

void BM_LoadDDSTexture(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    // 1024 x 1024 DXT1, 11 levels: 524,288 bytes of level 0 and room for the chain.
    std::string bytes(128, '\0');
    bytes.replace(0, 4, "DDS ");
    PutLittle32(bytes, 12, 1024);
    PutLittle32(bytes, 16, 1024);
    PutLittle32(bytes, 20, 524288);
    PutLittle32(bytes, 28, 11);
    bytes.replace(84, 4, "DXT1");
    bytes += std::string(1048576, '\x55');
    const std::string path = Root() + "/chain.dds";
    std::ofstream(path, std::ios::binary) << bytes;
    FSSpec spec{};
    PathToFSSpec(path.c_str(), spec);
    for (auto _ : state) {
        uint32_t name = 0;
        int16_t size[2];
        int32_t compressed = 0;
        if (LoadDDSTexture(spec, name, size, true, compressed) != 0) {
            state.SkipWithError("the DDS file did not load");
            break;
        }
        GLuint glName = name;
        glDeleteTextures(1, &glName);
    }
    glFinish();
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoadDDSTexture)->Unit(benchmark::kMillisecond);

void BM_ProgramEnableUniformDisable(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    Root();
    if (!d.IsReady() || !d.MakeCurrent() || !GLSLObject::DoesHardwareSupportGLSL()) {
        state.SkipWithError("no OpenGL drawer with GLSL");
        return;
    }
    static GLSLProgram* program = [] {
        auto* p = new GLSLProgram;
        p->Build("FixedFunc", "Bench");
        return p;
    }();
    if (!program->mLinked || !program->Enable()) {
        state.SkipWithError("the program did not link");
        return;
    }
    program->Disable(); // the first use is behind us
    for (auto _ : state) {
        program->Enable();
        program->SetUniform1f("level", 0.5f);
        program->Disable();
    }
    glFinish();
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgramEnableUniformDisable);

} // namespace

namespace {

// A 2048 x 1024 JPEG of smooth colour bands.
FSSpec BenchJPEG()
{
    const std::string path = Root() + "/map.jpg";
    if (!std::filesystem::exists(path)) {
        std::vector<uint32_t> pixels(2048 * 1024);
        for (int y = 0; y < 1024; ++y)
            for (int x = 0; x < 2048; ++x)
                pixels[size_t(y) * 2048 + size_t(x)] =
                    0xFF000000u | uint32_t(x / 8) << 16 | uint32_t(y / 4) << 8 | uint32_t((x + y) / 12);
        WriteImageFile(path.c_str(), pixels.data(), 2048, 1024, 2048 * 4);
    }
    FSSpec spec{};
    PathToFSSpec(path.c_str(), spec);
    return spec;
}

void BM_TextureLoadFileJPEG(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    gTextureBudgetSide = 512;
    const FSSpec file = BenchJPEG();
    for (auto _ : state) {
        TTexture texture;
        if (!texture.LoadFile(file, 2, nullptr, 0, true)) {
            state.SkipWithError("the JPEG did not load");
            break;
        }
        glFinish();
    }
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextureLoadFileJPEG)->Unit(benchmark::kMillisecond);

void BM_TextureRepeatedLoad(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    const FSSpec file = BenchJPEG();
    TTexture texture;
    if (!texture.LoadFile(file, 2, nullptr, 0, true)) {
        state.SkipWithError("the JPEG did not load");
        d.EndDrawing();
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(texture.LoadFile(file, 2, nullptr, 0, true));
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextureRepeatedLoad);

void BM_DrawStar(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    Root();
    if (!d.IsReady()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    ReleaseStarTextures();
    SetStarFolderForTesting(TestProgramPath("/Data/Stars"));
    d.BeginSceneDrawing(nullptr);
    if (!AreStarTexturesLoaded()) {
        state.SkipWithError("the star images did not load (build nc_star_images)");
        d.EndDrawing();
        return;
    }
    constexpr int kStars = 200000;
    for (auto _ : state) {
        uint32_t seed = 12345;
        for (int i = 0; i < kStars; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const float size = 0.5f + float(seed >> 24) / 255.0f * 9.0f;
            const TGLColour colour(float((seed >> 8) & 0xFF) / 255.0f, 0.8f, 0.7f, 1.0f);
            d.DrawStar(FPoint{float((seed >> 4) % 1080), float((seed >> 12) % 1920)}, size, &colour,
                       false);
        }
        FlushStarVertexArrays();
        glFinish();
    }
    d.EndDrawing();
    SetStarFolderForTesting("");
    state.SetItemsProcessed(state.iterations() * kStars);
}
// Wall time: llvmpipe may rasterize on threads of its own.
BENCHMARK(BM_DrawStar)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
