// The OpenGL drawer's hot paths on a 1920 x 1080 pane: smoothed lines, repeated draw-mode
// requests, and a label pass of 10,000 name candidates. Targets: 300,000 lines/s, 100 million
// repeated SetDrawMode/s, 10 label passes/s. Each GL benchmark iteration draws a batch and ends
// with glFinish, so the rasterizer's work is inside the measured time.
#include "platform/win32/WinUser.h"
#include "render/gl/TOpenGLDrawer.h"
#include "render/gl/TOpenGLPane.h"
#include "render/gl/TextTextures.h"
#include "render/labels/TNameList.h"
#include "render/labels/TRealEstateRegistry.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <random>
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
        for (const char* name : {"LViewClass", "DrawerBenchParent"}) {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.style = CS_OWNDC;
            wc.lpfnWndProc = Proc;
            wc.lpszClassName = name;
            RegisterClassExA(&wc);
        }
        mParent = CreateWindowExA(0, "DrawerBenchParent", "", WS_POPUP, 0, 0, kWidth, kHeight,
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

void BM_DrawLine(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    d.SetDrawMode(4);
    std::mt19937 random(1);
    std::uniform_real_distribution<float> v(20, 1060), h(20, 1900);
    std::vector<FPoint> starts(4096);
    for (FPoint& p : starts)
        p = {v(random), h(random)};
    const TGLColour colour(0.8f, 0.9f, 1.0f, 0.7f);
    constexpr int kBatch = 1000;
    size_t i = 0;
    for (auto _ : state) {
        for (int n = 0; n < kBatch; ++n) {
            const FPoint& a = starts[i++ & 4095];
            d.DrawLine(a, {a.v + 24.0f, a.h + 32.0f}, colour, 1.5f, 0);
        }
        glFinish();
    }
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_DrawLine)->MinTime(0.5)->UseRealTime();

void BM_RepeatedSetDrawMode(benchmark::State& state)
{
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    d.SetDrawMode(4);
    for (auto _ : state) {
        d.SetDrawMode(4);
        benchmark::ClobberMemory();
    }
    glFinish();
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RepeatedSetDrawMode);

// 100 distinct cached texts (80 x 16 quads), or every text new (GDI render and upload); the third
// form draws one cached text again and again, which shows what the texture switches between
// distinct texts cost the rasterizer. Targets: 100,000 and 5,000 labels per second.
void BM_DrawTextureFontString(benchmark::State& state)
{
    const bool everyTextNew = state.range(0) == 1;
    TOpenGLDrawer& d = Drawer();
    if (!d.IsReady() || !d.MakeCurrent()) {
        state.SkipWithError("no OpenGL drawer");
        return;
    }
    const std::string face = std::string(1, char(5)) + "Arial";
    std::vector<std::string> texts;
    for (int i = 0; i < 100; ++i) {
        const std::string t = "Label " + std::to_string(i);
        texts.push_back(std::string(1, char(t.size())) + t);
    }
    const auto* f = reinterpret_cast<const unsigned char*>(face.data());
    const TGLColour colour(1, 1, 1, 1);
    // The cached forms start with their texts in the cache.
    if (!everyTextNew)
        for (const std::string& t : texts)
            DrawTextureFontString(f, 12, 12, 4, 0, reinterpret_cast<const unsigned char*>(t.data()),
                                  77, {100.0f, 200.0f}, colour, 0.0);
    glFinish();
    const int batch = everyTextNew ? 100 : 1000;
    uint32_t serial = 0;
    std::string fresh;
    for (auto _ : state) {
        for (int n = 0; n < batch; ++n) {
            const unsigned char* text;
            if (everyTextNew) {
                const std::string t = "New " + std::to_string(serial++);
                fresh = std::string(1, char(t.size())) + t;
                text = reinterpret_cast<const unsigned char*>(fresh.data());
            } else {
                text = reinterpret_cast<const unsigned char*>(texts[serial++ % (state.range(0) == 2 ? 1 : 100)].data());
            }
            DrawTextureFontString(f, 12, 12, 4, 0, text, 77,
                                  {float(100 + serial % 900), float(200 + serial % 1500)}, colour,
                                  0.0);
        }
        glFinish();
    }
    d.EndDrawing();
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_DrawTextureFontString)->Arg(0)->Arg(1)->Arg(2)->UseRealTime();

// A text port that measures without drawing, as the label pass needs.
class MeasuringPort : public TLabelTextPort {
public:
    void ApplyFace(const TLabelFace& face, double scale) override { mSize = int16_t(face.size * scale); }
    int16_t GetTextSize() const override { return mSize; }
    void SetTextSize(int16_t size) override { mSize = size; }
    void GetFontMetrics(TLabelFontMetrics& out) const override
    {
        out.ascent = 0.75f * mSize;
        out.descent = 0.25f * mSize;
    }
    float TextWidth(const LString& text) const override { return 0.55f * mSize * text.Length(); }
    void DrawText(const FPoint&, const LString&, const TLabelFace&, const TGLColour&, float) override {}

private:
    int16_t mSize = 12;
};

class PassScene : public TLabelPassScene {
public:
    TLabelTextPort& GetTextPort() override { return port; }
    void GetViewRect(FRect& out) const override { out = FRect(0, 0, 1080, 1920); }
    MeasuringPort port;
};

void BM_LabelPass10000(benchmark::State& state)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> v(0, 1080), h(0, 1920);
    struct Candidate {
        FPoint point;
        std::string text;
        int32_t key;
    };
    std::vector<Candidate> candidates;
    for (int i = 0; i < 10000; ++i) {
        const std::string name = "HD " + std::to_string(100000 + i);
        candidates.push_back({{v(random), h(random)}, std::string(1, char(name.size())) + name,
                              int32_t(random() % 100000)});
    }
    PassScene scene;
    const RGBColor white{65535, 65535, 65535};
    // The layers fill the list while they draw; the pass measures, sorts and places.
    TNameList list(10000, TLabelFace("Arial", 11, 0), white, true, 1, 0);
    for (const Candidate& c : candidates)
        list.AddCandidate(c.point, reinterpret_cast<const unsigned char*>(c.text.data()), c.key,
                          false, 4, 0, 0, true, 1);
    std::vector<TNameDrawer*> names;
    names.reserve(10000);
    for (auto _ : state) {
        list.ComputeRects(scene, 1);
        names.clear();
        for (TNameDrawer* n = list.GetFirst(); n != nullptr; n = n->next) {
            n->active = true;
            names.push_back(n);
        }
        SortNameCandidates(names.data(), int32_t(names.size()));
        TRealEstateRegistry registry;
        PlaceNameCandidates(registry, names.data(), int32_t(names.size()), 1.0);
        benchmark::DoNotOptimize(registry.GetPatchCount());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LabelPass10000)->Unit(benchmark::kMillisecond);

} // namespace
