// Body models and surface outlines: a 3DS file of about 100,000 faces loaded and prepared (at most
// 150 ms) and drawn lit at 512 x 512 on the headless drawer (at most 20 ms); an outline set of
// 10,000 features with 500,000 vertices loaded (at most 300 ms) and its outlines drawn over a
// Moon 600 pixels across (at most 8 ms). Each GL iteration ends with glFinish, so the
// rasterizer's work is inside the measured time.

#include "platform/win32/WinUser.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "solarsystem/models3ds/T3DSModel.h"
#include "solarsystem/models3ds/tests/ThreeDSWriter.h"
#include "solarsystem/outlines/TSFOCatalogue.h"
#include "solarsystem/outlines/tests/OutlineTestSupport.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int16_t kPaneSize = 640;

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_ERASEBKGND ? 1 : DefWindowProcA(hwnd, message, wParam, lParam);
}

class BenchPane : public TOpenGLPane {
public:
    BenchPane()
    {
        for (const char* name : {"LViewClass", "SolarBenchParent"}) {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = Proc;
            wc.lpszClassName = name;
            RegisterClassExA(&wc);
        }
        mParent = CreateWindowExA(0, "SolarBenchParent", "", WS_POPUP, 0, 0, kPaneSize, kPaneSize, nullptr,
                                  nullptr, nullptr, nullptr);
    }
    HWND GetHWND() const override { return mOwn; }
    HWND GetSuperviewHWND() const override { return mParent; }
    bool GetFrameInPort(TRect16& out) const override
    {
        out = TRect16{0, 0, kPaneSize, kPaneSize};
        return true;
    }
    void GetFrameSize(int16_t& w, int16_t& h) const override { w = h = kPaneSize; }
    void GetFrameInLocal(TRect32& out) const override { out = TRect32(0, 0, kPaneSize, kPaneSize); }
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

// A folder of the benchmark program's own, removed at its end.
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string path = std::filesystem::temp_directory_path().string() + "/nc-solar-bench-" +
                                 std::to_string(getpid());
        std::filesystem::create_directories(path);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return path;
    }();
    return folder;
}

// Two globes of latitude-longitude grids, 100,488 faces in all, one smoothing group.
const std::string& ModelFile()
{
    static const std::string path = [] {
        using namespace threeds;
        constexpr int kColumns = 160, kRows = 159;
        std::vector<Vec3> vertices;
        std::vector<Face> faces;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const double lat = -1.5 + 3.0 * r / (kRows - 1);
                const double lon = 2.0 * M_PI * c / (kColumns - 1);
                vertices.push_back({float(std::cos(lat) * std::cos(lon)), float(std::cos(lat) * std::sin(lon)),
                                    float(std::sin(lat))});
            }
        for (int r = 0; r + 1 < kRows; ++r)
            for (int c = 0; c + 1 < kColumns; ++c) {
                const auto at = [&](int rr, int cc) { return uint16_t(rr * kColumns + cc); };
                faces.push_back({at(r, c), at(r, c + 1), at(r + 1, c + 1)});
                faces.push_back({at(r, c), at(r + 1, c + 1), at(r + 1, c)});
            }
        const std::vector<uint32_t> groups(faces.size(), 1);
        const Bytes file =
            File({Material("rock", {Colour24(0xA020, 200, 190, 180), Colour24(0xA030, 40, 40, 40), Percent(0xA040, 20)}),
                  Object("one", {DrawingVertexList(vertices), FaceList(faces, {FaceMaterial("rock", 0), SmoothingGroups(groups)})}),
                  Object("two", {DrawingVertexList(vertices), FaceList(faces, {FaceMaterial("rock", 0), SmoothingGroups(groups)})})});
        const std::string name = Folder() + "/globe.3ds";
        std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        return name;
    }();
    return path;
}

void BM_LoadModel(benchmark::State& state)
{
    const std::string& file = ModelFile();
    size_t faces = 0;
    for (auto _ : state) {
        T3DSModel model;
        if (!model.Load(file, false)) {
            state.SkipWithError(model.GetError().c_str());
            return;
        }
        faces = model.GetMeshes()[0].faces.size() * model.GetMeshes().size();
        benchmark::DoNotOptimize(model.GetRadius());
    }
    state.counters["faces"] = double(faces);
}
BENCHMARK(BM_LoadModel)->Unit(benchmark::kMillisecond);

void BM_DrawModel(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    T3DSModel model;
    if (!model.Load(ModelFile(), false)) {
        state.SkipWithError(model.GetError().c_str());
        return;
    }
    glViewport(0, 0, 512, 512);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.2, 1.2, -1.2, 1.2, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    const GLfloat direction[4] = {1, 0.3f, 1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, direction);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        model.Draw();
        glFinish();
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHT0);
    glDisable(GL_LIGHTING);
    d.ResetStateCaches();
    d.EndDrawing();
}
BENCHMARK(BM_DrawModel)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 round features of 50 vertices (a closed ring of 49 points), 0.2° to 6° across, spread
// over the whole globe.
const std::string& OutlineFolder()
{
    static const std::string folder = [] {
        using namespace outlinetest;
        std::mt19937 random(7);
        std::uniform_real_distribution<double> lon(-180, 180), z(-0.98, 0.98), size(0.1, 3.0);
        std::vector<TRecord> records;
        for (int i = 0; i < 10000; ++i) {
            const double centreLon = lon(random), centreLat = std::asin(z(random)) / kDegree, half = size(random);
            TRecord record;
            record.name = "Feature " + std::to_string(i);
            record.parts.emplace_back();
            for (int k = 0; k < 50; ++k) {
                const double a = 2.0 * M_PI * (k % 49) / 49.0;
                record.parts[0].emplace_back(centreLon + half * std::cos(a) / std::cos(centreLat * kDegree),
                                             centreLat + half * std::sin(a));
            }
            records.push_back(std::move(record));
        }
        const std::string root = Folder() + "/outlines";
        WriteSet(root + "/Moon/Craters", "Craters", SHPT_POLYGON, records);
        return root;
    }();
    return folder;
}

void BM_LoadOutlineSet(benchmark::State& state)
{
    const std::string& folder = OutlineFolder();
    size_t vertices = 0;
    for (auto _ : state) {
        TSFOCatalogue catalogue;
        catalogue.ScanFolder(folder, "Moon");
        if (!catalogue.LoadSet("Craters")) {
            state.SkipWithError("the set did not load");
            return;
        }
        vertices = 0;
        for (const TSFOFeature& f : catalogue.GetLoadedSet("Craters")->features)
            for (const auto& part : f.parts)
                vertices += part.size();
    }
    state.counters["vertices"] = double(vertices);
}
BENCHMARK(BM_LoadOutlineSet)->Unit(benchmark::kMillisecond);

void BM_DrawOutlines(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    TSFOCatalogue catalogue;
    catalogue.ScanFolder(OutlineFolder(), "Moon");
    if (!catalogue.LoadSet("Craters")) {
        state.SkipWithError("the set did not load");
        return;
    }
    for (TSFOFeature& f : catalogue.GetLoadedSet("Craters")->features)
        f.shown = true;
    outlinetest::TFakeSphere moon(300.0, FPoint{320.0f, 320.0f});
    d.SetDrawMode(4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kPaneSize, kPaneSize, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        catalogue.DrawOutlines(moon, 300.0, RGBColor{0, 0, 0xFFFF});
        glFinish();
    }
    d.ResetStateCaches();
    d.EndDrawing();
}
BENCHMARK(BM_DrawOutlines)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
